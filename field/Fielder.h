#pragma once

#include <array>
#include <memory>
#include <string>

#include "field/FIELDER_STATES.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "shell/CurrentState.h"

namespace mvz {
class Animation;
class AnimationState;
class CharacterController;
class Transform;
struct AnimationClip;
}  // namespace mvz
class BallScript;

// One fielder: an outfielder at his place in the field setting, or the
// bowler's fielding double. He faces the batsman, turns to the ball once
// fielding is live, runs at it or cuts it off on its line, waits for it, picks
// it up and lobs it to the keeper with one of three throws, or catches it and
// appeals. In the hit-and-score mode he only reacts when the ball reaches him.
class Fielder : public mvz::Component {
public:
    using Handler = StateHandlerOf<Fielder>;
    static constexpr int kStateCount = 13;

    // Fielding is live for this ball; the bowler's double must chase.
    static inline bool fieldingActivated = false;
    static inline bool MoveBowlerTowardBall = false;

    FIELDER_STATES currentState = FIELDER_STATES::IDLE;
    Handler _currentState = nullptr;
    mvz::Vec3 IdlePosition{0.0f};
    std::string clipName;
    mvz::Animation* animaton = nullptr;
    float animationSpeed = 1.0f;
    float idleAnimationSpeed = 1.0f;
    mvz::Transform* Bowler = nullptr;  // set only on the bowler's fielding double
    mvz::CharacterController* _characterController = nullptr;
    bool activate = false;
    mvz::Transform* Swipe = nullptr;            // batting-end point the ball's line is measured from
    mvz::Transform* NearPointToBall = nullptr;  // the cut-off marker
    mvz::Transform* Ball = nullptr;
    mvz::Transform* DummyballPosition = nullptr;  // the ball shown in his hand
    float RunSpeeed = 60.0f;
    float ballMagnitude = 20.0f;
    mvz::Vec3 startPoint{0.0f};
    float dist = 0.0f;
    mvz::Vec3 relativePosition{0.0f};
    bool ballPick = false;
    int startCount = 0;  // per-ball starts, for diagnostics and tests

    // The clip table used when the match controller gives none: one clip per
    // state, the running and standing ones looping.
    static const std::array<std::shared_ptr<const mvz::AnimationClip>, kStateCount>& defaultClips();

    void StartFielder();
    void spawnFielder();
    void setCurrentStateTo(FIELDER_STATES state);

    // State handlers.
    void idle();
    void moveTowardsBall();
    void waitForBallToComeclose();
    void PickAndThrowBallTowardsWicketKeeper();
    void PickAndThrowBallTowardsWicketKeeperNear();
    void underArmThrow();
    void catchedBowler();
    void appeal();
    void Dive();
    // Polled during the appeal: shows the coming decision's banner.
    void EffectDelayWait();

    // Normalised time of the current clip (0 when none).
    float clipTime() const;
    bool clipPlaying() const;

    void Update() override;
    void OnTriggerEnter(const mvz::ContactInfo& other) override;
    void OnCollisionEnter(const mvz::ContactInfo& other) override;

private:
    struct Throw {
        float gatherLimit, gatherScale, speedAfterGather, releaseTime, lobSpeed, lobHeight;
    };
    bool isBowlerCopy() const { return Bowler != nullptr; }
    bool bowlerFielding() const;  // the bowler has handed this ball over to his double
    mvz::Transform* ballTransform();
    mvz::AnimationState* currentClip() const;
    void turnTo(mvz::Vec3 point);
    void lookStraightAt(mvz::Vec3 point);
    void refreshRelative();
    void placeCutOffMarker();
    void moveOnGround(mvz::Vec3 toward, float step);
    void chooseThrow();
    void stopAtTheRope();
    void throwStep(const Throw& t);
    void hideTrail();
    void showHandBall(bool on);
    void ballToHand(BallScript* ball);
    void playCatchSound();
    void applyCatchOut();
};
