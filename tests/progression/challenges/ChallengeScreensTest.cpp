// The quick-challenge screens from the main menu: the challenge carousel's
// totals and locks, the round carousel's stars and strips, the entry fee and
// the paid unlock of a locked round, and every screen left by its Back.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/store/PrefStore.h"
#include "shell/GameStates.h"
#include "shell/SwipeScrollableObjects1.h"
#include "shell/SwipeControl2.h"
#include "shell/SwipeControl3.h"
#include "shell/SwipeScrollableObjects2.h"
#include "tests/screens/menus/FrontEndRun.h"

namespace {

using menustest::FrontEndRun;

mvz::GameObject* at(const std::string& path) { return mvz::engine().find(path); }

std::string textAt(const std::string& path) {
    mvz::GameObject* obj = at(path);
    auto* mesh = obj != nullptr ? obj->getComponent<mvz::TextMesh>() : nullptr;
    return mesh != nullptr ? mesh->text() : "(none)";
}

std::string textureAt(const std::string& path) {
    mvz::GameObject* obj = at(path);
    auto* renderer = obj != nullptr ? obj->getComponent<mvz::MeshRenderer>() : nullptr;
    return renderer != nullptr ? renderer->material().mainTexturePath() : "(none)";
}

// Taps the drawn control, runs `frames` frames and checks the screen reached.
::testing::AssertionResult pressLeadsTo(FrontEndRun& run, std::string_view control, GAME_STATE expected,
                                        int frames = 2) {
    if (!run.h.clickControl(control)) return ::testing::AssertionFailure() << control << " is not drawn";
    run.h.runFrames(frames);
    if (GameStates::currentState == expected) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << control << " led to " << GAME_STATE_Name(GameStates::currentState)
                                         << ", not " << GAME_STATE_Name(expected);
}

// The menu's Quick challenge, then Continue on the team screen.
void toChallengeMenu(FrontEndRun& run) {
    run.gm->isShowPlayLive_PopUp = false;
    run.h.runSeconds(0.5);
    ASSERT_TRUE(pressLeadsTo(run, "BTN_QUICKCHALLENGE_NORMAL", GAME_STATE::SELECT_TEAM_TOUR, 30));
    ASSERT_TRUE(pressLeadsTo(run, "BTN_CONTINUE_NORMAL", GAME_STATE::QUICK_CHALLANGES, 60));
}

// Continue on the first challenge, the round carousel turned to `round`.
void toRound(FrontEndRun& run, int round) {
    toChallengeMenu(run);
    ASSERT_TRUE(pressLeadsTo(run, "BTN_CONTINUE_NORMAL", GAME_STATE::SUB_CHALLANGES_ONE, 30));
    SwipeControl3* swipe = SwipeControl3::SharedInstance();
    ASSERT_NE(swipe, nullptr);
    swipe->currentValue = round - 1;
    run.h.runSeconds(0.5);
    ASSERT_EQ(SwipeScrollableObjects2::currentSelectedOption, round - 1);
}

TEST(ChallengeScreens, TheChallengeMenuShowsTotalsAndLocks) {
    FrontEndRun run;
    mvz::PrefStore& p = mvz::prefs();
    p.setInt("SC_First_StarCount1", 3);
    p.setInt("SC_First_StarCount2", 3);
    p.setInt("SC_First_StarCount4", 1);
    p.setInt("SC_Second_StarCount1", 2);
    toChallengeMenu(run);
    const std::string objects = "QuickChallenges/BackGround/Objects/";
    EXPECT_EQ(textAt(objects + "Challenge1/trophyStarValue"), " = 7 / 45");
    EXPECT_EQ(textAt(objects + "Challenge2/trophyStarValue"), "") << "no total while the second is locked";
    EXPECT_EQ(run.gm->QC_Total_Star_First, 7);
    EXPECT_EQ(textAt(objects + "Challenge1/title"), "Qelvar Tamsor \nChallenge");
    EXPECT_EQ(textureAt(objects + "Challenge1/Lock"), "TEXTURES/TEX_QUICKCHALLENGE_UNLOCK");
    EXPECT_EQ(textureAt(objects + "Challenge2/Lock"), "TEXTURES/TEX_QUICKCHALLENGE_LOCK");
    run.h.useRealFont();
    run.h.runSeconds(1.0);
    run.h.saveBuildScreenshot("quick_challenges_menu");

    // A locked challenge offers no Continue; challenge 3 opened shows the menu again.
    SwipeControl2::SharedInstance()->currentValue = 1;
    run.h.runFrames(2);
    EXPECT_EQ(run.h.findControl("BTN_CONTINUE_NORMAL"), nullptr);
    p.setInt("Master's Challenge", 1);
    SwipeControl2::SharedInstance()->currentValue = 2;
    run.h.runFrames(2);
    EXPECT_TRUE(pressLeadsTo(run, "BTN_CONTINUE_NORMAL", GAME_STATE::QUICK_CHALLANGES));
    EXPECT_EQ(run.gm->LeagueSelectedNo, 3);
    EXPECT_TRUE(at("QuickChallenges/BackGround") != nullptr) << "the carousel is back on";

    // Back, Back: the team screen, then the main menu.
    ASSERT_TRUE(pressLeadsTo(run, "BTN_BACK_NORMAL", GAME_STATE::SELECT_TEAM_TOUR));
    EXPECT_TRUE(pressLeadsTo(run, "BTN_BACK_NORMAL", GAME_STATE::MAIN_MENU));
}

// An open challenge's padlock stands open (its shackle raised off the body),
// a locked one's closed; the star total has its star beside it.
TEST(ChallengeScreens, AnOpenChallengesPadlockStandsOpen) {
    FrontEndRun run;
    toChallengeMenu(run);
    const std::string objects = "QuickChallenges/BackGround/Objects/";
    auto rise = [&](const char* challenge) {
        mvz::GameObject* lock = at(objects + challenge + "/Lock");
        mvz::GameObject* shackle = at(objects + challenge + "/Lock/Shackle");
        if (lock == nullptr || shackle == nullptr) return -1.0f;
        return shackle->transform().position().y - lock->transform().position().y;
    };
    EXPECT_GT(rise("Challenge1"), 0.5f) << "open";
    EXPECT_FLOAT_EQ(rise("Challenge2"), 0.0f) << "locked";
    mvz::GameObject* star = at(objects + "Challenge1/Star");
    mvz::GameObject* total = at(objects + "Challenge1/trophyStarValue");
    ASSERT_NE(star, nullptr);
    ASSERT_NE(total, nullptr);
    EXPECT_LT(star->transform().position().x, total->transform().position().x - 2.0f) << "the star on the left";
    EXPECT_NEAR(star->transform().position().y, total->transform().position().y, 0.5f);
}

TEST(ChallengeScreens, TheRoundListShowsStarsAndLocks) {
    FrontEndRun run;
    mvz::PrefStore& p = mvz::prefs();
    p.setInt("02", 1);
    p.setInt("SC_First_StarCount1", 2);
    toRound(run, 1);
    const std::string rounds = "SubChallanges1/BackGround/Objects/";
    EXPECT_EQ(textAt(rounds + "1/textHeading"), "01");
    EXPECT_EQ(textAt(rounds + "1/title"), "MATCH");
    EXPECT_NE(at(rounds + "1/Lock/titleStar1"), nullptr);
    EXPECT_NE(at(rounds + "1/Lock/titleStar2"), nullptr);
    EXPECT_EQ(at(rounds + "1/Lock/titleStar3"), nullptr) << "a best of two shows two stars";
    EXPECT_EQ(at(rounds + "2/Lock/titleStar1"), nullptr);
    EXPECT_EQ(textureAt(rounds + "2/Card"), "TEXTURES/TEXT_QUICKCHALLENGE_STAR_STRIP");
    EXPECT_EQ(textureAt(rounds + "3/Card"), "TEXTURES/TEXT_QUICKCHALLENGE_LOCK_STRIP");
    // A padlock stands on a locked round only.
    EXPECT_EQ(at(rounds + "1/Padlock"), nullptr);
    EXPECT_EQ(at(rounds + "2/Padlock"), nullptr);
    EXPECT_NE(at(rounds + "3/Padlock"), nullptr);
    run.h.useRealFont();
    run.h.runSeconds(1.0);
    run.h.saveBuildScreenshot("quick_challenge_rounds");
    EXPECT_TRUE(pressLeadsTo(run, "BTN_BACK_NORMAL", GAME_STATE::QUICK_CHALLANGES));
}

// Where a round's card stands on screen, as the list's own camera shows it.
float cardScreenX(int round) {
    mvz::GameObject* card = at("SubChallanges1/BackGround/Objects/" + std::to_string(round));
    mvz::GameObject* eye = at("SubChallanges1/BackGround/StripCamera");
    auto* camera = eye != nullptr ? eye->getComponent<mvz::Camera>() : nullptr;
    if (card == nullptr || camera == nullptr) return -1.0f;
    return camera->worldToScreenPoint(card->transform().position()).x;
}

// The rounds read 01, 02, 03 from left to right, the chosen one in the middle,
// and a swipe to the left brings on the next ones, the cards going with the finger.
TEST(ChallengeScreens, TheRoundsRunLeftToRightAndFollowTheFinger) {
    FrontEndRun run;
    mvz::Camera::setScreenSize(960, 640);
    toRound(run, 1);
    run.h.runSeconds(1.0);
    EXPECT_NEAR(cardScreenX(1), 480.0f, 2.0f);
    EXPECT_GT(cardScreenX(2), cardScreenX(1) + 100.0f);
    EXPECT_GT(cardScreenX(3), cardScreenX(2) + 100.0f);
    const float secondBefore = cardScreenX(2);

    run.h.swipe({700, 320}, {560, 320}, 0.3);
    run.h.runSeconds(1.5);
    EXPECT_GT(SwipeScrollableObjects2::currentSelectedOption, 0);
    EXPECT_LT(cardScreenX(2), secondBefore) << "the cards moved left, as the finger did";
    const int chosen = SwipeScrollableObjects2::currentSelectedOption + 1;
    EXPECT_NEAR(cardScreenX(chosen), 480.0f, 2.0f);
    EXPECT_LT(cardScreenX(chosen - 1), cardScreenX(chosen));
}

// The entry check and the paid unlock, by wallet and round.
TEST(ChallengeScreens, TheFeeAndThePaidUnlockTakeTheirCoinsOrSaySo) {
    struct Case {
        const char* name;
        int round;
        int coins;
        bool pressYes;
        GAME_STATE ends;
        int coinsAfter;
        bool insufficient;  // the insufficient-coins popup shows
    };
    const Case cases[] = {
        {"round 1 with 499 coins", 1, 499, false, GAME_STATE::COMPLETE_PREVIOUS_QUICK_CHALLANGES, 499, true},
        {"round 1 with 500 coins", 1, 500, false, GAME_STATE::INGAME, 0, false},
        {"round 5 locked, 1500 coins, Yes", 5, 1500, true, GAME_STATE::COMPLETE_PREVIOUS_QUICK_CHALLANGES, 1500, true},
        {"round 5 locked, 2500 coins, Yes", 5, 2500, true, GAME_STATE::INGAME, 500, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FrontEndRun run;
        toRound(run, c.round);
        run.gm->Total_Coins = c.coins;
        mvz::prefs().setInt("Initial_coin", c.coins);
        ASSERT_TRUE(run.h.clickControl("BTN_CONTINUE_NORMAL"));
        run.h.runFrames(3);
        if (c.pressYes) {
            ASSERT_EQ(GameStates::currentState, GAME_STATE::COMPLETE_PREVIOUS_QUICK_CHALLANGES);
            EXPECT_NE(run.h.findText("2000"), nullptr) << "the round's price";
            ASSERT_TRUE(run.h.clickControl("BTN_YES_NORMAL"));
            run.h.runFrames(3);
        }
        EXPECT_EQ(GameStates::currentState, c.ends);
        EXPECT_EQ(mvz::prefs().getInt("Initial_coin"), c.coinsAfter);
        EXPECT_EQ(run.h.findText("  Insufficient coins !\n\nBuy or Win more Coins ! ") != nullptr, c.insufficient);
        if (c.round == 5) EXPECT_EQ(mvz::prefs().getInt("05"), c.ends == GAME_STATE::INGAME ? 1 : 0);
        if (c.insufficient) {
            // Its OK opens the store, whose Back leads to the round list.
            ASSERT_TRUE(pressLeadsTo(run, "BTN_OK_NORMAL", GAME_STATE::STORE));
            EXPECT_TRUE(pressLeadsTo(run, "BTN_BACK_NORMAL", GAME_STATE::SUB_CHALLANGES_ONE));
        }
    }
}

// A locked round's popup: No returns to the round list, unchanged.
TEST(ChallengeScreens, NoOnThePaidUnlockReturnsToTheRounds) {
    FrontEndRun run;
    toRound(run, 10);
    ASSERT_TRUE(pressLeadsTo(run, "BTN_CONTINUE_NORMAL", GAME_STATE::COMPLETE_PREVIOUS_QUICK_CHALLANGES, 3));
    EXPECT_NE(run.h.findText("5000"), nullptr);
    EXPECT_TRUE(pressLeadsTo(run, "BTN_NO_NORMAL", GAME_STATE::SUB_CHALLANGES_ONE));
    EXPECT_EQ(mvz::prefs().getInt("Initial_coin"), 5000);
    EXPECT_EQ(mvz::prefs().getInt("10"), 0);
}

}  // namespace

namespace {

// The match of a round opens on its target: the runs and the overs the round
// asks for, in words, for the first round of each of the two ladders and a
// round bought open.
TEST(ChallengeScreens, TheRoundsMatchOpensOnItsTarget) {
    struct Case {
        int ladder;  // the challenge's page on the carousel, from 1
        int round;
        int coins;
        const char* target;
    };
    const Case cases[] = {
        {1, 1, 5000, "Score 183 runs in 20 overs"},
        {1, 5, 5000, "Score 50 runs in 3 overs"},
        {2, 1, 5000, "Score 35 runs in 3 overs"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        FrontEndRun run;
        if (c.ladder == 2) {
            // The second challenge as a player finds it once the first is done: open, its first round too.
            mvz::prefs().setInt("Super Challenge", 1);
            mvz::prefs().setInt("16", 1);
        }
        toChallengeMenu(run);
        if (c.ladder == 2) {
            run.h.swipe({600, 300}, {360, 300}, 0.3);
            run.h.runSeconds(1.0);
            ASSERT_EQ(SwipeScrollableObjects1::currentSelectedOption, 1);
            ASSERT_TRUE(pressLeadsTo(run, "BTN_CONTINUE_NORMAL", GAME_STATE::SUB_CHALLANGES_TWO, 30));
        } else {
            ASSERT_TRUE(pressLeadsTo(run, "BTN_CONTINUE_NORMAL", GAME_STATE::SUB_CHALLANGES_ONE, 30));
        }
        SwipeControl3::SharedInstance()->currentValue = c.round - 1;
        run.h.runSeconds(0.5);
        run.gm->Total_Coins = c.coins;
        mvz::prefs().setInt("Initial_coin", c.coins);
        ASSERT_TRUE(run.h.clickControl("BTN_CONTINUE_NORMAL"));
        run.h.runFrames(3);
        if (GameStates::currentState == GAME_STATE::COMPLETE_PREVIOUS_QUICK_CHALLANGES) {
            ASSERT_TRUE(run.h.clickControl("BTN_YES_NORMAL"));
        }
        bool shown = false;
        for (int i = 0; i < 900 && !shown; ++i) {
            run.h.runFrames(1);
            shown = run.h.findTextContaining(c.target) != nullptr;
        }
        EXPECT_TRUE(shown) << "the target screen's words";
        EXPECT_EQ(run.h.findTextContaining("reach the target"), nullptr);
    }
}

}  // namespace
