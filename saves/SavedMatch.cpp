/*
 * Stores a match's offer flags together with its data, and checks a saved match before it is
 * resumed. offer() notes a key's old value in the shared list and sets the key; commit() flushes,
 * then either drops the list or uses it to put the flags back. The list is global and unlocked, so
 * both belong on one thread, and a save must end in commit() or its flags mix with the next one's.
 * damage() only reads, and its text is what logRefused() reports.
 */
#include "saves/SavedMatch.h"

#include <optional>
#include <utility>
#include <vector>

#include "match/BALL_TYPE.h"
#include "match/Player_Details.h"
#include "platform/core/Log.h"
#include "platform/core/ResetRegistry.h"
#include "platform/store/PrefStore.h"
#include "shell/GameManager.h"

namespace savedmatch {

namespace {

// The offer flags raised by the save being written, each with what it held.
std::vector<std::pair<std::string, std::optional<mvz::PrefValue>>> raised;

// An engine reset drops the list, so a later failed commit cannot restore values from before the
// reset.
const mvz::OnReset kForgetRaised([] { raised.clear(); });

constexpr int kPlayersInTeam = 11;
constexpr int kDifficulties = 3;
// Relies on WIDE_BALL being the last ball type; one added after it would be refused as damage.
constexpr int kBallTypes = static_cast<int>(BALL_TYPE::WIDE_BALL) + 1;

// The upper bound is excluded, so a table's size can be passed as it is; an empty table refuses
// every index.
bool inRange(int value, int low, int high) { return value >= low && value < high; }

}  // namespace

void offer(const std::string& key) {
    mvz::PrefStore& p = mvz::prefs();
    bool known = false;
    for (const auto& entry : raised) known = known || entry.first == key;
    // Looked up before the key is set, and only the first time. A flag that held 0 and is offered
    // twice is remembered as 0, not as the 1 of the first offer.
    if (!known) raised.emplace_back(key, p.find(key));
    p.setInt(key, 1);
}

bool commit(std::string_view what) {
    mvz::PrefStore& p = mvz::prefs();
    auto flags = std::move(raised);
    // A moved-from vector has no guaranteed content; clearing it makes sure the next save starts
    // with an empty list.
    raised.clear();
    if (p.flush()) return true;
    mvz::logError("The " + std::string(what) + " could not be saved; the saved match stays as it was");
    for (const auto& [key, before] : flags) {
        // A key that did not exist is deleted, not set to 0, so hasKey answers as before. The
        // other branches restore the old value with its old type.
        if (!before) {
            p.deleteKey(key);
        } else if (const int* value = std::get_if<int>(&*before)) {
            p.setInt(key, *value);
        } else if (const float* f = std::get_if<float>(&*before)) {
            p.setFloat(key, *f);
        } else {
            // Text is the one type left here; a further type in PrefValue would make std::get
            // throw.
            p.setString(key, std::get<std::string>(*before));
        }
    }
    return false;
}

std::string damage(const mvz::PrefStore& p, const GameManager& gm, const Layout& layout) {
    const std::string& S = layout.prefix;
    const auto number = [](const std::string& key, int value) { return key + " " + std::to_string(value); };

    const int ground = p.getInt(layout.groundKey);
    if (!inRange(ground, 0, static_cast<int>(gm.GROUND.size()))) return number("ground", ground);
    const int difficulty = p.getInt(S + "DifficultyIndexSET");
    if (!inRange(difficulty, 0, kDifficulties)) return number("difficulty", difficulty);
    if (layout.teamIndexes) {
        for (const char* key : {"playerTeamIndexSET", "opponentTeamIndexSET"}) {
            const int team = p.getInt(S + key);
            if (!inRange(team, 0, static_cast<int>(gm.TEAMS.size()))) return number(key, team);
        }
    }
    for (const char* key : {"BatsmanIndexSET", "RunnerIndexSET", "BowlerIndexSET"}) {
        const int player = p.getInt(S + key);
        if (!inRange(player, 0, kPlayersInTeam)) return number(key, player);
    }

    const int balls = p.getInt(S + "BallsTypeList.Count");
    // The + 1 offsets the excluded upper bound: 60 deliveries pass, 61 do not. Checking the count
    // first also keeps a damaged one from driving the loop below.
    if (!inRange(balls, 0, kMaxDeliveriesInOver + 1)) return number("BallsTypeList.Count", balls);
    for (int i = 0; i < balls; ++i) {
        const std::string key = S + "BallsTypeList.ToString()" + std::to_string(i);
        // Asked separately because getInt alone cannot tell a missing ball from a stored one.
        if (!p.hasKey(key)) return "ball " + std::to_string(i) + " missing";
        const int type = p.getInt(key);
        if (!inRange(type, 0, kBallTypes)) return number("ball type", type);
    }
    // 0 to 10 wickets pass; 11 is the excluded bound.
    if (!inRange(p.getInt(S + "WicketCountSET"), 0, 11)) return number("wickets", p.getInt(S + "WicketCountSET"));
    for (const char* key : {"NoOfOversDoneSET", "TotalOversToPlaySET", "CurrentMatchRunsSET", "TargetRunsSET"}) {
        if (p.getInt(S + key) < 0) return number(key, p.getInt(S + key));
    }
    if (S == "H") {
        // These two keys are stored without the "H" prefix, so they are read without S.
        for (const char* key : {"FunModeCurrentMatchRunsSET", "no_FunBallsPlayedSET"}) {
            if (p.getInt(key) < 0) return number(key, p.getInt(key));
        }
    }

    if (layout.records) {
        for (const auto& [side, count] : {std::pair<const char*, int>{"player", layout.playerRecords},
                                          std::pair<const char*, int>{"opponent", layout.opponentRecords}}) {
            for (int i = 0; i < count; ++i) {
                const std::string key = S + side + std::to_string(i);
                if (!Player_Details::FromRecordString(p.getString(key))) return "record " + std::string(side) + std::to_string(i);
            }
        }
    }
    return {};
}

void logRefused(const std::string& fault) {
    mvz::logWarning("Saved match refused (" + fault + "); starting a new match");
}

}  // namespace savedmatch
