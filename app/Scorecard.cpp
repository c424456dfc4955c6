/*
 * Builds a game's record by polling once a frame and copying the figures while they still exist.
 * observe() picks the mode: a spin goes to noteSpin(), a hit-and-score game to noteFun() and a
 * match to note(), which also runs from the controller's stateEntered callback. note() compares
 * the figures with those of the call before, so it has to see the match frame by frame. The
 * starting wallet is taken once, at the first sight of a game; after a result the wallet is read
 * again each frame to catch the payment. text() and lawBreaks() work on the copies alone.
 */
#include "app/Scorecard.h"

#include <algorithm>
#include <cstdio>

#include "match/InGamecontroller.h"
#include "match/Player_Details.h"
#include "platform/store/PrefStore.h"
#include "progression/GachaManager.h"
#include "shell/GameManager.h"
#include "shell/GameStates.h"
#include "shell/SwipeScrollableObjects2.h"

namespace mvz {

namespace {

std::string teamName(const GameManager& gm, int index) {
    if (index < 0 || index >= static_cast<int>(gm.TEAMS.size())) return "TEAM " + std::to_string(index);
    return gm.TEAMS[static_cast<size_t>(index)];
}

// Overs in cricket notation, where the digit after the point counts balls: 20 balls are "3.2".
std::string oversText(int balls) { return std::to_string(balls / 6) + "." + std::to_string(balls % 6); }

// Holds 159 characters; longer output is cut by snprintf and still gets its newline. Strings must
// come as c_str(), since a std::string cannot go through a C format.
std::string line(const char* format, auto... values) {
    char buf[160];
    std::snprintf(buf, sizeof buf, format, values...);
    return std::string(buf) + "\n";
}

}  // namespace

// The callback holds `this`, so it must go before the card does. watched_ may already be destroyed
// with its scene, so it is dereferenced only when it is still the live instance.
Scorecard::~Scorecard() {
    if (watched_ != nullptr && InGamecontroller::SharedInstance() == watched_) watched_->stateEntered.removeOwner(this);
}

void Scorecard::observe() {
    GameManager* gm = GameManager::SharedInstance();
    if (gm == nullptr) return;
    const GAME_STATE screen = GameStates::currentState;
    InGamecontroller* m = InGamecontroller::SharedInstance();
    // Once a spin has been seen the card stays a spin card, even after the GachaManager is gone,
    // so a late wallet change still counts.
    if (spinMode_ || GachaManager::SharedInstance() != nullptr) return noteSpin(*gm);

    if (m != nullptr && !inMatch_) {
        // The wallet as the match starts.
        inMatch_ = true;
        funMode_ = gm->isFunMode;
        tournament_ = gm->isPlayingTournament;
        walletBefore_ = prefs().getInt("Initial_coin", gm->Total_Coins);
    }
    if (funMode_) {
        // The game's figures up to its out; the payment follows.
        if (m != nullptr && result_.empty()) {
            // Comes before the state test, so the figures of the frame that ends the game are
            // still taken; from then on result_ keeps them fixed.
            noteFun(*m);
            if (m->currentState == INGAME_STATES::RESET_FUN_MODE) result_ = "OUT";
        }
        if (!result_.empty()) walletAfter_ = prefs().getInt("Initial_coin", gm->Total_Coins);
        return;
    }
    if (screen == GAME_STATE::GAME_DECISION && result_.empty()) {
        // A draw is tested first, so isPlayerTeamWin does not matter then. The test for an empty
        // result_ lets this run once, at the first frame seen of the decision screen.
        result_ = gm->isMatchDraw ? "TIE" : gm->isPlayerTeamWin ? "YOU WON" : "YOU LOST";
        // A quick challenge's round and the stars its award gave.
        if (gm->isPlayingQuickChallenges) {
            challenge_ = gm->LeagueSelectedNo;
            round_ = SwipeScrollableObjects2::currentSelectedOption + 1;
            stars_ = InGamecontroller::CurrentStarCount;
            challengeWon_ = gm->isQuickChallengeWin;
        }
    }
    if (!result_.empty()) walletAfter_ = prefs().getInt("Initial_coin", gm->Total_Coins);
    // The figures as the match left them, up to the frame its scene closes:
    // the match's end comes in the middle of a frame whose end removes the
    // scene, so its last figures are taken as it enters the end.
    if (m != watched_) {
        watched_ = m;
        if (m != nullptr) {
            m->stateEntered.add(
                [this](INGAME_STATES state) {
                    GameManager* g = GameManager::SharedInstance();
                    InGamecontroller* now = InGamecontroller::SharedInstance();
                    if (state == INGAME_STATES::MATCH_END && g != nullptr && now != nullptr) note(*g, *now);
                },
                this);
        }
    }
    // closed_ keeps a later match from writing into this card's innings.
    if (m != nullptr && !closed_) note(*gm, *m);
    if (!result_.empty() && m == nullptr) closed_ = true;
}

void Scorecard::noteFun(const InGamecontroller& m) {
    funRuns_ = m.CurrentMatchRuns;
    funBalls_ = m.no_FunBallsPlayed;
}

void Scorecard::note(const GameManager& gmRef, const InGamecontroller& mRef) {
    const GameManager* gm = &gmRef;
    const InGamecontroller* m = &mRef;
    oversPerSide_ = m->TotalOversToPlay;

    const int deliveries = static_cast<int>(m->BallsTypeList.size());
    if (m->NoOfOversDone == 0 && deliveries == 0) return;  // nothing bowled in this innings yet
    const bool yours = m->isPlayerBatting;
    // A change of batting side is what marks a new innings. The counters start again with it, or
    // the overs check below would reject a second innings that begins at 0 after a first one of 5
    // overs.
    if (innings_.empty() || innings_.back().yours != yours) {
        Innings next;
        next.yours = yours;
        next.team = teamName(gmRef, yours ? gm->playerTeamIndex : gm->opponentTeamIndex);
        innings_.push_back(next);
        lastOversDone_ = 0;
        lastDeliveries_ = 0;
        lastLegal_ = 0;
        partialShown_ = false;
    }
    Innings& in = innings_.back();
    // Three overs done and 2 good balls in the current one make 20.
    const int legalBalls = 6 * m->NoOfOversDone + m->goodBallCnt;
    // Runs may go down (a run taken back); overs never do within an innings.
    if (m->NoOfOversDone < lastOversDone_) return;

    // The balls of each over: a finished over is the list it had the frame before.
    if (m->NoOfOversDone > lastOversDone_) {
        // The unfinished entry gives way to the final one, so an over is not listed twice: last
        // seen with 6 good balls in 7 deliveries, it becomes {6, 7}. One entry is added however
        // far NoOfOversDone has moved, so observe() must not miss an over.
        if (partialShown_) in.overs.pop_back();
        in.overs.push_back({lastLegal_, lastDeliveries_});
        partialShown_ = false;
        lastOversDone_ = m->NoOfOversDone;
    }
    const int legal = static_cast<int>(std::count(m->BallsTypeList.begin(), m->BallsTypeList.end(), BALL_TYPE::GOOD_BALL));
    if (deliveries > 0) {
        // The over under way owns the last entry and is overwritten in place; only its first
        // sighting with a delivery adds one.
        if (partialShown_) in.overs.back() = {legal, deliveries};
        else in.overs.push_back({legal, deliveries});
        partialShown_ = true;
    }
    lastLegal_ = legal;
    lastDeliveries_ = deliveries;

    in.runs = m->CurrentMatchRuns;
    in.wickets = m->WicketCount;
    in.extras = m->TotalGameExtras;
    in.legalBalls = legalBalls;
    // A chase: the second innings, or a one-innings match against a set score.
    if (innings_.size() == 2 || m->isBattingOnly || m->isBowlingOnly) in.target = m->TargetRuns;
    in.batsmen.clear();
    for (const auto& p : yours ? gm->PlayerTeam : gm->OpponentTeam) {
        // Skips players with nothing to show; one out for 0 off 0 still appears when his outStatus
        // is set.
        if (!p || (p->outStatus.empty() && p->BallsPlayed == 0 && p->BatsmanRuns == 0)) continue;
        in.batsmen.push_back({p->Name, p->BatsmanRuns, p->BallsPlayed, p->isOut ? p->outStatus : "not out"});
    }
    in.bowlers.clear();
    for (const auto& p : yours ? gm->OpponentTeam : gm->PlayerTeam) {
        if (!p) continue;
        // Kept in balls so that oversText() and the sums in lawBreaks() can use it: 2 overs and 4
        // good balls make 16.
        const int balls = 6 * static_cast<int>(p->OverCount) + p->goodBallsThrown;
        if (balls == 0 && p->BowlerRuns == 0 && p->Wickets == 0) continue;
        in.bowlers.push_back({p->Name, balls, p->BowlerRuns, p->Wickets});
    }
}

void Scorecard::noteSpin(const GameManager& gm) {
    GachaManager* spin = GachaManager::SharedInstance();
    if (!spinMode_) {
        spinMode_ = true;
        walletBefore_ = prefs().getInt("Initial_coin", gm.Total_Coins);
    }
    if (spin != nullptr) {
        // Counts the moment isSpinning turns true, not the frames it lasts: false, true, true,
        // false, true is 2 spins.
        if (spin->isSpinning && !spinning_) ++spinBalls_;
        spinning_ = spin->isSpinning;
        spinRuns_ = spin->totlaRunsGains;
        spinReward_ = spin->rewardValue;
        if (spin->isPopUpEnable && result_.empty()) result_ = spin->gachaOutput == "Wicket" ? "WICKET" : "ALL BALLS";
    }
    if (!result_.empty()) walletAfter_ = prefs().getInt("Initial_coin", gm.Total_Coins);
}

std::vector<std::string> Scorecard::lawBreaks(const std::vector<Innings>& innings, int oversPerSide) {
    std::vector<std::string> out;
    for (size_t n = 0; n < innings.size(); ++n) {
        const Innings& in = innings[n];
        const std::string name = "Innings " + std::to_string(n + 1) + ": ";
        // Only records and goes on, so one wrong figure can show up in several lines: a run too
        // many in the total breaks both the batting and the bowling sum.
        auto expect = [&](bool holds, const std::string& what) {
            if (!holds) out.push_back(name + what);
        };
        int batted = 0, faced = 0;
        for (const Batsman& b : in.batsmen) {
            batted += b.runs;
            faced += b.balls;
        }
        expect(in.runs == batted + in.extras, "runs " + std::to_string(in.runs) + " are not the batsmen's " +
                                                  std::to_string(batted) + " + extras " + std::to_string(in.extras));
        expect(faced == in.legalBalls, "the batsmen faced " + std::to_string(faced) + " balls, not the " +
                                           std::to_string(in.legalBalls) + " good balls");
        int bowled = 0, conceded = 0;
        for (const Bowler& b : in.bowlers) {
            bowled += b.balls;
            conceded += b.runs;
        }
        expect(bowled == in.legalBalls, "the bowlers bowled " + std::to_string(bowled) + " good balls, not " +
                                            std::to_string(in.legalBalls));
        // Extras count against the bowlers too, so their sum is the full total and not just the
        // runs off the bat.
        expect(conceded == in.runs, "the bowlers conceded " + std::to_string(conceded) + " runs, not the total " +
                                        std::to_string(in.runs));
        expect(in.legalBalls <= 6 * oversPerSide, std::to_string(in.legalBalls) + " good balls in " +
                                                      std::to_string(oversPerSide) + " overs");
        int overBalls = 0, extraBalls = 0;
        for (size_t i = 0; i < in.overs.size(); ++i) {
            const Over& o = in.overs[i];
            // The last over may be short: 6, 6, 3 passes, while 6, 5, 3 reports over 2.
            expect(i + 1 == in.overs.size() || o.legal == 6,
                   "over " + std::to_string(i + 1) + " ended after " + std::to_string(o.legal) + " good balls");
            expect(o.deliveries >= o.legal, "over " + std::to_string(i + 1) + " has fewer deliveries than good balls");
            overBalls += o.legal;
            extraBalls += o.deliveries - o.legal;
        }
        expect(overBalls == in.legalBalls, "the overs hold " + std::to_string(overBalls) + " good balls, not " +
                                               std::to_string(in.legalBalls));
        // A wide or no-ball has to bring at least one extra, but extras may exceed their number,
        // so 2 such balls with 5 extras pass and 5 with 2 do not.
        expect(extraBalls <= in.extras, std::to_string(extraBalls) + " wides and no-balls but " +
                                            std::to_string(in.extras) + " extras");
        expect(in.wickets <= 10, std::to_string(in.wickets) + " wickets");
        // Every wicket is a batsman out; the bowlers hold the catches and the
        // bowled, a run out is nobody's.
        int out = 0, bowlersOut = 0, taken = 0;
        for (const Batsman& b : in.batsmen) {
            if (b.out == "not out") continue;
            ++out;
            if (b.out == "Caught out" || b.out == "Bowled out") {
                ++bowlersOut;
            } else {
                // Any other text, an empty one included, is reported here but still counts as a
                // batsman out.
                expect(b.out == "Run out", b.name + " is out as \"" + b.out + "\"");
            }
        }
        for (const Bowler& b : in.bowlers) taken += b.wickets;
        expect(out == in.wickets, std::to_string(out) + " batsmen out but " + std::to_string(in.wickets) + " wickets");
        expect(taken == bowlersOut, "the bowlers took " + std::to_string(taken) + " wickets, not the " +
                                        std::to_string(bowlersOut) + " caught and bowled");
    }
    return out;
}

std::string Scorecard::text() const {
    std::string out;
    if (spinMode_) {
        out = "Spin to win\n" + line("  Runs %d in %d spins, %d coins a run", spinRuns_, spinBalls_, spinReward_);
        out += "\n" + line("Result: %s", result_.empty() ? "none" : result_.c_str());
        if (!result_.empty())
            out += line("Coins awarded: %d (wallet %d -> %d)", coinsAwarded(), walletBefore_, walletAfter_);
        return out;
    }
    // The hit-and-score test comes first; such a card has no innings, so the loop below adds
    // nothing to it.
    if (funMode_) {
        out = "Hit and score\n" + line("  Runs %d in %d balls", funRuns_, funBalls_);
    } else if (challenge_ > 0) {
        out = line("Quick challenge %d, round %d, %d overs", challenge_, round_, oversPerSide_);
    } else {
        out = line(tournament_ ? "Tournament match, %d overs a side" : "Quick match, %d overs a side", oversPerSide_);
    }
    for (size_t i = 0; i < innings_.size(); ++i) {
        const Innings& in = innings_[i];
        out += "\n" + line("Innings %zu: %s%s", i + 1, in.team.c_str(), in.yours ? " (you)" : "");
        out += line("  %-24s %5s %5s", "Batsman", "R", "B");
        for (const Batsman& b : in.batsmen)
            out += line("  %-24s %5d %5d  %s", b.name.c_str(), b.runs, b.balls, b.out.c_str());
        out += line("  %-24s %5d", "Extras", in.extras);
        out += line("  %-24s %5s  (%s overs)", "Total",
                    (std::to_string(in.runs) + "/" + std::to_string(in.wickets)).c_str(),
                    oversText(in.legalBalls).c_str());
        std::string overs;
        for (const Over& o : in.overs) {
            overs += " " + std::to_string(o.legal);
            // An over of 6 good balls in 8 deliveries prints as "6(8)", one of just 6 good balls
            // as "6".
            if (o.deliveries != o.legal) overs += "(" + std::to_string(o.deliveries) + ")";
        }
        out += line("  Balls per over:%s", overs.c_str());
        if (in.target > 0) out += line("  Target %d", in.target);
        out += line("  %-24s %5s %5s %5s", "Bowler", "O", "R", "W");
        for (const Bowler& b : in.bowlers)
            out += line("  %-24s %5s %5d %5d", b.name.c_str(), oversText(b.balls).c_str(), b.runs, b.wickets);
    }
    out += "\n" + line("Result: %s", result_.empty() ? "none" : result_.c_str());
    if (challenge_ > 0) out += line("Round %s, stars: %d", challengeWon_ ? "won" : "lost", stars_);
    // A game cut short has paid nothing yet.
    if (!result_.empty())
        out += line("Coins awarded: %d (wallet %d -> %d)", coinsAwarded(), walletBefore_, walletAfter_);
    return out;
}

}  // namespace mvz
