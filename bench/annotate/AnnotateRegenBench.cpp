// Regenerating 10^4 aligned and 10^4 polygon-area dimensions (six vertices each) through
// KvBulidSpaceDataOpt::Do, each dimension exploding itself into its lines and texts as it draws,
// against a database holding those same pieces as plain lines and texts. Both rebuild the same
// display from a reset; the two are timed in turn and the last line gives their ratio
// (dimensions / pieces). A control gives the texts their height (12 of its pixels).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>

#include "bench/drawcore/ControlBenchScene.h"
#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/draw/KvBulidSpaceDataOpt.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "drawcore/control/KvDraw.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/view/KvViewData.h"
#include "plugins/annotate/AnnotateClasses.h"
#include "plugins/annotate/KvCADAlignedDimension.h"
#include "plugins/annotate/KvCADArecDimension.h"

namespace {

constexpr int kEach = 10000;
// Side of the square that holds the grid: 100 columns by 100 rows of cells 100 units wide.
constexpr double kSide = 10000.0;

// Each timer is shared by both rounds of its benchmark, so the final ratio covers all the
// regenerations of a side.
kvbench::Timer g_dimensions;
kvbench::Timer g_pieces;

// Builds both databases and the display once, outside the timed loops, so that the benchmarks
// measure regeneration alone.
struct Scene {
  Scene() : scene("annotateregen", 1000, 1000) {
    KvDraw::SetCurOcxHandle(scene.control);
    annotate::RegisterDimensionClasses();
    dimensions = std::make_unique<QyDbDatabase>();
    pieces = std::make_unique<QyDbDatabase>();
    QyDbObjectPointer<QyDbBlockTableRecord> dimSpace(dimensions->modelSpace(), QyDb::kForWrite);
    QyDbObjectPointer<QyDbBlockTableRecord> pieceSpace(pieces->modelSpace(), QyDb::kForWrite);
    // Explodes the dimension first and stores the parts in the other database, then stores the
    // dimension itself. Both sides therefore come from the same objects, and each entity is closed
    // once it has been appended.
    const auto add = [&](QyDbEntity* dimension) {
      QyArray<void*> parts;
      dimension->explode(parts);
      for (void* part : parts) {
        auto* entity = static_cast<QyDbEntity*>(part);
        pieceSpace->appendAcDbEntity(entity);
        entity->close();
      }
      dimSpace->appendAcDbEntity(dimension);
      dimension->close();
    };
    for (int i = 0; i < kEach; ++i) {
      // Integer division gives the row: i = 250 lands in column 50, row 2, at x = 5000, y = 200.
      // The last cell starts at 9900, 9900, so the grid ends at kSide.
      const double x = (i % 100) * 100.0, y = (i / 100) * 100.0;
      auto* aligned = new KvCADAlignedDimension();
      aligned->setPoint1({x, y, 0});
      aligned->setPoint2({x + 40, y + 10, 0});
      aligned->setPoint3({x + 15, y + 30, 0});
      add(aligned);
      auto* polygon = new KvCADArecDimension();
      QyArray<QyGePoint3d> vertices;
      // 1.047 is about a third of pi, so the six vertices form a nearly regular hexagon of radius
      // 20 round the middle of the cell.
      for (int k = 0; k < 6; ++k)
        vertices.append({x + 50 + 20 * std::cos(k * 1.047), y + 50 + 20 * std::sin(k * 1.047), 0});
      (void)polygon->setVertices(vertices);
      polygon->setTextPosition({x + 50, y + 50, 0});
      add(polygon);
    }
    // Both spaces were opened for write and are closed here, before any regeneration works on
    // them.
    dimSpace.close();
    pieceSpace.close();
    display = KvDisplay::InitDisplay(nullptr, nullptr);
    KvViewData* view = KvDisplay::ViewData(display);
    view->setViewSize(1000, 1000);
    bool recomputed = false;
    // Fits the whole grid into the square view, 10 units to a pixel, so that both sides have all
    // their entities in sight.
    view->ZoomW(QyGePoint3d(0, 0, 0), QyGePoint3d(kSide, kSide, 0), recomputed);
  }

  // Declared first, so it is built before the databases and destroyed after them.
  kvbench::ControlBenchScene scene;
  std::unique_ptr<QyDbDatabase> dimensions;
  std::unique_ptr<QyDbDatabase> pieces;
  void* display = nullptr;
};

Scene& TheScene() {
  static Scene* scene = new Scene();
  return *scene;
}

// Shared body of both benchmarks: only the database and the timer differ. The timer is fed by hand
// for the ratio, alongside the library's own timing.
void Regen(benchmark::State& state, QyDbDatabase& database, kvbench::Timer& timer) {
  Scene& s = TheScene();
  QyDbObjectId space = database.modelSpace();
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    KvBulidSpaceDataOpt::Do(s.display, space, nullptr, false, false, 0.0);
    benchmark::DoNotOptimize(KvDisplay::TraitsSearchSpace(s.display)->IsAllVboobject());
    timer.Add(start);
  }
}

void BM_RegenDimensions(benchmark::State& state) {
  Regen(state, *TheScene().dimensions, g_dimensions);
  // In the first round of pieces the dimensions timer is still empty; the ratio means something
  // once both sides have run.
  kvbench::SetRatioCounters(state, "dimensions", g_dimensions, "pieces", g_pieces);
}

void BM_RegenTheirPieces(benchmark::State& state) {
  Regen(state, *TheScene().pieces, g_pieces);
  kvbench::SetRatioCounters(state, "dimensions", g_dimensions, "pieces", g_pieces);
}

// In turn, so that both see the machine alike.
BENCHMARK(BM_RegenTheirPieces)->Unit(benchmark::kMillisecond)->Iterations(3);
// The fixed count gives each side two rounds of three, six regenerations in all.
BENCHMARK(BM_RegenDimensions)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RegenTheirPieces)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RegenDimensions)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // Builds the scene up front, so that its cost does not fall into the first benchmark.
  TheScene();
  benchmark::RunSpecifiedBenchmarks();
  kvbench::PrintRatio("dimensions", g_dimensions, "pieces", g_pieces);
  // The static pointer is not reset, so TheScene() must not be used after this.
  delete &TheScene();
  benchmark::Shutdown();
  return 0;
}
