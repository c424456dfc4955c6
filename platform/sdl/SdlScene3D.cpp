#include "platform/sdl/SdlScene3D.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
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
#include "platform/sdl/SdlPixels.h"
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

// x where the edge a-b (a above b) crosses the row centre yc.
float edgeX(const ScreenVertex& a, const ScreenVertex& b, float yc) {
    return a.x + (yc - a.y) * (b.x - a.x) / (b.y - a.y);
}

// Rows of the pixels whose centres lie inside the triangle, clipped to `clip`.
// Each edge is evaluated from its upper end, so triangles sharing an edge
// meet without gaps or double pixels.
void spans(const ScreenTriangle& t, const SDL_Rect& clip, std::vector<SDL_Rect>& out) {
    const ScreenVertex* v[3] = {&t.v[0], &t.v[1], &t.v[2]};
    std::sort(v, v + 3, [](const ScreenVertex* a, const ScreenVertex* b) {
        return a->y < b->y || (a->y == b->y && a->x < b->x);
    });
    int y0 = std::max(clip.y, int(std::ceil(v[0]->y - 0.5f)));
    int y1 = std::min(clip.y + clip.h, int(std::ceil(v[2]->y - 0.5f)));
    if (v[2]->y - v[0]->y <= 0.0f) return;
    for (int y = y0; y < y1; ++y) {
        float yc = float(y) + 0.5f;
        float xa = edgeX(*v[0], *v[2], yc);
        float xb = yc < v[1]->y ? edgeX(*v[0], *v[1], yc) : edgeX(*v[1], *v[2], yc);
        if (xa > xb) std::swap(xa, xb);
        int x0 = std::max(clip.x, int(std::ceil(xa - 0.5f)));
        int x1 = std::min(clip.x + clip.w, int(std::ceil(xb - 0.5f)));
        if (x1 > x0) out.push_back(SDL_Rect{x0, y, x1 - x0, 1});
    }
}

struct Batches {
    SDL_Renderer* renderer;
    SDL_Rect clip;
    std::vector<SDL_Vertex> verts;
    bool vertsTranslucent = false;
    std::vector<SDL_Rect> rects;
    SDL_Color rectColour{0, 0, 0, 0};
    // The frame's pixels when they can be written directly (RGBA32), else null.
    SDL_Surface* surface = nullptr;
    bool queued = false;  // the renderer holds commands not yet run

    void flushVerts() {
        if (verts.empty()) return;
        SDL_SetRenderDrawBlendMode(renderer,
                                   vertsTranslucent ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        SDL_RenderGeometry(renderer, nullptr, verts.data(), int(verts.size()), nullptr, 0);
        verts.clear();
        vertsTranslucent = false;
        queued = true;
    }
    // Before writing pixels: what the renderer was asked to draw first.
    void runQueued() {
        if (!queued) return;
        SDL_RenderFlush(renderer);
        queued = false;
    }
    void flushRects() {
        if (rects.empty()) return;
        if (surface) {
            runQueued();
            const sdlpixels::Tint c{rectColour.r, rectColour.g, rectColour.b, rectColour.a};
            for (const SDL_Rect& r : rects) sdlpixels::fill(surface, {r.x, r.y, r.w, r.h}, {r.x, r.y, r.w, r.h}, c, c.a != 255);
            rects.clear();
            return;
        }
        SDL_SetRenderDrawBlendMode(renderer,
                                   rectColour.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer, rectColour.r, rectColour.g, rectColour.b, rectColour.a);
        SDL_RenderFillRects(renderer, rects.data(), int(rects.size()));
        rects.clear();
    }
    void add(const ScreenTriangle& t) {
        if (t.layer == 0 || area(t) > kSpanArea) {
            flushVerts();
            SDL_Color c{t.v[0].r, t.v[0].g, t.v[0].b, t.v[0].a};
            if (c.r != rectColour.r || c.g != rectColour.g || c.b != rectColour.b ||
                c.a != rectColour.a) {
                flushRects();
                rectColour = c;
            }
            spans(t, clip, rects);
            return;
        }
        flushRects();
        for (const ScreenVertex& v : t.v) {
            vertsTranslucent = vertsTranslucent || v.a != 255;
            verts.push_back(SDL_Vertex{SDL_FPoint{v.x, v.y}, SDL_Color{v.r, v.g, v.b, v.a},
                                       SDL_FPoint{0.0f, 0.0f}});
        }
    }
    void flush() {
        flushVerts();
        flushRects();
    }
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
    std::vector<ScreenTriangle> tris;
    std::vector<TextDraw> texts;
    bool operator==(const CameraView& o) const {
        return view.x == o.view.x && view.y == o.view.y && view.w == o.view.w && view.h == o.view.h &&
               sky.r == o.sky.r && sky.g == o.sky.g && sky.b == o.sky.b && tris == o.tris && texts == o.texts;
    }
};

struct View {
    SDL_Renderer* renderer = nullptr;
    int width = 0, height = 0;
    std::vector<CameraView> cameras;  // cameras[0, used)
    size_t used = 0;
    std::vector<TextDraw> screen;
    int64_t frame = -1;  // the engine frame it was built in
    bool operator==(const View& o) const {
        return renderer == o.renderer && width == o.width && height == o.height && used == o.used &&
               std::equal(cameras.begin(), cameras.begin() + std::ptrdiff_t(used), o.cameras.begin()) &&
               screen == o.screen;
    }
};

void build(SDL_Renderer* renderer, int width, int height, View& out) {
    Camera::setScreenSize(width, height);
    out.renderer = renderer;
    out.width = width;
    out.height = height;
    out.used = 0;
    out.frame = time().frameCount();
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
        Scene3D::build(*cam, v.tris);
        v.texts.clear();
        if (!TextMesh::all().empty()) textMeshes(*cam, height, v.texts);
    }
    out.screen.clear();
    if (!ScreenText::all().empty()) screenTexts(width, height, out.screen);
}

void draw(const View& v) {
    SDL_Renderer* renderer = v.renderer;
    SDL_BlendMode oldBlend;
    SDL_GetRenderDrawBlendMode(renderer, &oldBlend);
    Batches b{renderer, {}, {}, false, {}, {}};
    SDL_Surface* frame = SdlWindow::frameOf(renderer);
    if (sdlpixels::writable(frame) && frame->w >= v.width && frame->h >= v.height) {
        b.surface = frame;
        b.queued = true;  // the frame's clear, and whatever came before
    }
    const SDL_Rect frameRect{0, 0, v.width, v.height};
    for (size_t i = 0; i < v.used; ++i) {
        const CameraView& cam = v.cameras[i];
        b.clip = cam.view;
        SDL_RenderSetClipRect(renderer, &b.clip);
        // Rows written directly stay inside the frame, as the renderer's own do.
        if (b.surface && !SDL_IntersectRect(&cam.view, &frameRect, &b.clip)) b.clip = SDL_Rect{0, 0, 0, 0};
        if (b.surface) {
            b.rectColour = cam.sky;
            for (int y = b.clip.y; y < b.clip.y + b.clip.h; ++y) b.rects.push_back({b.clip.x, y, b.clip.w, 1});
            b.flushRects();
        } else {
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer, cam.sky.r, cam.sky.g, cam.sky.b, 255);
            SDL_RenderFillRect(renderer, &b.clip);
        }
        b.rectColour = SDL_Color{0, 0, 0, 0};
        for (const ScreenTriangle& t : cam.tris) b.add(t);
        b.flush();
        for (const TextDraw& t : cam.texts) {
            drawText(renderer, t);
            b.queued = true;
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
    auto& [prepared, drawn] = viewsOf(renderer);
    build(renderer, width, height, prepared);
    ScenePreview p;
    p.unchanged = prepared == drawn;
    for (size_t i = 0; i < prepared.used && !p.coversFrame; ++i) {
        const SDL_Rect& v = prepared.cameras[i].view;
        p.coversFrame = v.x <= 0 && v.y <= 0 && v.x + v.w >= width && v.y + v.h >= height;
    }
    return p;
}

void renderScene3D(SDL_Renderer* renderer, int width, int height) {
    if (!renderer || width <= 0 || height <= 0) return;
    auto& [prepared, drawn] = viewsOf(renderer);
    if (prepared.renderer != renderer || prepared.width != width || prepared.height != height ||
        prepared.frame != time().frameCount())
        build(renderer, width, height, prepared);
    draw(prepared);
    std::swap(prepared, drawn);
    prepared.frame = -1;
}

}  // namespace mvz
