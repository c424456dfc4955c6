// The eight-team tournament's rules: the opponent and ground of each round,
// the knockout draws, the points table of the group stage and the tournament's
// progress in the preference store.
#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/store/PrefStore.h"
#include "progression/GROUP_TABLE.h"
#include "progression/Store.h"
#include "shell/GameManager.h"

namespace {

constexpr int kGroupSize = 4;
constexpr int kGroupRounds = 3;
constexpr int kSemiFinalRound = 3;
constexpr int kFinalRound = 4;

std::vector<std::string> splitFixture(const std::string& text) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, '#')) parts.push_back(part);
    return parts;
}

// The position of a name in a list; -1 when it is not there.
int indexOf(const std::vector<std::string>& list, const std::string& name) {
    const auto at = std::find(list.begin(), list.end(), name);
    return at == list.end() ? -1 : static_cast<int>(at - list.begin());
}

// The percentile draw of the tournament's chances: 0 to 99.
int draw() { return mvz::rng().range(0, 100); }

int& cell(int (&table)[4][4], int row, GROUP_TABLE column) { return table[row][static_cast<int>(column)]; }

bool isSlot(int slot) { return slot >= 0 && slot < kGroupSize; }

// A knockout draw as stored: a slot of the other group, or -1 while undrawn.
// Anything else cannot be a slot and is drawn again.
int storedDraw(const char* key) {
    const int slot = mvz::prefs().getInt(key);
    if (slot == -1 || isSlot(slot)) return slot;
    mvz::logWarning(std::string("the stored tournament draw ") + key + " = " + std::to_string(slot) +
                    " is no slot of a group; drawing it again");
    return -1;
}

}  // namespace

void GameManager::setTournamentParameters() {
    mvz::PrefStore& p = mvz::prefs();
    playerTournamentRoundIndex = p.getInt("playerTournamentRoundIndex");
    playerTournamentWinCount = p.getInt("playerTournamentWinCount");
    if (TournamentplayerTeamIndex < 0 || TournamentplayerTeamIndex >= static_cast<int>(TEAMS.size())) {
        mvz::logWarning("the tournament team " + std::to_string(TournamentplayerTeamIndex) +
                        " is no team of the tournament; playing with team 0");
        TournamentplayerTeamIndex = 0;
    }
    p.setInt("TournamentplayerTeamIndex", TournamentplayerTeamIndex);
    const std::string& team = TEAMS[static_cast<std::size_t>(TournamentplayerTeamIndex)];
    isPlayerInGroupA = indexOf(Group_A, team) >= 0;
    // Stored the other way round: 0 is group A.
    p.setInt("isPlayerInGroupA", isPlayerInGroupA ? 0 : 1);
    playerTeamGroupIndex = indexOf(isPlayerInGroupA ? Group_A : Group_B, team);
    TournamentOppenentTeamIndex = GetTournamentOpponentTeam(team);
    p.setInt(DataPrefix + "GroundIndex", TourGroundIndex);
    p.setInt("TournamentOppenentTeamIndex", TournamentOppenentTeamIndex);
}

int GameManager::GetTournamentOpponentTeam(const std::string& Player) {
    mvz::PrefStore& p = mvz::prefs();
    const int r = playerTournamentRoundIndex;
    const std::vector<std::string>& otherGroup = isPlayerInGroupA ? Group_B : Group_A;

    if (r >= 0 && r < kGroupRounds) {
        const std::vector<std::string> F = splitFixture(Matches[Player]);
        if (F.size() < 2 * kGroupRounds) {
            mvz::logWarning("no tournament fixtures for the team \"" + Player + "\"");
            return 0;
        }
        TourGroundIndex = std::max(0, indexOf(GROUND, F[static_cast<std::size_t>(r + kGroupRounds)]));
        const std::vector<std::string>& group = isPlayerInGroupA ? Group_A : Group_B;
        opponentTeamGroupindex = indexOf(group, F[static_cast<std::size_t>(r)]);
        otherGroupTeam_1 = indexOf(group, F[static_cast<std::size_t>((r + 1) % kGroupRounds)]);
        otherGroupTeam_2 = indexOf(group, F[static_cast<std::size_t>((r + 2) % kGroupRounds)]);
        // A group round cancels any knockout draw made before it.
        p.setInt("SemiFinalTeamIndex", -1);
        p.setInt("FinalTeamIndex", -1);
        return std::max(0, indexOf(TEAMS, F[static_cast<std::size_t>(r)]));
    }

    if (r == kSemiFinalRound) {
        if (storedDraw("SemiFinalTeamIndex") == -1) {
            if (draw() <= 50) selectFromPart1(otherGroup);
            else selectFromPart2(otherGroup);
        }
        const int slot = p.getInt("SemiFinalTeamIndex");
        TourGroundIndex = slot > 1 ? 1 : 0;
        return std::max(0, indexOf(TEAMS, otherGroup[static_cast<std::size_t>(slot)]));
    }

    if (r == kFinalRound) {
        TourGroundIndex = 1;
        if (storedDraw("FinalTeamIndex") == -1) {
            // The final's opponent comes from the other half of the other group.
            if (p.getInt("SemiFinalTeamIndex") <= 1) selectFromFinalPart2();
            else SelectFromFinalPart1();
        }
        const int slot = p.getInt("FinalTeamIndex");
        return std::max(0, indexOf(TEAMS, otherGroup[static_cast<std::size_t>(slot)]));
    }

    // No such round: the tournament starts again.
    mvz::logWarning("the stored tournament round " + std::to_string(r) + " is no round; the tournament starts again");
    resetTournament();
    return 0;
}

void GameManager::selectFromPart1(const std::vector<std::string>&) {
    mvz::prefs().setInt("SemiFinalTeamIndex", draw() > 50 ? 1 : 0);
}

void GameManager::selectFromPart2(const std::vector<std::string>&) {
    mvz::prefs().setInt("SemiFinalTeamIndex", draw() > 50 ? 3 : 2);
}

void GameManager::SelectFromFinalPart1() { mvz::prefs().setInt("FinalTeamIndex", draw() > 50 ? 1 : 0); }

void GameManager::selectFromFinalPart2() { mvz::prefs().setInt("FinalTeamIndex", draw() > 50 ? 3 : 2); }

void GameManager::setGroupTablePoints() {
    using C = GROUP_TABLE;
    const int p = playerTeamGroupIndex;
    const int o = opponentTeamGroupindex;
    if (!isSlot(p) || !isSlot(o)) {
        mvz::logWarning("the group match's teams have no rows in the points table; the table is left as it is");
        return;
    }
    if (isPlayerTeamWin) {
        cell(GroupTable, p, C::WIN) += 1;
        cell(GroupTable, p, C::POINTS) += 2;
        cell(GroupTable, o, C::LOST) += 1;
    } else if (isMatchDraw) {
        cell(GroupTable, p, C::TIED) += 1;
        cell(GroupTable, o, C::TIED) += 1;
        cell(GroupTable, p, C::POINTS) += 1;
        cell(GroupTable, o, C::POINTS) += 1;
    } else {
        cell(GroupTable, p, C::LOST) += 1;
        cell(GroupTable, o, C::WIN) += 1;
        cell(GroupTable, o, C::POINTS) += 2;
    }
    // The group's other two teams: each wins against the field when its draw
    // is below 60 and the player's side leads it by two points or more.
    for (const int s : {otherGroupTeam_1, otherGroupTeam_2}) {
        const int u = draw();
        if (!isSlot(s)) continue;
        if (u < 60 && cell(GroupTable, p, C::POINTS) >= cell(GroupTable, s, C::POINTS) + 2) {
            cell(GroupTable, s, C::WIN) += 1;
            cell(GroupTable, s, C::POINTS) += 2;
        } else {
            cell(GroupTable, s, C::LOST) += 1;
        }
    }
    saveGroupTable();
}

void GameManager::updateTournamentWinCount() {
    playerTournamentWinCount = mvz::prefs().getInt("playerTournamentWinCount") + 1;
    mvz::prefs().setInt("playerTournamentWinCount", playerTournamentWinCount);
}

void GameManager::updateTournamentRoundIndex() {
    playerTournamentRoundIndex = mvz::prefs().getInt("playerTournamentRoundIndex") + 1;
    mvz::prefs().setInt("playerTournamentRoundIndex", playerTournamentRoundIndex);
}

void GameManager::resetTournament() {
    mvz::PrefStore& p = mvz::prefs();
    p.setInt("TournamentplayerTeamIndex", 0);
    p.setInt("ShowTournamentTeamSelectScreen", 0);
    p.setInt("playerTournamentRoundIndex", 0);
    p.setInt("SemiFinalTeamIndex", -1);
    p.setInt("FinalTeamIndex", -1);
    p.setInt("playerTournamentWinCount", 0);
    playerTournamentRoundIndex = 0;
    playerTournamentWinCount = 0;
    ResetGroupsPointTable();
    // The emptied table goes out with the rest of the reset, so a new
    // tournament never starts from the old one's points.
    saveGroupTable();
}

void GameManager::setJumpToSemiFinal_from_MatchEnd() {
    mvz::PrefStore& p = mvz::prefs();
    p.setInt("ShowTournamentTeamSelectScreen", 1);
    playerTournamentWinCount = 3;
    playerTournamentRoundIndex = 2;
    p.setInt("playerTournamentWinCount", playerTournamentWinCount);
    p.setInt("playerTournamentRoundIndex", playerTournamentRoundIndex);
    if (Store* store = Store::SharedInstance()) store->Lock(STORE::JUMP_TO_SEMIFINAL);
}

// The jump power-up taken from the menu: straight to the semi-final with the
// group stage counted as won. The power-up is spent when the match starts.
// A player already in the knockout stage stays where he is (a jump never
// takes him back from the final), and the knockout draws start afresh, so a
// store that never saw a group round still draws its semi-final and final.
void GameManager::setJumpToSemiFinal_From_Menu() {
    mvz::PrefStore& p = mvz::prefs();
    if (p.getInt("playerTournamentRoundIndex") >= kSemiFinalRound) return;
    playerTournamentWinCount = 3;
    playerTournamentRoundIndex = kSemiFinalRound;
    p.setInt("playerTournamentWinCount", playerTournamentWinCount);
    p.setInt("playerTournamentRoundIndex", playerTournamentRoundIndex);
    p.setInt("SemiFinalTeamIndex", -1);
    p.setInt("FinalTeamIndex", -1);
}
