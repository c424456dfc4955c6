#include "platform/sdl/SdlScene3D.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Scene3D.h"
#include "platform/render/ScreenText.h"
#include "platform/render/TextMesh.h"
#include "platform/sdl/PixelAreas.h"
#include "platform/sdl/SdlPixels.h"
#include "platform/sdl/SdlRows.h"
#include "platform/sdl/SdlText.h"
#include "platform/sdl/SdlWindow.h"

namespace mvz {
namespace {

// Triangles of the flat layer, and any triangle larger than this on screen,
// are filled as pixel rows: the software renderer's triangle fill scans the
// whole bounding box of a triangle, which costs twice its area and more.
constexpr float kSpanArea = 1500.0f;

float area(const ScreenTriangle& t) {
    return 0.5f * std::fabs((t.v[1].x - t.v[0].x) * (t.v[2].y - t.v[0].y) -
                            (t.v[2].x - t.v[0].x) * (t.v[1].y - t.v[0].y));
}

// Whether a triangle is filled as pixel rows (else with the small ones, as
// the renderer's geometry call fills them).
bool asRows(const ScreenTriangle& t) { return t.layer == 0 || area(t) > kSpanArea; }

sdlpixels::Corner corner(const ScreenVertex& v) { return sdlpixels::Corner{v.x, v.y, {v.r, v.g, v.b, v.a}}; }

// One camera's triangles in drawing order, as runs of pixel rows of one
// colour and runs of small triangles, filled as the renderer's geometry call
// fills them.
struct Batches {
    struct Run {
        bool rows = false;
        SDL_Color colour{0, 0, 0, 0};  // of rows
        bool translucent = false;      // of triangles: one at least
        size_t begin = 0, end = 0;     // in `rects` or `corners`
        size_t shownBegin = 0, shownEnd = 0;  // of rows: what is left to write, in `shown`
    };
    std::vector<Run> runs;
    std::vector<sdlpixels::Area> rects;
    std::vector<sdlpixels::Corner> corners;
    std::vector<sdlpixels::Area> shown;
    sdlrows::Joiner joiner;

    void clear() {
        runs.clear();
        rects.clear();
        corners.clear();
        shown.clear();
    }
    // Ends the run being added: what follows begins a run of its own.
    void endRun() { runs.push_back({true, {0, 0, 0, 0}, false, rects.size(), rects.size()}); }
    void add(const ScreenTriangle& t, const SDL_Rect& clip) {
        if (asRows(t)) {
            const SDL_Color c{t.v[0].r, t.v[0].g, t.v[0].b, t.v[0].a};
            if (runs.empty() || !runs.back().rows || c.r != runs.back().colour.r || c.g != runs.back().colour.g ||
                c.b != runs.back().colour.b || c.a != runs.back().colour.a) {
                runs.push_back({true, c, false, rects.size(), rects.size()});
                joiner.start({clip.x, clip.y, clip.w, clip.h});
            }
            joiner.add(t, rects);
            runs.back().end = rects.size();
            return;
        }
        if (runs.empty() || runs.back().rows) runs.push_back({false, {}, false, corners.size(), corners.size()});
        for (const ScreenVertex& v : t.v) {
            runs.back().translucent = runs.back().translucent || v.a != 255;
            corners.push_back(corner(v));
        }
        runs.back().end = corners.size();
    }
};

// Pixels of `clip` covered by opaque rows, one bit a pixel: the sky shows
// only where none is, as every row is drawn after it; and a row drawn
// before an opaque one need not write the pixels that one covers.
class Cover {
public:
    void reset(const SDL_Rect& clip) {
        clip_ = clip;
        words_ = (size_t(std::max(0, clip.w)) + 63) / 64;
        bits_.assign(words_ * size_t(std::max(0, clip.h)), 0);
    }
    // The stretches of `r` not covered yet, onto `out`; then, when `opaque`,
    // `r` covered.
    void take(const sdlpixels::Area& r, bool opaque, std::vector<sdlpixels::Area>& out) {
        const int a = r.x - clip_.x, b = a + r.w;  // [a, b) inside the clip
        if (b <= a) return;
        const int wa = a >> 6, wl = (b - 1) >> 6;  // its first and last words
        constexpr std::uint64_t kAll = ~std::uint64_t(0);
        for (int y = r.y; y < r.y + r.h; ++y) {
            std::uint64_t* row = bits_.data() + size_t(y - clip_.y) * words_;
            int from = 0, to = 0;  // the stretch being gathered, [from, to)
            auto open = [&](int s, int e) {
                if (s != to) {
                    if (to > from) out.push_back({clip_.x + from, y, to - from, 1});
                    from = s;
                }
                to = e;
            };
            for (int w = wa; w <= wl;) {
                const std::uint64_t bits = row[w];
                // Words wholly inside, all open or all covered, a run at a time.
                if (w != wa && w != wl && (bits == 0 || bits == kAll)) {
                    int e = w + 1;
                    while (e < wl && row[e] == bits) ++e;
                    if (bits == 0) {
                        open(w * 64, e * 64);
                        if (opaque) std::fill(row + w, row + e, kAll);
                    }
                    w = e;
                    continue;
                }
                const int lo = w == wa ? a & 63 : 0, hi = w == wl ? ((b - 1) & 63) + 1 : 64;
                const std::uint64_t mask = hi - lo == 64 ? kAll : ((std::uint64_t(1) << (hi - lo)) - 1) << lo;
                std::uint64_t left = ~bits & mask;
                const int base = w * 64;
                while (left != 0) {
                    const int s = __builtin_ctzll(left);
                    const std::uint64_t rest = ~(left >> s);
                    const int len = rest == 0 ? 64 - s : __builtin_ctzll(rest);
                    open(base + s, base + s + len);
                    left &= s + len >= 64 ? 0 : kAll << (s + len);
                }
                if (opaque) row[w] = bits | mask;
                ++w;
            }
            if (to > from) out.push_back({clip_.x + from, y, to - from, 1});
        }
    }
    // The uncovered stretches of each row.
    void gaps(std::vector<sdlpixels::Area>& out) const {
        const int w = clip_.w;
        for (int y = 0; y < clip_.h; ++y) {
            const std::uint64_t* row = bits_.data() + size_t(y) * words_;
            // The first pixel at or after x whose bit is `set` (w when none).
            auto next = [&](int x, bool set) {
                while (x < w) {
                    std::uint64_t word = set ? row[x >> 6] : ~row[x >> 6];
                    word &= ~std::uint64_t(0) << (x & 63);
                    if (word != 0) return std::min(w, (x & ~63) + __builtin_ctzll(word));
                    x = (x & ~63) + 64;
                }
                return w;
            };
            for (int x = next(0, false); x < w;) {
                const int end = next(x, true);
                out.push_back({clip_.x + x, clip_.y + y, end - x, 1});
                x = end < w ? next(end, false) : w;
            }
        }
    }

private:
    SDL_Rect clip_{};
    size_t words_ = 0;
    std::vector<std::uint64_t> bits_;
};

// Fonts by pixel size. Fonts do not belong to a renderer, so they outlive
// windows; each text is turned into a texture for the frame it is drawn in.
// They are closed at exit, and SDL_ttf released (counted: another user's quit
// leaves it on while this cache holds it).
class FontCache {
public:
    ~FontCache() {
        for (auto& [size, f] : fonts_) TTF_CloseFont(f);
        if (ready_) TTF_Quit();
    }
    TTF_Font* get(int pixelSize) {
        if (!ready_ || missing_) return nullptr;
        auto it = fonts_.find(pixelSize);
        if (it != fonts_.end()) return it->second;
        TTF_Font* f = TTF_OpenFont(SdlText::kDefaultFont, pixelSize);
        if (!f) {
            missing_ = true;
            return nullptr;
        }
        fonts_[pixelSize] = f;
        return f;
    }

private:
    std::map<int, TTF_Font*> fonts_;
    bool ready_ = TTF_Init() == 0;
    bool missing_ = false;
};

TTF_Font* font(int pixelSize) {
    static FontCache cache;
    return cache.get(pixelSize);
}

// One text as drawn: its anchor at (x, y) (y down), aligned horizontally,
// the block of its lines centred vertically.
struct TextDraw {
    std::string text;
    int pixelSize = 0;
    float x = 0, y = 0;
    TextAlignment align = TextAlignment::Left;
    float r = 0, g = 0, b = 0, a = 0;
    bool operator==(const TextDraw&) const = default;
};

TextDraw textDraw(const std::string& text, int pixelSize, float x, float y, TextAlignment align, Color c) {
    return {text, pixelSize, x, y, align, c.r, c.g, c.b, c.a};
}

// One line with its anchor at (x, y) (y down), aligned horizontally and
// centred vertically.
void drawLine(SDL_Renderer* renderer, TTF_Font* f, const std::string& text, float x, float y, const TextDraw& d);

// Text of one or more lines ("\n" breaks a line, "\r" is dropped), the block
// centred on y.
void drawText(SDL_Renderer* renderer, const TextDraw& d) {
    if (d.text.empty() || d.a <= 0.0f) return;
    TTF_Font* f = font(std::clamp(d.pixelSize, 6, 200));
    if (!f) return;
    std::vector<std::string> lines(1);
    for (char ch : d.text) {
        if (ch == '\n') lines.emplace_back();
        else if (ch != '\r') lines.back() += ch;
    }
    const float step = float(TTF_FontLineSkip(f));
    float at = d.y - step * float(lines.size() - 1) / 2.0f;
    for (const std::string& line : lines) {
        if (!line.empty()) drawLine(renderer, f, line, d.x, at, d);
        at += step;
    }
}

void drawLine(SDL_Renderer* renderer, TTF_Font* f, const std::string& text, float x, float y, const TextDraw& d) {
    SDL_Surface* surface = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surface) return;
    SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer, surface);
    const float w = float(surface->w), h = float(surface->h);
    SDL_FreeSurface(surface);
    if (!tex) return;
    auto byte = [](float v) { return Uint8(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(tex, byte(d.r), byte(d.g), byte(d.b));
    SDL_SetTextureAlphaMod(tex, byte(d.a));
    float left = d.align == TextAlignment::Left ? x : d.align == TextAlignment::Right ? x - w : x - w / 2;
    SDL_FRect dst{left, y - h / 2, w, h};
    SDL_RenderCopyF(renderer, tex, nullptr, &dst);
    SDL_DestroyTexture(tex);
}

// World texts seen by one camera, over its picture.
void textMeshes(const Camera& cam, int height, std::vector<TextDraw>& out) {
    for (const TextMesh* t : TextMesh::all()) {
        if (t->isDestroyed() || !t->isActiveAndEnabled() || t->text().empty()) continue;
        Vec3 s = cam.worldToScreenPoint(t->transform().position());
        if (s.z <= cam.nearClipPlane() || s.z > cam.farClipPlane()) continue;
        float tanHalf = std::tan(cam.fieldOfView() * 0.5f * math::kDeg2Rad);
        float worldHeight = t->characterSize() * std::fabs(t->transform().lossyScale().y);
        float pixels = worldHeight / (s.z * tanHalf) * cam.viewPixelRect().height * 0.5f;
        if (pixels < 4.0f) continue;
        out.push_back(textDraw(t->text(), int(std::lround(pixels)), s.x, float(height) - s.y, t->alignment(), t->color()));
    }
}

void screenTexts(int width, int height, std::vector<TextDraw>& out) {
    for (const ScreenText* t : ScreenText::all()) {
        if (t->isDestroyed() || !t->isActiveAndEnabled()) continue;
        out.push_back(textDraw(t->text(), t->pixelSize(), t->position().x * float(width),
                               float(height) * (1.0f - t->position().y), t->alignment(), t->color()));
    }
}

// Everything one call draws: for each camera its viewport, sky colour,
// triangles and world texts, then the screen texts. Two equal views draw the
// same pixels over the frame's clear.
struct CameraView {
    SDL_Rect view{};
    SDL_Color sky{};
    std::vector<std::uint32_t> inputs;  // what its triangles are built from
    std::array<float, 15> eye{};        // where it stands and how it sees
    std::vector<std::uint8_t> pairs;    // how `tris` are filled (see pairing), when `paired`
    bool paired = false;
    std::vector<ScreenTriangle> tris;   // not built when `same` (the last drawn ones serve)
    bool same = false;
    std::vector<TextDraw> texts;
    bool operator==(const CameraView& o) const {
        return view.x == o.view.x && view.y == o.view.y && view.w == o.view.w && view.h == o.view.h &&
               sky.r == o.sky.r && sky.g == o.sky.g && sky.b == o.sky.b && inputs == o.inputs && texts == o.texts;
    }
};

struct View {
    SDL_Renderer* renderer = nullptr;
    int width = 0, height = 0;
    std::vector<CameraView> cameras;  // cameras[0, used)
    size_t used = 0;
    std::vector<TextDraw> screen;
    int64_t frame = -1;  // the engine frame it was built in
    // Whether it differs from the view last drawn only inside `changed`.
    bool partial = false;
    PixelAreas changed;
    bool operator==(const View& o) const {
        return renderer == o.renderer && width == o.width && height == o.height && used == o.used &&
               std::equal(cameras.begin(), cameras.begin() + std::ptrdiff_t(used), o.cameras.begin()) &&
               screen == o.screen;
    }
};

// How far outside its corners' box a triangle's fill may reach: two pixels,
// and a little of its largest coordinate for rounding (a row's end is found
// from corners that may lie far out).
float reach(const ScreenTriangle& t) {
    float m = 0.0f;
    for (const ScreenVertex& v : t.v) m = std::max({m, std::fabs(v.x), std::fabs(v.y)});
    return 2.0f + m * 1e-5f;
}

// Whether no pixel of `clip` lies within reach of the triangle's corners.
bool outside(const ScreenTriangle& t, const SDL_Rect& clip) {
    const float d = reach(t);
    const float l = float(clip.x) - d, r = float(clip.x + clip.w) + d;
    const float top = float(clip.y) - d, bottom = float(clip.y + clip.h) + d;
    return (t.v[0].x < l && t.v[1].x < l && t.v[2].x < l) || (t.v[0].x > r && t.v[1].x > r && t.v[2].x > r) ||
           (t.v[0].y < top && t.v[1].y < top && t.v[2].y < top) ||
           (t.v[0].y > bottom && t.v[1].y > bottom && t.v[2].y > bottom);
}

// The pixels of `clip` a triangle's fill may touch, however it is filled (as
// rows, as a triangle, or with a neighbour as a rectangle): its corners' box
// widened by its reach. False when a corner is not finite.
bool touched(const ScreenTriangle& t, const SDL_Rect& clip, sdlpixels::Area& out) {
    float x0 = t.v[0].x, x1 = x0, y0 = t.v[0].y, y1 = y0;
    for (const ScreenVertex& v : t.v) {
        x0 = std::min(x0, v.x), x1 = std::max(x1, v.x);
        y0 = std::min(y0, v.y), y1 = std::max(y1, v.y);
    }
    if (!(std::isfinite(x0) && std::isfinite(x1) && std::isfinite(y0) && std::isfinite(y1))) return false;
    const float d = reach(t);
    const float l = std::max(std::floor(x0 - d), float(clip.x)), r = std::min(std::ceil(x1 + d), float(clip.x + clip.w));
    const float top = std::max(std::floor(y0 - d), float(clip.y));
    const float bottom = std::min(std::ceil(y1 + d), float(clip.y + clip.h));
    out = r > l && bottom > top ? sdlpixels::Area{int(l), int(top), int(r) - int(l), int(bottom) - int(top)}
                                : sdlpixels::Area{};
    return true;
}

// How each triangle of a camera's list is filled: 0 as rows or alone, 1 with
// the next one as a rectangle, 2 with the one before; plus kCuttable where its
// run of small triangles has no triangle with two corners in one place (cut
// between a lone triangle or a pair and the next, each piece is paired by the
// renderer as in the whole run, which pairs corners by place then). False
// when a run would go to the renderer, or a triangle is not of one colour.
constexpr std::uint8_t kFilling = 3, kCuttable = 4;

bool pairing(const std::vector<ScreenTriangle>& tris, const SDL_Surface* frame, std::vector<std::uint8_t>& out) {
    static std::vector<sdlpixels::Corner> run;
    static std::vector<std::uint8_t> first;
    out.assign(tris.size(), 0);
    for (size_t k = 0; k < tris.size();) {
        if (asRows(tris[k])) {
            ++k;
            continue;
        }
        const size_t begin = k;
        bool cuttable = true;
        run.clear();
        for (; k < tris.size() && !asRows(tris[k]); ++k) {
            const ScreenVertex* v = tris[k].v;
            for (int i = 0; i < 3; ++i) {
                if (v[i].r != v[0].r || v[i].g != v[0].g || v[i].b != v[0].b || v[i].a != v[0].a) return false;
                const ScreenVertex& w = v[(i + 1) % 3];
                cuttable = cuttable && !(v[i].x == w.x && v[i].y == w.y);
                run.push_back(corner(v[i]));
            }
        }
        if (sdlpixels::handedOn(frame, run.data(), run.size())) return false;
        sdlpixels::rectanglePairs(run.data(), run.size(), first);
        for (size_t i = 0; i < first.size(); ++i) {
            if (first[i]) out[begin + i] = 1, out[begin + i + 1] = 2;
            if (cuttable) out[begin + i] |= kCuttable;
        }
    }
    return true;
}

// Whether `a` comes before `b` in a camera's list (far to near, the flat
// layer first, lowest first). Only a guide for pairing two lists: a list in
// another order pairs fewer of its triangles, no wrong ones.
bool drawnBefore(const ScreenTriangle& a, const ScreenTriangle& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.layer == 0 && a.height != b.height) return a.height < b.height;
    return a.depth > b.depth;
}

// Where the picture of camera list `now` may differ from that of `was`, both
// drawn over the same view and sky cut to `clip`, onto `out`: the places of
// the triangles in one list only, and of those in both filled otherwise (with
// another neighbour as a rectangle, or alone). The triangles in both are
// paired off in order, so outside these places both lists put the same
// triangles over a pixel in the same order. False when it cannot be told.
bool changedArea(const CameraView& before, CameraView& after, const SDL_Rect& clip, const SDL_Surface* frame,
                 PixelAreas& out) {
    const std::vector<ScreenTriangle>&was = before.tris, &now = after.tris;
    static std::vector<std::uint8_t> pairsBefore;
    static std::vector<std::ptrdiff_t> ofWas, ofNow;  // the same triangle in the other list, or -1
    ofWas.assign(was.size(), -1);
    ofNow.assign(now.size(), -1);
    for (size_t i = 0, j = 0; i < was.size() && j < now.size();) {
        if (was[i] == now[j]) {
            ofWas[i] = std::ptrdiff_t(j++);
            ofNow[j - 1] = std::ptrdiff_t(i++);
        } else if (drawnBefore(now[j], was[i])) {
            ++j;
        } else {
            ++i;
        }
    }
    // How the list before was filled is known when it was paired off in turn.
    if (!before.paired && !pairing(was, frame, pairsBefore)) return false;
    if (!pairing(now, frame, after.pairs)) return false;
    after.paired = true;
    const std::vector<std::uint8_t>&pairsWas = before.paired ? before.pairs : pairsBefore, &pairsNow = after.pairs;
    sdlpixels::Area a;
    for (size_t i = 0; i < was.size(); ++i) {
        if (ofWas[i] >= 0) continue;
        if (!touched(was[i], clip, a)) return false;
        out.add(a);
    }
    for (size_t j = 0; j < now.size(); ++j) {
        const std::ptrdiff_t i = ofNow[j];
        const std::uint8_t p = pairsNow[j] & kFilling;
        const bool same = i >= 0 && (pairsWas[size_t(i)] & kFilling) == p &&
                          (p != 1 || ofNow[j + 1] == i + 1) && (p != 2 || ofNow[j - 1] == i - 1);
        if (same) continue;
        if (!touched(now[j], clip, a)) return false;
        out.add(a);
    }
    return true;
}

// Sets now.partial and now.changed against `last`, the view last drawn: the
// same canvas, cameras, viewports and sky, no text, and where each camera's
// triangles changed told.
void findChanges(View& now, const View& last) {
    now.partial = false;
    now.changed.clear();
    SDL_Surface* frame = SdlWindow::frameOf(now.renderer);
    if (!sdlpixels::writable(frame) || frame->w < now.width || frame->h < now.height) return;
    if (last.renderer != now.renderer || last.width != now.width || last.height != now.height ||
        last.used != now.used || !now.screen.empty() || !last.screen.empty())
        return;
    const SDL_Rect frameRect{0, 0, now.width, now.height};
    for (size_t i = 0; i < now.used; ++i) {
        CameraView& c = now.cameras[i];
        const CameraView& l = last.cameras[i];
        if (!SDL_RectEquals(&c.view, &l.view) || std::memcmp(c.eye.data(), l.eye.data(), sizeof c.eye) != 0 ||
            c.sky.r != l.sky.r || c.sky.g != l.sky.g || c.sky.b != l.sky.b || !c.texts.empty() || !l.texts.empty())
            return;
        SDL_Rect clip;
        if (c.same || !SDL_IntersectRect(&c.view, &frameRect, &clip)) continue;
        if (!changedArea(l, c, clip, frame, now.changed)) return;
    }
    // Most of the frame changed: drawn whole.
    now.partial = now.changed.pixels() * 5 < long(now.width) * now.height * 3;
}

// The view to draw now; a camera whose triangles would be built from what
// the same camera of `last` (the view last drawn) was built from keeps them.
void build(SDL_Renderer* renderer, int width, int height, View& out, const View& last) {
    Camera::setScreenSize(width, height);
    out.renderer = renderer;
    out.width = width;
    out.height = height;
    out.used = 0;
    out.frame = time().frameCount();
    out.partial = false;
    out.changed.clear();
    Color sky = renderSettings().skyColor();
    const SDL_Color skyColour{Uint8(std::clamp(sky.r, 0.0f, 1.0f) * 255), Uint8(std::clamp(sky.g, 0.0f, 1.0f) * 255),
                              Uint8(std::clamp(sky.b, 0.0f, 1.0f) * 255), 255};
    for (Camera* cam : Camera::allCameras()) {
        Rect pr = cam->pixelRect();
        if (pr.width <= 0.0f || pr.height <= 0.0f) continue;
        if (out.used == out.cameras.size()) out.cameras.emplace_back();
        CameraView& v = out.cameras[out.used++];
        int x0 = int(std::lround(pr.x)), x1 = int(std::lround(pr.x + pr.width));
        int top = height - int(std::lround(pr.y + pr.height)), bottom = height - int(std::lround(pr.y));
        v.view = SDL_Rect{x0, top, x1 - x0, bottom - top};
        v.sky = skyColour;
        Scene3D::inputs(*cam, v.inputs);
        const Vec3 at = cam->transform().position();
        const Quat turn = cam->transform().rotation();
        const Rect seen = cam->viewPixelRect();
        v.eye = {at.x,           at.y,   at.z,   turn.x,     turn.y,     turn.z,    turn.w, cam->fieldOfView(),
                 cam->aspect(),  cam->nearClipPlane(), cam->farClipPlane(), seen.x, seen.y, seen.width, seen.height};
        const size_t i = out.used - 1;
        v.same = last.renderer == renderer && i < last.used && last.cameras[i].inputs == v.inputs;
        v.paired = false;
        if (!v.same) Scene3D::build(*cam, v.tris);
        v.texts.clear();
        if (!TextMesh::all().empty()) textMeshes(*cam, height, v.texts);
    }
    out.screen.clear();
    if (!ScreenText::all().empty()) screenTexts(width, height, out.screen);
}

// `only`: the parts of the frame to draw (else each camera's whole view).
void draw(const View& v, const std::vector<sdlpixels::Area>* only) {
    SDL_Renderer* renderer = v.renderer;
    SDL_BlendMode oldBlend;
    SDL_GetRenderDrawBlendMode(renderer, &oldBlend);
    static Batches b;
    static Cover cover;
    static std::vector<sdlpixels::Area> sky;
    static std::vector<SDL_Rect> rects;
    static std::vector<SDL_Vertex> verts;
    // The frame's pixels when they can be written directly (RGBA32), else
    // null; and whether the renderer holds commands not yet run (the frame's
    // clear, and whatever came before), to be run before writing pixels.
    SDL_Surface* frame = SdlWindow::frameOf(renderer);
    if (!sdlpixels::writable(frame) || frame->w < v.width || frame->h < v.height) frame = nullptr;
    bool queued = true;
    auto runQueued = [&] {
        if (queued) SDL_RenderFlush(renderer);
        queued = false;
    };
    const SDL_Rect frameRect{0, 0, v.width, v.height};
    // Each camera over each part, in order.
    const size_t parts = only ? only->size() : 1;
    for (size_t step = 0; step < v.used * parts; ++step) {
        const CameraView& cam = v.cameras[step / parts];
        SDL_Rect clip = cam.view;
        if (only) {
            const sdlpixels::Area& a = (*only)[step % parts];
            const SDL_Rect part{a.x, a.y, a.w, a.h};
            if (!SDL_IntersectRect(&cam.view, &part, &clip)) continue;
        }
        SDL_RenderSetClipRect(renderer, &clip);
        // Rows written directly stay inside the frame, as the renderer's own do.
        const SDL_Rect shown = clip;
        if (frame && !SDL_IntersectRect(&shown, &frameRect, &clip)) clip = SDL_Rect{0, 0, 0, 0};
        b.clear();
        // In a part, what lies wholly outside it is left out: rows (a run of
        // small triangles before them ended there all the same), and small
        // triangles, alone or in pairs, of a run that may be cut (what is
        // left of it drawn as runs of their own).
        const bool cut = only && cam.paired;
        bool cutOff = false;  // a small triangle left out of the run being added
        for (size_t k = 0; k < cam.tris.size(); ++k) {
            const ScreenTriangle& t = cam.tris[k];
            const bool rows = asRows(t);
            if (only && rows && outside(t, clip)) {
                if (!b.runs.empty() && !b.runs.back().rows) b.endRun();
                continue;
            }
            if (!rows && cut && (cam.pairs[k] & kCuttable) && (cam.pairs[k] & kFilling) != 2) {
                const bool pair = (cam.pairs[k] & kFilling) == 1;
                if (outside(t, clip) && (!pair || outside(cam.tris[k + 1], clip))) {
                    k += pair;
                    cutOff = true;
                    continue;
                }
                if (cutOff && !b.runs.empty() && !b.runs.back().rows) b.endRun();
            }
            cutOff = false;
            b.add(t, clip);
        }
        if (frame) {
            // From the last run to the first, each keeps of its rows the
            // pixels no later opaque row covers.
            cover.reset(clip);
            for (size_t k = b.runs.size(); k-- > 0;) {
                Batches::Run& r = b.runs[k];
                if (!r.rows) continue;
                r.shownBegin = b.shown.size();
                for (size_t j = r.begin; j < r.end; ++j) cover.take(b.rects[j], r.colour.a == 255, b.shown);
                r.shownEnd = b.shown.size();
            }
            sky.clear();
            cover.gaps(sky);
            runQueued();
            sdlpixels::fill(frame, sky.data(), sky.size(), {cam.sky.r, cam.sky.g, cam.sky.b, 255}, false);
        } else {
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer, cam.sky.r, cam.sky.g, cam.sky.b, 255);
            SDL_RenderFillRect(renderer, &clip);
        }
        for (const Batches::Run& r : b.runs) {
            if (!r.rows) {
                // Written directly where the frame can be, else (and for a run
                // reaching far off the frame) by the renderer.
                SDL_SetRenderDrawBlendMode(renderer, r.translucent ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
                auto byRenderer = [&](const sdlpixels::Corner* c, size_t n) {
                    verts.clear();
                    for (size_t k = 0; k < n; ++k)
                        verts.push_back(SDL_Vertex{SDL_FPoint{c[k].x, c[k].y},
                                                   SDL_Color{c[k].colour.r, c[k].colour.g, c[k].colour.b, c[k].colour.a},
                                                   SDL_FPoint{0.0f, 0.0f}});
                    SDL_RenderGeometry(renderer, nullptr, verts.data(), int(verts.size()), nullptr, 0);
                    queued = true;
                };
                if (frame) {
                    runQueued();
                    sdlpixels::triangles(frame, {clip.x, clip.y, clip.w, clip.h}, b.corners.data() + r.begin,
                                         r.end - r.begin, r.translucent, [&](const sdlpixels::Corner* c, size_t n) {
                                             byRenderer(c, n);
                                             runQueued();
                                         });
                } else {
                    byRenderer(b.corners.data() + r.begin, r.end - r.begin);
                }
            } else if (frame) {
                runQueued();
                sdlpixels::fill(frame, b.shown.data() + r.shownBegin, r.shownEnd - r.shownBegin,
                                {r.colour.r, r.colour.g, r.colour.b, r.colour.a}, r.colour.a != 255);
            } else {
                SDL_SetRenderDrawBlendMode(renderer, r.colour.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                SDL_SetRenderDrawColor(renderer, r.colour.r, r.colour.g, r.colour.b, r.colour.a);
                rects.clear();
                for (size_t k = r.begin; k < r.end; ++k)
                    rects.push_back(SDL_Rect{b.rects[k].x, b.rects[k].y, b.rects[k].w, b.rects[k].h});
                SDL_RenderFillRects(renderer, rects.data(), int(rects.size()));
            }
        }
        for (const TextDraw& t : cam.texts) {
            drawText(renderer, t);
            queued = true;
        }
    }
    SDL_RenderSetClipRect(renderer, nullptr);
    for (const TextDraw& t : v.screen) drawText(renderer, t);
    SDL_SetRenderDrawBlendMode(renderer, oldBlend);
}

// For each canvas (a few at most), the view built by the last
// prepareScene3D and the one last drawn.
struct Views {
    View prepared, drawn;
    std::uint64_t draws = 0;  // views drawn so far
};

Views& viewsOf(SDL_Renderer* renderer) {
    static std::vector<std::pair<SDL_Renderer*, std::unique_ptr<Views>>> known;
    for (auto& [r, v] : known)
        if (r == renderer) return *v;
    if (known.size() >= 4) known.erase(known.begin());
    known.emplace_back(renderer, std::make_unique<Views>());
    return *known.back().second;
}

}  // namespace

ScenePreview prepareScene3D(SDL_Renderer* renderer, int width, int height) {
    if (!renderer || width <= 0 || height <= 0) return {};
    auto& [prepared, drawn, draws] = viewsOf(renderer);
    build(renderer, width, height, prepared, drawn);
    ScenePreview p;
    p.unchanged = prepared == drawn;
    if (!p.unchanged) findChanges(prepared, drawn);
    p.partial = prepared.partial;
    if (p.partial) p.changed = prepared.changed.all();
    p.draws = draws;
    for (size_t i = 0; i < prepared.used && !p.coversFrame; ++i) {
        const SDL_Rect& v = prepared.cameras[i].view;
        p.coversFrame = v.x <= 0 && v.y <= 0 && v.x + v.w >= width && v.y + v.h >= height;
    }
    return p;
}

void renderScene3D(SDL_Renderer* renderer, int width, int height, bool changesOnly) {
    if (!renderer || width <= 0 || height <= 0) return;
    auto& [prepared, drawn, draws] = viewsOf(renderer);
    if (prepared.renderer != renderer || prepared.width != width || prepared.height != height ||
        prepared.frame != time().frameCount())
        build(renderer, width, height, prepared, drawn);
    for (size_t i = 0; i < prepared.used; ++i)
        if (prepared.cameras[i].same) prepared.cameras[i].tris.swap(drawn.cameras[i].tris);
    draw(prepared, changesOnly && prepared.partial ? &prepared.changed.all() : nullptr);
    ++draws;
    std::swap(prepared, drawn);
    prepared.frame = -1;
}

}  // namespace mvz
