/*
 * Starts a match, dresses the teams and sets the players up for each ball. Start() runs
 * matchStart(), which reads the mode's key prefix and then either resumes a saved match or goes
 * through freshStart(), whose last step is to enter the first in-game state. DataPrefix and the
 * stored preferences steer the loaders and the kits, and part of the result is copied to the
 * GameManager. The fielder list and the field positions must be loaded before resetPlayers()
 * places the fielders, and ActivateNearFielder() then moves the chase between them by list index.
 */
#include "match/InGamecontroller.h"

#include <string>

#include "field/Fielder.h"
#include "field/Umpire.h"
#include "field/WicketKeeper.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationModule.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/CharacterController.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSettings.h"
#include "platform/resources/Resources.h"
#include "platform/store/PrefStore.h"
#include "play/BATSMAN_STATES.h"
#include "play/BatsmanScript.h"
#include "play/BowlerScript.h"
#include "play/Runner.h"
#include "progression/QuickChallengeTargets.h"
#include "saves/SavedMatch.h"
#include "screens/InMatchScreens.h"
#include "shell/GameManager.h"
#include "shell/GameStates.h"

mvz::SharedInstance<InGamecontroller> InGamecontroller::_instance;

InGamecontroller* InGamecontroller::SharedInstance() { return _instance.get(); }

namespace {

mvz::PrefStore& prefs() { return mvz::prefs(); }
// Flags are stored as integers, and a value other than 0 counts as set.
bool flag(const std::string& key) { return mvz::prefs().getInt(key) != 0; }

constexpr const char* kNightSky = "SkyBox/StarryNight Skybox";
constexpr const char* kSunnySky = "SkyBox/Sunny3 Skybox";

// Both a missing actor and an actor without an Animation are passed over, so callers can hand in
// shared instances unchecked.
void clearAutoPlay(mvz::Component* actor) {
    if (actor == nullptr) return;
    if (auto* anim = actor->gameObject().getComponent<mvz::Animation>()) anim->setPlayAutomatically(false);
}


}  // namespace

void InGamecontroller::setSky(bool night) { mvz::renderSettings().setSkyMaterialPath(night ? kNightSky : kSunnySky); }

// One ground per match, from "Prefabs/Stadium/" + the ground's name.
void InGamecontroller::makeGround(GameManager* gm, int groundIndex) {
    // An index outside the GROUND list makes no ground, and neither does a name without a
    // registered template; the match start goes on in both cases.
    if (gm == nullptr || groundIndex < 0 || groundIndex >= static_cast<int>(gm->GROUND.size())) return;
    const std::string path = "Prefabs/Stadium/" + gm->GROUND[static_cast<size_t>(groundIndex)];
    if (mvz::engine().hasTemplate(path)) mvz::engine().instantiate(path);
}

void InGamecontroller::clearActorsAutoPlay() {
    clearAutoPlay(WicketKeeper::SharedInstance());
    clearAutoPlay(BowlerScript::SharedInstance());
    clearAutoPlay(Umpire::SharedInstance());
}

void InGamecontroller::stopFrontEndDelays(GameManager* gm) {
    if (gm != nullptr) inmatch::cancelPendingDelays(*gm);
}

bool InGamecontroller::weeklyOrLeague(const GameManager* gm) {
    return gm != nullptr && (gm->isPlayingWeekly_Tournament || gm->isPlayingZCT);
}

InGamecontroller::InGamecontroller() {
    // Two runs of the same ten names, one for each half of the field settings: spawnFielders()
    // uses 0 to 9 for a left-handed batsman and 10 to 19 otherwise. A change in one half needs the
    // same change in the other.
    FieldingType = {"Normal 1", "Normal 2", "Normal 3", "Open 1", "Open 2", "Open 3", "Open 4",
                    "Defend 1", "Defend 2", "Defend 3", "Normal 1", "Normal 2", "Normal 3", "Open 1",
                    "Open 2", "Open 3", "Open 4", "Defend 1", "Defend 2", "Defend 3"};
    CountryNames = {"MVZ", "OST", "BRE", "FEN", "WYM", "ARV", "DUN", "GAL"};
}

// ---- lifecycle ---------------------------------------------------------------

void InGamecontroller::Awake() {
    BallsTypeList.clear();
    WicketSequenceList.clear();
    FourSequenceList.clear();
    SixSequenceList.clear();
    RunsSequenceList.clear();
    buildObjectiveTexts();
    TargetRuns_QC1.assign(kTargetRunsQC1.begin(), kTargetRunsQC1.end());
    TargetRuns_QC2.assign(kTargetRunsQC2.begin(), kTargetRunsQC2.end());
    replaceInvokeRepeating("chekForTimeScale", [this] { chekForTimeScale(); }, 0.1f, 3.0f);
}

// The object becoming active in its scene: the match starts.
void InGamecontroller::Start() { matchStart(); }

void InGamecontroller::Update() {
    mvz::logDebug(ishudenable ? "inupdate_true" : "inupdate_false");
}

void InGamecontroller::OnDestroy() {
    // Only the controller cached as the shared one writes the snapshot, so another controller
    // being destroyed does not write its own figures over the saved match.
    if (_instance.cached() == this) {
        writeLeavingSnapshot();
        savedmatch::commit("match");
    }
    _instance.clear();
}

void InGamecontroller::OnApplicationQuit() {
    // A guest's match is not saved on quitting: the early return skips the writes and the flush
    // alike.
    if (prefs().getInt("isLoginAsGuest") != 0) return;
    SaveIngameMatchPrefs();
    if (GameManager* gm = GameManager::SharedInstance()) gm->SaveInGameData();
    // The flush comes last so that it covers the preferences written by the two saves above.
    prefs().flush();
}

void InGamecontroller::chekForTimeScale() {
    GameManager* gm = GameManager::SharedInstance();
    if (gm == nullptr) return;
    // Catches a clock that stands still although the game's own TimeScale says it should run, then
    // restores the speed and the INGAME state. A pause that also changed gm->TimeScale is left
    // alone, because the first test fails.
    if (gm->TimeScale == 1.0f && mvz::time().timeScale() == 0.0f) {
        gm->setTimeScale(1.0f);
        GameStates::SetCurrent_State_TO(GAME_STATE::INGAME);
    }
}

// ---- match start -------------------------------------------------------------

void InGamecontroller::matchStart() {
    previousAdsoverno = 0;
    // Forgets a controller cached earlier, so that the previous match's instance is not taken for
    // this one.
    _instance.clear();
    GameManager* gm = GameManager::SharedInstance();
    // Read before anything else that needs it: freshStart(), Init() and batsManOutKey() all build
    // their preference keys from this prefix.
    DataPrefix = prefs().getString("DataPrefix");
    loadBatsManClips();

    if (gm != nullptr && !gm->isFunMode) {
        // League 3, for example, loads "SubChallenges_3". With a number outside 1 to 5, or with no
        // such text, the target string keeps the value it had and is still split below.
        if (gm->LeagueSelectedNo >= 1 && gm->LeagueSelectedNo <= 5) {
            if (auto text = mvz::resources().text("SubChallenges_" + std::to_string(gm->LeagueSelectedNo))) {
                subChallenges_one_Target = text->text;
            }
        }
        Mydata = subChallenges_one_Target;
        SC_one_Target.clear();
        size_t from = 0;
        // Splits at each slash and keeps empty parts: "10/20/30" gives three entries, and a
        // trailing slash adds an empty last one. Text without a slash becomes a single entry, so
        // the list has at least one.
        while (true) {
            const size_t at = Mydata.find('/', from);
            SC_one_Target.push_back(Mydata.substr(from, at == std::string::npos ? std::string::npos : at - from));
            if (at == std::string::npos) break;
            from = at + 1;
        }
    }

    // The group of the mode's snapshot keys. The flag that makes the main menu
    // offer this match again is written with the first snapshot, in its flush.
    const bool ownGroup = gm == nullptr || !(gm->isPlayingZCT || gm->isPlayingWeekly_Tournament);
    // Must be written before freshStart(), because resetGameStartVariables() picks the key of the
    // stored out flag through batsManOutKey(), which reads this value back.
    prefs().setInt("GroupNormal", ownGroup ? 1 : 0);

    if (gm != nullptr && gm->IngameFlag) {
        // A resumed match returns here, since freshStart() would set its runs, wickets and overs
        // back to zero.
        if (resume()) return;
        // A damaged snapshot was dropped: the match begins afresh.
        gm->IngameFlag = false;
    }
    freshStart();
    // The new match's own half of the snapshot, before its first ball,
    // replaces whatever an earlier match left, so that an offer raised by the
    // scene change stands over a whole snapshot from the start. It raises no
    // offer itself: that comes with the first ball's save.
    writeIngameMatchPrefs(false);
    savedmatch::commit("new match");
}

// Sets up a new match from the stored preferences. The mode flags are read first because
// resetGameStartVariables() passes them on to the GameManager, and the in-game state is set last,
// when the ground, the fielders and the counters are in place.
void InGamecontroller::freshStart() {
    GameManager* gm = GameManager::SharedInstance();
    const std::string& P = DataPrefix;
    isBowlingOnly = flag(P + "isBowlingOnly");
    isBattingOnly = flag(P + "isBattingOnly");
    isBattingBowling = flag(P + "isBattingBowling");
    prefs().setInt(P + "CoinsAdded", 0);
    isDisplayHud = false;
    // The ground is made before the loaders and the stumps search below, which look objects up in
    // the scene and would miss any that the ground brings with it.
    makeGround(gm, prefs().getInt(P + "GroundIndex"));
    NoOfBallsThrown = 0;
    loadFieldingPositions();
    loadFielderScripts();
    // A tutorial is shown while its stored value is still 0.
    showBowlingTutorial = prefs().getInt("showBowlingTutorial") == 0;
    showBattingtutorial = prefs().getInt("showBattingtutorial") == 0;
    showFunModeTutorial = prefs().getInt("showFunModeTutorial") == 0;
    // Ground 0 gets the sunny sky, and the others the night sky.
    setSky(prefs().getInt(P + "GroundIndex") != 0);
    // Outside a tournament the member keeps its value, while the overall wicket count below is
    // read for each fresh match.
    if (gm != nullptr && gm->isPlayingTournament) TournamentWicketCount = prefs().getInt("TournamentWicketCount");
    TotalWicketCount = prefs().getInt("TotalWicketCount");
    if (gm != nullptr) gm->isLoading = false;
    resetGameStartVariables();
    MatchEnd = false;
    showBowlingTutorial = prefs().getInt("showBowlingTutorial") == 0;
    showBattingtutorial = prefs().getInt("showBattingtutorial") == 0;
    showFunModeTutorial = prefs().getInt("showFunModeTutorial") == 0;
    StumpsObject = mvz::engine().find("Stumps_Batsman(Clone)");
    if (gm != nullptr && !gm->isFunMode) gm->showstartfunmodeinfo = false;

    // The first mode flag found set decides the opening state, in the order league season, weekly
    // tournament, fun mode. A match with none of them, or without a GameManager, opens with the
    // view of the whole ground.
    if (gm != nullptr && gm->isPlayingZCT) {
        prefs().setInt("isTodayMatchLogin", 1);
        setCurrentInGameStateTo(INGAME_STATES::SET_ZCT);
    } else if (gm != nullptr && gm->isPlayingWeekly_Tournament) {
        setCurrentInGameStateTo(INGAME_STATES::SET_WEEKELY_TOURNAMENT);
    } else if (gm != nullptr && gm->isFunMode) {
        setCurrentInGameStateTo(INGAME_STATES::SET_FUN_MODE);
    } else {
        setCurrentInGameStateTo(INGAME_STATES::SHOW_ENTIRE_GROUND_VIEW);
    }
}

// Its own mode's key when the mode keeps its own group of keys (a quick
// challenge always does: every match start writes "GroupNormal" 1 for it) or
// in the league season, else the weekly key.
std::string InGamecontroller::batsManOutKey() const {
    const bool own = prefs().getInt("GroupNormal") == 1 || DataPrefix == "ZCT";
    // The prefix "ZCT" gives "ZCTisBatsManOutSET". Another prefix gives its own key only while
    // "GroupNormal" is 1.
    return own ? DataPrefix + "isBatsManOutSET" : "WisBatsManOutSET";
}

// Puts the counters, sequence lists and per-match flags back to their starting values. The bowler
// and batsman also let go of the objects they held from the match before, and a missing
// GameManager ends the work before the control settings.
void InGamecontroller::resetGameStartVariables() {
    GameManager* gm = GameManager::SharedInstance();
    if (BowlerScript* bowler = BowlerScript::SharedInstance()) bowler->BowlerObject.reset();
    if (BatsmanScript* batsman = BatsmanScript::SharedInstance()) {
        batsman->BatsmanObject.reset();
        batsman->RunnerObject.reset();
        batsman->isBatsManOut = false;
    }
    // The stored copy of the out flag is cleared along with the batsman's own, so that the two
    // agree at the start.
    prefs().setInt(batsManOutKey(), 0);

    RunRate = 0.0f;
    OverExtras = WicketCount = NoOfOversDone = TotalGameExtras = NoOfBallsThrown = goodBallCnt = 0;
    FourHatrickCount = SixHatrickCount = Temp4sHattrik = Temp6sHattrik = CurrentMatchRuns = 0;
    THE_WRECKING_BALL_overWicketCount = HatrickCount = TargetRuns = THE_DESOLATOR_overWicketCount = 0;
    fourHitCount_serialHitter = fourHitCount_BoundaryBlaster = sixHitCount_POWER_HITTER = sixHitCount_ThunderBlade = 0;
    Check_RAISE_TO_BAT = Check_QUICK_HITTER = Check_RUN_MACHINE = Check_BRAXTOR = true;
    BallsTypeList.clear();
    WicketSequenceList.clear();
    FourSequenceList.clear();
    SixSequenceList.clear();
    RunsSequenceList.clear();

    // Passing false leaves the GameManager's wicket count and earned coins as they were, while the
    // runs and target just zeroed are copied over.
    copyResultToGameManager(false);
    isStartPlayingFunMode = false;
    showPlayerSelectScreenAtStart = true;
    no_FunBallsPlayed = 0;
    if (gm == nullptr) return;
    applyControlSettings(*gm);
    if (gm->isFunMode) {
        // Only fun mode reads these stored figures back; in the other modes the two members are
        // not touched.
        no_oldFunBallPlayed = prefs().getInt("no_oldFunBallPlayedSET");
        no_oldMatchRuns = prefs().getInt("no_oldMatchRunsSET");
    }
}

void InGamecontroller::applyControlSettings(GameManager& gm) {
    // Fun mode has a fixed setup, back view with buttons, whatever the player chose in the
    // settings.
    if (gm.isFunMode) {
        gm.isBackview = true;
        gm.isButtonMode = true;
        gm.isJoyStickMode = false;
        return;
    }
    gm.isBackview = gm.cameraCount != 0;
    // 2 selects the joystick, 1 the buttons and 0 neither, so these cases never leave both flags
    // on. A different number keeps the flags from before.
    switch (gm.controlCount) {
        case 2: gm.isJoyStickMode = true; gm.isButtonMode = false; break;
        case 1: gm.isButtonMode = true; gm.isJoyStickMode = false; break;
        case 0: gm.isButtonMode = false; gm.isJoyStickMode = false; break;
        default: break;
    }
}

// Copies one way only, from this controller to the GameManager. A later change to these members
// does not reach the GameManager until this runs again.
void InGamecontroller::copyResultToGameManager(bool withWickets) {
    GameManager* gm = GameManager::SharedInstance();
    if (gm == nullptr) return;
    gm->isMatchDraw = isMatchDraw;
    gm->isPlayerTeamWin = isPlayerTeamWin;
    gm->isPlayerBatting = isPlayerBatting;
    gm->isBattingOnly = isBattingOnly;
    gm->isBowlingOnly = isBowlingOnly;
    gm->isBattingBowling = isBattingBowling;
    gm->CurrentMatchRuns = CurrentMatchRuns;
    gm->TargetRuns = TargetRuns;
    if (withWickets) {
        gm->WicketCount = WicketCount;
        gm->CurrentCoinsEarned = CurrentCoinsEarned;
    }
}

// ---- loaders -----------------------------------------------------------------

void InGamecontroller::loadBatsManClips() {
    // The list is indexed by the number of the batsman's state, and each clip is looked up by that
    // state's name. Renaming a state therefore means renaming its clip, and a state added past the
    // last index needs a larger count here.
    BatsmanAnimationClips.assign(53, nullptr);
    for (int i = 0; i < 53; ++i) {
        BatsmanAnimationClips[static_cast<size_t>(i)] = mvz::animation().findClip(
            std::string("AnimationClips/") + BATSMAN_STATES_Name(static_cast<BATSMAN_STATES>(i)));
    }
}

void InGamecontroller::loadFieldingPositions() {
    // "Fielding - Type1" goes to index 0 and "Fielding - Type20" to index 19. A group missing from
    // the scene leaves a null entry, which spawnFielders() checks for.
    FieldingPositions.assign(20, nullptr);
    for (int g = 0; g < 20; ++g) {
        if (mvz::GameObject* group = mvz::engine().find("Fielding - Type" + std::to_string(g + 1))) {
            FieldingPositions[static_cast<size_t>(g)] = &group->transform();
        }
    }
}

void InGamecontroller::loadFielderScripts() {
    // A body without a Fielder component leaves a null entry, so loops over this list have to test
    // each pointer.
    Fielders.clear();
    for (mvz::GameObject* body : mvz::engine().findGameObjectsWithTag("Fielder_Body")) {
        Fielders.push_back(body->getComponent<Fielder>());
    }
    // The first field setting is selected again, so a choice made before loading does not carry
    // over.
    FieldingIndex = 0;
}

// ---- team kits ---------------------------------------------------------------

void InGamecontroller::Init() {
    GameManager* gm = GameManager::SharedInstance();
    // In the weekly tournament and the league season the player always bats, so no preferences are
    // read and the number of overs is left as it is.
    if (weeklyOrLeague(gm)) {
        isPlayerBatting = true;
        isBattingOnly = true;
        return;
    }
    isPlayerBatting = prefs().getInt(DataPrefix + "isPlayerBatting") != 0;
    TotalOversToPlay = prefs().getInt(DataPrefix + "TotalOversToPlay");
}

namespace {
void setTexture(const std::shared_ptr<mvz::Material>& material, const std::string& path) {
    // A material that is not assigned is skipped, so a scene without one of them can still be
    // dressed.
    if (material) material->setMainTexture(path);
}
}  // namespace

// Gives both teams their own textures, then dresses the fielders and the runner according to who
// bats. isPlayerBatting has to be right by then, which is why the callers run Init() first.
void InGamecontroller::setMatchDressing(const std::string& playerKit, const std::string& playerProps,
                                        const std::string& opponentKit, const std::string& opponentProps,
                                        bool helmets) {
    setTexture(playerMaterial, playerKit);
    setTexture(playerPropsMaterial, playerProps);
    setTexture(opponentMaterial, opponentKit);
    setTexture(opponentPropsMaterial, opponentProps);
    // Without helmets the four helmet materials, two here and two at the end, keep whatever
    // texture they had.
    if (helmets) {
        setTexture(PlayerhelmetPropsMaterial, playerProps);
        setTexture(OpponenthelmatePropsmaterial, opponentProps);
    }
    // The team that is not batting supplies the fielders: when the player bats, they get the
    // opponent's kit and the runner gets the player's.
    const std::string& bowlingKit = isPlayerBatting ? opponentKit : playerKit;
    const std::string& bowlingProps = isPlayerBatting ? opponentProps : playerProps;
    const std::string& battingKit = isPlayerBatting ? playerKit : opponentKit;
    const std::string& battingProps = isPlayerBatting ? playerProps : opponentProps;
    setTexture(fielderMaterial, bowlingKit);
    setTexture(FielderPropsMaterial, bowlingProps);
    setTexture(RunnerMaterial, battingKit);
    setTexture(RunnerPropsMaterial, battingProps);
    if (helmets) {
        setTexture(RunnerHelmateMaterial, battingProps);
        setTexture(WicketkeeperHelmateMaterial, bowlingProps);
    }
}

void InGamecontroller::setTeamTextures() {
    Init();
    GameManager* gm = GameManager::SharedInstance();
    if (gm == nullptr) return;
    // An index outside TEAMS gives an empty name instead of a read past the list's end.
    const auto team = [gm](int index) {
        return index >= 0 && index < static_cast<int>(gm->TEAMS.size()) ? gm->TEAMS[static_cast<size_t>(index)]
                                                                          : std::string();
    };
    const std::string player = team(gm->playerTeamIndex);
    const std::string opponent = team(gm->opponentTeamIndex);
    const std::string kit = "TEXTURES/CricketTeamTextures/Team/";
    const std::string props = "TEXTURES/CricketTeamTextures/Props/";
    setMatchDressing(kit + player, props + player, kit + opponent, props + opponent, true);
}

void InGamecontroller::setFunTeamTextures() {
    // Sets who bats before the fielding and batting kits are chosen; the fixed textures below do
    // not depend on the teams picked.
    Init();
    setMatchDressing("TEXTURES/CricketTeamTextures/Team/TESSORA VORNIX",
                     "TEXTURES/CricketTeamTextures/Props/TESSORA VORNIX",
                     "TEXTURES/CricketTeamTextures/Team/FENWARD TEAM",
                     "TEXTURES/CricketTeamTextures/Props/FENWARD TEAM", false);
}

void InGamecontroller::setWeeklyTournamentTextures() {
    Init();
    const std::string dir = "TEXTURES/CricketTeamTextures/WeeklyTourTex/";
    // Yellow is the player's side and red the opponent's. With the weekly or league flag set,
    // Init() has the player batting, so the fielders wear red.
    setMatchDressing(dir + "WeeklyCricket_Yellow", dir + "weekly_Props_yellow", dir + "WeeklyCricket_Red",
                     dir + "weekly_Props_red", true);
}

// ---- players -----------------------------------------------------------------

void InGamecontroller::ActivateBatsMen() {
    // One of the two batsmen is switched on and the other off before resetPlayers() starts the
    // batsman's script.
    if (playerBatsMan_RH != nullptr) playerBatsMan_RH->setActive(isPlayerBatting);
    if (OpponentBatsMan_RH != nullptr) OpponentBatsMan_RH->setActive(!isPlayerBatting);
    resetPlayers();
}

// Brings the players back to their starting places. Actors missing from the scene are skipped, so
// the others are still reset.
void InGamecontroller::resetPlayers() {
    if (Runner* runner = Runner::SharedInstance()) runner->StartRunner();
    if (BowlerScript* bowler = BowlerScript::SharedInstance()) bowler->StartBowler();
    Fielder::fieldingActivated = false;
    // No fielder counts as the last one chosen. Otherwise, if the same man were nearest again,
    // ActivateNearFielder() would return early and not activate him.
    FielderIndexPrev = -1;
    spawnFielders();
    if (BatsmanScript* batsman = BatsmanScript::SharedInstance()) batsman->StartBatsMan();
    if (WicketKeeper* keeper = WicketKeeper::SharedInstance()) keeper->StartWicketKeeper();
    if (Umpire* umpire = Umpire::SharedInstance()) umpire->UmpireStart();
}

void InGamecontroller::spawnFielders() {
    BatsmanScript* batsman = BatsmanScript::SharedInstance();
    const bool leftHanded = batsman != nullptr && batsman->batsManType == BATSMAN_TYPE::LH_BATSMAN;
    // Setting 3 uses index 3, "Fielding - Type4", for a left-handed batsman and index 13,
    // "Fielding - Type14", for a right-handed one. A missing batsman counts as right-handed.
    const int groupIndex = leftHanded ? FieldingIndex : FieldingIndex + 10;
    mvz::Transform* group = groupIndex >= 0 && groupIndex < static_cast<int>(FieldingPositions.size())
                                ? FieldingPositions[static_cast<size_t>(groupIndex)]
                                : nullptr;
    int k = 0;
    for (Fielder* fielder : Fielders) {
        // The fielder tied to the bowler takes no place from the group, and k does not advance for
        // him, so the others fill the group's children without a gap.
        if (fielder == nullptr || fielder->Bowler != nullptr) continue;
        // When the group is missing or has too few children, the remaining fielders keep their
        // earlier idle position.
        if (group != nullptr && k < group->childCount()) fielder->IdlePosition = group->child(k)->position();
        ++k;
    }
    // A second loop, so that the new idle positions are in place before the first fielder starts.
    // The bowler's fielder is started here too, though he was given no position above.
    for (Fielder* fielder : Fielders) {
        if (fielder != nullptr) fielder->StartFielder();
    }
}

void InGamecontroller::ActivateNearFielder() {
    mvz::GameObject* ball = ballObject.get();
    // The ball kept from an earlier call is used only while it exists and is active; otherwise it
    // is looked up again by its tag. With no ball at all, the current choice stands.
    if (ball == nullptr || ball->isDestroyed() || !ball->activeInHierarchy()) {
        ball = mvz::engine().findWithTag("Ball");
        ballObject = ball;
    }
    if (ball == nullptr) return;
    const mvz::Vec3 at = ball->transform().position();
    int nearest = -1;
    float best = 0.0f;
    for (size_t i = 0; i < Fielders.size(); ++i) {
        Fielder* fielder = Fielders[i];
        if (fielder == nullptr || fielder->Bowler != nullptr) continue;
        const float d = glm::distance(fielder->transform().position(), at);
        // The first candidate is taken whatever its distance. The comparison is strict, so of two
        // fielders equally far from the ball the one earlier in the list is kept.
        if (nearest < 0 || d < best) {
            nearest = static_cast<int>(i);
            best = d;
        }
    }
    // With no candidate, or the same man as before, nothing changes, and his activate flag is not
    // set a second time.
    if (nearest < 0 || nearest == FielderIndexPrev) return;
    // The previous man is released before the next is activated, so a move from index 4 to 6
    // leaves only 6 chasing. The range test covers an index kept from a longer list.
    if (FielderIndexPrev >= 0 && FielderIndexPrev < static_cast<int>(Fielders.size()) &&
        Fielders[static_cast<size_t>(FielderIndexPrev)] != nullptr) {
        Fielders[static_cast<size_t>(FielderIndexPrev)]->activate = false;
    }
    Fielders[static_cast<size_t>(nearest)]->activate = true;
    FielderIndexPrev = nearest;
}

void InGamecontroller::OffFielderCharacterController() {
    for (Fielder* f : Fielders) {
        // Null entries are possible here, since loadFielderScripts() also stores bodies that have
        // no Fielder.
        if (f == nullptr) continue;
        if (mvz::CharacterController* c = f->getComponent<mvz::CharacterController>()) c->setEnabled(false);
    }
}

void InGamecontroller::Adds() {
    if (SharedInstance() == nullptr) return;
    switch (currentState) {
        case INGAME_STATES::SHOW_ENTIRE_GROUND_VIEW: case INGAME_STATES::SHOW_PITCH:
        case INGAME_STATES::SET_GAMEPLAY: case INGAME_STATES::SET_BALL_CURSOR:
        case INGAME_STATES::SET_BOWLING_SPEED: case INGAME_STATES::SET_SPIN_DIR:
        case INGAME_STATES::READY_TO_PLAY: case INGAME_STATES::START_BOWLING:
        case INGAME_STATES::UMPIRE_DECISION: case INGAME_STATES::BATSMAN_ENTERING_GROUND:
        case INGAME_STATES::TARGET_SCREEN: case INGAME_STATES::BOWLER_RETURN_BACK:
            return;
        default: break;
    }
    if (GameStates::currentState == GAME_STATE::STORE || GameStates::currentState == GAME_STATE::LEADERBOARD) return;
    if (facebookpostflag || showFunModeTutorial) return;
    // The game-wide ad hook does nothing in this build.
}

void InGamecontroller::buildObjectiveTexts() {
    // Shortens the many number conversions in the two tables below.
    const auto n = [](int v) { return std::to_string(v); };
    const int F = fourHitCount_SC_FIRST, S = sixHitCount_SC_FIRST, F3 = FourHatrickCount, S3 = SixHatrickCount,
              P = MatchPartnerShip;
    // The texts read only these counts: they are written again when one moved.
    const std::array<int, 5> counts{F, S, F3, S3, P};
    // Most calls end here: building thirty strings is worth doing only when a count has moved.
    if (objectiveTextCounts == counts) return;
    objectiveTextCounts = counts;
    const std::string br = "\r\n\n";
    // "Required" entries count down from the goal and "Hattrick" or "Partnership" entries show
    // progress against it. With 4 fours and 2 sixes the first text asks for 15 - 4 = 11 fours and
    // 11 - 2 = 9 sixes. The goals are written into the strings, so a changed goal has to be
    // changed here as well.
    ObjectiveTexts_First = {
        "4's Required = " + n(15 - F) + br + " 6's Required = " + n(11 - S),
        "4's Required = " + n(14 - F) + br + " 6's Required = " + n(17 - S),
        "4's Required = " + n(17 - F) + br + " 6's Required = " + n(9 - S),
        "4's Hattrick = " + n(F3) + " / 1" + br + " Partnership of = " + n(P) + " / 45",
        "6's Hattrick = " + n(S3) + " / 1" + br + " Partnership of = " + n(P) + " / 50",
        "4's Hattrick = " + n(F3) + " / 1" + br + " 6's Hattrick  = " + n(S3) + " / 1",
        "4's Hattrick = " + n(F3) + " / 2" + br + " Partnership of = " + n(P) + " / 50",
        "6's Hattrick = " + n(S3) + " / 2" + br + " Individual Run = 50",
        "Individual Run = 50" + br + "Partnership of = " + n(P) + " / 60",
        "4's Required = " + n(10 - F) + br + " Individual Run = 50",
        "4's Hattrick = " + n(F3) + " / 3" + br + " Individual Run = 50",
        "4's Hattrick = " + n(F3) + " /1" + br + " 6's Hattrick = " + n(S3) + " / 3",
        "6's Required = " + n(10 - S) + br + " Individual Run = 50",
        "2 Batsman Score = 25 " + br + " Individual Run = 50",
        "Continous Six 6's in 1 Over" + br + " Partnership of = " + n(P) + " / 75",
    };
    // The second table draws on the same five counts with other goals. Entries are told apart by
    // position alone, so a new one put in the middle shifts those after it.
    ObjectiveTexts_Second = {
        "4's Required = " + n(4 - F) + br + " 6's Required = " + n(2 - S),
        "4's Required = " + n(5 - F) + br + " 6's Required = " + n(2 - S),
        "4's Required = " + n(5 - F) + br + " 6's Required = " + n(3 - S),
        "4's Required = " + n(5 - F) + br + " 6's Required = " + n(5 - S),
        "4's Hattrick = " + n(F3) + " / 1" + br + " 6's Required = " + n(3 - S),
        "6's Hattrick = " + n(S3) + " / 1" + br + " Score 25 Runs in 1 Over",
        "4's Hattrick = " + n(F3) + " / 2" + br + " 6's Required = " + n(4 - S),
        "6's Hattrick = " + n(S3) + " / 2" + br + "Partnership of = " + n(P) + " / 55",
        "Score 30 Runs in 1 Over" + br + " Individual Run = 50",
        "4's Required = " + n(12 - F) + br + " Individual Run = 55",
        "4's Hattrick = " + n(F3) + " / 3" + br + " Individual Run = 60",
        "4's Hattrick = " + n(F3) + " / 1" + br + " 6's Hattrick = " + n(S3) + " / 3",
        "6's Required = " + n(12 - S) + br + " Individual Run = 65",
        "Score 25 runs by 3 Batsman each" + br + " Score 25 Runs in 1 Over",
        "1 Run per ball in 1 Over" + br + " Partnership of = " + n(P) + " / 78",
    };
}
