#pragma once
// A small match scene for the officials and the presentation: the match
// controller (counters only: its own start is held back), the umpire with his
// signal clips, the effect banners, the plates, and place-holder ball, bowler,
// striker and bowling inputs bound to two records.

#include <memory>
#include <string>

#include "field/Banners.h"
#include "field/EffectHandler.h"
#include "field/Effects.h"
#include "field/Umpire.h"
#include "match/InGamecontroller.h"
#include "match/Player_Details.h"
#include "platform/anim/Animation.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "play/BallIndicatorScript.h"
#include "play/BallScript.h"
#include "play/BatsmanScript.h"
#include "play/BowlerScript.h"
#include "tests/support/GameHarness.h"

struct FieldFixture {
    mvz::GameHarness h;
    InGamecontroller* match = nullptr;
    Umpire* umpire = nullptr;
    Effects* effects = nullptr;
    Banners* banners = nullptr;
    EffectHandler* handler = nullptr;
    BatsmanScript* batsman = nullptr;
    BowlerScript* bowler = nullptr;
    BallIndicatorScript* indicator = nullptr;
    BallScript* ball = nullptr;
    std::shared_ptr<Player_Details> striker = std::make_shared<Player_Details>();
    std::shared_ptr<Player_Details> nonStriker = std::make_shared<Player_Details>();
    std::shared_ptr<Player_Details> bowlerRecord = std::make_shared<Player_Details>();

    explicit FieldFixture(bool withMatch = true) {
        striker->Name = "K. Darnel";
        striker->outStatus = "Not out";
        nonStriker->Name = "R. Imsley";
        bowlerRecord->Name = "T. Vasko";
        h.boot([&] {
            mvz::Engine& e = mvz::engine();
            if (withMatch) {
                match = e.createObject("InGamecontroller")->addComponent<InGamecontroller>();
                // The counters are what these tests need; the match's own start stays off.
                match->setEnabled(false);
            }
            mvz::GameObject* u = e.createObject("Umpire");
            u->addComponent<mvz::Animation>()->setPlayAutomatically(false);
            umpire = u->addComponent<Umpire>();
            effects = e.createObject("Effects")->addComponent<Effects>();
            banners = e.createObject("Banners")->addComponent<Banners>();
            handler = e.createObject("EffectHandler")->addComponent<EffectHandler>();
            batsman = e.createObject("Batsman")->addComponent<BatsmanScript>();
            bowler = e.createObject("Bowler")->addComponent<BowlerScript>();
            indicator = e.createObject("BallIndicator")->addComponent<BallIndicatorScript>();
            ball = e.createObject("Ball")->addComponent<BallScript>();
        });
        batsman->BatsmanObject = striker;
        batsman->RunnerObject = nonStriker;
        bowler->BowlerObject = bowlerRecord;
        if (match != nullptr) {
            // A long one-innings match: no status check ends it here.
            match->TotalOversToPlay = 20;
            match->TargetRuns = 500;
            match->currentState = INGAME_STATES::READY_TO_PLAY;
        }
        h.runFrames(1);
    }

    // The bowler's release of one legal delivery, as the delivery code books it.
    void deliver() {
        match->NoOfBallsThrown += 1;
        match->goodBallCnt += 1;
        match->BallsTypeList.push_back(BALL_TYPE::GOOD_BALL);
        match->WicketSequenceList.push_back(0);
        match->FourSequenceList.push_back(0);
        match->SixSequenceList.push_back(0);
        striker->BallsPlayed += 1;
        match->currentState = INGAME_STATES::READY_TO_PLAY;
    }

    // A front-foot no-ball at release: its run and extra are booked then.
    void deliverNoBall() {
        deliver();
        indicator->isNoBall = true;
        match->BallsTypeList.back() = BALL_TYPE::NO_BALL;
        match->goodBallCnt -= 1;
        match->CurrentMatchRuns += 1;
        match->MatchPartnerShip += 1;
        match->TotalGameExtras += 1;
        bowlerRecord->BowlerExtras += 1;
    }

    // One run completed by the batsmen.
    void runOne() {
        batsman->RunningRuns += 1;
        match->CurrentMatchRuns += 1;
        match->MatchPartnerShip += 1;
        striker->BatsmanRuns += 1;
    }

    INGAME_STATES state() const { return match->currentState; }
};
