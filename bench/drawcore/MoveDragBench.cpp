// One drag frame of "_Move" over 10^4 mixed entities (lines, circles, arcs, polylines and
// multi-line texts) in a control: the injected mouse move that the jig's message cycle takes, its
// sampler, the preview drawn a copy at a time (each copy copied afresh and moved) and the view
// repainted, against the bare work of the same frame: clones made once, each moved by the
// frame's step with transformBy and world-drawn into a drag graph list, and the view repainted.
// Both run in turn in one case while the command's target drag waits; the summary gives both
// mean times and their ratio (drag / bare).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

#include "bench/drawcore/ControlBenchScene.h"
#include "cadapi/draw/EntityWorldDrawOption.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/editor/KvOsmodeObject.h"
#include "cadapi/editor/QyEdJig.h"
#include "cadapi/editor/QyEdJigGraphData.h"
#include "cadapi/entities/QyDbArc.h"
#include "cadapi/entities/QyDbCircle.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/entities/QyDbPolyline.h"
#include "cadapi/runtime/KplDbgUtils.h"
#include "cadapi/text/QyDbMText.h"
#include "drawcore/commands/CMoveEntitysJig.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/control/KvDraw.h"
#include "kernel/desktop/KvTempDisplayObject.h"
#include "kernel/view/KvViewData.h"
#include "platform/ui/InputInjector.h"
#include "platform/ui/WinMessage.h"

namespace {

constexpr int kEntities = 10000;
constexpr int kWidth = 1200;
constexpr int kHeight = 900;

using kvbench::Timer;

Timer g_drag;
Timer g_bare;

// One of five kinds by turn, at a random place in the view.
QyDbEntity* MakeEntity(int i, std::mt19937& random) {
  std::uniform_real_distribution<double> x(20, kWidth - 20), y(20, kHeight - 20), d(2, 15);
  const QyGePoint3d at(x(random), y(random), 0);
  switch (i % 5) {
    case 0:
      return new QyDbLine(at, at + QyGeVector3d(d(random), d(random), 0));
    case 1:
      return new QyDbCircle(at, QyGeVector3d::kZAxis, d(random));
    case 2:
      return new QyDbArc(at, d(random), 0.3, 2.5);
    case 3: {
      auto* polyline = new QyDbPolyline(QyDbPolyline::kLwPolyline);
      for (int k = 0; k < 4; ++k)
        polyline->addVertexAt(QyGePoint2d(at.x + d(random), at.y + d(random)));
      return polyline;
    }
    default: {
      auto* text = new QyDbMText();
      text->setContents(_T("Text"));
      text->setTextHeight(4);
      text->setLocation(at);
      return text;
    }
  }
}

struct Scene : kvbench::ControlBenchScene {
  Scene() : ControlBenchScene("kvmovedrag", kWidth, kHeight) {
    // The control completes its creation on a timer, rebuilding the view's display: that
    // happens first, not in the middle of the drag.
    kvbench::SettleControl();
    // One drawing unit a pixel from the origin, as the entities are placed.
    KvViewData* view = Document()->ViewData();
    bool recomputed = false;
    view->ZoomW(QyGePoint3d(0, 0, 0), QyGePoint3d(view->GetVxlong(), view->GetVylong(), 0),
                recomputed);
    std::mt19937 random(83);
    QyDbDatabase* database = Document()->GetDatabase();
    for (int i = 0; i < kEntities; ++i) {
      QyDbEntity* entity = MakeEntity(i, random);
      if (KplDbgUtils::addToCurrentSpace(entity, database) != Qycore::eOk) std::abort();
      ids.append(entity->objectId());
      entity->close();
    }
    KvDraw::UpdateDisplay(control);
  }
  QyArray<QyDbObjectId> ids;
};

Scene& TheScene() {
  static Scene* scene = new Scene;
  return *scene;
}

// The bare frame: each clone moved by the step since the last frame and world-drawn into the
// graph list after it was emptied, and the view repainted.
void BareFrame(KvDocArx* document, QyEdJigGraphData& graph,
               const std::vector<std::unique_ptr<QyDbEntity>>& clones, const QyGeVector3d& step) {
  graph.Clear();
  const QyGeMatrix3d move = QyGeMatrix3d::translation(step);
  EntityWorldDrawOption option(&graph, document->GetDatabase(), false, false, true, 1.0,
                               kQyGiDragDisplay);
  for (const std::unique_ptr<QyDbEntity>& clone : clones) {
    clone->transformBy(move);
    option.WorldDraw(clone.get(), false, QyDbObjectId());
  }
  document->RedrawView();
}

void BM_InTurn(benchmark::State& state) {
  Scene& scene = TheScene();
  KvDocArx* document = scene.Document();
  COcxDlg* control = scene.control;
  InputInjector input(control->GetViewWnd()->GetSafeHwnd(),
                      control->GetDocument()->GetCmdFace()->GetWindow());
  input.SetExhaustedHandler([](const char*) {});
  if (KvDraw::AddCurrentSelect(control, scene.ids, 0, 0) != 1) std::abort();
  input.Text(L"600,450").Enter();
  input.Call([&] {
    auto* jig = dynamic_cast<CMoveEntitysJig*>(QyEdJig::s_pCurrentJig);
    if (jig == nullptr || jig->Preview() == nullptr ||
        jig->Preview()->CopyCount() != static_cast<size_t>(kEntities)) {
      std::fprintf(stderr, "no move drag of every entity runs\n");
      std::abort();
    }
    std::vector<std::unique_ptr<QyDbEntity>> clones;
    for (int32_t i = 0; i < scene.ids.length(); ++i) {
      QyDbObject* source = nullptr;
      if (Kv::qydbOpenQyDbObject(source, scene.ids[i], QyDb::kForRead) != Qycore::eOk) std::abort();
      clones.emplace_back(QyDbEntity::cast(static_cast<QyDbObject*>(source->clone())));
      source->close();
    }
    QyEdJigGraphData graph(document->DisplayHandle(), 0);
    KvTempDisplayObjectControlNoBuffer::Append(&graph);
    bool far = true;
    QyGePoint3d last(600, 450, 0);
    for (auto _ : state) {
      // Every move lands elsewhere, so that every frame moves the copies.
      const QyGePoint3d target(far ? 700 : 650, far ? 500 : 420, 0);
      kvbench::TimedDragMove(input, *document, target, g_drag);
      const QyGePoint3d current = jig->Preview()->CurrentPoint();
      kvbench::RequireDraggedTo(current, target);
      auto start = std::chrono::steady_clock::now();
      BareFrame(document, graph, clones, current - last);
      g_bare.Add(start);
      last = current;
      far = !far;
    }
    KvTempDisplayObjectControlNoBuffer::Del(&graph);
    document->RedrawView();
    input.Esc();
  });
  KvDraw::SendStringToExecute(control, L"_Move", true, false, true, nullptr, false, false);
  input.RunToEnd();
  kvbench::SetRatioCounters(state, "drag_ms", g_drag, "bare_ms", g_bare);
}
BENCHMARK(BM_InTurn)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return kvbench::RunInTurn(argc, argv, &TheScene, "drag", g_drag, "bare", g_bare);
}
