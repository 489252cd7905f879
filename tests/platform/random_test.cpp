// Random draws stay inside their bounds, in either order of the bounds, and reach both ends.
#include "platform/random.h"

#include <gtest/gtest.h>

#include <set>

namespace platform {
namespace {

TEST(SeededRandom, IntegerCoversBothBoundsInEitherOrder) {
  SeededRandom random(7);
  for (auto [a, b] : {std::pair{1, 6}, std::pair{6, 1}, std::pair{-1, 1}, std::pair{3, 3}}) {
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
      const int v = random.integer(a, b);
      ASSERT_GE(v, std::min(a, b));
      ASSERT_LE(v, std::max(a, b));
      seen.insert(v);
    }
    EXPECT_EQ(static_cast<int>(seen.size()), std::max(a, b) - std::min(a, b) + 1) << a << ".." << b;
  }
}

TEST(SeededRandom, RealStaysInHalfOpenRange) {
  SeededRandom random(11);
  for (double n : {1.0, 3.0, 16.0, 20.0, 32.0, 10.0}) {
    double lowest = n, highest = 0;
    for (int i = 0; i < 20000; ++i) {
      const double v = random.real(n);
      ASSERT_GE(v, 0.0);
      ASSERT_LT(v, n);
      lowest = std::min(lowest, v);
      highest = std::max(highest, v);
    }
    EXPECT_LT(lowest, n * 0.01);
    EXPECT_GT(highest, n * 0.99);
  }
}

TEST(SeededRandom, SameSeedSameSequence) {
  SeededRandom a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    const double x = a.real(1);
    EXPECT_EQ(x, b.real(1));
    differs |= x != c.real(1);
  }
  EXPECT_TRUE(differs);
}

}  // namespace
}  // namespace platform
