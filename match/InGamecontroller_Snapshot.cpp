// The running match's snapshot: written at every ball, read back on resume.
#include <string>

#include "match/InGamecontroller.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/RenderSettings.h"
#include "platform/store/PrefStore.h"
#include "progression/Achievement.h"
#include "saves/SavedMatch.h"
#include "play/BatsmanScript.h"
#include "play/BowlerScript.h"
#include "shell/GameManager.h"

namespace {

mvz::PrefStore& prefs() { return mvz::prefs(); }
int b(bool v) { return v ? 1 : 0; }

// More deliveries than any over can hold: a count above it is damage.
constexpr int kMaxDeliveriesInOver = 60;
constexpr int kMaxPlayersInTeam = 11;

// Whether the weekly tournament's own snapshot is the one in use.
bool weeklySnapshot() {
    // All three stored keys must agree: with both weekly flags at 1 but GroupNormal also at 1 this
    // is false, and the ordinary prefix is used. It reads the store and not GameManager, so the
    // choice works with no manager present.
    return prefs().getInt("WisPlayingWeekly_TournamentSET") == 1 && prefs().getInt("GroupNormal") == 0 &&
           prefs().getInt("isPlayingWeekly_Tournament") == 1;
}

// The flag that makes the main menu offer this mode's saved match.
std::string offerFlagKey(const GameManager* gm) {
    // The first flag that is set wins, so ZCT and weekly outrank the tournament and fun flags. For
    // a tournament or fun game the key returned is the mode flag, not a popup key, which is why
    // the writer and resume() handle the T and H popup keys separately. No manager counts as a
    // plain match.
    if (gm == nullptr) return "QisShowGameSaveDataPopup";
    if (gm->isPlayingZCT) return "ZCTisShowGameSaveDataPopup";
    if (gm->isPlayingWeekly_Tournament) return "WisShowGameSaveDataPopup";
    if (gm->isPlayingTournament) return "isPlayingTournamentSET";
    if (gm->isFunMode) return "isFunModeSET";
    return "QisShowGameSaveDataPopup";
}

bool inRange(int value, int low, int high) { return value >= low && value < high; }

}  // namespace

// Must choose as writeIngameMatchPrefs() does, or callers would look under a prefix that the
// snapshot was not written to.
std::string InGamecontroller::SnapshotPrefix() { return weeklySnapshot() ? "W" : prefs().getString("DataPrefix"); }

void InGamecontroller::SaveIngameMatchPrefs() {
    writeIngameMatchPrefs();
    savedmatch::commit("match");
}

// Holds leavingMatch up just for the length of the write, so that code called from it can tell
// this save from a ball's save. Unlike SaveIngameMatchPrefs() it does not commit.
void InGamecontroller::writeLeavingSnapshot() {
    leavingMatch = true;
    writeIngameMatchPrefs();
    leavingMatch = false;
}

// With raiseOffer false the match data is still written, but the offer flags keep whatever value
// they had.
void InGamecontroller::writeIngameMatchPrefs(bool raiseOffer) {
    // A paid hit-and-score game has nothing left to save until the next starts.
    if (funGamePaid) return;
    GameManager* gm = GameManager::SharedInstance();
    BowlerScript* bowler = BowlerScript::SharedInstance();
    if (bowler != nullptr && gm != nullptr && BatsmanScript::SharedInstance() != nullptr &&
        Achievement::SharedInstance() != nullptr && bowler->BowlerObject) {
        // Comes before the fields are written, so that whatever it changes in them goes into this
        // snapshot. If one of the objects is absent the step is skipped and the fields are saved
        // as they stand.
        setOverDetails();
    }

    mvz::PrefStore& p = prefs();
    const bool weekly = weeklySnapshot();
    const std::string S = weekly ? "W" : p.getString("DataPrefix");
    // Stores a value under its plain name and again with SET appended: prefix "W" and three
    // wickets give WWicketCount = 3 and WWicketCountSET = 3. resume() takes these values from the
    // SET key, so a write to the plain key alone would not be seen there.
    const auto twice = [&p, &S](const std::string& name, int value) {
        p.setInt(S + name, value);
        p.setInt(S + name + "SET", p.getInt(S + name));
    };
    // For a weekly match the side and the overs are left alone here, yet resume() still reads both
    // under "W", so it gets what those keys already held.
    if (!weekly) {
        p.setInt(S + "isPlayerBattingSET", b(isPlayerBatting));
        twice("TotalOversToPlay", TotalOversToPlay);
    }
    twice("CurrentMatchRuns", CurrentMatchRuns);
    twice("TargetRuns", TargetRuns);
    twice("WicketCount", WicketCount);
    p.setInt(S + "TotalWicketCountSET", TotalWicketCount);
    p.setInt(S + "TotalGameExtras", TotalGameExtras);
    p.setInt(S + "NoOfOversDone", NoOfOversDone);
    p.setInt(S + "goodBallCnt", goodBallCnt);
    p.setInt(S + "NoOfBallsThrown", NoOfBallsThrown);
    p.setInt(S + "inningChange", b(inningChange));
    p.setInt(S + "OverExtras", OverExtras);
    p.setFloat(S + "RunRate", RunRate);
    p.setInt(S + "runsRequireToWin", runsRequireToWin);
    p.setInt(S + "ballsRemaining", ballsRemaining);
    // The "ToString()" is literal text in the key, and the readers must spell it the same way.
    // Keys of a longer earlier over are not erased: after six deliveries and then one, indexes 1
    // to 5 remain, and the count of 1 written below keeps resume() from reading them.
    for (size_t i = 0; i < BallsTypeList.size(); ++i) {
        p.setInt(S + "BallsTypeList.ToString()" + std::to_string(i), static_cast<int>(BallsTypeList[i]));
    }
    p.setInt(S + "BallsTypeList.Count", static_cast<int>(BallsTypeList.size()));
    // These copies are read back from the plain keys, so they have to come after the writes above.
    p.setInt(S + "TotalGameExtrasSET", p.getInt(S + "TotalGameExtras"));
    p.setInt(S + "NoOfOversDoneSET", p.getInt(S + "NoOfOversDone"));
    p.setInt(S + "goodBallCntSET", p.getInt(S + "goodBallCnt"));
    p.setInt(S + "NoOfBallsThrownSET", p.getInt(S + "NoOfBallsThrown"));
    p.setInt(S + "OverExtrasSET", p.getInt(S + "OverExtras"));
    p.setFloat(S + "RunRateSET", p.getFloat(S + "RunRate"));
    p.setInt(S + "isBattingOnlySET", b(isBattingOnly));
    p.setInt(S + "isBowlingOnlySET", b(isBowlingOnly));
    p.setInt(S + "isBattingBowlingSET", b(isBattingBowling));
    // These four keys carry no prefix, so they are written just when the prefix and both stored
    // flags say that a fun game is running; otherwise another mode's save would overwrite them.
    if (S == "H" && p.getInt("isFunModeSET") == 1 && p.getInt("GroupNormal") == 1) {
        p.setInt("FunModeCurrentMatchRunsSET", CurrentMatchRuns);
        p.setInt("no_FunBallsPlayedSET", no_FunBallsPlayed);
        p.setInt("no_oldFunBallPlayedSET", no_oldFunBallPlayed);
        p.setInt("no_oldMatchRunsSET", no_oldMatchRuns);
    }
    // The offer goes with the snapshot it offers, and both reach storage in
    // one batch: a crash keeps the previous ball's set or this one, never a mix.
    if (!raiseOffer) return;
    // For these two modes offerFlagKey() normally names the mode flag, so the popup key is raised
    // here. A tournament that is neither ZCT nor weekly thus sets TisShowGameSaveDataPopup and
    // isPlayingTournamentSET.
    if (gm != nullptr && gm->isPlayingTournament) savedmatch::offer("TisShowGameSaveDataPopup");
    if (gm != nullptr && gm->isFunMode) savedmatch::offer("HisShowGameSaveDataPopup");
    savedmatch::offer(offerFlagKey(gm));
}

// Replaces the current over with the one stored under the ZCT prefix. The stored count is capped,
// so 1000 would read 60 entries, and zero or a negative count leaves the list empty.
void InGamecontroller::LoadValueFromServer() {
    BallsTypeList.clear();
    const int count = prefs().getInt("ZCTBallsTypeList.Count");
    for (int i = 0; i < count && i < kMaxDeliveriesInOver; ++i) {
        BallsTypeList.push_back(static_cast<BALL_TYPE>(prefs().getInt("ZCTBallsTypeList.ToString()" + std::to_string(i))));
    }
}

// Reads the saved match back. False (after dropping the snapshot and its
// offer) when the snapshot cannot be a match: then the match starts afresh.
bool InGamecontroller::resume() {
    GameManager* gm = GameManager::SharedInstance();
    // Without a manager the mode is unknown, so this refusal leaves the snapshot and its offer in
    // place.
    if (gm == nullptr) return false;
    mvz::PrefStore& p = prefs();
    const std::string& P = DataPrefix;
    const bool weeklyMode = gm->isPlayingWeekly_Tournament;
    const bool zct = gm->isPlayingZCT;
    // S names the snapshot and P the controller's own prefix; they differ in weekly mode, where
    // keys such as the overs used to draw a target are still read under P.
    const std::string S = weeklyMode ? "W" : P;

    // Every index is checked before anything is read into the match.
    const int groundIndex = gm->isFunMode ? p.getInt(P + "GroundIndex") : p.getInt(S + "GroundIndexSET");
    const int ballCount = p.getInt(S + "BallsTypeList.Count");
    // Tells the checker which keys this mode will really use: a fun game keeps its ground under
    // the key without SET, and a tournament's team indexes are not checked because step 5 does not
    // load them.
    savedmatch::Layout layout;
    layout.prefix = S;
    layout.groundKey = gm->isFunMode ? P + "GroundIndex" : S + "GroundIndexSET";
    layout.teamIndexes = !gm->isPlayingTournament;
    if (const std::string damage = savedmatch::damage(p, *gm, layout); !damage.empty()) {
        savedmatch::logRefused(damage);
        // Clears the same flags that the writer raises, then flushes, so a refused snapshot is not
        // offered again after a restart.
        gm->resetnormalPrefs(S);
        p.setInt(offerFlagKey(gm), 0);
        if (gm->isFunMode) p.setInt("HisShowGameSaveDataPopup", 0);
        if (gm->isPlayingTournament) p.setInt("TisShowGameSaveDataPopup", 0);
        p.flush();
        return false;
    }

    // 1-2: the ground and its sky.
    if (zct || weeklyMode) {
        if (zct) {
            makeGround(gm, groundIndex);
            // The mode and its offer are marked again, so the match can still be resumed if the
            // app closes before the next snapshot.
            p.setInt("ZCTisPlaying_ZCTSET", 1);
            p.setInt("ZCTisShowGameSaveDataPopup", 1);
        } else {
            makeGround(gm, groundIndex);
            p.setInt("WisPlayingWeekly_TournamentSET", 1);
            p.setInt("WisShowGameSaveDataPopup", 1);
        }
        setSky(true);
        gm->isLoading = false;
        WicketSequenceList.clear();
    } else if (gm->isFunMode) {
        p.setInt("isFunModeSET", 1);
        makeGround(gm, groundIndex);
        setSky(true);
    } else {
        makeGround(gm, groundIndex);
        // In this branch ground 0 alone passes false; the other modes pass true whatever their
        // ground.
        setSky(groundIndex != 0);
    }

    // 3: roles and side.
    if (p.getInt(S + "isBowlingOnlySET") != 0 || p.getInt(S + "isBattingOnlySET") != 0 ||
        p.getInt(S + "isBattingBowlingSET") != 0) {
        isBowlingOnly = p.getInt(S + "isBowlingOnlySET") != 0;
        isBattingOnly = p.getInt(S + "isBattingOnlySET") != 0;
        isBattingBowling = p.getInt(S + "isBattingBowlingSET") != 0;
        isPlayerBatting = p.getInt(S + "isPlayerBattingSET") != 0;
        p.setInt(P + "isPlayerBatting", b(isPlayerBatting));
    } else {
        // All three saved roles at zero means that none was stored, so the roles and the side come
        // from the setup keys under P.
        isBowlingOnly = p.getInt(P + "isBowlingOnly") != 0;
        isBattingOnly = p.getInt(P + "isBattingOnly") != 0;
        isBattingBowling = p.getInt(P + "isBattingBowling") != 0;
        isPlayerBatting = p.getInt(P + "isPlayerBatting") != 0;
    }

    // 4: counters.
    TotalOversToPlay = p.getInt(S + "TotalOversToPlaySET");
    TotalWicketCount = p.getInt(S + "TotalWicketCountSET");
    NoOfOversDone = p.getInt(S + "NoOfOversDoneSET");
    TotalGameExtras = p.getInt(S + "TotalGameExtrasSET");
    WicketCount = p.getInt(S + "WicketCountSET");
    RunRate = p.getFloat(S + "RunRateSET");
    NoOfBallsThrown = p.getInt(S + "NoOfBallsThrownSET");
    // This one and inningChange, MatchEnd, runsRequireToWin and ballsRemaining use the plain keys.
    // The snapshot writer gives the last two and inningChange no SET copy, and does not write
    // MatchEnd itself.
    goodBallCnt = p.getInt(S + "goodBallCnt");
    OverExtras = p.getInt(S + "OverExtrasSET");
    inningChange = p.getInt(S + "inningChange") != 0;
    MatchEnd = p.getInt(S + "MatchEnd") != 0;
    runsRequireToWin = p.getInt(S + "runsRequireToWin");
    ballsRemaining = p.getInt(S + "ballsRemaining");

    // 5: teams and players.
    if (!gm->isPlayingTournament) {
        // In a tournament the manager's own team indexes stand.
        gm->playerTeamIndex = p.getInt(S + "playerTeamIndexSET");
        gm->opponentTeamIndex = p.getInt(S + "opponentTeamIndexSET");
    }
    gm->BatsManIndex = p.getInt(S + "BatsmanIndexSET");
    gm->RunnerIndex = p.getInt(S + "RunnerIndexSET");
    gm->BowlerIndex = p.getInt(S + "BowlerIndexSET");
    BatsmanScript* batsman = BatsmanScript::SharedInstance();
    if (batsman != nullptr) batsman->isBatsManOut = p.getInt(S + "isBatsManOutSET") != 0;

    // 6-7: level, and a target when none was saved.
    gm->SetGameLevel();
    // The first innings of a full match has no target yet: none is drawn for it.
    const bool targetBelongs = isBattingOnly || isBowlingOnly || inningChange || zct || weeklyMode;
    // Depends on the roles and inningChange restored above. A chase saved with target 0 gets a new
    // one, while a full match still in its first innings keeps the 0.
    if (p.getInt(S + "TargetRunsSET") < 1 && targetBelongs) {
        SetDifficulty();
        DrawTargetRuns(zct ? 3000 : p.getInt(P + "TotalOversToPlay"));
        // The drawn target is stored under both names, so that resuming again finds it instead of
        // drawing a different one.
        p.setInt(S + "TargetRuns", TargetRuns);
        p.setInt(S + "TargetRunsSET", TargetRuns);
    } else {
        TargetRuns = p.getInt(S + "TargetRunsSET");
    }

    // 8-10.
    CurrentMatchRuns = p.getInt(S + "CurrentMatchRunsSET");
    loadFieldingPositions();
    loadFielderScripts();
    if (gm->isPlayingTournament) TournamentWicketCount = p.getInt("TournamentWicketCount");
    gm->isLoading = false;
    // The scene builder switches the plain Stumps_Batsman off as a template, so the live copy is
    // looked up by its clone name.
    StumpsObject = mvz::engine().find("Stumps_Batsman(Clone)");
    if (!gm->isFunMode) gm->showstartfunmodeinfo = false;
    // The snapshot does not hold these sequences, so they restart empty and cover just the play
    // after the resume.
    WicketSequenceList.clear();
    FourSequenceList.clear();
    SixSequenceList.clear();
    RunsSequenceList.clear();
    copyResultToGameManager(false);

    // 11: controls.
    applyControlSettings(*gm);
    if (gm->isFunMode) {
        // Read without a prefix, as the writer stores them. The runs were already restored from
        // the prefixed key in step 8.
        no_FunBallsPlayed = p.getInt("no_FunBallsPlayedSET");
        if (batsman != nullptr) batsman->isBatsManOut = p.getInt(P + "isBatsManOutSET") != 0;
        no_oldFunBallPlayed = p.getInt("no_oldFunBallPlayedSET");
        no_oldMatchRuns = p.getInt("no_oldMatchRunsSET");
    }

    // 12: the deliveries of the current over.
    BallsTypeList.clear();
    for (int i = 0; i < ballCount; ++i) {
        BallsTypeList.push_back(static_cast<BALL_TYPE>(p.getInt(S + "BallsTypeList.ToString()" + std::to_string(i))));
    }

    // 13.
    if (zct || weeklyMode) {
        // The switch has to be last: it runs the state's entry at once, and that entry works on
        // the values restored above.
        setCurrentInGameStateTo(INGAME_STATES::SAVEDATA_WEEKELY_TOURNAMENT);
    } else if (gm->isFunMode) {
        setCurrentInGameStateTo(INGAME_STATES::SET_FUN_MODE);
    } else {
        setCurrentInGameStateTo(INGAME_STATES::SAVEDATA_GAMEMODE);
    }
    return true;
}
