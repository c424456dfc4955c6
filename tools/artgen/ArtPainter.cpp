/*
 * Turns one table entry into the bytes of a PNG. The public paint function makes a transparent
 * surface, works out the box to draw in and hands both to drawInto, which looks the entry's kind
 * up in a map of painter functions; the sheet painter comes back to drawInto for its cells.
 * Painters build on small helpers that share the cairo context: some only add to the current path,
 * some only set the source colour, and fills and strokes use up the path, so the order of calls
 * matters. A painter that meets a bad value fills in an error text and returns false, and paint
 * then returns no bytes.
 */
#include "tools/artgen/ArtPainter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <sstream>

#include <cairo.h>
#include <pango/pangocairo.h>

namespace artgen {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRadius = 14.0;      // the corner radius of every box, smaller boxes scale it down
constexpr double kShadowDrop = 3.0;   // the one shadow: straight down, soft
constexpr double kShadowAlpha = 0.35;

// A rectangle with its origin at the top left and y growing downwards. inset moves the corner by d
// even when the size is clamped at zero: insetting a 6 by 20 box at (0, 0) by 4 gives (4, 4) with
// size 0 by 12.
struct Box {
    double x, y, w, h;
    Box inset(double d) const { return {x + d, y + d, std::max(0.0, w - 2 * d), std::max(0.0, h - 2 * d)}; }
    double cx() const { return x + w / 2; }
    double cy() const { return y + h / 2; }
};

// Blends each channel, alpha included, in a straight line: t = 0 gives a, t = 1 gives b, and t is
// not clamped. Going from 0.2 to 0.8 with t = 0.7 gives 0.62.
Rgba mix(const Rgba& a, const Rgba& b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
// Scales the colour towards black and keeps its alpha: 0.5 darkened by 0.28 becomes 0.36.
Rgba darker(const Rgba& c, double f) { return {c.r * (1 - f), c.g * (1 - f), c.b * (1 - f), c.a}; }
Rgba lighter(const Rgba& c, double f) { return mix(c, Rgba{1, 1, 1, c.a}, f); }
Rgba withAlpha(Rgba c, double a) {
    c.a = a;
    return c;
}
// The weights add up to 1, so black gives 0 and white gives 1. Alpha plays no part, so a
// translucent colour is judged as if it were opaque.
double luminance(const Rgba& c) { return 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b; }

void source(cairo_t* cr, const Rgba& c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

// A quarter of the shorter side, up to kRadius: a box 40 pixels high gets 10, and from 56 pixels
// upwards the radius stays at 14.
double radiusFor(const Box& b) { return std::min(kRadius, std::min(b.w, b.h) * 0.25); }

// Adds a closed outline to the current path and draws nothing itself. The radius is cut to half
// the shorter side so that opposite corners cannot overlap; at that limit a square becomes a
// circle and a longer box a capsule. Cairo joins the four arcs with straight lines, which form the
// sides.
void roundedPath(cairo_t* cr, const Box& b, double r) {
    r = std::min(r, std::min(b.w, b.h) / 2);
    cairo_new_sub_path(cr);
    cairo_arc(cr, b.x + b.w - r, b.y + r, r, -kPi / 2, 0);
    cairo_arc(cr, b.x + b.w - r, b.y + b.h - r, r, 0, kPi / 2);
    cairo_arc(cr, b.x + r, b.y + b.h - r, r, kPi / 2, kPi);
    cairo_arc(cr, b.x + r, b.y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

// Sets the source only; the caller still has to fill. The gradient follows the height of b, not of
// the path, so both should describe the same area for the full range to show. The context keeps
// its own reference to the pattern, which is why it can be destroyed at once.
void vertical(cairo_t* cr, const Box& b, const Rgba& top, const Rgba& bottom) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, b.y, 0, b.y + b.h);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
}

// A source fading from `inner` at radius r0 round (x, y) to `outer` at r1.
void radial(cairo_t* cr, double x, double y, double r0, double r1, const Rgba& inner, const Rgba& outer) {
    // Beyond r1 cairo goes on with the last colour, so a fill reaching outside the circle is
    // painted with `outer` there rather than left bare.
    cairo_pattern_t* p = cairo_pattern_create_radial(x, y, r0, x, y, r1);
    cairo_pattern_add_color_stop_rgba(p, 0, inner.r, inner.g, inner.b, inner.a);
    cairo_pattern_add_color_stop_rgba(p, 1, outer.r, outer.g, outer.b, outer.a);
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
}

// The one shadow: a few widening translucent layers below the box.
void shadow(cairo_t* cr, const Box& b, double r, double drop = kShadowDrop) {
    // The widest layer sticks out 2 pixels on each side and the narrowest has the size of the box.
    // Each has a third of the shadow's alpha, so where all three overlap the darkness adds up to
    // about 0.31 and it thins out towards the rim. Each fill uses up the path, so callers build
    // the outline of the box itself after this call.
    for (int i = 3; i >= 1; --i) {
        const double g = i * 1.0;
        roundedPath(cr, {b.x - g + 1, b.y - g + 1 + drop, b.w + 2 * g - 2, b.h + 2 * g - 2}, r + g);
        cairo_set_source_rgba(cr, 0, 0, 0, kShadowAlpha / 3.0);
        cairo_fill(cr);
    }
}

// Keeps empty fields, so positions stay meaningful: "A||B" gives three entries with an empty one
// in the middle, and an empty string gives one empty entry, never an empty list. Sheets rely on
// this to leave single cells blank.
std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::string cur;
    for (char c : s) {
        if (c == sep) {
            out.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    out.push_back(cur);
    return out;
}

// The tables write a line break as '|'; Pango needs a real newline.
std::string lines(const std::string& caption) {
    std::string s = caption;
    std::replace(s.begin(), s.end(), '|', '\n');
    return s;
}

// --- text ------------------------------------------------------------------------

struct TextStyle {
    // Defaults to bold white text with a shadow and no outline, centred in its box and sized from
    // the height of the box. Two fields deal with the horizontal position: `left` places the whole
    // block in the box, while `align` lines up the rows of a multi-line text with one another.
    Rgba colour{1, 1, 1, 1};
    Rgba outline{0, 0, 0, 0};   // alpha 0: none
    double outlineWidth = 0;    // in pixels; 0 scales with the size
    bool shadow = true;
    bool bold = true;
    double maxSize = 0;         // pixels; 0: from the box height
    PangoAlignment align = PANGO_ALIGN_CENTER;
    bool left = false;          // left edge of the box instead of centred
};

// The caller owns the returned layout and must unref it. The size is absolute, in pixels, so the
// result does not go through a points-to-pixels conversion. No width is set, so text breaks only
// at its own newlines and the measured width is that of the longest line.
PangoLayout* layoutAt(cairo_t* cr, const std::string& text, double px, bool bold, PangoAlignment align) {
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* fd = pango_font_description_new();
    pango_font_description_set_family(fd, kFontFamily);
    pango_font_description_set_weight(fd, bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_absolute_size(fd, px * PANGO_SCALE);
    pango_layout_set_font_description(layout, fd);
    pango_font_description_free(fd);
    pango_layout_set_alignment(layout, align);
    pango_layout_set_text(layout, text.c_str(), -1);
    return layout;
}

// Draws the text as large as fits the box (never larger than the style's
// size) and returns the size used.
double fitText(cairo_t* cr, const std::string& caption, const Box& box, const TextStyle& st) {
    // An empty caption or a box under 2 pixels either way draws nothing and returns 0.
    if (caption.empty() || box.w < 2 || box.h < 2) return 0;
    const std::string text = lines(caption);
    const int lineCount = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
    // Without a maximum size the first try leaves a quarter of extra room per line: two lines in a
    // box 100 pixels high start at 40.
    double px = st.maxSize > 0 ? st.maxSize : box.h / (lineCount * 1.25);
    PangoLayout* layout = nullptr;
    int tw = 0, th = 0;
    // Measures and shrinks by 6 per cent until both sides fit: 40, 37.6, about 35.3 and so on. At
    // 6 pixels the loop stops and the text is drawn even if it is still too big, so the loop ends
    // for any caption. The layout of each rejected size is released before the next is made, and
    // the last one is kept for drawing.
    for (;;) {
        if (layout) g_object_unref(layout);
        layout = layoutAt(cr, text, px, st.bold, st.align);
        PangoRectangle ink, logical;
        pango_layout_get_pixel_extents(layout, &ink, &logical);
        tw = logical.width;
        th = logical.height;
        if ((tw <= box.w && th <= box.h) || px <= 6) break;
        px = std::max(6.0, px * 0.94);
    }
    const double x = st.left ? box.x : box.x + (box.w - tw) / 2;
    const double y = box.y + (box.h - th) / 2;
    // The outline is stroked at twice this width because half of a stroke falls inside the letter,
    // where the fill drawn last covers it. By default 36 pixel text gets 4 pixels of visible
    // outline, and small text at least 1.5.
    const double ow = st.outlineWidth > 0 ? st.outlineWidth : std::max(1.5, px / 9);
    // Shadow, outline and letters are laid down in this order so that each covers the one before.
    // Every fill or stroke consumes the path, so the text is traced again from the start point for
    // each layer.
    if (st.shadow) {
        cairo_move_to(cr, x, y + std::max(1.0, px / 16));
        pango_cairo_layout_path(cr, layout);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.45);
        cairo_fill(cr);
    }
    if (st.outline.a > 0) {
        cairo_move_to(cr, x, y);
        pango_cairo_layout_path(cr, layout);
        source(cr, st.outline);
        cairo_set_line_width(cr, ow * 2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    }
    cairo_move_to(cr, x, y);
    pango_cairo_layout_path(cr, layout);
    source(cr, st.colour);
    cairo_fill(cr);
    g_object_unref(layout);
    return px;
}

// A text colour that reads on the fill: the palette's own when it contrasts
// enough, else white or near black.
Rgba readableOn(const Rgba& fill, const Rgba& wanted) {
    // Looks only at the gap in luminance. On a fill of 0.4 a wanted colour of 0.9 is kept, since
    // they differ by 0.5; one of 0.7 is too close and is replaced by white, because 0.4 is not
    // above 0.55.
    if (std::fabs(luminance(fill) - luminance(wanted)) >= 0.45) return wanted;
    return luminance(fill) > 0.55 ? Rgba{0.08, 0.08, 0.12, 1} : Rgba{1, 1, 1, 1};
}

// --- icons -------------------------------------------------------------------------

void star(cairo_t* cr, double cx, double cy, double r) {
    // Walks ten points 36 degrees apart, starting straight up, and alternates between the full
    // radius for the tips and 0.45 of it for the notches. Only the path is built.
    cairo_new_sub_path(cr);
    for (int i = 0; i < 10; ++i) {
        const double a = -kPi / 2 + i * kPi / 5;
        const double rr = i % 2 == 0 ? r : r * 0.45;
        cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
    }
    cairo_close_path(cr);
}

// A triangle pointing right at angle 0; since y grows downwards, larger angles turn it clockwise
// on the picture. The points are fixed when they are added, so the path survives the restore, and
// a later stroke has an even width in the caller's coordinates.
void arrowPath(cairo_t* cr, double cx, double cy, double s, double angle) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    cairo_move_to(cr, s * 0.42, 0);
    cairo_line_to(cr, -s * 0.25, -s * 0.4);
    cairo_line_to(cr, -s * 0.25, s * 0.4);
    cairo_close_path(cr);
    cairo_restore(cr);
}

// Uses up the current path, so a shape that needs two strokes has to be traced twice.
void stroked(cairo_t* cr, const Rgba& c, double width) {
    source(cr, c);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// The edge goes over the fill, so half of its width covers the rim of the shape and the other half
// lies outside it.
void filledOutlined(cairo_t* cr, const Rgba& fill, const Rgba& edge, double width) {
    source(cr, fill);
    cairo_fill_preserve(cr);
    stroked(cr, edge, width);
}

const Rgba kGold{0.98, 0.78, 0.18, 1};
const Rgba kGoldEdge{0.62, 0.42, 0.05, 1};
const Rgba kWhite{1, 1, 1, 1};
const Rgba kInk{0.1, 0.1, 0.14, 1};
const Rgba kLeather{0.72, 0.1, 0.12, 1};
const Rgba kWillow{0.93, 0.82, 0.58, 1};
const Rgba kGreen{0.2, 0.72, 0.3, 1};
const Rgba kRed{0.85, 0.18, 0.16, 1};

// Draws the named icon centred on (cx, cy) in a square of side s.
bool icon(cairo_t* cr, const std::string& name, double cx, double cy, double s, const Rgba& main, const Rgba& edge) {
    // Line widths follow the icon's size: a side of 50 gives 4. Under a side of about 19 the floor
    // of 1.5 takes over.
    const double lw = std::max(1.5, s * 0.08);
    // Branches below may move, turn or change the fill rule of the context. Both ways out restore
    // it, so callers get their own state back.
    cairo_save(cr);
    // Angles in units of pi, clockwise from the right because y points down: "down" is 0.5, "left"
    // 1 and "ne" 1.75. The long and short names of a direction share one value.
    static const std::map<std::string, double> compass = {
        {"right", 0}, {"e", 0}, {"se", 0.25}, {"down", 0.5}, {"s", 0.5}, {"sw", 0.75}, {"left", 1},
        {"w", 1},     {"nw", 1.25}, {"up", 1.5}, {"n", 1.5}, {"ne", 1.75}};
    if (auto dir = compass.find(name); dir != compass.end()) {
        arrowPath(cr, cx, cy, s, dir->second * kPi);
        filledOutlined(cr, main, edge, lw * 0.6);
    } else if (name == "close") {
        cairo_move_to(cr, cx - s * 0.3, cy - s * 0.3);
        cairo_line_to(cr, cx + s * 0.3, cy + s * 0.3);
        cairo_move_to(cr, cx + s * 0.3, cy - s * 0.3);
        cairo_line_to(cr, cx - s * 0.3, cy + s * 0.3);
        stroked(cr, main, s * 0.16);
    } else if (name == "pause") {
        cairo_rectangle(cr, cx - s * 0.28, cy - s * 0.32, s * 0.2, s * 0.64);
        cairo_rectangle(cr, cx + s * 0.08, cy - s * 0.32, s * 0.2, s * 0.64);
        filledOutlined(cr, main, edge, lw * 0.5);
    } else if (name == "play") {
        arrowPath(cr, cx + s * 0.05, cy, s * 0.9, 0);
        filledOutlined(cr, main, edge, lw * 0.5);
    } else if (name == "gear") {
        // Sixteen arcs of 22.5 degrees alternate between a radius of 0.42 and 0.32 of the side.
        // Cairo links the end of one arc to the start of the next with a straight line, and these
        // links become the flanks of eight teeth.
        cairo_new_sub_path(cr);
        for (int i = 0; i < 16; ++i) {
            const double a0 = i * kPi / 8, a1 = a0 + kPi / 8;
            const double r = i % 2 == 0 ? s * 0.42 : s * 0.32;
            cairo_arc(cr, cx, cy, r, a0, a1);
        }
        cairo_close_path(cr);
        cairo_new_sub_path(cr);
        cairo_arc_negative(cr, cx, cy, s * 0.14, 2 * kPi, 0);
        // The inner circle lies inside the outline, so the even-odd rule leaves it unfilled as the
        // hole for the axle. The default rule returns with the restore at the end.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        filledOutlined(cr, main, edge, lw * 0.5);
    } else if (name == "sound-on" || name == "sound-off") {
        cairo_move_to(cr, cx - s * 0.38, cy - s * 0.13);
        cairo_line_to(cr, cx - s * 0.2, cy - s * 0.13);
        cairo_line_to(cr, cx + s * 0.02, cy - s * 0.33);
        cairo_line_to(cr, cx + s * 0.02, cy + s * 0.33);
        cairo_line_to(cr, cx - s * 0.2, cy + s * 0.13);
        cairo_line_to(cr, cx - s * 0.38, cy + s * 0.13);
        cairo_close_path(cr);
        filledOutlined(cr, main, edge, lw * 0.5);
        if (name == "sound-on") {
            // Two quarter arcs facing right, with radii of 0.17 and 0.32 of the side.
            for (int i = 1; i <= 2; ++i) {
                cairo_new_sub_path(cr);
                cairo_arc(cr, cx + s * 0.04, cy, s * 0.15 * i + s * 0.02, -kPi / 4, kPi / 4);
                stroked(cr, main, lw);
            }
        } else {
            cairo_move_to(cr, cx + s * 0.12, cy - s * 0.14);
            cairo_line_to(cr, cx + s * 0.4, cy + s * 0.14);
            cairo_move_to(cr, cx + s * 0.4, cy - s * 0.14);
            cairo_line_to(cr, cx + s * 0.12, cy + s * 0.14);
            stroked(cr, kRed, lw * 1.2);
        }
    } else if (name == "lock" || name == "unlock") {
        const Box body{cx - s * 0.3, cy - s * 0.05, s * 0.6, s * 0.45};
        cairo_new_sub_path(cr);
        // An arc from pi to 2 pi is the upper half of a circle here. The open lock moves it to the
        // right, so only one leg meets the body. It is stroked first so that the body covers the
        // lower ends.
        if (name == "lock") {
            cairo_arc(cr, cx, cy - s * 0.08, s * 0.2, kPi, 2 * kPi);
        } else {
            cairo_arc(cr, cx + s * 0.22, cy - s * 0.12, s * 0.2, kPi, 2 * kPi);
        }
        stroked(cr, edge, s * 0.09);
        roundedPath(cr, body, s * 0.06);
        filledOutlined(cr, main, edge, lw * 0.5);
        cairo_arc(cr, cx, cy + s * 0.15, s * 0.06, 0, 2 * kPi);
        source(cr, edge);
        cairo_fill(cr);
    } else if (name == "tick") {
        cairo_move_to(cr, cx - s * 0.32, cy);
        cairo_line_to(cr, cx - s * 0.08, cy + s * 0.26);
        cairo_line_to(cr, cx + s * 0.36, cy - s * 0.28);
        // The wide stroke in the edge colour goes down first and the same line is traced again for
        // a narrower one in the main colour, which leaves a border of 0.04 of the side all round.
        stroked(cr, edge, s * 0.2);
        cairo_move_to(cr, cx - s * 0.32, cy);
        cairo_line_to(cr, cx - s * 0.08, cy + s * 0.26);
        cairo_line_to(cr, cx + s * 0.36, cy - s * 0.28);
        stroked(cr, main, s * 0.12);
    } else if (name == "star" || name == "star-off") {
        star(cr, cx, cy + s * 0.03, s * 0.46);
        // Stars, like coins, gems and the trophy, have fixed colours and ignore the two the caller
        // passes.
        filledOutlined(cr, name == "star" ? kGold : Rgba{0.45, 0.45, 0.5, 1}, name == "star" ? kGoldEdge : kInk,
                       lw * 0.5);
    } else if (name == "coin" || name == "coins") {
        auto one = [&](double x, double y, double r) {
            cairo_arc(cr, x, y, r, 0, 2 * kPi);
            filledOutlined(cr, kGold, kGoldEdge, std::max(1.0, r * 0.12));
            cairo_arc(cr, x, y, r * 0.68, 0, 2 * kPi);
            stroked(cr, kGoldEdge, std::max(0.8, r * 0.08));
        };
        if (name == "coins") {
            // The upper coin comes last so that it overlaps the two lower ones.
            one(cx - s * 0.16, cy + s * 0.1, s * 0.28);
            one(cx + s * 0.16, cy + s * 0.1, s * 0.28);
            one(cx, cy - s * 0.14, s * 0.28);
        } else {
            one(cx, cy, s * 0.44);
        }
    } else if (name == "gem") {
        cairo_move_to(cr, cx - s * 0.4, cy - s * 0.12);
        cairo_line_to(cr, cx - s * 0.2, cy - s * 0.36);
        cairo_line_to(cr, cx + s * 0.2, cy - s * 0.36);
        cairo_line_to(cr, cx + s * 0.4, cy - s * 0.12);
        cairo_line_to(cr, cx, cy + s * 0.4);
        cairo_close_path(cr);
        filledOutlined(cr, Rgba{0.3, 0.8, 0.95, 1}, Rgba{0.05, 0.3, 0.5, 1}, lw * 0.5);
    } else if (name == "trophy") {
        cairo_move_to(cr, cx - s * 0.28, cy - s * 0.38);
        cairo_line_to(cr, cx + s * 0.28, cy - s * 0.38);
        cairo_curve_to(cr, cx + s * 0.28, cy + s * 0.05, cx + s * 0.12, cy + s * 0.12, cx + s * 0.05, cy + s * 0.14);
        cairo_line_to(cr, cx + s * 0.05, cy + s * 0.28);
        cairo_line_to(cr, cx + s * 0.2, cy + s * 0.28);
        cairo_line_to(cr, cx + s * 0.2, cy + s * 0.4);
        cairo_line_to(cr, cx - s * 0.2, cy + s * 0.4);
        cairo_line_to(cr, cx - s * 0.2, cy + s * 0.28);
        cairo_line_to(cr, cx - s * 0.05, cy + s * 0.28);
        cairo_line_to(cr, cx - s * 0.05, cy + s * 0.14);
        cairo_curve_to(cr, cx - s * 0.12, cy + s * 0.12, cx - s * 0.28, cy + s * 0.05, cx - s * 0.28, cy - s * 0.38);
        cairo_close_path(cr);
        filledOutlined(cr, kGold, kGoldEdge, lw * 0.5);
        // The handles are half circles bulging away from the cup. The plain arc bulges to the
        // right; for the left side it is thrown away and replaced by one running the other way
        // round between the same angles, which bulges to the left.
        for (int side : {-1, 1}) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, cx + side * s * 0.3, cy - s * 0.2, s * 0.12, -kPi / 2, kPi / 2);
            if (side < 0) {
                cairo_new_path(cr);
                cairo_arc_negative(cr, cx - s * 0.3, cy - s * 0.2, s * 0.12, -kPi / 2, kPi / 2);
            }
            stroked(cr, kGoldEdge, lw * 0.8);
        }
    } else if (name == "bat") {
        // With the origin at the centre and the axes turned by 45 degrees, blade and handle can be
        // laid out upright around zero. The handle ends up at the upper left and the blade at the
        // lower right.
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, -kPi / 4);
        roundedPath(cr, {-s * 0.1, -s * 0.2, s * 0.2, s * 0.62}, s * 0.06);
        filledOutlined(cr, kWillow, Rgba{0.45, 0.32, 0.15, 1}, lw * 0.5);
        cairo_rectangle(cr, -s * 0.035, -s * 0.46, s * 0.07, s * 0.28);
        filledOutlined(cr, Rgba{0.2, 0.2, 0.25, 1}, kInk, lw * 0.3);
    } else if (name == "ball") {
        cairo_arc(cr, cx, cy, s * 0.4, 0, 2 * kPi);
        filledOutlined(cr, kLeather, darker(kLeather, 0.5), lw * 0.5);
        // The seam is part of a circle centred to the left of the ball. At its ends, 0.75 radians
        // up and down, it is about 0.39 of the side away from the ball's centre, just within the
        // radius of 0.4, so it does not stick out.
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx - s * 0.55, cy, s * 0.5, -0.75, 0.75);
        stroked(cr, kWhite, lw * 0.5);
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx - s * 0.58, cy, s * 0.5, -0.7, 0.7);
        stroked(cr, Rgba{1, 1, 1, 0.6}, lw * 0.3);
    } else if (name == "stumps") {
        for (int i = -1; i <= 1; ++i) {
            roundedPath(cr, {cx + i * s * 0.2 - s * 0.05, cy - s * 0.32, s * 0.1, s * 0.72}, s * 0.03);
            filledOutlined(cr, kWillow, Rgba{0.45, 0.32, 0.15, 1}, lw * 0.4);
        }
        cairo_rectangle(cr, cx - s * 0.28, cy - s * 0.4, s * 0.56, s * 0.06);
        filledOutlined(cr, kWillow, Rgba{0.45, 0.32, 0.15, 1}, lw * 0.4);
    } else if (name == "plus" || name == "minus") {
        cairo_move_to(cr, cx - s * 0.3, cy);
        cairo_line_to(cr, cx + s * 0.3, cy);
        if (name == "plus") {
            cairo_move_to(cr, cx, cy - s * 0.3);
            cairo_line_to(cr, cx, cy + s * 0.3);
        }
        stroked(cr, main, s * 0.16);
    } else if (name == "refresh" || name == "replay") {
        cairo_new_sub_path(cr);
        // The ring runs from -63 to 261 degrees, which leaves a gap of 36 degrees. The arrowhead
        // sits on the starting point of the arc, so changing that angle means changing it in the
        // arrow's position too.
        cairo_arc(cr, cx, cy, s * 0.28, -kPi * 0.35, kPi * 1.45);
        stroked(cr, main, s * 0.1);
        arrowPath(cr, cx + s * 0.28 * std::cos(-kPi * 0.35), cy + s * 0.28 * std::sin(-kPi * 0.35), s * 0.36,
                  kPi * 0.2);
        source(cr, main);
        cairo_fill(cr);
    } else if (name == "share") {
        // Offsets of the three dots as fractions of the side, the middle one on the left. The
        // links are stroked before the dots so that the dots cover the line ends.
        const double pts[3][2] = {{0.25, -0.28}, {-0.25, 0}, {0.25, 0.28}};
        cairo_move_to(cr, cx + pts[0][0] * s, cy + pts[0][1] * s);
        cairo_line_to(cr, cx + pts[1][0] * s, cy + pts[1][1] * s);
        cairo_line_to(cr, cx + pts[2][0] * s, cy + pts[2][1] * s);
        stroked(cr, main, s * 0.07);
        for (const auto& p : pts) {
            cairo_arc(cr, cx + p[0] * s, cy + p[1] * s, s * 0.12, 0, 2 * kPi);
            source(cr, main);
            cairo_fill(cr);
        }
    } else if (name == "person" || name == "batsman" || name == "bowler") {
        cairo_arc(cr, cx, cy - s * 0.24, s * 0.14, 0, 2 * kPi);
        filledOutlined(cr, main, edge, lw * 0.4);
        roundedPath(cr, {cx - s * 0.2, cy - s * 0.06, s * 0.4, s * 0.46}, s * 0.12);
        filledOutlined(cr, main, edge, lw * 0.4);
        // Calls itself once, at half the size and to the lower right, for the bat or ball. Both
        // names have a branch above, so the result needs no test.
        if (name != "person") icon(cr, name == "batsman" ? "bat" : "ball", cx + s * 0.26, cy + s * 0.12, s * 0.5, main, edge);
    } else if (name == "dot" || name == "dot-on") {
        cairo_arc(cr, cx, cy, s * 0.36, 0, 2 * kPi);
        filledOutlined(cr, name == "dot-on" ? kGold : Rgba{1, 1, 1, 0.45}, Rgba{0, 0, 0, 0.5}, s * 0.08);
    } else if (name == "glove") {
        roundedPath(cr, {cx - s * 0.26, cy - s * 0.1, s * 0.52, s * 0.5}, s * 0.14);
        filledOutlined(cr, main, edge, lw * 0.4);
        // Each finger is 0.115 of the side wide and starts 0.135 after the one before, so the four
        // end at 0.26 to the right of the centre, flush with the palm.
        for (int i = 0; i < 4; ++i) {
            roundedPath(cr, {cx - s * 0.26 + i * s * 0.135, cy - s * 0.4, s * 0.115, s * 0.4}, s * 0.05);
            filledOutlined(cr, main, edge, lw * 0.4);
        }
    } else if (name == "video") {
        roundedPath(cr, {cx - s * 0.4, cy - s * 0.26, s * 0.56, s * 0.52}, s * 0.08);
        filledOutlined(cr, main, edge, lw * 0.4);
        cairo_move_to(cr, cx + s * 0.18, cy - s * 0.04);
        cairo_line_to(cr, cx + s * 0.42, cy - s * 0.22);
        cairo_line_to(cr, cx + s * 0.42, cy + s * 0.22);
        cairo_line_to(cr, cx + s * 0.18, cy + s * 0.04);
        cairo_close_path(cr);
        filledOutlined(cr, main, edge, lw * 0.4);
    } else if (name == "camera") {
        roundedPath(cr, {cx - s * 0.4, cy - s * 0.2, s * 0.8, s * 0.5}, s * 0.08);
        filledOutlined(cr, main, edge, lw * 0.4);
        cairo_arc(cr, cx, cy + s * 0.05, s * 0.16, 0, 2 * kPi);
        // The two colours change places so that the lens stands out from the body.
        filledOutlined(cr, edge, main, lw * 0.4);
    } else if (name == "people") {
        icon(cr, "person", cx - s * 0.2, cy + s * 0.05, s * 0.7, main, edge);
        icon(cr, "person", cx + s * 0.2, cy + s * 0.05, s * 0.7, main, edge);
    } else if (name == "cart") {
        cairo_move_to(cr, cx - s * 0.42, cy - s * 0.3);
        cairo_line_to(cr, cx - s * 0.3, cy - s * 0.3);
        cairo_line_to(cr, cx - s * 0.18, cy + s * 0.16);
        cairo_line_to(cr, cx + s * 0.32, cy + s * 0.16);
        cairo_line_to(cr, cx + s * 0.4, cy - s * 0.18);
        cairo_line_to(cr, cx - s * 0.26, cy - s * 0.18);
        stroked(cr, main, lw);
        for (double x : {-0.12, 0.26}) {
            cairo_arc(cr, cx + x * s, cy + s * 0.3, s * 0.07, 0, 2 * kPi);
            source(cr, main);
            cairo_fill(cr);
        }
    } else if (name == "list") {
        for (int i = 0; i < 3; ++i) {
            cairo_move_to(cr, cx - s * 0.3, cy - s * 0.22 + i * s * 0.22);
            cairo_line_to(cr, cx + s * 0.3, cy - s * 0.22 + i * s * 0.22);
        }
        stroked(cr, main, s * 0.1);
    } else if (name == "info" || name == "question") {
        cairo_arc(cr, cx, cy, s * 0.42, 0, 2 * kPi);
        filledOutlined(cr, main, edge, lw * 0.5);
        TextStyle st;
        st.colour = edge;
        st.shadow = false;
        // The sign is drawn in the edge colour because the disc behind it has the main colour.
        fitText(cr, name == "info" ? "i" : "?", {cx - s * 0.3, cy - s * 0.32, s * 0.6, s * 0.64}, st);
    } else if (name == "wheel") {
        for (int i = 0; i < 8; ++i) {
            // Starting each wedge at the centre makes the arc close into a slice. There are eight
            // of 45 degrees in alternating colours, and the gold rim goes on last to cover their
            // outer ends.
            cairo_move_to(cr, cx, cy);
            cairo_arc(cr, cx, cy, s * 0.44, i * kPi / 4, (i + 1) * kPi / 4);
            cairo_close_path(cr);
            source(cr, i % 2 ? main : edge);
            cairo_fill(cr);
        }
        cairo_arc(cr, cx, cy, s * 0.44, 0, 2 * kPi);
        stroked(cr, kGold, lw);
    } else if (name == "needle") {
        // The speed dial's needle, for a 4:1 picture: the game turns it about
        // its hub, a little left of the middle, and its point reaches the
        // right end; a short tail balances it on the left.
        const double hub = cx - s * 0.48;
        // For a 4:1 picture of height h the side is 0.96 h, so the point lies 1.92 h right of the
        // middle with the edge at 2 h. The hub lies about 0.46 h left of the middle, which is some
        // 38 per cent of the width from the left; whatever turns the needle has to use that same
        // point.
        cairo_move_to(cr, cx + s * 2.0, cy);
        cairo_line_to(cr, hub, cy - s * 0.14);
        cairo_line_to(cr, cx - s * 1.05, cy - s * 0.07);
        cairo_line_to(cr, cx - s * 1.05, cy + s * 0.07);
        cairo_line_to(cr, hub, cy + s * 0.14);
        cairo_close_path(cr);
        filledOutlined(cr, main, edge, lw * 0.4);
        cairo_new_sub_path(cr);
        cairo_arc(cr, hub, cy, s * 0.2, 0, 2 * kPi);
        filledOutlined(cr, kRed, edge, lw * 0.4);
    } else if (name == "f" || name == "g" || name == "x") {
        TextStyle st;
        st.colour = main;
        fitText(cr, name == "f" ? "f" : name == "g" ? "G" : "X", {cx - s * 0.4, cy - s * 0.45, s * 0.8, s * 0.9}, st);
    } else {
        // Nothing has been drawn at this point. The caller words the error, since it knows which
        // picture asked for the name.
        cairo_restore(cr);
        return false;
    }
    cairo_restore(cr);
    return true;
}

// --- families ---------------------------------------------------------------------

using Painter = std::function<bool(cairo_t*, const Table&, const Picture&, const Box&, std::string&)>;
// Declared early because sheets call it, while its own lookup table names the sheet painter.
bool drawInto(cairo_t* cr, const Table& t, const Picture& p, const Box& b, std::string& error);

// The main content of a box: an icon, a caption, or an icon beside a caption.
bool content(cairo_t* cr, const Picture& p, const Box& inner, const Rgba& fill, const Palette& pal,
             std::string& error) {
    // The fill passed in is the colour the content will lie on, and it decides the text colour.
    // Without icon and text nothing is drawn and the call still succeeds.
    const std::string ic = p.key("icon"), text = p.key("text");
    const Rgba ink = readableOn(fill, pal.text);
    Box textBox = inner;
    if (!ic.empty()) {
        // Beside the caption on a wide box, above it on a squarish one.
        const bool stacked = !text.empty() && inner.w < inner.h * 1.8;
        // An icon without a caption takes the largest square in the middle of the box; the two
        // cases below shrink and move it to make room for text.
        double s = std::min(inner.w, inner.h), cx = inner.cx(), cy = inner.cy();
        if (stacked) {
            // The icon takes at most 62 per cent of the height. A box of 100 by 80 is less than
            // 1.8 times as wide as high, so it gets an icon of 49.6 with the caption in the 30.4
            // below.
            s = std::min(inner.w, inner.h * 0.62);
            cy = inner.y + s / 2;
            textBox = {inner.x, inner.y + s, inner.w, inner.h - s};
        } else if (!text.empty()) {
            // The icon takes at most 40 per cent of the width, followed by a gap of a tenth of the
            // height. In a box of 200 by 50 the icon is 50 wide and the caption starts at 55 with
            // a width of 145.
            s = std::min(inner.h, inner.w * 0.4);
            cx = inner.x + s / 2;
            textBox = {inner.x + s + inner.h * 0.1, inner.y, inner.w - s - inner.h * 0.1, inner.h};
        }
        if (!icon(cr, ic, cx, cy, s, ink, darker(fill, 0.5))) {
            error = "unknown icon '" + ic + "'";
            return false;
        }
    }
    if (!text.empty()) {
        TextStyle st;
        st.colour = ink;
        // Only light text gets an outline, a dark shade of the fill; an alpha of 0 switches it off
        // for dark text.
        st.outline = luminance(ink) > 0.5 ? withAlpha(darker(fill, 0.6), 0.9) : Rgba{0, 0, 0, 0};
        st.outlineWidth = std::max(1.0, inner.h * 0.03);
        const bool oneLine = text.find('|') == std::string::npos;
        st.maxSize = textBox.h < inner.h ? textBox.h * 0.85 : inner.h * (oneLine ? 0.62 : 0.4);
        fitText(cr, text, textBox, st);
    }
    return true;
}

bool button(cairo_t* cr, const Table& t, const Picture& p, const Box& b, std::string& error) {
    const Palette& pal = t.palette(p.palette);
    // The margin is 6 per cent of the shorter side, between 1 and 4 pixels, and the body also
    // gives up the shadow's drop at the bottom so that the shadow fits into the picture. A button
    // of 100 by 50 has a margin of 3 and a body of 94 by 41.
    const double m = std::max(1.0, std::min(4.0, std::min(b.w, b.h) * 0.06));
    Box body{b.x + m, b.y + m, b.w - 2 * m, b.h - 2 * m - kShadowDrop};
    // A pressed button moves down 2.1 pixels while its shadow shrinks from 3 pixels to 1. The two
    // go together to make it look pushed in.
    if (p.pressed) body.y += kShadowDrop * 0.7;
    const bool round = p.key("shape") == "round";
    // Half the shorter side turns a square body into a circle and a wide one into a capsule.
    const double r = round ? std::min(body.w, body.h) / 2 : radiusFor(body);
    Rgba top = pal.top, bottom = pal.bottom;
    if (p.pressed) {
        top = darker(top, 0.28);
        bottom = darker(bottom, 0.28);
    }
    // Pulls both colours 70 per cent of the way to grey. This comes after the pressed shade, so
    // the two can be combined, and before the mean colour is taken for the text contrast.
    if (p.key("state") == "off") {
        top = mix(top, Rgba{0.5, 0.5, 0.5, 1}, 0.7);
        bottom = mix(bottom, Rgba{0.35, 0.35, 0.35, 1}, 0.7);
    }
    shadow(cr, body, r, p.pressed ? 1.0 : kShadowDrop);
    roundedPath(cr, body, r);
    vertical(cr, body, top, bottom);
    cairo_fill_preserve(cr);
    source(cr, p.pressed ? darker(pal.edge, 0.2) : pal.edge);
    cairo_set_line_width(cr, std::max(1.0, std::min(3.0, body.h * 0.05)));
    cairo_stroke(cr);
    // A soft highlight on the upper half, gone when pressed.
    if (!p.pressed) {
        // The clip makes the lighter strip follow the rounded top corners while its lower edge
        // stays straight at 45 per cent of the height. The restore lifts the clip, which would
        // otherwise cut the caption too.
        roundedPath(cr, body.inset(std::max(1.0, body.h * 0.06)), r);
        cairo_save(cr);
        cairo_clip(cr);
        cairo_rectangle(cr, body.x, body.y, body.w, body.h * 0.45);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.16);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    // Padding is 14 per cent of the height or 8 of the width, whichever is less, and at least 2
    // pixels. Round buttons add a little more because their corners cut into the box.
    const double pad = std::max(2.0, std::min(body.h * 0.14, body.w * 0.08)) + (round ? body.h * 0.06 : 0);
    // The text lies over a gradient, so its contrast is judged against the colour halfway down.
    return content(cr, p, body.inset(pad), mix(top, bottom, 0.5), pal, error);
}

// Captions laid on a panel where the screen puts its numbers beside them:
// "TEXT@x,y,w,h" entries separated by '|', in the picture's pixels, each
// written from the left edge of its box (centred in it with
// captionAlign=centre).
bool panelCaptions(cairo_t* cr, const Picture& p, const Box& b, std::string& error) {
    const bool centred = p.key("captionAlign") == "centre";
    // '|' separates entries here, so a caption cannot contain a line break. A picture without
    // captions gives one empty entry, which is passed over.
    for (const std::string& entry : split(p.key("captions"), '|')) {
        if (entry.empty()) continue;
        // Searching from the end lets the text itself contain an '@'. "RUNS@10,20,80,24" writes
        // RUNS into a box of 80 by 24 at (10, 20), at 19.2 pixels or less.
        const std::size_t at = entry.rfind('@');
        double x = 0, y = 0, w = 0, h = 0;
        if (at == std::string::npos ||
            std::sscanf(entry.c_str() + at + 1, "%lf,%lf,%lf,%lf", &x, &y, &w, &h) != 4 || w <= 0 || h <= 0) {
            // Reached when the '@' is missing, when fewer than four numbers can be read, or when
            // width or height is not positive.
            error = "bad caption '" + entry + "' (TEXT@x,y,w,h)";
            return false;
        }
        TextStyle st;
        st.colour = kGold;
        st.outline = withAlpha(kInk, 0.7);
        st.left = !centred;
        st.maxSize = h * 0.8;
        fitText(cr, entry.substr(0, at), {b.x + x, b.y + y, w, h}, st);
    }
    return true;
}

bool panel(cairo_t* cr, const Table& t, const Picture& p, const Box& b, std::string& error) {
    const Palette& pal = t.palette(p.palette);
    // The factor multiplies the alpha of the palette's colours, so a palette that is already
    // translucent becomes more so.
    const double alpha = std::atof(p.key("alpha", "0.94").c_str());
    const double m = std::min(4.0, std::min(b.w, b.h) * 0.05);
    const Box body{b.x + m, b.y + m, b.w - 2 * m, b.h - 2 * m - kShadowDrop};
    const double r = radiusFor(body);
    shadow(cr, body, r);
    roundedPath(cr, body, r);
    vertical(cr, body, withAlpha(pal.top, alpha * pal.top.a), withAlpha(pal.bottom, alpha * pal.bottom.a));
    cairo_fill(cr);
    if (p.key("band") == "top") {
        // The clip gives the band the rounded top corners of the panel. Its height is 16 per cent
        // of the body, up to 60 pixels, a limit reached at a body height of 375. It is drawn
        // before the edge line so that the line stays whole.
        cairo_save(cr);
        roundedPath(cr, body, r);
        cairo_clip(cr);
        const double bh = std::min(body.h * 0.16, 60.0);
        cairo_rectangle(cr, body.x, body.y, body.w, bh);
        vertical(cr, {body.x, body.y, body.w, bh}, lighter(pal.edge, 0.1), darker(pal.edge, 0.15));
        cairo_fill(cr);
        cairo_restore(cr);
    }
    const double lw = std::max(1.0, std::min(3.0, std::min(body.w, body.h) * 0.03));
    roundedPath(cr, body, r);
    source(cr, pal.edge);
    cairo_set_line_width(cr, lw);
    cairo_stroke(cr);
    // A second, fainter line inside the edge, left out on small panels. Its radius is reduced
    // along with the inset so that the two lines curve alike.
    if (body.w > 40 && body.h > 40) {
        roundedPath(cr, body.inset(lw * 2.5), std::max(1.0, r - lw * 2));
        source(cr, withAlpha(lighter(pal.edge, 0.4), 0.35));
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
    // An icon in the upper part, over the captions.
    if (const std::string name = p.key("icon"); !name.empty()) {
        // On a body 200 pixels square the icon is 80 wide and covers the heights from 20 to 100,
        // leaving the lower half for captions.
        const double s = std::min(body.w, body.h) * 0.4;
        if (!icon(cr, name, body.cx(), body.y + body.h * 0.3, s, pal.text, pal.edge)) {
            error = "unknown icon '" + name + "'";
            return false;
        }
    }
    // Captions are placed from the corner of b, not of the smaller body, so the numbers in a table
    // do not shift when the panel's margin changes.
    return panelCaptions(cr, p, b, error);
}

// Fills the current path with grass and lays mown stripes over it.
void mownGrass(cairo_t* cr, const Box& b, const Rgba& grass, int stripes, double alpha) {
    // The caller must have a closed path ready. Clipping keeps that path for the grass fill and
    // then confines the stripes to it. The clip is undone at the end, but the path is used up, so
    // a caller that wants to outline the field has to trace it again.
    cairo_save(cr);
    cairo_clip_preserve(cr);
    source(cr, grass);
    cairo_fill(cr);
    // Only every second stripe is lightened. With 12 stripes over 1200 pixels, the lighter ones
    // are 100 wide and start at 0, 200 and so on up to 1000. They are measured across b, not
    // across the path.
    for (int i = 0; i < stripes; i += 2) {
        cairo_rectangle(cr, b.x + b.w * i / stripes, b.y, b.w / stripes, b.h);
        cairo_set_source_rgba(cr, 1, 1, 1, alpha);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

// A whole-screen backdrop: the palette's sky, the floodlights, a green field
// seen from the stands; the captions of panels, when given.
bool screen(cairo_t* cr, const Table& t, const Picture& p, const Box& b, std::string& error) {
    // Layers go from back to front: sky, glows, field, darkened edges, captions.
    const Palette& pal = t.palette(p.palette);
    cairo_rectangle(cr, b.x, b.y, b.w, b.h);
    vertical(cr, b, pal.top, pal.bottom);
    cairo_fill(cr);
    // The plain style ends with the gradient, so it shows neither field nor captions.
    if (p.key("style") == "plain") return true;
    // Floodlight glows.
    for (double fx : {0.12, 0.88}) {
        radial(cr, b.x + b.w * fx, b.y + b.h * 0.1, 0, b.h * 0.55, Rgba{1, 1, 0.9, 0.35}, Rgba{1, 1, 0.9, 0});
        cairo_rectangle(cr, b.x, b.y, b.w, b.h);
        cairo_fill(cr);
    }
    // The field: a wide ellipse of mown stripes at the bottom.
    cairo_save(cr);
    // The centre lies below the picture, at 118 per cent of the height, and the half height is 50
    // per cent, so the grass begins at 68 per cent: on a picture 480 high, at about 326. The scale
    // is undone before mownGrass, which works in picture coordinates.
    cairo_translate(cr, b.cx(), b.y + b.h * 1.18);
    cairo_scale(cr, b.w * 0.85, b.h * 0.5);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    mownGrass(cr, b, Rgba{0.16, 0.5, 0.22, 1}, 12, 0.05);
    // Darken the edges so labels over the middle read well.
    radial(cr, b.cx(), b.cy(), b.h * 0.2, b.w * 0.7, Rgba{0, 0, 0, 0}, Rgba{0, 0, 0, 0.45});
    cairo_rectangle(cr, b.x, b.y, b.w, b.h);
    cairo_fill(cr);
    return panelCaptions(cr, p, b, error);
}

// One flat colour over the whole box. The alpha key replaces the palette's own alpha here, where a
// panel multiplies the two. It has no way to fail, so the error text stays untouched.
bool overlay(cairo_t* cr, const Table& t, const Picture& p, const Box& b, std::string&) {
    const Palette& pal = t.palette(p.palette);
    cairo_rectangle(cr, b.x, b.y, b.w, b.h);
    source(cr, withAlpha(pal.top, std::atof(p.key("alpha", "0.6").c_str())));
    cairo_fill(cr);
    return true;
}

// A text picture: the caption alone in the palette's edge colour (the
// franchise's gold), outlined dark so it reads on any backdrop.
bool title(cairo_t* cr, const Table& t, const Picture& p, const Box& b, std::string& error) {
    const Palette& pal = t.palette(p.palette);
    TextStyle st;
    st.colour = pal.edge;
    st.outline = withAlpha(darker(pal.bottom, 0.6), 0.9);
    // Left alignment needs both settings: one moves the block to the edge of the box, the other
    // lines up its rows.
    st.left = p.key("align") == "left";
    st.align = st.left ? PANGO_ALIGN_LEFT : PANGO_ALIGN_CENTER;
    const double pad = std::max(1.0, std::min(b.h * 0.08, 6.0));
    Box inner = b.inset(pad);
    inner.h -= 1;
    if (!p.key("icon").empty()) {
        // The icon takes at most 30 per cent of the width. In an inner box of 300 by 40 it is 40
        // wide, and the text gets the 256 pixels from 44 onwards.
        const double s = std::min(inner.h, inner.w * 0.3);
        if (!icon(cr, p.key("icon"), inner.x + s / 2, inner.cy(), s, pal.text, pal.edge)) {
            error = "unknown icon '" + p.key("icon") + "'";
            return false;
        }
        inner = {inner.x + s * 1.1, inner.y, inner.w - s * 1.1, inner.h};
    }
    fitText(cr, p.key("text"), inner, st);
    return true;
}

// A ribbon across the screen with a big caption (the match's effect banners).
bool banner(cairo_t* cr, const Table& t, const Picture& p, const Box& b, std::string& error) {
    const Palette& pal = t.palette(p.palette);
    // How far the V at each end of the ribbon cuts in. The content box keeps 1.2 times this
    // distance from both ends so that no text runs into the cuts.
    const double notch = b.h * 0.3;
    const Box body = b.inset(std::min(4.0, b.h * 0.05));
    // Adds the ribbon's outline to the path without drawing it, so one shape serves for both
    // shadow and face. The shadow is not made with the shared helper because that one draws only
    // rounded boxes.
    auto path = [&](const Box& r) {
        cairo_move_to(cr, r.x, r.y);
        cairo_line_to(cr, r.x + r.w, r.y);
        cairo_line_to(cr, r.x + r.w - notch, r.cy());
        cairo_line_to(cr, r.x + r.w, r.y + r.h);
        cairo_line_to(cr, r.x, r.y + r.h);
        cairo_line_to(cr, r.x + notch, r.cy());
        cairo_close_path(cr);
    };
    // The same size as the face below but moved down by the drop, so a strip of it shows under the
    // ribbon.
    path({body.x, body.y + kShadowDrop, body.w, body.h - kShadowDrop});
    cairo_set_source_rgba(cr, 0, 0, 0, kShadowAlpha);
    cairo_fill(cr);
    const Box face{body.x, body.y, body.w, body.h - kShadowDrop};
    path(face);
    vertical(cr, face, pal.top, pal.bottom);
    cairo_fill_preserve(cr);
    source(cr, pal.edge);
    cairo_set_line_width(cr, std::max(1.5, b.h * 0.04));
    cairo_stroke(cr);
    const Box inner{face.x + notch * 1.2, face.y + face.h * 0.1, face.w - notch * 2.4, face.h * 0.8};
    return content(cr, p, inner, mix(pal.top, pal.bottom, 0.5), pal, error);
}

bool iconPicture(cairo_t* cr, const Table& t, const Picture& p, const Box& b, std::string& error) {
    const Palette& pal = t.palette(p.palette);
    const std::string name = p.key("icon");
    // stretch=1 draws the icon in a unit square scaled to the whole picture,
    // for pictures the game draws squeezed into a square.
    const bool stretch = p.key("stretch") == "1";
    // Four per cent is left free in either mode. With stretch the side is a fraction of the unit
    // square, not a number of pixels.
    const double s = stretch ? 0.96 : std::min(b.w, b.h) * 0.96;
    cairo_save(cr);
    if (stretch) {
        // Maps the unit square onto b. On a picture of 200 by 100 the icon comes out twice as wide
        // as high, and squeezing it into a square brings its shape back.
        cairo_translate(cr, b.x, b.y);
        cairo_scale(cr, b.w, b.h);
    }
    const bool ok = stretch ? icon(cr, name, 0.5, 0.5, s, pal.text, pal.edge)
                            : icon(cr, name, b.cx(), b.cy(), s, pal.text, pal.edge);
    // Comes before the test of the result so that the transform is undone on the failing path as
    // well.
    cairo_restore(cr);
    if (!ok) {
        error = "unknown icon '" + name + "'";
        return false;
    }
    return true;
}

// A team's badge (square-ish) or flag (wide): its colours and short code.
bool badge(cairo_t* cr, const Table& t, const Picture& p, const Box& b, std::string& error) {
    // The colours come from the team's own palette; the palette named by the picture is not used.
    const Team* team = t.team(p.key("team"));
    if (!team) {
        error = "unknown team '" + p.key("team") + "'";
        return false;
    }
    const Palette& pal = t.palette(team->palette);
    const Box body = b.inset(std::max(1.0, std::min(b.w, b.h) * 0.04));
    // The shape follows from the proportions alone: 150 by 100 becomes a flag, 120 by 100 a
    // shield.
    const bool flag = b.w > b.h * 1.3;
    if (flag) {
        const double r = radiusFor(body) * 0.5;
        roundedPath(cr, body, r);
        cairo_save(cr);
        // The clip confines both the ground colour and the slanted band to the rounded corners. It
        // is lifted and the outline traced again before the edge is stroked, because the clip
        // would cut off the outer half of that line.
        cairo_clip_preserve(cr);
        source(cr, pal.top);
        cairo_fill(cr);
        // The band in the second colour covers 45 per cent of the width at the bottom and 25 at
        // the top.
        cairo_move_to(cr, body.x, body.y + body.h);
        cairo_line_to(cr, body.x + body.w * 0.45, body.y + body.h);
        cairo_line_to(cr, body.x + body.w * 0.25, body.y);
        cairo_line_to(cr, body.x, body.y);
        cairo_close_path(cr);
        source(cr, pal.edge);
        cairo_fill(cr);
        cairo_restore(cr);
        roundedPath(cr, body, r);
        stroked(cr, darker(pal.bottom, 0.4), std::max(1.0, body.h * 0.04));
    } else {
        // A shield.
        const double x = body.x, y = body.y, w = body.w, h = body.h;
        cairo_move_to(cr, x + w * 0.5, y);
        cairo_curve_to(cr, x + w * 0.7, y + h * 0.08, x + w * 0.9, y + h * 0.08, x + w, y + h * 0.06);
        cairo_curve_to(cr, x + w, y + h * 0.6, x + w * 0.75, y + h * 0.85, x + w * 0.5, y + h);
        cairo_curve_to(cr, x + w * 0.25, y + h * 0.85, x, y + h * 0.6, x, y + h * 0.06);
        cairo_curve_to(cr, x + w * 0.1, y + h * 0.08, x + w * 0.3, y + h * 0.08, x + w * 0.5, y);
        cairo_close_path(cr);
        vertical(cr, body, pal.top, pal.bottom);
        cairo_fill_preserve(cr);
        stroked(cr, pal.edge, std::max(1.5, w * 0.05));
    }
    TextStyle st;
    st.colour = pal.text;
    st.outline = withAlpha(darker(pal.bottom, 0.5), 0.9);
    const Box textBox = flag ? Box{body.x + body.w * 0.3, body.y + body.h * 0.12, body.w * 0.66, body.h * 0.76}
                             : Box{body.x + body.w * 0.14, body.y + body.h * 0.2, body.w * 0.72, body.h * 0.5};
    // A text key on the picture takes the place of the team's short code.
    fitText(cr, p.key("text", team->code), textBox, st);
    return true;
}

// A stylised ground from above: stands, the field with its stripes, the rope
// and the pitch, in the ground's colours.
bool stadium(cairo_t* cr, const Table& t, const Picture& p, const Box& b, std::string& error) {
    // An unknown ground is refused before anything is drawn. The picture's palette is not used;
    // apart from the fixed colours of rope and pitch, everything is derived from the ground's
    // entry.
    auto it = t.grounds.find(p.key("ground"));
    if (it == t.grounds.end()) {
        error = "unknown ground '" + p.key("ground") + "'";
        return false;
    }
    const Ground& g = it->second;
    const Box body = b.inset(std::min(4.0, b.h * 0.04));
    const double r = radiusFor(body);
    shadow(cr, body, r);
    roundedPath(cr, body, r);
    source(cr, g.roof);
    cairo_fill(cr);
    // Takes the full width and height as fractions of the body and replaces the current path. The
    // scale is undone before returning; otherwise a stroke would be as distorted as the circle and
    // thicker on the long axis.
    auto ellipse = [&](double fw, double fh) {
        cairo_save(cr);
        cairo_translate(cr, body.cx(), body.cy());
        cairo_scale(cr, body.w * fw / 2, body.h * fh / 2);
        cairo_new_path(cr);
        cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
        cairo_restore(cr);
    };
    ellipse(0.96, 0.94);
    source(cr, g.stands);
    cairo_fill(cr);
    // Rows of seats.
    for (int i = 1; i <= 3; ++i) {
        // The widths are 0.925, 0.89 and 0.855 of the body, so every row stays on the stands,
        // outside the field at 0.78.
        ellipse(0.96 - i * 0.035, 0.94 - i * 0.04);
        source(cr, withAlpha(lighter(g.stands, 0.3), 0.5));
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
    ellipse(0.78, 0.72);
    mownGrass(cr, body, g.grass, 14, 0.07);
    // A new, smaller ellipse for the rope; the path of the field was used up by the grass.
    ellipse(0.72, 0.64);
    stroked(cr, Rgba{1, 1, 1, 0.85}, std::max(1.0, body.h * 0.012));
    cairo_rectangle(cr, body.cx() - body.w * 0.025, body.cy() - body.h * 0.14, body.w * 0.05, body.h * 0.28);
    source(cr, Rgba{0.82, 0.74, 0.52, 1});
    cairo_fill(cr);
    roundedPath(cr, body, r);
    stroked(cr, darker(g.roof, 0.4), 2);
    return true;
}

// A sheet of equal cells, each drawn as its own small picture: the cell kind
// with the cell's caption or icon ('|'-separated lists, one entry a cell).
bool sheet(cairo_t* cr, const Table& t, const Picture& p, const Box& b, std::string& error) {
    int cols = 1, rows = 1;
    // Columns come first: "4x2" means four across and two down. Without the key the sheet is a
    // single cell.
    if (std::sscanf(p.key("cells", "1x1").c_str(), "%dx%d", &cols, &rows) != 2 || cols < 1 || rows < 1) {
        error = "bad cells '" + p.key("cells") + "'";
        return false;
    }
    // The lists may be shorter than the sheet. Cells past the end of a list get nothing from it,
    // and an empty entry leaves that one cell without a value.
    const auto texts = split(p.key("text"), '|');
    const auto icons = split(p.key("icons"), '|');
    const auto teams = split(p.key("teams"), '|');
    const double cw = b.w / cols, ch = b.h / rows;
    for (int i = 0; i < cols * rows; ++i) {
        // Each cell becomes a picture of its own, so any painter can draw it unchanged. Its width
        // and height are cut to whole pixels, but the box it is drawn in keeps the fraction, so
        // the cells fill the sheet without a growing gap.
        Picture cell;
        cell.kind = p.key("cell", "title");
        cell.palette = p.palette;
        cell.width = static_cast<int>(cw);
        cell.height = static_cast<int>(ch);
        if (static_cast<std::size_t>(i) < texts.size() && !texts[i].empty()) cell.keys["text"] = texts[i];
        if (static_cast<std::size_t>(i) < icons.size() && !icons[i].empty()) cell.keys["icon"] = icons[i];
        if (static_cast<std::size_t>(i) < teams.size() && !teams[i].empty()) cell.keys["team"] = teams[i];
        // Keys set on the sheet apply to all its cells and are copied last, so a team given here
        // wins over one from the teams list.
        for (const char* k : {"shape", "align", "team", "ground"})
            if (!p.key(k).empty()) cell.keys[k] = p.key(k);
        // A cell without text, icon or team stays transparent. Panels, buttons and glows are the
        // exception, since they have a shape to show even without content.
        if (cell.key("text").empty() && cell.key("icon").empty() && cell.key("team").empty() && cell.kind != "panel" &&
            cell.kind != "button" && cell.kind != "glow")
            continue;
        // Cells are counted along the rows: with four columns, number 5 is the second cell of the
        // second row.
        const Box cb{b.x + (i % cols) * cw, b.y + (i / cols) * ch, cw, ch};
        cairo_save(cr);
        // Keeps an outline or oversized text from running into the neighbouring cell.
        cairo_rectangle(cr, cb.x, cb.y, cb.w, cb.h);
        cairo_clip(cr);
        const bool ok = drawInto(cr, t, cell, cb, error);
        cairo_restore(cr);
        if (!ok) return false;
    }
    return true;
}

// A kit or prop texture of the 3D scenes: one plain colour.
bool kit(cairo_t* cr, const Table& t, const Picture& p, const Box& b, std::string& error) {
    const Palette& pal = t.palette(p.palette);
    const std::string use = p.key("use", "top");
    // A value that matches none of the names falls back to the top colour, like a missing one.
    Rgba c = use == "edge" ? pal.edge : use == "bottom" ? pal.bottom : use == "text" ? pal.text : pal.top;
    // A named colour wins over the palette. An unknown name is an error rather than a fallback, so
    // a misspelt colour stops the picture.
    if (!p.key("colour").empty()) {
        auto named = t.colour(p.key("colour"));
        if (!named) {
            error = "unknown colour '" + p.key("colour") + "'";
            return false;
        }
        c = *named;
    }
    cairo_rectangle(cr, b.x, b.y, b.w, b.h);
    source(cr, c);
    cairo_fill(cr);
    return true;
}

// A help or guide page: a framed sheet, a heading and the lines below it.
bool page(cairo_t* cr, const Table& t, const Picture& p, const Box& b, std::string& error) {
    if (!panel(cr, t, p, b, error)) return false;
    const Palette& pal = t.palette(p.palette);
    // The first part is the heading and the rest is the body. "BATTING|Tap to hit|Swipe to run"
    // gives the heading BATTING and two lines below it.
    const auto parts = split(p.key("text"), '|');
    const Box inner = b.inset(b.h * 0.07);
    TextStyle head;
    head.colour = kGold;
    head.outline = withAlpha(kInk, 0.8);
    head.maxSize = b.h * 0.085;
    const double headH = b.h * 0.13;
    fitText(cr, parts.empty() ? std::string() : parts[0], {inner.x, inner.y, inner.w, headH}, head);
    // Stays 0 without an icon, so the body text then gets the full width.
    double iconSide = 0;
    if (!p.key("icon").empty()) {
        iconSide = std::min(inner.h - headH, inner.w * 0.28);
        icon(cr, p.key("icon"), inner.x + inner.w - iconSide / 2, inner.y + headH + (inner.h - headH) / 2,
             iconSide * 0.9, pal.text, darker(pal.bottom, 0.4));
    }
    std::string body;
    // The parts are joined with '|' again because fitText turns it into line breaks. The whole
    // body is then sized as one block, so all its lines have the same size.
    for (std::size_t i = 1; i < parts.size(); ++i) body += (i > 1 ? "|" : "") + parts[i];
    TextStyle st;
    st.colour = readableOn(pal.bottom, pal.text);
    st.bold = false;
    st.shadow = false;
    st.left = true;
    st.align = PANGO_ALIGN_LEFT;
    // On a page 600 high the body is at most 33 pixels and the heading at most 51. A long text
    // shrinks until it fits.
    st.maxSize = b.h * 0.055;
    fitText(cr, body, {inner.x, inner.y + headH * 1.2, inner.w - iconSide, inner.h - headH * 1.2}, st);
    return true;
}

// A level bar: a horizontal run from green through yellow to red (or the
// palette's two colours with grad=palette), in a rounded trough.
bool gauge(cairo_t* cr, const Table& t, const Picture& p, const Box& b, std::string&) {
    const Palette& pal = t.palette(p.palette);
    const Box body = b.inset(std::min(2.0, b.h * 0.1));
    // Half the shorter side makes both ends full half circles.
    const double r = std::min(body.h, body.w) / 2;
    roundedPath(cr, body, r);
    // A wide bar runs from left to right and a tall one from the bottom up, so the last colour is
    // on the right or at the top.
    cairo_pattern_t* g = body.w >= body.h ? cairo_pattern_create_linear(body.x, 0, body.x + body.w, 0)
                                          : cairo_pattern_create_linear(0, body.y + body.h, 0, body.y);
    if (p.key("grad") == "palette") {
        cairo_pattern_add_color_stop_rgba(g, 0, pal.top.r, pal.top.g, pal.top.b, pal.top.a);
        cairo_pattern_add_color_stop_rgba(g, 1, pal.bottom.r, pal.bottom.g, pal.bottom.b, pal.bottom.a);
    } else {
        cairo_pattern_add_color_stop_rgba(g, 0, kGreen.r, kGreen.g, kGreen.b, 1);
        // Yellow sits at 60 per cent, so the change to red takes up less of the bar than the
        // change from green.
        cairo_pattern_add_color_stop_rgba(g, 0.6, 0.98, 0.85, 0.2, 1);
        cairo_pattern_add_color_stop_rgba(g, 1, kRed.r, kRed.g, kRed.b, 1);
    }
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    // The context holds its own reference while the pattern is its source, so ours can go before
    // the next colour is set.
    cairo_pattern_destroy(g);
    stroked(cr, pal.edge, std::max(1.0, std::min(body.h, body.w) * 0.08));
    return true;
}

// A soft round glow, the palette's top colour fading out.
bool glow(cairo_t* cr, const Table& t, const Picture& p, const Box& b, std::string&) {
    const Palette& pal = t.palette(p.palette);
    cairo_save(cr);
    // Draws a unit circle stretched to the box, so a wide picture gets an oval glow that reaches
    // all four sides. Gradient and circle share this scale and must both be used before the
    // restore.
    cairo_translate(cr, b.cx(), b.cy());
    cairo_scale(cr, b.w / 2, b.h / 2);
    cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(g, 0, pal.top.r, pal.top.g, pal.top.b, 0.95);
    // From halfway out it is the palette's bottom colour that fades. The last stop keeps that
    // colour with alpha 0, so the rim does not turn grey on its way to clear.
    cairo_pattern_add_color_stop_rgba(g, 0.5, pal.bottom.r, pal.bottom.g, pal.bottom.b, 0.45);
    cairo_pattern_add_color_stop_rgba(g, 1, pal.bottom.r, pal.bottom.g, pal.bottom.b, 0);
    cairo_set_source(cr, g);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
    return true;
}

// An outline only, clear inside: a selection frame or a rule line.
bool frame(cairo_t* cr, const Table& t, const Picture& p, const Box& b, std::string&) {
    const Palette& pal = t.palette(p.palette);
    const double lw = std::max(1.0, std::min(4.0, std::min(b.w, b.h) * 0.2));
    // Within 8 pixels there is no room for an outline with an inside, so the picture becomes a
    // solid bar in the edge colour. This is how a rule line is made.
    if (b.h <= 8 || b.w <= 8) {
        cairo_rectangle(cr, b.x, b.y, b.w, b.h);
        source(cr, pal.edge);
        cairo_fill(cr);
        return true;
    }
    // Half of the stroke lies outside its path, so the box shrinks by that half and one pixel
    // more. At 100 by 40 the line is 4 wide and the inset 3.
    const Box body = b.inset(lw / 2 + 1);
    roundedPath(cr, body, radiusFor(body));
    // The inside is tinted with the palette's top colour at a quarter of full opacity; alpha=0
    // leaves it empty.
    source(cr, withAlpha(pal.top, std::atof(p.key("alpha", "0.25").c_str())));
    cairo_fill_preserve(cr);
    stroked(cr, pal.edge, lw);
    return true;
}

// The single list of kinds, built on first use. Both the drawing and the public list of names read
// it, so a new painter needs only an entry here.
const std::map<std::string, Painter>& painters() {
    static const std::map<std::string, Painter> all = {
        {"button", button}, {"panel", panel},   {"screen", screen}, {"overlay", overlay}, {"title", title},
        {"banner", banner}, {"icon", iconPicture}, {"badge", badge}, {"stadium", stadium}, {"sheet", sheet},
        {"kit", kit},       {"page", page},     {"gauge", gauge},   {"glow", glow},       {"frame", frame},
    };
    return all;
}

// Serves whole pictures and the cells of a sheet alike, so a cell may be of any kind that a
// picture may be.
bool drawInto(cairo_t* cr, const Table& t, const Picture& p, const Box& b, std::string& error) {
    auto it = painters().find(p.kind);
    if (it == painters().end()) {
        error = "unknown kind '" + p.kind + "'";
        return false;
    }
    return it->second(cr, t, p, b, error);
}

// Cairo hands over the PNG in pieces, so each call appends to the vector passed as closure.
cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(closure);
    out->insert(out->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

// Taken from the map of painters, so the names are in alphabetical order and cannot differ from
// what can be drawn. The list is made once and the reference stays valid.
const std::vector<std::string>& kinds() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> v;
        for (const auto& [k, f] : painters()) v.push_back(k);
        return v;
    }();
    return names;
}

// Returns true only when png holds a finished picture. Earlier contents of png are dropped in
// either case, and when drawing fails it is left empty, so a partly drawn picture is not handed
// on.
bool paint(const Table& table, const Picture& picture, std::vector<std::uint8_t>& png, std::string& error) {
    // A new surface of this format is fully transparent, so whatever the painters leave alone
    // stays clear in the PNG.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, picture.width, picture.height);
    cairo_t* cr = cairo_create(surface);
    // Fixed rendering options, so a build on any machine gives the same pixels.
    cairo_font_options_t* fo = cairo_font_options_create();
    cairo_font_options_set_antialias(fo, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(fo, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(fo, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, fo);
    cairo_font_options_destroy(fo);
    // "margins=L,R": that many pixels left clear at the left and right edges,
    // for a picture whose screen draws it wider than the part it shows.
    double left = 0, right = 0;
    bool marginsOk = true;
    // Both numbers must be given, neither may be negative, and together they must leave some
    // width. "20,10" on a picture 200 wide gives a box that starts at 20 and is 170 wide.
    if (const std::string m = picture.key("margins"); !m.empty() &&
        (std::sscanf(m.c_str(), "%lf,%lf", &left, &right) != 2 || left < 0 || right < 0 ||
         left + right >= picture.width)) {
        error = "bad margins '" + m + "' (L,R)";
        marginsOk = false;
    }
    // With bad margins drawInto is not called, so its own error cannot replace the one just set.
    const bool ok = marginsOk &&
                    drawInto(cr, table, picture, {left, 0, picture.width - left - right, double(picture.height)}, error);
    // The context goes before the surface is written out; the surface has a reference of its own
    // and lives until it is destroyed below.
    cairo_destroy(cr);
    png.clear();
    if (ok) cairo_surface_write_to_png_stream(surface, appendBytes, &png);
    cairo_surface_destroy(surface);
    return ok && !png.empty();
}

}  // namespace artgen
