// See scripted_random.h.
#include "tests/support/scripted_random.h"

#include <algorithm>
#include <stdexcept>

namespace test_support {

// Real and integer draws share one queue, so a test must script them in the order they are asked
// for; a refused draw is already logged and removed.
double ScriptedRandom::real(double n) {
  calls_.push_back("real " + std::to_string(static_cast<int>(n)));
  if (draws_.empty()) return fallback_.real(n);
  const double draw = draws_.front();
  draws_.pop_front();
  if (draw < 0 || draw >= n)
    throw std::out_of_range("scripted draw " + std::to_string(draw) + " outside [0, " + std::to_string(n) + ")");
  return draw;
}

int ScriptedRandom::integer(int a, int b) {
  calls_.push_back("integer " + std::to_string(a) + " " + std::to_string(b));
  if (draws_.empty()) return fallback_.integer(a, b);
  // The fraction is dropped before the check, so 2.9 counts as 2.
  const int draw = static_cast<int>(draws_.front());
  draws_.pop_front();
  // Both ends are allowed, in either order: integer(6, 1) takes 1 to 6.
  if (draw < std::min(a, b) || draw > std::max(a, b))
    throw std::out_of_range("scripted draw " + std::to_string(draw) + " outside " + std::to_string(a) + ".." +
                            std::to_string(b));
  return draw;
}

}  // namespace test_support
