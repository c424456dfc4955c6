// Whole quick matches of two overs played by input alone, from the stored
// parameters to the result screen: the flow of states and screens, the
// cards' totals, who faced each ball and the result.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "tests/match/matchflow/FlowRun.h"

namespace {

using flowtest::FlowRun;
using flowtest::Innings;
using flowtest::Plan;

// The order of states ("S:") and screens ("G:") a match may take: its
// opening, then each innings from the openers' choice, its overs and its
// wickets, to the innings break and the result.
std::string flowPattern(bool full) {
    const std::string opening = full ? "G:INGAME S:SHOW_ENTIRE_GROUND_VIEW S:TOSS_SCREEN S:TOSS_RESULT "
                                     : "G:INGAME S:SHOW_ENTIRE_GROUND_VIEW S:TARGET_SCREEN ";
    const std::string openers =
        "S:START_BATSMAN_SELECT_SCREEN G:START_BATSMAN_SELECT_SCREEN S:BATSMAN_ENTERING_GROUND G:INGAME "
        "S:BOWLER_SELECT_SCREEN G:BOWLER_SELECT_SCREEN (S:BOWLER_SELECT_SCREEN )?G:INGAME ";
    const std::string over = "S:BOWLER_SELECT_SCREEN G:BOWLER_SELECT_SCREEN (S:BOWLER_SELECT_SCREEN )?G:INGAME ";
    const std::string wicket = "S:BATSMAN_EXIT_GROUND S:BATSMAN_SELECT_SCREEN G:BATSMAN_SELECT_SCREEN (G:INGAME )?";
    const std::string innings = openers + "(" + over + "|" + wicket + ")*(S:BATSMAN_EXIT_GROUND )?";
    const std::string result = "G:GAME_DECISION S:MATCH_END ";
    // (The innings' last wicket is walked off as the break begins.)
    const std::string inningsBreak = "G:INNINGS_END S:INNING_END (S:BATSMAN_EXIT_GROUND S:INNING_END )?";
    return opening + innings + (full ? inningsBreak + innings : "") + result;
}

int count(const std::vector<std::string>& v, size_t from, size_t to, const std::string& a, const std::string& b) {
    int n = 0;
    for (size_t i = from; i + 1 < to; ++i) n += v[i] == a && v[i + 1] == b ? 1 : 0;
    return n;
}

// Each innings' part of the flow: the overs changed and the batsmen sent off
// match its card.
void expectInningsInFlow(const std::vector<std::string>& flow, const std::vector<Innings>& innings) {
    std::vector<size_t> starts;
    for (size_t i = 0; i < flow.size(); ++i) {
        if (flow[i] == "S:START_BATSMAN_SELECT_SCREEN") starts.push_back(i);
    }
    ASSERT_EQ(starts.size(), innings.size());
    for (size_t k = 0; k < innings.size(); ++k) {
        SCOPED_TRACE(testing::Message() << "innings " << k + 1);
        size_t from = starts[k] + 7;  // after the openers and the first bowler
        if (from < flow.size() && flow[from - 1] == "S:BOWLER_SELECT_SCREEN") ++from;
        const size_t to = k + 1 < starts.size() ? starts[k + 1] : flow.size();
        const Innings& in = innings[k];
        const int overChanges = in.oversDone - (in.balls == 0 && in.oversDone > 0 ? 1 : 0);
        EXPECT_EQ(count(flow, from, to, "S:BOWLER_SELECT_SCREEN", "G:BOWLER_SELECT_SCREEN"), overChanges);
        int exits = 0;
        for (size_t i = from; i < to; ++i) exits += flow[i] == "S:BATSMAN_EXIT_GROUND" ? 1 : 0;
        // A wicket off the innings' last ball goes straight to its end.
        EXPECT_GE(exits, in.wickets - 1);
        EXPECT_LE(exits, in.wickets);
    }
}

void expectCardsAddUp(const Innings& in, int overs) {
    EXPECT_EQ(in.battingCardRuns, in.runs - in.extras) << "the batsmen's runs are the total less the extras";
    EXPECT_EQ(in.bowlingCardBalls, 6 * in.oversDone + in.balls) << "the bowlers' balls are the overs bowled";
    EXPECT_EQ(in.bowlingCardRuns, in.runs) << "the bowlers' runs are the total";
    EXPECT_EQ(in.battingCardOut, in.wickets);
    EXPECT_LE(in.bowlingCardWickets, in.wickets);
    EXPECT_LE(6 * in.oversDone + in.balls, 6 * overs);
}

// What every whole match shows: its flow, its cards, the ends of its innings,
// its result and who faced each ball. Returns the wickets whose new batsman's
// end was checked.
int expectWholeMatch(const FlowRun& run, bool full, int overs) {
    const std::vector<std::string> flow = run.flow();
    EXPECT_TRUE(std::regex_match(run.joined(flow), std::regex(flowPattern(full)))) << run.joined(flow);
    EXPECT_EQ(run.innings.size(), full ? 2u : 1u) << run.joined(flow);
    if (run.innings.size() != (full ? 2u : 1u)) return 0;
    expectInningsInFlow(flow, run.innings);
    for (const Innings& in : run.innings) expectCardsAddUp(in, overs);

    // The first innings lasts its overs or ten wickets; the last ends with
    // its overs, ten wickets or the target reached.
    const Innings& first = run.innings.front();
    if (full) EXPECT_TRUE(first.oversDone == overs || first.wickets == 10) << first.oversDone << " " << first.wickets;
    const Innings& last = run.innings.back();
    if (full) EXPECT_EQ(run.target, first.runs + 1);
    EXPECT_TRUE(last.oversDone == overs || last.wickets == 10 || last.runs >= run.target)
        << last.runs << " of " << run.target;
    const bool chaseMade = last.runs >= run.target;
    EXPECT_EQ(run.drawn, last.runs == run.target - 1);
    if (!run.drawn) EXPECT_EQ(run.playerWon, chaseMade == last.playerBatted);

    int checked = 0, wickets = 0;
    const std::vector<std::string> faults = run.strikeFaults(&checked, &wickets);
    EXPECT_TRUE(faults.empty()) << faults.front();
    EXPECT_GE(checked, 10);
    return wickets;
}

TEST(WholeMatch, TwoOversASideFromTheTossToTheResult) {
    struct Case {
        const char* name;
        bool full;
        std::vector<double> toss;  // the toss's draws: under 60 wins; after a loss, under 40 gives the bat
        bool chooseBat;
        bool playerBatsFirst;
        bool watch;  // the fly-over, the toss and the batsmen's walks play to their ends
    };
    const Case cases[] = {
        {"won_bat", true, {10}, true, true, false},
        {"won_bowl", true, {10}, false, false, false},
        {"lost_bat", true, {70, 10}, true, true, true},
        {"lost_bowl", true, {70, 50}, true, false, false},
        {"chase", false, {}, true, true, true},
    };
    int wicketsChecked = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FlowRun run;
        run.start(c.full, 2);
        Plan plan;
        plan.tossDraws = c.toss;
        plan.chooseBat = c.chooseBat;
        plan.skipGroundView = plan.skipToss = plan.skipEntries = !c.watch;
        const std::string name = c.name;
        if (name == "won_bat" || name == "lost_bowl" || name == "chase") plan.screenshots = "flow_" + name;
        ASSERT_TRUE(run.playToResult(plan)) << run.joined(run.flow());
        ASSERT_FALSE(run.innings.empty());
        EXPECT_EQ(run.innings[0].playerBatted, c.playerBatsFirst);
        wicketsChecked += expectWholeMatch(run, c.full, 2);
        // The stadium stands aside for the toss and is back for the cricket.
        const std::vector<float> stadium =
            c.full ? std::vector<float>{-704.0104f, 0.0f, 0.0f} : std::vector<float>{0.0f};
        EXPECT_EQ(run.stadiumX, stadium);
        EXPECT_GT(run.swipes, 0);
        if (c.full) EXPECT_GT(run.bowled, 0);

        // The result stays: nothing left pending in the match switches the screen later.
        const size_t shown = run.trace.size();
        run.h.runSeconds(6);
        run.harvestScreens();
        EXPECT_EQ(run.trace.size(), shown) << run.joined(run.trace);
        EXPECT_EQ(GameStates::currentState, GAME_STATE::GAME_DECISION);
    }
    EXPECT_GT(wicketsChecked, 0) << "no wicket fell to check the new batsman's end";
}

// Ten wickets end an innings with overs to spare: the player plays no shot
// in a match of twenty overs a side, and is bowled out.
TEST(WholeMatch, TenWicketsEndTheFirstInningsBeforeItsOvers) {
    FlowRun run;
    run.start(true, 20);
    Plan plan;
    plan.tossDraws = {10};
    plan.swipe = false;
    ASSERT_TRUE(run.playToResult(plan, 3000)) << run.joined(run.flow());
    ASSERT_FALSE(run.innings.empty());
    EXPECT_EQ(run.innings[0].wickets, 10);
    EXPECT_LT(run.innings[0].oversDone, 20);
    expectWholeMatch(run, true, 20);
}

}  // namespace
