#include "field/Umpire.h"

#include "field/CameraManager.h"
#include "field/Effects.h"
#include "match/InGamecontroller.h"
#include "online/PluginManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/store/PrefStore.h"
#include "play/BallIndicatorScript.h"
#include "play/BallScript.h"
#include "play/BatsmanScript.h"
#include "play/BowlerScript.h"
#include "shell/GameManager.h"

namespace {

InGamecontroller* match() { return InGamecontroller::SharedInstance(); }

bool matchIn(INGAME_STATES state) {
    InGamecontroller* m = match();
    return m != nullptr && m->currentState == state;
}

void moveMatchTo(INGAME_STATES state) {
    if (InGamecontroller* m = match()) m->setCurrentInGameStateTo(state);
}

bool funMode() {
    GameManager* gm = GameManager::SharedInstance();
    return gm != nullptr && gm->isFunMode;
}

Player_Details* striker() {
    BatsmanScript* b = BatsmanScript::SharedInstance();
    return b != nullptr ? b->BatsmanObject.get() : nullptr;
}

Player_Details* bowler() {
    BowlerScript* b = BowlerScript::SharedInstance();
    return b != nullptr ? b->BowlerObject.get() : nullptr;
}

BallIndicatorScript* indicator() { return BallIndicatorScript::SharedInstance(); }
bool noBallPending() { return indicator() != nullptr && indicator()->isNoBall; }
void clearNoBall() {
    if (indicator() != nullptr) indicator()->isNoBall = false;
}

void showEffect(EFFECTS effect) {
    if (Effects* e = Effects::SharedInstance()) e->DisplayEffect(effect);
}

// The latest delivery of the over becomes a no-ball or a wide.
void rewriteLatestBall(InGamecontroller& m, BALL_TYPE type) {
    const int index = m.NoOfBallsThrown - 1;
    if (index >= 0 && index < static_cast<int>(m.BallsTypeList.size())) m.BallsTypeList[static_cast<size_t>(index)] = type;
}

void addExtra(InGamecontroller& m) {
    if (Player_Details* b = bowler()) b->BowlerExtras += 1;
    m.TotalGameExtras += 1;
    m.CurrentMatchRuns += 1;
    m.MatchPartnerShip += 1;
}

void markLastEntry(std::vector<int>& list) {
    if (!list.empty()) list.back() = 1;
}

}  // namespace

void Umpire::UmpireStart() {
    currentDecision = UMPIRE_DECISION::IDLE;
    mvz::Vec3 p = transform().position();
    p.y = 0.0f;
    transform().setPosition(p);
}

void Umpire::setUmpireDecisionTo(UMPIRE_DECISION decision) {
    if (BatsmanScript* b = BatsmanScript::SharedInstance()) b->isLastBallRunComplete = false;
    currentDecision = decision;
    if (decision != UMPIRE_DECISION::IDLE && !matchIn(INGAME_STATES::UMPIRE_DECISION)) {
        moveMatchTo(INGAME_STATES::UMPIRE_DECISION);
        if (!funMode()) {
            if (CameraManager* c = CameraManager::SharedInstance()) c->setCurrentCameraTypeTo(CAMERA_TYPES::SHOW_UMPIRE_DECISION);
        }
    }
    InGamecontroller* m = match();
    if (m != nullptr && !matchIn(INGAME_STATES::INNING_END) && !matchIn(INGAME_STATES::MATCH_END)) m->spawnFielders();
    if (m == nullptr) return;

    switch (decision) {
        case UMPIRE_DECISION::IDLE:
            if (matchIn(INGAME_STATES::UMPIRE_DECISION)) completeLater(&Umpire::OnIdleDecisionComplete);
            if (m->NoOfBallsThrown >= 2 && m->CurrentMatchRuns >= m->TargetRuns && !matchIn(INGAME_STATES::INNING_END) &&
                !matchIn(INGAME_STATES::MATCH_END)) {
                m->CheckGameStatus();
            }
            break;
        case UMPIRE_DECISION::SIX:
        case UMPIRE_DECISION::FOUR: {
            const bool six = decision == UMPIRE_DECISION::SIX;
            replaceRunningRuns(six ? 6 : 4);
            if (Player_Details* s = striker()) (six ? s->Sixes : s->Fours) += 1;
            if (six) {
                m->sixHitCount_POWER_HITTER += 1;
                m->sixHitCount_ThunderBlade += 1;
                m->sixHitCount_SC_FIRST += 1;
                markLastEntry(m->SixSequenceList);
            } else {
                m->fourHitCount_serialHitter += 1;
                m->fourHitCount_BoundaryBlaster += 1;
                m->fourHitCount_SC_FIRST += 1;
                markLastEntry(m->FourSequenceList);
            }
            m->RunsSequenceList.push_back(six ? 6 : 4);
            if (BatsmanScript* b = BatsmanScript::SharedInstance()) b->isStrikeChanged = false;
            completeLater(&Umpire::SixFourDecisionComplete);
            break;
        }
        case UMPIRE_DECISION::OUT:
            if (PluginManager* p = PluginManager::SharedInstance()) p->ShowInterstitial();
            if (BallScript* ball = BallScript::SharedInstance(); ball != nullptr && ball->ishitToStump) {
                showEffect(EFFECTS::EFFECT_OUT);
                ball->setBallVelocitToZero();
            }
            if (funMode()) {
                m->stopCoroutine = true;
                m->stopAllCoroutines();
            }
            m->AIRunDecision = false;
            m->takeRunDecision = false;
            if (noBallPending()) {
                clearNoBall();
                if (!ShoulderNoBall) showFreeHitDecision = true;
                Save_UmpireRuns();
            }
            m->MatchPartnerShip = 0;
            m->RunsSequenceList.push_back(0);
            completeLater(&Umpire::OutDecisionComplete);
            m->SaveIngameMatchPrefs();
            break;
        case UMPIRE_DECISION::NO_BALL:
            if (BallScript* ball = BallScript::SharedInstance(); ball != nullptr && ball->ishitToStump) {
                showEffect(EFFECTS::EFFECT_FREE_HITS);
            }
            if (ShoulderNoBall) {
                rewriteLatestBall(*m, BALL_TYPE::NO_BALL);
                addExtra(*m);
            } else {
                showFreeHitDecision = true;
            }
            if (Player_Details* s = striker()) s->outStatus = "Not out";
            uncountBallFaced();
            completeLater(&Umpire::NoBallDecisionComplete);
            break;
        case UMPIRE_DECISION::WIDE:
            showEffect(EFFECTS::EFFECT_WIDE);
            rewriteLatestBall(*m, BALL_TYPE::WIDE_BALL);
            addExtra(*m);
            if (noBallPending()) {
                clearNoBall();
                m->CurrentMatchRuns += 1;
                m->MatchPartnerShip += 1;
            }
            if (BallScript* ball = BallScript::SharedInstance()) ball->isWideBall = true;
            uncountBallFaced();
            completeLater(&Umpire::WideBallDecisionComplete);
            break;
        case UMPIRE_DECISION::NODDING:
            if (noBallPending()) {
                clearNoBall();
                showFreeHitDecision = true;
                Save_UmpireRuns();
            }
            completeLater(&Umpire::onNoddingDecisionComplete);
            if (Player_Details* s = striker()) s->outStatus = "Not out";
            if (mvz::GameObject* old = mvz::engine().find("Stumps_Batsman(Clone)")) mvz::engine().destroy(old);
            if (m->stumps != nullptr) {
                m->StumpsObject = mvz::engine().instantiate(m->stumps);
                m->StumpsObject->setActive(true);
            }
            break;
        case UMPIRE_DECISION::POWER_PLAY:
            showEffect(EFFECTS::EFFECT_POWER_PLAY);
            break;
        case UMPIRE_DECISION::FREE_HIT:
            showFreeHitDecision = false;
            m->isFreeHit = true;
            m->isResetFreeHitFlag = false;
            completeLater(&Umpire::OnFreeHitDecisionComplete);
            break;
        default:
            break;
    }
    GameManager* gm = GameManager::SharedInstance();
    if (decision != UMPIRE_DECISION::IDLE && !funMode() && (gm == nullptr || !gm->isButtonMode)) m->isDisplayHud = false;
}

void Umpire::setUmpireDecisionAfter(UMPIRE_DECISION decision, float sec) {
    InGamecontroller* m = match();
    if (decision != UMPIRE_DECISION::IDLE && m != nullptr) {
        moveMatchTo(INGAME_STATES::UMPIRE_DECISION);
        if (decision == UMPIRE_DECISION::OUT) {
            if (BatsmanScript* b = BatsmanScript::SharedInstance()) b->isBatsManOut = true;
            mvz::prefs().setInt(m->batsManOutKey(), 1);
        }
    }
    stopCoroutine = false;
    invoke("setUmpireDecisionAfter", [this, decision] {
        if (!stopCoroutine) setUmpireDecisionTo(decision);
    }, sec);
}

void Umpire::Save_UmpireRuns() {
    InGamecontroller* m = match();
    if (m == nullptr) return;
    GameManager* gm = GameManager::SharedInstance();
    mvz::PrefStore& p = mvz::prefs();
    const std::string prefix = gm != nullptr && gm->isPlayingWeekly_Tournament ? "W" : p.getString("DataPrefix");
    p.setInt(prefix + "CurrentMatchRunsSET", m->CurrentMatchRuns);
    p.setInt(prefix + "NoOfOversDone", m->NoOfOversDone);
    p.setInt(prefix + "goodBallCnt", m->goodBallCnt);
    p.setInt(prefix + "NoOfBallsThrown", m->NoOfBallsThrown);
    p.setInt(prefix + "NoOfOversDoneSET", p.getInt(prefix + "NoOfOversDone"));
    p.setInt(prefix + "goodBallCntSET", p.getInt(prefix + "goodBallCnt"));
    p.setInt(prefix + "NoOfBallsThrownSET", p.getInt(prefix + "NoOfBallsThrown"));
}

void Umpire::replaceRunningRuns(int runs) {
    InGamecontroller* m = match();
    BatsmanScript* b = BatsmanScript::SharedInstance();
    const int running = b != nullptr ? b->RunningRuns : 0;
    Player_Details* s = striker();
    m->CurrentMatchRuns -= running;
    m->MatchPartnerShip -= running;
    if (s != nullptr) s->BatsmanRuns -= running;
    m->CurrentMatchRuns += runs;
    m->MatchPartnerShip += runs;
    Save_UmpireRuns();
    if (s != nullptr) s->BatsmanRuns += runs;
}

void Umpire::uncountBallFaced() {
    if (Player_Details* s = striker(); s != nullptr && s->BallsPlayed > 0) s->BallsPlayed -= 1;
    Save_UmpireRuns();
}

// The signal has no length here: its completion runs on the next frame.
void Umpire::completeLater(void (Umpire::*step)()) {
    invoke("completion", [this, step] { (this->*step)(); }, 0.0f);
}

void Umpire::OnIdleDecisionComplete() { moveMatchTo(INGAME_STATES::BOWLER_RETURN_BACK); }

void Umpire::SixFourDecisionComplete() {
    if (showFreeHitDecision) {
        showEffect(EFFECTS::EFFECT_FREE_HITS);
        setUmpireDecisionTo(UMPIRE_DECISION::FREE_HIT);
    } else {
        setUmpireDecisionTo(UMPIRE_DECISION::IDLE);
    }
    showFourDecision = false;
    showSixDecision = false;
    if (InGamecontroller* m = match()) m->CheckGameStatus();
}

void Umpire::WideBallDecisionComplete() { setUmpireDecisionTo(UMPIRE_DECISION::IDLE); }

void Umpire::NoBallDecisionComplete() {
    if (showFourDecision) {
        setUmpireDecisionTo(UMPIRE_DECISION::FOUR);
    } else if (showSixDecision) {
        setUmpireDecisionTo(UMPIRE_DECISION::SIX);
    } else if (showFreeHitDecision) {
        setUmpireDecisionTo(UMPIRE_DECISION::FREE_HIT);
    } else if (ShoulderNoBall) {
        ShoulderNoBall = false;
        setUmpireDecisionTo(UMPIRE_DECISION::IDLE);
    }
    clearNoBall();
}

void Umpire::OutDecisionComplete() {
    if (showFreeHitDecision) {
        freeHitAfterOutDecision = true;
        if (Player_Details* s = striker(); s != nullptr && s->BallsPlayed > 0) s->BallsPlayed -= 1;
        setUmpireDecisionTo(UMPIRE_DECISION::FREE_HIT);
        showEffect(EFFECTS::EFFECT_FREE_HITS);
        return;
    }
    InGamecontroller* m = match();
    if (m == nullptr) return;
    m->CheckGameStatus();
    if (!m->MatchEnd) moveMatchTo(funMode() ? INGAME_STATES::RESET_FUN_MODE : INGAME_STATES::BATSMAN_EXIT_GROUND);
}

void Umpire::onNoddingDecisionComplete() {
    if (showFreeHitDecision) {
        if (Player_Details* s = striker(); s != nullptr && s->BallsPlayed > 0) s->BallsPlayed -= 1;
        setUmpireDecisionTo(UMPIRE_DECISION::FREE_HIT);
        showEffect(EFFECTS::EFFECT_FREE_HITS);
    }
    moveMatchTo(INGAME_STATES::BOWLER_RETURN_BACK);
}

void Umpire::OnFreeHitDecisionComplete() {
    if (freeHitAfterOutDecision) {
        freeHitAfterOutDecision = false;
        moveMatchTo(INGAME_STATES::BATSMAN_EXIT_GROUND);
    } else {
        setUmpireDecisionTo(UMPIRE_DECISION::IDLE);
    }
}
