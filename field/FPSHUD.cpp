/*
 * Sums the frame rates of the frames in an interval and writes their mean into the text component
 * on the same object. Start switches the component off when there is no such text.
 */
#include "field/FPSHUD.h"

#include <cstdio>

#include "platform/render/ScreenText.h"
#include "platform/core/Time.h"

std::string FPSHUD::rateText(float rate) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.2f FPS", static_cast<double>(rate));
    return buf;
}

void FPSHUD::Start() {
    if (getComponent<mvz::ScreenText>() == nullptr) {
        setEnabled(false);
        return;
    }
    timeleft = updateInterval;
}

void FPSHUD::Update() {
    const float dt = mvz::time().deltaTime();
    // A paused game has no frame time: nothing to measure this frame.
    if (!(dt > 0.0f)) return;
    timeleft -= dt;
    // Dividing the time scale by the scaled frame time gives the real rate: at scale 0.5, a 0.01 s
    // frame counts as 50.
    accum += mvz::time().timeScale() / dt;
    frames += 1;
    if (timeleft > 0.0f) return;
    auto* readout = getComponent<mvz::ScreenText>();
    if (readout == nullptr) return;
    const float rate = accum / static_cast<float>(frames);
    readout->setText(rateText(rate));
    if (rate < kGoodRate) {
        readout->setColor(mvz::Color::yellow());
    } else {
        readout->setColor(mvz::Color::green());
        accum = 0.0f;
        frames = 0;
        timeleft = updateInterval;
    }
}
