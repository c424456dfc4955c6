/*
 * Checks a preference store held in memory: typed reads and conversions, which changes reach the
 * backend, what a failed save keeps, and the differences since a mark. Setters change the live
 * values, and flush() hands the pending changes to the backend, whose content stored() shows. The
 * tests use the fixture's own store, except the last, which goes through the shared prefs().
 * Warnings and errors are counted in the one shared logger, so its captured lines must be cleared
 * before each count.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/core/Log.h"
#include "platform/store/MemoryPrefStore.h"
#include "platform/store/PrefStore.h"

namespace {

// Each test gets a new store of its own, while the logger and prefs() are shared by the whole
// program and so are reset around the tests.
class PrefStoreTest : public ::testing::Test {
protected:
  void SetUp() override {
    mvz::resetLogger();
    mvz::logger().setStderrEnabled(false);
  }
  void TearDown() override {
    mvz::resetPrefs();
    mvz::resetLogger();
  }
  mvz::MemoryPrefStore store;
};

TEST_F(PrefStoreTest, TypedValuesMissingKeysAndWrongTypes) {
  store.setInt("controlCount", 3);
  store.setFloat("Volume", 0.25f);
  store.setString("PlayerName", "Ravi");
  EXPECT_EQ(store.getInt("controlCount"), 3);
  EXPECT_EQ(store.getFloat("Volume"), 0.25f);
  EXPECT_EQ(store.getString("PlayerName"), "Ravi");

  // Missing keys: 0, 0.0, "" or the given default.
  EXPECT_EQ(store.getInt("nope"), 0);
  EXPECT_EQ(store.getInt("nope", -1), -1);
  EXPECT_EQ(store.getFloat("nope"), 0.0f);
  EXPECT_EQ(store.getFloat("nope", 1.5f), 1.5f);
  EXPECT_EQ(store.getString("nope"), "");
  EXPECT_EQ(store.getString("nope", "x"), "x");
  EXPECT_FALSE(store.hasKey("nope"));

  // Setting another type replaces the value.
  store.setString("controlCount", "three");
  EXPECT_EQ(store.getString("controlCount"), "three");
  // Three keys, not four: the text took the place of the int 3. The reads of "nope" with a default
  // stored nothing either.
  EXPECT_EQ(store.size(), 3u);
}

// A key read as another type than it holds: a number is converted, a text
// that is no number reads as the default and is logged once per key.
TEST_F(PrefStoreTest, AKeyReadAsAnotherTypeIsConvertedWhenItHoldsANumber) {
  // Numbers outside the int range are held at its ends: 1e12 reads as kMax and -1e12 as kMin,
  // where a plain cast from float would be undefined.
  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kMin = std::numeric_limits<int>::min();
  struct Case {
    const char* what;
    mvz::PrefValue held;
    // Fractions are cut towards zero, not rounded down: 2.75 gives 2, and -2.5 gives -2 rather
    // than -3.
    int asInt;       // read with the default -1
    float asFloat;   // read with the default -1
    const char* asText;
    bool warned;     // a number was wanted and there is none
  };
  const Case cases[] = {
      {"the text 1", std::string("1"), 1, 1.0f, "1", false},
      {"a text number with spaces", std::string(" 12 "), 12, 12.0f, " 12 ", false},
      {"a text number with a sign", std::string("+7"), 7, 7.0f, "+7", false},
      {"a negative text number", std::string("-3"), -3, -3.0f, "-3", false},
      {"a text fraction", std::string("2.75"), 2, 2.75f, "2.75", false},
      {"a huge text number", std::string("1e12"), kMax, 1e12f, "1e12", false},
      {"a hugely negative text number", std::string("-1e12"), kMin, -1e12f, "-1e12", false},
      {"an int", 5000, 5000, 5000.0f, "5000", false},
      {"a float", 0.25f, 0, 0.25f, "0.25", false},
      {"a negative float", -2.5f, -2, -2.5f, "-2.5", false},
      {"a float past the ints", 3e10f, kMax, 3e10f, "3e+10", false},
      {"a word", std::string("yes"), -1, -1.0f, "yes", true},
      {"an empty text", std::string(""), -1, -1.0f, "", true},
      {"a number and more", std::string("12 runs"), -1, -1.0f, "12 runs", true},
      {"a text infinity", std::string("inf"), -1, -1.0f, "inf", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // All cases use the key "k", and a warning comes once per key, so each case starts with a new
    // store and an empty capture.
    mvz::MemoryPrefStore s;
    mvz::logger().clearCapture();
    // The setter is chosen by the type the case holds, so that the value is stored as that type
    // and any conversion happens on reading.
    std::visit([&s](const auto& v) {
      using T = std::decay_t<decltype(v)>;
      if constexpr (std::is_same_v<T, int>) s.setInt("k", v);
      else if constexpr (std::is_same_v<T, float>) s.setFloat("k", v);
      else s.setString("k", v);
    }, c.held);
    EXPECT_EQ(s.getInt("k", -1), c.asInt);
    // Read again on purpose: with the float read and findInt() there are four number reads in all,
    // yet at most one warning.
    EXPECT_EQ(s.getInt("k", -1), c.asInt);
    EXPECT_EQ(s.getFloat("k", -1.0f), c.asFloat);
    EXPECT_EQ(s.getString("k", "default"), c.asText);
    // findInt() tells "no number" apart from a default: for "yes" getInt() gives the -1 passed in,
    // while findInt() gives nothing.
    EXPECT_EQ(s.findInt("k").has_value(), !c.warned);
    EXPECT_EQ(mvz::logger().captured().size(), c.warned ? 1u : 0u) << "one warning for the key, however often read";
  }
  EXPECT_FALSE(store.findInt("nope").has_value());
}

TEST_F(PrefStoreTest, ArbitraryKeysAreKeptApart) {
  const std::vector<std::string> keys = {"Master's Challenge", "HIT & RUN", "QBallsTypeList.ToString()2",
                                         "01", "1", "a'); DROP TABLE prefs; --", "", "with\nnewline"};
  // The values run from 10 to 17, all different and none 0, so two keys taken for one, such as
  // "01" and "1", or a lost key reading as 0, would show.
  for (std::size_t i = 0; i < keys.size(); ++i) store.setInt(keys[i], static_cast<int>(i) + 10);
  for (std::size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(store.getInt(keys[i]), static_cast<int>(i) + 10);
  EXPECT_EQ(store.keys().size(), keys.size());
}

TEST_F(PrefStoreTest, OnlyRealChangesReachTheBackend) {
  EXPECT_TRUE(store.flush());
  EXPECT_EQ(store.writeAttempts(), 0u);  // nothing to write, backend not called

  store.setInt("a", 1);
  store.setString("b", "x");
  EXPECT_TRUE(store.flush());
  // Two changes go out in a single write.
  EXPECT_EQ(store.writeAttempts(), 1u);

  // Writing the same values again, or deleting a missing key, changes nothing.
  store.setInt("a", 1);
  store.setString("b", "x");
  store.deleteKey("missing");
  // Asked before the flush, as a successful flush would leave nothing pending in either case.
  EXPECT_FALSE(store.hasUnflushedChanges());
  EXPECT_TRUE(store.flush());
  EXPECT_EQ(store.writeAttempts(), 1u);

  // A change of type with the same number is a change; so is a delete.
  store.setFloat("a", 1.0f);
  store.deleteKey("b");
  EXPECT_TRUE(store.flush());
  EXPECT_EQ(store.writeAttempts(), 2u);
  ASSERT_EQ(store.stored().size(), 1u);
  EXPECT_TRUE(mvz::samePrefValue(store.stored().at("a"), mvz::PrefValue(1.0f)));

  // Delete-all, then a new key: the stored map holds only the new key.
  store.deleteAll();
  store.setInt("c", 3);
  EXPECT_FALSE(store.hasKey("a"));
  EXPECT_TRUE(store.flush());
  // The float "a" was already stored by the flush before, so deleteAll() has to remove it from the
  // backend too, not only from the live values.
  ASSERT_EQ(store.stored().size(), 1u);
  EXPECT_EQ(store.stored().count("c"), 1u);
}

TEST_F(PrefStoreTest, FailedFlushKeepsChangesAndLogsOncePerFailure) {
  store.setInt("resume", 1);
  // Covers exactly the three flushes that follow; the fourth is the first to succeed.
  store.failNextWrites(3);
  EXPECT_FALSE(store.flush());
  EXPECT_FALSE(store.flush());
  store.setInt("score", 50);  // a change made while saving fails joins the next batch
  EXPECT_FALSE(store.flush());
  EXPECT_TRUE(store.hasUnflushedChanges());
  EXPECT_TRUE(store.stored().empty());
  const auto errors = mvz::logger().captured();
  // Three failures in a row give one error: after the first, the rest stay quiet until a flush has
  // succeeded.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].level, mvz::LogLevel::Error);

  EXPECT_TRUE(store.flush());
  // Both keys arrive: "resume", kept through all three failures, and "score", set between them.
  EXPECT_EQ(store.stored().size(), 2u);
  EXPECT_FALSE(store.hasUnflushedChanges());

  store.setWriteFailure(true);  // a later failure is reported again
  store.setInt("score", 51);
  EXPECT_FALSE(store.flush());
  // The capture was not cleared, so the total of 2 is one error from the first row of failures and
  // one from this new one. Other levels are left out of the count.
  std::size_t errorCount = 0;
  for (const auto& line : mvz::logger().captured()) errorCount += line.level == mvz::LogLevel::Error;
  EXPECT_EQ(errorCount, 2u);
}

TEST_F(PrefStoreTest, MarkGivesWrittenKeysAndTheirDiff) {
  store.setInt("same", 1);
  store.setInt("gone", 2);
  store.setInt("old", 3);
  store.mark();
  store.setInt("same", 1);       // written, not changed
  store.deleteKey("gone");
  store.setString("old", "3");   // type change
  store.setFloat("new", 0.5f);
  // Keys come in sorted order, not in the order of writing. "same" is listed although its value
  // did not change, but the diff below leaves it out.
  EXPECT_EQ(store.keysWrittenSinceMark(), (std::vector<std::string>{"gone", "new", "old", "same"}));
  const auto diff = store.diffSinceMark();
  ASSERT_EQ(diff.size(), 3u);
  EXPECT_EQ(diff[0].key, "gone");
  // An empty `after` means the key was deleted since the mark, and an empty `before` means it did
  // not exist at the mark.
  EXPECT_FALSE(diff[0].after.has_value());
  EXPECT_EQ(diff[1].key, "new");
  EXPECT_FALSE(diff[1].before.has_value());
  EXPECT_EQ(diff[2].key, "old");
  EXPECT_TRUE(mvz::samePrefValue(*diff[2].after, mvz::PrefValue(std::string("3"))));

  store.mark();
  store.deleteAll();
  // The second mark starts the list anew. deleteAll() counts as a write to each key held at that
  // moment, so "gone", deleted earlier, is not among them.
  EXPECT_EQ(store.keysWrittenSinceMark(), (std::vector<std::string>{"new", "old", "same"}));
}

TEST_F(PrefStoreTest, SharedAccessorStartsWithAnEmptyMemoryStore) {
  mvz::prefs().setInt("x", 1);
  mvz::MemoryPrefStore& fresh = mvz::installMemoryPrefs();
  // Installing replaces the store behind prefs(), so "x", written to the earlier one, is no longer
  // found.
  EXPECT_EQ(&mvz::prefs(), &fresh);
  EXPECT_FALSE(mvz::prefs().hasKey("x"));
  mvz::prefs().setInt("y", 2);
  mvz::resetPrefs();
  EXPECT_FALSE(mvz::prefs().hasKey("y"));
}

}  // namespace
