// From the start of a program to the first painted drawing: `cadshell FILE` against
// `kvview FILE` on the same 10^5-entity DXF, taken in turn in every iteration on one private
// Xvfb. The clock runs from the start of the process until the screen shows the drawing's blue
// lines over at least kDrawnPixels pixels; the program is then ended. The counters give both
// mean times and their ratio (cadshell / kvview; the aim is at most 1.5).
#include <benchmark/benchmark.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/testing/TempFolder.h"
#include "platform/testing/XWindowPixels.h"
#include "platform/testing/XvfbDisplay.h"

namespace {

constexpr int kEntities = 100000;
// Blue pixels on the screen that count as the drawing painted: far more than a title bar, a
// splash or a tool bar icon shows, far fewer than the drawing's lines cover.
constexpr int kDrawnPixels = 20000;
constexpr int kTimeoutMs = 60000;

// 10^5 blue lines in a 400 x 250 grid of short diagonals, one layer.
constexpr const char* kScript = R"PY(
import sys, ezdxf
d = ezdxf.new('R2010')
m = d.modelspace()
n = int(sys.argv[2])
for i in range(n):
    x, y = i % 400, i // 400
    m.add_line((x, y), (x + 0.8, y + 0.8), dxfattribs={'color': 5})
d.saveas(sys.argv[1])
)PY";

bool IsBlue(uint32_t p) {
  const uint32_t r = p >> 16 & 0xFF, g = p >> 8 & 0xFF, b = p & 0xFF;
  return b >= 160 && r <= 80 && g <= 80;
}

int BluePixels(const kvtest::XWindowPixels& pixels) {
  int count = 0;
  for (const uint32_t p : pixels.rgb) count += IsBlue(p) ? 1 : 0;
  return count;
}

uint32_t RootWindow(const std::string& display) {
  xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
  if (xcb_connection_has_error(connection)) {
    xcb_disconnect(connection);
    return 0;
  }
  const uint32_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
  xcb_disconnect(connection);
  return root;
}

struct Scene {
  kvtest::TempFolder folder{"kvshellstartbench"};
  std::string drawing;
  std::unique_ptr<kvtest::XvfbDisplay> xvfb;
  uint32_t root = 0;

  Scene() {
    // Both programs keep their settings in a home of their own, the same for both.
    const std::string home = folder.MakeFolder("home");
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
    drawing = folder.File("grid.dxf");
    folder.Write("make.py", kScript);
    if (kvtest::RunWithDisplay(
            "", {"/usr/bin/python3", folder.File("make.py"), drawing, std::to_string(kEntities)},
            nullptr, 300000) != 0) {
      std::fprintf(stderr, "python3-ezdxf could not write the drawing\n");
      std::abort();
    }
    xvfb = std::make_unique<kvtest::XvfbDisplay>("1920x1080x24");
    if (!xvfb->Running()) {
      std::fprintf(stderr, "no Xvfb: %s\n", xvfb->Error().c_str());
      std::abort();
    }
    root = RootWindow(xvfb->Name());
    if (root == 0) std::abort();
  }

  // Seconds from the start of the program to the drawing on the screen; negative when it never
  // came within the time.
  double StartToDrawing(const std::string& program) {
    const auto start = std::chrono::steady_clock::now();
    auto client = std::make_unique<kvtest::DisplayClient>(
        xvfb->Name(), std::vector<std::string>{program, drawing});
    if (!client->Started()) return -1;
    const auto end = start + std::chrono::milliseconds(kTimeoutMs);
    double seconds = -1;
    while (std::chrono::steady_clock::now() < end) {
      if (BluePixels(kvtest::ReadXWindow(xvfb->Name(), root)) >= kDrawnPixels) {
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    client.reset();
    // The next start begins on an empty screen.
    for (int i = 0; i < 400 && BluePixels(kvtest::ReadXWindow(xvfb->Name(), root)) > 0; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return seconds;
  }
};

void BM_ShellAgainstViewerStart(benchmark::State& state) {
  static Scene scene;
  double shell = 0, viewer = 0;
  int64_t runs = 0;
  for (auto _ : state) {
    const double v = scene.StartToDrawing(KV_VIEW_PROGRAM);
    const double s = scene.StartToDrawing(KV_SHELL_PROGRAM);
    if (v < 0 || s < 0) {
      state.SkipWithError(v < 0 ? "kvview showed no drawing" : "cadshell showed no drawing");
      break;
    }
    state.SetIterationTime(s);
    viewer += v;
    shell += s;
    ++runs;
  }
  if (runs == 0) return;
  state.counters["cadshell_ms"] = 1000 * shell / static_cast<double>(runs);
  state.counters["kvview_ms"] = 1000 * viewer / static_cast<double>(runs);
  state.counters["ratio"] = shell / viewer;
}
BENCHMARK(BM_ShellAgainstViewerStart)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
