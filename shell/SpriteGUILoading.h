#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/resources/Texture.h"
#include "shell/SpriteSheet.h"

// A sprite-sheet animation in the 960x640 design space that plays whenever
// its scene object is active; nothing switches it.
class SpriteGUILoading : public mvz::Component, public SpriteSheet {
public:
    std::shared_ptr<const mvz::Texture> spriteTexture;

    static inline int index = 0;
    static inline bool PlayAnimation = true;
    static inline float waitTime = 0.0f;

    SpriteGUILoading();

    static void resetValue();

    void Start() override;
    void Update() override;
    void OnGUI() override;
};
