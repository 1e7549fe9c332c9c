// One present of a 1920 x 1080 frame that holds a drawing control and five child windows
// (composition of their pictures, the plain look, the paint to the X window and the display's
// round trip) against one cairo_paint of a 1920 x 1080 image to the same X window and the same
// round trip, in the same run on a private Xvfb. The counters give both times and their ratio
// (present / paint; the aim is at most 1.5).
#include <benchmark/benchmark.h>
#include <cairo/cairo-xcb.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/drawcore/ControlBenchScene.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/KvDraw.h"
#include "platform/present/UiPresenter.h"
#include "platform/testing/TempFolder.h"
#include "platform/testing/XvfbDisplay.h"
#include "platform/ui/CWnd.h"
#include "platform/win/Profile.h"

namespace {

constexpr int kWidth = 1920, kHeight = 1080;

// A child window that paints itself in one colour.
class Filled : public CWnd {
 public:
  explicit Filled(COLORREF colour) : m_colour(colour) {}
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_PAINT) {
      CPaintDC dc(this);
      RECT r;
      GetClientRect(&r);
      dc.FillSolidRect(&r, m_colour);
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }

 private:
  COLORREF m_colour;
};

using kvbench::Timer;

struct Scene {
  kvtest::XvfbDisplay xvfb{"1920x1080x24"};
  kvtest::TempFolder folder{"kvpresentbench"};
  std::unique_ptr<UiPresenter> presenter;
  CFrameWnd frame;
  COcxDlg* control = nullptr;
  std::vector<std::unique_ptr<Filled>> children;

  Scene() {
    if (!xvfb.Running()) std::abort();
    presenter = std::make_unique<UiPresenter>(xvfb.Name().c_str());
    if (!presenter->Connected()) std::abort();
    presenter->Install();
    WinSetProfilePath(folder.File("profile.ini"));
    KvDraw::InitKvDraw();
    frame.CreateEx(0, _T("KvBenchFrame"), _T("present bench"), WS_VISIBLE,
                   RECT{0, 0, kWidth, kHeight}, static_cast<CWnd*>(nullptr), 0);
    control = kvbench::MakeControl(frame, kWidth, kHeight);
    control->ShowCommandWindow(true);
    for (int i = 0; i < 5; ++i) {
      children.push_back(std::make_unique<Filled>(RGB(40 * i, 200 - 30 * i, 90)));
      children.back()->CreateEx(0, _T("KvBenchChild"), nullptr, WS_CHILD | WS_VISIBLE,
                                RECT{100 + 300 * i, 100, 340 + 300 * i, 280}, &frame, 10 + i);
    }
    presenter->Present();
    presenter->Sync();
  }
  ~Scene() {
    children.clear();
    kvbench::StopControl(control, frame);
    presenter.reset();
    WinSetProfilePath("");
  }
};

void BM_PresentAgainstOnePaint(benchmark::State& state) {
  static Scene scene;
  static Timer present, paint;
  // The plain paint: an image of the frame's size to the same X window over its own connection.
  xcb_connection_t* conn = xcb_connect(scene.xvfb.Name().c_str(), nullptr);
  xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(conn)).data;
  xcb_visualtype_t* visual = nullptr;
  for (auto d = xcb_screen_allowed_depths_iterator(screen); d.rem && !visual; xcb_depth_next(&d))
    for (auto v = xcb_depth_visuals_iterator(d.data); v.rem; xcb_visualtype_next(&v))
      if (v.data->visual_id == screen->root_visual) visual = v.data;
  const uint32_t xid = scene.presenter->XWindowOf(scene.frame.GetSafeHwnd());
  cairo_surface_t* target = cairo_xcb_surface_create(conn, xid, visual, kWidth, kHeight);
  cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    scene.presenter->Present();
    scene.presenter->Sync();
    present.Add(start);
    start = std::chrono::steady_clock::now();
    cairo_t* cr = cairo_create(target);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, image, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(target);
    free(xcb_get_input_focus_reply(conn, xcb_get_input_focus(conn), nullptr));
    paint.Add(start);
  }
  cairo_surface_destroy(image);
  cairo_surface_destroy(target);
  xcb_disconnect(conn);
  kvbench::SetRatioCounters(state, "present_ms", present, "paint_ms", paint);
}
BENCHMARK(BM_PresentAgainstOnePaint)->Unit(benchmark::kMillisecond)->Iterations(50);

}  // namespace

BENCHMARK_MAIN();
