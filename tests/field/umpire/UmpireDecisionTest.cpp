/*
 * Drives the umpire through his decisions on a FieldFixture and checks the score counters, the
 * match state, the signal clips and the saved preferences. The central table test reads the
 * counters before and after a decision without running a frame between, so scoring must happen
 * inside the call; it then runs frames to time the signals until the match reaches its next state.
 * Later tests cover decisions applied after a delay, a fixture built without a match controller,
 * balls faced, the umpire's start and the saved counters. Time is game time and moves only when a
 * test runs frames or seconds, so expected lengths depend on clip length, clip speed and check
 * ticks.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "field/CameraManager.h"
#include "platform/anim/Animation.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/Material.h"
#include "platform/store/PrefStore.h"
#include "tests/field/umpire/FieldFixture.h"

namespace {

// Seconds of game time until the match is in `target` (or -1 after `limit`).
double secondsUntil(FieldFixture& f, INGAME_STATES target, double limit = 10.0) {
    // Timing starts at the call, so run no frames between the decision and this function. If the
    // match is already in the target state, the result is 0.
    const float start = mvz::time().time();
    while (f.state() != target) {
        // The state is tested before the limit, so a target reached on the frame that passes the
        // limit still counts. The -1 lies far from every expected length and fails the caller's
        // EXPECT_NEAR.
        if (mvz::time().time() - start > limit) return -1.0;
        f.h.runFrames(1);
    }
    return mvz::time().time() - start;
}

// Filled by position both in read() and in the table's delta lists, so a field moved or inserted
// here must be moved in both. All are ints, and the compiler would not notice a swap.
struct Counters {
    int runs, partnership, extras, batsmanRuns, ballsPlayed, fours, sixes, bowlerExtras;
};

// Takes a copy of the values, so two calls can be subtracted. The batting figures come from the
// fixture's striker record and bowlerExtras from its bowler record.
Counters read(const FieldFixture& f) {
    return {f.match->CurrentMatchRuns, f.match->MatchPartnerShip, f.match->TotalGameExtras, f.striker->BatsmanRuns,
            f.striker->BallsPlayed,    f.striker->Fours,          f.striker->Sixes,         f.bowlerRecord->BowlerExtras};
}

// Rows are brace-initialised by position, so the field order is part of the table's format.
struct DecisionRow {
    const char* name;
    UMPIRE_DECISION decision;
    // A nullptr in a row makes this an empty function, which must be tested before it is called.
    std::function<void(FieldFixture&)> before;  // what the requester sets first
    // Measured from after `before` has run, so runs made there are not part of it.
    Counters delta;                              // change of the counters
    bool freeHitNext;                            // the next delivery is a free hit
    BALL_TYPE ballType;                          // the delivery as booked after the decision
    INGAME_STATES endState;                      // where the match goes when the signals end
    // Game seconds from the decision to endState, covering the whole chain of signals and not just
    // the first.
    double seconds;                              // how long the signals take
};

// Signal lengths: idle 1.0 s at speed 1; six, four and out 2.0 s, no-ball,
// wide and free hit 1.6 s, all at speed 0.8; the nod 1.2 s at the speed in
// force. Each completion check acts on the first 0.1 s tick after its
// signal ended, so each signal of a chain adds up to 0.1 s.
const std::vector<DecisionRow>& decisionTable() {
    // Lengths are clip time over speed plus 0.1 s for each check. A six is 2.0 / 0.8 = 2.5, then
    // idle 1.0 and two checks: 3.7 s. A no-ball is 1.6 / 0.8 = 2.0, a free-hit signal of 2.0, idle
    // 1.0 and three checks: 5.3 s. The head-high one has no free-hit signal, so it ends after 3.2
    // s.
    static const std::vector<DecisionRow> rows = {
        {"six", UMPIRE_DECISION::SIX, nullptr, {6, 6, 0, 6, 0, 0, 1, 0}, false, BALL_TYPE::GOOD_BALL,
         INGAME_STATES::SHOW_PITCH, 2.5 + 1.0 + 0.2},
        {"four", UMPIRE_DECISION::FOUR, nullptr, {4, 4, 0, 4, 0, 1, 0, 0}, false, BALL_TYPE::GOOD_BALL,
         INGAME_STATES::SHOW_PITCH, 2.5 + 1.0 + 0.2},
        // Two runs completed before the ball crossed: the six replaces them (6, not 8).
        {"six after two runs", UMPIRE_DECISION::SIX, [](FieldFixture& f) { f.runOne(); f.runOne(); },
         {4, 4, 0, 4, 0, 0, 1, 0}, false, BALL_TYPE::GOOD_BALL, INGAME_STATES::SHOW_PITCH, 2.5 + 1.0 + 0.2},
        {"out", UMPIRE_DECISION::OUT, nullptr, {0, -3, 0, 0, 0, 0, 0, 0}, false, BALL_TYPE::GOOD_BALL,
         INGAME_STATES::BATSMAN_EXIT_GROUND, 2.5 + 0.1},
        {"no-ball", UMPIRE_DECISION::NO_BALL, nullptr, {0, 0, 0, 0, -1, 0, 0, 0}, true, BALL_TYPE::GOOD_BALL,
         INGAME_STATES::SHOW_PITCH, 2.0 + 2.0 + 1.0 + 0.3},
        {"head-high no-ball", UMPIRE_DECISION::NO_BALL, [](FieldFixture& f) { f.umpire->ShoulderNoBall = true; },
         {1, 1, 1, 0, -1, 0, 0, 1}, false, BALL_TYPE::NO_BALL, INGAME_STATES::SHOW_PITCH, 2.0 + 1.0 + 0.2},
        {"wide", UMPIRE_DECISION::WIDE, nullptr, {1, 1, 1, 0, -1, 0, 0, 1}, false, BALL_TYPE::WIDE_BALL,
         INGAME_STATES::SHOW_PITCH, 2.0 + 1.0 + 0.2},
        {"not out", UMPIRE_DECISION::NODDING, nullptr, {0, 0, 0, 0, 0, 0, 0, 0}, false, BALL_TYPE::GOOD_BALL,
         INGAME_STATES::SHOW_PITCH, 1.2 + 0.1},
        {"free hit", UMPIRE_DECISION::FREE_HIT, nullptr, {0, 0, 0, 0, 0, 0, 0, 0}, true, BALL_TYPE::GOOD_BALL,
         INGAME_STATES::SHOW_PITCH, 2.0 + 1.0 + 0.2},
    };
    return rows;
}

TEST(UmpireDecisionTable, EachDecisionScoresAndMovesTheMatchOnAfterItsSignal) {
    // A new fixture for each row keeps scores, free hits and pending signals of one decision out
    // of the next. SCOPED_TRACE puts the row's name into any failure message.
    for (const DecisionRow& row : decisionTable()) {
        SCOPED_TRACE(row.name);
        FieldFixture f;
        f.match->MatchPartnerShip = 3;  // an earlier partnership, ended by an out
        f.deliver();
        if (row.before) row.before(f);
        // The baseline is read after `before`: with two runs already made, the six brings the
        // total to 6 and the delta to 4. Rows that expect -1 ball played need a ball counted by
        // now, since the count stops at zero.
        const Counters a = read(f);
        f.umpire->setUmpireDecisionTo(row.decision);
        const Counters b = read(f);

        EXPECT_EQ(b.runs - a.runs, row.delta.runs);
        EXPECT_EQ(b.partnership - a.partnership, row.delta.partnership);
        EXPECT_EQ(b.extras - a.extras, row.delta.extras);
        EXPECT_EQ(b.batsmanRuns - a.batsmanRuns, row.delta.batsmanRuns);
        EXPECT_EQ(b.ballsPlayed - a.ballsPlayed, row.delta.ballsPlayed);
        EXPECT_EQ(b.fours - a.fours, row.delta.fours);
        EXPECT_EQ(b.sixes - a.sixes, row.delta.sixes);
        EXPECT_EQ(b.bowlerExtras - a.bowlerExtras, row.delta.bowlerExtras);
        // Checked before any frame runs, as are the state and the HUD below: the booking and the
        // move to UMPIRE_DECISION belong to the call itself, not to the end of the signal.
        EXPECT_EQ(f.match->BallsTypeList.back(), row.ballType);
        EXPECT_EQ(f.state(), INGAME_STATES::UMPIRE_DECISION);
        EXPECT_FALSE(f.match->isDisplayHud);

        const double took = secondsUntil(f, row.endState);
        // The tolerance is smaller than one 0.1 s check, so a signal missing from the chain or
        // added to it fails here.
        EXPECT_NEAR(took, row.seconds, 0.06);
        EXPECT_EQ(f.match->isFreeHit, row.freeHitNext);
    }
}

TEST(UmpireDecisionTable, BoundariesCountTheirBallAndTheChallengeCounters) {
    FieldFixture f;
    f.deliver();
    f.umpire->setUmpireDecisionTo(UMPIRE_DECISION::SIX);
    EXPECT_EQ(f.match->SixSequenceList.back(), 1);
    EXPECT_EQ(f.match->RunsSequenceList, std::vector<int>{6});
    EXPECT_EQ(f.match->sixHitCount_POWER_HITTER, 1);
    EXPECT_EQ(f.match->sixHitCount_ThunderBlade, 1);
    EXPECT_EQ(f.match->sixHitCount_SC_FIRST, 1);
    EXPECT_FALSE(f.batsman->isStrikeChanged);

    // A second match gives the four an empty history: RunsSequenceList must be exactly {4}, not
    // {6, 4}.
    FieldFixture g;
    g.deliver();
    g.umpire->setUmpireDecisionTo(UMPIRE_DECISION::FOUR);
    EXPECT_EQ(g.match->FourSequenceList.back(), 1);
    EXPECT_EQ(g.match->RunsSequenceList, std::vector<int>{4});
    EXPECT_EQ(g.match->fourHitCount_serialHitter, 1);
    EXPECT_EQ(g.match->fourHitCount_BoundaryBlaster, 1);
    EXPECT_EQ(g.match->fourHitCount_SC_FIRST, 1);
}

TEST(UmpireDecisionTable, IdleOutsideTheDecisionStateStartsNothing) {
    FieldFixture f;
    f.deliver();
    f.umpire->setUmpireDecisionTo(UMPIRE_DECISION::IDLE);
    EXPECT_FALSE(f.umpire->isInvoking("OnIdleDecisionComplete"));
    // Well past the 1.0 s idle signal and its check, so a completion scheduled by some other route
    // would have moved the state by now.
    f.h.runSeconds(3.0);
    EXPECT_EQ(f.state(), INGAME_STATES::READY_TO_PLAY);
}

TEST(UmpireDecisionTable, SignalsWithoutScoringKeepTheClipSpeedAndWait) {
    for (UMPIRE_DECISION d : {UMPIRE_DECISION::BYE, UMPIRE_DECISION::LEG_BYE, UMPIRE_DECISION::THIRD_UMPIRE,
                              UMPIRE_DECISION::POWER_PLAY, UMPIRE_DECISION::NODDING}) {
        SCOPED_TRACE(static_cast<int>(d));
        FieldFixture f;
        // A value that differs from both 0.8 and 1, so a decision that sets its own speed is
        // noticed.
        f.umpire->animationSpeed = 0.37f;
        f.deliver();
        const Counters a = read(f);
        f.umpire->setUmpireDecisionTo(d);
        EXPECT_FLOAT_EQ(f.umpire->animationSpeed, 0.37f);
        // Clips are looked up by the decision's enum value, so the order of animationClip must
        // follow UMPIRE_DECISION.
        const auto& clip = f.umpire->animationClip[static_cast<size_t>(d)];
        ASSERT_TRUE(clip);
        EXPECT_FLOAT_EQ(f.umpire->animaton->state(clip->name)->speed(), 0.37f);
        EXPECT_EQ(read(f).runs, a.runs);
        EXPECT_EQ(f.state(), INGAME_STATES::UMPIRE_DECISION);
    }
    // Only the power play is checked for staying put. The nod in the list above does move the
    // match on, 1.3 s after it starts at speed 1, as its table row shows.
    FieldFixture g;
    g.umpire->setUmpireDecisionTo(UMPIRE_DECISION::POWER_PLAY);
    EXPECT_EQ(g.effects->currentEffect, EFFECTS::EFFECT_POWER_PLAY);
    EXPECT_TRUE(g.effects->showEffect);
    g.h.runSeconds(5.0);
    EXPECT_EQ(g.state(), INGAME_STATES::UMPIRE_DECISION);  // nothing moves the match on
}

TEST(UmpireDecisionTable, EverySignalClipPlaysOnceAndIsNamedForItsDecision) {
    FieldFixture f;
    std::vector<std::string> names;
    for (const auto& clip : f.umpire->animationClip) {
        // ASSERT rather than EXPECT, because the lines below dereference the clip.
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->wrapMode, mvz::WrapMode::Once) << clip->name;
        EXPECT_TRUE(f.umpire->animaton->hasClip(clip->name)) << clip->name;
        names.push_back(clip->name);
    }
    EXPECT_EQ(names.front(), "Umpire_Idle");
    EXPECT_EQ(names[static_cast<size_t>(UMPIRE_DECISION::FREE_HIT)], "Umpire_FreeHit");
    // A signal that has ended leaves the umpire still: nothing loops.
    f.umpire->setUmpireDecisionTo(UMPIRE_DECISION::SIX);
    // The six takes 2.5 s and its check up to 0.1 s more, so by 2.6 s the decision has gone back
    // to idle.
    f.h.runSeconds(2.6);
    EXPECT_EQ(f.umpire->currentDecision, UMPIRE_DECISION::IDLE);
    f.h.runSeconds(1.2);  // idle signal ends: next ball, whose reset plays idle once more
    EXPECT_EQ(f.state(), INGAME_STATES::SHOW_PITCH);
    // Long enough for the 1.0 s idle clip replayed by the reset to run out. A looping clip would
    // still be playing.
    f.h.runSeconds(1.1);
    EXPECT_FALSE(f.umpire->animaton->isPlaying());
}

TEST(UmpireDecisionTable, TheIdleTargetCheckWaitsForTwoBalls) {
    FieldFixture f;
    f.match->isBattingOnly = true;
    f.match->isPlayerBatting = true;
    f.match->TargetRuns = 4;
    f.deliver();
    // Set after the delivery and above the target of 4, so only the number of balls thrown holds
    // the match end back. The check runs inside the idle call, with no frames needed.
    f.match->CurrentMatchRuns = 6;
    f.umpire->setUmpireDecisionTo(UMPIRE_DECISION::IDLE);
    EXPECT_FALSE(f.match->MatchEnd);  // one ball thrown: left to the next check
    f.deliver();
    f.umpire->setUmpireDecisionTo(UMPIRE_DECISION::IDLE);
    EXPECT_TRUE(f.match->MatchEnd);
}

// ---- delayed decisions and their guards --------------------------------------

TEST(UmpireDelayedDecision, AppliesAfterTheDelayAndWritesTheOutKey) {
    FieldFixture f;
    f.deliver();
    // Only the decision waits. The match state, the out flag and the saved key change at once,
    // which the next checks read before any time passes.
    f.umpire->setUmpireDecisionAfter(UMPIRE_DECISION::OUT, 1.2f);
    EXPECT_EQ(f.state(), INGAME_STATES::UMPIRE_DECISION);
    EXPECT_TRUE(f.batsman->isBatsManOut);
    EXPECT_EQ(mvz::prefs().getInt("WisBatsManOutSET"), 1);
    EXPECT_EQ(f.umpire->currentDecision, UMPIRE_DECISION::IDLE);
    // 1.1 s is just short of the 1.2 s delay, and the further 0.2 s takes it to 1.3 s, so both an
    // early and a late decision fail.
    f.h.runSeconds(1.1);
    EXPECT_EQ(f.umpire->currentDecision, UMPIRE_DECISION::IDLE);
    f.h.runSeconds(0.2);
    EXPECT_EQ(f.umpire->currentDecision, UMPIRE_DECISION::OUT);
}

TEST(UmpireDelayedDecision, OutKeyFollowsTheModeGroup) {
    FieldFixture f;
    // With this key set, the out key takes its prefix from the match's DataPrefix; the test above,
    // which does not set it, expects "W". The zero check on the "W" key needs preferences that do
    // not carry over from that test.
    mvz::prefs().setInt("GroupNormal", 1);
    f.match->DataPrefix = "Q";
    f.umpire->setUmpireDecisionAfter(UMPIRE_DECISION::OUT, 1.0f);
    EXPECT_EQ(mvz::prefs().getInt("QisBatsManOutSET"), 1);
    EXPECT_EQ(mvz::prefs().getInt("WisBatsManOutSET"), 0);
}

TEST(UmpireDelayedDecision, StopFlagDropsAPendingDecision) {
    FieldFixture f;
    f.umpire->setUmpireDecisionAfter(UMPIRE_DECISION::SIX, 1.0f);
    // Raised after the decision was scheduled, so the flag has to be honoured while the delay
    // runs, not just when it starts.
    f.umpire->stopCoroutine = true;
    f.h.runSeconds(1.5);
    EXPECT_EQ(f.umpire->currentDecision, UMPIRE_DECISION::IDLE);
    EXPECT_EQ(f.match->CurrentMatchRuns, 0);
}

TEST(UmpireGuards, DecisionsWithoutAMatchControllerDoNotCrash) {
    FieldFixture f(false);
    for (UMPIRE_DECISION d : {UMPIRE_DECISION::IDLE, UMPIRE_DECISION::SIX, UMPIRE_DECISION::OUT,
                              UMPIRE_DECISION::NO_BALL, UMPIRE_DECISION::WIDE, UMPIRE_DECISION::FOUR,
                              UMPIRE_DECISION::NODDING, UMPIRE_DECISION::FREE_HIT}) {
        f.umpire->setUmpireDecisionTo(d);
        f.umpire->setUmpireDecisionAfter(d, 0.1f);
        // Lets the 0.1 s delayed decision fire before the next one is made. Each decision is thus
        // applied twice, once directly and once delayed, which gives the two sixes expected at the
        // end.
        f.h.runSeconds(0.3);
    }
    f.umpire->UmpireStart();
    f.h.runSeconds(6.0);
    EXPECT_EQ(f.striker->Sixes, 2);  // the records are still scored
}

TEST(UmpireGuards, BallsFacedNeverDropBelowZero) {
    FieldFixture f;
    f.striker->BallsPlayed = 0;
    f.umpire->setUmpireDecisionTo(UMPIRE_DECISION::WIDE);
    EXPECT_EQ(f.striker->BallsPlayed, 0);
}

// A wide or a no-ball is no ball faced: the ball that met the ground counted
// one against the striker, and the call takes it back from him, though the
// batsmen crossed for a run before it (the new striker has faced nothing),
// and once though it is called again as the next ball is set up.
TEST(UmpireGuards, AnExtraIsTakenBackFromTheBatsmanWhoFacedIt) {
    struct Row {
        const char* what;
        UMPIRE_DECISION call;
        bool crossed;
    };
    for (const Row& r : {Row{"a wide, the batsmen crossed", UMPIRE_DECISION::WIDE, true},
                         Row{"a no-ball, the batsmen crossed", UMPIRE_DECISION::NO_BALL, true},
                         Row{"a no-ball, no run", UMPIRE_DECISION::NO_BALL, false}}) {
        SCOPED_TRACE(r.what);
        FieldFixture f;
        f.striker->BallsPlayed = 4;
        // The ball is launched and grounded by hand so that its own collision handler counts the
        // ball faced, taking the striker from 4 to 5.
        f.ball->launchFrom(mvz::Vec3(0.0f, 2.0f, 18.0f));
        mvz::ContactInfo ground;
        ground.otherTag = "Ground";
        f.ball->OnCollisionEnter(ground);
        ASSERT_EQ(f.striker->BallsPlayed, 5);
        if (r.crossed) f.batsman->StrikeChange();
        f.umpire->setUmpireDecisionTo(r.call);
        f.umpire->setUmpireDecisionTo(r.call);
        // 5 back to 4, and not 3 after the second call. f.striker is still the record of the man
        // who faced the ball, even where StrikeChange has run.
        EXPECT_EQ(f.striker->BallsPlayed, 4);
        EXPECT_EQ(f.nonStriker->BallsPlayed, 0);
    }
}

TEST(UmpireStart, DressesTheUmpireAndPutsHimOnTheGround) {
    FieldFixture f;
    f.umpire->transform().setPosition(mvz::Vec3(3.0f, 2.5f, -7.0f));
    f.umpire->UmpireStart();
    // Only the height is reset to 0; x and z keep the values set before the call.
    EXPECT_EQ(f.umpire->transform().position(), mvz::Vec3(3.0f, 0.0f, -7.0f));
    ASSERT_TRUE(f.umpire->umpireMaterial);
    EXPECT_EQ(f.umpire->umpireMaterial->mainTexturePath(), "TEXTURES/CricketTeamTextures/Umpire/Cricket_Umpire");
    EXPECT_EQ(f.umpire->currentDecision, UMPIRE_DECISION::IDLE);
    EXPECT_EQ(f.state(), INGAME_STATES::READY_TO_PLAY);
}

// ---- saved runs ----------------------------------------------------------------

TEST(UmpireSavedRuns, WritesTheRunningCountersUnderTheModePrefix) {
    FieldFixture f;
    // The prefix for these keys is read from the stored "DataPrefix" preference, while the out key
    // test above sets it on the match object.
    mvz::prefs().setString("DataPrefix", "Q");
    // Four different values, so a counter written under another's key shows up.
    f.match->CurrentMatchRuns = 37;
    f.match->NoOfOversDone = 4;
    f.match->goodBallCnt = 2;
    f.match->NoOfBallsThrown = 3;
    f.umpire->Save_UmpireRuns();
    for (const char* key : {"QCurrentMatchRunsSET"}) EXPECT_EQ(mvz::prefs().getInt(key), 37);
    // These three counters are expected under two keys each, the plain name and the one ending in
    // "SET"; for the runs only the "SET" key is checked.
    EXPECT_EQ(mvz::prefs().getInt("QNoOfOversDone"), 4);
    EXPECT_EQ(mvz::prefs().getInt("QNoOfOversDoneSET"), 4);
    EXPECT_EQ(mvz::prefs().getInt("QgoodBallCnt"), 2);
    EXPECT_EQ(mvz::prefs().getInt("QgoodBallCntSET"), 2);
    EXPECT_EQ(mvz::prefs().getInt("QNoOfBallsThrown"), 3);
    EXPECT_EQ(mvz::prefs().getInt("QNoOfBallsThrownSET"), 3);
}

}  // namespace
