#include "platform/sdl/SdlScene3D.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "platform/render/Camera.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Scene3D.h"

namespace mvz {

void renderScene3D(SDL_Renderer* renderer, int width, int height) {
    if (!renderer || width <= 0 || height <= 0) return;
    Camera::setScreenSize(width, height);
    static std::vector<ScreenTriangle> tris;
    static std::vector<SDL_Vertex> verts;
    Color sky = renderSettings().skyColor();
    SDL_BlendMode oldBlend;
    SDL_GetRenderDrawBlendMode(renderer, &oldBlend);
    for (Camera* cam : Camera::allCameras()) {
        Rect pr = cam->pixelRect();
        if (pr.width <= 0.0f || pr.height <= 0.0f) continue;
        SDL_Rect clip{int(pr.x + 0.5f), int(float(height) - (pr.y + pr.height) + 0.5f),
                      int(pr.width + 0.5f), int(pr.height + 0.5f)};
        SDL_RenderSetClipRect(renderer, &clip);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, Uint8(std::clamp(sky.r, 0.0f, 1.0f) * 255),
                               Uint8(std::clamp(sky.g, 0.0f, 1.0f) * 255),
                               Uint8(std::clamp(sky.b, 0.0f, 1.0f) * 255), 255);
        SDL_RenderFillRect(renderer, &clip);
        Scene3D::build(*cam, tris);
        verts.resize(tris.size() * 3);
        std::size_t k = 0;
        for (const ScreenTriangle& t : tris)
            for (const ScreenVertex& v : t.v)
                verts[k++] = SDL_Vertex{SDL_FPoint{v.x, v.y}, SDL_Color{v.r, v.g, v.b, v.a},
                                        SDL_FPoint{0.0f, 0.0f}};
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        if (!verts.empty())
            SDL_RenderGeometry(renderer, nullptr, verts.data(), int(verts.size()), nullptr, 0);
    }
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawBlendMode(renderer, oldBlend);
}

}  // namespace mvz
