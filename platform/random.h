// Random numbers for the games: a real in [0, n) and an integer between two bounds, both included.
// Games take a Random&, so tests can hand them a scripted sequence.
#pragma once

#include <array>
#include <cstdint>

namespace platform {

class Random {
 public:
  virtual ~Random() = default;
  virtual double real(double n) = 0;       // uniform in [0, n)
  virtual int integer(int a, int b) = 0;   // uniform in [min(a, b), max(a, b)]
};

// xoshiro256** seeded through splitmix64: fast, uniform, and the same sequence for the same seed everywhere.
class SeededRandom final : public Random {
 public:
  explicit SeededRandom(std::uint64_t seed = 1) { this->seed(seed); }
  void seed(std::uint64_t seed);
  // The generator's whole state: two generators in the same state give the same numbers from then on (a game's
  // hash of its rules takes it in).
  const std::array<std::uint64_t, 4>& state() const { return s_; }
  double real(double n) override;
  int integer(int a, int b) override;

 private:
  std::uint64_t next();
  std::array<std::uint64_t, 4> s_{};
};

}  // namespace platform
