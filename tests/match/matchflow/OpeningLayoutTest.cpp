// The toss result's and the target's texts stand where a player reads them
// in order: each centred in its rectangle, one under the other.
#include <gtest/gtest.h>

#include <string>

#include "platform/gui/TextAnchor.h"
#include "tests/match/matchflow/FlowRun.h"

namespace {

using flowtest::FlowRun;
using flowtest::S;

// The vertical centre of a one-line text as its rectangle and anchor place it.
float lineCentre(const mvz::DrawCommand& c) {
    const float line = static_cast<float>(c.fontSize);
    switch (mvz::verticalOf(c.alignment)) {
        case 0: return c.rect.y + line / 2;
        case 1: return c.rect.y + c.rect.height / 2;
        default: return c.rect.y + c.rect.height - line / 2;
    }
}

// `upper` stands wholly above `lower`.
void expectAbove(const mvz::DrawCommand* upper, const mvz::DrawCommand* lower) {
    ASSERT_NE(upper, nullptr);
    ASSERT_NE(lower, nullptr);
    EXPECT_GE(lineCentre(*lower) - lineCentre(*upper), (upper->fontSize + lower->fontSize) / 2.0f)
        << '"' << upper->text << "\" and \"" << lower->text << '"';
}

TEST(OpeningLayout, TheTargetReadsScoreThenItsRunsFromItsBalls) {
    FlowRun run;
    run.start(false, 2);
    run.h.tap(flowtest::kSkip);
    run.h.runFrames(1);
    ASSERT_EQ(run.match->currentState, S::TARGET_SCREEN);
    const mvz::DrawCommand* score = run.h.findText("SCORE");
    const mvz::DrawCommand* from = run.h.findText("from");
    const mvz::DrawCommand* runs = run.h.findTextContaining(" RUNS          ");
    expectAbove(score, runs);
    ASSERT_NE(from, nullptr);
    // "from" fills the gap between the runs and the balls, on their line.
    EXPECT_NEAR(lineCentre(*from), lineCentre(*runs), 8.0f);
    EXPECT_NEAR(from->rect.x + from->rect.width / 2, runs->rect.x + runs->rect.width / 2, 8.0f);
}

TEST(OpeningLayout, ALostTossReadsTheLossThenTheRoleThenTheOpponentsChoice) {
    for (const double r2 : {10.0, 50.0}) {
        SCOPED_TRACE(r2);
        FlowRun run;
        run.start(true, 2);
        run.h.tap(flowtest::kSkip);
        run.h.runFrames(1);
        ASSERT_EQ(run.match->currentState, S::TOSS_SCREEN);
        mvz::rng().script({70.0, r2});
        run.h.tap(flowtest::kSkip);
        run.h.runFrames(1);
        ASSERT_EQ(run.match->currentState, S::TOSS_RESULT);
        const mvz::DrawCommand* lost = run.h.findText("You lost the toss ");
        const mvz::DrawCommand* role = run.h.findTextContaining("YOU ARE ");
        const mvz::DrawCommand* choice = run.h.findTextContaining("Opponent selected ");
        expectAbove(lost, role);
        expectAbove(role, choice);
    }
}

}  // namespace
