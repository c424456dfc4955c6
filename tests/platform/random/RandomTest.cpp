/*
 * Checks the random generator against fixed numbers and against the rules callers rely on: the
 * same seed replays the same sequence, and an integer or float request costs one draw whatever its
 * bounds. Expected values are tied together across tests, so 74 and 13, the first two results of
 * range(0, 100) for seed 12345, reappear wherever that sequence must restart or resume. Changing
 * the seeding, the scaling or the draws per call therefore breaks several tests at once.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/core/Random.h"

namespace {

// Reference numbers computed with an independent implementation of
// splitmix64-seeded xoshiro256** and the documented range arithmetic.
TEST(RandomTest, FixedSeedsReplayExactNumbers) {
  mvz::Random raw(0);
  for (std::uint64_t want : {0x99ec5f36cb75f2b4ull, 0xbf6e1f784956452aull, 0x1a5f849d4933e6e0ull}) {
    EXPECT_EQ(raw.next(), want);
  }

  struct Case {
    std::uint64_t seed;
    int a, b;
    std::vector<int> want;
  };
  // The first two cases share a seed, so the same draws are scaled to two widths: 74 out of 100
  // becomes 1 + floor(0.74 * 6) = 5.
  const Case cases[] = {
      {12345, 0, 100, {74, 13, 96, 4, 55, 1, 15, 29}},
      {12345, 1, 7, {5, 1, 6, 1, 4, 1, 1, 2}},
      {7, -5, 5, {2, -3, 3, 4, 4, 3, -5, -4}},
  };
  for (const Case& c : cases) {
    mvz::Random r(c.seed);
    std::vector<int> got;
    for (std::size_t i = 0; i < c.want.size(); ++i) got.push_back(r.range(c.a, c.b));
    EXPECT_EQ(got, c.want) << "seed " << c.seed << " range " << c.a << ".." << c.b;
  }

  mvz::Random inclusive(12345), percent(12345);
  EXPECT_EQ(inclusive.rangeInclusive(1, 6), 5);  // the same draw as range(1, 7)
  EXPECT_EQ(percent.percent(), 74);

  mvz::Random f(42);
  for (float want : {0.08386296778917313f, 0.37898024916648865f, 0.6800434589385986f,
                     0.9246929883956909f}) {
    EXPECT_EQ(f.value01(), want);
  }
}

TEST(RandomTest, SharedGeneratorReseedsAndResets) {
  // The shared generator outlives a single test, so its draw count must be cleared before the
  // exact counts below can hold.
  mvz::resetRandom();
  mvz::rng().seed(12345);
  EXPECT_EQ(mvz::rng().range(0, 100), 74);
  EXPECT_EQ(mvz::rng().range(0, 100), 13);
  mvz::rng().seed(12345);
  EXPECT_EQ(mvz::rng().range(0, 100), 74);
  // Reseeding restarts the sequence but keeps the count: two draws before it plus one after.
  EXPECT_EQ(mvz::rng().drawCount(), 3u);
  mvz::resetRandom();
  EXPECT_EQ(mvz::rng().drawCount(), 0u);
  EXPECT_EQ(mvz::rng().next(), 0x99ec5f36cb75f2b4ull);
}

TEST(RandomTest, IntegerRangeExcludesTheUpperEndAndTakesOneDrawPerCall) {
  mvz::Random r(99);
  std::vector<int> seen(4, 0);
  for (int i = 0; i < 4000; ++i) {
    const int v = r.range(3, 7);
    // ASSERT leaves the test on failure, which keeps the index v - 3 within the four counters.
    ASSERT_GE(v, 3);
    ASSERT_LT(v, 7);
    ++seen[v - 3];
  }
  for (int count : seen) EXPECT_GT(count, 800);

  for (int i = 0; i < 200; ++i) {
    // The top end is the largest int, so an upper bound of b + 1 computed in int would overflow.
    const int v = r.rangeInclusive(2147483645, 2147483647);
    ASSERT_GE(v, 2147483645);
  }
  EXPECT_EQ(r.drawCount(), 4200u);
  r.resetDrawCount();
  EXPECT_EQ(r.range(5, 5), 5);
  EXPECT_EQ(r.range(9, 2), 9);
  // The width here is 4294967295, which does not fit in an int.
  EXPECT_EQ(r.range(-2147483647 - 1, 2147483647) <= 2147483646, true);
  EXPECT_EQ(r.drawCount(), 3u);

  // A degenerate range still takes its draw, so the sequence after it is fixed.
  mvz::Random a(5), b(5);
  a.range(4, 4);
  b.next();
  EXPECT_EQ(a.next(), b.next());
}

TEST(RandomTest, FloatDrawsReachBothEnds) {
  mvz::Random r(2024);
  std::uint64_t atZero = 0, atOne = 0;
  // i counts draws from 1, leaving 0 to mean not found yet.
  for (std::uint64_t i = 1; (atZero == 0 || atOne == 0) && i < 400'000'000ull; ++i) {
    const float u = r.value01();
    ASSERT_GE(u, 0.0f);
    ASSERT_LE(u, 1.0f);
    if (u == 0.0f && atZero == 0) atZero = i;
    if (u == 1.0f && atOne == 0) atOne = i;
  }
  ASSERT_NE(atZero, 0u);
  ASSERT_NE(atOne, 0u);

  // value(a, b) over the same draws gives exactly a and exactly b.
  auto drawAt = [](std::uint64_t index, float a, float b) {
    mvz::Random s(2024);
    for (std::uint64_t i = 1; i < index; ++i) s.next();
    return s.value(a, b);
  };
  EXPECT_EQ(drawAt(atZero, 0.3f, 7.7f), 0.3f);
  EXPECT_EQ(drawAt(atOne, 0.3f, 7.7f), 7.7f);

  mvz::Random g(1);
  for (int i = 0; i < 1000; ++i) {
    const float v = g.value(-3.5f, 11.25f);
    ASSERT_GE(v, -3.5f);
    ASSERT_LE(v, 11.25f);
    const float w = g.value(4.0f, 2.0f);  // reversed ends
    ASSERT_GE(w, 2.0f);
    ASSERT_LE(w, 4.0f);
  }
  EXPECT_EQ(g.value(6.0f, 6.0f), 6.0f);
}

TEST(RandomTest, ScriptedValuesComeFirstAndAreHeldInRange) {
  mvz::Random r(12345);
  r.script({42, 250, -3, 0.75, 9.0, 0.5});
  EXPECT_EQ(r.scriptedLeft(), 6u);
  EXPECT_EQ(r.range(0, 100), 42);
  // A scripted number is the result itself, clamped to the range, not a fraction to scale: 250
  // becomes 99 here, and 0.5 in value(1, 5) gives 1, not 3.
  EXPECT_EQ(r.range(0, 100), 99);  // held below b
  EXPECT_EQ(r.range(0, 100), 0);
  EXPECT_EQ(r.value01(), 0.75f);
  EXPECT_EQ(r.value(1.0f, 5.0f), 5.0f);
  EXPECT_EQ(r.value(1.0f, 5.0f), 1.0f);
  EXPECT_EQ(r.drawCount(), 6u);
  // Once the script runs out the generator carries on from where it was.
  EXPECT_EQ(r.range(0, 100), 74);
  EXPECT_EQ(r.drawCount(), 7u);

  r.script({1, 2});
  r.clearScript();
  EXPECT_EQ(r.scriptedLeft(), 0u);
  // Scripted draws raise the count without advancing the generator, so its second number comes
  // next.
  EXPECT_EQ(r.range(0, 100), 13);
}

}  // namespace
