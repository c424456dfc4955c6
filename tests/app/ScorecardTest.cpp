// The sums a quick match's scorecard must agree with (what `mvz --autoplay`
// and the soak check after each match): a card that adds up has no break,
// and each law broken on its own is named.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/Scorecard.h"

namespace {

using Card = mvz::Scorecard;

// Two overs of a three-over innings: 8 good balls, a wide in the first over,
// 14 runs = 13 off the bat + 1 wide; one batsman caught, one run out.
Card::Innings sound() {
    Card::Innings in;
    in.team = "Harbour";
    in.batsmen = {{"A. Rowe", 9, 5, "Caught out"}, {"B. Tane", 4, 2, "Run out"}, {"C. Ives", 0, 1, "not out"}};
    in.bowlers = {{"D. Aster", 6, 8, 1}, {"K. Morrow", 2, 6, 0}};
    in.overs = {{6, 7}, {2, 2}};
    in.runs = 14;
    in.wickets = 2;
    in.extras = 1;
    in.legalBalls = 8;
    return in;
}

TEST(Scorecard, ACardThatAddsUpHasNoBreakAndEachBrokenLawIsNamed) {
    EXPECT_EQ(Card::lawBreaks({sound(), sound()}, 3), std::vector<std::string>{});
    struct Case {
        const char* what;
        std::function<void(Card::Innings&)> change;
        const char* named;  // part of the one line expected
    };
    const Case cases[] = {
        {"a run nobody made",
         [](Card::Innings& in) {
             in.runs += 1;
             in.bowlers[1].runs += 1;
         },
         "runs 15 are not the batsmen's 13 + extras 1"},
        {"a ball nobody faced", [](Card::Innings& in) { in.batsmen[2].balls = 0; }, "the batsmen faced 7 balls"},
        {"a ball nobody bowled", [](Card::Innings& in) { in.bowlers[1].balls = 1; }, "the bowlers bowled 7 good balls"},
        {"runs nobody conceded", [](Card::Innings& in) { in.bowlers[1].runs = 5; }, "the bowlers conceded 13 runs"},
        {"more balls than the overs hold",
         [](Card::Innings& in) {
             in.legalBalls = 20;
             in.batsmen[2].balls = 13;
             in.bowlers[1].balls = 14;
             in.overs = {{6, 7}, {6, 6}, {6, 6}, {2, 2}};
         },
         "20 good balls in 3 overs"},
        {"a short over before the last", [](Card::Innings& in) { in.overs = {{5, 6}, {3, 3}}; }, "over 1 ended after 5"},
        {"overs that lose a ball",
         [](Card::Innings& in) { in.overs = {{6, 7}, {1, 1}}; }, "the overs hold 7 good balls, not 8"},
        {"a wide without its run", [](Card::Innings& in) { in.overs = {{6, 8}, {2, 2}}; }, "2 wides and no-balls but 1 extras"},
        {"a wicket nobody lost", [](Card::Innings& in) { in.wickets = 3; }, "2 batsmen out but 3 wickets"},
        {"a catch nobody took", [](Card::Innings& in) { in.bowlers[0].wickets = 0; }, "the bowlers took 0 wickets"},
        {"an out of no known kind", [](Card::Innings& in) { in.batsmen[1].out = "Retired"; }, "B. Tane is out as \"Retired\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Card::Innings broken = sound();
        c.change(broken);
        const std::vector<std::string> breaks = Card::lawBreaks({sound(), broken}, 3);
        ASSERT_EQ(breaks.size(), 1u) << ::testing::PrintToString(breaks);
        EXPECT_EQ(breaks[0].rfind("Innings 2: ", 0), 0u) << breaks[0];
        EXPECT_NE(breaks[0].find(c.named), std::string::npos) << breaks[0];
    }
}

}  // namespace
