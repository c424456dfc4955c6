#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/resources/Texture.h"
#include "shell/SpriteSheet.h"

// The front end's "busy" overlay: a sprite sheet animated in a window of a
// 1024x768 reference space, drawn in front of the screens. One instance per
// scene registers itself as the shared overlay; it starts hidden and screens
// show it while they wait.
class IGameLoading : public mvz::Component, public SpriteSheet {
public:
    std::shared_ptr<const mvz::Texture> LoadingIGame;

    static inline int index = 0;
    static inline bool PlayAnimation = true;
    static inline float waitTime = 0.0f;
    static inline mvz::Handle<IGameLoading> _loadingmanager;

    // The shared overlay, or null when the scene has none.
    static IGameLoading* loadingManager() { return _loadingmanager.get(); }

    // Shows or hides the overlay; no change when it is already so.
    void SetLoader(bool b);
    void SetLoaderForZCT(bool b);
    static void resetValue();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnGUI() override;
    void OnDestroy() override;
};
