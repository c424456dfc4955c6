// One match, ball after ball through the real ball, fielders, keeper and
// umpire: a wide after the keeper's dive, a no-ball and its free hit, a four,
// a six and a catch, with the counters before and after each, written to
// <build folder>/screenshots/fielding/chain_trace.txt.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "field/Effects.h"
#include "play/BallIndicatorScript.h"
#include "tests/field/fielders/FieldingMatch.h"

using mvz::Vec3;
using S = INGAME_STATES;

namespace {

struct Counters {
    int runs, wickets, extras, balls, legal;
    bool freeHit;
};

Counters counters(InGamecontroller* m) {
    return {m->CurrentMatchRuns, m->WicketCount, m->TotalGameExtras, m->NoOfBallsThrown, m->goodBallCnt, m->isFreeHit};
}

std::string text(const Counters& c) {
    std::ostringstream o;
    o << "runs " << c.runs << " wkts " << c.wickets << " extras " << c.extras << " balls " << c.balls << " legal "
      << c.legal << (c.freeHit ? " free-hit" : "");
    return o.str();
}

// The heading (from the striker) whose path to the rope passes farthest from
// every fielder.
Vec3 gapDirection(FieldingMatch& m) {
    const Vec3 from = FieldingMatch::batPoint();
    float bestGap = -1.0f;
    Vec3 best(1, 0, 0);
    for (int a = 0; a < 360; ++a) {
        const float r = static_cast<float>(a) * mvz::math::kDeg2Rad;
        const Vec3 d(std::sin(r), 0.0f, std::cos(r));
        if (std::fabs(d.x) < 0.4f) continue;  // not straight back or down the pitch
        float gap = 1e9f;
        for (Fielder* f : m.match->Fielders) {
            if (f == nullptr || !f->gameObject().activeInHierarchy()) continue;
            Vec3 to = f->transform().position() - from;
            to.y = 0;
            const float along = std::clamp(mvz::math::magnitude(to) > 0 ? to.x * d.x + to.z * d.z : 0.0f, 0.0f, 150.0f);
            gap = std::min(gap, mvz::math::magnitude(to - d * along));
        }
        if (gap > bestGap) {
            bestGap = gap;
            best = d;
        }
    }
    return best;
}

TEST(ChainTrace, WideNoBallFreeHitFourSixAndCatch) {
    FieldingMatch m;
    ASSERT_TRUE(m.toPitchView());
    std::ostringstream trace;
    const auto nextBall = [&] {
        return m.runUntil([&] { return m.match->currentState == S::SHOW_PITCH; }, 15);
    };
    const auto record = [&](const char* what, const Counters& before, UMPIRE_DECISION call) {
        const Counters after = counters(m.match);
        trace << what << ": call " << static_cast<int>(call) << " | before " << text(before) << " | after " << text(after)
              << "\n";
        return after;
    };
    UMPIRE_DECISION call = UMPIRE_DECISION::IDLE;
    const auto watchCall = [&](UMPIRE_DECISION want, double seconds) {
        return m.runUntil([&] {
            call = m.umpire()->currentDecision;
            return call == want;
        }, seconds);
    };

    // 1. A wide: the keeper dives for it, then the umpire signals it.
    Counters before = counters(m.match);
    ASSERT_TRUE(m.bowl());
    m.pass(Vec3(2.0f, 2.5f, 18.0f), Vec3(0.0f, 0.0f, 45.0f));
    ASSERT_TRUE(watchCall(UMPIRE_DECISION::WIDE, 6));
    EXPECT_TRUE(m.saw(WICKET_KEEPER_STATES::DIVE_RIGHT));
    Counters after = record("wide after the keeper's dive", before, call);
    EXPECT_EQ(after.runs, before.runs + 1);
    EXPECT_EQ(after.extras, before.extras + 1);
    EXPECT_EQ(after.legal, before.legal);
    ASSERT_TRUE(nextBall());

    // 2. A front-foot no-ball, taken by the keeper: the no-ball call and a free hit.
    before = counters(m.match);
    m.h.runFrames(12);
    m.h.tap(870.0f, 600.0f);
    ASSERT_TRUE(m.runUntil([&] { return m.match->currentState == S::READY_TO_PLAY; }, 20));
    BallIndicatorScript::SharedInstance()->isNoBall = true;
    ASSERT_TRUE(m.runUntil([&] { return m.match->NoOfBallsThrown == before.balls + 1; }, 3));
    m.pass(Vec3(0.8f, 2.5f, 20.0f), Vec3(0.0f, 0.0f, 45.0f));
    ASSERT_TRUE(watchCall(UMPIRE_DECISION::NO_BALL, 6));
    ASSERT_TRUE(nextBall());
    after = record("no-ball", before, call);
    EXPECT_EQ(after.runs, before.runs + 1);
    EXPECT_EQ(after.extras, before.extras + 1);
    EXPECT_TRUE(after.freeHit);

    // 3. A four along the ground through the widest gap.
    before = counters(m.match);
    ASSERT_TRUE(m.bowl());
    m.strike(gapDirection(m) * 160.0f + Vec3(0, 1, 0));
    ASSERT_TRUE(watchCall(UMPIRE_DECISION::FOUR, 8))
        << "call " << static_cast<int>(call) << " ball " << m.ball()->transform().position().x << ","
        << m.ball()->transform().position().z << " hand " << m.ball()->isBallInFielderHand << " rope "
        << m.ball()->isHitToBoundaryLine << " state " << static_cast<int>(m.match->currentState);
    after = record("four", before, call);
    EXPECT_EQ(after.runs, before.runs + 4);
    ASSERT_TRUE(nextBall());

    // 4. A six, over everyone's head.
    before = counters(m.match);
    ASSERT_TRUE(m.bowl());
    m.strike(gapDirection(m) * 75.0f + Vec3(0, 20, 0));
    ASSERT_TRUE(watchCall(UMPIRE_DECISION::SIX, 8))
        << "call " << static_cast<int>(call) << " ball " << m.ball()->transform().position().x << ","
        << m.ball()->transform().position().y << "," << m.ball()->transform().position().z << " hand "
        << m.ball()->isBallInFielderHand << " rope " << m.ball()->isHitToBoundaryLine << " grounded " << m.ball()->isBallGrounded << " kin " << m.ball()->body()->isKinematic() << " state " << static_cast<int>(m.match->currentState);
    after = record("six", before, call);
    EXPECT_EQ(after.runs, before.runs + 6);
    ASSERT_TRUE(nextBall());

    // 5. A catch in the deep, appealed and given out.
    before = counters(m.match);
    ASSERT_TRUE(m.bowl());
    Fielder* f = m.fielderNear(Vec3(-40, 0, -30));
    const Vec3 to = f->transform().position();
    const Vec3 from = FieldingMatch::batPoint();
    const float t = 2.2f;
    m.strike(Vec3((to.x - from.x) / t, (4.0f - from.y + 0.5f * 9.81f * t * t) / t, (to.z - from.z) / t));
    ASSERT_TRUE(watchCall(UMPIRE_DECISION::OUT, 10));
    after = record("catch", before, call);
    EXPECT_EQ(after.wickets, before.wickets + 1);
    EXPECT_EQ(after.runs, before.runs);

    const std::filesystem::path dir = std::filesystem::path(MVZ_BINARY_DIR) / "screenshots" / "fielding";
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "chain_trace.txt") << trace.str();
    std::printf("%s", trace.str().c_str());
}

}  // namespace
