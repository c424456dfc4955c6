/*
 * Drives the engine frame by frame: events are pumped, a changed pause state is passed on, the
 * stop conditions are checked, and then the frame runs. The stop decision comes before runFrame,
 * so quit is already requested while a known last frame runs. Unscripted windowed runs then sleep
 * until the next deadline.
 */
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
    // The 1e-9 absorbs rounding error in the division, so 0.5 s at 1/60 s gives 30 frames, not 31.
    if (!frameLimit && s.seconds && dt > 0)
        frameLimit = std::max<int64_t>(1, static_cast<int64_t>(std::ceil(*s.seconds / dt - 1e-9)));
    const Time::Ticks start = time().clockNow();
    const uint64_t perfFreq = SDL_GetPerformanceFrequency();
    const bool pace = !host.headless() && !s.scripted;

    const uint64_t period = perfFreq / 60;
    uint64_t deadline = SDL_GetPerformanceCounter() + period;
    int64_t frame = 0;
    while (true) {
        ++frame;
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
            // Frames are due every 1/60 s; a late frame does not shorten the
            // next ones by more than the lag of one frame.
            const uint64_t now = SDL_GetPerformanceCounter();
            if (now < deadline) {
                // Whole milliseconds round down, so the wake-up may come early; adding period to
                // the deadline, not to now, keeps that error from building up.
                SDL_Delay(static_cast<uint32_t>((deadline - now) * 1000 / perfFreq));
                deadline += period;
            } else {
                deadline = now + period;
            }
        }
    }
    return frame;
}

}  // namespace mvz
