/*
 * Plays whole umpire decisions through and compares the score before and after. A test sets the
 * starting figures with startFrom, books a delivery through the fixture, takes a snapshot and then
 * asks the umpire for a decision. The frames that follow let his signals run, while runTraced
 * notes the changes of decision and match state. The order matters: a delivery is booked as a ball
 * faced at release, and a front-foot no-ball also books its run then, so the decision has to
 * correct those figures and not add to them blindly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Time.h"
#include "platform/render/Material.h"
#include "platform/store/PrefStore.h"
#include "shell/GameManager.h"
#include "tests/field/umpire/FieldFixture.h"

// Whole decision chains, driven by the events the ball, the keeper and the
// fielders report, with the match counters before and after.
namespace {

// The figures a decision may change, in one value, so that a test also notices a change in a
// figure it did not expect to move.
struct Snapshot {
    int runs, extras, partnership, batsmanRuns, ballsPlayed, bowlerExtras;
    bool freeHit;
    INGAME_STATES state;
    // Compares all members, so a new one takes part in each check; the braced values in snap and
    // in the tests must then follow its place in the order.
    bool operator==(const Snapshot&) const = default;
};

// Fills the members by position: a swap of two neighbouring counters would still compile. The
// match must exist, so the fixture cannot be one built without it.
Snapshot snap(const FieldFixture& f) {
    return {f.match->CurrentMatchRuns, f.match->TotalGameExtras,  f.match->MatchPartnerShip,
            f.striker->BatsmanRuns,    f.striker->BallsPlayed,    f.bowlerRecord->BowlerExtras,
            f.match->isFreeHit,        f.match->currentState};
}

// Records the umpire's decisions and the match states, frame by frame.
struct Trace {
    // Both lists hold changes, not frames: a value is added when it differs from the last one.
    // Something set and replaced within a single frame does not show up.
    std::vector<UMPIRE_DECISION> decisions;
    std::vector<INGAME_STATES> states;
    void sample(const FieldFixture& f) {
        if (decisions.empty() || decisions.back() != f.umpire->currentDecision) decisions.push_back(f.umpire->currentDecision);
        if (states.empty() || states.back() != f.match->currentState) states.push_back(f.match->currentState);
    }
};

Trace runTraced(FieldFixture& f, double seconds) {
    Trace t;
    // A sample before the first frame keeps the decision and the state that the request itself
    // set.
    t.sample(f);
    // 60 frames per second, the harness's usual rate: 4.0 s becomes 240 frames.
    const int frames = static_cast<int>(seconds * 60.0);
    for (int i = 0; i < frames; ++i) {
        f.h.runFrames(1);
        t.sample(f);
    }
    return t;
}

// Belongs before the delivery, whose bookings are added to these values. Extras and wickets are
// left at their start of 0.
void startFrom(FieldFixture& f, int runs, int partnership, int batsmanRuns, int ballsPlayed) {
    f.match->CurrentMatchRuns = runs;
    f.match->MatchPartnerShip = partnership;
    f.striker->BatsmanRuns = batsmanRuns;
    f.striker->BallsPlayed = ballsPlayed;
}

TEST(UmpireChain, WideFromTheKeepersDive) {
    FieldFixture f;
    startFrom(f, 40, 12, 20, 15);
    f.deliver();  // the release counts a legal ball: 16 faced
    const Snapshot before = snap(f);
    // The effect banner and the wide flag are in place as soon as this returns; no frame has run
    // when they are checked.
    f.umpire->setUmpireDecisionTo(UMPIRE_DECISION::WIDE);  // the keeper's dive on a wide
    EXPECT_EQ(f.effects->currentEffect, EFFECTS::EFFECT_WIDE);
    EXPECT_TRUE(f.ball->isWideBall);
    const Trace t = runTraced(f, 4.0);
    EXPECT_EQ(before, (Snapshot{40, 0, 12, 20, 16, 0, false, INGAME_STATES::READY_TO_PLAY}));
    // One run for the team, the extras, the partnership and the bowler, none for the batsman.
    // Balls faced go from 16 back to 15, because a wide does not count as one.
    EXPECT_EQ(snap(f), (Snapshot{41, 1, 13, 20, 15, 1, false, INGAME_STATES::SHOW_PITCH}));
    EXPECT_EQ(f.match->BallsTypeList.back(), BALL_TYPE::WIDE_BALL);
    EXPECT_EQ(t.decisions, (std::vector<UMPIRE_DECISION>{UMPIRE_DECISION::WIDE, UMPIRE_DECISION::IDLE}));
}

TEST(UmpireChain, NoBallThenFourThenFreeHit) {
    FieldFixture f;
    startFrom(f, 40, 12, 20, 15);
    f.deliverNoBall();  // booked at release: one run, one extra
    f.runOne();         // the batsmen complete a run before the ball reaches the rope
    const Snapshot before = snap(f);
    // The ball reaches the boundary after bouncing, on a pending no-ball.
    f.umpire->showFourDecision = true;
    // The four is held back by its flag while the no-ball is signalled first. The order of the two
    // lines matters: the flag has to be up when the decision is made.
    f.umpire->setUmpireDecisionTo(UMPIRE_DECISION::NO_BALL);
    // Nine seconds leave room for three signals in a row: no-ball, four and free hit.
    const Trace t = runTraced(f, 9.0);
    EXPECT_EQ(before, (Snapshot{42, 1, 14, 21, 16, 1, false, INGAME_STATES::READY_TO_PLAY}));
    // The run is replaced by four; the ball is not counted as faced.
    EXPECT_EQ(snap(f), (Snapshot{45, 1, 17, 24, 15, 1, true, INGAME_STATES::SHOW_PITCH}));
    EXPECT_EQ(f.striker->Fours, 1);
    // The pending no-ball and the pending four are both used up, so the next ball starts without
    // them.
    EXPECT_FALSE(f.indicator->isNoBall);
    EXPECT_FALSE(f.umpire->showFourDecision);
    EXPECT_EQ(t.decisions, (std::vector<UMPIRE_DECISION>{UMPIRE_DECISION::NO_BALL, UMPIRE_DECISION::FOUR,
                                                          UMPIRE_DECISION::FREE_HIT, UMPIRE_DECISION::IDLE}));
    EXPECT_EQ(f.match->BallsTypeList.back(), BALL_TYPE::NO_BALL);
}

TEST(UmpireChain, NoBallWithoutAnotherDecisionGivesTheFreeHit) {
    FieldFixture f;
    startFrom(f, 10, 10, 8, 6);
    f.deliverNoBall();
    const Snapshot before = snap(f);
    // The delivery ended with no other decision: the match's next ball set-up
    // turns the pending no-ball into the free-hit banner and the signal.
    f.effects->DisplayEffect(EFFECTS::EFFECT_FREE_HITS);
    // The no-ball is still pending from the release, and that is what makes a free hit follow this
    // signal.
    f.umpire->setUmpireDecisionTo(UMPIRE_DECISION::NO_BALL);
    const Trace t = runTraced(f, 7.0);
    EXPECT_EQ(before, (Snapshot{11, 1, 11, 8, 7, 1, false, INGAME_STATES::READY_TO_PLAY}));
    // Runs and extras stay at 11 and 1, since the release booked them; the signal takes back the
    // ball faced, 7 to 6, and grants the free hit.
    EXPECT_EQ(snap(f), (Snapshot{11, 1, 11, 8, 6, 1, true, INGAME_STATES::SHOW_PITCH}));
    EXPECT_EQ(t.decisions, (std::vector<UMPIRE_DECISION>{UMPIRE_DECISION::NO_BALL, UMPIRE_DECISION::FREE_HIT,
                                                          UMPIRE_DECISION::IDLE}));
}

TEST(UmpireChain, HeadHighNoBallCalledByTheKeeper) {
    FieldFixture f;
    startFrom(f, 30, 5, 9, 9);
    // An ordinary release: nothing is booked for a no-ball yet, unlike with deliverNoBall.
    f.deliver();
    const Snapshot before = snap(f);
    f.umpire->ShoulderNoBall = true;
    f.umpire->setUmpireDecisionTo(UMPIRE_DECISION::NO_BALL);
    const Trace t = runTraced(f, 5.0);
    EXPECT_EQ(before, (Snapshot{30, 0, 5, 9, 10, 0, false, INGAME_STATES::READY_TO_PLAY}));
    // Here the decision itself books the run and the extra, 30 to 31 and 0 to 1, and takes the
    // ball off the batsman, 10 to 9. No free hit follows this kind of no-ball.
    EXPECT_EQ(snap(f), (Snapshot{31, 1, 6, 9, 9, 1, false, INGAME_STATES::SHOW_PITCH}));
    EXPECT_FALSE(f.umpire->ShoulderNoBall);
    EXPECT_FALSE(f.umpire->showFreeHitDecision);
    EXPECT_EQ(t.decisions, (std::vector<UMPIRE_DECISION>{UMPIRE_DECISION::NO_BALL, UMPIRE_DECISION::IDLE}));
}

TEST(UmpireChain, SixInTheAir) {
    FieldFixture f;
    startFrom(f, 50, 20, 33, 20);
    f.deliver();
    const Snapshot before = snap(f);
    f.umpire->setUmpireDecisionTo(UMPIRE_DECISION::SIX);
    const Trace t = runTraced(f, 5.0);
    EXPECT_EQ(before, (Snapshot{50, 0, 20, 33, 21, 0, false, INGAME_STATES::READY_TO_PLAY}));
    // Six goes to the team, the partnership and the batsman: 50 to 56, 20 to 26, 33 to 39. The
    // ball stays counted as faced.
    EXPECT_EQ(snap(f), (Snapshot{56, 0, 26, 39, 21, 0, false, INGAME_STATES::SHOW_PITCH}));
    EXPECT_EQ(f.striker->Sixes, 1);
    EXPECT_EQ(t.decisions, (std::vector<UMPIRE_DECISION>{UMPIRE_DECISION::SIX, UMPIRE_DECISION::IDLE}));
    // The trace starts after the request, so its first entry shows that the match enters the
    // decision state at once and leaves it straight for the pitch view.
    EXPECT_EQ(t.states, (std::vector<INGAME_STATES>{INGAME_STATES::UMPIRE_DECISION, INGAME_STATES::SHOW_PITCH}));
}

TEST(UmpireChain, FourAfterTheBatsmenRan) {
    FieldFixture f;
    startFrom(f, 50, 20, 33, 20);
    f.deliver();
    // Three completed runs are booked before the ball reaches the rope.
    f.runOne();
    f.runOne();
    f.runOne();
    const Snapshot before = snap(f);
    f.umpire->setUmpireDecisionTo(UMPIRE_DECISION::FOUR);
    runTraced(f, 5.0);
    EXPECT_EQ(before, (Snapshot{53, 0, 23, 36, 21, 0, false, INGAME_STATES::READY_TO_PLAY}));
    // The boundary replaces the runs already taken: 53 - 3 + 4 = 54, and the batsman likewise goes
    // from 36 to 37.
    EXPECT_EQ(snap(f), (Snapshot{54, 0, 24, 37, 21, 0, false, INGAME_STATES::SHOW_PITCH}));
}

TEST(UmpireChain, BowledOut) {
    FieldFixture f;
    startFrom(f, 70, 18, 41, 30);
    f.deliver();
    // The ball breaks the stumps: it books the wicket, the keeper appeals and
    // the umpire is asked after 1.2 s.
    f.ball->ishitToStump = true;
    // The wicket is booked here, before the decision. The count must still be 1 at the end, so OUT
    // may not book it again.
    f.match->WicketCount += 1;
    f.bowlerRecord->Wickets += 1;
    f.umpire->setUmpireDecisionAfter(UMPIRE_DECISION::OUT, 1.2f);
    // Taken after the request, unlike in most tests here: the match already waits in the decision
    // state although the umpire has yet to decide.
    const Snapshot before = snap(f);
    const Trace t = runTraced(f, 5.0);
    EXPECT_EQ(before, (Snapshot{70, 0, 18, 41, 31, 0, false, INGAME_STATES::UMPIRE_DECISION}));
    // The partnership drops from 18 to 0 and the ball stays counted as faced.
    EXPECT_EQ(snap(f), (Snapshot{70, 0, 0, 41, 31, 0, false, INGAME_STATES::BATSMAN_EXIT_GROUND}));
    EXPECT_EQ(f.match->WicketCount, 1);
    EXPECT_EQ(f.effects->currentEffect, EFFECTS::EFFECT_OUT);
    EXPECT_EQ(f.match->RunsSequenceList, std::vector<int>{0});
    // IDLE comes first because of the 1.2 s delay. OUT then stays the last decision, with no
    // return to IDLE within the traced time.
    EXPECT_EQ(t.decisions, (std::vector<UMPIRE_DECISION>{UMPIRE_DECISION::IDLE, UMPIRE_DECISION::OUT}));
}

TEST(UmpireChain, RunOutOffANoBallLeavesOnlyAfterTheFreeHitSignal) {
    FieldFixture f;
    f.match->isBattingOnly = true;  // a status check could end this match
    startFrom(f, 20, 7, 12, 10);
    f.deliverNoBall();
    f.match->WicketCount += 1;  // the keeper's run out
    // The request turns the pending no-ball into a pending free hit at once, before a frame has
    // run.
    f.umpire->setUmpireDecisionTo(UMPIRE_DECISION::OUT);
    EXPECT_FALSE(f.indicator->isNoBall);
    EXPECT_TRUE(f.umpire->showFreeHitDecision);
    const Trace t = runTraced(f, 7.0);
    EXPECT_EQ(t.decisions, (std::vector<UMPIRE_DECISION>{UMPIRE_DECISION::OUT, UMPIRE_DECISION::FREE_HIT}));
    // The batsman leaves straight from the decision state. Had OUT sent him off before the
    // free-hit signal, the walk would have cut that signal short.
    EXPECT_EQ(t.states, (std::vector<INGAME_STATES>{INGAME_STATES::UMPIRE_DECISION,
                                                     INGAME_STATES::BATSMAN_EXIT_GROUND}));
    // 10 at the start, 11 at the release, and back to 10 for the no-ball.
    EXPECT_EQ(f.striker->BallsPlayed, 10);  // the no-ball is not a ball faced
    EXPECT_FALSE(f.umpire->freeHitAfterOutDecision);
    EXPECT_FALSE(f.match->MatchEnd);
}

TEST(UmpireChain, NotOutOnAFreeHitReplacesTheStumps) {
    FieldFixture f;
    mvz::GameObject* stumpsTemplate = nullptr;
    // Adds two objects to the running scene: a switched-off template, and one with the clone's
    // name that plays the stumps broken by the ball.
    f.h.boot([&] {
        stumpsTemplate = mvz::engine().createObject("Stumps_Batsman");
        stumpsTemplate->setActive(false);
        mvz::engine().createObject("Stumps_Batsman(Clone)");
    });
    f.match->stumps = stumpsTemplate;
    mvz::GameObject* broken = mvz::engine().find("Stumps_Batsman(Clone)");
    ASSERT_NE(broken, nullptr);
    // A handle, because the object is about to be destroyed and the plain pointer could not be
    // asked about it afterwards.
    mvz::Handle<mvz::GameObject> old(broken);
    f.deliver();
    f.umpire->setUmpireDecisionTo(UMPIRE_DECISION::NODDING);
    // Two frames are enough for the old stumps to be gone and the new ones to stand.
    f.h.runFrames(2);
    EXPECT_FALSE(old.get());
    ASSERT_NE(f.match->StumpsObject, nullptr);
    // The copy has to be switched on explicitly, as its template is inactive.
    EXPECT_TRUE(f.match->StumpsObject->activeSelf());
    EXPECT_EQ(f.striker->outStatus, "Not out");
}

}  // namespace

namespace {

// No requester asks for a wide while a front-foot no-ball is pending (the
// keeper's dive gives the no-ball then). Should one come, the no-ball's run,
// booked when the ball was released, is not booked a second time.
TEST(UmpireChain, AWideOnAPendingNoBallDoesNotBookTheNoBallAgain) {
    FieldFixture f;
    startFrom(f, 40, 12, 20, 15);
    f.deliverNoBall();
    const Snapshot before = snap(f);
    // No frame runs after this call, so the figures below are booked by the request itself.
    f.umpire->setUmpireDecisionTo(UMPIRE_DECISION::WIDE);
    EXPECT_FALSE(f.indicator->isNoBall);
    EXPECT_EQ(before, (Snapshot{41, 1, 13, 20, 16, 1, false, INGAME_STATES::READY_TO_PLAY}));
    // The wide adds its own run and extra to those of the no-ball: 41 to 42 and 1 to 2. Booking
    // the no-ball again would give 43 and 3. The ball faced is taken back once, 16 to 15.
    EXPECT_EQ(snap(f), (Snapshot{42, 2, 14, 20, 15, 2, false, INGAME_STATES::UMPIRE_DECISION}));
}

// The field scene with a GameManager, for decisions that depend on the game mode. A test sets its
// mode flag after construction, when the umpire's own start has already run.
struct GameFixture : FieldFixture {
    GameManager* gm = nullptr;
    GameFixture() {
        h.boot([] { mvz::engine().createObject("GameManager")->addComponent<GameManager>(); });
        h.runFrames(1);
        gm = GameManager::SharedInstance();
        // Set again so that a test begins ready to play, whatever the extra frame with the
        // GameManager did to the state.
        match->currentState = INGAME_STATES::READY_TO_PLAY;
    }
};

TEST(UmpireChain, AnOutInTheHitAndScoreModeEndsItsInnings) {
    GameFixture f;
    ASSERT_NE(f.gm, nullptr);
    f.gm->isFunMode = true;
    f.deliver();
    // A step left waiting on purpose: carried out a second later, it would lead the match back to
    // the pitch view although the innings is over.
    f.match->setCurrentInGameStateAfter(INGAME_STATES::SHOW_PITCH, 1.0f);
    f.umpire->setUmpireDecisionTo(UMPIRE_DECISION::OUT);
    EXPECT_TRUE(f.match->stopCoroutine);  // the match's pending steps are dropped
    bool sawReset = false;
    // Looks after each frame, for up to four seconds, because the reset state may be passed
    // through and be gone by the end of a longer run.
    for (int i = 0; i < 240 && !sawReset; ++i) {
        f.h.runFrames(1);
        sawReset = f.match->currentState == INGAME_STATES::RESET_FUN_MODE;
    }
    EXPECT_TRUE(sawReset);
}

TEST(UmpireSavedRunsWeekly, TheWeeklyTournamentSavesUnderW) {
    GameFixture f;
    ASSERT_NE(f.gm, nullptr);
    f.gm->isPlayingWeekly_Tournament = true;
    // A different prefix is stored, so that a save which followed it would land under Q and be
    // noticed.
    mvz::prefs().setString("DataPrefix", "Q");
    f.deliver();
    f.umpire->setUmpireDecisionTo(UMPIRE_DECISION::FOUR);
    // From 0 runs and one ball bowled, the four gives 4 and 1. No frame runs in between, so the
    // save happens within the request.
    EXPECT_EQ(mvz::prefs().getInt("WCurrentMatchRunsSET"), 4);
    EXPECT_EQ(mvz::prefs().getInt("WNoOfBallsThrownSET"), 1);
    EXPECT_EQ(mvz::prefs().getInt("QCurrentMatchRunsSET"), 0) << "nothing under Q";
}

TEST(UmpireStartWeekly, TheWeeklyAndSeasonUmpireWearsTheWeeklyKit) {
    // One round for each of the two modes, with a new fixture so that the flag of the first is not
    // still set in the second.
    for (int mode = 0; mode < 2; ++mode) {
        GameFixture f;
        ASSERT_NE(f.gm, nullptr);
        (mode == 0 ? f.gm->isPlayingWeekly_Tournament : f.gm->isPlayingZCT) = true;
        // Called again by hand: the kit is chosen in here, and the mode flag was not yet set when
        // the scene started.
        f.umpire->UmpireStart();
        // Stops here when no material was made, before the next line reads its texture.
        ASSERT_TRUE(f.umpire->umpireMaterial);
        EXPECT_EQ(f.umpire->umpireMaterial->mainTexturePath(),
                  "TEXTURES/CricketTeamTextures/Umpire/Cricket_Umpire_Weekly");
    }
}

}  // namespace
