// The whole contest as a player plays it, on the backend inside the game (its
// pictures go to <build folder>/screenshots/contest_*.png) and on
// `mvz-backend` over HTTP.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "platform/backend/BackendSetup.h"

#include "tests/support/ContestGame.h"
#include "tests/support/ContestScenario.h"

namespace mvz {
namespace {

TEST(ContestScenario, OnTheEmbeddedBackendAnOverPredictedScoresShowsStoresAndRanks) {
    ContestGame game(embeddedContestBackend());
    playContestScenario(game, /*pictures=*/true);
}

TEST(ContestScenario, OnMvzBackendAnOverPredictedScoresShowsStoresAndRanks) {
    ContestGame game(serverContestBackend());
    playContestScenario(game);
    if (::testing::Test::HasFatalFailure()) return;

    // The server's side of the log names no credential of the player either.
    std::ifstream in(game.dir.path() / "server.log", std::ios::binary);
    const std::string log((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(log.find("logged in"), std::string::npos) << "the server logged nothing:\n" << log;
    for (const std::string& secret : {installCustomId(), std::string("abcdefghij")})
        EXPECT_EQ(log.find(secret), std::string::npos) << log;
}

}  // namespace
}  // namespace mvz
