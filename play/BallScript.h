#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "match/INGAME_STATES.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "platform/core/SharedInstance.h"
#include "play/DeliveryMaths.h"
#include "play/SHOT_ACCURACY.h"

namespace mvz {
class Rigidbody;
class Transform;
}  // namespace mvz

class Player_Details;

// The match ball: its flight to the pitch marker, the bounce, the answer to
// the bat, the lob back to the keeper, the shadow and accuracy marker, and the
// referee of every contact of the delivery (pitch, ground, bat, body, stumps,
// boundary, keeper, fielding zones, wide line).
class BallScript : public mvz::Component {
public:
    static inline mvz::SharedInstance<BallScript> _instance;
    static BallScript* SharedInstance() { return _instance.get(); }

    // ---- scene references and flight ------------------------------------------
    mvz::GameObject* BallCursor = nullptr;  // the pitch marker (tag "Ball_Cursor"); first child is visible
    int bowlingSpeed = 0;
    int useTranslate = -1;  // 1 flying to the marker, 0 bounce due, -1 free
    mvz::GameObject* target = nullptr;
    bool isInAccuracyZone = false;
    bool isBallGrounded = false;
    mvz::Transform* ballShadow = nullptr;
    mvz::Transform* Accuracy_Ball = nullptr;
    mvz::GameObject* PitchCollider = nullptr;
    bool moveAccuracyBall = false;
    mvz::Vec3 shadowPosition{0.0f};
    bool isWideBall = false;
    // The batsman the delivery was counted against as a ball faced (at its
    // first contact): a wide or a no-ball is taken back from them, whoever
    // is on strike by the umpire's call, and once (facedTakenBack).
    std::weak_ptr<Player_Details> facedBy;
    bool facedTakenBack = false;
    std::array<float, 5> transLateSpeed{};
    std::array<float, 5> BounceSpeed{};
    std::array<float, 6> spinOffset{};
    mvz::Transform* FireBallHitPoint = nullptr;
    bool isActivateBowlerAsFielder = false;
    int runIndex = 1;
    std::vector<mvz::Transform*> shotAccuracyTypes;
    SHOT_ACCURACY shotAccuracyType = SHOT_ACCURACY::NONE;
    std::string shotAccuracyLabel;
    float tempSpeed = 1.0f;
    float shotPowerPercent = 0.0f;
    mvz::Transform* WicketKeeperGlovesPosition = nullptr;
    bool isBallAtWicketKeeper = false;
    bool throwBallOnStump = false;
    bool ishitToStump = false;
    bool isBallInFielderHand = false;
    bool isFielderWaitingForBall = false;
    bool isHitToBat = false;
    bool isHitToBody = false;
    bool isHitToBoundaryLine = false;
    bool isUsedBatPos = true;
    int FourCommentryIndex = 0;
    float speed = 1.0f;
    float trajectoryHeight = 10.0f;
    mvz::Vec3 startPos{0.0f};
    float lerpPos = 0.0f;
    bool isBallThrownAtWeeketKeeper = false;
    static inline bool isHittedOnSlow = false;

    int resetCount = 0;  // per-ball resets, for diagnostics and tests

    // ---- operations -------------------------------------------------------------
    mvz::Transform* getBallTransform() { return &transform(); }
    void setRendererON();
    void setRendererOff();
    void setBallVelocitToZero();
    void resetBallVariables();
    void LobTrajectory(mvz::Transform* objectTrans, mvz::Transform* targetTrans);
    void setNearLobTrajectoryVariables(float Speed, float TrajectoryHeight);
    void setShortPercentFoFunMode();
    void setShortPercentForNormalMode();
    void OnBatHit();
    void SetBatsmanSlowMotionShot();
    void shadowUpdate();
    void setBallAtWKeeper();
    void showRunsEffect(int runs);
    void setShotAccuracyType();
    void setInGameState(float sec, INGAME_STATES state);
    void AIRunDelay();
    void ActivateBowlerAsFielder();
    void waitForBallToGround_Four();
    void waitForBallToGround_Six();
    // The release from the bowler's hand: shown, non-kinematic, flying to the marker.
    void launchFrom(mvz::Vec3 position);

    mvz::Rigidbody* body() const;

    // ---- engine callbacks ---------------------------------------------------------
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;
    void OnCollisionEnter(const mvz::ContactInfo& other) override;
    void OnTriggerEnter(const mvz::ContactInfo& other) override;
    void OnTriggerExit(const mvz::ContactInfo& other) override;
    int executionOrder() const override { return -10; }

private:
    void applyBounce();
    void onStumps();
    void onBatsmanBody();
    void onBat();
    void onBoundary();
    void onWideLine();
    bool strikerOut() const;
    mvz::Task setInGameStateTask(float sec, INGAME_STATES state);
    mvz::Task aiRunDelayTask();
    mvz::Task activateBowlerAsFielderTask();
};
