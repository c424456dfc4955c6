// The moments between deliveries when batsmen change and when an innings or
// the match ends: the new batsmen walking in, a dismissed batsman walking off
// (with the unreached disappointment and cheer-show cut-scenes before it), the
// front end's bowler and batsman choices, the innings end and the match end.
#include "field/Banners.h"
#include "field/CameraManager.h"
#include "field/CheerGirls.h"
#include "field/Effects.h"
#include "field/Umpire.h"
#include "field/WicketKeeper.h"
#include "match/InGamecontroller.h"
#include "platform/anim/Animation.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/store/PrefStore.h"
#include "play/BallScript.h"
#include "play/BatsmanScript.h"
#include "play/BowlerScript.h"
#include "shell/GameManager.h"
#include "shell/GameStates.h"
#include "shell/MySound.h"
#include "shell/gui.h"

namespace {

// These four helpers look the shared object up on each call and do nothing when it is null, so the
// code below can ask for a camera, banner, effect or pose without a check of its own.
void camera(CAMERA_TYPES type) {
    if (CameraManager* c = CameraManager::SharedInstance()) c->setCurrentCameraTypeTo(type);
}

void banner(BANNERS b) {
    if (Banners* banners = Banners::SharedInstance()) banners->DisplayBanner(b);
}

void effect(EFFECTS e) {
    if (Effects* effects = Effects::SharedInstance()) effects->DisplayEffect(e);
}

void batsmanState(BATSMAN_STATES state) {
    if (BatsmanScript* b = BatsmanScript::SharedInstance()) b->setCurrentStateTo(state);
}

}  // namespace

// A case may itself switch state: leaving the ground in a weekly or league match goes straight on
// to SHOW_PITCH. After a return of true the current state can therefore already be a later one
// than the state passed in.
bool InGamecontroller::enterBatsmanChangeState(INGAME_STATES state) {
    GameManager* gm = GameManager::SharedInstance();
    BowlerScript* bowler = BowlerScript::SharedInstance();
    BatsmanScript* batsman = BatsmanScript::SharedInstance();
    switch (state) {
        case INGAME_STATES::BATSMAN_ENTERING_GROUND:
            if (mvz::time().timeScale() != 1.0f && gm != nullptr) gm->setTimeScale(1.0f);
            _instance.clear();
            // The stadium moved aside for the toss comes back.
            if (mvz::GameObject* stadium = mvz::engine().findWithTag("Stadium")) {
                stadium->transform().setPosition(mvz::Vec3(0.0f));
            }
            // Both references are dropped before the textures are set and ActivateBatsMen runs, so
            // neither works on a batsman held from before.
            if (batsman != nullptr) {
                batsman->BatsmanObject.reset();
                batsman->RunnerObject.reset();
            }
            if (gm != nullptr) gm->isShow_Zct_LiveScore = false;
            setTeamTextures();
            ActivateBatsMen();
            camera(CAMERA_TYPES::BATSMAN_ENTRING_GROUND_CAMERA);
            // Weekly and league matches stop here: they get the players and the camera, but no
            // opening banner, no commentary and no request for a bowler choice.
            if (weeklyOrLeague(gm)) return true;
            if (gm != nullptr) gm->selectBowler = true;
            banner(BANNERS::BANNER_OPENING_BATSMEN);
            // Asked for again because the pointer at the top was read before ActivateBatsMen ran.
            if (BatsmanScript* b = BatsmanScript::SharedInstance()) {
                MySound::playCommentary(SOUND_CLIP::COMMENTARY_INTRO, &b->transform(), false);
            }
            isDisplayHud = false;
            showPlayerSelectScreenAtStart = false;
            clearActorsAutoPlay();
            return true;

        case INGAME_STATES::BATSMAN_EXIT_GROUND: {
            if (gm != nullptr) gm->isShow_Zct_LiveScore = false;
            if (BallScript* ball = BallScript::SharedInstance()) ball->setBallVelocitToZero();
            batsmanState(BATSMAN_STATES::EXIT_GROUND);
            camera(CAMERA_TYPES::EXIT_GROUND_CAMERA);
            isDisplayHud = false;
            // Comes before the goesOn test below, which must see the over count as this leaves it.
            // Without a bowler object there are no figures to update.
            if (bowler != nullptr && bowler->BowlerObject) setOverDetails();
            // In these matches the choice is made at once, with no banner and no wait, and the
            // screen opens only when the stored flag says the player is batting.
            if (weeklyOrLeague(gm)) {
                gm->selectBatsman = true;
                if (mvz::prefs().getInt(DataPrefix + "isPlayerBatting") == 1) {
                    GameStates::SetCurrent_State_TO(GAME_STATE::BATSMAN_SELECT_SCREEN);
                    if (bowler != nullptr) bowler->SetBowlerDetailsObject();
                }
                // The out flag is cleared both in the live object and in the stored snapshot;
                // clearing one alone would leave the other still reporting a dismissed striker.
                if (batsman != nullptr) batsman->isBatsManOut = false;
                mvz::prefs().setInt(batsManOutKey(), 0);
                stopFrontEndDelays(gm);
                setCurrentInGameStateTo(INGAME_STATES::SHOW_PITCH);
            } else if (gm != nullptr) {
                banner(BANNERS::BANNER_BATSMAN_DETAILS);
                // A batsman out for 12 has the running effect cleared, while one out for 0 keeps
                // whatever effect is showing.
                if (batsman != nullptr && batsman->BatsmanObject && batsman->BatsmanObject->BatsmanRuns != 0) {
                    effect(EFFECTS::NONE);
                }
                // The banner has five seconds before the choice opens. ExitGround cancels this
                // delay when the player skips.
                gm->setGameStateAfter(GAME_STATE::BATSMAN_SELECT_SCREEN, 5.0f);
            }
            // The tenth wicket ends an innings, since 9 still passes. The target counts only after
            // the innings change: chasing 50, play goes on at 49 and stops at 50, while a first
            // innings is never stopped by TargetRuns here.
            const bool goesOn = NoOfOversDone < TotalOversToPlay && WicketCount <= 9 &&
                                (!inningChange || CurrentMatchRuns < TargetRuns);
            if (!goesOn) {
                // A wicket that completes a chase is decided by the result test.
                if (inningChange && CurrentMatchRuns >= TargetRuns) MatchEnd = false;
                CheckGameStatus();
            }
            MySound::playSound(SOUND_CLIP::INGAME_CROWD_MUSIC, &transform(), true);
            return true;
        }

        case INGAME_STATES::BATSMAN_DISSAPOINTMENT_STATE:
            resetPlayers();
            batsmanState(BATSMAN_STATES::DISSAPOINTMENT);
            camera(CAMERA_TYPES::DISSAPOINTMENT_Camera);
            isDisplayHud = false;
            MySound::playSound(SOUND_CLIP::INGAME_CROWD_MUSIC, &transform(), true);
            return true;

        case INGAME_STATES::SHOW_CHEERS_GIRLS:
            CheerGirls::StartCheerGirls();
            camera(CAMERA_TYPES::SHOW_CHEERS_GIRLS);
            isDisplayHud = false;
            return true;

        case INGAME_STATES::INNING_END:
            if (bowler != nullptr && bowler->BowlerObject) setOverDetails();
            // Delayed switches of the match, the front end and, below, the umpire are all stopped,
            // so nothing left over from the last ball can fire into the ended innings.
            stopCoroutine = true;
            stopAllCoroutines();
            stopFrontEndDelays(gm);
            batsmanState(BATSMAN_STATES::IDLE_STAND);
            effect(EFFECTS::NONE);
            if (Umpire* umpire = Umpire::SharedInstance()) {
                umpire->setUmpireDecisionTo(UMPIRE_DECISION::IDLE);
                umpire->stopCoroutine = true;
                umpire->cancelInvoke();
                umpire->stopAllCoroutines();
            }
            return true;

        case INGAME_STATES::MATCH_END:
            // The runs of the ball that ended the match join the bowler's
            // figures: no over recount follows it.
            if (bowler != nullptr && bowler->BowlerObject) {
                // Worked out from the start of the over rather than added on, so repeating it
                // gives the same figure. With 20 conceded and 85 on the board at the start of the
                // over and 93 now, the bowler has 20 + 93 - 85 = 28.
                bowler->BowlerObject->BowlerRuns = bowler->bowlerRunsAtStartOfOver + CurrentMatchRuns - RunsAtStartOfOver;
            }
            if (gm != nullptr) {
                gm->OverChange = false;
                stopFrontEndDelays(gm);  // "StateDelay" among them
                gm->stopCoroutine("StateDelay");
            }
            batsmanState(BATSMAN_STATES::IDLE_STAND);
            effect(EFFECTS::NONE);
            mvz::engine().loadScene("MainMenu");
            return true;

        default:
            return false;
    }
}

// Runs on each GUI pass of the walk-in. The back key is cleared even when skip is not pressed, so
// a press during the scene is dropped.
void InGamecontroller::EnteringGroundState() {
    gui::isBackKeyPressed = false;
    if (!skipButton()) return;
    GameManager* gm = GameManager::SharedInstance();
    banner(BANNERS::NONE);
    // Stopped before the screen is opened, so an older delayed switch cannot replace it
    // afterwards.
    stopFrontEndDelays(gm);
    if (gm != nullptr) gm->selectBowler = true;
    GameStates::SetCurrent_State_TO(GAME_STATE::BOWLER_SELECT_SCREEN);
    MySound::StopSound(SOUND_CLIP::CROWD_MEDIUM, &transform());
}

void InGamecontroller::ExitGround() {
    if (!skipButton()) return;
    GameManager* gm = GameManager::SharedInstance();
    batsmanState(BATSMAN_STATES::IDLE_STAND);
    banner(BANNERS::NONE);
    if (gm != nullptr) gm->selectBatsman = true;
    // Cancels the entry's delayed batsman choice, so it is shown once.
    stopFrontEndDelays(gm);
    // For a weekly or league match the entry case has already dealt with the batsman choice.
    if (!weeklyOrLeague(gm)) GameStates::SetCurrent_State_TO(GAME_STATE::BATSMAN_SELECT_SCREEN);
    const bool chaseDone = inningChange && CurrentMatchRuns >= TargetRuns;
    // The reverse of goesOn, with one more reason: a finished over also calls for the status
    // check, even when overs, wickets and runs all allow play to go on.
    if ((gm != nullptr && gm->OverChange) || NoOfOversDone >= TotalOversToPlay || WicketCount > 9 || chaseDone) {
        if (chaseDone) MatchEnd = false;
        CheckGameStatus();
    }
}

void InGamecontroller::dissapointMent() {
    if (!skipButton(116.0f, 53.0f)) return;
    banner(BANNERS::NONE);
    effect(EFFECTS::NONE);
    setCurrentInGameStateTo(INGAME_STATES::BATSMAN_EXIT_GROUND);
}

void InGamecontroller::showCheerGirls() {
    if (!skipButton()) return;
    // A delayed switch still waiting would otherwise fire after the one chosen below and move the
    // match on twice.
    stopCoroutine = true;
    stopAllCoroutines();
    if (CheerGirls* girls = CheerGirls::SharedInstance()) MySound::StopSound(SOUND_CLIP::CHEER_GIRLS, &girls->transform());
    GameManager* gm = GameManager::SharedInstance();
    stopFrontEndDelays(gm);
    BatsmanScript* batsman = BatsmanScript::SharedInstance();
    // With nobody out, or no batsman object in the scene, play resumes with the bowler walking
    // back.
    if (batsman != nullptr && batsman->isBatsManOut) {
        const bool bowled = batsman->BatsmanObject && batsman->BatsmanObject->outStatus == "Bowled out";
        setCurrentInGameStateTo(bowled ? INGAME_STATES::BATSMAN_DISSAPOINTMENT_STATE : INGAME_STATES::BATSMAN_EXIT_GROUND);
        setCurrentInGameStateTo(INGAME_STATES::BATSMAN_EXIT_GROUND);
    } else {
        setCurrentInGameStateTo(INGAME_STATES::BOWLER_RETURN_BACK);
    }
}

// The step only discards the back key, so it cannot act while the bowler is being chosen.
void InGamecontroller::bowlerSelectScreen() { gui::isBackKeyPressed = false; }
void InGamecontroller::batsmanSelectScreen() {}
// INNING_END and MATCH_END do their work once, in their entry cases above, which leaves nothing
// for the repeated pass.
void InGamecontroller::inningEnd() {}
void InGamecontroller::matchEnd() {}
