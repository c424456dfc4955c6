// Spin to win: the package screen, the mini game's reel and its two outcome
// tables at every edge, the end and leave popups and what they pay.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/store/PrefStore.h"
#include "progression/FireWorkDestroy.h"
#include "progression/GachaManager.h"
#include "progression/MiniGameScene.h"
#include "tests/screens/menus/FrontEndRun.h"

namespace {

// The mini game from the hit-and-score menu's spin-to-win button.
struct SpinRun : menustest::FrontEndRun {
    // Registers the mini game's scene before anything can ask to load it, then reaches the package
    // screen by a real tap in the menu. The frame after the state change lets the menu run once
    // before the tap lands. GoogleTest allows no fatal assertion in a constructor, so a failed
    // check here is reported and the test body still runs.
    SpinRun() {
        registerMiniGameScene();
        dismissPlayLive();
        GameStates::SetCurrent_State_TO(GAME_STATE::HIT_N_SCORE_SUB_MENU);
        h.runFrames(1);
        tapRect(200, 214, 217, 206);
        EXPECT_EQ(GameStates::currentState, GAME_STATE::SPIN_TO_WIN);
    }

    // The balance lives twice, in the game manager and under a stored key, so both are set
    // together. Setting one alone would start a test with two different balances, and the payout
    // tests compare both with the same sum.
    void setWallet(int coins) {
        gm->Total_Coins = coins;
        mvz::prefs().setInt("Initial_coin", coins);
    }
    // Package rows lie 34 units apart from y 248, so package 0 is tapped at y 248 and package 4 at
    // 248 + 136 = 384.
    void tick(int package) { tapRect(230, 248 + 34.0f * package, 21, 21); }
    void proceed() { tapRect(670, 542, 211, 83); }

    // Ticks the package and continues into the mini game's scene.
    GachaManager* play(int package) {
        tick(package);
        proceed();
        // The scene change needs a few frames to take effect. When Continue is refused no scene
        // loads and the result is null, which the test with too few coins relies on; other callers
        // must check for null before using the pointer.
        h.runFrames(3);
        return GachaManager::SharedInstance();
    }

    void pressSpin() { tapRect(418, 495, 132, 75); }
    // One ball with these draws (a, then b when a is below 99): the press,
    // the reel's four seconds, then the outcome's hold.
    void spin(double a, double b = 1) {
        // Both draws are queued even though an a of 99 reads no b. The script is cleared at the
        // end of the spin because the unread value would otherwise be taken as the next spin's a.
        // The two waits each run 0.1 s past their limit, so the call returns with the hold over
        // and the next press accepted.
        mvz::rng().script({a, b});
        pressSpin();
        h.runSeconds(4.1);
        h.runSeconds(GachaManager::kHold + 0.1);
        mvz::rng().clearScript();
    }

    // Looks among inactive objects too, and gives an empty string when the object or its renderer
    // is absent, so a missing face part shows up as a failed comparison and not as a null
    // dereference.
    static std::string textureOf(const char* object) {
        mvz::GameObject* o = mvz::engine().findIncludingInactive(object);
        if (o == nullptr) return "";
        auto* r = o->getComponent<mvz::MeshRenderer>();
        return r ? r->material().mainTexturePath() : "";
    }
    static int fireworksShown() { return static_cast<int>(mvz::engine().findObjectsOfType<FireWorkDestroy>().size()); }
};

TEST(SpinToWin, OnePackageIsTickedAtATimeAndContinueNeedsOne) {
    SpinRun run;
    run.screenshot("spin_to_win");
    EXPECT_NE(run.h.findText("Runs x 200 Coins"), nullptr);
    EXPECT_TRUE(run.gm->isgatchGame);
    run.proceed();
    EXPECT_EQ(GameStates::currentState, GAME_STATE::SPIN_TO_WIN) << "no package ticked";
    // Two rows are ticked in turn without a frame between them, and only the later one may stay
    // selected. The selection flags change with the tap itself, while currentIndex and
    // purchasedBalls are read after one more frame; package 4 stands for 36 balls.
    run.tick(2);
    run.tick(4);
    EXPECT_FALSE(run.gm->buttonList[2].isSelected);
    EXPECT_TRUE(run.gm->buttonList[4].isSelected);
    run.h.runFrames(1);
    EXPECT_EQ(run.gm->currentIndex, 4);
    EXPECT_EQ(run.gm->purchasedBalls, 36);
    run.tick(4);
    run.h.runFrames(1);
    EXPECT_FALSE(run.gm->isAllowContinue) << "tapping the ticked package unticks it";
    run.tapRect(93, 542, 162, 83);
    EXPECT_EQ(GameStates::currentState, GAME_STATE::HIT_N_SCORE_SUB_MENU);
}

TEST(SpinToWin, ThePriceIsCheckedButNotTaken) {
    SpinRun run;
    // Exactly 1000 coins is the lowest balance that gets package 1 through, since the next test is
    // turned away with 999. The two balance checks after the load expect the same 1000.
    run.setWallet(1000);
    GachaManager* game = run.play(1);
    ASSERT_NE(game, nullptr) << "the mini game's scene is loaded";
    EXPECT_EQ(run.gm->Total_Coins, 1000);
    EXPECT_EQ(mvz::prefs().getInt("Initial_coin"), 1000);
    EXPECT_EQ(GachaManager::totalBalls, 12);
    EXPECT_EQ(game->rewardValue, 100);
    EXPECT_FALSE(run.gm->isLoading) << "the loading picture goes";
}

TEST(SpinToWin, ShortOfThePriceThePopupLeadsToTheStoreAndBack) {
    SpinRun run;
    run.setWallet(999);
    EXPECT_EQ(run.play(1), nullptr);
    EXPECT_NE(run.h.findText("  Insufficient coins !\n\nBuy or Win more Coins ! "), nullptr);
    // With the popup open, a tap on row 0 must not reach the rows beneath it, so package 1 keeps
    // its tick.
    run.tick(0);
    EXPECT_TRUE(run.gm->buttonList[1].isSelected) << "the rows wait under the popup";
    run.tapRect(400, 370, 151, 69);
    ASSERT_EQ(GameStates::currentState, GAME_STATE::STORE);
    run.h.runFrames(2);
    run.tapRect(23, 435, 163, 68);  // the store's Back
    EXPECT_EQ(GameStates::currentState, GAME_STATE::SPIN_TO_WIN);
}

// The reel turns four seconds and lands on the fifth tick; the outcome then
// stands 0.75 s before the next spin.
TEST(SpinToWin, TheReelLandsOnTheFifthTickAndTheOutcomeHolds) {
    SpinRun run;
    GachaManager* game = run.play(1);
    ASSERT_NE(game, nullptr);
    run.screenshot("spin_ready");
    // An a of 50 falls in the runs table and a b of 96 is the lowest value that gives a six there.
    mvz::rng().script({50, 96});
    run.pressSpin();
    EXPECT_TRUE(game->isSpinning);
    // The ball is taken and stored at the press, long before the reel lands, so 12 has already
    // become 11 here.
    EXPECT_EQ(mvz::prefs().getInt("totalBalls"), 11);
    // At 3.9 s the counter reads 4 and there is no outcome yet; 0.15 s later, at 4.05 s, it reads
    // 5 and the six is scored. The two waits sit closely on either side of the four-second mark,
    // so a change in tick length breaks one of them.
    run.h.runSeconds(3.9);
    EXPECT_EQ(GachaManager::spinningTime, 4.0f);
    EXPECT_TRUE(game->gachaOutput.empty());
    run.screenshot("spin_reel");
    run.h.runSeconds(0.15);
    EXPECT_EQ(GachaManager::spinningTime, 5.0f);
    EXPECT_EQ(game->gachaOutput, "Six Runs");
    EXPECT_EQ(mvz::prefs().getInt("totlaRunsGains"), 6);
    EXPECT_TRUE(game->isSpinning) << "the outcome holds";
    run.pressSpin();
    EXPECT_EQ(GachaManager::totalBalls, 11) << "no spin during the hold";
    // The outcome came at about 4.0 s and holds 0.75 s. This wait ends near 4.6 s, still inside
    // the hold, and the next 0.2 s passes its end at about 4.75 s.
    run.h.runSeconds(0.55);
    EXPECT_TRUE(game->isSpinning);
    run.h.runSeconds(0.2);
    EXPECT_FALSE(game->isSpinning);
    run.h.runSeconds(1.0);
    EXPECT_EQ(GachaManager::spinningTime, 5.0f) << "the ticks stopped";
    // Six runs at 100 coins a run.
    EXPECT_NE(run.h.findText("600"), nullptr) << "the coins so far";
}

// Every row of both tables at its edges: a (1-90 runs table, 91-98 no-ball
// table, 99 wicket), then b.
TEST(SpinToWin, EveryOutcomeAtTheEdgesOfItsRow) {
    struct Case {
        int a, b;
        const char* outcome;
        // A wicket empties the ball count at once, so 12 becomes 0. No-balls and extra spins leave
        // it at 12, because the ball taken at the press is given back.
        int runs, balls;  // balls left after the ball (12 to start)
        const char* eyes;
        const char* mouth;
        bool fireworks;
    };
    // With a from 1 to 90, b means wicket 1-5, no run 6-30, one 31-45, two 46-60, three 61-70,
    // four 71-75, no-ball 76-85, extra spin 86-95 and six 96-99. With a from 91 to 98, b means a
    // no-ball with one run up to 85, with two 86-90, with three 91-97, and a wicket from 98. The
    // no-ball itself adds one run, so a no-ball with three runs scores 4.
    const Case cases[] = {
        {1, 1, "Wicket", 0, 0, "TEX_WICKET", "TEX_YOU_LOSE", false},
        {90, 5, "Wicket", 0, 0, "TEX_WICKET", "TEX_YOU_LOSE", false},
        {90, 6, "0Run", 0, 11, "TEX_YOU_WIN", "TEX_0RUN", false},
        {1, 30, "0Run", 0, 11, "TEX_YOU_WIN", "TEX_0RUN", false},
        {1, 31, "1Run", 1, 11, "TEX_YOU_WIN", "TEX_1RUN", false},
        {1, 45, "1Run", 1, 11, "TEX_YOU_WIN", "TEX_1RUN", false},
        {1, 46, "2Runs", 2, 11, "TEX_YOU_WIN", "TEX_2RUNS", false},
        {1, 60, "2Runs", 2, 11, "TEX_YOU_WIN", "TEX_2RUNS", false},
        {1, 61, "3Runs", 3, 11, "TEX_YOU_WIN", "TEX_3RUNS", false},
        {1, 70, "3Runs", 3, 11, "TEX_YOU_WIN", "TEX_3RUNS", false},
        {1, 71, "Four Runs", 4, 11, "TEX_YOU_WIN", "TEX_4RUNS", true},
        {1, 75, "Four Runs", 4, 11, "TEX_YOU_WIN", "TEX_4RUNS", true},
        {1, 76, "TEX_NO_BALL", 1, 12, "TEX_COIN", "TEX_NO_BALL", false},
        {1, 85, "TEX_NO_BALL", 1, 12, "TEX_COIN", "TEX_NO_BALL", false},
        {1, 86, "TEX_EXTRA_SPIN", 0, 12, "TEX_COIN", "TEX_EXTRA_SPIN", true},
        {1, 95, "TEX_EXTRA_SPIN", 0, 12, "TEX_COIN", "TEX_EXTRA_SPIN", true},
        {1, 96, "Six Runs", 6, 11, "TEX_YOU_WIN", "TEX_6RUNS", true},
        {90, 99, "Six Runs", 6, 11, "TEX_YOU_WIN", "TEX_6RUNS", true},
        {91, 1, "TEX_NO_BALL_1_RUN", 2, 12, "TEX_COIN", "TEX_NO_BALL_1_RUN", false},
        {98, 85, "TEX_NO_BALL_1_RUN", 2, 12, "TEX_COIN", "TEX_NO_BALL_1_RUN", false},
        {91, 86, "TEX_NO_BALL_2_RUN", 3, 12, "TEX_COIN", "TEX_NO_BALL_2_RUN", false},
        {91, 90, "TEX_NO_BALL_2_RUN", 3, 12, "TEX_COIN", "TEX_NO_BALL_2_RUN", false},
        {91, 91, "TEX_NO_BALL_3_RUN", 4, 12, "TEX_COIN", "TEX_NO_BALL_3_RUN", false},
        {98, 97, "TEX_NO_BALL_3_RUN", 4, 12, "TEX_COIN", "TEX_NO_BALL_3_RUN", false},
        {91, 98, "Wicket", 0, 0, "TEX_WICKET", "TEX_YOU_LOSE", false},
        {98, 99, "Wicket", 0, 0, "TEX_WICKET", "TEX_YOU_LOSE", false},
        {99, 1, "Wicket", 0, 0, "TEX_WICKET", "TEX_YOU_LOSE", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("a " + std::to_string(c.a) + " b " + std::to_string(c.b));
        // A new game for each row keeps the expected figures absolute: 12 balls and no runs before
        // the press, with no fireworks or face textures left from the row before.
        SpinRun run;
        GachaManager* game = run.play(1);
        ASSERT_NE(game, nullptr);
        mvz::rng().script({static_cast<double>(c.a), static_cast<double>(c.b)});
        run.pressSpin();
        // Stops just after the reel lands and well inside the 0.75 s hold, so the face and
        // fireworks are read while the outcome still stands.
        run.h.runSeconds(4.05);
        EXPECT_EQ(mvz::rng().scriptedLeft(), c.a == 99 ? 1u : 0u) << "a wicket on a needs no b";
        mvz::rng().clearScript();
        EXPECT_EQ(game->gachaOutput, c.outcome);
        EXPECT_EQ(game->totlaRunsGains, c.runs);
        EXPECT_EQ(GachaManager::totalBalls, c.balls);
        EXPECT_EQ(SpinRun::textureOf("left_Eye"), std::string("TEXTURES/") + c.eyes);
        EXPECT_EQ(SpinRun::textureOf("right_Eye"), std::string("TEXTURES/") + c.eyes);
        EXPECT_EQ(SpinRun::textureOf("Mouth"), std::string("TEXTURES/") + c.mouth);
        EXPECT_EQ(SpinRun::fireworksShown(), c.fireworks ? 1 : 0);
        // Goes past the end of the hold. The stored balls and runs must then agree with the live
        // ones, and a wicket must have brought up its end popup and removed the spin button.
        run.h.runSeconds(1.0);
        EXPECT_EQ(mvz::prefs().getInt("totalBalls"), c.balls);
        EXPECT_EQ(mvz::prefs().getInt("totlaRunsGains"), c.runs);
        if (c.balls == 0) {
            EXPECT_TRUE(game->isPopUpEnable) << "a wicket ends the game";
            EXPECT_EQ(run.h.findControl("TEXTURES/BTN_SPIN"), nullptr);
        }
        if (c.fireworks) {
            // Together with the second already waited, this is about 5.5 s after the outcome, just
            // over the fireworks' five seconds.
            run.h.runSeconds(4.5);
            EXPECT_EQ(SpinRun::fireworksShown(), 0) << "the fireworks go after five seconds";
        }
    }
}

TEST(SpinToWin, TwelveBallsAndThirtySevenRunsPay3700) {
    SpinRun run;
    run.setWallet(1000);
    GachaManager* game = run.play(1);
    ASSERT_NE(game, nullptr);
    // Six sixes, a single and five dots use exactly 12 balls and make 36 + 1 + 0 = 37 runs. At 100
    // coins each that pays 3700, taking the wallet from 1000 to 4700.
    for (int i = 0; i < 6; ++i) run.spin(1, 96);  // sixes
    run.spin(1, 31);                              // one
    for (int i = 0; i < 5; ++i) run.spin(1, 6);   // dots
    ASSERT_EQ(GachaManager::totalBalls, 0);
    ASSERT_TRUE(game->isPopUpEnable);
    EXPECT_NE(run.h.findTexture("TEX_GACHA_WIN"), nullptr);
    EXPECT_NE(run.h.findText("37 x 100 = 3700"), nullptr);
    run.screenshot("spin_end");
    run.tapRect(420, 495, 132, 75);
    EXPECT_EQ(run.gm->Total_Coins, 4700);
    EXPECT_EQ(mvz::prefs().getInt("Initial_coin"), 4700);
    // The payment must already be written out when the popup closes, not left waiting for a later
    // save.
    EXPECT_FALSE(mvz::prefs().hasUnflushedChanges());
    EXPECT_EQ(GameStates::currentState, GAME_STATE::HIT_N_SCORE_SUB_MENU);
    // The state has changed but no frame has run since, so the old scene may still receive this
    // tap. The balance has to stay at 4700 after it.
    run.tapRect(420, 495, 132, 75);  // a second tap before the menu loads
    run.h.runFrames(3);
    EXPECT_EQ(GachaManager::SharedInstance(), nullptr) << "back in the menu scene";
    EXPECT_EQ(run.gm->Total_Coins, 4700) << "paid once";
}

TEST(SpinToWin, AWicketEndsWithItsPictureAndPaysWhatWasCollected) {
    struct Case {
        std::vector<std::pair<int, int>> balls;
        const char* picture;
        int paid;
    };
    // The first case is out at once with nothing collected, so there is no sum to show. The second
    // takes two runs before its wicket, and those are still paid: 2 x 100 = 200 on top of 5000.
    for (const Case& c : {Case{{{99, 1}}, "TEX_TRY_AGAIN", 0}, Case{{{1, 46}, {1, 1}}, "TEX_GACHA_LOSE", 200}}) {
        SCOPED_TRACE(c.picture);
        SpinRun run;
        run.setWallet(5000);
        GachaManager* game = run.play(0);
        ASSERT_NE(game, nullptr);
        for (auto [a, b] : c.balls) run.spin(a, b);
        ASSERT_TRUE(game->isPopUpEnable);
        EXPECT_NE(run.h.findTexture(c.picture), nullptr);
        EXPECT_EQ(run.h.findTextContaining(" x 100 = ") != nullptr, c.paid > 0);
        run.tapRect(420, 495, 132, 75);
        EXPECT_EQ(run.gm->Total_Coins, 5000 + c.paid);
    }
}

// A no-ball or an extra spin on the last ball gives one more.
TEST(SpinToWin, ABallWonOnTheLastBallPlaysOn) {
    // 76 opens the no-ball row and 86 the extra-spin row. Package 0 has five balls, so four dots
    // leave one; the fifth press takes it and the outcome gives it back. The closing single uses
    // it up and ends the game.
    for (int b : {76, 86}) {
        SCOPED_TRACE(b);
        SpinRun run;
        GachaManager* game = run.play(0);
        ASSERT_NE(game, nullptr);
        for (int i = 0; i < 4; ++i) run.spin(1, 6);
        run.spin(1, b);
        EXPECT_EQ(GachaManager::totalBalls, 1);
        EXPECT_FALSE(game->isPopUpEnable);
        run.spin(1, 31);
        EXPECT_EQ(GachaManager::totalBalls, 0);
        EXPECT_TRUE(game->isPopUpEnable);
    }
}

TEST(SpinToWin, LeavingPaysTheRunsSoFarButNothingOfTheRunningSpin) {
    SpinRun run;
    run.setWallet(1000);
    GachaManager* game = run.play(1);
    ASSERT_NE(game, nullptr);
    run.spin(1, 96);
    run.spin(1, 71);
    ASSERT_EQ(game->totlaRunsGains, 10);
    // Scripts a six that must never be paid. Leaving one second into the reel pays the 6 + 4 runs
    // already landed, so 1000 becomes 2000.
    mvz::rng().script({1, 96});
    run.pressSpin();
    run.h.runSeconds(1);
    run.tapRect(25, 588, 98, 42);  // Back, the reel still turning
    EXPECT_TRUE(game->isBack);
    EXPECT_NE(run.h.findText("Do you Want to return to \n\n     Previous Menu ?"), nullptr);
    run.tapRect(420, 345, 146, 59);  // Yes
    EXPECT_EQ(run.gm->Total_Coins, 2000) << "10 runs x 100";
    EXPECT_EQ(GameStates::currentState, GAME_STATE::HIT_N_SCORE_SUB_MENU);
    // Runs beyond the moment the abandoned reel would have landed, to show that it neither scores
    // nor pays after the scene has gone.
    run.h.runSeconds(4);
    EXPECT_EQ(run.gm->Total_Coins, 2000);
    EXPECT_EQ(GachaManager::SharedInstance(), nullptr);
    mvz::rng().clearScript();
}

TEST(SpinToWin, NoOnTheLeavePopupAndTheBackKey) {
    SpinRun run;
    GachaManager* game = run.play(0);
    ASSERT_NE(game, nullptr);
    run.h.back();
    run.h.runFrames(1);
    EXPECT_TRUE(game->isBack) << "the back key asks to leave";
    // No sits 70 units below Yes on this popup, so the tap differs from the leaving test's in its
    // y alone.
    run.tapRect(420, 415, 146, 59);  // No
    EXPECT_FALSE(game->isBack);
    EXPECT_NE(GachaManager::SharedInstance(), nullptr);
    run.spin(1, 31);
    EXPECT_EQ(game->totlaRunsGains, 1) << "the game goes on";
}

// The background's width by the screen's; the coins per run by the ball count.
TEST(SpinToWin, ScreenWidthAndBallCountTables) {
    SpinRun run;
    GachaManager* game = run.play(0);
    ASSERT_NE(game, nullptr);
    mvz::GameObject* bg = mvz::engine().find("TEX_BG");
    ASSERT_NE(bg, nullptr);
    struct Width { int pixels; float scale; };
    // The scale does not simply grow with the width: 960 pixels gives 14.5 but 1000 gives 13.0,
    // and 1280 and 1920 share 15.0. The height scale must stay the same throughout.
    for (const Width w : {Width{800, 12.15f}, Width{888, 13.0f}, Width{1000, 13.0f}, Width{960, 14.5f},
                          Width{1024, 13.36f}, Width{1280, 15.0f}, Width{1920, 15.0f}}) {
        SCOPED_TRACE(w.pixels);
        game->setScreenResolution(w.pixels);
        EXPECT_FLOAT_EQ(bg->transform().localScale().x, w.scale);
        EXPECT_FLOAT_EQ(bg->transform().localScale().z, 9.051362f);
    }
    struct Count { int balls, reward; };
    // The first six counts earn 100, 150 or 200 coins a run; 7 and 0 are not in the table and give
    // 0.
    for (const Count c : {Count{5, 100}, Count{12, 100}, Count{20, 100}, Count{28, 150}, Count{36, 150},
                          Count{50, 200}, Count{7, 0}, Count{0, 0}}) {
        EXPECT_EQ(GachaManager::rewardFor(c.balls), c.reward) << c.balls;
    }
}

TEST(SpinToWin, TheMusicFollowsTheSoundSetting) {
    for (int off : {0, 1}) {
        SCOPED_TRACE(off);
        SpinRun run;
        // The stored value works the opposite way to its key's name: 1 mutes the music and 0 lets
        // it be heard. It is set before the scene loads, and a muted source is still expected to
        // be playing.
        mvz::prefs().setInt("soundON", off);
        ASSERT_NE(run.play(0), nullptr);
        mvz::AudioSource* music = mvz::audioSourceOf(mvz::engine().find("BGSound"));
        ASSERT_NE(music, nullptr);
        EXPECT_EQ(music->mute(), off == 1);
        EXPECT_TRUE(music->isPlaying());
        run.spin(99);  // a wicket stops it
        EXPECT_FALSE(music->isPlaying());
    }
}

}  // namespace
