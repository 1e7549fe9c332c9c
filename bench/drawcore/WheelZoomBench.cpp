// A control showing 10^6 lines: one wheel notch over its view, handed to the document's message
// manager as the view would (the filters, the input point monitors and the real-time zoom with
// its undo mark, previous-view entry and reactor), against the bare work of the same notch: the
// viewport record's zoom by 1.5 about the same point and KvDisplay::UpdateDisplay. Notches go in
// and out by turns so that the view stays where it started. The summary gives both mean times,
// taken in turn in one case, and their ratio (wheel / bare).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "bench/drawcore/ControlBenchScene.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbLayout.h"
#include "cadapi/database/QyDbViewTable.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/control/KvDraw.h"
#include "kernel/builder/GraphUnitOpt.h"
#include "kernel/desktop/KvMessageManager.h"
#include "kernel/desktop/KvViewDataServices.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/view/KvViewData.h"

namespace {

constexpr int kLines = 1000000;
constexpr int kWidth = 1200;
constexpr int kHeight = 900;
constexpr int kX = 500;
constexpr int kY = 400;

using kvbench::Timer;

Timer g_wheel;
Timer g_bare;

struct Scene : kvbench::ControlBenchScene {
  Scene() : ControlBenchScene("kvwheel", kWidth, kHeight) { Fill(); }

  // 10^6 short lines of random places in the view's window, one drawing unit a pixel.
  void Fill() { kvbench::FillShortLines(Document(), kLines); }
};

Scene& TheScene() {
  static Scene* scene = new Scene;
  return *scene;
}

// The notch as the view hands it on: the wheel message at the screen point.
void Wheel(KvDocArx* document, short delta) {
  POINT at{kX, kY};
  ClientToScreen(document->GetViewWindow(), &at);
  MSG msg{document->GetViewWindow(),
          WM_MOUSEWHEEL,
          static_cast<WPARAM>(static_cast<WORD>(delta)) << 16,
          MAKELPARAM(at.x, at.y),
          0,
          POINT{0, 0}};
  Kv::GetDocMessageManager(document)->ViewMsg(msg);
}

// The bare work of the notch.
void BareZoom(KvDocArx* document, bool in) {
  KvViewData* view = document->ViewData();
  const double scale = view->DlongToVlong(1.0);
  QyGePoint2d centre(KvViewDataServices::VxToDx(*view, kX, kY),
                     KvViewDataServices::VyToDy(*view, kX, kY));
  bool changed = false;
  {
    QyDbObjectPointer<QyDbAbstractViewTableRecord> record(
        QyDbLayoutImp::GetActiveViewportId(document->GetDatabase()->currentLayoutId()),
        QyDb::kForWrite);
    record->viewImp()->Zoom(in ? scale * 1.5 : scale / 1.5, &centre, changed);
  }
  KvDisplay::UpdateDisplay(document, document->DisplayHandle(), nullptr, 0, 0, nullptr, 0, true,
                           false);
}

void BM_InTurn(benchmark::State& state) {
  KvDocArx* document = TheScene().Document();
  // The notch must be a zoom, or the case would time a message that is only looked at.
  const double before = document->ViewData()->DlongToVlong(1.0);
  Wheel(document, 120);
  if (!(document->ViewData()->DlongToVlong(1.0) > before * 1.49)) std::abort();
  Wheel(document, -120);
  bool in = true;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    Wheel(document, in ? 120 : -120);
    g_wheel.Add(start);
    start = std::chrono::steady_clock::now();
    BareZoom(document, in);
    g_bare.Add(start);
    in = !in;
  }
}
BENCHMARK(BM_InTurn)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return kvbench::RunInTurn(argc, argv, &TheScene, "wheel", g_wheel, "bare", g_bare);
}
