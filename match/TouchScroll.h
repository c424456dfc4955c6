#pragma once

#include <glm/vec2.hpp>

#include "platform/core/Component.h"

// A small touch-scrolled list in screen pixels: a view over twenty boxes
// named "xxxx_0" to "xxxx_19", moved by the first finger's drag.
class TouchScroll : public mvz::Component {
public:
    glm::vec2 scrollPosition{0.0f, 0.0f};

    void Update() override;
    void OnGUI() override;
};
