// One flash tick of 1,000 flashing lines in a control (the view's timer message through the
// document's message manager: the lines world-drawn into a collector and drawn over the view
// in the flash colour), against drawing the same lines' graph units, as the view's display
// holds them, once into the view's DC. Both run in turn in one case; the summary gives both
// mean times and their ratio (tick / draw).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "bench/drawcore/ControlBenchScene.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/global/KvGlobalMisc.h"
#include "cadapi/runtime/KplDbgUtils.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/output/CKvTwinkleManager.h"
#include "kernel/builder/GraphUnitDraw.h"
#include "kernel/desktop/KvMessageManager.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/view/KvViewData.h"
#include "platform/ui/CWnd.h"
#include "platform/ui/WinMessage.h"

namespace {

constexpr int kLines = 1000;
constexpr int kWidth = 1200;
constexpr int kHeight = 900;

using kvbench::Timer;

Timer g_tick;
Timer g_draw;

struct Scene : kvbench::ControlBenchScene {
  Scene() : ControlBenchScene("kvflashtick", kWidth, kHeight) {
    // The control completes its creation on a timer, rebuilding the view's display: that
    // happens first.
    kvbench::SettleControl();
    kvbench::OpenPixelView(*Document(), kWidth, kHeight);
    std::mt19937 random(83);
    std::uniform_real_distribution<double> x(0, kWidth), y(0, kHeight), d(-20, 20);
    for (int i = 0; i < kLines; ++i) {
      const double x0 = x(random), y0 = y(random);
      auto* line =
          new QyDbLine(QyGePoint3d(x0, y0, 0), QyGePoint3d(x0 + d(random), y0 + d(random), 0));
      if (KplDbgUtils::addToCurrentSpaceAndClose(line, Document()->DataBase()) != Qycore::eOk) {
        std::fprintf(stderr, "a line was not added\n");
        std::abort();
      }
      ids.push_back(line->objectId());
    }
    for (const QyDbObjectId& id : ids) KvDraw::TwinkeEnt(id, 0);
    if (KvDraw::GetAllTwinkleEnt(control).size() != ids.size()) {
      std::fprintf(stderr, "not every line flashes\n");
      std::abort();
    }
  }
  std::vector<QyDbObjectId> ids;
};

Scene& TheScene() {
  static Scene* scene = new Scene;
  return *scene;
}

// The lines' own graph units, as the view's display holds them.
std::vector<SpaceData::stuGraphUnit*> DisplayedUnits(const std::vector<QyDbObjectId>& ids) {
  std::vector<SpaceData::stuGraphUnit*> units;
  for (const QyDbObjectId& id : ids) {
    QyDbObjectPointer<QyDbEntity> line(id, QyDb::kForRead);
    SpaceData::stuGraphUnit* first =
        line.object() != nullptr ? Kv::GetEntityDisplayData(line.object()) : nullptr;
    if (first == nullptr) continue;
    first->resultNext = nullptr;
    units.push_back(first);
  }
  return units;
}

void BM_InTurn(benchmark::State& state) {
  Scene& scene = TheScene();
  KvDocArx* document = scene.Document();
  const HWND view = document->GetViewWindow();
  CWnd* window = CWnd::FromHandlePermanent(view);
  KvViewData* viewData = KvDisplay::ViewData(document->DisplayHandle());
  std::vector<SpaceData::stuGraphUnit*> units = DisplayedUnits(scene.ids);
  if (window == nullptr || viewData == nullptr || units.size() != scene.ids.size()) {
    std::fprintf(stderr, "no view or not every line has graph units\n");
    std::abort();
  }
  const MSG tick{view, WM_TIMER, CKvTwinkleManager::kTimerId, 0, 0, POINT{0, 0}};
  KvMessageManager* messages = Kv::GetDocMessageManager(document);
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    if (!messages->ViewMsg(tick)) {
      std::fprintf(stderr, "the flash tick was not taken\n");
      std::abort();
    }
    g_tick.Add(start);
    start = std::chrono::steady_clock::now();
    CDC* dc = window->GetDC();
    GraphUnitDraw(units, *viewData, nullptr).NormalCDCDraw(dc);
    window->ReleaseDC(dc);
    g_draw.Add(start);
  }
  kvbench::SetRatioCounters(state, "tick_ms", g_tick, "draw_ms", g_draw);
}
BENCHMARK(BM_InTurn)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return kvbench::RunInTurn(argc, argv, &TheScene, "tick", g_tick, "draw", g_draw);
}
