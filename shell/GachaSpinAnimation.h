#pragma once

#include "shell/SpriteSheetAnimator.h"

// The spin-to-win reel's flip-book: one step per frame.
class GachaSpinAnimation : public SpriteSheetAnimator {
public:
    void Update() override { Step(); }
};
