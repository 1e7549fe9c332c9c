// The multi-line text editor loading contents of mixed formatting (colours, heights, fonts,
// underline, groups, paragraphs, tabs, escapes, Unicode codes and CJK text) and writing them
// back, against the plainest model of the same work: one pass that splits the contents at their
// codes into a std::vector of runs, each with its text and formatting. The three are timed in
// turn in every iteration, so that the load of the machine falls on all alike; the counters give
// each one's time and the ratios to the split. An editor that touched the control's whole text
// or run list for every character would grow quadratically and show it at 10^5 characters.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cwchar>
#include <map>
#include <string>
#include <vector>

#include "bench/drawcore/ControlBenchScene.h"
#include "cadapi/global/KvInitArx.h"
#include "cadapi/runtime/QyCmColor.h"
#include "cadapi/text/QyDbMText.h"
#include "drawcore/ui/KvMTextEdit.h"

namespace {

// Contents of about `count` characters made of words in turn plain, coloured, taller, in
// another font, underlined, in a group, with escapes, codes and CJK text.
CString Contents(int count) {
  static const TCHAR* const kPieces[] = {
      _T("plain words "),
      _T("{\\C1;red text}"),
      _T("\\H2x;taller\\H0.5x; "),
      _T("{\\fArial|b1|i0|c0|p34;bold Arial} "),
      _T("\\Lunderlined\\l "),
      _T("中文字符 "),
      _T("\\U+4E2D\\U+6587 "),
      _T("C:\\\\Temp\\\\file "),
      _T("{\\c2113664;\\H1.5x;true colour} "),
      _T("tab\there "),
      _T("\\P\\pi-0.5,l1,t2,4;next paragraph "),
      _T("\\{braces\\} and \\~ space "),
  };
  CString text;
  for (size_t i = 0; text.GetLength() < count; ++i) text += kPieces[i % std::size(kPieces)];
  return text.Left(count);
}

// What the plain model keeps for a run.
struct PlainRun {
  std::wstring text;
  uint32_t colour = 0;
  double height = 1;
  std::wstring font;
  bool underline = false;
};

// Splits the contents at their codes: a code with an argument runs to its ";", the others take
// their letter (and the Unicode codes their digits); braces end a run.
std::vector<PlainRun> Split(const CString& contents) {
  std::vector<PlainRun> runs(1);
  const TCHAR* text = contents.GetString();
  const size_t length = static_cast<size_t>(contents.GetLength());
  for (size_t i = 0; i < length; ++i) {
    const TCHAR c = text[i];
    if (c == _T('{') || c == _T('}')) {
      runs.push_back(PlainRun{std::wstring(), runs.back().colour, runs.back().height,
                              runs.back().font, runs.back().underline});
      continue;
    }
    if (c != _T('\\') || i + 1 >= length) {
      runs.back().text.push_back(c);
      continue;
    }
    const TCHAR d = text[++i];
    PlainRun next = runs.back();
    next.text.clear();
    switch (d) {
      case _T('C'):
      case _T('c'):
      case _T('H'):
      case _T('f'):
      case _T('F'):
      case _T('p'): {
        const TCHAR* end = std::wcschr(text + i, _T(';'));
        const size_t stop = end != nullptr ? static_cast<size_t>(end - text) : length;
        const std::wstring argument(text + i + 1, stop - i - 1);
        if (d == _T('C') || d == _T('c'))
          next.colour = static_cast<uint32_t>(std::wcstol(argument.c_str(), nullptr, 10));
        if (d == _T('H')) next.height *= std::wcstod(argument.c_str(), nullptr);
        if (d == _T('f') || d == _T('F')) next.font = argument;
        i = stop;
        runs.push_back(std::move(next));
        break;
      }
      case _T('L'):
      case _T('l'):
        next.underline = d == _T('L');
        runs.push_back(std::move(next));
        break;
      case _T('U'):
        if (i + 5 < length) {
          runs.back().text.push_back(
              static_cast<TCHAR>(std::wcstol(std::wstring(text + i + 2, 4).c_str(), nullptr, 16)));
          i += 5;
        }
        break;
      case _T('P'):
        runs.back().text.push_back(_T('\r'));
        break;
      case _T('~'):
        runs.back().text.push_back(_T(' '));
        break;
      default:
        runs.back().text.push_back(d);
        break;
    }
  }
  return runs;
}

void BM_LoadAndWriteInTurn(benchmark::State& state) {
  Kv::InitArx(0, nullptr);
  const int count = static_cast<int>(state.range(0));
  const CString contents = Contents(count);
  QyDbMText entity;
  entity.setContents(contents.GetString());
  entity.setTextHeight(2.5);
  QyCmColor byLayer;
  byLayer.setColorIndex(256);
  entity.setColor(byLayer);
  CWnd parent;
  parent.CreateEx(0, nullptr, _T("mtext dialog"), WS_POPUP, RECT{0, 0, 600, 400}, nullptr, 0);
  double load = 0, write = 0, split = 0;
  size_t written = 0;
  for (auto _ : state) {
    KvMTextEdit edit;
    edit.Create(WS_CHILD | ES_MULTILINE | ES_WANTRETURN, RECT{0, 0, 580, 380}, &parent, 2000);
    CHARFORMAT2 format{};
    format.cbSize = sizeof format;
    format.dwMask = CFM_FACE | CFM_SIZE;
    std::wcscpy(format.szFaceName, _T("宋体"));
    format.yHeight = edit.TextHeightToShowHeight(2.5);
    edit.SetDefaultCharFormat(format);
    std::map<int32_t, double> heights;
    auto start = std::chrono::steady_clock::now();
    edit.InitData(&entity, heights);
    load += kvbench::Seconds(start);

    start = std::chrono::steady_clock::now();
    double height = 2.5;
    const CString back = edit.GetMTextString(_T("宋体"), heights, height);
    write += kvbench::Seconds(start);
    written = static_cast<size_t>(back.GetLength());

    start = std::chrono::steady_clock::now();
    const std::vector<PlainRun> runs = Split(contents);
    split += kvbench::Seconds(start);
    benchmark::DoNotOptimize(runs.data());
  }
  const double iterations = static_cast<double>(state.iterations());
  state.counters["load_ms"] = load / iterations * 1e3;
  state.counters["write_ms"] = write / iterations * 1e3;
  state.counters["split_ms"] = split / iterations * 1e3;
  state.counters["load_ratio"] = split > 0 ? load / split : 0;
  state.counters["write_ratio"] = split > 0 ? write / split : 0;
  state.counters["ratio"] = split > 0 ? (load + write) / split : 0;
  state.counters["written_chars"] = static_cast<double>(written);
}
BENCHMARK(BM_LoadAndWriteInTurn)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
