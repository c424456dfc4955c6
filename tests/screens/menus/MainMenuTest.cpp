// The main menu: its gates, mode entries, the Return key, the notice plates
// and the hit-and-score sub-menu.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/store/PrefStore.h"
#include "shell/GUIManager.h"
#include "shell/gui.h"
#include "tests/screens/menus/FrontEndRun.h"
#include "tests/support/FramePixels.h"

namespace {

using menustest::FrontEndRun;

// Taps through the main menu and checks which screen, match scene, stored key or manager field
// results. A FrontEndRun boots the menu with the Play Live popup up, which holds back the gated
// buttons, so most tests dismiss it first and then set flags or preferences for the case at hand.
// Cases that leave the menu get a run of their own. Later tests reach past the buttons to the
// ground object behind the menu, the stored player level and the sliding settings panel.
struct MenuButton {
    const char* name;
    float x, y, w, h;
    GAME_STATE opens;
};

// The buttons that act only with no popup of any kind up (gate A).
const MenuButton kGatedButtons[] = {
    {"about us", 868, 548, 84, 85, GAME_STATE::ABOUT_US},
    {"help", 23, 550, 84, 85, GAME_STATE::HELP},
    {"settings", 870, 5, 84, 85, GAME_STATE::SETTINGS},
    {"store", 123, 550, 84, 85, GAME_STATE::STORE},
    {"achievements", 223, 550, 84, 85, GAME_STATE::ACHIEVEMENTS},
    {"quick match", 80, 164, 309, 70, GAME_STATE::SELECT_TEAM},
    {"quick challenge", 110, 243, 306, 72, GAME_STATE::SELECT_TEAM_TOUR},
};

TEST(MainMenu, EveryButtonWaitsForThePlayLivePopupThenOpensItsScreen) {
    for (const MenuButton& b : kGatedButtons) {
        SCOPED_TRACE(b.name);
        FrontEndRun run;
        ASSERT_TRUE(run.gm->isShowPlayLive_PopUp);
        ASSERT_NE(run.h.findTextContaining("Next MVZ Match : 5 May 2019 at 7:30 PM IST"), nullptr);
        run.tapRect(b.x, b.y, b.w, b.h);
        EXPECT_EQ(GameStates::currentState, GAME_STATE::MAIN_MENU) << "inert under the popup";
        run.dismissPlayLive();
        EXPECT_FALSE(run.gm->isShowPlayLive_PopUp);
        EXPECT_EQ(run.h.findTextContaining("Next MVZ Match"), nullptr);
        // The same tap as before, so the dismissed popup is the only thing that differs.
        run.tapRect(b.x, b.y, b.w, b.h);
        EXPECT_EQ(GameStates::currentState, b.opens);
    }
}

// The player picture on the menu's right half leaves the game's name above
// it and the About button below it in full view (gold letters and frame).
TEST(MainMenu, ThePlayerPictureLeavesTheNameAndTheAboutButtonInView) {
    FrontEndRun run;
    run.dismissPlayLive();
    run.h.runFrames(1);
    EXPECT_GT(framepixels::goldPixels(run.h, 450, 85, 164, 90), 1500) << "MVZ CRICKET";
    // Looks only at the top 30 of the button's 85 units, the part nearest to the picture above it.
    EXPECT_GT(framepixels::goldPixels(run.h, 868, 548, 84, 30), 150) << "the About button's top frame";
}

TEST(MainMenu, AMessagePopupHoldsTheGatedButtonsButNotFunModeOrVideo) {
    {
        FrontEndRun run;
        run.dismissPlayLive();
        // Raised after Play Live is gone, so any effect on the buttons comes from this other kind
        // of popup.
        GameManager::currentPopUp(POP_TYPE::LIVEMATCH_MESSAGE);
        auto& log = mvz::logger();
        // The video request is seen only through its log line, so debug output must be on, and the
        // capture is emptied to make the count start from zero.
        log.setDebugEnabled(true);
        log.clearCapture();
        run.tapRect(775, 550, 84, 85);  // watch video
        EXPECT_EQ(log.countCaptured("PluginManager::ShowRewarded"), 1u);
        run.tapRect(80, 164, 309, 70);  // quick match
        EXPECT_EQ(GameStates::currentState, GAME_STATE::MAIN_MENU);
        // Comes last because it leaves the menu for the fun match; the two taps before it stay on
        // the menu.
        run.tapRect(140, 326, 305, 69);  // fun-n-earn
        EXPECT_EQ(GameStates::currentState, GAME_STATE::INGAME);
        EXPECT_EQ(run.funGameLoads, 1);
    }
    {
        // Under the exit popup the whole menu is inert.
        FrontEndRun run;
        run.dismissPlayLive();
        GUIManager::SharedInstance()->store_popup_exit = true;
        run.tapRect(870, 5, 84, 85);  // settings
        EXPECT_EQ(GameStates::currentState, GAME_STATE::MAIN_MENU);
    }
}

TEST(MainMenu, ThePlayLiveEntryIsDrawnDisabledAndCannotBePressed) {
    FrontEndRun run;
    run.dismissPlayLive();
    const mvz::ControlRecord* entry = run.h.findControl("BTN_WEEKLY_TOUR_NORMAL");
    ASSERT_NE(entry, nullptr);
    EXPECT_FALSE(entry->enabled);
    // The entry is also tapped at its place, since a control recorded as disabled could still have
    // an effect when pressed.
    run.tapRect(170, 405, 306, 70);
    EXPECT_EQ(GameStates::currentState, GAME_STATE::MAIN_MENU);
    EXPECT_FALSE(run.gm->isPlayingLive);
    // Nothing was greyed but the entry: the menu's other buttons are live.
    const mvz::ControlRecord* quick = run.h.findControl("BTN_QUICK_MATCH_NORMAL");
    ASSERT_NE(quick, nullptr);
    EXPECT_TRUE(quick->enabled);
    run.screenshot("main_menu");
}

TEST(MainMenu, ASavedMatchIsOfferedOnlyWhenBothItsKeysAreSet) {
    struct Case {
        const char* prefix;
        int offer, saved;
        float x, y, w, h;
        bool offered;
    };
    const Case cases[] = {
        {"Q", 1, 1, 80, 164, 309, 70, true},   {"Q", 1, 0, 80, 164, 309, 70, false},
        {"Q", 0, 1, 80, 164, 309, 70, false},  {"H", 1, 1, 140, 326, 305, 69, true},
        {"H", 0, 1, 140, 326, 305, 69, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.prefix) + std::to_string(c.offer) + std::to_string(c.saved));
        FrontEndRun run;
        run.dismissPlayLive();
        auto& prefs = mvz::prefs();
        // Prefix and name form the key, such as QisShowGameSaveDataPopup. Both keys are written
        // after the menu is up, so the tap has to read the stored values at that moment.
        prefs.setInt(std::string(c.prefix) + "isShowGameSaveDataPopup", c.offer);
        prefs.setInt(std::string(c.prefix) + "FistSaveData", c.saved);
        run.tapRect(c.x, c.y, c.w, c.h);
        EXPECT_EQ(run.gm->DataPrefix, c.prefix);
        if (c.offered) {
            EXPECT_EQ(GameStates::currentState, GAME_STATE::GAMEDATASAVE_POPUP);
        } else {
            // Where the tap leads without a saved match isn't fixed here, only that the offer
            // stays away.
            EXPECT_NE(GameStates::currentState, GAME_STATE::GAMEDATASAVE_POPUP);
        }
        // Checked for the quick match alone: choosing it marks the selection only when a saved
        // match is offered.
        if (std::string(c.prefix) == "Q") EXPECT_EQ(prefs.getInt("QuickMatchSelected"), c.offered ? 1 : 0);
    }
}

TEST(MainMenu, FunModeIsThreeOversOfBattingForTeamZeroAgainstTeamOne) {
    FrontEndRun run;
    run.dismissPlayLive();
    // A different opponent is set beforehand, so the 1 found at the end must come from fun mode
    // itself.
    run.gm->opponentTeamIndex = 5;
    run.h.store().mark();
    run.tapRect(140, 326, 305, 69);
    run.h.runFrames(2);
    EXPECT_EQ(run.funGameLoads, 1);
    EXPECT_EQ(run.inGameLoads, 0);
    auto& prefs = mvz::prefs();
    EXPECT_EQ(prefs.getString("DataPrefix"), "H");
    // The default -1 tells a key that was never written from one written as 0, which matters for
    // team 0 here and for the zero flags below.
    EXPECT_EQ(prefs.getInt("HplayerTeamIndex", -1), 0);
    EXPECT_EQ(prefs.getInt("HopponentTeamIndex", -1), 1);
    EXPECT_EQ(prefs.getInt("HGroundIndex", -1), 1);
    EXPECT_EQ(prefs.getInt("HTotalOversToPlay", -1), 3);
    // Of the three innings flags just this one is 1, so the match is a batting innings only.
    EXPECT_EQ(prefs.getInt("HisBattingOnly", -1), 1);
    EXPECT_EQ(prefs.getInt("HisBowlingOnly", -1), 0);
    EXPECT_EQ(prefs.getInt("HisBattingBowling", -1), 0);
    EXPECT_EQ(prefs.getInt("HisPlayerBatting", -1), 1);
    EXPECT_TRUE(run.gm->isFunMode);
    EXPECT_TRUE(run.gm->isBackview);
    EXPECT_EQ(run.gm->OverLimit, 1);
    EXPECT_EQ(run.gm->opponentTeamIndex, 1);
}

TEST(MainMenu, ReturnKeyStartsAQuickMatchFromTheMenuOnly) {
    struct Case {
        int coins;
        GAME_STATE opens;
    };
    // The pair sits on both sides of the limit: 100 coins still open the team choice and 99 give
    // the popup.
    for (const Case c : {Case{100, GAME_STATE::SELECT_TEAM}, Case{99, GAME_STATE::INSUFFICIENT_POPUP}}) {
        SCOPED_TRACE(c.coins);
        FrontEndRun run;
        run.dismissPlayLive();
        run.gm->Total_Coins = c.coins;
        // Set so that its clearing shows: the key must leave fun mode and take the prefix Q even
        // when the coins don't suffice.
        run.gm->isFunMode = true;
        run.h.pressReturn();
        run.h.runFrames(1);
        EXPECT_EQ(GameStates::currentState, c.opens);
        EXPECT_EQ(run.gm->DataPrefix, "Q");
        EXPECT_FALSE(run.gm->isFunMode);
        if (c.opens == GAME_STATE::INSUFFICIENT_POPUP) {
            EXPECT_NE(run.h.findText("You Need To Have Mininum 5000 Coins To Play Live "), nullptr);
        }
    }
    // Anywhere else the key leaves the running mode alone.
    FrontEndRun run;
    run.dismissPlayLive();
    // A running tournament is set up by hand. Had the key acted here, the prefix would have become
    // Q.
    run.gm->DataPrefix = "T";
    run.gm->isPlayingTournament = true;
    GameStates::SetCurrent_State_TO(GAME_STATE::PAUSE_MENU);
    run.h.pressReturn();
    run.h.runFrames(1);
    EXPECT_EQ(GameStates::currentState, GAME_STATE::PAUSE_MENU);
    EXPECT_EQ(run.gm->DataPrefix, "T");
    EXPECT_TRUE(run.gm->isPlayingTournament);
}

TEST(MainMenu, ANoticePlateRisesHoldsThreeSecondsSinksAndClearsItsFlag) {
    FrontEndRun run;
    run.dismissPlayLive();
    run.gm->isInsufficientBal = true;
    run.h.runFrames(1);
    // The plate rises 4 units a frame, so the first frame gives 4 and fifteen more give 16 x 4 =
    // 64, its full height.
    EXPECT_FLOAT_EQ(run.gm->PlateOffset, 4.0f);
    ASSERT_NE(run.h.findText("You need minimum 5000 coins to participate "), nullptr);
    run.h.runFrames(15);
    EXPECT_FLOAT_EQ(run.gm->PlateOffset, 64.0f);
    // Together with the 0.2 seconds below this brackets the hold: at 2.9 seconds the plate hasn't
    // moved, at 3.1 it is sinking.
    run.h.runSeconds(2.9);
    EXPECT_FLOAT_EQ(run.gm->PlateOffset, 64.0f) << "held for 3 s";
    run.h.runSeconds(0.2);
    EXPECT_LT(run.gm->PlateOffset, 64.0f);
    // The flag stays set while the plate sinks and is cleared only once it is down; dropping it
    // earlier would end the plate in mid-air.
    EXPECT_TRUE(run.gm->isInsufficientBal);
    run.h.runFrames(20);
    EXPECT_FALSE(run.gm->isInsufficientBal);
    EXPECT_FLOAT_EQ(run.gm->PlateOffset, 0.0f);
    // The flag fell during an earlier frame, so one more is drawn before looking for the plate's
    // picture.
    run.h.runFrames(1);
    EXPECT_EQ(run.h.findTexture("TEX_QUICKMATCH_POPUP"), nullptr);
}

// The back key answers the sub-menu's Back, as its button does: straight to
// the menu, no return-to-menu confirmation.
TEST(MainMenu, TheHitAndScoreSubMenuReturnsByTheBackKeyAndByItsButton) {
    for (bool byKey : {true, false}) {
        SCOPED_TRACE(byKey ? "the back key" : "the Back button");
        FrontEndRun run;
        run.dismissPlayLive();
        GameStates::SetCurrent_State_TO(GAME_STATE::HIT_N_SCORE_SUB_MENU);
        run.h.runFrames(1);
        if (byKey) {
            run.h.back();
            run.h.runFrames(2);
        } else {
            run.tapRect(48, 542, 162, 83);
        }
        EXPECT_EQ(GameStates::currentState, GAME_STATE::MAIN_MENU);
        // The press must be consumed by the sub-menu, or the main menu would answer the same key.
        EXPECT_FALSE(gui::isBackKeyPressed);
        EXPECT_EQ(run.h.findTexture("TEX_QUIT_GAME_BG"), nullptr) << "no return-to-menu confirmation";
        // It was dismissed at the start of the run, so this shows that returning to the menu
        // brings the popup up again.
        EXPECT_TRUE(run.gm->isShowPlayLive_PopUp);
    }
}

}  // namespace

namespace {

TEST(MainMenu, TheGroundBehindTheMenuIsShownAndFoundAgainInANewMenuScene) {
    menustest::FrontEndRun run;
    run.h.runFrames(1);
    EXPECT_EQ(run.gm->GroundObject, nullptr) << "a scene without the ground is tried again";
    mvz::GameObject* ground = nullptr;
    run.h.boot([&] { ground = mvz::engine().createObject("BRIT OVAL"); });
    // Created hidden, so that finding it active afterwards proves that the menu switched it on.
    ground->setActive(false);
    run.h.runFrames(1);
    EXPECT_EQ(run.gm->GroundObject, ground);
    EXPECT_TRUE(ground->activeSelf());

    // Back from a match: the menu scene, and its ground, are new.
    mvz::engine().registerScene("MainMenu", 0, [] {
        buildMainMenuSceneObjects();
        mvz::engine().createObject("BRIT OVAL")->setActive(false);
    });
    // Loading the scene again replaces its objects while the manager stays the same one. Its
    // ground pointer then refers to the old scene's object and has to be looked up anew.
    ASSERT_TRUE(mvz::engine().loadScene("MainMenu"));
    run.h.runFrames(3);
    ASSERT_EQ(GameManager::SharedInstance(), run.gm);
    ASSERT_NE(run.gm->GroundObject, nullptr);
    EXPECT_TRUE(run.gm->GroundObject->activeSelf());
    // Compared with a fresh search by name, because a non-null pointer alone could still be the
    // old ground.
    EXPECT_EQ(run.gm->GroundObject, mvz::engine().find("BRIT OVAL"));
}

}  // namespace

namespace {

TEST(MainMenu, StoredLevelFollowsTheRunBandsAndEdgesWriteNothing) {
    struct Case {
        int runs, level;  // level 0: nothing written (the stored 7 stays)
    };
    // The bands exclude their edges: 101 and 199 give level 2, but exactly 100, 500 or 2700 runs
    // match no band and leave the stored level alone. Above 2700 the level stays at 15, however
    // many runs there are.
    const Case cases[] = {{50, 0},    {100, 0},  {101, 2},  {199, 2},  {250, 3},  {500, 0}, {501, 6},
                          {1499, 10}, {1501, 11}, {2699, 14}, {2700, 0}, {2701, 15}, {9000, 15}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.runs);
        menustest::FrontEndRun run;
        // No case expects 7 as a computed level, so reading 7 afterwards means that nothing was
        // written.
        mvz::prefs().setInt("Total_level", 7);
        mvz::prefs().setInt("Total_Runs", c.runs);
        run.gm->GetTotal_Level();
        EXPECT_EQ(run.gm->Total_level, c.level == 0 ? 7 : c.level);
        EXPECT_EQ(run.gm->Total_Runs, c.runs);
    }
}

TEST(MainMenu, TheSettingsPanelSlideStepsAHundredAFrameAndRests) {
    menustest::FrontEndRun run;
    run.gm->setX = -100.0f;
    run.gm->moveOut = 0;
    // Seven steps of 100 from -100 would reach -800; the slide stops at -724 and moveOut turns
    // from 0, moving out, to -1, at rest.
    run.h.runFrames(7);
    EXPECT_FLOAT_EQ(run.gm->setX, -724.0f);
    EXPECT_EQ(run.gm->moveOut, -1);
    run.gm->moveOut = 1;
    // Moving in with moveOut at 1, three steps give -724 + 300 = -424.
    run.h.runFrames(3);
    EXPECT_FLOAT_EQ(run.gm->setX, -424.0f);
    // Five frames would do, the last one cut short at 0; the remaining ones show that the panel
    // doesn't run past it.
    run.h.runFrames(10);
    EXPECT_FLOAT_EQ(run.gm->setX, 0.0f);
    GameStates::SetCurrent_State_TO(GAME_STATE::SETTINGS);
    // No frame runs after the switch, so the state change itself resets the panel instead of
    // letting it slide out.
    EXPECT_FLOAT_EQ(run.gm->setX, -724.0f) << "every screen change puts the panel away";
    EXPECT_EQ(run.gm->moveOut, -1);
}

}  // namespace
