/*
 * Runs the match HUD inside a booted batting-only match and checks it from outside: the tests set
 * fields on the match or the game manager, then run frames or call a method. Results are read back
 * from the recorded draw list, the stored preferences and the match's own flags. Taps go in at
 * design coordinates, so they depend on where the buttons are drawn. The slide tests count single
 * steps, so their frame and call counts belong with the expected offsets.
 */
#include "platform/core/Component.h"
#include "platform/store/PrefStore.h"
#include "progression/Store.h"
#include "shell/SwipeScrollableObjects2.h"
#include "shell/gui.h"
#include "tests/play/delivery/DeliveryFixture.h"

namespace {

class HudTest : public DeliveryTest {
protected:
    // The controls drawn with this picture as their normal face, in call order.
    std::vector<const mvz::ControlRecord*> controlsWith(const std::string& texture) const {
        // The pointers refer to records in the harness's draw list, so ask again after running
        // frames instead of keeping an old result.
        std::vector<const mvz::ControlRecord*> out;
        for (const mvz::ControlRecord& c : harness->drawList().controls) {
            if (c.texture.find(texture) != std::string::npos) out.push_back(&c);
        }
        return out;
    }
};

}  // namespace

TEST_F(HudTest, TheLoftIsPaidOncePerBall) {
    struct Case { const char* what; int coins; int powerUps; int coinsAfter; int powerUpsAfter; };
    const Case cases[] = {
        {"150 coins, no power-ups: free", 150, 0, 150, 0},
        {"250 coins: 200 coins", 250, 0, 50, 0},
        {"power-ups first", 5000, 2, 5000, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // GoogleTest runs these hooks once around the whole test, so the loop calls them itself to
        // give each row a fresh match.
        SetUp();
        startMatch(true);
        gm->Total_Coins = c.coins;
        gm->Total_PowerUp = c.powerUps;
        // The first call with the loft on pays and sets isLaftButtonClicked, and that flag holds
        // off further payments. The power-up row shows this best: paying at each of the three
        // switch-ons would take the count below 1.
        for (bool on : {true, false, true, false, true}) {  // however often it is switched
            match->isLaftShot = on;
            match->DisplayCoins();
        }
        EXPECT_EQ(gm->Total_Coins, c.coinsAfter);
        EXPECT_EQ(gm->Total_PowerUp, c.powerUpsAfter);
        // The stored value is compared only when the row spends something, since a free loft gives
        // no new total to store.
        if (c.coinsAfter != c.coins) EXPECT_EQ(mvz::prefs().getInt("Initial_coin"), c.coinsAfter);
        if (c.powerUpsAfter != c.powerUps) EXPECT_EQ(mvz::prefs().getInt("Total_PowerUp"), c.powerUpsAfter);
        // The next ball pays again.
        match->isLaftButtonClicked = false;
        // The loop above ended with the loft on, so clearing the flag is enough for this call to
        // pay again. The flag is set even when the loft turns out free.
        match->DisplayCoins();
        EXPECT_TRUE(match->isLaftButtonClicked);
        TearDown();
    }
}

TEST_F(HudTest, PowerUpButtonsRunLeftwardsAndAUsedOneLeavesTheList) {
    startMatch(true);
    Store* store = Store::SharedInstance();
    // The match may have started without a Store, and the test needs one to hold the unlock list.
    if (store == nullptr) store = mvz::engine().createObject("Store")->addComponent<Store>();
    // The order of the list decides the places: the first entry is drawn at 900 and the second at
    // 845.
    store->StoreBattingUnLockList = {STORE::SPRING_BAT, STORE::BAT_MAD_UMPIRE};
    match->isSelectPowerUp = true;
    harness->runFrames(2);
    auto spring = controlsWith("BTN_SPRING_BAT_NORMAL");
    auto batMad = controlsWith("BTN_BAT_MAD_UMPIRE_NORMAL");
    ASSERT_EQ(spring.size(), 1u);
    ASSERT_EQ(batMad.size(), 1u);
    EXPECT_FLOAT_EQ(spring[0]->rect.x, 900.0f);
    EXPECT_FLOAT_EQ(batMad[0]->rect.x, 845.0f);
    // The buttons start at x 900 and 845, so 927 falls on the first one, the spring bat.
    harness->tap(927, 123);
    EXPECT_FALSE(match->isSelectPowerUp) << "one power-up per ball";
    EXPECT_EQ(store->StoreBattingUnLockList, (std::vector<STORE>{STORE::BAT_MAD_UMPIRE}));
    // Pressing takes the entry off the list even though the power itself does not switch on.
    EXPECT_FALSE(match->use_Power_SpringBat) << "the store owns none yet";
    harness->runFrames(1);
    batMad = controlsWith("BTN_BAT_MAD_UMPIRE_NORMAL");
    ASSERT_EQ(batMad.size(), 1u);
    EXPECT_FLOAT_EQ(batMad[0]->rect.x, 900.0f);
    EXPECT_TRUE(controlsWith("BTN_SPRING_BAT_NORMAL").empty());
    // Outside the choosing window a press spends nothing.
    harness->tap(927, 123);
    // The remaining button has moved to 900, under the same tap point, so it is the closed
    // choosing window that keeps the entry in the list.
    EXPECT_EQ(store->StoreBattingUnLockList.size(), 1u);
}

TEST_F(HudTest, ScoreStripShowsBothBatsmenAndTheObjective) {
    startMatch(true);
    harness->runFrames(2);
    ASSERT_TRUE(match->ishudenable);
    const Player_Details& striker = *batsman()->BatsmanObject;
    EXPECT_NE(harness->findText(striker.Name + "*   0[0]"), nullptr) << testing::PrintToString(harness->texts());
    // Only the part after the runs is matched, which leaves the team's name and its score out of
    // the check.
    EXPECT_NE(harness->findTextContaining("/0   Overs 0.0"), nullptr);
    EXPECT_NE(harness->findTextContaining("Objective : "), nullptr) << "a batting-only match has a target";
    bool portrait = false;
    for (const mvz::DrawCommand& d : harness->drawList().commands) {
        // The texture name is matched up to its number, so a portrait of whichever left-hand
        // player will do.
        portrait = portrait || d.texture.find("TEX_INGAME_HUD_LEFT_PLAYER_") != std::string::npos;
    }
    EXPECT_TRUE(portrait) << "team 0 shows its portraits";
}

// The quick-challenge banner's objective follows the counts from one frame to
// the next, however long they stood still before.
TEST_F(HudTest, TheObjectiveBannerFollowsTheBoundaryCounts) {
    startMatch(true);
    gm->LeagueSelectedNo = 1;
    SwipeScrollableObjects2::currentSelectedOption = 0;
    match->isObjectiveAchieved = true;
    struct Step { int fours, sixes; const char* text; };
    // The banner shows what is still needed out of 15 fours and 11 sixes: after 3 and 2 that is 12
    // and 9. The last step changes the fours alone, so a banner that watched only the sixes would
    // keep its old text.
    const Step steps[] = {{0, 0, "4's Required = 15\r\n\n 6's Required = 11"},
                          {3, 2, "4's Required = 12\r\n\n 6's Required = 9"},
                          {4, 2, "4's Required = 11\r\n\n 6's Required = 9"}};
    for (const Step& st : steps) {
        SCOPED_TRACE(st.text);
        match->fourHitCount_SC_FIRST = st.fours;
        match->sixHitCount_SC_FIRST = st.sixes;
        // The counts stand still for three frames in each step, so the next step tests a change
        // after a pause.
        harness->runFrames(3);
        EXPECT_NE(harness->findText(st.text), nullptr);
    }
    // This selection is static and outlives the match, so it is left at 0 for the tests that
    // follow.
    SwipeScrollableObjects2::currentSelectedOption = 0;
}

namespace {

// Draws the gem popup on every GUI pass, as a caller of it would.
class GemPopupDrawer : public mvz::Component {
public:
    // The scale is set before drawing so that the popup uses design coordinates. The shown flag is
    // read on each pass, so the popup disappears once OK clears it.
    void OnGUI() override {
        gui::setGUIScale();
        if (InGamecontroller* m = InGamecontroller::SharedInstance(); m != nullptr && m->isGemsPopupShown) {
            m->ShowGemsPopUp();
        }
    }
};

}  // namespace

// One gem for every 500 runs in all: the count and the popup come when the
// career runs and this match's pass the last count by 500, and its OK closes it.
TEST_F(HudTest, AGemForEveryFiveHundredRunsAndThePopupClosesOnOk) {
    // The gap since the previous count decides whether a gem is due, but the number comes from the
    // whole total: 1700 + 40 - 1220 = 520 is enough, and 1740 / 500 gives 3.
    struct Case { const char* what; int career, match, previous; bool shown; int gems; };
    const Case cases[] = {
        {"499 since the last gem", 400, 99, 0, false, 0},
        {"500 since the last gem", 400, 100, 0, true, 1},
        {"1740 in all, 520 since", 1700, 40, 1220, true, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        startMatch(true);
        mvz::prefs().setInt("Total_Runs", c.career);
        mvz::prefs().setInt("Previous_Runs", c.previous);
        match->CurrentMatchRuns = c.match;
        match->Total_Runs_GemsCount();
        EXPECT_EQ(match->isGemsPopupShown, c.shown);
        EXPECT_EQ(mvz::prefs().getInt("Runs_GemCount"), c.gems);
        // The mark moves to the full total only when a gem is given. At 499 it stays at 0, so
        // those runs still count towards the next gem.
        EXPECT_EQ(mvz::prefs().getInt("Previous_Runs"), c.shown ? c.career + c.match : c.previous);
        if (c.shown) {
            match->Total_Runs_GemsCount();  // the same runs again give nothing more
            EXPECT_EQ(mvz::prefs().getInt("Runs_GemCount"), c.gems);
            mvz::engine().createObject("GemPopup")->addComponent<GemPopupDrawer>();
            harness->runFrames(1);
            EXPECT_NE(harness->findText(" You Have Received" + std::to_string(c.gems)), nullptr)
                << testing::PrintToString(harness->texts());
            EXPECT_NE(harness->findTexture("TEX_QUICKCHALLENGE_LEVEL_COMPLETE_GEM"), nullptr);
            harness->tap(481, 484);  // its OK button
            EXPECT_FALSE(match->isGemsPopupShown);
            EXPECT_TRUE(match->isGemsPopupClosed);
            harness->runFrames(1);
            EXPECT_EQ(harness->findTexture("TEX_QUICKCHALLENGE_LEVEL_COMPLETE_GEM"), nullptr);
        }
        TearDown();
    }
}

// The run-rate plate's offset moves 2 a HUD pass: down to its travel of 32
// once shown, and back to -2 once sent up; showing it works out the chase.
TEST_F(HudTest, TheRunRatePlateSlidesTwoAPassBothWays) {
    startMatch(true);
    // The plate moves during the HUD pass, so with the HUD hidden the frame counts below would
    // mean nothing.
    ASSERT_TRUE(match->isDisplayHud);
    match->TargetRuns = 40;
    match->CurrentMatchRuns = 12;
    match->movedownRunRate();
    EXPECT_TRUE(match->showRunRate);
    EXPECT_EQ(match->runsRequireToWin, 28);
    harness->runFrames(5);
    EXPECT_FLOAT_EQ(match->runRateOffset, 10.0f);
    // Eleven more passes take it from 10 to 32, and the other 19 must leave it there.
    harness->runFrames(30);
    EXPECT_FLOAT_EQ(match->runRateOffset, 32.0f) << "it stops at its travel";
    match->moveUpRunRate();
    harness->runFrames(4);
    EXPECT_FLOAT_EQ(match->runRateOffset, 24.0f);
    // From 24 it takes 13 passes to reach -2, and the remaining 17 must not move it further.
    harness->runFrames(30);
    EXPECT_FLOAT_EQ(match->runRateOffset, -2.0f) << "it rests just above its start";
}

// The live-score plate rises 4 a call to just past 62, holds 3 s of game
// time, sinks, and is put away once back at the edge.
TEST_F(HudTest, TheLiveScorePlateRisesHoldsAndSinks) {
    startMatch(true);
    match->isshowLiveScore = true;
    // Fifteen calls reach only 60, so the sixteenth is the one that passes 62.
    for (int i = 0; i < 16; ++i) match->moveBannerLiveMatchScore();
    EXPECT_FLOAT_EQ(match->PlateOffset, 64.0f);
    // This call spends its turn on starting the hold: it sets reverse and leaves the offset alone.
    match->moveBannerLiveMatchScore();
    EXPECT_TRUE(match->reverse);
    EXPECT_FLOAT_EQ(match->PlateOffset, 64.0f) << "held";
    harness->runSeconds(2.9);
    match->moveBannerLiveMatchScore();
    EXPECT_FLOAT_EQ(match->PlateOffset, 64.0f) << "still held before 3 s";
    // That makes 3.1 s since the hold began. The frames only let time pass here, and the plate
    // moves by the direct calls.
    harness->runSeconds(0.2);
    // All 17 calls move it: 64 - 17 * 4 = -4.
    for (int i = 0; i < 17; ++i) match->moveBannerLiveMatchScore();
    EXPECT_FLOAT_EQ(match->PlateOffset, -4.0f);
    EXPECT_TRUE(match->isshowLiveScore);
    // Passing the edge does not put the plate away by itself. The next call finds it there and
    // resets the flags and the offset, so a later showing starts from 0.
    match->moveBannerLiveMatchScore();
    EXPECT_FALSE(match->isshowLiveScore);
    EXPECT_FALSE(match->reverse);
    EXPECT_FLOAT_EQ(match->PlateOffset, 0.0f);
}
