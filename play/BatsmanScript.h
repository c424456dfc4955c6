#pragma once

#include <memory>

#include "match/Player_Details.h"
#include "play/BATSMAN_STATES.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/SharedInstance.h"

// Place-holder for the striker until his own module lands: only what the match controller and the officials use of him.
class BatsmanScript : public mvz::Component {
public:
    static inline mvz::SharedInstance<BatsmanScript> _instance;
    static BatsmanScript* SharedInstance() { return _instance.get(); }

    BATSMAN_STATES currentState = BATSMAN_STATES::NONE;
    std::shared_ptr<Player_Details> BatsmanObject;
    std::shared_ptr<Player_Details> RunnerObject;
    BATSMAN_TYPE batsManType = BATSMAN_TYPE::RH_BATSMAN;
    bool isBatsManOut = false;
    bool isStrikeChanged = false;
    bool isLastBallRunComplete = false;
    bool insideCrease = true;
    bool isBatsmanAtKeeperEnd = false;  // at, or running to, the keeper's end
    bool isBatsmanAtCreaseEndLine = false;
    int RunningRuns = 0;
    int startCount = 0;
    int strikeChanges = 0;
    // What the ball and the bowler use of him.
    mvz::Vec3 shotDirection{0.0f, 0.0f, -1.0f};
    mvz::Vec3 pos{0.0f};       // the bat's contact point
    float batOffLength = 0.0f;  // normalised time of the shot clip from which the bat counts
    bool isEnableSwipeHandler = false;
    bool isShotButtonVisible = false;
    bool isShowSlowMotionShot = false;
    bool isJoystickShotPlayed = false;
    bool isBattingPos = false;
    int opponentShotCount = 0;
    // The computer's shot choice.
    void setopponentState() { ++opponentShotCount; }

    void StartBatsMan() { ++startCount; RunningRuns = 0; }
    void setCurrentStateTo(BATSMAN_STATES state) { currentState = state; }
    // Swaps striker and non-striker.
    void StrikeChange() {
        std::swap(BatsmanObject, RunnerObject);
        isStrikeChanged = false;
        isLastBallRunComplete = false;
        ++strikeChanges;
    }
    // Binds the records at GameManager::BatsManIndex and RunnerIndex of the batting side.
    void setBatsManDetailsObject();
    void BatsManOnGUI() {}

    void Awake() override { _instance.clear(); }
    void OnEnable() override { _instance.clear(); }
    void OnDestroy() override { _instance.clear(); }
};
