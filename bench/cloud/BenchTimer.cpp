#include "bench/cloud/BenchTimer.h"

#include <cstdio>

namespace kvcloudbench {

void SetRatioCounters(benchmark::State& state, const char* firstName, const Timer& first,
                      const char* secondName, const Timer& second) {
  state.counters[firstName] = first.Mean() * 1e3;
  state.counters[secondName] = second.Mean() * 1e3;
  if (second.Mean() > 0) state.counters["ratio"] = first.Mean() / second.Mean();
}

void PrintRatio(const char* firstName, const Timer& first, const char* secondName,
                const Timer& second) {
  if (second.runs == 0 || second.Mean() <= 0) return;
  std::printf("%s %.1f ms, %s %.1f ms, ratio %.2f\n", firstName, first.Mean() * 1e3, secondName,
              second.Mean() * 1e3, first.Mean() / second.Mean());
}

}  // namespace kvcloudbench
