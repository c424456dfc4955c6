// The contest's points and leaderboards.

#include "online/PredictionManager.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/gui/TextEditing.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiNode.h"
#include "platform/ui/UiText.h"
#include "shell/GameManager.h"

namespace {

// Display names from the leaderboard are drawn cut to this many characters.
constexpr int kShownNameChars = 25;
constexpr int kLeaderboardSize = 10;
// The lines' holder keeps its first two children (the heading and the line template).
constexpr int kFixedLines = 2;

// Both helpers in this block accept a null object, so the callers can pass scene references that
// were not set without checking them first.
void show(mvz::GameObject* o, bool on) {
    if (o) o->setActive(on);
}

// Writes nothing when the object is null, the child is absent or the child has no UiText, so a row
// with fewer children than expected is filled as far as it goes.
void setChildText(mvz::GameObject* o, int child, const std::string& text) {
    if (o && child < o->childCount())
        if (auto* t = o->child(child)->getComponent<mvz::UiText>()) t->text = text;
}

// Points for one ball guessed right. The default covers every other value, so a matching 0 or 1
// earns 10, and so does a matching 97 or 98.
int ballPoints(int value) {
    switch (value) {
        case 4: return 25;
        case 6: return 50;
        case 99: return 200;
        default: return 10;
    }
}

}  // namespace

// Counts the total from zero on each call, so running it again after new data replaces the score
// and never adds to it. Example: toss and winner both right give 150; an over "4,0,6,1,0,0"
// predicted as "4,1,6,0,0,0" adds 25 + 50 + 10 + 10, which makes 245.
void PredictionManager::PlayerPointCalculation() {
    const ::MatchDetails& d = MatchDetails;
    MyMatchDetails& r = myMatchDetails;
    int p = 0;
    const bool tossRight = !r.TossWinner.empty() && r.TossWinner == d.TossWinner;
    if (tossRight) p = 100;
    // This assigns and does not add: toss alone 100, winner alone 50, both 150. An empty pick is
    // ruled out first, since it would otherwise equal a result that is still empty.
    if (!r.MatchWinner.empty() && r.MatchWinner == d.MatchWinner) p = tossRight ? 150 : 50;
    for (const OversRecord& actual : d.Overs) {
        // Only finished overs count. In inning 2 at over 3, these are the whole of inning 1 and
        // overs 1 and 2 of inning 2; over 3 has to wait until the current over moves on.
        const bool complete = (actual.Inning == d.CurrentInning && actual.OverId < d.CurrentOver) ||
                              actual.Inning < d.CurrentInning;
        if (!complete) continue;
        const OversRecord* predicted = nullptr;
        for (const OversRecord& o : r.Overs)
            if (o.OverId == actual.OverId && o.Inning == actual.Inning) {
                predicted = &o;
                break;
            }
        if (!predicted) continue;
        const auto real = ParseOverDetail(actual.OverDetail);
        const auto guess = ParseOverDetail(predicted->OverDetail);
        // Balls are compared by position up to the end of the shorter list. A piece that could not
        // be read as a number is empty on its side and earns nothing.
        for (std::size_t k = 0; k < real.size() && k < guess.size(); ++k)
            if (real[k] && guess[k] && *real[k] == *guess[k]) p += ballPoints(*real[k]);
    }
    // The match id must be set before SendStatistics, which builds the name of the score statistic
    // from it.
    r.MatchId = d.MatchId;
    r.MyPoints = p;
    SendStatistics(p);
    if (_myPredictionPoint) _myPredictionPoint->text = "Correct prediction points : " + std::to_string(p);
    storeMyMatch();
}

// Sends the score under a name of its own for each match, such as "topscore7" for match 7.
// OnLeaderBoardIndexClick asks for the same name, so the two must change together.
void PredictionManager::SendStatistics(int Highscore) {
    mvz::BackendClient& client = mvz::backendClient();
    if (!client.networkReachable()) return;
    const GameManager* gm = GameManager::SharedInstance();
    const std::vector<mvz::StatisticUpdate> stats = {
        {"topscore" + std::to_string(myMatchDetails.MatchId), Highscore, 0},
        {"totalrun", gm ? gm->Total_Runs : 0, 0},
        {"totalcoins", gm ? gm->Total_Coins : 0, 0},
    };
    client.updatePlayerStatistics(stats, [] { mvz::logInfo("Successfully updated user stats"); },
                                  [](const mvz::BackendError& e) {
                                      mvz::logError("Got error updating user stats");
                                      mvz::logError(e.report());
                                  });
}

void PredictionManager::OnClickLeaderboard() {
    mvz::logInfo(std::string("issss ") + (GameManager::_isLoggedin ? "True" : "False"));
    if (!GameManager::_isLoggedin) {
        if (_logiWarning) _logiWarning->text = "Please Login to check leaderboard";
        restartLoginWarning();
        return;
    }
    show(matchListLeaderboard, true);
    show(mainLeaderboard, false);
    const int m = MatchDetails.MatchId;
    if (_leaderContent)
        for (int r = 0; r < _leaderContent->childCount(); ++r) {
            mvz::GameObject* row = _leaderContent->child(r);
            const int n = r + 1;
            const bool completed = MatchDetails.MatchStatus == "completed";
            // With match 5 current, rows 1 to 4 are open, row 5 opens once its status is
            // "completed" and rows from 6 on are closed. Child 3 of a row is shown only while the
            // row is closed.
            const bool enabled = n < m || (n == m && completed);
            if (auto* b = row->getComponent<mvz::UiButton>()) b->interactable = enabled;
            if (row->childCount() > 3) show(row->child(3), !enabled);
            setChildText(row, 0, GetMatchDetails(n));
            setChildText(row, 1, "Match" + std::to_string(n));
            // Stored records are looked up only up to the current match. A later match, or one
            // without a record, shows a plain "0".
            const std::optional<MyMatchDetails> record = n <= m ? storedRecord(n) : std::nullopt;
            setChildText(row, 2, record ? "Your Score : " + std::to_string(record->MyPoints) : "0");
        }
    show(_leaderboardPanel, true);
}

void PredictionManager::OnCloseLeaderboard() { show(_leaderboardPanel, false); }

void PredictionManager::OnLeaderBoardIndexClick(int) {
    if (MatchDetails.MatchStatus == "notStarted" || !GameManager::_isLoggedin) {
        Onclickplayliveandwin();
        return;
    }
    // Lines from the last visit go before new ones are requested, or the list would grow with each
    // click. Deleting from the end keeps the heading and the template. The loop relies on
    // destroy() lowering childCount() at once.
    mvz::GameObject* lines = playerPanel ? playerPanel->parent() : nullptr;
    if (lines)
        while (lines->childCount() > kFixedLines) mvz::engine().destroy(lines->child(lines->childCount() - 1));
    show(_leaderboardPanel, true);
    show(matchListLeaderboard, false);
    show(mainLeaderboard, true);
    // The id is copied into the callback, so the heading and the own score belong to the match
    // that was asked for even if MatchDetails has changed by the time the reply comes.
    const int m = MatchDetails.MatchId;
    mvz::backendClient().getLeaderboard(
        "topscore" + std::to_string(m), 0, kLeaderboardSize,
        guarded([this, m](const std::vector<mvz::LeaderboardEntry>& entries) {
            leaderboard = entries;
            if (oppTeamName) oppTeamName->text = GetMatchDetails(m);
            mvz::GameObject* holder = playerPanel ? playerPanel->parent() : nullptr;
            for (const mvz::LeaderboardEntry& e : leaderboard) {
                const std::string name = mvz::plainLine(e.DisplayName, kShownNameChars);
                mvz::logInfo("leaderboard " + std::to_string(e.Position) + " " + name + " " +
                             std::to_string(e.StatValue));
                mvz::GameObject* line = holder ? mvz::UiNode::instantiate(playerPanel, holder) : nullptr;
                if (!line) continue;
                // Positions count from 0, so the entry at position 0 is drawn as 1.
                setChildText(line, 0, std::to_string(e.Position + 1) + "    " + name);
                setChildText(line, 1, std::to_string(e.StatValue));
                line->setActive(true);
            }
            const std::optional<MyMatchDetails> record = storedRecord(m);
            if (lYourscore) lYourscore->text = "Your Score : " + std::to_string(record ? record->MyPoints : 0);
        }),
        guarded([](const mvz::BackendError& e) {
            mvz::logError("Got error getting the leaderboard");
            mvz::logError(e.report());
        }));
}
