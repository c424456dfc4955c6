#pragma once

#include <array>
#include <memory>
#include <string>

#include "field/WICKET_KEEPER_STATES.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/SharedInstance.h"
#include "platform/physics/RaycastHit.h"
#include "shell/CurrentState.h"

namespace mvz {
class Animation;
class AnimationState;
class Transform;
struct AnimationClip;
}  // namespace mvz

// The wicket-keeper: stands behind the stumps on the striker's side, runs up
// to them once the ball is played, and takes every ball that reaches him (a
// missed delivery, a wide, a head-high ball, a throw-in) with a catch, a dive
// or a jump. With the ball in his gloves he breaks the stumps when the striker
// is out of his ground; he calls wides after a dive and no-balls after a jump.
class WicketKeeper : public mvz::Component {
public:
    using Handler = StateHandlerOf<WicketKeeper>;
    static constexpr int kStateCount = 13;
    static constexpr int kZoneLayer = 9;

    static inline mvz::SharedInstance<WicketKeeper> _instance;
    static WicketKeeper* SharedInstance() { return _instance.get(); }

    WICKET_KEEPER_STATES currentState = WICKET_KEEPER_STATES::IDLE;
    Handler _currentState = nullptr;
    mvz::Transform* IdlePosition = nullptr;
    std::array<std::shared_ptr<const mvz::AnimationClip>, kStateCount> animationClip{};
    mvz::Animation* animaton = nullptr;
    std::string clipName;
    float animationSpeed = 1.0f;
    float idleAnimationSpeed = 1.0f;
    float stumpingAnimationSpeed = 1.0f;
    float catchAnimationSpeed = 1.0f;
    float RunAnimationSpeed = 1.0f;
    mvz::Transform* RightSidePosition = nullptr;
    mvz::Transform* LeftSidePosition = nullptr;
    mvz::Transform* RH_StumpingPosition = nullptr;
    mvz::Transform* LH_StumpingPosition = nullptr;
    mvz::Transform* BallPosition = nullptr;  // the ball shown in his gloves
    // The point the thrown ball flies to; the ball holds a reference to it.
    mvz::Transform* WicketKeeperGlovesPosition = nullptr;
    bool isUmpireDecisionSet = false;
    bool isPlayingDive = false;
    mvz::Vec3 relativePosition{0.0f};
    mvz::RaycastHit hit;
    mvz::Transform* fielder = nullptr;  // who threw the ball in
    bool stumpRightSide = false;
    mvz::Transform* StumpPosition = nullptr;
    bool runFlag = true;
    float RunSpeeed = 42.0f;
    int layerMask = 1 << kZoneLayer;
    mvz::Vec3 startPoint{0.0f};
    float dist = 0.0f;
    bool showStumpAnimation = false;
    bool isOut = false;
    int startCount = 0;  // per-ball starts, for diagnostics and tests

    // The clip table used for states the scene gave no clip.
    static const std::array<std::shared_ptr<const mvz::AnimationClip>, kStateCount>& defaultClips();

    void StartWicketKeeper();
    void spawnKeeper();
    void setCurrentStateTo(WICKET_KEEPER_STATES state);
    // How the arriving ball is taken.
    void setWicketKeeperState();

    // State handlers.
    void idle();
    void catchRight();
    void catchLeft();
    void diveRight() { dive(); }
    void diveLeft() { dive(); }
    void stumping();
    void getReady();
    void appeal();
    void RunTowardsStump();
    void catchJump();

    float clipTime() const;
    bool clipPlaying() const;

    void Awake() override;
    void Update() override;
    void OnDestroy() override { _instance.clear(); }

private:
    mvz::AnimationState* currentClip() const;
    void dive();
    void catchStep(bool right);
    void enterStumping();
    void breakStumps();
    void ballArrivedStumping();
    void refreshRelative();
    void turnTo(mvz::Vec3 point);
    void easeSideways(float factor);
    mvz::Vec3 stumpGround() const;
};
