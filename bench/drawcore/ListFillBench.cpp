// Filling a report list of 10^4 items by 3 columns with InsertItem and SetItemText, then one
// IsValidData over every cell, against the grid model's own row insertion and cell texts for
// the same cells. Both are timed in turn in every iteration; the counters give each one's time
// and their ratio (list / grid). A list that repainted or walked every row on each insertion
// would grow quadratically and show it here.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "bench/drawcore/ControlBenchScene.h"
#include "drawcore/grid/CMyListCtrl.h"
#include "drawcore/grid/CWndHook.h"

namespace {

constexpr int kColumns = 3;

std::vector<CString> Texts(int count) {
  std::vector<CString> texts;
  texts.reserve(static_cast<size_t>(count) * kColumns);
  for (int i = 0; i < count * kColumns; ++i) {
    CString text;
    text.Format(_T("图层 %d"), i);
    texts.push_back(text);
  }
  return texts;
}

void BM_ListFillInTurn(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const std::vector<CString> texts = Texts(count);
  CWnd holder;
  holder.CreateEx(0, nullptr, _T("holder"), WS_POPUP, RECT{0, 0, 600, 400}, nullptr, 0);
  double list = 0, grid = 0;
  for (auto _ : state) {
    {
      CMyListCtrl items(nullptr, nullptr, kColumns);
      items.Create(RECT{0, 0, 580, 380}, &holder, 100);
      auto start = std::chrono::steady_clock::now();
      for (int i = 0; i < count; ++i) {
        const size_t at = static_cast<size_t>(i) * kColumns;
        const int item = items.InsertItem(texts[at].GetString(), -1);
        for (int c = 1; c < kColumns; ++c) items.SetItemText(item, c, texts[at + c].GetString());
      }
      benchmark::DoNotOptimize(items.IsValidData(FALSE, FALSE));
      list += kvbench::Seconds(start);
    }
    CWndHook::FreeAllMem();

    CGridCtrl model(1, kColumns, 1, 0);
    model.Create(RECT{0, 0, 580, 380}, &holder, 101);
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < count; ++i) {
      const size_t at = static_cast<size_t>(i) * kColumns;
      const int row = model.InsertRow(texts[at].GetString(), -1);
      for (int c = 1; c < kColumns; ++c) model.SetItemText(row, c, texts[at + c].GetString());
    }
    grid += kvbench::Seconds(start);
    benchmark::DoNotOptimize(model.GetRowCount());
  }
  const double iterations = static_cast<double>(state.iterations());
  state.counters["list_ms"] = list / iterations * 1e3;
  state.counters["grid_ms"] = grid / iterations * 1e3;
  state.counters["ratio"] = grid > 0 ? list / grid : 0;
}

}  // namespace

BENCHMARK(BM_ListFillInTurn)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
