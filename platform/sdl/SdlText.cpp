/*
 * Turns UTF-8 lines into white pixel surfaces, keeps them keyed by size and text, and hands them
 * out as a texture, as raw pixels or drawn with a tint. The three ways out meet in Impl::line,
 * which looks the line up or renders it with a font opened for that size; a texture is made from
 * the surface only when one is needed. Measuring uses the fonts alone and leaves the line cache
 * untouched. The textures belong to the renderer given to open, so close must run while that
 * renderer still exists.
 */
#include "platform/sdl/SdlText.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include "platform/sdl/SdlPixels.h"

#include <algorithm>
#include <list>
#include <map>
#include <unordered_map>

namespace mvz {

namespace {
constexpr size_t kMaxCachedLines = 512;
constexpr int kMinSize = 4;
constexpr int kMaxSize = 256;

int clampSize(int s) { return std::clamp(s, kMinSize, kMaxSize); }
}  // namespace

struct SdlText::Impl {
    SDL_Renderer* renderer = nullptr;
    std::string path;
    bool ttfStarted = false;
    std::map<int, TTF_Font*> fonts;
    struct Line {
        SDL_Surface* pixels = nullptr;
        SDL_Texture* tex = nullptr;  // made from `pixels` when first asked for
        int w = 0, h = 0;
        std::list<std::string>::iterator age;
    };
    // The zero byte keeps size and text apart: without it, size 16 with "0A" and size 160 with "A"
    // would both give "160A".
    std::unordered_map<std::string, Line> lines;  // key: size + '\0' + text
    // Each Line holds its own position in this list, so a hit moves to the front without a search.
    std::list<std::string> ages;                  // front: most recent

    TTF_Font* font(int size) {
        size = clampSize(size);
        auto it = fonts.find(size);
        if (it != fonts.end()) return it->second;
        TTF_Font* f = TTF_OpenFont(path.c_str(), size);
        fonts[size] = f;  // a failure is remembered too, and draws nothing
        return f;
    }

    static void release(Line& l) {
        if (l.tex) SDL_DestroyTexture(l.tex);
        SDL_FreeSurface(l.pixels);
        l.tex = nullptr;
        l.pixels = nullptr;
    }

    SDL_Texture* texture(Line& l) {
        if (!l.tex && renderer) {
            l.tex = SDL_CreateTextureFromSurface(renderer, l.pixels);
            if (l.tex) SDL_SetTextureBlendMode(l.tex, SDL_BLENDMODE_BLEND);
        }
        return l.tex;
    }

    // The pointer stays good when the map rehashes, but a later call may evict the line. A failed
    // render is not kept and is tried again on the next call.
    Line* line(std::string_view text, int size) {
        std::string key = std::to_string(clampSize(size));
        key.push_back('\0');
        key.append(text);
        auto it = lines.find(key);
        if (it != lines.end()) {
            ages.splice(ages.begin(), ages, it->second.age);
            return &it->second;
        }
        TTF_Font* f = font(size);
        if (!f || !renderer) return nullptr;
        // A string_view need not end in a zero byte, which SDL_ttf expects, hence the copy.
        const std::string s(text);
        // White lets the colour modulation in drawLine give exactly the asked colour, since it
        // multiplies each channel.
        SDL_Surface* surf = TTF_RenderUTF8_Blended(f, s.c_str(), SDL_Color{255, 255, 255, 255});
        if (!surf) return nullptr;
        Line l;
        l.pixels = surf;
        l.w = surf->w;
        l.h = surf->h;
        ages.push_front(key);
        l.age = ages.begin();
        auto [pos, ok] = lines.emplace(std::move(key), l);
        // The 513th line pushes out the one at the back. The new line is at the front, so the
        // pointer returned below is never the one released.
        while (lines.size() > kMaxCachedLines) {
            auto old = lines.find(ages.back());
            if (old != lines.end()) {
                release(old->second);
                lines.erase(old);
            }
            ages.pop_back();
        }
        return &pos->second;
    }
};

SdlText::SdlText() : impl_(std::make_unique<Impl>()) {}
SdlText::~SdlText() { close(); }

bool SdlText::open(SDL_Renderer* renderer, const std::string& fontPath, std::string& error) {
    // Also forgets font failures remembered from calls made before the font was opened.
    close();
    if (TTF_Init() != 0) {
        error = std::string("cannot start SDL_ttf: ") + TTF_GetError();
        return false;
    }
    impl_->ttfStarted = true;
    // Opening one size proves the file is readable; the font is then kept as the size 16 entry.
    TTF_Font* probe = TTF_OpenFont(fontPath.c_str(), 16);
    if (!probe) {
        error = "cannot open the font " + fontPath + ": " + TTF_GetError();
        close();
        return false;
    }
    impl_->renderer = renderer;
    impl_->path = fontPath;
    impl_->fonts[16] = probe;
    return true;
}

// Textures go before their renderer is forgotten, and fonts before TTF_Quit. Repeated calls do no
// harm, as everything is emptied or reset.
void SdlText::close() {
    Impl& m = *impl_;
    for (auto& [k, l] : m.lines) Impl::release(l);
    m.lines.clear();
    m.ages.clear();
    for (auto& [s, f] : m.fonts)
        if (f) TTF_CloseFont(f);
    m.fonts.clear();
    if (m.ttfStarted) TTF_Quit();
    m.ttfStarted = false;
    m.renderer = nullptr;
}

bool SdlText::isOpen() const { return impl_->renderer != nullptr; }

void SdlText::measure(std::string_view text, int pixelSize, int& w, int& h) {
    w = 0;
    h = lineHeight(pixelSize);
    if (text.empty()) return;
    TTF_Font* f = impl_->font(pixelSize);
    if (!f) return;
    const std::string s(text);
    int tw = 0, th = 0;
    if (TTF_SizeUTF8(f, s.c_str(), &tw, &th) == 0) {
        w = tw;
        h = std::max(h, th);
    }
}

int SdlText::lineHeight(int pixelSize) {
    TTF_Font* f = impl_->font(pixelSize);
    // Without a font, the clamped size stands in, so layout still gets a height: 2 gives 4.
    return f ? TTF_FontLineSkip(f) : clampSize(pixelSize);
}

SDL_Texture* SdlText::lineTexture(std::string_view text, int pixelSize, int& w, int& h) {
    w = h = 0;
    if (text.empty()) return nullptr;
    Impl::Line* l = impl_->line(text, pixelSize);
    if (!l) return nullptr;
    SDL_Texture* tex = impl_->texture(*l);
    if (!tex) return nullptr;
    w = l->w;
    h = l->h;
    return tex;
}

bool SdlText::linePicture(std::string_view text, int pixelSize, sdlpixels::Picture& out) {
    if (text.empty()) return false;
    Impl::Line* l = impl_->line(text, pixelSize);
    // Readers get a bare pointer, so only 32-bit ARGB pixels that need no locking are given out.
    if (!l || l->pixels->format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_MUSTLOCK(l->pixels)) return false;
    out = {static_cast<const uint8_t*>(l->pixels->pixels), l->w, l->h, l->pixels->pitch, true};
    return true;
}

void SdlText::drawLine(std::string_view text, int pixelSize, float x, float y, float scale,
                       uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    if (text.empty() || a == 0) return;
    Impl::Line* l = impl_->line(text, pixelSize);
    if (!l) return;
    SDL_Texture* tex = impl_->texture(*l);
    if (!tex) return;
    // Modulation stays on the cached texture between calls, so colour and alpha are both set for
    // each draw.
    SDL_SetTextureColorMod(tex, r, g, b);
    SDL_SetTextureAlphaMod(tex, a);
    const SDL_FRect dst{x, y, static_cast<float>(l->w) * scale, static_cast<float>(l->h) * scale};
    SDL_RenderCopyF(impl_->renderer, tex, nullptr, &dst);
}

}  // namespace mvz
