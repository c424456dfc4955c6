// The whole contest on the backend inside the game, as a player plays it;
// its pictures go to <build folder>/screenshots/contest_*.png.

#include <gtest/gtest.h>

#include "tests/support/ContestGame.h"
#include "tests/support/ContestScenario.h"

namespace mvz {
namespace {

TEST(ContestScenario, OnTheEmbeddedBackendAnOverPredictedScoresShowsStoresAndRanks) {
    ContestGame game(embeddedContestBackend());
    playContestScenario(game, /*pictures=*/true);
}

}  // namespace
}  // namespace mvz
