// The font list's filling over a fixture of 3,000 font families (a third of them in two
// character sets, as the machine's CJK and Latin faces are), against sorting and removing the
// duplicates of the same names, taken in turn in one case. The summary gives both mean times
// and their ratio (fill / sort).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <set>
#include <vector>

#include "bench/drawcore/ControlBenchScene.h"
#include "platform/ui/UiFontFamilies.h"
#include "plugins/propedit/CFontComboBox.h"

namespace {

constexpr int kFamilies = 3000;

using kvbench::Timer;
Timer g_fill;
Timer g_sort;

std::vector<UiFontFamily> Families() {
  std::vector<UiFontFamily> families;
  families.reserve(kFamilies);
  for (int i = 0; i < kFamilies; ++i) {
    UiFontFamily family;
    // Names out of order, so that the sort has work to do.
    family.face.Format(_T("Family %05d Sans"), (i * 7919) % kFamilies);
    family.fontType = i % 10 == 9 ? RASTER_FONTTYPE : TRUETYPE_FONTTYPE;
    family.charSets = {ANSI_CHARSET};
    if (i % 3 == 0) family.charSets.push_back(GB2312_CHARSET);
    families.push_back(family);
  }
  return families;
}

struct Scene : kvbench::ControlBenchScene {
  Scene() : ControlBenchScene("kvfillfonts", 400, 300) {
    families = Families();
    UiSetFontFamilies(&families);
    if (!list.Create(WS_CHILD, RECT{0, 0, 200, 300}, &host, 2002)) std::abort();
  }
  ~Scene() {
    list.DestroyWindow();
    UiSetFontFamilies(nullptr);
  }
  std::vector<UiFontFamily> families;
  KvPropEdit::CFontComboBox list;
};

Scene& TheScene() {
  static auto* scene = new Scene;
  return *scene;
}

void BM_FillFontsAgainstSortingTheNames(benchmark::State& state) {
  Scene& scene = TheScene();
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    scene.list.FillFonts();
    g_fill.Add(start);
    if (scene.list.GetCount() < kFamilies * 9 / 10) state.SkipWithError("families are missing");
    start = std::chrono::steady_clock::now();
    // The same names as the enumeration gives them, once per character set.
    std::vector<CString> names;
    for (const UiFontFamily& family : UiFontFamilyList())
      for (size_t i = 0; i < family.charSets.size(); ++i) names.push_back(family.face);
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    g_sort.Add(start);
    benchmark::DoNotOptimize(names.data());
  }
}
BENCHMARK(BM_FillFontsAgainstSortingTheNames)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return kvbench::RunInTurn(argc, argv, &TheScene, "fill", g_fill, "sort", g_sort);
}
