// See noise.h.
#include "noise.h"

#include <algorithm>
#include <cmath>

namespace art {

namespace {

// Shifting right with XOR and multiplying by an odd constant can each be undone in 32 bits, so
// different inputs give different results; zero stays zero.
std::uint32_t mix_bits(std::uint32_t h) {
  h ^= h >> 16;
  h *= 0x7feb352dU;
  h ^= h >> 15;
  h *= 0x846ca68bU;
  h ^= h >> 16;
  return h;
}

// The remainder takes the sign of v in C++, so a negative one is lifted: -1 with period 8 becomes
// 7. The period must be positive.
int wrap(int v, int period) {
  const int m = v % period;
  return m < 0 ? m + period : m;
}

// Slope and curvature are both zero at 0 and 1, so neighbouring noise cells join without a visible
// crease.
float smooth(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }

}  // namespace

std::uint64_t Rng::next() {
  state_ += 0x9e3779b97f4a7c15ULL;
  std::uint64_t z = state_;
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

float Rng::real(float lo, float hi) {
  // A float holds 24 bits exactly, so keeping just the top 24 prevents unit from rounding up to 1.
  const float unit = static_cast<float>(next() >> 40) / static_cast<float>(1ULL << 24);
  return lo + (hi - lo) * unit;
}

int Rng::integer(int lo, int hi) {
  // hi must not be below lo: hi = lo - 1 would make the span zero and the remainder below
  // undefined.
  const auto span = static_cast<std::uint64_t>(hi - lo + 1);
  return lo + static_cast<int>(next() % span);
}

float lattice_value(std::uint32_t seed, int x, int y) {
  const std::uint32_t h =
      mix_bits(seed ^ mix_bits(static_cast<std::uint32_t>(x) * 0x9e3779b1U + static_cast<std::uint32_t>(y)));
  return static_cast<float>(h >> 8) / static_cast<float>(1U << 24);
}

float periodic_noise(float x, float y, int period, std::uint32_t seed) {
  const float fx = std::floor(x);
  const float fy = std::floor(y);
  const int x0 = static_cast<int>(fx);
  const int y0 = static_cast<int>(fy);
  const float tx = smooth(x - fx);
  const float ty = smooth(y - fy);
  // Corners are wrapped after the + 1, so the last cell's right edge reads column 0 and meets the
  // first cell.
  const float v00 = lattice_value(seed, wrap(x0, period), wrap(y0, period));
  const float v10 = lattice_value(seed, wrap(x0 + 1, period), wrap(y0, period));
  const float v01 = lattice_value(seed, wrap(x0, period), wrap(y0 + 1, period));
  const float v11 = lattice_value(seed, wrap(x0 + 1, period), wrap(y0 + 1, period));
  const float top = v00 + (v10 - v00) * tx;
  const float bottom = v01 + (v11 - v01) * tx;
  return top + (bottom - top) * ty;
}

float periodic_fbm(float px, float py, int size, int cells, int octaves, std::uint32_t seed) {
  float sum = 0;
  float weight = 1;
  float total = 0;
  for (int o = 0; o < octaves; ++o) {
    // Doubling cells in both the scale and the period keeps each layer seamless: with size 64 and
    // cells 4, px = 64 lands on 4, which wraps to 0. At least one octave is needed, or total stays
    // zero.
    const float scale = static_cast<float>(cells) / static_cast<float>(size);
    sum += weight * periodic_noise(px * scale, py * scale, cells, seed + static_cast<std::uint32_t>(o) * 101U);
    total += weight;
    weight *= 0.5f;
    cells *= 2;
  }
  return sum / total;
}

float smoothstep(float lo, float hi, float v) {
  const float t = std::clamp((v - lo) / (hi - lo), 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

float wrapped_distance(float a, float b, float period) {
  float d = std::fmod(std::fabs(a - b), period);
  // The way round may be shorter: 1 and 31 on a period of 32 differ by 30, which becomes 2.
  return d > period * 0.5f ? period - d : d;
}

}  // namespace art
