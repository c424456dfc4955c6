// Quick-challenge rounds entered from the main menu through the team screen,
// the challenge and round carousels and the fee, their deliveries scripted
// ball by ball in the real match scene, and the result screen's award: the
// stars, the best kept, the unlocks and the win.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match/InGamecontroller.h"
#include "platform/store/PrefStore.h"
#include "shell/GameStates.h"
#include "shell/SwipeControl2.h"
#include "shell/SwipeControl3.h"
#include "shell/SwipeScrollableObjects2.h"
#include "tests/progression/achievements/ScriptedOvers.h"

namespace {

// `n` copies of an outcome.
std::string times(int n, char c) { return std::string(static_cast<std::size_t>(n), c); }

struct Round {
    ScriptedOvers s;

    // From the main menu to the pitch of round `round` (1 to 15) of challenge
    // `challenge`, as a player goes: every round up to it already open.
    bool enter(int challenge, int round) {
        s.gm = matchboot::bootMainMenu(&s.h);
        if (s.gm == nullptr) return false;
        matchboot::markTutorialsSeen();
        mvz::PrefStore& p = mvz::prefs();
        for (int r = 1; r <= round; ++r) p.setInt(s.gm->SubChallengeOneIcons[static_cast<std::size_t>(r - 1)], 1);
        if (challenge == 2) {
            p.setInt("Super Challenge", 1);
            for (int r = 1; r <= round; ++r) p.setInt(s.gm->SubChallengeTwoIcons[static_cast<std::size_t>(r - 1)], 1);
        }
        s.gm->isShowPlayLive_PopUp = false;
        s.h.runSeconds(0.5);
        if (!s.h.clickControl("BTN_QUICKCHALLENGE_NORMAL")) return false;  // the menu
        s.h.runSeconds(0.5);
        if (!s.h.clickControl("BTN_CONTINUE_NORMAL")) return false;  // the player's team
        s.h.runSeconds(0.5);
        // The challenge carousel turned to the challenge, then Continue.
        if (SwipeControl2* swipe = SwipeControl2::SharedInstance()) swipe->currentValue = challenge - 1;
        s.h.runSeconds(1.0);
        if (!s.h.clickControl("BTN_CONTINUE_NORMAL")) return false;
        s.h.runSeconds(0.5);
        if (SwipeControl3* swipe = SwipeControl3::SharedInstance()) swipe->currentValue = round - 1;
        s.h.runSeconds(1.0);
        if (SwipeScrollableObjects2::currentSelectedOption != round - 1) return false;
        if (!s.h.clickControl("BTN_CONTINUE_NORMAL")) return false;  // the entry check and fee
        s.h.runFrames(3);
        if (GameStates::currentState != GAME_STATE::INGAME) return false;
        s.match = matchboot::startMatch(&s.h);
        if (s.match == nullptr) return false;
        matchboot::confirmLineUps(*s.match, &s.h);
        matchboot::bindChosenPlayers();
        return s.match->currentState == INGAME_STATES::SHOW_PITCH && s.match->isPlayerBatting;
    }

    // The deliveries, then the result screen's first pass.
    void play(const std::string& script) {
        s.play(script);
        s.h.runFrames(1);
    }
};

struct StarCase {
    const char* name;
    int challenge, round;
    std::string balls;
    int stars;
    bool won;
    std::vector<const char*> open;    // round keys set after the award
    std::vector<const char*> closed;  // and those still not
};

TEST(QuickChallengeStars, WorkedRoundsEarnTheirStarsAndUnlocks) {
    const std::vector<StarCase> cases = {
        {"round 1: 183 in 110 balls, 15 fours, 10 sixes", 1, 1, times(22, '.') + times(15, '4') + times(10, '6') + times(63, '1'),
         2, true, {"02"}, {"03", "16"}},
        {"round 1 lost: 182 in 120 balls", 1, 1, times(30, '.') + times(15, '4') + times(10, '6') + times(62, '1') + "...",
         1, false, {}, {"02"}},
        {"round 5: 50 in 11 balls, a six hat-trick, a partnership of 50", 1, 5, "666" + times(8, '4'), 3, true, {"06"},
         {"07"}},
        {"challenge 2 round 1: 35 reached on the 19th legal ball", 2, 1, times(5, '6') + '4' + times(12, '.') + '1', 1,
         false, {}, {"17"}},
        {"round 14 won opens the second challenge", 1, 14, times(12, '6') + '4', 2, true, {"15", "16", "Super Challenge"},
         {}},
        {"challenge 2 round 15 won unlocks nothing more", 2, 15, times(13, '6'), 2, true, {}, {"31"}},
    };
    for (const StarCase& c : cases) {
        SCOPED_TRACE(c.name);
        Round r;
        ASSERT_TRUE(r.enter(c.challenge, c.round)) << "the way in from the menu";
        r.play(c.balls);
        ASSERT_EQ(GameStates::currentState, GAME_STATE::GAME_DECISION);
        mvz::PrefStore& p = mvz::prefs();
        EXPECT_EQ(InGamecontroller::CurrentStarCount, c.stars);
        EXPECT_EQ(r.s.gm->isQuickChallengeWin, c.won);
        const std::string key = (c.challenge == 1 ? "SC_First_StarCount" : "SC_Second_StarCount") + std::to_string(c.round);
        EXPECT_EQ(p.getInt(key), c.stars);
        EXPECT_EQ(p.getInt("QCCoinsAdded"), 1);
        for (const char* k : c.open) EXPECT_EQ(p.getInt(k), 1) << k;
        for (const char* k : c.closed) EXPECT_EQ(p.getInt(k), 0) << k;
    }
}

// A round's best only grows: a worse replay leaves it, a better one raises it.
TEST(QuickChallengeStars, TheBestStarsOfARoundOnlyGrow) {
    for (const auto& [before, after] : std::vector<std::pair<int, int>>{{3, 3}, {1, 2}}) {
        SCOPED_TRACE(before);
        Round r;
        ASSERT_TRUE(r.enter(1, 1));
        mvz::prefs().setInt("SC_First_StarCount1", before);
        r.play(times(22, '.') + times(15, '4') + times(10, '6') + times(63, '1'));
        EXPECT_EQ(InGamecontroller::CurrentStarCount, 2);
        EXPECT_EQ(mvz::prefs().getInt("SC_First_StarCount1"), after);
    }
}

// Boundary hat-tricks as the umpire signals them: a run of three in one over.
TEST(QuickChallengeStars, HatTricksOfBoundariesAreRunsOfThreeInOneOver) {
    struct Case {
        const char* overs;
        int fours, sixes;
    };
    for (const Case& c : {Case{"4444..", 1, 0}, Case{"444444", 2, 0}, Case{"....44/4.....", 0, 0},
                          Case{"44444.", 1, 0}, Case{"666.66/6.....", 0, 1}, Case{"4w44..", 0, 0}}) {
        SCOPED_TRACE(c.overs);
        ScriptedOvers s;
        ASSERT_TRUE(s.start(ScriptedOvers::Side::Batting));
        s.play(c.overs);
        EXPECT_EQ(s.match->FourHatrickCount, c.fours);
        EXPECT_EQ(s.match->SixHatrickCount, c.sixes);
    }
}

// The one-run-per-ball over: dots and singles only.
TEST(QuickChallengeStars, AnOverOfDotsOrSinglesIsOneRunABall) {
    struct Case {
        const char* over;
        bool oneRunEach;
    };
    for (const Case& c : {Case{"......", true}, Case{"111111", true}, Case{"1.1.1.", true}, Case{"11112.", false},
                          Case{"1114..", false}, Case{"c.....", false}}) {
        SCOPED_TRACE(c.over);
        ScriptedOvers s;
        ASSERT_TRUE(s.start(ScriptedOvers::Side::Batting));
        s.play(c.over);
        EXPECT_EQ(s.match->NoOfOversDone, 1);
        EXPECT_EQ(s.match->isSixBallOneRunEach, c.oneRunEach);
    }
}

}  // namespace
