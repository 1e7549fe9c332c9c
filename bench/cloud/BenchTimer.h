#pragma once
// The mean time of a work timed in turn with another, and the summary line of the two.
#include <benchmark/benchmark.h>

#include <chrono>

namespace kvcloudbench {

struct Timer {
  double seconds = 0.0;
  long runs = 0;
  void Add(std::chrono::steady_clock::time_point start) {
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ++runs;
  }
  double Mean() const { return runs > 0 ? seconds / static_cast<double>(runs) : 0.0; }
};

// Both mean times in milliseconds under their names and their ratio (first / second).
void SetRatioCounters(benchmark::State& state, const char* firstName, const Timer& first,
                      const char* secondName, const Timer& second);
// "first a ms, second b ms, ratio r" on standard output.
void PrintRatio(const char* firstName, const Timer& first, const char* secondName,
                const Timer& second);

}  // namespace kvcloudbench
