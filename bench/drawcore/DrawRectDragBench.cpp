// One drag step of "_DrawRect" in a control showing 10^4 lines: the injected mouse move that the
// jig's message cycle takes, its sampler and update and the repaint of the view with the
// rectangle, against the bare work of the same step: the same closed polyline world-drawn into a
// drag graph list (a GraphUnitOpt) and the view repainted. Both run in turn in one case, while the
// command's second-corner drag waits; the summary gives both mean times and their ratio
// (drag / bare).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>

#include "bench/drawcore/ControlBenchScene.h"
#include "cadapi/draw/EntityWorldDrawOption.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/editor/KvOsmodeObject.h"
#include "cadapi/editor/QyEdJig.h"
#include "cadapi/editor/QyEdJigGraphData.h"
#include "cadapi/entities/QyDbPolyline.h"
#include "drawcore/commands/CDrawRectSelJig.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/control/KvDraw.h"
#include "kernel/builder/GraphUnitOpt.h"
#include "kernel/desktop/KvTempDisplayObject.h"
#include "kernel/view/KvViewData.h"
#include "platform/ui/InputInjector.h"
#include "platform/ui/WinMessage.h"

namespace {

constexpr int kLines = 10000;
constexpr int kWidth = 1200;
constexpr int kHeight = 900;

using kvbench::Timer;

Timer g_drag;
Timer g_bare;

struct Scene : kvbench::ControlBenchScene {
  Scene() : ControlBenchScene("kvdrawrect", kWidth, kHeight) {
    // The control completes its creation on a timer, rebuilding the view's display: that
    // happens first, not in the middle of the drag.
    kvbench::SettleControl();
    kvbench::FillShortLines(Document(), kLines);
  }
};

Scene& TheScene() {
  static Scene* scene = new Scene;
  return *scene;
}

// The bare step: the rectangle of the two corners as a closed polyline, world-drawn into the
// graph list after it was emptied, and the view repainted.
void BareStep(KvDocArx* document, QyEdJigGraphData& graph, const QyGePoint3d& first,
              const QyGePoint3d& second) {
  graph.Clear();
  QyDbPolyline rectangle(QyDbPolyline::kLwPolyline);
  const double minX = std::min(first.x, second.x), maxX = std::max(first.x, second.x);
  const double minY = std::min(first.y, second.y), maxY = std::max(first.y, second.y);
  rectangle.addVertexAt(QyGePoint2d(minX, minY));
  rectangle.addVertexAt(QyGePoint2d(minX, maxY));
  rectangle.addVertexAt(QyGePoint2d(maxX, maxY));
  rectangle.addVertexAt(QyGePoint2d(maxX, minY));
  rectangle.setClosed(true);
  EntityWorldDrawOption option(&graph, document->GetDatabase(), false, false, true, 1.0,
                               kQyGiDragDisplay);
  option.WorldDraw(&rectangle, false, QyDbObjectId());
  document->RedrawView();
}

void BM_InTurn(benchmark::State& state) {
  Scene& scene = TheScene();
  KvDocArx* document = scene.Document();
  COcxDlg* control = scene.control;
  InputInjector input(control->GetViewWnd()->GetSafeHwnd(),
                      control->GetDocument()->GetCmdFace()->GetWindow());
  input.SetExhaustedHandler([](const char*) {});
  const QyGePoint3d first(100, 100, 0);
  input.Text(L"100,100").Enter();
  input.Call([&] {
    auto* jig = dynamic_cast<CDrawRectSelJig*>(QyEdJig::s_pCurrentJig);
    if (jig == nullptr || jig->Preview().firstCornerStage) {
      std::fprintf(stderr, "no second-corner drag runs\n");
      std::abort();
    }
    QyEdJigGraphData graph(document->DisplayHandle(), 0);
    KvTempDisplayObjectControlNoBuffer::Append(&graph);
    bool far = true;
    for (auto _ : state) {
      // Every move lands elsewhere, so that every step changes the rectangle.
      const QyGePoint3d target(far ? 900 : 600, far ? 700 : 500, 0);
      kvbench::TimedDragMove(input, *document, target, g_drag);
      const QyGePoint3d corner = jig->Preview().secondCorner;
      kvbench::RequireDraggedTo(corner, target);
      auto start = std::chrono::steady_clock::now();
      BareStep(document, graph, first, corner);
      g_bare.Add(start);
      far = !far;
    }
    KvTempDisplayObjectControlNoBuffer::Del(&graph);
    document->RedrawView();
    input.Esc();
  });
  KvDraw::SendStringToExecute(control, L"_DrawRect", true, false, true, nullptr, false, false);
  input.RunToEnd();
  kvbench::SetRatioCounters(state, "drag_ms", g_drag, "bare_ms", g_bare);
}
BENCHMARK(BM_InTurn)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return kvbench::RunInTurn(argc, argv, &TheScene, "drag", g_drag, "bare", g_bare);
}
