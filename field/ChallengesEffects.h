#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/SharedInstance.h"
#include "shell/IMAGE_TYPE.h"

namespace mvz {
class GameObject;
}

// The 3D text plane with the verdict of a quick challenge (well done,
// fantastic, awesome, try again). Hidden from the start; the result screen
// switches it on, and each switch-on reapplies the verdict.
class ChallengesEffects : public mvz::Component {
public:
    static constexpr float kPlaneDepth = 15.0f;

    static inline mvz::SharedInstance<ChallengesEffects> _instance;
    static ChallengesEffects* SharedInstance() { return _instance.get(); }

    mvz::Handle<mvz::GameObject> AwesomeText;

    // The verdict texture for a result; false when the texture stays as it is.
    static bool verdictTexture(bool won, int stars, IMAGE_TYPE& texture);

    void DisplayEffect();

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

private:
    void showVerdict();
};
