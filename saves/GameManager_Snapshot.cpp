// The game-wide half of an unfinished match's snapshot: the set-up, both
// teams' player records, the wallet and settings copies, the flags that offer
// the match again, and the hooks that save it before every scene change.
#include <string>

#include "match/Player_Details.h"
#include "platform/store/PrefStore.h"
#include "saves/SavedMatch.h"
#include "shell/GameManager.h"

namespace {

mvz::PrefStore& prefs() { return mvz::prefs(); }
int asInt(bool v) { return v ? 1 : 0; }

// One record per player, keyed by the player's number in his roster.
void writeRecords(const std::string& X, const GameManager& gm) {
    // The number in the key is PlayerId, not the position in the list: with prefix "Q", player 3
    // goes to "Qplayer3". When savedmatch::damage checks records it asks for numbers 0 up to the
    // roster size, so the ids must run from 0 without gaps.
    mvz::PrefStore& p = prefs();
    for (const auto& player : gm.PlayerTeam) {
        if (player) p.setString(X + "player" + std::to_string(player->PlayerId), player->ToRecordString());
    }
    for (const auto& player : gm.OpponentTeam) {
        if (player) p.setString(X + "opponent" + std::to_string(player->PlayerId), player->ToRecordString());
    }
    // The counts are the list sizes, empty slots included, so they can be higher than the number
    // of records written above.
    p.setInt(X + "PlayerCount", static_cast<int>(gm.PlayerTeam.size()));
    p.setInt(X + "OpponentCount", static_cast<int>(gm.OpponentTeam.size()));
}

// These keys carry no prefix, so every kind of match writes the same three.
void writeOwnedBats(const GameManager& gm) {
    prefs().setString("Bat0", gm.Bat0);
    prefs().setString("Bat1", gm.Bat1);
    prefs().setString("Bat2", gm.Bat2);
}

// savedmatch::damage accepts 0 to 10 for each of these indexes; a match saved with any other value
// is refused on resume.
void writePlayersInPlay(const std::string& X, const GameManager& gm) {
    prefs().setInt(X + "BatsmanIndexSET", gm.BatsManIndex);
    prefs().setInt(X + "RunnerIndexSET", gm.RunnerIndex);
    prefs().setInt(X + "BowlerIndexSET", gm.BowlerIndex);
}

}  // namespace

// Wallet and settings go under plain keys shared by the normal modes, the match itself under
// DataPrefix. No offer flag is raised and nothing is flushed here; both are left to the caller.
void GameManager::SaveData() {
    mvz::PrefStore& p = prefs();
    p.setInt("soundONSET", soundCount);
    p.setInt("cameraCountSET", cameraCount);
    p.setInt("controlCountSET", controlCount);
    p.setInt("commentaryONSET", commentraryCount);
    p.setInt("Initial_coin", Total_Coins);
    p.setInt("PowerUp", Total_PowerUp);
    p.setInt("Total_Runs", Total_Runs);
    writeOwnedBats(*this);

    const std::string& P = DataPrefix;
    // The team indexes are copied from the preferences, not from the members as W_SaveData does,
    // so the unsuffixed keys must be up to date before this runs.
    p.setInt(P + "playerTeamIndexSET", p.getInt(P + "playerTeamIndex"));
    p.setInt(P + "opponentTeamIndexSET", p.getInt(P + "opponentTeamIndex"));
    p.setInt(P + "GroundIndexSET", GroundIndex);
    p.setInt(P + "DifficultyIndexSET", DifficultyIndex);
    p.setInt("isFunMode", asInt(isFunMode));
    writePlayersInPlay(P, *this);
    // Clears both marks that W_SaveData sets, so that neither outlives its league match once a
    // normal one is saved.
    p.setInt("WisPlayingWeekly_TournamentSET", 0);
    p.setInt("ZCTisPlaying_ZCTSET", 0);
    writeRecords(P, *this);
    p.setInt(P + "OverChange", asInt(OverChange));
    SetGameLevel();
}

void GameManager::W_SaveData() {
    mvz::PrefStore& p = prefs();
    // The prefix comes from the flag, not from DataPrefix: anything that is not a ZCT match is
    // saved under "W".
    const std::string X = isPlayingZCT ? "ZCT" : "W";
    if (isPlayingZCT) {
        p.setInt("ZCTTotal_PowerUp", ZCT_Total_PowerUp);
    } else {
        p.setInt("WPowerUp", Weekly_Total_PowerUp);
    }
    p.setInt(X + "Initial_coin", Total_Coins);
    p.setInt(X + "Total_Runs", Total_Runs);
    p.setInt(X + "Total_level", Total_level);
    writeOwnedBats(*this);

    p.setInt(X + "playerTeamIndexSET", playerTeamIndex);
    p.setInt(X + "opponentTeamIndexSET", opponentTeamIndex);
    p.setInt(X + "GroundIndexSET", GroundIndex);
    p.setInt(X + "DifficultyIndexSET", DifficultyIndex);
    writePlayersInPlay(X, *this);
    writeRecords(X, *this);

    if (isPlayingZCT) {
        p.setInt("ZCT_TotalRuns", ZCT_TotalRuns);
        // Raised through offer and not by a plain setInt, so that a failed commit can put the old
        // value back. A caller may have raised the same key already; offer keeps the first old
        // value.
        savedmatch::offer("ZCTisShowGameSaveDataPopup");
        p.setInt("ZCTisPlaying_ZCTSET", 1);
    } else {
        p.setInt("WWeekly_Tournament_TotalRuns", Weekly_Tournament_TotalRuns());
        savedmatch::offer("WisShowGameSaveDataPopup");
        p.setInt("WisPlayingWeekly_TournamentSET", 1);
    }
}

// The per-ball save of the game-wide half. It goes to storage with the
// match's own half, in the flush the match controller makes right after.
void GameManager::SaveInGameData() {
    mvz::PrefStore& p = prefs();
    // The stored total wins over the member. It has to be read before the saves below, which write
    // the member back and would otherwise overwrite a newer stored total.
    Total_Runs = p.getInt("Total_Runs");
    p.setInt("Initial_coin", Total_Coins);
    p.setInt("Total_PowerUp", Total_PowerUp);
    p.setInt("Total_Runs", Total_Runs);
    p.setInt("WTotal_PowerUp", Weekly_Total_PowerUp);
    p.setInt("ZCTTotal_PowerUp", ZCT_Total_PowerUp);
    if (isPlayingWeekly_Tournament || isPlayingZCT) {
        savedmatch::offer(DataPrefix + "isShowGameSaveDataPopup");
        W_SaveData();
    } else {
        SaveData();
    }
    SavePlayerDataToServer();
}

void GameManager::OnApplicationQuit() {
    SetGameLevel();
    saveGroupTable();
    // Flushed before the server call, so the local data has gone to storage first. No new match
    // snapshot is taken here.
    prefs().flush();
    SavePlayerDataToServer();
}

// Run before every scene load that LoadLevel starts: the match about to be
// played (or resumed) is saved whole, with the flags that offer it again, in
// one flush.
void GameManager::OnApplicationKill() {
    mvz::PrefStore& p = prefs();
    SetGameLevel();
    saveGroupTable();

    // The first flag that is set decides, and exactly one branch runs. With none set, the match
    // counts as a quick one: "QisShowGameSaveDataPopup" is raised and GroupNormal becomes 1.
    if (isPlayingWeekly_Tournament) {
        savedmatch::offer("WisShowGameSaveDataPopup");
        p.setInt("GroupNormal", 0);
    } else if (isPlayingZCT) {
        savedmatch::offer("ZCTisShowGameSaveDataPopup");
        p.setInt("GroupNormal", 0);
    } else if (isPlayingTournament) {
        savedmatch::offer("TisShowGameSaveDataPopup");
        // This mode mark also goes through offer, so it falls back together with the popup flag if
        // the save cannot be stored.
        savedmatch::offer("isPlayingTournamentSET");
        p.setInt("GroupNormal", 1);
    } else if (isFunMode) {
        savedmatch::offer("HisShowGameSaveDataPopup");
        savedmatch::offer("isFunModeSET");
        p.setInt("GroupNormal", 1);
    } else {
        savedmatch::offer("QisShowGameSaveDataPopup");
        p.setInt("GroupNormal", 1);
    }

    // S is the prefix the snapshot is written under. In a normal match it equals DataPrefix, which
    // SaveData uses; in a league match it must equal the prefix W_SaveData picks for itself, or
    // the snapshot would be split over two namespaces.
    std::string S = DataPrefix;
    if (isPlayingZCT || isPlayingWeekly_Tournament) {
        S = isPlayingZCT ? "ZCT" : "W";
        savedmatch::offer(S + "isShowGameSaveDataPopup");
        W_SaveData();
    } else {
        savedmatch::offer(S + "isShowGameSaveDataPopup");
        SaveData();
    }

    const std::string& P = DataPrefix;
    // The live role flags are read under DataPrefix and their "SET" copies written under S, which
    // may differ in a league match.
    p.setInt(S + "isBattingOnlySET", p.getInt(P + "isBattingOnly"));
    p.setInt(S + "isBowlingOnlySET", p.getInt(P + "isBowlingOnly"));
    p.setInt(S + "isBattingBowlingSET", p.getInt(P + "isBattingBowling"));
    p.setInt(S + "isPlayerBattingSET", p.getInt(P + "isPlayerBatting"));
    SavePlayerDataToServer();
    // Comes last because it is the only flush here: a value set after it would wait for the next
    // one. The result is not used, so the scene load goes ahead even when storing fails.
    savedmatch::commit("match about to start");
}
