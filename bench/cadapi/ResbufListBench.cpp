// A 1,000-node result-buffer list (texts, reals and points in turn) built with qyutBuildList,
// duplicated and freed, against the same values kept in a std::vector of variants that is
// filled, copied and cleared, in one run.
#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <variant>
#include <vector>

#include "cadapi/runtime/KvResbufNode.h"

namespace {

constexpr int kNodes = 1000;

// Each group of three nodes joins the list through one build call, as callers append.
resbuf* BuildList(const double (&point)[3]) {
  resbuf* head = nullptr;
  resbuf* tail = nullptr;
  for (int i = 0; i < kNodes / 3 + 1; ++i) {
    resbuf* part = Kv::qyutBuildList(1, _T("layer name"), 40, 2.5 * i, 10, point, 0);
    if (tail == nullptr)
      head = part;
    else
      tail->rbnext = part;
    tail = Kv::GetLastResBuf(part);
  }
  return head;
}

void BM_ResbufBuildDuplicateFree(benchmark::State& state) {
  const double point[3] = {1, 2, 3};
  for (auto _ : state) {
    resbuf* list = BuildList(point);
    resbuf* copy = Kv::DuplicateResBuf(list);
    benchmark::DoNotOptimize(copy);
    Kv::qyutRelRb(copy);
    Kv::qyutRelRb(list);
  }
  state.SetItemsProcessed(state.iterations() * kNodes);
}
BENCHMARK(BM_ResbufBuildDuplicateFree);

using Value = std::variant<std::basic_string<TCHAR>, double, std::array<double, 3>>;

void BM_VariantVectorFillCopyClear(benchmark::State& state) {
  const std::array<double, 3> point = {1, 2, 3};
  for (auto _ : state) {
    std::vector<std::pair<short, Value>> list;
    for (int i = 0; i < kNodes / 3 + 1; ++i) {
      list.emplace_back(1, std::basic_string<TCHAR>(_T("layer name")));
      list.emplace_back(40, 2.5 * i);
      list.emplace_back(10, point);
    }
    std::vector<std::pair<short, Value>> copy = list;
    benchmark::DoNotOptimize(copy.data());
    copy.clear();
    list.clear();
  }
  state.SetItemsProcessed(state.iterations() * kNodes);
}
BENCHMARK(BM_VariantVectorFillCopyClear);

}  // namespace

BENCHMARK_MAIN();
