// Figures for the benchmarks: medians and percentiles of samples, elapsed and CPU time.
#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace support {

// The sample at `fraction` of the way through the sorted samples (0.5 the median, 1 the largest); 0 for none.
double Percentile(std::vector<double> samples, double fraction);
inline double Median(std::vector<double> samples) { return Percentile(std::move(samples), 0.5); }

// A duration in microseconds.
inline double Micros(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double, std::micro>(d).count();
}

// The CPU time this process has used, all its threads together, in seconds.
double CpuSeconds();
// Seconds on the steady clock.
double WallSeconds();

}  // namespace support
