// A random source whose draws a test decides: queued draws come out in order, each checked against the bounds
// it is drawn within, and every call is recorded. Once the queue runs out, draws come from a generator with a
// fixed seed, so a search for a free tile or a dealt board always completes, and always the same way.
#pragma once

#include <deque>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/random.h"

namespace test_support {

class ScriptedRandom final : public platform::Random {
 public:
  ScriptedRandom() = default;
  ScriptedRandom(std::initializer_list<double> draws) : draws_(draws) {}
  void push(double draw) { draws_.push_back(draw); }

  // A queued draw outside the asked bounds throws std::out_of_range, which fails the test with its message.
  double real(double n) override;
  int integer(int a, int b) override;

  // Every call in order, as "real n" or "integer a b".
  const std::vector<std::string>& calls() const { return calls_; }
  int call_count() const { return static_cast<int>(calls_.size()); }

 private:
  std::deque<double> draws_;
  platform::SeededRandom fallback_{1};
  std::vector<std::string> calls_;
};

}  // namespace test_support
