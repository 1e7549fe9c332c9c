// The property tool bar's update after a selection of 10^5 lines (the reactor's walk over the
// selected ids: each entity opened for read, its layer, linetype and colour noted, the three
// boxes shown) against a plain loop reading the colour, layer and linetype of the same entities,
// taken in turn in one case. The lines share their layer, colour and linetype, so that both walk
// every id. The summary gives both mean times and their ratio (tool bar / loop).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "bench/drawcore/ControlBenchScene.h"
#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/ui/CLineTypeComboBox.h"
#include "drawcore/ui/CPropertyToolBarControl.h"
#include "drawcore/ui/CPropertyToolBarControlReactor.h"
#include "drawcore/ui/KvColorComboBox.h"

namespace {

constexpr int kLines = 100000;

using kvbench::Timer;
Timer g_toolbar;
Timer g_loop;

struct Scene : kvbench::ControlBenchScene {
  Scene() : ControlBenchScene("kvproptoolbar", 800, 600) {
    if (!bar.CreateEx(0, _T("KvBar"), nullptr, WS_CHILD | WS_VISIBLE, RECT{0, 0, 600, 30}, control,
                      0))
      std::abort();
    CPropertyToolBarControl* boxes = control->PropertyToolBarControl();
    if (boxes->CreateLayerComboBox(&bar, nullptr) == nullptr ||
        boxes->CreateColorComboBox(&bar, nullptr) == nullptr ||
        boxes->CreateLineTypeComboBox(&bar, nullptr) == nullptr)
      std::abort();
    boxes->RefreshAll();
    QyDbDatabase* db = Document()->DataBase();
    QyCmColor red;
    red.setColorIndex(1);
    QyDbObjectPointer<QyDbBlockTableRecord> space(db->modelSpace(), QyDb::kForWrite);
    for (int i = 0; i < kLines; ++i) {
      auto* line = new QyDbLine(QyGePoint3d(i % 1000, i / 1000, 0),
                                QyGePoint3d(i % 1000 + 0.5, i / 1000 + 0.25, 0));
      line->setColor(red);
      QyDbObjectId id;
      if (space->appendAcDbEntity(id, line) != Qycore::eOk) std::abort();
      line->close();
      ids.append(id);
    }
  }
  ~Scene() { bar.DestroyWindow(); }
  CWnd bar;
  QyArray<QyDbObjectId> ids;
};

void BM_ToolBarUpdateAgainstPropertyLoop(benchmark::State& state) {
  static Scene scene;
  QyDbDatabase* db = scene.Document()->DataBase();
  CPropertyToolBarControl* boxes = scene.control->PropertyToolBarControl();
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    CPropertyToolBarControlReactor::ShowSelectionProperties(db, scene.ids);
    g_toolbar.Add(start);
    if (boxes->ColorBox()->IsEmptyText() || boxes->LineTypeBox()->IsEmptyText())
      state.SkipWithError("the lines' shared colour or linetype was not shown");
    start = std::chrono::steady_clock::now();
    size_t read = 0;
    for (int i = 0; i < scene.ids.length(); ++i) {
      QyDbObjectPointer<QyDbEntity> entity(scene.ids[i], QyDb::kForRead);
      if (entity.openStatus() != Qycore::eOk) continue;
      read += entity->color().color() & 1u;
      read += static_cast<size_t>(entity->layerEx().GetLength());
      read += static_cast<size_t>(entity->linetypeEx().GetLength());
    }
    g_loop.Add(start);
    benchmark::DoNotOptimize(read);
  }
}
BENCHMARK(BM_ToolBarUpdateAgainstPropertyLoop)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  std::printf("%d lines: tool bar %.3f ms, property loop %.3f ms, ratio %.2f\n", kLines,
              g_toolbar.Get() * 1e3, g_loop.Get() * 1e3,
              g_loop.Get() > 0 ? g_toolbar.Get() / g_loop.Get() : 0.0);
  benchmark::Shutdown();
  return 0;
}
