// Fifty DXFs of 2,000 lines and 200 circles each converted to PDF by the batch conversion's
// progress dialog (tick 0, its timers sent in turn as they fall due, so that no waiting is
// timed) against the same reads and PDF writes in a plain loop in one control. The counters give
// the ratio; the goal is at most 1.2.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/drawcore/ControlBenchScene.h"
#include "cadapi/database/KvFileModules.h"
#include "drawcore/control/KvDraw.h"
#include "platform/ui/CDialog.h"
#include "plugins/cadtools/cut/CKvShowRateDialog.h"
#include "plugins/cadtools/cut/KvResourceScope.h"

namespace {

constexpr int kFiles = 50;

constexpr const char* kScript = R"PY(
import sys, ezdxf
d = ezdxf.new('R2010')
m = d.modelspace()
n = int(sys.argv[2])
for i in range(n):
    x, y = (i * 37) % 1000, (i * 91) % 700
    m.add_line((x, y), (x + 20, y + 10), dxfattribs={'color': 1 + i % 7})
for i in range(n // 10):
    m.add_circle(((i * 53) % 1000, (i * 29) % 700), 5 + i % 7)
d.saveas(sys.argv[1])
)PY";

kvbench::Timer g_dialog;
kvbench::Timer g_loop;

struct Scene : kvbench::ControlBenchScene {
  std::vector<CString> files;
  std::string dialogOut, loopOut;

  Scene() : ControlBenchScene("kvbatchpdf", 800, 600) {
    const std::string first = folder + "/d0.dxf";
    kvbench::WriteDrawing(folder, kScript, first, 2000);
    files.emplace_back(first.c_str());
    for (int i = 1; i < kFiles; ++i) {
      const std::string path = folder + "/d" + std::to_string(i) + ".dxf";
      std::filesystem::copy_file(first, path);
      files.emplace_back(path.c_str());
    }
    dialogOut = folder + "/dialog";
    loopOut = folder + "/loop";
    std::filesystem::create_directories(dialogOut);
    std::filesystem::create_directories(loopOut);
    KvDraw::SetProfileInt(CKvShowRateDialog::kTickEntry, 0, CKvShowRateDialog::kSection);
    KvDraw::SetCurOcxHandle(control);
  }
};

Scene& TheScene() {
  static Scene* scene = new Scene();
  return *scene;
}

int ThroughTheDialog(Scene& scene) {
  CKvShowRateDialog rate(false, CString(scene.dialogOut.c_str()), scene.files, _T("pdf"), CString(),
                         nullptr);
  UiDialogScript script;
  script.Then([&](CDialog& d) {
    d.SendMessage(WM_TIMER, CKvShowRateDialog::kStartTimer, 0);
    for (int i = 0; i <= kFiles; ++i) d.SendMessage(WM_TIMER, CKvShowRateDialog::kFileTimer, 0);
    d.EndDialog(IDOK);
  });
  WinMessageBoxScript boxes;
  const KvResourceScope resources;
  (void)rate.DoModal();
  return rate.converted();
}

int InALoop(Scene& scene) {
  int written = 0;
  for (const CString& file : scene.files) {
    if (KvDraw::ReadDwg(scene.control, file, true, Qycore::kReadAll, nullptr, nullptr, 0, nullptr,
                        false, 0) == 0)
      continue;
    const int slash = file.ReverseFind(_T('/'));
    CString target = CString(scene.loopOut.c_str()) + file.Mid(slash);
    target = target.Left(target.GetLength() - 3) + _T("pdf");
    if (KvDraw::SaveDwg(scene.control, target, nullptr, 409, nullptr, nullptr) != 0) ++written;
  }
  return written;
}

void BM_BatchPdfAgainstAPlainLoop(benchmark::State& state) {
  Scene& scene = TheScene();
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    if (ThroughTheDialog(scene) != kFiles) state.SkipWithError("the dialog missed files");
    g_dialog.Add(start);
    start = std::chrono::steady_clock::now();
    if (InALoop(scene) != kFiles) state.SkipWithError("the loop missed files");
    g_loop.Add(start);
  }
  kvbench::SetRatioCounters(state, "dialog_ms", g_dialog, "loop_ms", g_loop);
}
BENCHMARK(BM_BatchPdfAgainstAPlainLoop)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  return kvbench::RunInTurn(argc, argv, &TheScene, "batch dialog", g_dialog, "plain loop", g_loop);
}
