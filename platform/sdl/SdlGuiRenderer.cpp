#include "platform/sdl/SdlGuiRenderer.h"

#include "platform/gui/DrawList.h"
#include "platform/gui/GuiStyle.h"
#include "platform/gui/TextLayout.h"
#include "platform/gui/TextMeasurer.h"
#include "platform/resources/Resources.h"
#include "platform/sdl/KeptQuads.h"
#include "platform/sdl/PixelAreas.h"
#include "platform/sdl/SdlPixels.h"
#include "platform/sdl/SdlText.h"
#include "platform/sdl/SdlWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <unordered_map>

namespace mvz {

namespace {

// The real font's metrics, for TextLayout.
class SdlTextMeasurer final : public TextMeasurer {
public:
    explicit SdlTextMeasurer(SdlText* text) : text_(text) {}
    float lineWidth(std::string_view line, const std::string&, int size) const override {
        int w = 0, h = 0;
        text_->measure(line, size, w, h);
        return static_cast<float>(w);
    }
    float lineHeight(const std::string&, int size) const override {
        return static_cast<float>(text_->lineHeight(size));
    }

private:
    SdlText* text_;
};

struct Colour {
    uint8_t r = 255, g = 255, b = 255, a = 255;
};

uint8_t channel(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

Colour colourOf(const glm::vec4& c, bool disabled) {
    return {channel(c.r), channel(c.g), channel(c.b), channel(disabled ? c.a * 0.5f : c.a)};
}

// The 2D part of a GUI matrix: screen = A * p + t.
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;  // x' = a x + c y + tx; y' = b x + d y + ty
    explicit Affine(const glm::mat4& m)
        : a(m[0][0]), b(m[0][1]), c(m[1][0]), d(m[1][1]), tx(m[3][0]), ty(m[3][1]) {}
    bool axisAligned() const {
        return std::abs(b) < 1e-6f && std::abs(c) < 1e-6f && a > 0.0f && d > 0.0f;
    }
    SDL_FPoint apply(float x, float y) const { return {a * x + c * y + tx, b * x + d * y + ty}; }
    // How much the GUI's text is enlarged on screen (vertical scale).
    float textScale() const {
        const float s = std::sqrt(c * c + d * d);
        return std::isfinite(s) && s > 1e-3f ? s : 1.0f;
    }
};

// The whole pixel a float coordinate falls in, as the renderer takes it;
// false when it is too far out to matter.
bool pixelOf(float v, int& out) {
    if (!(std::fabs(v) < 1e6f)) return false;
    out = static_cast<int>(v);
    return true;
}

// The picture a texture command draws: by handle, else what the game
// loaded, else a load by name (null: it draws nothing).
std::shared_ptr<const Texture> pictureOf(const DrawCommand& cmd) {
    std::shared_ptr<const Texture> t = cmd.textureData;
    if (!t && !cmd.texture.empty()) t = resources().loadedTexture(cmd.texture);
    if (!t && !cmd.texture.empty()) t = resources().texture(cmd.texture);
    return t;
}

// Whether two commands draw the same pixels, given the same pictures.
bool drawSame(const DrawCommand& a, const DrawCommand& b) {
    if (a.kind != b.kind || a.rect.x != b.rect.x || a.rect.y != b.rect.y || a.rect.width != b.rect.width ||
        a.rect.height != b.rect.height || a.hasClip != b.hasClip || a.matrix != b.matrix || a.color != b.color ||
        a.disabled != b.disabled)
        return false;
    if (a.hasClip && (a.clip.x != b.clip.x || a.clip.y != b.clip.y || a.clip.width != b.clip.width ||
                      a.clip.height != b.clip.height))
        return false;
    switch (a.kind) {
        case DrawCommand::Kind::Texture: return a.scaleMode == b.scaleMode;
        case DrawCommand::Kind::Text:
            return a.text == b.text && a.font == b.font && a.fontSize == b.fontSize && a.alignment == b.alignment &&
                   a.wordWrap == b.wordWrap;
        case DrawCommand::Kind::Fill: return true;
    }
    return false;
}

SDL_Rect outerPixels(const Rect& r) {
    const int x0 = static_cast<int>(std::floor(r.x)), y0 = static_cast<int>(std::floor(r.y));
    const int x1 = static_cast<int>(std::ceil(r.xMax())), y1 = static_cast<int>(std::ceil(r.yMax()));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

}  // namespace

struct SdlGuiRenderer::Impl {
    SdlWindow& window;
    SdlText& text;
    std::shared_ptr<SdlTextMeasurer> measure;
    struct Copy {
        std::weak_ptr<const Texture> source;
        SDL_Texture* tex = nullptr;
        bool opaque = false;  // every pixel has full alpha
        sdlpixels::Runs runs;  // of a picture not opaque, where they pay
    };
    std::unordered_map<uint64_t, Copy> copies;
    KeptQuads kept;  // turned and scaled pictures, as the renderer drew them

    // The last list drawn, with the pictures of its texture commands.
    std::vector<DrawCommand> last;
    std::vector<std::shared_ptr<const Texture>> lastPictures;
    bool haveLast = false;

    // The frame's pixels while a draw list is drawn straight into them (null:
    // everything goes through the renderer), the clip last set, and whether
    // the renderer holds commands not yet run.
    SDL_Surface* frame = nullptr;
    sdlpixels::Area clip;
    bool queued = false;
    // What the renders since the last from the first command may have drawn.
    PixelAreas drawn;

    Impl(SdlWindow& w, SdlText& t) : window(w), text(t), measure(std::make_shared<SdlTextMeasurer>(&t)) {}

    // Before writing pixels: what the renderer was asked to draw first.
    void runQueued() {
        if (!queued) return;
        SDL_RenderFlush(canvas());
        queued = false;
    }

    // An unscaled axis-aligned picture or rectangle drawn into the frame's
    // pixels; false when it is not one (the renderer draws it).
    bool direct(const sdlpixels::Picture* pic, const SDL_Rect* src, const SDL_FRect& dst, Colour col, bool opaque) {
        int x = 0, y = 0, w = 0, h = 0;
        if (!frame || !pixelOf(dst.x, x) || !pixelOf(dst.y, y) || !pixelOf(dst.w, w) || !pixelOf(dst.h, h))
            return false;
        const sdlpixels::Tint tint{col.r, col.g, col.b, col.a};
        if (!pic) {
            runQueued();
            sdlpixels::fill(frame, clip, {x, y, std::max(1, w), std::max(1, h)}, tint, col.a != 255);
            return true;
        }
        if (!src || w != src->w || h != src->h) return false;
        const bool blend = !(opaque && col.a == 255);
        if (!blend && !tint.white()) return false;
        runQueued();
        sdlpixels::picture(frame, clip, *pic, {src->x, src->y, src->w, src->h}, x, y, blend, tint);
        return true;
    }

    ~Impl() {
        for (auto& [k, c] : copies)
            if (c.tex) SDL_DestroyTexture(c.tex);
    }

    SDL_Renderer* canvas() const { return window.canvas(); }

    // A picture the renderer would draw itself laid from what it drew of it
    // before; false when it is not one to keep.
    bool laid(const sdlpixels::Picture* pic, std::uint64_t serial, KeptQuads::Quad& q) {
        if (!frame || !pic || serial == 0) return false;
        q.picture = serial;
        SDL_RenderFlush(canvas());  // what came before, underneath
        queued = false;
        return kept.lay(frame, clip, q, *pic);
    }

    // One quad: `dst` in GUI coordinates, `src` in texture pixels (ignored for fills).
    // `opaque`: every pixel of `tex` has full alpha; `pic`: its pixels, when
    // they can be drawn directly, and `serial` the picture's (0: not one to
    // keep); `tex` may be made only when needed.
    void quad(SDL_Texture* tex, const SDL_Rect* src, int texW, int texH, float x, float y, float w,
              float h, const Affine& m, Colour col, bool opaque = false, const sdlpixels::Picture* pic = nullptr,
              std::uint64_t serial = 0, const std::function<SDL_Texture*()>& makeTex = {}) {
        if (w <= 0 || h <= 0 || col.a == 0) return;
        noteDrawn(x, y, w, h, m);
        SDL_Renderer* r = canvas();
        if (m.axisAligned()) {
            // Blending an opaque source over the frame gives the source itself:
            // opaque fills and opaque pictures are copied, which the software
            // renderer does many times faster.
            const SDL_FRect dst{m.a * x + m.tx, m.d * y + m.ty, m.a * w, m.d * h};
            if ((pic || (!tex && !makeTex)) && direct(pic, src, dst, col, opaque)) return;
            if (src) {
                KeptQuads::Quad q;
                q.src = *src;
                q.dst = dst;
                q.colour = {col.r, col.g, col.b, col.a};
                q.blend = !(opaque && col.a == 255);
                if (laid(pic, serial, q)) return;
            }
            if (!tex && makeTex) tex = makeTex();
            if (!tex && makeTex) return;
            queued = true;
            if (tex) {
                SDL_SetTextureColorMod(tex, col.r, col.g, col.b);
                SDL_SetTextureAlphaMod(tex, col.a);
                SDL_SetTextureBlendMode(tex, opaque && col.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                SDL_RenderCopyF(r, tex, src, &dst);
            } else {
                SDL_SetRenderDrawBlendMode(r, col.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                SDL_SetRenderDrawColor(r, col.r, col.g, col.b, col.a);
                SDL_RenderFillRectF(r, &dst);
            }
            return;
        }
        float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
        if (tex && src && texW > 0 && texH > 0) {
            u0 = static_cast<float>(src->x) / texW;
            v0 = static_cast<float>(src->y) / texH;
            u1 = static_cast<float>(src->x + src->w) / texW;
            v1 = static_cast<float>(src->y + src->h) / texH;
        }
        const SDL_Color c{col.r, col.g, col.b, col.a};
        SDL_Vertex v[4] = {
            {m.apply(x, y), c, {u0, v0}},
            {m.apply(x + w, y), c, {u1, v0}},
            {m.apply(x + w, y + h), c, {u1, v1}},
            {m.apply(x, y + h), c, {u0, v1}},
        };
        const int idx[6] = {0, 1, 2, 0, 2, 3};
        if (tex || makeTex) {
            KeptQuads::Quad q;
            q.turned = true;
            std::copy_n(v, 4, q.corners);
            if (laid(pic, serial, q)) return;
        }
        if (!tex && makeTex) tex = makeTex();
        if (!tex && makeTex) return;
        queued = true;
        if (tex) {
            SDL_SetTextureColorMod(tex, 255, 255, 255);
            SDL_SetTextureAlphaMod(tex, 255);
            SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        }
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
        SDL_RenderGeometry(r, tex, v, 4, idx, 6);
    }

    // A quad's box on screen, widened by two pixels for the renderer's
    // rounding, cut to the clip.
    void noteDrawn(float x, float y, float w, float h, const Affine& m) {
        const SDL_FPoint p[4] = {m.apply(x, y), m.apply(x + w, y), m.apply(x + w, y + h), m.apply(x, y + h)};
        float x0 = p[0].x, x1 = x0, y0 = p[0].y, y1 = y0;
        for (const SDL_FPoint& q : p) x0 = std::min(x0, q.x), x1 = std::max(x1, q.x), y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
        const float l = std::isfinite(x0) ? std::max(std::floor(x0) - 2.0f, float(clip.x)) : float(clip.x);
        const float r = std::isfinite(x1) ? std::min(std::ceil(x1) + 2.0f, float(clip.x + clip.w)) : float(clip.x + clip.w);
        const float t = std::isfinite(y0) ? std::max(std::floor(y0) - 2.0f, float(clip.y)) : float(clip.y);
        const float b = std::isfinite(y1) ? std::min(std::ceil(y1) + 2.0f, float(clip.y + clip.h)) : float(clip.y + clip.h);
        if (r > l && b > t) drawn.add({int(l), int(t), int(r) - int(l), int(b) - int(t)});
    }

    void setClip(const DrawCommand& cmd, const Rect* extra) {
        Rect clip{0, 0, static_cast<float>(SdlWindow::kWidth), static_cast<float>(SdlWindow::kHeight)};
        if (cmd.hasClip) clip = clip.intersect(cmd.screenClip());
        if (extra) clip = clip.intersect(*extra);
        const SDL_Rect px = outerPixels(clip);
        SDL_RenderSetClipRect(canvas(), &px);
        this->clip = {px.x, px.y, px.w, px.h};
    }

    bool clippedAway(const DrawCommand& cmd) const {
        return cmd.hasClip && outerPixels(cmd.screenClip()).w == 0;
    }

    // What is known of a picture; its renderer copy is made only when the
    // renderer draws it (scaled, turned, or with no frame to write into).
    Copy* copyOf(const std::shared_ptr<const Texture>& t) {
        auto it = copies.find(t->serial);
        if (it != copies.end()) return &it->second;
        const size_t need = static_cast<size_t>(t->width) * static_cast<size_t>(t->height) * 4;
        const std::vector<uint8_t>& pixels = t->pixels();
        if (t->width <= 0 || t->height <= 0 || pixels.size() < need) return nullptr;
        bool opaque = true;
        for (size_t i = 3; i < need && opaque; i += 4) opaque = pixels[i] == 255;
        Copy& c = copies[t->serial] = Copy{t, nullptr, opaque, {}};
        if (!opaque) c.runs = sdlpixels::runsOf({pixels.data(), t->width, t->height, t->width * 4, false});
        return &c;
    }

    SDL_Texture* textureOf(Copy& c, const Texture& t) {
        if (c.tex) return c.tex;
        c.tex = SDL_CreateTexture(canvas(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, t.width, t.height);
        if (!c.tex) return nullptr;
        SDL_UpdateTexture(c.tex, nullptr, t.pixels().data(), t.width * 4);
        SDL_SetTextureBlendMode(c.tex, SDL_BLENDMODE_BLEND);
        return c.tex;
    }

    void textLine(std::string_view line, int size, float x, float y, const Affine& m, Colour col) {
        const float scale = m.textScale();
        const int px = std::max(1, static_cast<int>(std::lround(size * scale)));
        sdlpixels::Picture pic;
        if (frame && text.linePicture(line, px, pic)) {
            const SDL_Rect src{0, 0, pic.width, pic.height};
            quad(nullptr, &src, pic.width, pic.height, x, y, pic.width / scale, pic.height / scale, m, col, false,
                 &pic, 0, [&] {
                     int w = 0, h = 0;
                     return text.lineTexture(line, px, w, h);
                 });
            return;
        }
        int w = 0, h = 0;
        SDL_Texture* tex = text.lineTexture(line, px, w, h);
        if (!tex) return;
        const SDL_Rect src{0, 0, w, h};
        quad(tex, &src, w, h, x, y, w / scale, h / scale, m, col);
    }

    void drawText(const DrawCommand& cmd) {
        if (cmd.text.empty()) return;
        const int size = cmd.fontSize > 0 ? cmd.fontSize : GuiStyle::kDefaultFontSize;
        const Affine m(cmd.matrix);
        const Colour col = colourOf(cmd.color, cmd.disabled);
        setClip(cmd, nullptr);
        for (const TextLine& l : TextLayout::layout(cmd.text, cmd.rect, cmd.font, size, cmd.alignment,
                                                    cmd.wordWrap, *measure))
            textLine(l.text, size, l.position.x, l.position.y, m, col);
    }

    void drawPlaceholder(const DrawCommand& cmd, const Texture& t, const Rect& r, const Affine& m) {
        const glm::vec4 tint = cmd.color;
        const glm::vec4 fill{t.colour.r / 255.0f * tint.r, t.colour.g / 255.0f * tint.g,
                             t.colour.b / 255.0f * tint.b, t.colour.a / 255.0f * tint.a};
        const Colour body = colourOf(fill, cmd.disabled);
        quad(nullptr, nullptr, 0, 0, r.x, r.y, r.width, r.height, m, body);
        const Colour edge{static_cast<uint8_t>(body.r * 0.6f), static_cast<uint8_t>(body.g * 0.6f),
                          static_cast<uint8_t>(body.b * 0.6f), body.a};
        const float bx = 1.0f / std::max(1e-3f, m.textScale());
        quad(nullptr, nullptr, 0, 0, r.x, r.y, r.width, bx, m, edge);
        quad(nullptr, nullptr, 0, 0, r.x, r.yMax() - bx, r.width, bx, m, edge);
        quad(nullptr, nullptr, 0, 0, r.x, r.y, bx, r.height, m, edge);
        quad(nullptr, nullptr, 0, 0, r.xMax() - bx, r.y, bx, r.height, m, edge);
        if (t.label.empty()) return;
        // The name, centred, shrunk to fit the box; dark on light fills, light on dark.
        int size = static_cast<int>(std::clamp(r.height * 0.3f, 6.0f, 16.0f));
        float w = measure->lineWidth(t.label, {}, size);
        if (w > r.width * 0.9f && w > 0)
            size = std::max(6, static_cast<int>(size * r.width * 0.9f / w));
        w = measure->lineWidth(t.label, {}, size);
        const float h = measure->lineHeight({}, size);
        const float lum = 0.299f * t.colour.r + 0.587f * t.colour.g + 0.114f * t.colour.b;
        const uint8_t ink = lum > 140 ? 20 : 235;
        DrawCommand box;
        box.rect = r;
        box.matrix = cmd.matrix;
        const Rect screen = box.screenRect();
        setClip(cmd, &screen);
        textLine(t.label, size, r.x + (r.width - w) * 0.5f, r.y + (r.height - h) * 0.5f, m,
                 Colour{ink, ink, ink, body.a});
    }

    void drawTexture(const DrawCommand& cmd, const std::shared_ptr<const Texture>& t) {
        if (!t) return;  // a texture that loads as none draws nothing
        const Affine m(cmd.matrix);
        Rect r = cmd.rect;
        SDL_Rect src{0, 0, t->width, t->height};
        if (t->width > 0 && t->height > 0 && r.width > 0 && r.height > 0) {
            const float aspect = static_cast<float>(t->width) / t->height;
            const float boxAspect = r.width / r.height;
            if (cmd.scaleMode == ScaleMode::ScaleToFit) {
                if (boxAspect > aspect) {
                    const float w = r.height * aspect;
                    r = {r.x + (r.width - w) * 0.5f, r.y, w, r.height};
                } else {
                    const float h = r.width / aspect;
                    r = {r.x, r.y + (r.height - h) * 0.5f, r.width, h};
                }
            } else if (cmd.scaleMode == ScaleMode::ScaleAndCrop) {
                if (boxAspect > aspect) {
                    const int h = std::max(1, static_cast<int>(std::lround(t->width / boxAspect)));
                    src = {0, (t->height - h) / 2, t->width, h};
                } else {
                    const int w = std::max(1, static_cast<int>(std::lround(t->height * boxAspect)));
                    src = {(t->width - w) / 2, 0, w, t->height};
                }
            }
        }
        if (t->placeholder || t->pixels().empty()) {
            setClip(cmd, nullptr);
            drawPlaceholder(cmd, *t, r, m);
            return;
        }
        Copy* copy = copyOf(t);
        if (!copy) return;
        setClip(cmd, nullptr);
        const sdlpixels::Picture pic{t->pixels().data(), t->width, t->height, t->width * 4, false, &copy->runs};
        quad(copy->tex, &src, t->width, t->height, r.x, r.y, r.width, r.height, m,
             colourOf(cmd.color, cmd.disabled), copy->opaque, frame ? &pic : nullptr, t->serial,
             [&] { return textureOf(*copy, *t); });
    }
};

SdlGuiRenderer::SdlGuiRenderer(SdlWindow& window, SdlText& text)
    : impl_(std::make_unique<Impl>(window, text)) {}
SdlGuiRenderer::~SdlGuiRenderer() = default;

std::shared_ptr<const TextMeasurer> SdlGuiRenderer::measurer() const { return impl_->measure; }

void SdlGuiRenderer::render(const DrawList& list) { render(list, 0, list.commands.size()); }

void SdlGuiRenderer::render(const DrawList& list, size_t from, size_t to) {
    if (!impl_->canvas()) return;
    Impl& m = *impl_;
    const size_t n = list.commands.size();
    to = std::min(to, n);
    // What is remembered of the commands before `from` stands: they are the
    // ones last drawn.
    m.last.resize(n);
    m.lastPictures.resize(n);
    m.haveLast = true;
    if (from == 0) m.drawn.clear();
    if (from >= to) return;
    SDL_SetRenderDrawBlendMode(m.canvas(), SDL_BLENDMODE_BLEND);
    SDL_Surface* frame = SdlWindow::frameOf(m.canvas());
    m.frame = sdlpixels::writable(frame) ? frame : nullptr;
    m.clip = {0, 0, SdlWindow::kWidth, SdlWindow::kHeight};
    m.queued = true;  // the clear and the 3D view, perhaps
    for (size_t i = from; i < to; ++i) {
        const DrawCommand& cmd = list.commands[i];
        m.last[i] = cmd;
        m.lastPictures[i] = nullptr;
        if (m.clippedAway(cmd)) continue;
        switch (cmd.kind) {
            case DrawCommand::Kind::Texture:
                m.lastPictures[i] = pictureOf(cmd);
                m.drawTexture(cmd, m.lastPictures[i]);
                break;
            case DrawCommand::Kind::Text: m.drawText(cmd); break;
            case DrawCommand::Kind::Fill:
                m.setClip(cmd, nullptr);
                m.quad(nullptr, nullptr, 0, 0, cmd.rect.x, cmd.rect.y, cmd.rect.width, cmd.rect.height,
                       Affine(cmd.matrix), colourOf(cmd.color, cmd.disabled));
                break;
        }
    }
    SDL_RenderSetClipRect(m.canvas(), nullptr);
    m.frame = nullptr;
}

size_t SdlGuiRenderer::firstChange(const DrawList& list) const {
    const Impl& m = *impl_;
    if (!m.haveLast) return 0;
    const size_t n = std::min(list.commands.size(), m.last.size());
    for (size_t i = 0; i < n; ++i) {
        const DrawCommand& cmd = list.commands[i];
        if (!drawSame(cmd, m.last[i])) return i;
        if (cmd.kind != DrawCommand::Kind::Texture || m.clippedAway(cmd)) continue;
        // Only what is loaded: asking for a load is the render's.
        const std::shared_ptr<const Texture> t =
            cmd.textureData ? cmd.textureData : resources().loadedTexture(cmd.texture);
        if (!t || t != m.lastPictures[i]) return i;
    }
    return n;
}

bool SdlGuiRenderer::drawsAsLast(const DrawList& list) const {
    return impl_->haveLast && list.commands.size() == impl_->last.size() && firstChange(list) == list.commands.size();
}

const std::vector<sdlpixels::Area>& SdlGuiRenderer::drawnArea() const { return impl_->drawn.all(); }

void SdlGuiRenderer::forgetLast() {
    impl_->haveLast = false;
    impl_->last.clear();
    impl_->lastPictures.clear();
}

size_t SdlGuiRenderer::quadsDrawnByRenderer() const { return impl_->kept.draws(); }

void SdlGuiRenderer::pruneTextures() {
    for (auto it = impl_->copies.begin(); it != impl_->copies.end();) {
        if (it->second.source.expired()) {
            if (it->second.tex) SDL_DestroyTexture(it->second.tex);
            it = impl_->copies.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace mvz
