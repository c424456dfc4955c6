#pragma once

#include "play/BATSMAN_STATES.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/SharedInstance.h"

namespace mvz {
class Animation;
}

// The non-striker. He takes no decision of his own: the striker, the bowler
// and the match controller set his state, and while running he mirrors the
// striker along the pitch, so that both cross in the middle.
class Runner : public mvz::Component {
public:
    using Handler = void (Runner::*)();

    static inline mvz::SharedInstance<Runner> _instance;
    static Runner* SharedInstance() { return _instance.get(); }

    BATSMAN_STATES currentState = BATSMAN_STATES::RUNNER_STAND;
    Handler _currentState = nullptr;
    mvz::Animation* animation_Child = nullptr;
    mvz::Animation* animation_Parent = nullptr;
    float animationShotSpeed = 1.0f;
    float idleAnimationSpeed = 1.0f;
    float cancelAnimationSpeed = 1.5f;
    float runMoveSpeed = 35.0f;
    float runAnimationspeed = 1.2f;
    int currentRunIndex = -1;
    mvz::Vec3 NormalAngle{0.0f, 180.0f, 0.0f};  // standing at the bowler's end, facing the striker
    mvz::Vec3 FlipAngle{0.0f, 180.0f, 0.0f};

    void StartRunner();
    void spawnRunner();
    void setproperMesh();
    void setCurrentStateTo(BATSMAN_STATES state);
    void RunnerUpdate();

    void runnerStand();
    void runUp() {}
    void run();
    void cancelRun();
    void creaseBatAction() { run(); }
    void EnterGround();

    void Awake() override;
    void OnEnable() override { _instance.clear(); }
    void OnDestroy() override { _instance.clear(); }

private:
    void placeAt(int index);
    mvz::Vec3 baseScale_{1.0f};
    float standingHeight_ = 0.0f;
};
