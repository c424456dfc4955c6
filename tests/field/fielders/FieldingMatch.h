#pragma once
#include "platform/core/Random.h"
// The real match scene, a batting-only quick match with the computer bowling:
// the delivery is bowled by the real bowler and ball, then struck as the bat
// would strike it (a set velocity from the bat point), and the real fielders,
// keeper and umpire finish the ball.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "field/CameraManager.h"
#include "field/Fielder.h"
#include "field/Umpire.h"
#include "field/WicketKeeper.h"
#include "match/InGamecontroller.h"
#include "match/MatchScene.h"
#include "match/MatchSceneLayout.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/physics/PlaneCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/PrefStore.h"
#include "play/BallScript.h"
#include "play/BatsmanScript.h"
#include "play/Stumps.h"
#include "platform/physics/Physics.h"
#include "play/BowlerScript.h"
#include "shell/GameManager.h"
#include "shell/GameStates.h"
#include "shell/MainMenuScene.h"
#include "tests/support/GameHarness.h"
#include "tests/support/MatchBoot.h"

struct FieldingMatch {
    mvz::GameHarness h;
    GameManager* gm = nullptr;
    InGamecontroller* match = nullptr;
    // Every state each actor entered, in order, from the strike on.
    std::vector<FIELDER_STATES> fielderStates;
    std::vector<WICKET_KEEPER_STATES> keeperStates;
    std::vector<INGAME_STATES> matchStates;

    BallScript* ball() const { return BallScript::SharedInstance(); }
    WicketKeeper* keeper() const { return WicketKeeper::SharedInstance(); }
    BatsmanScript* batsman() const { return BatsmanScript::SharedInstance(); }
    Umpire* umpire() const { return Umpire::SharedInstance(); }

    // A batting-only quick match at the pitch view, waiting for the play tap.
    bool toPitchView(bool funMode = false) {
        gm = matchboot::bootMainMenu(&h);
        if (gm == nullptr) return false;
        matchboot::markTutorialsSeen();
        matchboot::storeQuickMatch(*gm, {matchboot::Kind::BattingOnly, true, 5});
        (void)funMode;
        match = matchboot::loadMatch();
        if (match == nullptr) return false;
        // The ground the struck ball rolls on, where the scene has none yet.
        if (mvz::engine().findObjectOfType<mvz::PlaneCollider>() == nullptr) {
            mvz::GameObject* g = mvz::engine().createObject("TestGround");
            g->setTag("Ground");
            g->addComponent<mvz::PlaneCollider>();
        }
        GameStates::SetCurrent_State_TO(GAME_STATE::INGAME);
        h.runFrames(1);
        matchboot::skipGroundView(&h);
        matchboot::confirmLineUps(*match, &h);
        if (match->currentState != INGAME_STATES::SHOW_PITCH) return false;
        // The computer draws its bowler at random: these deliveries want its first one.
        for (const auto& p : gm->OpponentTeam) {
            if (p && p->BowlerBowlingType != BOWLER_TYPE::NONE) {
                gm->BowlerIndex = p->PlayerId;
                break;
            }
        }
        matchboot::bindChosenPlayers();
        // The deliveries below are laid out for one field setting and one run
        // of draws, whatever the line-up screens drew before.
        mvz::rng().seed(1);
        match->FieldingIndex = 1;
        match->spawnFielders();
        match->stateEntered.add([this](INGAME_STATES s) { matchStates.push_back(s); });
        h.runSeconds(0.3);
        return match->currentState == INGAME_STATES::SHOW_PITCH;
    }

    bool runUntil(const std::function<bool()>& done, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            if (done()) return true;
            frame();
        }
        return done();
    }

    // One frame, noting every state change of the watched fielder and the keeper.
    void frame() {
        h.runFrames(1);
        for (Fielder* f : match->Fielders) {
            if (f == nullptr) continue;
            std::vector<FIELDER_STATES>& seen = byFielder[f];
            if (seen.empty() || seen.back() != f->currentState) seen.push_back(f->currentState);
        }
        if (watched != nullptr) fielderStates = byFielder[watched];
        if (WicketKeeper* k = keeper(); k != nullptr && (keeperStates.empty() || keeperStates.back() != k->currentState)) {
            keeperStates.push_back(k->currentState);
        }
    }

    // The play tap, then the bowler's run-up until the ball leaves his hand.
    bool bowl() {
        const int thrown = match->NoOfBallsThrown;
        h.runFrames(12);
        h.tap(870.0f, 600.0f);
        if (!runUntil([&] { return match->currentState == INGAME_STATES::READY_TO_PLAY; }, 20)) return false;
        return runUntil([&] { return match->NoOfBallsThrown == thrown + 1; }, 3);
    }

    static mvz::Vec3 batPoint() { return MatchSceneLayout::kStrikerPos + mvz::Vec3(0.0f, 1.5f, -1.5f); }

    // The ball struck from the bat point at `velocity`, as the bat strikes it.
    void strike(mvz::Vec3 velocity) {
        BallScript* b = ball();
        b->useTranslate = -1;
        b->isBallGrounded = false;
        b->isHitToBoundaryLine = false;  // as the bounce before the bat clears it
        b->isHitToBat = true;
        mvz::Rigidbody* rb = b->body();
        rb->setKinematic(false);
        rb->setPosition(batPoint());
        b->transform().setPosition(batPoint());
        rb->setVelocity(velocity);
        b->transform().setRotation(mvz::math::lookRotation(velocity));
        b->setRendererON();
        match->takeRunDecision = true;
        keeper()->runFlag = true;
        b->ActivateBowlerAsFielder();
        fielderStates.clear();
        keeperStates.clear();
        byFielder.clear();
    }

    // A delivery that passes the bat untouched, from `from` at `velocity`.
    void pass(mvz::Vec3 from, mvz::Vec3 velocity) {
        BallScript* b = ball();
        b->useTranslate = -1;
        mvz::Rigidbody* rb = b->body();
        rb->setKinematic(false);
        rb->setPosition(from);
        b->transform().setPosition(from);
        rb->setVelocity(velocity);
        b->transform().setRotation(mvz::math::lookRotation(velocity));
        fielderStates.clear();
        keeperStates.clear();
        byFielder.clear();
    }

    // The outfielder nearest a point.
    Fielder* fielderNear(mvz::Vec3 p) const {
        Fielder* best = nullptr;
        float d = 1e9f;
        for (Fielder* f : match->Fielders) {
            if (f == nullptr || f->Bowler != nullptr) continue;
            const float x = mvz::math::distance(f->transform().position(), p);
            if (x < d) {
                d = x;
                best = f;
            }
        }
        return best;
    }

    bool saw(FIELDER_STATES s) const {
        for (FIELDER_STATES x : fielderStates) {
            if (x == s) return true;
        }
        return false;
    }
    bool saw(WICKET_KEEPER_STATES s) const {
        for (WICKET_KEEPER_STATES x : keeperStates) {
            if (x == s) return true;
        }
        return false;
    }
    bool saw(INGAME_STATES s) const {
        for (INGAME_STATES x : matchStates) {
            if (x == s) return true;
        }
        return false;
    }

    Fielder* watched = nullptr;
    std::map<Fielder*, std::vector<FIELDER_STATES>> byFielder;
    // The fielder whose transform is `t` (the keeper's thrower).
    Fielder* fielderOf(mvz::Transform* t) const {
        for (Fielder* f : match->Fielders) {
            if (f != nullptr && &f->transform() == t) return f;
        }
        return nullptr;
    }
};
