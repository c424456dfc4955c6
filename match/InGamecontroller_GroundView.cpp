// The opening of a match: the camera's flight over the ground, the toss with
// the player's or the opponent's choice, the target of a one-innings match,
// and the hand-over to the choice of the opening batsmen.
#include <string>

#include "field/CameraManager.h"
#include "field/Effects.h"
#include "match/InGamecontroller.h"
#include "platform/anim/Animation.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/gui/TextAnchor.h"
#include "platform/render/Camera.h"
#include "platform/store/PrefStore.h"
#include "play/BallScript.h"
#include "shell/GameManager.h"
#include "shell/GameStates.h"
#include "shell/MySound.h"
#include "shell/SwipeScrollableObjects2.h"
#include "shell/gui.h"

namespace {

// Also stands in for the manager's blue, orange and gray when there is no GameManager.
const glm::vec4 kWhite(1.0f, 1.0f, 1.0f, 1.0f);

// The centred labels of these screens sit in the middle of their rectangles,
// both ways: the target's "from" then falls between its runs and its balls.
constexpr auto kCentre = mvz::TextAnchor::MiddleCenter;

// Where the stadium stands aside while the toss is acted in front of the toss camera.
constexpr float kTossStadiumX = -704.0104f;

glm::vec4 colour(const mvz::Color& c) { return {c.r, c.g, c.b, c.a}; }

// Entering an opening state must undo a held clock, or the camera flight and the toss could not
// run. The comparison avoids setting a scale that is already 1.
void timeScaleToOne(GameManager* gm) {
    if (gm != nullptr && mvz::time().timeScale() != 1.0f) gm->setTimeScale(1.0f);
}

void effectNone() {
    if (Effects* effects = Effects::SharedInstance()) effects->DisplayEffect(EFFECTS::NONE);
}

void camera(CAMERA_TYPES type) {
    if (CameraManager* c = CameraManager::SharedInstance()) c->setCurrentCameraTypeTo(type);
}

// Folds "no figure" and "no animation on it" into one null result, so callers have a single
// pointer to test.
mvz::Animation* animationOf(mvz::GameObject* figure) {
    return figure != nullptr ? figure->getComponent<mvz::Animation>() : nullptr;
}

// Takes the pointer by reference and clears it, so the member does not keep pointing at a
// destroyed figure and a second call does nothing.
void destroyFigure(mvz::GameObject*& figure) {
    if (figure != nullptr) mvz::engine().destroy(figure);
    figure = nullptr;
}

// The coin strip at the top right of the toss and target screens.
void coinStrip(const GameManager* gm) {
    gui::DrawTexture(675, 8, 195, 50, IMAGE_TYPE::TEX_TOUR_OVERSSHADOW);
    gui::DrawTexture(720, 15, 64, 42, IMAGE_TYPE::TEX_GAMECOINS);
    // Without a manager the strip shows 0 coins.
    gui::Label(685, 10, 250, 50, std::to_string(gm != nullptr ? gm->Total_Coins : 0), 20, kWhite, kCentre);
}

}  // namespace

// The place is fixed and only the size is up to the caller, so the skip button sits in the same
// corner during the flight and the toss.
bool InGamecontroller::skipButton(float width, float height) {
    return gui::Button(73, 563, width, height, IMAGE_TYPE::BTN_SKIP_NORMAL, IMAGE_TYPE::BTN_SKIP_ACTIVE, true);
}

// Returns true for each state it handles, which tells enterFlowState to look no further; false
// passes the state on to the next handler.
bool InGamecontroller::enterOpeningState(INGAME_STATES state) {
    GameManager* gm = GameManager::SharedInstance();
    switch (state) {
        case INGAME_STATES::SHOW_ENTIRE_GROUND_VIEW:
            timeScaleToOne(gm);
            _instance.clear();
            setTeamTextures();
            camera(CAMERA_TYPES::SHOW_ENTIRE_GROUND_VIEW);
            MySound::playSound(SOUND_CLIP::INGAME_CROWD_MUSIC, &transform(), true);
            isDisplayHud = false;
            return true;

        case INGAME_STATES::TOSS_SCREEN: {
            timeScaleToOne(gm);
            if (mvz::GameObject* stadium = mvz::engine().findWithTag("Stadium")) {
                stadium->transform().setPosition(mvz::Vec3(kTossStadiumX, 0.0f, 0.0f));
            }
            // A second toss in the same scene replaces the figures of the first.
            destroyFigure(TossUmpireObject);
            destroyFigure(TossPlayerCaptain);
            destroyFigure(TossOpponentCaptain);
            mvz::Engine& e = mvz::engine();
            // Each template is tested before use. A missing one leaves its pointer null, as
            // destroyFigure set it, and without an umpire TossScreen can be left only through the
            // skip button.
            if (e.hasTemplate("Toss/Toss - Umpire")) TossUmpireObject = e.instantiate("Toss/Toss - Umpire");
            if (e.hasTemplate("Toss/Toss - Player_Captain")) {
                TossPlayerCaptain = e.instantiate("Toss/Toss - Player_Captain");
            }
            if (e.hasTemplate("Toss/Toss -Opponent_Captain")) {
                TossOpponentCaptain = e.instantiate("Toss/Toss -Opponent_Captain");
            }
            // The umpire's toss plays once from its making; the toss screen waits for its end.
            for (mvz::GameObject* figure : {TossUmpireObject, TossPlayerCaptain, TossOpponentCaptain}) {
                // A figure without an Animation or without a clip simply stands there.
                if (mvz::Animation* anim = animationOf(figure); anim != nullptr && !anim->clip().empty()) anim->play();
            }
            setTeamTextures();
            camera(CAMERA_TYPES::TOSS_CAMERA);
            effectNone();
            isDisplayHud = false;
            return true;
        }

        case INGAME_STATES::TOSS_RESULT: {
            timeScaleToOne(gm);
            // The toss may have been skipped halfway, so the figures are stopped here rather than
            // left to play on behind the result.
            for (mvz::GameObject* figure : {TossUmpireObject, TossPlayerCaptain, TossOpponentCaptain}) {
                if (mvz::Animation* anim = animationOf(figure)) anim->stop();
            }
            if (gm != nullptr) gm->isShow_Zct_LiveScore = false;
            effectNone();
            const int r = mvz::rng().range(0, 100);
            // Draws of 0 to 59 win the toss and 60 upwards lose it, so the player wins in about
            // three of five.
            playerWinToss = r < 60;
            if (!playerWinToss) {
                const int r2 = mvz::rng().range(0, 100);
                // The opponent chooses to bat from 40 upwards. The stored value is the player's
                // side, hence the reversal: if the opponent bats, 0 is written.
                opponentSelectToBat = r2 >= 40;
                mvz::prefs().setInt(DataPrefix + "isPlayerBatting", opponentSelectToBat ? 0 : 1);
            }
            // After a lost toss this reads back the value just written. After a won toss it is
            // whatever was stored before, and it holds only until the Continue button in
            // TossResult writes the player's choice.
            isPlayerBatting = mvz::prefs().getInt(DataPrefix + "isPlayerBatting") != 0;
            if (!playerWinToss) {
                if (gm != nullptr) gm->selectBatsman = true;
                showPlayerSelectScreenAtStart = true;
                // A lost toss offers no button, so this delayed switch is what ends the result
                // screen.
                setCurrentInGameStateAfter(INGAME_STATES::START_BATSMAN_SELECT_SCREEN, 4.0f);
            }
            return true;
        }

        case INGAME_STATES::TARGET_SCREEN: {
            isDisplayHud = false;
            SetDifficulty();
            if (gm != nullptr) gm->isShow_Zct_LiveScore = false;
            if (gm != nullptr && gm->isPlayingQuickChallenges) {
                TotalOversToPlay = mvz::prefs().getInt(DataPrefix + "TotalOversToPlay");
                const std::vector<int>* ladders[] = {&TargetRuns_QC1, &TargetRuns_QC2, &TargetRuns_QC3,
                                                     &TargetRuns_QC4, &TargetRuns_QC5};
                // Ladder numbers run from 1 and the table from 0, so ladder 3 with step 2 takes
                // the third entry of TargetRuns_QC3. A number outside 1 to 5 leaves TargetRuns
                // unchanged.
                if (gm->LeagueSelectedNo >= 1 && gm->LeagueSelectedNo <= 5) {
                    const std::vector<int>& steps = *ladders[gm->LeagueSelectedNo - 1];
                    const int step = SwipeScrollableObjects2::currentSelectedOption;
                    // A step outside the ladder keeps the target of the match start.
                    if (step >= 0 && step < static_cast<int>(steps.size())) TargetRuns = steps[static_cast<size_t>(step)];
                }
            } else {
                DrawTargetRuns(mvz::prefs().getInt(DataPrefix + "TotalOversToPlay"));
            }
            return true;
        }

        case INGAME_STATES::START_BATSMAN_SELECT_SCREEN:
            // Both the won and the lost toss end in this state, so the figures are removed here
            // whichever way the toss went.
            destroyFigure(TossUmpireObject);
            destroyFigure(TossPlayerCaptain);
            destroyFigure(TossOpponentCaptain);
            if (gm != nullptr) gm->selectBatsman = true;
            showPlayerSelectScreenAtStart = true;
            GameStates::SetCurrent_State_TO(GAME_STATE::START_BATSMAN_SELECT_SCREEN);
            return true;

        default:
            return false;
    }
}

// Apart from ignoring the back key, this handler reacts only to the skip button; a flight that
// runs its full length is not ended from here.
void InGamecontroller::showEntireGroundView() {
    gui::isBackKeyPressed = false;
    if (!skipButton()) return;
    // The skipped flight ends here: left running, its end would switch the
    // match back to the toss or the target from wherever the player has gone.
    if (CameraManager* c = CameraManager::SharedInstance()) {
        // The flight camera may be gone or may carry no Animation; then there is nothing to stop
        // and the switch below still takes place.
        mvz::Camera* flight = c->EntireGroundViewCamera.get();
        if (mvz::Animation* anim = flight != nullptr ? flight->gameObject().getComponent<mvz::Animation>() : nullptr) {
            anim->stop();
        }
    }
    GameManager* gm = GameManager::SharedInstance();
    // Weekly and league matches have neither toss nor target screen and go straight to the batsmen
    // walking in. The others get the toss when isBattingBowling is set, otherwise the target.
    if (weeklyOrLeague(gm)) {
        setCurrentInGameStateTo(INGAME_STATES::BATSMAN_ENTERING_GROUND);
    } else {
        setCurrentInGameStateTo(isBattingBowling ? INGAME_STATES::TOSS_SCREEN : INGAME_STATES::TARGET_SCREEN);
    }
}

// The toss ends when the umpire's animation has run out or when the player skips it; both lead to
// TOSS_RESULT.
void InGamecontroller::TossScreen() {
    gui::isBackKeyPressed = false;
    if (BallScript* ball = BallScript::SharedInstance()) {
        MySound::StopSound(SOUND_CLIP::COMMENTARY_SIX_ONE, &ball->transform());
    }
    effectNone();
    // An umpire without an Animation counts as finished, so the result follows at once. A missing
    // umpire does not, which leaves the skip button as the way on.
    if (mvz::Animation* anim = animationOf(TossUmpireObject); TossUmpireObject != nullptr &&
                                                               (anim == nullptr || !anim->isPlaying())) {
        setCurrentInGameStateTo(INGAME_STATES::TOSS_RESULT);
        // Returning here keeps a skip in the same run from requesting the result a second time.
        return;
    }
    if (skipButton()) setCurrentInGameStateTo(INGAME_STATES::TOSS_RESULT);
}

void InGamecontroller::TossResult() {
    GameManager* gm = GameManager::SharedInstance();
    effectNone();
    gui::isBackKeyPressed = false;
    const glm::vec4 blue = gm != nullptr ? colour(gm->myBlueColor) : kWhite;
    const glm::vec4 orange = gm != nullptr ? colour(gm->myOrangeColor) : kWhite;
    const glm::vec4 gray = gm != nullptr ? colour(gm->myGrayColor) : kWhite;

    gui::DrawTexture(0, 0, 960, 640, IMAGE_TYPE::TEX_COMMON_BG);
    gui::DrawTexture(114, 121, 752, 413, IMAGE_TYPE::TEX_TOSS_SCREEN_BG);
    gui::DrawTexture(121, 29, 182, 62, IMAGE_TYPE::TEX_TOSS);
    coinStrip(gm);

    // The side names: one 20-unit row of each strip of team names.
    const int playerRow = gm != nullptr ? gm->playerTeamIndex : 0;
    const int opponentRow = gm != nullptr ? gm->opponentTeamIndex : 0;
    gui::BeginGroup(144, 200, 163, 20);
    // The strip is 160 high and the group shows 20 of it. Team index 3 moves the strip up by 60,
    // so the row from 60 to 80 is visible; indices 0 to 7 fit.
    gui::DrawTexture(0, -20.0f * static_cast<float>(playerRow), 163, 160,
                     IMAGE_TYPE::TEX_COUNTRY_NAME_CENTER_UPPERLEFT);
    gui::EndGroup();
    gui::BeginGroup(674, 200, 163, 20);
    gui::DrawTexture(0, -20.0f * static_cast<float>(opponentRow), 163, 160,
                     IMAGE_TYPE::TEX_COUNTRY_NAME_CENTER_UPPERRIGHT);
    gui::EndGroup();

    if (!playerWinToss) {
        // No button: the entry's delayed switch moves on.
        gui::Label(365, 235, 300, 200, "You lost the toss ", 25, blue, kCentre);
        gui::Label(365, 270, 300, 200, opponentSelectToBat ? "YOU ARE BOWLING" : "YOU ARE BATTING", 34, orange,
                   kCentre);
        gui::Label(365, 285, 300, 300, opponentSelectToBat ? "Opponent selected Batting" : "Opponent selected Bowling",
                   23, gray, kCentre);
        return;
    }

    gui::DrawTexture(381, 378, 221, 54, IMAGE_TYPE::TEX_TOUR_OVERSSHADOW);
    gui::BeginGroup(436, 395, 117, 20);
    // The sprite is 234 wide and holds two words side by side. TossCount 0 shows its left half and
    // 1 moves it by 117 to show the right half.
    gui::DrawTexture(-117.0f * static_cast<float>(TossCount), 0, 234, 20, IMAGE_TYPE::TEX_BATBOWL_SPRITE);
    gui::EndGroup();
    gui::Label(348, 300, 500, 200, "       You won the toss", 24, blue);
    gui::Label(340, 335, 500, 200, "Select what you want to play", 24, blue);
    if (gui::Button(317, 361, 90, 90, IMAGE_TYPE::BTN_BLACK_LEFTARROW_NORMAL, IMAGE_TYPE::BTN_BLACK_LEFTARROW_ACTIVE,
                    true)) {
        // TossCount is 0 for batting and 1 for bowling. Stepping left from 0 wraps to 1, and
        // stepping right from 1 wraps to 0, so either arrow swaps the choice.
        TossCount = TossCount - 1 < 0 ? 1 : TossCount - 1;
        isBat = TossCount == 0;
    }
    if (gui::Button(573, 361, 90, 90, IMAGE_TYPE::BTN_BLACK_RIGHTARROW_NORMAL,
                    IMAGE_TYPE::BTN_BLACK_RIGHTARROW_ACTIVE, true)) {
        TossCount = TossCount + 1 >= 2 ? 0 : TossCount + 1;
        isBat = TossCount == 0;
    }
    if (gui::Button(670, 530, 211, 68, IMAGE_TYPE::BTN_CONTINUE_NORMAL, IMAGE_TYPE::BTN_CONTINUE_ACTIVE, true)) {
        isBat = TossCount == 0;
        // The count and the stored flag run opposite ways: choice 0, batting, is stored as 1. The
        // member is then read back from the store, so the two agree.
        mvz::prefs().setInt(DataPrefix + "isPlayerBatting", TossCount == 0 ? 1 : 0);
        isPlayerBatting = mvz::prefs().getInt(DataPrefix + "isPlayerBatting") != 0;
        setCurrentInGameStateTo(INGAME_STATES::START_BATSMAN_SELECT_SCREEN);
    }
}

// Only draws the target and waits for Continue; the target itself was fixed on entering
// TARGET_SCREEN.
void InGamecontroller::TargetScreeen() {
    GameManager* gm = GameManager::SharedInstance();
    gui::isBackKeyPressed = false;
    gui::DrawTexture(0, 0, 960, 640, IMAGE_TYPE::TEX_COMMON_BG);
    gui::DrawTexture(187, 118, 599, 349, IMAGE_TYPE::TEX_TARGET_SCREEN_BG);
    coinStrip(gm);
    if (gm != nullptr && gm->isPlayingQuickChallenges) {
        const int step = SwipeScrollableObjects2::currentSelectedOption;
        const std::string objective =
            step >= 0 && step < static_cast<int>(SC_one_Target.size()) ? SC_one_Target[static_cast<size_t>(step)] : "";
        // A step outside the list gives an empty label instead of an access past its end.
        gui::Label(280, 240, 450, 200, objective, 28, kWhite, kCentre);
    } else {
        const glm::vec4 orange = gm != nullptr ? colour(gm->myOrangeColor) : kWhite;
        gui::Label(265, 195, 450, 200, "SCORE", 34, kWhite, kCentre);
        gui::Label(280, 250, 450, 200, "from", 24, kWhite, kCentre);
        // Runs and balls are one centred string, and the wide gap leaves room for "from". A target
        // of 85 in 5 overs reads 85 RUNS and 30 BALLS, at six balls an over.
        gui::Label(283, 153, 450, 400,
                   std::to_string(TargetRuns) + " RUNS          " + std::to_string(6 * TotalOversToPlay) + " BALLS", 32,
                   orange, kCentre);
    }
    if (gui::Button(670, 530, 211, 68, IMAGE_TYPE::BTN_CONTINUE_NORMAL, IMAGE_TYPE::BTN_CONTINUE_ACTIVE, true)) {
        // Pending delayed steps are stopped before the switch, so none can pull the match away
        // from the batsman choice.
        stopCoroutine = true;
        stopAllCoroutines();
        setCurrentInGameStateTo(INGAME_STATES::START_BATSMAN_SELECT_SCREEN);
    }
}

// Only ignores the back key. The selection itself runs under the GameStates screen that entering
// this state has set.
void InGamecontroller::startBatsMenSelectScreen() { gui::isBackKeyPressed = false; }
