// See random.h.
#include "platform/random.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
// k must lie in 1 to 63: 0 would shift right by 64, which is undefined.
std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

// SplitMix64 spreads one seed over the state, so even seed 0 avoids the all-zero state, from which
// next() would return 0 forever.
void SeededRandom::seed(std::uint64_t seed) {
  for (auto& word : s_) {
    seed += 0x9E3779B97F4A7C15ull;
    std::uint64_t z = seed;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    word = z ^ (z >> 31);
  }
}

std::uint64_t SeededRandom::next() {
  const std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
  // Saved before s_[1] changes below.
  const std::uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = rotl(s_[3], 45);
  return result;
}

double SeededRandom::real(double n) {
  const double unit = static_cast<double>(next() >> 11) * 0x1.0p-53;  // [0, 1)
  const double r = unit * n;
  // Rounding can lift unit × n onto n itself; the range is half-open.
  return (n > 0 && r >= n) ? std::nextafter(n, 0.0) : r;
}

int SeededRandom::integer(int a, int b) {
  // 64 bits, as hi - lo can overflow an int; both ends are included, in either order.
  const std::int64_t lo = std::min(a, b);
  const std::int64_t hi = std::max(a, b);
  const auto span = static_cast<std::uint64_t>(hi - lo) + 1;
  // Rejection keeps every value equally likely.
  const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  std::uint64_t x;
  // A span of 6 redraws just the top 4 values, leaving a multiple of 6.
  do {
    x = next();
  } while (x >= limit);
  return static_cast<int>(lo + static_cast<std::int64_t>(x % span));
}

}  // namespace platform
