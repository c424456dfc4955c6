#pragma once
// Overs scripted ball by ball in the real match scene: each delivery is
// released and classed as the bowler's release does, its outcome goes through
// the real umpire's signal or the ball's real contact with the stumps, and the
// next ball's recount runs the over's tests, as the controller does when it
// returns to the pitch.
//
//   ScriptedOvers s;
//   ASSERT_TRUE(s.start(ScriptedOvers::Side::Batting));
//   s.play("6666 ./......");   // one character a delivery, '/' and ' ' ignored

#include <string>

#include "field/Umpire.h"
#include "match/InGamecontroller.h"
#include "platform/core/ContactInfo.h"
#include "play/BallScript.h"
#include "play/BatsmanScript.h"
#include "play/BowlerScript.h"
#include "shell/GameManager.h"
#include "tests/support/GameHarness.h"
#include "tests/support/MatchBoot.h"

struct ScriptedOvers {
    enum class Side { Batting, Bowling };

    mvz::GameHarness h;
    GameManager* gm = nullptr;
    InGamecontroller* match = nullptr;

    // A fresh store, or the one of the harness when `again` (a later match).
    bool start(Side side, int overs = 5, bool again = false) {
        if (!again) {
            gm = matchboot::bootMainMenu(&h);
            if (gm == nullptr) return false;
            matchboot::markTutorialsSeen();
        }
        const bool batting = side == Side::Batting;
        matchboot::storeQuickMatch(*gm, {batting ? matchboot::Kind::BattingOnly : matchboot::Kind::BowlingOnly,
                                         batting, overs});
        match = matchboot::startMatch(&h);
        if (match == nullptr) return false;
        matchboot::confirmLineUps(*match, &h);
        matchboot::bindChosenPlayers();
        return match->currentState == INGAME_STATES::SHOW_PITCH && match->isPlayerBatting == batting;
    }

    // '.' a dot, '1' a single, '2' two runs, '4' and '6' the umpire's boundary signals,
    // 'b' the ball on the stumps, 'c' a catch given out, 'w' a wide. A wicket
// ends with the match's status test, as the end of the out signal runs it.
    void ball(char outcome) {
        // The pitch view readies the ball for each delivery.
        BallScript::SharedInstance()->resetBallVariables();
        match->NoOfBallsThrown += 1;
        match->BallsTypeList.push_back(outcome == 'w' ? BALL_TYPE::WIDE_BALL : BALL_TYPE::GOOD_BALL);
        // The run-up's entry marks a new delivery in the over's lists.
        match->WicketSequenceList.push_back(0);
        match->FourSequenceList.push_back(0);
        match->SixSequenceList.push_back(0);
        Umpire* umpire = Umpire::SharedInstance();
        switch (outcome) {
            case '1':
                match->CurrentMatchRuns += 1;
                match->MatchPartnerShip += 1;
                match->RunsSequenceList.push_back(1);
                if (BatsmanScript* bat = BatsmanScript::SharedInstance(); bat->BatsmanObject) {
                    bat->BatsmanObject->BatsmanRuns += 1;
                }
                break;
            case '2':
                match->CurrentMatchRuns += 2;
                match->MatchPartnerShip += 2;
                match->RunsSequenceList.push_back(1);
                match->RunsSequenceList.push_back(2);
                if (BatsmanScript* bat = BatsmanScript::SharedInstance(); bat->BatsmanObject) {
                    bat->BatsmanObject->BatsmanRuns += 2;
                }
                break;
            case 'w':
                match->CurrentMatchRuns += 1;
                match->TotalGameExtras += 1;
                break;
            case '4': umpire->setUmpireDecisionTo(UMPIRE_DECISION::FOUR); break;
            case '6': umpire->setUmpireDecisionTo(UMPIRE_DECISION::SIX); break;
            case 'b': {
                BallScript* b = BallScript::SharedInstance();
                mvz::ContactInfo stumps;
                stumps.otherTag = "Stumps";
                b->OnCollisionEnter(stumps);
                break;
            }
            case 'c':
                match->WicketCount += 1;
                umpire->setUmpireDecisionTo(UMPIRE_DECISION::OUT);
                break;
            default: break;
        }
        const int oversBefore = match->NoOfOversDone;
        match->setOverDetails();
        // The end of the umpire's out signal looks at the match.
        if ((outcome == 'b' || outcome == 'c') && !match->MatchEnd) match->CheckGameStatus();
        // A reached target is decided as the ball comes to rest.
        if (match->TargetRuns > 0 && match->CurrentMatchRuns >= match->TargetRuns && !match->MatchEnd) {
            match->CheckGameStatus();
        }
        // A new over begins with its bowler.
        if (match->NoOfOversDone != oversBefore && !match->MatchEnd) BowlerScript::SharedInstance()->SetBowlerDetailsObject();
    }

    void play(const std::string& script) {
        for (char c : script) {
            if (c != ' ' && c != '/') ball(c);
        }
    }
};
