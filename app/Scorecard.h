#pragma once
// The scorecard of a quick match, kept while it is played: both innings'
// batsmen, bowlers, extras, totals and overs, the result and the coins the
// wallet gained; of a hit-and-score game, its runs and balls up to the out;
// of a spin-to-win game, its runs, spins and coins per run.
// Call observe() once after each frame; text() prints it.

#include <string>
#include <vector>

class GameManager;
class InGamecontroller;

namespace mvz {

class Scorecard {
public:
    struct Batsman {
        std::string name;
        int runs = 0;
        int balls = 0;
        std::string out;  // how he was out, or "not out"
    };
    struct Bowler {
        std::string name;
        int balls = 0;  // legal balls
        int runs = 0;
        int wickets = 0;
    };
    struct Over {
        int legal = 0;       // good balls
        int deliveries = 0;  // with the wides and no-balls
    };
    struct Innings {
        std::string team;
        bool yours = false;  // the player's side batted
        std::vector<Batsman> batsmen;
        std::vector<Bowler> bowlers;
        std::vector<Over> overs;  // the last one may be unfinished
        int runs = 0;
        int wickets = 0;
        int extras = 0;
        int legalBalls = 0;
        int target = 0;  // the runs to win, when the innings chased
    };

    Scorecard() = default;
    ~Scorecard();
    Scorecard(const Scorecard&) = delete;
    Scorecard& operator=(const Scorecard&) = delete;

    void observe();

    const std::vector<Innings>& innings() const { return innings_; }
    int oversPerSide() const { return oversPerSide_; }
    // "YOU WON", "YOU LOST", "TIE", "OUT" (hit-and-score), "WICKET" or
    // "ALL BALLS" (spin to win) or "" before the end.
    std::string result() const { return result_; }
    bool hitAndScore() const { return funMode_; }
    int funRuns() const { return funRuns_; }    // the hit-and-score game's runs
    int funBalls() const { return funBalls_; }  // and its balls
    // The quick challenge played (0: none), its round (1 to 15) and the stars
    // its result awarded.
    int challenge() const { return challenge_; }
    int challengeRound() const { return round_; }
    int stars() const { return stars_; }
    int walletBefore() const { return walletBefore_; }
    int walletAfter() const { return walletAfter_; }
    // What the result paid; 0 before there is a result.
    int coinsAwarded() const { return result_.empty() ? 0 : walletAfter_ - walletBefore_; }

    // Fixed layout, the same bytes for the same match.
    std::string text() const;
    // The match has a result and its scene has gone: a later match needs a card of its own.
    bool closed() const { return closed_; }

    // The sums a quick match's card must agree with, innings by innings: one
    // line for each that it does not ("Innings 1: runs 30 are not the
    // batsmen's 25 + extras 4"); empty when the card adds up.
    std::vector<std::string> lawBreaks() const { return lawBreaks(innings_, oversPerSide_); }
    static std::vector<std::string> lawBreaks(const std::vector<Innings>& innings, int oversPerSide);

private:
    void note(const GameManager& gm, const InGamecontroller& m);
    void noteFun(const InGamecontroller& m);
    void noteSpin(const GameManager& gm);

    std::vector<Innings> innings_;
    int oversPerSide_ = 0;
    std::string result_;
    int challenge_ = 0;
    int round_ = 0;
    int stars_ = 0;
    bool challengeWon_ = false;
    int walletBefore_ = -1;
    int walletAfter_ = -1;
    int lastOversDone_ = 0;
    int lastDeliveries_ = 0;
    int lastLegal_ = 0;
    bool inMatch_ = false;
    bool spinMode_ = false;
    bool spinning_ = false;
    int spinRuns_ = 0;
    int spinBalls_ = 0;
    int spinReward_ = 0;
    bool partialShown_ = false;
    bool closed_ = false;  // the match scene has gone
    bool tournament_ = false;
    bool funMode_ = false;
    int funRuns_ = 0;
    int funBalls_ = 0;
    InGamecontroller* watched_ = nullptr;  // the last entry of overs is the over under way
};

}  // namespace mvz
