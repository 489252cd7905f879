// See measure.h.
#include "support/measure.h"

#include <time.h>

#include <algorithm>

namespace support {

double Percentile(std::vector<double> samples, double fraction) {
  if (samples.empty()) return 0;
  // The cast rounds down: four samples at 0.5 give 1.5, so index 1, the lower middle one.
  // `fraction` must lie within 0 to 1.
  const auto at = samples.begin() + static_cast<std::ptrdiff_t>(fraction * static_cast<double>(samples.size() - 1));
  // Puts just this one sample in its sorted place, which is cheaper than a full sort.
  std::nth_element(samples.begin(), at, samples.end());
  return *at;
}

double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

double WallSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace support
