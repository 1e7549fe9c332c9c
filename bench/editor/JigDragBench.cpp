// One drag step of a jig dragging a lightweight polyline of 1,000 vertices: an injected mouse
// move goes through the window-message pump and the jig's message cycle to its sampler and
// update, and the dragged graphics are rebuilt and drawn by XOR twice (the old image off, the
// new one on) onto a 1000 x 1000 view picture. The baseline world-draws the same polyline into
// a builder of pool units directly and frees them again, which every step has to do at least.
// Goal: a step costs at most 1.5 times the baseline.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/editor/QyEdJig.h"
#include "cadapi/editor/QyEdJigGraphData.h"
#include "cadapi/entities/QyDbPolyline.h"
#include "cadapi/global/KvInitArx.h"
#include "cadapi/runtime/KvIdList.h"
#include "cadapi/draw/EntityWorldDrawOption.h"
#include "cadapi/runtime/KvServices.h"
#include "geometry/api/QyGeMatrix3d.h"
#include "kernel/core/KvKernel.h"
#include "kernel/display/KvDispalyTable.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/view/KvViewData.h"
#include "platform/ui/InputInjector.h"

namespace {

constexpr int kVertices = 1000;
constexpr int kSide = 1000;
constexpr int kStepsPerDrag = 100;

class ActiveDatabase : public KvActiveDocument {
 public:
  ActiveDatabase() { KvServices::Exchange<KvActiveDocument>(this); }
  QyDbDatabase* workingDatabase() override { return &database; }
  QyDbHostApplicationServices* appServices() override { return nullptr; }
  QyDbDatabase database;
};

// A polyline moved so that its first vertex follows the cursor: shape 0 is a wave of short
// segments (about 1 pixel each, 800 pixels wide), shape 1 a zig-zag whose segments cross the
// view (400 pixels each), where setting the pixels outweighs everything else.
class PolylineJig : public QyEdJig {
 public:
  explicit PolylineJig(int shape) {
    for (int i = 0; i < kVertices; ++i) {
      const double y =
          shape == 0 ? 500.0 + 50.0 * std::sin(i / 20.0) : (i % 2 == 0 ? 300.0 : 700.0);
      polyline.addVertexAt(QyGePoint2d(100.0 + 0.8 * i, y));
    }
    polyline.setColorIndex(1);
  }
  DragStatus sampler() override {
    QyGePoint3d point;
    const DragStatus status = acquirePoint(point);
    if (status == kNormal) next = point;
    return status;
  }
  bool update() override {
    QyGePoint3d first;
    polyline.getStartPoint(first);
    polyline.transformBy(QyGeMatrix3d::translation(next - first));
    return true;
  }
  QyDbEntity* entity() const override { return const_cast<QyDbPolyline*>(&polyline); }

  QyDbPolyline polyline;
  QyGePoint3d next;
};

struct Scene {
  Scene() {
    Kv::InitArx(0, nullptr);
    active = std::make_unique<ActiveDatabase>();
    doc = new KvDocArx();
    // The document works on the drawing the prompts see.
    doc->SetDatabase(&active->database);
    // The drags take their moves and clicks through the view's window.
    doc->CreateView(RECT{0, 0, kSide, kSide}, nullptr, 1);
    Kv::SetActiveDoc(doc);
    display = doc->DispalyTable()->CreateRecord(nullptr);
    doc->DispalyTable()->SetCurDisplayData(display);
    KvViewData* view = KvDisplay::ViewData(display);
    view->setViewSize(kSide, kSide);
    bool recomputed = false;
    view->ZoomW(QyGePoint3d(0, 0, 0), QyGePoint3d(kSide, kSide, 0), recomputed);
    input = std::make_unique<InputInjector>(doc->GetViewWindow(), doc->GetCmdFace()->GetWindow());
  }
  std::unique_ptr<ActiveDatabase> active;
  KvDocArx* doc = nullptr;
  void* display = nullptr;
  std::unique_ptr<InputInjector> input;
};

Scene& TheScene() {
  static Scene* scene = new Scene();
  return *scene;
}

void BM_JigDragStep(benchmark::State& state) {
  Scene& scene = TheScene();
  PolylineJig jig(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    for (int i = 0; i < kStepsPerDrag; ++i) scene.input->Move(100 + i % 50, 100 + i % 37);
    scene.input->LClick(150, 150);
    if (jig.drag(nullptr, nullptr, 1) != QyEdJig::kNormal) state.SkipWithError("drag failed");
  }
  // One drag is its steps plus the click, the first image and the last clear.
  state.SetItemsProcessed(state.iterations() * (kStepsPerDrag + 1));
  state.counters["steps/drag"] = kStepsPerDrag + 1;
}
BENCHMARK(BM_JigDragStep)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// What a drag costs besides its steps: the first image, the click that ends it and the view's
// redraw at its end. A step alone is (BM_JigDragStep - this) / 100 of the same shape.
void BM_JigDragOfAClick(benchmark::State& state) {
  Scene& scene = TheScene();
  PolylineJig jig(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    scene.input->LClick(150, 150);
    if (jig.drag(nullptr, nullptr, 1) != QyEdJig::kNormal) state.SkipWithError("drag failed");
  }
}
BENCHMARK(BM_JigDragOfAClick)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_WorldDrawIntoBuilder(benchmark::State& state) {
  Scene& scene = TheScene();
  PolylineJig jig(static_cast<int>(state.range(0)));
  QyEdJigDynInputGraphData builder(scene.display);
  for (auto _ : state) {
    for (int i = 0; i <= kStepsPerDrag; ++i) {
      jig.next = QyGePoint3d(100 + i % 50, 100 + i % 37, 0);
      jig.update();
      EntityWorldDrawOption option(&builder, &scene.active->database, false, false, true, 1.0,
                                   kQyGiDragDisplay);
      option.WorldDraw(&jig.polyline, false, QyDbObjectId());
      benchmark::DoNotOptimize(builder.UnitCount());
      builder.Clear();
    }
  }
  state.SetItemsProcessed(state.iterations() * (kStepsPerDrag + 1));
}
BENCHMARK(BM_WorldDrawIntoBuilder)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
