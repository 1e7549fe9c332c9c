/*
 * Sets up a drawing control in a host window with a temporary folder of its own, and gives
 * benchmarks the timing, message pumping, dragging and drawing helpers they use around it. The
 * scene's constructor builds folder, profile path, draw module, host and control in that order,
 * and its destructor stops the control before it removes the folder. Queued window messages are
 * handled when one of the two pumps runs on the calling thread. A folder, control or script that
 * fails aborts the process, so that no figures come from a half-built scene.
 */
#include "bench/drawcore/ControlBenchScene.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "cadapi/editor/KvDocArx.h"
#include "cadapi/editor/KvOsmodeObject.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/control/KvDraw.h"
#include "kernel/builder/GraphUnitOpt.h"
#include "kernel/desktop/KvMessageCycle.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/view/KvViewData.h"
#include "platform/ui/InputInjector.h"
#include "platform/ui/WinMessage.h"
#include "platform/win/Profile.h"

namespace kvbench {

double Seconds(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Zooms to as many drawing units as the view has pixels, so that one unit is one pixel: 800 x 600
// shows (0, 0) to (800, 600). Returns null if the view can't be created.
KvViewData* OpenPixelView(KvDocArx& doc, int width, int height) {
  if (doc.CreateView(RECT{0, 0, width, height}, nullptr, 1) != 1) return nullptr;
  KvViewData* view = doc.ViewData();
  bool recomputed = false;
  view->setViewSize(width, height);
  view->ZoomW(QyGePoint3d(0, 0, 0), QyGePoint3d(width, height, 0), recomputed);
  return view;
}

// Pumps for the whole time given, even when the queue is empty, so that messages arriving late are
// still handled.
void SettleControl(double seconds) {
  const auto start = std::chrono::steady_clock::now();
  while (Seconds(start) < seconds) {
    MSG m{};
    while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE))
      if (!UiPreTranslateMessage(&m)) DispatchMessage(&m);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

// Returns as soon as the queue is empty. Messages for the current cycle's view window go to the
// cycle instead of being dispatched.
void DrainToMessageCycle() {
  KvMessageCycle* cycle = Kv::MessageCycleManager()->GetCurrentMessageCycle();
  MSG m{};
  while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
    if (cycle != nullptr && m.hwnd != nullptr && m.hwnd == cycle->ViewWindow())
      cycle->ViewMsg(m);
    else if (!UiPreTranslateMessage(&m))
      DispatchMessage(&m);
  }
}

void TimedDragMove(InputInjector& input, KvDocArx& document, const QyGePoint3d& target,
                   Timer& timer) {
  // Converted before the clock starts, so the time covers just the move and the handling of its
  // messages.
  const QyGePoint3d pixel = KvTempObjects::DrawingToClient(*document.ViewData(), target);
  const auto start = std::chrono::steady_clock::now();
  input.Move(static_cast<int>(pixel.x), static_cast<int>(pixel.y));
  input.ApplyNextStep();
  DrainToMessageCycle();
  timer.Add(start);
}

void RequireDraggedTo(const QyGePoint3d& got, const QyGePoint3d& target) {
  // A difference of exactly 1 on an axis still passes: for a target x of 100, 101 is accepted and
  // 101.5 aborts. z is not compared.
  if (!(std::abs(got.x - target.x) > 1.0 || std::abs(got.y - target.y) > 1.0)) return;
  std::fprintf(stderr, "the move gave (%g, %g), not (%g, %g)\n", got.x, got.y, target.x, target.y);
  std::abort();
}

void SetRatioCounters(benchmark::State& state, const char* firstName, const Timer& first,
                      const char* secondName, const Timer& second) {
  state.counters[firstName] = first.Get() * 1e3;
  state.counters[secondName] = second.Get() * 1e3;
  // The ratio is first over second, 30 ms against 12 ms giving 2.5, and 0 when the second timer
  // has no time to divide by.
  state.counters["ratio"] = second.Get() > 0 ? first.Get() / second.Get() : 0.0;
}

void PrintRatio(const char* firstName, const Timer& first, const char* secondName,
                const Timer& second) {
  if (second.Get() > 0.0)
    std::printf("%s %.2f ms, %s %.2f ms, ratio %.2f\n", firstName, first.Get() * 1e3, secondName,
                second.Get() * 1e3, first.Get() / second.Get());
}

COcxDlg* MakeControl(CWnd& parent, int width, int height) {
  const RECT rect{0, 0, width, height};
  auto* control = static_cast<COcxDlg*>(KvDraw::DoInner2(&rect, &parent, L""));
  if (control == nullptr) std::abort();
  return control;
}

// Further controls must be freed before this call, since it also shuts down the draw module they
// share.
void StopControl(COcxDlg* control, CWnd& parent) {
  KvDraw::FreeKvDrawMem(control);
  KvDraw::UnInitKvDraw();
  parent.DestroyWindow();
}

void WriteDrawing(const std::string& folder, const char* script, const std::string& path,
                  int count) {
  const std::string scriptPath = folder + "/make.py";
  FILE* file = std::fopen(scriptPath.c_str(), "w");
  if (file == nullptr) std::abort();
  std::fputs(script, file);
  // Closing flushes the script to disk before Python opens it.
  std::fclose(file);
  const std::string command =
      "/usr/bin/python3 " + scriptPath + " " + path + " " + std::to_string(count);
  if (std::system(command.c_str()) != 0) std::abort();
}

ControlBenchScene::ControlBenchScene(const char* prefix, int width, int height) {
  std::string name = std::string("/tmp/") + prefix + ".XXXXXX";
  // mkdtemp replaces the X's in place, so name holds the real path afterwards.
  if (::mkdtemp(name.data()) == nullptr) std::abort();
  folder = name;
  // Set before the draw module starts, so that its start already sees the scene's own profile.
  WinSetProfilePath(folder + "/profile.ini");
  KvDraw::InitKvDraw();
  host.CreateEx(0, _T("KvHost"), nullptr, WS_VISIBLE, RECT{0, 0, width, height},
                static_cast<CWnd*>(nullptr), 0);
  control = MakeControl(host, width, height);
}

ControlBenchScene::~ControlBenchScene() {
  StopControl(control, host);
  WinSetProfilePath("");
  std::filesystem::remove_all(folder);
}

KvDocArx* ControlBenchScene::Document() const { return control->GetDocument(); }

void FillLines(KvDocArx* document, const DrawLines& draw) {
  void* display = document->DisplayHandle();
  KvViewData* view = KvDisplay::ViewData(display);
  const double w = view->GetVxlong();
  const double h = view->GetVylong();
  bool recomputed = false;
  view->ZoomW(QyGePoint3d(0, 0, 0), QyGePoint3d(w, h, 0), recomputed);
  KvDisplay::ReSetSpaceData(display);
  // The fixed seed makes runs of one build draw the same lines.
  std::mt19937 random(83);
  GraphUnitOptForSearchSpace builder(display);
  Kv::stuDisplayParam colour;
  colour.color.bytes[0] = 255;
  colour.color.bytes[1] = colour.color.bytes[2] = 0;
  builder.ReInitOpt(1);
  builder.SetDisplayParam(&colour);
  draw(builder, random, w, h);
}

void FillShortLines(KvDocArx* document, int count) {
  FillLines(document,
            [count](GraphUnitOptForSearchSpace& builder, std::mt19937& random, double w, double h) {
              std::uniform_real_distribution<double> x(0.0, w);
              std::uniform_real_distribution<double> y(0.0, h);
              // Each end lies within 20 units of its start on both axes, so a line is at most
              // about 28.3 long and may reach 20 units outside the view.
              std::uniform_real_distribution<double> d(-20.0, 20.0);
              for (int i = 0; i < count; ++i) {
                const QyGePoint2d a(x(random), y(random));
                builder.Line(a, QyGePoint2d(a.x + d(random), a.y + d(random)));
              }
            });
}

}  // namespace kvbench
