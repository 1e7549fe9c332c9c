// One step of the point-to-line preview while the line is chosen (the cursor pick: a crossing
// selection of 20 view pixels round the cursor, then each entity found opened and its class's
// application name compared, the line's nearest point taken) over 10^5 lines and circles,
// against that crossing selection alone over the same window, taken in turn at the same cursor
// points. Goal: the preview step within 1.5 times of the selection.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <random>
#include <vector>

#include "bench/drawcore/ControlBenchScene.h"
#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/draw/KvBulidSpaceDataOpt.h"
#include "cadapi/editor/KplDbgSelSet.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/entities/QyDbCircle.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/KvDraw.h"
#include "kernel/view/KvViewData.h"
#include "plugins/annotate/AnnotateClasses.h"
#include "plugins/annotate/KvCADPtToLineDimensionWorldDraw.h"

namespace {

constexpr int kEntities = 100000;
constexpr double kSide = 10000.0;
constexpr int kCursors = 64;

kvbench::Timer g_preview;
kvbench::Timer g_selection;

struct Scene {
  Scene() : scene("cursorpick", 1000, 1000) {
    KvDraw::SetCurOcxHandle(scene.control);
    annotate::RegisterDimensionClasses();
    KvDocArx* doc = scene.Document();
    QyDbDatabase* db = doc->GetDatabase();
    std::mt19937 random(83);
    std::uniform_real_distribution<double> place(0, kSide), step(-20, 20);
    {
      QyDbObjectPointer<QyDbBlockTableRecord> space(db->modelSpace(), QyDb::kForWrite);
      for (int i = 0; i < kEntities; ++i) {
        const QyGePoint3d at(place(random), place(random), 0);
        QyDbEntity* entity = nullptr;
        if (i % 4 == 3)
          entity = new QyDbCircle(at, QyGeVector3d::kZAxis, 5);
        else
          entity = new QyDbLine(at, at + QyGeVector3d(step(random), step(random), 0));
        space->appendAcDbEntity(entity);
        entity->close();
      }
    }
    KvViewData* view = doc->ViewData();
    bool recomputed = false;
    view->ZoomW(QyGePoint3d(0, 0, 0), QyGePoint3d(kSide, kSide, 0), recomputed);
    QyDbObjectId space = db->modelSpace();
    KvBulidSpaceDataOpt::Do(doc->DisplayHandle(), space, nullptr, false, false, 0.0);
    for (int i = 0; i < kCursors; ++i) cursors.emplace_back(place(random), place(random), 0);
    reach = KvDraw::ViewLongToDocCoord(scene.control, 20) / std::sqrt(2.0);
  }

  kvbench::ControlBenchScene scene;
  std::vector<QyGePoint3d> cursors;
  double reach = 0;
};

Scene& TheScene() {
  static Scene* scene = new Scene();
  return *scene;
}

void BM_PreviewStep(benchmark::State& state) {
  Scene& s = TheScene();
  KvCADPtToLineDimensionWorldDraw preview(QyGePoint3d(0, 0, 0));
  size_t i = 0;
  int found = 0;
  for (auto _ : state) {
    const QyGePoint3d& c = s.cursors[i++ % s.cursors.size()];
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(preview.worldDraw(nullptr, c));
    g_preview.Add(start);
    found += preview.lineFound();
  }
  // The share of steps that found a line: the window must catch some for the step to be fair.
  state.counters["found"] = static_cast<double>(found) / static_cast<double>(state.iterations());
  kvbench::SetRatioCounters(state, "preview", g_preview, "selection", g_selection);
}

void BM_CrossingSelection(benchmark::State& state) {
  Scene& s = TheScene();
  const QyGeVector3d v(s.reach, s.reach, 0);
  size_t i = 0;
  for (auto _ : state) {
    const QyGePoint3d& c = s.cursors[i++ % s.cursors.size()];
    const auto start = std::chrono::steady_clock::now();
    KplDbgSelSet selection;
    benchmark::DoNotOptimize(selection.crossingSelect(c - v, c + v));
    g_selection.Add(start);
  }
  kvbench::SetRatioCounters(state, "preview", g_preview, "selection", g_selection);
}

// In turn, so that both see the machine alike.
BENCHMARK(BM_CrossingSelection)->Unit(benchmark::kMicrosecond)->Iterations(512);
BENCHMARK(BM_PreviewStep)->Unit(benchmark::kMicrosecond)->Iterations(512);
BENCHMARK(BM_CrossingSelection)->Unit(benchmark::kMicrosecond)->Iterations(512);
BENCHMARK(BM_PreviewStep)->Unit(benchmark::kMicrosecond)->Iterations(512);

}  // namespace

int main(int argc, char** argv) {
  return kvbench::RunInTurn(argc, argv, &TheScene, "preview", g_preview, "selection", g_selection);
}
