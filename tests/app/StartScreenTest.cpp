// `mvz --screen NAME`: from the main menu of a normal start to the named
// screen, once.

#include "app/StartScreen.h"

#include <gtest/gtest.h>

#include "app/GameScenes.h"
#include "shell/GameStates.h"
#include "tests/support/GameHarness.h"

namespace mvz {
namespace {

TEST(StartScreen, NamesAreTheMembersLetterForLetter) {
    EXPECT_EQ(StartScreen::named("SETTINGS"), GAME_STATE::SETTINGS);
    EXPECT_EQ(StartScreen::named("LOADING"), GAME_STATE::LOADING);
    EXPECT_EQ(StartScreen::named("NONE"), GAME_STATE::NONE);
    for (const char* bad : {"settings", "SETTINGS ", "", "NOSUCH", "41"})
        EXPECT_FALSE(StartScreen::named(bad).has_value()) << "'" << bad << "'";
    const std::string all = StartScreen::names();
    EXPECT_EQ(all.rfind("LOADING SOUND_ONOFF ", 0), 0u) << all;
    EXPECT_TRUE(all.ends_with(" PLAY_LIVE_RULES NONE")) << all;
}

struct Case {
    GAME_STATE screen;
    const char* drawn;  // a picture only that screen draws
    const char* leave;  // its button back to the menu
};

class StartScreenJump : public ::testing::TestWithParam<Case> {};

// The menu comes up first, then the screen; leaving it leads back to the menu
// for good.
TEST_P(StartScreenJump, ShowsTheScreenOnceTheMenuIsUp) {
    GameHarness h;
    registerGameScenes();
    StartScreen jump(GetParam().screen);
    ASSERT_TRUE(h.bootScene("MainMenu"));
    bool menuSeen = false;
    for (int frame = 0; frame < 120 && GameStates::currentState != GetParam().screen; ++frame) {
        menuSeen = menuSeen || GameStates::currentState == GAME_STATE::MAIN_MENU;
        jump.beforeFrame();
        h.runFrames(1);
    }
    EXPECT_TRUE(menuSeen);
    ASSERT_EQ(GameStates::currentState, GetParam().screen);
    h.runFrames(2);
    EXPECT_NE(h.findTexture(GetParam().drawn), nullptr) << GetParam().drawn;
    EXPECT_TRUE(jump.switched());

    ASSERT_TRUE(h.clickControl(GetParam().leave));
    for (int frame = 0; frame < 30; ++frame) {
        jump.beforeFrame();
        h.runFrames(1);
    }
    EXPECT_EQ(GameStates::currentState, GAME_STATE::MAIN_MENU) << "switched a second time";
}

INSTANTIATE_TEST_SUITE_P(Screens, StartScreenJump,
                         ::testing::Values(Case{GAME_STATE::SETTINGS, "TEX_SETTINGS_BG", "BTN_SETTINGS_CANCEL_NORMAL"},
                                           Case{GAME_STATE::HIT_N_SCORE_SUB_MENU, "TEX_FUNNEARN_BG",
                                                "BTN_BACK_NORMAL"}),
                         [](const auto& info) { return std::string(GAME_STATE_Name(info.param.screen)); });

}  // namespace
}  // namespace mvz
