#pragma once

#include <string>

#include "field/UMPIRE_DECISION.h"
#include "platform/core/Component.h"
#include "platform/core/SharedInstance.h"

// Place-holder for the umpire until the officials' module lands: he scores each decision as the real one does, and his signal is over by the next frame.
class Umpire : public mvz::Component {
public:
    static inline mvz::SharedInstance<Umpire> _instance;
    static Umpire* SharedInstance() { return _instance.get(); }

    UMPIRE_DECISION currentDecision = UMPIRE_DECISION::IDLE;
    bool showFourDecision = false;
    bool showSixDecision = false;
    bool ShoulderNoBall = false;
    bool stopCoroutine = false;
    bool showFreeHitDecision = false;
    bool freeHitAfterOutDecision = false;

    void UmpireStart();
    void setUmpireDecisionTo(UMPIRE_DECISION decision);
    void setUmpireDecisionAfter(UMPIRE_DECISION decision, float sec);
    void Save_UmpireRuns();

    void Awake() override { _instance.clear(); }
    void OnDestroy() override { _instance.clear(); }

private:
    void replaceRunningRuns(int runs);
    void uncountBallFaced();
    void completeLater(void (Umpire::*step)());
    void OnIdleDecisionComplete();
    void SixFourDecisionComplete();
    void WideBallDecisionComplete();
    void NoBallDecisionComplete();
    void OutDecisionComplete();
    void onNoddingDecisionComplete();
    void OnFreeHitDecisionComplete();
};
