#pragma once

#include <array>
#include <memory>

#include "match/Player_Details.h"
#include "play/BATSMAN_STATES.h"
#include "play/SwipeControl.h"
#include "platform/core/Component.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Math.h"
#include "platform/core/SharedInstance.h"

namespace mvz {
class Animation;
class AnimationState;
class GameObject;
class Transform;
}  // namespace mvz
class BattingJoystick;

// The striker: his stances, shots, leaving the ball, running, grounding the
// bat, disappointment and walking off and on. A shot clip is not played by
// the clock but moved in step with the ball, so that the bat reaches its
// contact pose when the ball reaches the shot's trigger volume.
class BatsmanScript : public mvz::Component {
public:
    using Handler = void (BatsmanScript::*)();

    static inline mvz::SharedInstance<BatsmanScript> _instance;
    static BatsmanScript* SharedInstance() { return _instance.get(); }

    // --- state ---
    BATSMAN_STATES currentState = BATSMAN_STATES::NONE;
    Handler _currentState = nullptr;

    // --- animation ---
    mvz::Animation* animation_Child = nullptr;
    float animationShotSpeed = 1.0f;
    float idleAnimationSpeed = 1.0f;

    // --- shot timing ---
    float animationLength = 0.0f;
    float batOffLength = 0.0f;
    mvz::Vec3 startPoint{0.0f};
    float dist = 0.0f;
    bool setShotSpeed = false;
    bool isPlayWithNormalSpeed = true;
    bool isAdjustPosition = false;
    bool queuesReverseShot = false;
    bool isReturnAnimSet = true;

    // --- shot geometry ---
    std::array<mvz::Transform*, 53> shotColliders{};
    mvz::Vec3 shotDirection{0.0f, 0.0f, -1.0f};
    mvz::Vec3 pos{0.0f};  // where a hit ball is placed: the bat's contact point
    int CurrenShotDirection = 0;

    // --- input ---
    std::unique_ptr<SwipeControl> objSwipe;
    BattingJoystick* Shotjoystick = nullptr;
    float minForceToHit = 0.2f;
    bool isShotButtonVisible = false;
    bool isJoystickShotPlayed = false;
    bool isBattingPos = false;
    bool isEnableSwipeHandler = false;
    bool isShowSlowMotionShot = false;
    float sideStepsspeed = 0.3f;
    float tempX = 60.0f;
    bool isAIShotColliderEnable = false;

    // --- players ---
    std::shared_ptr<Player_Details> BatsmanObject;
    std::shared_ptr<Player_Details> RunnerObject;
    BATSMAN_TYPE batsManType = BATSMAN_TYPE::RH_BATSMAN;
    bool isBatsManOut = false;
    bool isStrikeChanged = false;
    bool isLastBallRunComplete = false;

    // --- running ---
    int currentRunIndex = -1;
    int RunningRuns = 0;
    bool insideCrease = true;
    bool runCancel = false;
    bool isBatsmanAtKeeperEnd = true;
    bool isBatsmanAtCreaseEndLine = true;
    mvz::GameObject* CreaseLineAtWK = nullptr;
    mvz::GameObject* CreaseLineAtUmpire = nullptr;

    // --- model ---
    mvz::Transform* batsManIdlePos = nullptr;
    mvz::Transform* BallCursor = nullptr;

    // --- the actor ---
    void StartBatsMan();
    void setCurrentStateTo(BATSMAN_STATES state);
    void setCurrentStateAfter(BATSMAN_STATES state, float sec);
    void setBatsManDetailsObject();
    void setOutStatus();
    void setBatsManType(BATSMAN_TYPE type);
    void StrikeChange();

    // --- shot timing and volumes ---
    void SetShotspeed();
    void enableShotCollider(BATSMAN_STATES state);
    void disableShotColliders();
    void disableShotCollidersOnIdle();
    void loadShotColliders();

    // --- the computer's shot ---
    void setopponentState();
    void setAIAccuracyMode();

    // --- controls ---
    void BatsManOnGUI();
    void ArcadeModeControls(BATSMAN_STATES state);
    void SwipeHandler();
    void joystickHandler();

    // --- running ---
    void RunComplete();

    // --- handlers ---
    void hook() { shotStep(); }
    void legGlance() { shotStep(); }
    void byeArea() { shotStep(); }
    void scoop() { shotStep(); }
    void lateCut() { shotStep(); }
    void squareCut() { shotStep(); }
    void frontFootCoverDrive() { shotStep(); }
    void coverDrive() { shotStep(); }
    void frontFootOffDrive() { shotStep(); }
    void offDrive() { shotStep(); }
    void straightDrive() { shotStep(); }
    void onDrive() { shotStep(); }
    void bigShot() { shotStep(); }
    void pull() { shotStep(); }
    void hookBounce() { shotStep(); }
    void pullBounce() { shotStep(); }
    void legGlanceBounce() { shotStep(); }
    void squareCutBounce() { shotStep(); }
    void lateCutBounce() { shotStep(); }
    void upperCut() { shotStep(); }
    void skipShot() { disableShotColliders(); }
    void idle();
    void run();
    void cancelRun();
    void creaseBatAction();
    void runnerStand() {}
    void dissapointMent();
    void ExitGround();
    void EnterGround();

    // The clip state of a batsman state on the model (nullptr when missing).
    mvz::AnimationState* clipState(BATSMAN_STATES state);
    // The same on any batsman's model, the striker's or the runner's: the
    // match's clip of the state (its stand-in when the match has none), added
    // under its name the first time it is needed.
    static mvz::AnimationState* stateClip(mvz::Animation& model, BATSMAN_STATES state);
    // The handler a state binds, for "is he in state X" questions.
    static Handler handlerOf(BATSMAN_STATES state);
    bool isIn(BATSMAN_STATES state) const { return _currentState != nullptr && _currentState == handlerOf(state); }

    // --- engine callbacks ---
    void Awake() override;
    void OnEnable() override { _instance.clear(); }
    void OnDestroy() override { _instance.clear(); }
    void FixedUpdate() override;
    void OnTriggerEnter(const mvz::ContactInfo& other) override;

private:
    void shotStep();
    bool enterShot(BATSMAN_STATES shot);
    bool enterRun();
    bool enterCancelRun();
    void enterIdleTap();
    void playClip();
    mvz::Task returnStep(float sec);
    mvz::Task delayedState(BATSMAN_STATES state, float sec);
    bool swipeReleasedOverHud() const;
    void captureBase();
    void updateContactPoint();
    // A ground point at the model's standing height (its origin is its middle).
    mvz::Vec3 standing(mvz::Vec3 ground) const;

    // The model's own scale; a left-hander mirrors it along z.
    mvz::Vec3 baseScale_{1.0f};
    float standingHeight_ = 0.0f;
    bool scaleKnown_ = false;
};
