#pragma once

#include <memory>
#include <vector>

#include "match/Player_Details.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/SharedInstance.h"
#include "play/BOWLER_STATES.h"

namespace mvz {
class Animation;
struct AnimationClip;
class GameObject;
class Transform;
}  // namespace mvz

// The bowler: stands at his mark, runs up when the delivery starts, releases
// the ball at a fixed time into his delivery stride, follows through and hands
// over to his fielding double. The release books the ball: the ball count, the
// over's list of balls and the extra run of a front-foot no-ball.
class BowlerScript : public mvz::Component {
public:
    using Handler = void (BowlerScript::*)();

    static inline mvz::SharedInstance<BowlerScript> _instance;
    static BowlerScript* SharedInstance() { return _instance.get(); }

    // The clip event of the run-up path clips at the delivery stride.
    static constexpr const char* kDeliveryStrideEvent = "DeliveryStride";
    // Run-up path clips: length and the stride's place in it.
    static constexpr float kPaceRunUpLength = 2.0f;
    static constexpr float kSpinRunUpLength = 1.4f;
    static constexpr float kStrideNormalizedTime = 0.9f;
    // The run-up ends at the delivery stride, just behind the bowling crease.
    static constexpr float kDeliveryStrideZ = -27.4f;
    static constexpr float kSideOffset = 1.2f;  // the run-up's offset from the mark, by side
    static constexpr float kPaceReleaseDelay = 0.79f;
    static constexpr float kSpinReleaseDelay = 0.72f;

    BOWLER_STATES currentState = BOWLER_STATES::IDLE;
    Handler _currentState = nullptr;
    BOWLER_TYPE bowlerType = BOWLER_TYPE::FAST_BOWLER;
    std::vector<std::shared_ptr<const mvz::AnimationClip>> animationClip;  // by slot, 18 slots
    mvz::Animation* animation_Child = nullptr;
    mvz::Animation* animation_Parent = nullptr;
    mvz::GameObject* BallToThrow = nullptr;
    mvz::Transform* BallReleasePosition = nullptr;
    float animationSpeed = 1.0f;
    float BallThrowAnimationSpeed = 1.0f;
    std::shared_ptr<Player_Details> BowlerObject;
    mvz::GameObject* Fielder = nullptr;
    mvz::GameObject* SkinMeshRenderer = nullptr;
    mvz::Transform* ReturnBackLeftPosition = nullptr;
    mvz::Transform* ReturnBackRightPosition = nullptr;
    bool releaseBall = false;
    int bowlerRunsAtStartOfOver = 0;
    float IdleAnimSpeed = 1.0f;
    float idleToRunPoseAnimSpeed = 1.0f;
    float RunCycleAnimationSpeed = 1.0f;
    bool ThrowBall = false;
    mvz::GameObject* ball = nullptr;
    mvz::Transform* FastBowlerPos = nullptr;
    mvz::Transform* SpinBowlerPos = nullptr;

    void StartBowler();
    void setCurrentStateTo(BOWLER_STATES state);
    // Who is on the field for the bowler: the bowler himself, or (`fielding`)
    // his fielding double, the other one switched off.
    static void showFieldingDouble(mvz::GameObject& bowler, mvz::GameObject* fieldingDouble, bool fielding);
    void SetBowlerDetailsObject();
    void SetBowlerType(BOWLER_TYPE Type);
    void setBowlerHandType(BOWLER_HAND_TYPE type);
    void SpawnBowler() { SetBowlerType(bowlerType); }
    void CreateBall();
    void waitToThrowBall(float sec);

    // Whether the bowler is in a state, by its bound handler.
    bool isIn(BOWLER_STATES state) const;
    // The clip slot of a state for the current type.
    int clipSlot(BOWLER_STATES state) const;
    bool runsInFromLeft() const;

    // The default clips: body clips by slot, and run-up path clips from the
    // marks with the delivery-stride event. Fills only empty slots.
    void fillDefaultClips();
    static std::shared_ptr<mvz::AnimationClip> makeRunUpClip(const std::string& name, mvz::Vec3 from, mvz::Vec3 to,
                                                             float length);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void idleToRunPose();
    void throwBallHandler();
    void bodySettlement();
    void walkCycle();
    void fielderHandler();
    void onClipEvent(const std::string& name);
    void playBodyClip(BOWLER_STATES state);
    mvz::Task releaseTimer(float sec);
    bool bodyStopped() const;
    bool rootStopped() const;
    bool subscribed_ = false;
    mvz::Vec3 baseScale_{1.0f};
};
