// The achievements screen reached from the main menu and from the pause menu,
// and the in-match plate of an unlock, on time.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/store/PrefStore.h"
#include "progression/Achievement.h"
#include "shell/GameStates.h"
#include "tests/progression/achievements/ScriptedOvers.h"
#include "tests/screens/menus/FrontEndRun.h"
#include "tests/support/FramePixels.h"

namespace {

using menustest::FrontEndRun;

mvz::GameObject* row(int k) {
    mvz::GameObject* rows = mvz::engine().find("AchievementBatting/AchievementList/Rows");
    return rows != nullptr ? rows->child(k) : nullptr;
}

std::string rowText(int k, int child) {
    mvz::GameObject* r = row(k);
    auto* mesh = r != nullptr ? r->child(child)->getComponent<mvz::TextMesh>() : nullptr;
    return mesh != nullptr ? mesh->text() : std::string("(no row)");
}

std::string rowMark(int k) {
    mvz::GameObject* r = row(k);
    auto* renderer = r != nullptr ? r->child(0)->getComponent<mvz::MeshRenderer>() : nullptr;
    return renderer != nullptr ? renderer->material().mainTexturePath() : std::string("(no row)");
}

void openFromMenu(FrontEndRun& run) {
    run.gm->isShowPlayLive_PopUp = false;
    run.h.runSeconds(0.5);
    ASSERT_TRUE(run.h.clickControl("BTN_ACHIEVMENT_NORMAL"));
    run.h.runSeconds(0.5);
    ASSERT_EQ(GameStates::currentState, GAME_STATE::ACHIEVEMENTS);
}

// On the screen a won achievement reads apart from one still to win: a gold
// mark and white words against a grey mark and greyed words, on the list's
// dark plate.
TEST(AchievementScreen, AWonRowReadsApartFromALockedOne) {
    FrontEndRun run;
    mvz::prefs().setInt("AWESOME TRIO", 1);
    openFromMenu(run);
    run.h.runFrames(1);
    run.h.saveBuildScreenshot("achievements_won_and_locked");
    const auto warm = [](const std::uint8_t* p) { return p[0] > p[2] + 80 && p[1] > p[2] + 40; };
    const auto grey = [](const std::uint8_t* p) {
        return p[0] > 40 && std::abs(p[0] - p[2]) < 30 && std::abs(p[0] - p[1]) < 30;
    };
    // The marks of the first two rows, as the list's camera shows them.
    EXPECT_GT(framepixels::count(run.h, 219, 102, 22, 22, warm), 300) << "the won row's mark is gold";
    EXPECT_GT(framepixels::count(run.h, 219, 137, 22, 22, grey), 300) << "the locked row's mark is grey";
    EXPECT_EQ(framepixels::count(run.h, 219, 137, 22, 22, warm), 0);
    const auto dark = [](const std::uint8_t* p) { return p[0] < 60 && p[1] < 60 && p[2] < 110; };
    EXPECT_GT(framepixels::count(run.h, 260, 92, 480, 6, dark), 2000) << "the plate behind the rows";
    auto colourOf = [](int k, int child) {
        return row(k)->child(child)->getComponent<mvz::TextMesh>()->color();
    };
    EXPECT_GT(colourOf(0, 1).b, 0.99f);
    EXPECT_LT(colourOf(1, 1).r, 0.8f) << "a locked title is greyed";
    EXPECT_LT(colourOf(1, 2).r, 0.8f);
}

// From the main menu: both tabs fill the list, each row marked by its key,
// and Back (or the back key) returns to the menu with the list hidden.
TEST(AchievementScreen, TheTabsListEveryAchievementWithItsLockAndBackLeaves) {
    FrontEndRun run;
    for (const char* key : {"AWESOME TRIO", "HITMASTER", "WICKET SMASHER"}) mvz::prefs().setInt(key, 1);
    openFromMenu(run);
    EXPECT_TRUE(mvz::engine().find("AchievementBatting/AchievementList") != nullptr) << "the list is shown";
    EXPECT_EQ(rowText(0, 1), "AWESOME\nTRIO");
    EXPECT_EQ(rowText(0, 2), "Score 3 boundaries \n in an Over");
    EXPECT_EQ(rowMark(0), "TEXTURES/TEX_UNLOCK");
    EXPECT_EQ(rowMark(1), "TEXTURES/TEX_LOCK");
    EXPECT_EQ(rowMark(3), "TEXTURES/TEX_UNLOCK");
    EXPECT_EQ(rowText(12, 1), "KING\nZORVAK");
    run.h.useRealFont();
    run.h.runFrames(2);
    run.h.saveBuildScreenshot("achievements_batting");

    ASSERT_NE(run.h.findTexture("BTN_ACHIEVEMENT_BOWLING_ACTIVE"), nullptr) << "the batting tab is the chosen one";
    run.h.tap(834 + 46, 52 + 54);  // the bowling tab
    run.h.runFrames(2);
    EXPECT_NE(run.h.findTexture("BTN_ACHIEVEMENT_BOWLING_NORMAL"), nullptr);
    EXPECT_FALSE(run.gm->Achievement_Batting_Tab);
    EXPECT_EQ(rowText(0, 1), "WICKET \nSMASHER");
    EXPECT_EQ(rowMark(0), "TEXTURES/TEX_UNLOCK");
    EXPECT_EQ(rowText(4, 1), "WICKET \nFANATIC");
    EXPECT_EQ(rowText(4, 2), "Get a total of 70 \nwickets in a \nTournament");
    EXPECT_EQ(rowMark(4), "TEXTURES/TEX_LOCK");
    run.h.saveBuildScreenshot("achievements_bowling");

    for (bool backKey : {false, true}) {
        SCOPED_TRACE(backKey ? "the back key" : "Back");
        if (backKey) {
            openFromMenu(run);
            run.h.back();
        } else {
            ASSERT_TRUE(run.h.clickControl("BTN_BACK_NORMAL"));
        }
        run.h.runFrames(2);
        EXPECT_EQ(GameStates::currentState, GAME_STATE::MAIN_MENU);
        EXPECT_EQ(mvz::engine().find("AchievementBatting/AchievementList"), nullptr) << "the list is hidden again";
    }
}

// From the pause menu of a match the screen returns to the pause menu.
TEST(AchievementScreen, OpenedFromThePauseMenuItReturnsThere) {
    ScriptedOvers s;
    ASSERT_TRUE(s.start(ScriptedOvers::Side::Batting));
    GameStates::SetCurrent_State_TO(GAME_STATE::PAUSE_MENU);
    s.h.runFrames(2);
    ASSERT_TRUE(s.h.clickControl("BTN_PAUSE_ACHIEVEMENTS_NORMAL"));
    s.h.runFrames(2);
    ASSERT_EQ(GameStates::currentState, GAME_STATE::ACHIEVEMENTS);
    EXPECT_EQ(rowText(0, 1), "AWESOME\nTRIO") << "the match scene has its own list";
    ASSERT_TRUE(s.h.clickControl("BTN_BACK_NORMAL"));
    s.h.runFrames(2);
    EXPECT_EQ(GameStates::currentState, GAME_STATE::PAUSE_MENU);
}

// An unlock's plate slides down in a third of a second, rests two seconds and
// slides back; a second unlock of the same delivery follows half a second
// after the first has gone. The match screen draws the plate while it shows.
TEST(AchievementScreen, ThePlatesOfOneDeliveryShowOneAfterTheOtherOnTime) {
    ScriptedOvers s;
    ASSERT_TRUE(s.start(ScriptedOvers::Side::Batting, 10));
    s.play("666666/.44");
    s.h.runSeconds(16.0);  // the four plates of the first over have gone
    Achievement* a = Achievement::SharedInstance();
    ASSERT_NE(a, nullptr);
    ASSERT_FALSE(a->showAchievement);
    const int shownBefore = a->count;
    s.ball('6');  // 50 on the tenth ball: two achievements
    ASSERT_EQ(a->achievementList.size(), 1u) << "the first is on the plate, the second waits";
    struct Sample {
        double at;
        bool shown;
        int id;
    };
    std::vector<Sample> seen;
    double firstDown = -1.0;
    for (int f = 1; f <= 60 * 7; ++f) {
        s.h.runFrames(1);
        if (firstDown < 0.0 && a->plateX > Achievement::kShownY) firstDown = f / 60.0;
        if (seen.empty() || seen.back().shown != a->showAchievement || seen.back().id != a->currentAchievementId) {
            seen.push_back({f / 60.0, a->showAchievement, a->currentAchievementId});
        }
    }
    EXPECT_NEAR(firstDown, 1.0 / 3.0, 0.05);
    ASSERT_GE(seen.size(), 4u);
    EXPECT_EQ(seen[0].id, static_cast<int>(ACHIEVEMENTS::RAISE_TO_BAT));
    EXPECT_FALSE(seen[1].shown);
    EXPECT_NEAR(seen[1].at, 2.0 + 2.0 / 3.0, 0.06) << "in, two seconds, out";
    EXPECT_TRUE(seen[2].shown);
    EXPECT_EQ(seen[2].id, static_cast<int>(ACHIEVEMENTS::QUICK_HITTER));
    EXPECT_NEAR(seen[2].at - seen[1].at, 0.5, 0.04);
    EXPECT_FALSE(seen[3].shown);
    EXPECT_EQ(a->count, shownBefore + 2);
}

// The plate as the match screen draws it, half way through its rest.
TEST(AchievementScreen, ThePlateShowsTheTitleAndDescription) {
    ScriptedOvers s;
    ASSERT_TRUE(s.start(ScriptedOvers::Side::Batting));
    s.play("4.4.4");
    s.h.runSeconds(1.0);
    EXPECT_NE(s.h.findTexture("TEX_ICONS_PLATE_DESIGN"), nullptr);
    EXPECT_NE(s.h.findText(" AWESOME TRIO"), nullptr);
    EXPECT_NE(s.h.findText(" Score 3 boundaries in an Over"), nullptr);
    s.h.useRealFont();
    s.h.runFrames(1);
    s.h.saveBuildScreenshot("achievement_plate");
}

}  // namespace
