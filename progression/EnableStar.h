#pragma once

#include "platform/core/Component.h"

// Hides the star icons of the round entries "1" .. "15" once, when its scene
// object is created; the round lists then show the stars each round earned.
class EnableStar : public mvz::Component {
public:
    void Awake() override;
};
