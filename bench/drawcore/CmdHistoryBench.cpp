// The command line's history box growing by one line at a time, each line with a format run of
// its own (bold and plain by turns, so that no two runs join), against the plainest model of
// the same: the same text appended to a std::wstring and one run a line pushed onto a
// std::vector. Both are timed in turn in every iteration; the counters give each one's time a
// line and their ratio (history / plain). A history that copied its text or walked its runs on
// every line would grow quadratically and show it at 10^5 lines. A second case times the whole
// road of a printed line through the command face and the command line window.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "bench/drawcore/ControlBenchScene.h"
#include "cadapi/editor/KvDocArx.h"
#include "drawcore/commands/CCmdChildDlg.h"
#include "drawcore/commands/CCmdEditDisplay.h"

namespace {

std::vector<CString> Lines(int count) {
  std::vector<CString> lines;
  lines.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    CString line;
    line.Format(_T("命令: LINE 指定下一点或 [放弃(U)]: %d,%d\n"), i, i * 7 % 1000);
    lines.push_back(line);
  }
  return lines;
}

// What the plain model keeps for a run.
struct PlainRun {
  LONG start;
  CHARFORMAT2 format;
};

void BM_HistoryInTurn(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const std::vector<CString> lines = Lines(count);
  CWnd parent;
  parent.CreateEx(0, nullptr, _T("command line"), WS_POPUP, RECT{0, 0, 600, 100}, nullptr, 0);
  CHARFORMAT2 formats[2] = {};
  for (CHARFORMAT2& f : formats) {
    f.cbSize = sizeof f;
    f.dwMask = CFM_BOLD;
  }
  formats[0].dwEffects = CFE_BOLD;
  double history = 0, plain = 0;
  for (auto _ : state) {
    CCmdEditDisplay box(nullptr, nullptr);
    box.Create(WS_VISIBLE | ES_MULTILINE | ES_WANTRETURN, RECT{2, 2, 598, 70}, &parent, 1000);
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < count; ++i) {
      const LONG end = box.GetWindowTextLength();
      box.SetSel(end, end);
      box.ReplaceSel(lines[static_cast<size_t>(i)].GetString());
      box.SetSel(end, -1);
      box.SetSelectionCharFormat(formats[i & 1]);
    }
    history += kvbench::Seconds(start);
    benchmark::DoNotOptimize(box.Runs().data());

    start = std::chrono::steady_clock::now();
    std::wstring text;
    std::vector<PlainRun> runs;
    for (int i = 0; i < count; ++i) {
      const CString& line = lines[static_cast<size_t>(i)];
      runs.push_back(PlainRun{static_cast<LONG>(text.size()), formats[i & 1]});
      text.append(line.GetString(), static_cast<size_t>(line.GetLength()));
    }
    plain += kvbench::Seconds(start);
    benchmark::DoNotOptimize(text.data());
    benchmark::DoNotOptimize(runs.data());
  }
  const double iterations = static_cast<double>(state.iterations());
  state.counters["history_ns_per_line"] = history / iterations / count * 1e9;
  state.counters["plain_ns_per_line"] = plain / iterations / count * 1e9;
  state.counters["ratio"] = plain > 0 ? history / plain : 0;
}
BENCHMARK(BM_HistoryInTurn)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The whole road of a printed line: the document's command face tells the command line window,
// which appends the line to its history box, places the prompt and scrolls to the end. Its
// time a line is to stay flat from 10^3 to 10^5 lines.
void BM_CommandLinePrint(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const std::vector<CString> lines = Lines(count);
  CWnd parent;
  parent.CreateEx(0, nullptr, _T("control"), WS_POPUP, RECT{0, 0, 600, 400}, nullptr, 0);
  double seconds = 0;
  for (auto _ : state) {
    KvDocArx document;
    CCmdChildDlg dialog(&document, nullptr);
    dialog.Attach(document.GetCmdFace());
    dialog.Create(&parent);
    dialog.MoveChildWindows(RECT{0, 300, 600, 400});
    const auto start = std::chrono::steady_clock::now();
    for (const CString& line : lines) document.GetCmdFace()->AcutPrintfNoFormat(line);
    seconds += kvbench::Seconds(start);
    benchmark::DoNotOptimize(dialog.History().GetWindowTextLength());
  }
  state.counters["ns_per_line"] = seconds / static_cast<double>(state.iterations()) / count * 1e9;
}
BENCHMARK(BM_CommandLinePrint)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
