// The settings screen: editing, Save with its delayed return, Cancel, the
// greyed rows during a match, the sound switches and a restart.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "field/CameraManager.h"
#include "match/InGamecontroller.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/store/PrefStore.h"
#include "shell/MySound.h"
#include "tests/screens/menus/FrontEndRun.h"

namespace {

using menustest::FrontEndRun;
using Kind = mvz::AudioEvent::Kind;

// Each helper taps one control through its rectangle (x, y, width, height), so the numbers have to
// follow the screen's layout. Camera and control arrows share the row at y 172, sound and
// commentary the row at 296, Cancel and Save the one at 532.
void cameraLeft(FrontEndRun& r) { r.tapRect(108, 172, 90, 90); }
void cameraRight(FrontEndRun& r) { r.tapRect(371, 172, 90, 90); }
void controlLeft(FrontEndRun& r) { r.tapRect(521, 172, 90, 90); }
void controlRight(FrontEndRun& r) { r.tapRect(784, 172, 90, 90); }
void soundLeft(FrontEndRun& r) { r.tapRect(108, 296, 90, 90); }
void commentaryRight(FrontEndRun& r) { r.tapRect(784, 296, 90, 90); }
void cancel(FrontEndRun& r) { r.tapRect(57, 532, 165, 69); }
void save(FrontEndRun& r) { r.tapRect(685, 532, 258, 69); }

// The popup has to go first, then the tap on the menu's settings button. A failed ASSERT_EQ here
// ends this helper but not the test that called it, which then goes on from the wrong screen.
void openSettings(FrontEndRun& r) {
    r.dismissPlayLive();
    r.tapRect(870, 5, 84, 85);
    ASSERT_EQ(GameStates::currentState, GAME_STATE::SETTINGS);
}

// Counts the button-click plays logged so far, so a test clears the audio log first to start the
// count at a known point.
int clicks() {
    return static_cast<int>(mvz::audio().countLogged(Kind::Play, soundResourcePath(SOUND_CLIP::BUTTON_CLICK)));
}

// Gives a test a directory that outlives a single FrontEndRun, so a second run can read what the
// first one stored.
class SettingsOnDisk : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep the directory apart from those of other tests
        // and of test processes running at the same time.
        dir_ = std::filesystem::temp_directory_path() /
               ("mvz-settings-test-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that died before TearDown may have left files under the same name, and old
        // settings would spoil the default values checked first.
        std::filesystem::remove_all(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::filesystem::path dir_;
};

TEST_F(SettingsOnDisk, EverySettingSavedSurvivesARestart) {
    {
        // This run lives in its own block, so it is destroyed before the second one is built on
        // the same directory.
        FrontEndRun run(dir_);
        openSettings(run);
        EXPECT_EQ(run.gm->cameraCount, 0);
        EXPECT_EQ(run.gm->controlCount, 1);
        EXPECT_EQ(run.gm->soundCount, 1);
        EXPECT_EQ(run.gm->commentraryCount, 1);
        cameraRight(run);
        controlRight(run);
        soundLeft(run);
        commentaryRight(run);
        EXPECT_TRUE(run.gm->isBackview);
        // The stored camera number is one above the one in memory: cameraCount 0 is kept as 1, and
        // 1 as 2. The control number is stored unshifted.
        EXPECT_EQ(mvz::prefs().getInt("cameraCount"), 1) << "nothing is stored before Save";
        run.h.runFrames(1);
        run.screenshot("settings");
        save(run);
        // Applied and stored at once; the screen stays up for half a second.
        EXPECT_EQ(mvz::prefs().getInt("cameraCount"), 2);
        EXPECT_EQ(mvz::prefs().getInt("controlCount"), 2);
        // Switching sound off takes soundCount from 1 to 0, and what is stored for that is 1, not
        // 0. After the restart this 1 must come back as soundCount 0 and a false soundON in
        // MySound.
        EXPECT_EQ(mvz::prefs().getInt("soundON"), 1);
        EXPECT_EQ(mvz::prefs().getInt("commentaryON"), 1);
        EXPECT_TRUE(run.gm->isJoyStickMode);
        EXPECT_FALSE(run.gm->isButtonMode);
        EXPECT_FLOAT_EQ(mvz::audio().listenerVolume(), 0.0f);
        // The two waits bracket the half-second return: still on the settings at 0.4 s, back at
        // the menu by 0.6 s.
        run.h.runSeconds(0.4);
        EXPECT_EQ(GameStates::currentState, GAME_STATE::SETTINGS);
        run.h.runSeconds(0.2);
        EXPECT_EQ(GameStates::currentState, GAME_STATE::MAIN_MENU);
        EXPECT_TRUE(run.gm->isShowPlayLive_PopUp);
    }
    // Clearing the global store as well makes the second run open its own, so the values below
    // have to come from dir_.
    mvz::setPrefs(nullptr);
    FrontEndRun again(dir_);
    ASSERT_NE(again.gm, nullptr);
    EXPECT_EQ(again.gm->cameraCount, 1);
    EXPECT_TRUE(again.gm->isBackview);
    EXPECT_EQ(again.gm->controlCount, 2);
    EXPECT_EQ(again.gm->soundCount, 0);
    EXPECT_EQ(again.gm->commentraryCount, 0);
    ASSERT_NE(MySound::SharedInstance(), nullptr);
    EXPECT_FALSE(MySound::SharedInstance()->soundON);
    EXPECT_FALSE(MySound::SharedInstance()->commentaryON);
    mvz::setPrefs(nullptr);
}

TEST(Settings, SoundOffSilencesTheClicksAndCommentaryOffItsClips) {
    FrontEndRun run;
    openSettings(run);
    // Opening the settings already clicked once, so the log is emptied to count just the switch.
    mvz::audio().clearLog();
    soundLeft(run);
    EXPECT_EQ(clicks(), 1) << "the switch itself still clicks before Save";
    soundLeft(run);
    soundLeft(run);  // off again
    commentaryRight(run);
    save(run);
    run.h.runSeconds(0.6);
    ASSERT_EQ(GameStates::currentState, GAME_STATE::MAIN_MENU);
    // The edits above clicked before Save took effect. Without this the count of 0 below could not
    // hold.
    mvz::audio().clearLog();
    run.dismissPlayLive();
    run.tapRect(870, 5, 84, 85);  // settings again: a button press
    EXPECT_EQ(GameStates::currentState, GAME_STATE::SETTINGS);
    EXPECT_EQ(clicks(), 0);
    MySound::playCommentary(SOUND_CLIP::COMMENTARY_WIDE, &run.gm->transform(), false);
    EXPECT_EQ(mvz::audio().countLogged(Kind::Play, soundResourcePath(SOUND_CLIP::COMMENTARY_WIDE)), 0u);
    EXPECT_FLOAT_EQ(mvz::audio().listenerVolume(), 0.0f);
}

TEST(Settings, CancelPutsBackTheStoredValuesAndReturnsAtOnce) {
    FrontEndRun run;
    openSettings(run);
    // Marked after the screen is open, so the empty list at the end covers the four edits and
    // Cancel.
    run.h.store().mark();
    cameraRight(run);
    controlRight(run);
    soundLeft(run);
    commentaryRight(run);
    cancel(run);
    EXPECT_EQ(GameStates::currentState, GAME_STATE::MAIN_MENU);
    EXPECT_EQ(run.gm->cameraCount, 0);
    // The camera arrow changes isBackview at once, before Save, so Cancel has to undo it along
    // with the counter.
    EXPECT_FALSE(run.gm->isBackview);
    EXPECT_EQ(run.gm->controlCount, 1);
    EXPECT_EQ(run.gm->soundCount, 1);
    EXPECT_EQ(run.gm->commentraryCount, 1);
    EXPECT_TRUE(run.h.store().keysWrittenSinceMark().empty());
}

// From 0 the left arrow gives 2 and the right one 1. Between 1 and 2 both arrows swap, so no arrow
// leads back to 0.
TEST(Settings, ControlArrowsMoveBetweenButtonsAndJoystickOnly) {
    struct Case {
        int from;
        bool right;
        int to;
    };
    for (const Case c : {Case{0, false, 2}, Case{1, false, 2}, Case{2, false, 1}, Case{0, true, 1}, Case{1, true, 2},
                         Case{2, true, 1}}) {
        SCOPED_TRACE(std::to_string(c.from) + (c.right ? " right" : " left"));
        FrontEndRun run;
        openSettings(run);
        run.gm->controlCount = c.from;
        c.right ? controlRight(run) : controlLeft(run);
        EXPECT_EQ(run.gm->controlCount, c.to);
    }
}

// A match whose side and state the test sets, with a camera director.
struct MatchObjects {
    InGamecontroller* match = nullptr;
    CameraManager* director = nullptr;
    // Sets neither the side nor the state. Tests write those after construction, once the start-up
    // frame has passed and Start can no longer overwrite them.
    explicit MatchObjects(FrontEndRun& run) {
        run.h.boot([&] {
            match = mvz::engine().createObject("InGamecontroller")->addComponent<InGamecontroller>();
            director = mvz::engine().createObject("CameraManager")->addComponent<CameraManager>();
        });
        run.h.runFrames(1);  // both have started
    }
};

TEST(Settings, InAMatchOnlyTheCameraChangesInPlaceAndSaveReturnsToTheMatch) {
    FrontEndRun run;
    run.dismissPlayLive();
    MatchObjects m(run);
    // The state is set directly because the match has no menu button to tap here.
    GameStates::SetCurrent_State_TO(GAME_STATE::SETTINGS);
    m.match->isPlayerBatting = true;
    m.match->currentState = INGAME_STATES::SHOW_PITCH;
    m.director->cameraType = CAMERA_TYPES::STEADY;
    cameraLeft(run);
    EXPECT_EQ(m.director->cameraType, CAMERA_TYPES::STEADY) << "the left arrow leaves the camera alone";
    cameraRight(run);
    // The camera has changed before Save is tapped. Save then waits as it does from the menu, but
    // with a match present it leads to INGAME.
    EXPECT_EQ(m.director->cameraType, CAMERA_TYPES::SHOW_PITCH);
    save(run);
    run.h.runSeconds(0.6);
    EXPECT_EQ(GameStates::currentState, GAME_STATE::INGAME);
}

TEST(Settings, WhileThePlayerBowlsTheCameraAndControlRowsAreGreyedAndInert) {
    FrontEndRun run;
    run.dismissPlayLive();
    MatchObjects m(run);
    GameStates::SetCurrent_State_TO(GAME_STATE::SETTINGS);
    m.match->isPlayerBatting = false;
    cameraRight(run);
    controlRight(run);
    soundLeft(run);
    EXPECT_EQ(run.gm->cameraCount, 0);
    EXPECT_EQ(run.gm->controlCount, 1);
    EXPECT_EQ(run.gm->soundCount, 0) << "sound can still change";
    // The draw list and the control records describe a drawn frame, so one has to run before they
    // are searched.
    run.h.runFrames(1);
    EXPECT_NE(run.h.findTexture("TEX_DISABLEPLATE"), nullptr);
    const mvz::ControlRecord* save = run.h.findControl("BTN_SETTINGS_SAVE_NORMAL");
    ASSERT_NE(save, nullptr);
    EXPECT_TRUE(save->enabled) << "the GUI is enabled again after the two rows";
    cancel(run);
    EXPECT_EQ(GameStates::currentState, GAME_STATE::INGAME);
}

TEST(Settings, InTheFunModeTheStripsShowCellOneAndSaveStoresNeither) {
    FrontEndRun run;
    openSettings(run);
    run.gm->isFunMode = true;
    // Counts 0 and 2 are chosen because neither equals the cell 1 expected below, so a strip that
    // followed its counter would be noticed.
    run.gm->cameraCount = 0;
    run.gm->controlCount = 2;
    run.h.store().mark();
    run.h.runFrames(1);
    const mvz::DrawCommand* camera = run.h.findTexture("TEX_CAMERA_SPRITE");
    const mvz::DrawCommand* controls = run.h.findTexture("TEX_CONTROLS_SPRITE");
    ASSERT_NE(camera, nullptr);
    ASSERT_NE(controls, nullptr);
    // Cell one means the strip is moved left by one cell width: 203 - 162 = 41 for the camera, 609
    // - 177 = 432 for the controls.
    EXPECT_FLOAT_EQ(camera->rect.x, 203.0f - 162.0f);
    EXPECT_FLOAT_EQ(controls->rect.x, 609.0f - 177.0f);
    save(run);
    // Other settings may be written by Save; the test rules out just these two keys.
    for (const std::string& key : run.h.store().keysWrittenSinceMark()) {
        EXPECT_NE(key, "cameraCount");
        EXPECT_NE(key, "controlCount");
    }
}

}  // namespace
