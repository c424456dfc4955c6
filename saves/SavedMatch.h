#pragma once
// What every save of an unfinished match shares: the offer flags it raises,
// written to storage in the same single flush as everything else it wrote,
// and the check a saved match must pass before any of it is read back.

#include <string>
#include <string_view>

class GameManager;

namespace mvz {
class PrefStore;
}

namespace savedmatch {

// Raises an offer flag (sets the key to 1) as part of the save being
// written; the next commit() stores it with the rest of that save. What the
// key held before is kept, so that a save that cannot be stored takes its
// offer back.
void offer(const std::string& key);

// Writes the save out in one flush: the match, the offer flags raised for it
// and everything else changed since the last flush. When storing fails, one
// log line says so and every flag raised since the last commit goes back to
// what it held; false then. `what` names the save in that line.
bool commit(std::string_view what);

// The most deliveries an over can hold before its ball list is damage.
constexpr int kMaxDeliveriesInOver = 60;

// Where a saved match keeps what the check reads.
struct Layout {
    std::string prefix;              // the namespace: "Q", "H", "T", "W", "ZCT", ...
    std::string groundKey;           // the key of the ground index
    bool teamIndexes = true;         // the team indexes are the snapshot's own (not a tournament's)
    bool records = false;            // the player records are read back too:
    int playerRecords = 0;           //   this many of the player's team
    int opponentRecords = 0;         //   and of the opponent's (the fresh rosters' sizes)
};

// The first fault of the saved match, as a short text ("ground -1",
// "record player3", ...), or "" when every value that a resume reads is one
// the match can play on: the team, ground, difficulty and player indexes
// inside their tables, the over's ball list within an over's bounds and of
// known ball types, the counters possible, and, when asked, every player
// record of both rosters present and whole.
std::string damage(const mvz::PrefStore& store, const GameManager& gm, const Layout& layout);

// The one log line of a refused saved match.
void logRefused(const std::string& fault);

}  // namespace savedmatch
