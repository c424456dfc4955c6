#pragma once

#include <array>
#include <memory>
#include <string>

#include "field/UMPIRE_DECISION.h"
#include "platform/core/Component.h"
#include "platform/core/Coroutine.h"
#include "platform/core/SharedInstance.h"

namespace mvz {
class Animation;
struct AnimationClip;
class Material;
}  // namespace mvz

// The on-field umpire. Every outcome of a delivery that needs an official's
// word comes here: the umpire scores it into the match counters and the
// players' records, plays its signal, and once the signal has ended moves the
// match on (next ball, outgoing batsman, a free-hit signal, a status check).
// He never decides by himself whether a batsman is out.
class Umpire : public mvz::Component {
public:
    static constexpr int kDecisionCount = 12;
    // Seconds between the checks that wait for the end of a signal.
    static constexpr float kPollPeriod = 0.1f;
    static constexpr float kSignalSpeed = 0.8f;

    static inline mvz::SharedInstance<Umpire> _instance;
    static Umpire* SharedInstance() { return _instance.get(); }

    UMPIRE_DECISION currentDecision = UMPIRE_DECISION::IDLE;
    // The signal clip of each decision, indexed by the decision's value.
    std::array<std::shared_ptr<const mvz::AnimationClip>, kDecisionCount> animationClip{};
    mvz::Animation* animaton = nullptr;
    float animationSpeed = 1.0f;
    float idleAnimationSpeed = 1.0f;
    bool showFreeHitDecision = false;
    bool showFourDecision = false;
    bool showSixDecision = false;
    bool ShoulderNoBall = false;
    std::shared_ptr<mvz::Material> umpireMaterial;
    // Set to drop a decision that is still waiting on its delay.
    bool stopCoroutine = false;
    bool freeHitAfterOutDecision = false;

    // The clip table every umpire uses when the scene gave him none: one clip
    // per decision, each played once so the match can wait for its end.
    static const std::array<std::shared_ptr<const mvz::AnimationClip>, kDecisionCount>& defaultClips();

    void UmpireStart();
    void setUmpireDecisionTo(UMPIRE_DECISION decision);
    void setUmpireDecisionAfter(UMPIRE_DECISION decision, float sec);
    void Save_UmpireRuns();

    // Completion steps, polled by name until the signal has ended.
    void OnIdleDecisionComplete();
    void SixFourDecisionComplete();
    void WideBallDecisionComplete();
    void NoBallDecisionComplete();
    void OutDecisionComplete();
    void onNoddingDecisionComplete();
    void OnFreeHitDecisionComplete();

    void Awake() override;
    void OnDestroy() override;

private:
    bool signalPlaying() const;
    void playSignal();
    void poll(const char* name, void (Umpire::*step)());
    void replaceRunningRuns(int runs);
    void uncountBallFaced(bool save);
    mvz::Task delayedDecision(UMPIRE_DECISION decision, float sec);
};
