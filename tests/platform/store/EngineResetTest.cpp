/*
 * Leaves the shared preferences, random source and logger in a used state, runs the registered
 * resets, and checks that they start afresh.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/ResetRegistry.h"
#include "platform/store/MemoryPrefStore.h"
#include "platform/store/PrefStore.h"

namespace {

TEST(EngineResetTest, StartsPrefsRandomAndLogAfresh) {
  mvz::logger().setStderrEnabled(false);
  mvz::MemoryPrefStore& before = mvz::installMemoryPrefs();
  before.setInt("Initial_coin", 5000);
  mvz::rng().seed(77);
  mvz::rng().script({1, 2});
  mvz::rng().range(0, 10);
  mvz::logger().setDebugEnabled(true);
  mvz::logDebug("inupdate_true");

  mvz::ResetRegistry::resetAll();

  EXPECT_FALSE(mvz::prefs().hasKey("Initial_coin"));
  EXPECT_NE(dynamic_cast<mvz::MemoryPrefStore*>(&mvz::prefs()), nullptr);
  EXPECT_EQ(mvz::rng().drawCount(), 0u);
  EXPECT_EQ(mvz::rng().scriptedLeft(), 0u);
  // Compared with a generator newly built from the default seed, so nothing of seed 77 is left. It
  // comes after the drawCount() check because it makes a draw itself.
  EXPECT_EQ(mvz::rng().next(), mvz::Random(mvz::Random::kDefaultSeed).next());
  EXPECT_FALSE(mvz::logger().debugEnabled());
  EXPECT_TRUE(mvz::logger().captured().empty());
  EXPECT_FALSE(mvz::logger().stderrEnabled());  // sinks are the app's, not reset
  mvz::resetLogger();
}

}  // namespace
