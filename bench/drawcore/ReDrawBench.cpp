// A control showing 10^5 lines: KvDraw::ReDraw of the control (its window and every child
// repainted, the view through its picture) against KvDisplay::UpdateDisplay of the same display
// into a memory DC of the view's size. The summary gives both mean times, taken in turn in one
// case, and their ratio (ReDraw / UpdateDisplay).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "bench/drawcore/ControlBenchScene.h"
#include "cadapi/editor/KvDocArx.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/control/KvDraw.h"
#include "kernel/builder/GraphUnitOpt.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/view/KvViewData.h"
#include "platform/ui/CDC.h"

namespace {

constexpr int kLines = 100000;
constexpr int kWidth = 1200;
constexpr int kHeight = 900;

using kvbench::Timer;

Timer g_redraw;
Timer g_update;

// The started system, its host window and the one control, filled once.
struct Scene : kvbench::ControlBenchScene {
  Scene() : ControlBenchScene("kvredraw", kWidth, kHeight) { Fill(); }

  // 10^5 lines of random ends in the view's window, one drawing unit a pixel, on black.
  void Fill() {
    Document()->SetViewBkColor(RGB(0, 0, 0));
    kvbench::FillLines(Document(), [](GraphUnitOptForSearchSpace& builder, std::mt19937& random,
                                      double w, double h) {
      std::uniform_real_distribution<double> x(0.0, w);
      std::uniform_real_distribution<double> y(0.0, h);
      for (int i = 0; i < kLines; ++i)
        builder.Line(QyGePoint2d(x(random), y(random)), QyGePoint2d(x(random), y(random)));
    });
  }
};

// A memory DC holding a bitmap of the view's size.
struct MemoryPicture {
  CDC dc;
  CBitmap bitmap;
  CBitmap* previous = nullptr;
  explicit MemoryPicture(const KvViewData& view) {
    dc.CreateCompatibleDC(nullptr);
    bitmap.CreateCompatibleBitmap(&dc, static_cast<int>(view.GetVxlong()),
                                  static_cast<int>(view.GetVylong()));
    previous = dc.SelectObject(&bitmap);
  }
  ~MemoryPicture() { dc.SelectObject(previous); }
};

Scene& TheScene() {
  static Scene* scene = new Scene;
  return *scene;
}

void BM_ReDraw(benchmark::State& state) {
  Scene& scene = TheScene();
  for (auto _ : state) {
    KvDraw::ReDraw(scene.control);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ReDraw)->Unit(benchmark::kMillisecond);

void BM_UpdateDisplayIntoMemoryDC(benchmark::State& state) {
  KvDocArx* document = TheScene().Document();
  MemoryPicture picture(*document->ViewData());
  for (auto _ : state) {
    KvDisplay::UpdateDisplay(document, document->DisplayHandle(), &picture.dc, 0, 0, nullptr, 0,
                             true, true);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_UpdateDisplayIntoMemoryDC)->Unit(benchmark::kMillisecond);

// Both in turn in each iteration, so that the load of a shared machine falls on both alike:
// the summary's figures come from this case.
void BM_InTurn(benchmark::State& state) {
  Scene& scene = TheScene();
  KvDocArx* document = scene.Document();
  MemoryPicture picture(*document->ViewData());
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    KvDraw::ReDraw(scene.control);
    g_redraw.Add(start);
    start = std::chrono::steady_clock::now();
    KvDisplay::UpdateDisplay(document, document->DisplayHandle(), &picture.dc, 0, 0, nullptr, 0,
                             true, true);
    g_update.Add(start);
  }
}
BENCHMARK(BM_InTurn)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return kvbench::RunInTurn(argc, argv, &TheScene, "redraw", g_redraw, "update", g_update);
}
