#include "platform/sdl/SdlMainLoop.h"

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/sdl/SdlHost.h"

#include <SDL.h>

#include <cmath>

namespace mvz {

int64_t runMainLoop(SdlHost& host, const MainLoopSettings& s) {
    Engine& e = engine();
    const double dt = e.fixedFrameTime();
    std::optional<int64_t> frameLimit = s.frames;
    if (!frameLimit && s.seconds && dt > 0)
        frameLimit = std::max<int64_t>(1, static_cast<int64_t>(std::ceil(*s.seconds / dt - 1e-9)));
    const Time::Ticks start = time().clockNow();
    const uint64_t perfFreq = SDL_GetPerformanceFrequency();
    const bool pace = !host.headless() && !s.scripted;

    int64_t frame = 0;
    while (true) {
        ++frame;
        const uint64_t frameStart = SDL_GetPerformanceCounter();
        const bool open = host.pumpEvents(!s.scripted);
        if (host.paused() != e.paused()) e.pause(host.paused());
        bool last = !open;
        if (frameLimit && frame >= *frameLimit) last = true;
        if (!frameLimit && s.seconds &&
            time().clockNow() - start >= Time::toTicks(*s.seconds))
            last = true;
        if (s.isLastFrame && s.isLastFrame(frame)) last = true;
        if (s.beforeFrame) s.beforeFrame(frame);
        if (last) e.quit();
        e.runFrame();
        if (last || e.quitRequested()) break;
        if (pace) {
            const double spent =
                static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / static_cast<double>(perfFreq);
            const double rest = 1.0 / 60.0 - spent;
            if (rest > 0.002) SDL_Delay(static_cast<uint32_t>(rest * 1000.0));
        }
    }
    return frame;
}

}  // namespace mvz
