#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

// Fades its renderer's material towards a target colour until the alpha
// reaches 0.56.
class FadeIN : public mvz::Component {
public:
    static constexpr float kStopAlpha = 0.56f;

    float fadeSpeed = 32.5f;
    mvz::Color color;

    void Start() override;
    void Update() override;
};
