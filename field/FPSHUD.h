#pragma once

#include <string>

#include "platform/core/Component.h"

// A frames-per-second readout for development, written into the text on its
// object: yellow below 30, green at 30 or more.
class FPSHUD : public mvz::Component {
public:
    static constexpr float kGoodRate = 30.0f;

    float updateInterval = 0.5f;
    float accum = 0.0f;
    int frames = 0;
    float timeleft = 0.0f;
    // It draws nothing in the GUI pass.
    bool useGUILayout = false;

    static std::string rateText(float rate);

    void Start() override;
    void Update() override;
};
