#pragma once
// A picture on a node: a texture (by name, tinted by the colour) or, without
// one, a plain rectangle of the colour. It catches pointer presses unless
// told not to, so a panel stops taps from reaching what lies under it.

#include <memory>
#include <string>

#include <glm/vec4.hpp>

#include "platform/core/Component.h"

namespace mvz {

class UiImage : public Component {
public:
    std::string texture;
    glm::vec4 color{1.0f};
    bool raycastTarget = true;

    std::unique_ptr<Component> clone() const override { return std::make_unique<UiImage>(*this); }
};

}  // namespace mvz
