/*
 * Checks the range of Rnd, its positive, zero and negative arguments, the bounds of randomBelow,
 * and that equal Randomize seeds do not replay a sequence.
 */
#include <gtest/gtest.h>

#include <set>
#include <thread>

#include "host/core/Random.h"

using namespace qw;

TEST(Random, RndStaysInRangeAndVaries) {
  std::set<float> seen;
  for (int i = 0; i < 1000; ++i) {
    Variant r = Rnd();
    ASSERT_EQ(r.type(), VType::Single);
    float f = r.sng();
    ASSERT_GE(f, 0.0f);
    ASSERT_LT(f, 1.0f);
    seen.insert(f);
  }
  // Repeats are rare on a 2^24 grid, and the margin tolerates the few that occur in 1000 draws.
  EXPECT_GT(seen.size(), 900u);
  float last = Rnd(1).sng();
  EXPECT_EQ(Rnd(0).sng(), last);
  EXPECT_EQ(Rnd(-3).sng(), Rnd(-3).sng());
  EXPECT_NE(Rnd(-3).sng(), Rnd(-4).sng());
  for (int i = 0; i < 100; ++i) EXPECT_LT(randomBelow(7), 7u);
  EXPECT_EQ(randomBelow(0), 0u);
}

TEST(Random, RandomizeDoesNotMakeSequencesRepeat) {
  Randomize(1);
  float a = Rnd().sng(), b = Rnd().sng();
  Randomize(1);
  float c = Rnd().sng(), d = Rnd().sng();
  // Two values per run are compared because a single one could match by chance.
  EXPECT_FALSE(a == c && b == d);
  // Each thread has its own generator.
  float other = -1;
  std::thread([&] { other = Rnd().sng(); }).join();
  EXPECT_GE(other, 0.0f);
  EXPECT_LT(other, 1.0f);
}
