// The disclaimer and the start-up sequence screens.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/store/PrefStore.h"
#include "tests/shell/gui/GuiTestSupport.h"

namespace {

using shelltest::FrontEnd;

TEST(Disclaimer, DrawsTheAgreementAndAcceptGoesToTheMainMenu) {
    mvz::GameHarness h;
    FrontEnd fe(h);
    GameStates::SetCurrent_State_TO(GAME_STATE::DISCLAIMER);
    // Cleared first, so the 1 read after the click can come just from accepting.
    mvz::prefs().setInt("FirstTime", 0);
    h.runFrames(1);
    EXPECT_NE(h.findText("DISCLAIMER and End-User Agreement"), nullptr);
    EXPECT_NE(h.findTextContaining("By installing or playing"), nullptr);
    EXPECT_EQ(h.findText("Contact Us"), nullptr) << "below the view until scrolled";
    // Far beyond the end of the text. The clamped offset is written back to the field, and the
    // last lines, which were cut off before, are now among the drawn texts.
    fe.gm->scrollPosition_Disclaimer.y = 5000;
    h.runFrames(1);
    EXPECT_FLOAT_EQ(fe.gm->scrollPosition_Disclaimer.y, 1500) << "the scroll view clamps the offset";
    EXPECT_NE(h.findText("Contact Us"), nullptr);
    ASSERT_TRUE(h.clickControl("BTN_AGREE_NORMAL"));
    EXPECT_EQ(mvz::prefs().getInt("FirstTime"), 1);
    EXPECT_TRUE(fe.gm->isShowPlayLive_PopUp);
    EXPECT_EQ(GameStates::currentState, GAME_STATE::MAIN_MENU);
}

TEST(Disclaimer, DeclineQuits) {
    mvz::GameHarness h;
    FrontEnd fe(h);
    GameStates::SetCurrent_State_TO(GAME_STATE::DISCLAIMER);
    h.runFrames(1);
    ASSERT_TRUE(h.clickControl("BTN_DISAGREE_NORMAL"));
    // Declining raises a quit request in the engine, which the harness can read because the
    // process itself goes on.
    EXPECT_TRUE(mvz::engine().quitRequested());
}

TEST(Disclaimer, OneFingerDragInsideTheZoneScrollsTheText) {
    // A start and end point in screen coordinates, with y growing downwards. The drags outside the
    // zone are vertical too, so it is their place and not their direction that keeps the text
    // still.
    struct Case { glm::vec2 from, to; bool scrolls; };
    const Case cases[] = {
        {{480, 450}, {480, 250}, true},   // upward, inside the zone
        {{480, 600}, {480, 560}, false},  // below the zone (y from 529)
        {{940, 400}, {940, 200}, false},  // right of the zone (x from 920)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from.y);
        mvz::GameHarness h;
        FrontEnd fe(h);
        GameStates::SetCurrent_State_TO(GAME_STATE::DISCLAIMER);
        h.runFrames(1);
        // Taken after the first frame, so the comparison covers the drag alone.
        const float before = fe.gm->scrollPosition_Disclaimer.y;
        h.drag(c.from, c.to, 0.3);
        h.runFrames(1);
        if (c.scrolls)
            EXPECT_GT(fe.gm->scrollPosition_Disclaimer.y, before);
        else
            EXPECT_FLOAT_EQ(fe.gm->scrollPosition_Disclaimer.y, before);
    }
}

TEST(Disclaimer, DraggingRestoresAStoppedTimeScale) {
    mvz::GameHarness h;
    FrontEnd fe(h);
    GameStates::SetCurrent_State_TO(GAME_STATE::DISCLAIMER);
    // As a popup over a match would leave it. Dragging the text sets the scale back to 1.
    mvz::time().setTimeScale(0.0f);
    h.drag({480, 450}, {480, 300}, 0.3);
    EXPECT_FLOAT_EQ(mvz::time().timeScale(), 1.0f);
}

TEST(StartupSequence, LoadingSwitchesAfterExactlyFiveSeconds) {
    mvz::GameHarness h;
    FrontEnd fe(h);
    GameStates::SetCurrent_State_TO(GAME_STATE::LOADING);
    // The loading screen measures from this stamp, so it is set to the current time before the
    // frames are counted.
    fe.gm->StartTime = mvz::time().time();
    // 300 frames make the five seconds, so one frame short of that the loading picture must still
    // be up.
    h.runFrames(299);
    EXPECT_EQ(GameStates::currentState, GAME_STATE::LOADING);
    EXPECT_NE(h.findTexture("TEX_BG_LOADING"), nullptr);
    h.runFrames(1);
    EXPECT_EQ(GameStates::currentState, GAME_STATE::SOUND_ONOFF);
    // The stamp is renewed at the switch, so it marks the start of the next screen and not that of
    // loading.
    EXPECT_FLOAT_EQ(fe.gm->StartTime, mvz::time().time());
}

TEST(StartupSequence, SoundScreenMovesOnByEitherButton) {
    for (const char* control : {"BTN_PLAY_NORMAL", "On"}) {
        SCOPED_TRACE(control);
        mvz::GameHarness h;
        FrontEnd fe(h);
        GameStates::SetCurrent_State_TO(GAME_STATE::SOUND_ONOFF);
        h.runFrames(1);
        ASSERT_TRUE(h.clickControl(control));
        EXPECT_EQ(GameStates::currentState, GAME_STATE::LOGO_SCREEN) << "the logo, not a blank screen";
        // Neither button stores the sound switch; both just move on.
        EXPECT_FALSE(mvz::prefs().hasKey("soundON"));
    }
}

TEST(StartupSequence, TributeSwitchesSixSecondsAfterItIsFirstShown) {
    mvz::GameHarness h;
    FrontEnd fe(h);
    GameStates::SetCurrent_State_TO(GAME_STATE::TRIBUTE_SCREEN);
    // No start time is set here, unlike for loading: the tribute screen takes its own when first
    // shown. The checks at 5.9 and 6.1 seconds lie on either side of its six.
    h.runSeconds(5.9);
    EXPECT_EQ(GameStates::currentState, GAME_STATE::TRIBUTE_SCREEN);
    EXPECT_NE(h.findTexture("TEX_TRIBUTE_BG"), nullptr);
    h.runSeconds(0.2);
    EXPECT_EQ(GameStates::currentState, GAME_STATE::MAINMENU_FBLOGIN);
}

// The logo shows while its sound plays, then the main menu comes up.
TEST(StartupSequence, LogoCreatesTheSplashSoundOncePerRunAndMovesOn) {
    mvz::GameHarness h;
    int made = 0;
    // Counts how often the splash sound is made. The template has to be known before the logo
    // screen runs and asks for it.
    mvz::engine().registerTemplate("Prefabs/SplashSound", [&] {
        ++made;
        return mvz::engine().createObject("SplashSound");
    });
    FrontEnd fe(h);
    GameStates::SetCurrent_State_TO(GAME_STATE::LOGO_SCREEN);
    // Several passes over the logo screen, of which just the first may create the sound. The
    // isactivated flag records that this has happened.
    h.runFrames(3);
    EXPECT_EQ(made, 1);
    EXPECT_TRUE(fe.gm->isactivated);
    // Instances made from a template carry "(Clone)" after the template object's name.
    EXPECT_NE(mvz::engine().find("SplashSound(Clone)"), nullptr);
    EXPECT_NE(h.findTexture("MVZ_LOGO"), nullptr);
    h.runSeconds(5.1);
    // After a little more than five seconds the sound object is gone but the logo stays up. The
    // main menu follows within the next second, without a second sound being made.
    EXPECT_EQ(mvz::engine().find("SplashSound(Clone)"), nullptr);
    EXPECT_EQ(GameStates::currentState, GAME_STATE::LOGO_SCREEN);
    h.runSeconds(1.0);
    EXPECT_EQ(GameStates::currentState, GAME_STATE::MAIN_MENU);
    EXPECT_EQ(made, 1);
}

}  // namespace
