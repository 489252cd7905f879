// Deterministic randomness for the art: a small seeded generator and periodic value noise, so every run
// draws the same pictures and every texture wraps around its edges without a seam.
#pragma once

#include <cstdint>

namespace art {

// SplitMix64: tiny, fast and the same on every platform, unlike the standard library's distributions.
class Rng {
 public:
  explicit Rng(std::uint64_t seed) : state_(seed) {}
  std::uint64_t next();
  // Uniform in [lo, hi).
  float real(float lo, float hi);
  // Uniform in lo..hi, both included.
  int integer(int lo, int hi);

 private:
  std::uint64_t state_;
};

// A repeatable number in [0, 1) for one lattice point.
float lattice_value(std::uint32_t seed, int x, int y);

// Smooth value noise in [0, 1) at lattice coordinates (x, y); the lattice repeats every `period` cells in
// both directions, so the noise does too.
float periodic_noise(float x, float y, int period, std::uint32_t seed);

// Sum of `octaves` layers of periodic noise over a square picture of `size` pixels: the first layer has
// `cells` lattice cells across the picture, each further one twice as many at half the weight. Result in
// [0, 1); it wraps at the picture's edges.
float periodic_fbm(float px, float py, int size, int cells, int octaves, std::uint32_t seed);

// 0 below lo, 1 above hi, a smooth S-curve between.
float smoothstep(float lo, float hi, float v);

// Shortest distance between a and b on a circle of circumference `period`.
float wrapped_distance(float a, float b, float period);

}  // namespace art
