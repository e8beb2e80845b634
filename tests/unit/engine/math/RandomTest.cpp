#include "engine/math/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>

namespace {

using engine::Random;

// Recorded once from this generator; they must never change, on any machine or library.
struct SeedCase {
  std::uint32_t seed;
  std::uint32_t firstRaw;
  float thenFloat;  // Range(-0.05f, 0.05f)
  int thenInt;      // Range(0, 39)
  int thenSmall;    // Range(-4, 4)
};

TEST(Random, SameSeedSameSequence) {
  const SeedCase cases[] = {
      {0u, 2357136044u, 0.00928446651f, 27, 2},
      {1u, 1791095845u, 0.0497184806f, 28, 3},
      {42u, 1608637542u, 0.029654298f, 37, -3},
      {5489u, 3499211612u, -0.0364523046f, 35, 2},
      {123456789u, 2288500408u, 0.0490649156f, 20, -4},
  };
  for (const SeedCase& c : cases) {
    Random r(c.seed);
    EXPECT_EQ(r.NextU32(), c.firstRaw) << c.seed;
    EXPECT_FLOAT_EQ(r.Range(-0.05f, 0.05f), c.thenFloat) << c.seed;
    EXPECT_EQ(r.Range(0, 39), c.thenInt) << c.seed;
    EXPECT_EQ(r.Range(-4, 4), c.thenSmall) << c.seed;
  }
  // Reseeding restarts the sequence; the default seed is 5489.
  Random a;
  Random b(99);
  b.Seed(Random::kDefaultSeed);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(a.Range(0, 1000), b.Range(0, 1000));
}

TEST(Random, RangeRules) {
  Random r(7);
  // Integers: half-open, every value reached, min when the range is empty.
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    const int v = r.Range(-4, 4);
    ASSERT_GE(v, -4);
    ASSERT_LT(v, 4);
    seen.insert(v);
  }
  EXPECT_EQ(seen.size(), 8u);
  struct EmptyCase {
    int min, max;
  };
  for (const EmptyCase& c : {EmptyCase{5, 5}, EmptyCase{5, 2}, EmptyCase{0, 1}})
    EXPECT_EQ(r.Range(c.min, c.max), c.min) << c.min << ".." << c.max;
  // The widest range does not overflow.
  for (int i = 0; i < 100; ++i) EXPECT_LT(r.Range(INT_MIN, INT_MAX), INT_MAX);

  // Floats: closed, in either argument order; a point range gives the point.
  for (int i = 0; i < 2000; ++i) {
    const float f = r.Range(-0.02f, 0.02f);
    ASSERT_GE(f, -0.02f);
    ASSERT_LE(f, 0.02f);
    const float g = r.Range(3.0f, 1.0f);
    ASSERT_GE(g, 1.0f);
    ASSERT_LE(g, 3.0f);
  }
  EXPECT_EQ(r.Range(2.5f, 2.5f), 2.5f);
}

}  // namespace
