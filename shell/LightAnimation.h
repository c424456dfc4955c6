#pragma once

#include "shell/SpriteSheetAnimator.h"

// The light effect's flip-book: a step when it starts, then one per physics step.
class LightAnimation : public SpriteSheetAnimator {
public:
    void Start() override { Step(); }
    void FixedUpdate() override { Step(); }
};
