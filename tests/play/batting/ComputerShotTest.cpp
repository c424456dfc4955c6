#include <string>

#include "platform/core/Random.h"
#include "tests/play/batting/BattingFixture.h"

namespace {

class ComputerShotTest : public BattingTest {
protected:
    void SetUp() override {
        BattingTest::SetUp();
        startMatch(false);
        ind = BallIndicatorScript::SharedInstance();
        ASSERT_NE(ind, nullptr);
        ASSERT_NE(batsman()->BallCursor, nullptr);
    }

    // Length, spin and marker x as the bowling inputs fixed them, then the choice.
    BATSMAN_STATES choose(BALL_LENGTH_TYPES length, int spin, float x, BATSMAN_TYPE hand, uint64_t* draws = nullptr) {
        BatsmanScript* bat = batsman();
        bat->setCurrentStateTo(BS::IDLE_TAP);
        bat->batsManType = hand;
        ind->ballLenghtType = length;
        ind->ballSpinDirection = spin;
        mvz::Vec3 p = bat->BallCursor->position();
        bat->BallCursor->setPosition(mvz::Vec3(x, p.y, p.z));
        const uint64_t before = mvz::rng().drawCount();
        bat->setopponentState();
        if (draws != nullptr) *draws = mvz::rng().drawCount() - before;
        return bat->currentState;
    }

    BallIndicatorScript* ind = nullptr;
};

TEST_F(ComputerShotTest, TheTableChoosesAndDrawsOnlyInTwoOutcomeCells) {
    prefs().setInt("DifficultyIndex", 5);  // no loft and no accuracy draw: the entry's own draws are fixed
    // The draws of the shot's entry alone (its aim), to compare against.
    const auto entryDraws = [&](BS shot) {
        batsman()->setCurrentStateTo(BS::IDLE_TAP);
        const uint64_t before = mvz::rng().drawCount();
        batsman()->setCurrentStateTo(shot);
        return mvz::rng().drawCount() - before;
    };
    uint64_t draws = 0;
    EXPECT_EQ(choose(BALL_LENGTH_TYPES::GOOD_LENGTH, 0, -0.6f, BATSMAN_TYPE::RH_BATSMAN, &draws), BS::STRAIGHT_DRIVE);
    EXPECT_EQ(draws, entryDraws(BS::STRAIGHT_DRIVE));
    EXPECT_EQ(choose(BALL_LENGTH_TYPES::GOOD_LENGTH, 0, -1.0f, BATSMAN_TYPE::RH_BATSMAN, &draws), BS::OFF_DRIVE);
    EXPECT_FALSE(ball()->isUsedBatPos);  // marked cell: the ball keeps where it met the bat
    EXPECT_EQ(draws, entryDraws(BS::OFF_DRIVE));
    EXPECT_TRUE(ball()->isUsedBatPos);   // a plain entry carries the ball to the bat again
    EXPECT_EQ(choose(BALL_LENGTH_TYPES::GOOD_LENGTH, 2, 0.1f, BATSMAN_TYPE::LH_BATSMAN, &draws), BS::LATE_CUT);
    EXPECT_EQ(draws, entryDraws(BS::LATE_CUT));
    // A two-outcome cell draws once more.
    const BS drawn = choose(BALL_LENGTH_TYPES::GOOD_LENGTH, 0, 3.2f, BATSMAN_TYPE::RH_BATSMAN, &draws);
    ASSERT_TRUE(drawn == BS::BYE_AREA || drawn == BS::LEG_GLANCE);
    EXPECT_EQ(draws, entryDraws(drawn) + 1);
    // Its bound splits the outcomes.
    mvz::rng().script({20});
    EXPECT_EQ(choose(BALL_LENGTH_TYPES::BOUNCER, 0, 0.0f, BATSMAN_TYPE::RH_BATSMAN), BS::SKIP_SHOT);
    mvz::rng().clearScript();
    mvz::rng().script({21});
    EXPECT_EQ(choose(BALL_LENGTH_TYPES::BOUNCER, 0, 0.0f, BATSMAN_TYPE::RH_BATSMAN), BS::PULL_BOUNCE);
    mvz::rng().clearScript();
    // Outside the table: he stays in his guard, nothing drawn.
    EXPECT_EQ(choose(BALL_LENGTH_TYPES::GOOD_LENGTH, 3, 0.0f, BATSMAN_TYPE::RH_BATSMAN, &draws), BS::IDLE_TAP);
    EXPECT_EQ(draws, 0u);
}

TEST_F(ComputerShotTest, TheComputersPullIsNeverTurnedIntoItsShortBallForm) {
    // The marker on the short-pitched length: the player's pull would become the bouncing pull.
    ASSERT_GE(ind->BallLengthTypes.size(), 4u);
    ASSERT_NE(ind->BallLengthTypes[3], nullptr);
    const mvz::Vec3 shortLength = ind->BallLengthTypes[3]->position();
    batsman()->BallCursor->setPosition(mvz::Vec3(2.5f, shortLength.y, shortLength.z));
    ind->BallCursorTrans = batsman()->BallCursor;
    ASSERT_EQ(ind->GetBallLengthType(), 3);
    EXPECT_EQ(choose(BALL_LENGTH_TYPES::SHORT_PITCHED, -1, 2.5f, BATSMAN_TYPE::RH_BATSMAN), BS::PULL);
    match->isPlayerBatting = true;
    batsman()->setCurrentStateTo(BS::PULL);
    EXPECT_EQ(batsman()->currentState, BS::PULL_BOUNCE);
}

TEST_F(ComputerShotTest, TheAccuracyDrawGivesTheShotItsVolumeByDifficulty) {
    prefs().setInt("DifficultyIndex", 2);
    choose(BALL_LENGTH_TYPES::GOOD_LENGTH, 0, -0.6f, BATSMAN_TYPE::RH_BATSMAN);
    EXPECT_TRUE(batsman()->isAIShotColliderEnable);
    EXPECT_TRUE(batsman()->shotColliders[static_cast<size_t>(BS::STRAIGHT_DRIVE)]->gameObject().activeSelf());
    prefs().setInt("DifficultyIndex", 7);
    choose(BALL_LENGTH_TYPES::GOOD_LENGTH, 0, -0.6f, BATSMAN_TYPE::RH_BATSMAN);
    EXPECT_FALSE(batsman()->isAIShotColliderEnable);
    EXPECT_FALSE(batsman()->shotColliders[static_cast<size_t>(BS::STRAIGHT_DRIVE)]->gameObject().activeSelf());
}

// The computer's shot meets the ball in 96 of 100 draws at difficulty 0
// (0 to 95) and 99 of 100 at difficulty 1 (0 to 98).
TEST_F(ComputerShotTest, TheComputersHitRateAtDifficultiesZeroAndOne) {
    struct Row { int difficulty; double draw; bool hits; };
    for (const Row r : {Row{0, 95, true}, Row{0, 96, false}, Row{1, 98, true}, Row{1, 99, false}}) {
        SCOPED_TRACE(std::to_string(r.difficulty) + " draws " + std::to_string(r.draw));
        prefs().setInt("DifficultyIndex", r.difficulty);
        mvz::rng().script({r.draw});
        batsman()->setAIAccuracyMode();  // as the shot's entry does, after its aim
        EXPECT_EQ(mvz::rng().scriptedLeft(), 0u);
        EXPECT_EQ(batsman()->isAIShotColliderEnable, r.hits);
    }
}

// The hook's bat-off time is 0.15 before its contact pose (0.66) as it is
// entered, and 0.1 before it (0.71) once its handler has run a step.
TEST_F(ComputerShotTest, TheHooksBatOffTimeMovesFromEntryToTheFirstStep) {
    ASSERT_EQ(choose(BALL_LENGTH_TYPES::YORKER, 0, 2.5f, BATSMAN_TYPE::RH_BATSMAN), BS::HOOK);
    EXPECT_FLOAT_EQ(batsman()->batOffLength, 0.66f);
    ASSERT_TRUE(runUntil([&] { return batsman()->batOffLength != 0.66f; }, 0.1)) << "no handler step";
    EXPECT_FLOAT_EQ(batsman()->batOffLength, 0.71f);
    EXPECT_EQ(batsman()->currentState, BS::HOOK);
}

}  // namespace
