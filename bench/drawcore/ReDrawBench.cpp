// A control showing 10^5 lines: KvDraw::ReDraw of the control (its window and every child
// repainted, the view through its picture) against KvDisplay::UpdateDisplay of the same display
// into a memory DC of the view's size. The summary gives both mean times, taken in turn in one
// case, and their ratio (ReDraw / UpdateDisplay).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "cadapi/editor/KvDocArx.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/control/KvDraw.h"
#include "kernel/builder/GraphUnitOpt.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/view/KvViewData.h"
#include "platform/ui/CDC.h"
#include "platform/ui/CWnd.h"
#include "platform/win/Profile.h"

namespace {

constexpr int kLines = 100000;
constexpr int kWidth = 1200;
constexpr int kHeight = 900;

struct Timer {
  double seconds = 0.0;
  long runs = 0;
  void Add(std::chrono::steady_clock::time_point start) {
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ++runs;
  }
  double Get() const { return runs > 0 ? seconds / static_cast<double>(runs) : 0.0; }
};

Timer g_redraw;
Timer g_update;

// The started system, its host window and the one control, filled once.
struct Scene {
  std::string folder;
  CWnd host;
  COcxDlg* control = nullptr;

  Scene() {
    char name[] = "/tmp/kvredraw.XXXXXX";
    if (::mkdtemp(name) == nullptr) std::abort();
    folder = name;
    WinSetProfilePath(folder + "/profile.ini");
    KvDraw::InitKvDraw();
    host.CreateEx(0, _T("KvHost"), nullptr, WS_VISIBLE, RECT{0, 0, kWidth, kHeight},
                  static_cast<CWnd*>(nullptr), 0);
    const RECT rect{0, 0, kWidth, kHeight};
    control = static_cast<COcxDlg*>(KvDraw::DoInner2(&rect, &host, L""));
    if (control == nullptr) std::abort();
    Fill();
  }
  ~Scene() {
    KvDraw::FreeKvDrawMem(control);
    KvDraw::UnInitKvDraw();
    host.DestroyWindow();
    WinSetProfilePath("");
    std::filesystem::remove_all(folder);
  }

  KvDocArx* Document() const { return control->GetDocument(); }

  // 10^5 lines of random ends in the view's window, one drawing unit a pixel, on black.
  void Fill() {
    Document()->SetViewBkColor(RGB(0, 0, 0));
    void* display = Document()->DisplayHandle();
    KvViewData* view = KvDisplay::ViewData(display);
    const double w = view->GetVxlong();
    const double h = view->GetVylong();
    bool recomputed = false;
    view->ZoomW(QyGePoint3d(0, 0, 0), QyGePoint3d(w, h, 0), recomputed);
    KvDisplay::ReSetSpaceData(display);
    std::mt19937 random(83);
    std::uniform_real_distribution<double> x(0.0, w);
    std::uniform_real_distribution<double> y(0.0, h);
    GraphUnitOptForSearchSpace builder(display);
    Kv::stuDisplayParam colour;
    colour.color.bytes[0] = 255;
    colour.color.bytes[1] = colour.color.bytes[2] = 0;
    builder.ReInitOpt(1);
    builder.SetDisplayParam(&colour);
    for (int i = 0; i < kLines; ++i)
      builder.Line(QyGePoint2d(x(random), y(random)), QyGePoint2d(x(random), y(random)));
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
  benchmark::Initialize(&argc, argv);
  TheScene();
  benchmark::RunSpecifiedBenchmarks();
  if (g_update.Get() > 0.0)
    std::printf("redraw %.2f ms, update %.2f ms, ratio %.2f\n", g_redraw.Get() * 1e3,
                g_update.Get() * 1e3, g_redraw.Get() / g_update.Get());
  delete &TheScene();
  benchmark::Shutdown();
  return 0;
}
