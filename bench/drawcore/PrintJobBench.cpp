// A 10^5-entity drawing that ezdxf writes at the start of the run, read into a control and
// printed whole through KvDraw::Print on A3 at 600 dpi to a PDF printer of the printing stand-in
// (its pages cairo PDF pages, the file written into the printer's folder), against one
// regeneration of the control's drawing plus its display drawn into a page of the same printer
// (the page's picture put into the PDF surface and the file written). Both roads run in turn in
// one case; the summary gives their mean times and the ratio (print / regeneration and page).
// A job of five copies is timed once at the end and reported.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/drawcore/ControlBenchScene.h"
#include "cadapi/database/KvFileModules.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/global/KvRegenExtents.h"
#include "drawcore/commands/KvReadDrawFile.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/output/KvPrintJob.h"
#include "drawcore/output/KvPrintPage.h"
#include "kernel/display/KvDisplay.h"
#include "platform/ui/CDC.h"
#include "platform/ui/UiPrinterTable.h"
#include "platform/ui/WinSpool.h"

namespace {

constexpr int kEntities = 100000;
constexpr wchar_t kPrinter[] = L"Bench PDF";

// Lines, circles, arcs and closed polylines on six coloured layers, 400 a row.
constexpr const char* kScript = R"PY(
import sys, ezdxf
d = ezdxf.new('R2010')
for i in range(6):
    d.layers.add('L%d' % i, color=i + 1)
m = d.modelspace()
n = int(sys.argv[2])
for i in range(n):
    x, y = (i % 400) * 1.6, (i // 400) * 1.2
    a = {'layer': 'L%d' % (i % 6)}
    k = i % 4
    if k == 0:
        m.add_line((x, y), (x + 1.2, y + 0.9), dxfattribs=a)
    elif k == 1:
        m.add_circle((x + 0.6, y + 0.5), 0.4, dxfattribs=a)
    elif k == 2:
        m.add_arc((x + 0.6, y + 0.5), 0.5, 10, 250, dxfattribs=a)
    else:
        m.add_lwpolyline([(x, y), (x + 1, y), (x + 1, y + 0.8), (x, y + 0.8)], close=True,
                         dxfattribs=a)
d.saveas(sys.argv[1])
)PY";

using kvbench::Timer;

Timer g_print, g_regenPage;

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "%s\n", what);
  std::abort();
}

struct Scene : kvbench::ControlBenchScene {
  Scene() : ControlBenchScene("kvprintjob", 1200, 900) {
    out = folder + "/out";
    std::filesystem::create_directory(out);
    UiPrinter pdf;
    pdf.name = kPrinter;
    pdf.driver = L"Bench PDF Driver";
    pdf.port = L"PDF:";
    pdf.kind = UiPrinterKind::PdfFolder;
    pdf.folder = out;
    table = new UiPrinterTableScope(std::vector<UiPrinter>{pdf}, kPrinter);
    const std::string path = folder + "/drawing.dxf";
    kvbench::WriteDrawing(folder, kScript, path, kEntities);
    if (KvDraw::ReadDwg(control, CString(path.c_str()), false, Qycore::kReadAll, nullptr, nullptr,
                        0, nullptr, false, 0) != Kv::kReadDrawOk)
      Fail("the drawing was not read");
  }
  ~Scene() { delete table; }
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  void Empty() const {
    for (const auto& entry : std::filesystem::directory_iterator(out))
      std::filesystem::remove(entry.path());
  }

  std::string out;
  UiPrinterTableScope* table = nullptr;
};

Scene& TheScene() {
  static Scene* scene = new Scene;
  return *scene;
}

// The drawing's whole extents, 640 by 300 units, on A3 portrait with 10 mm margins.
bool PrintWhole(Scene& scene) {
  CRect margins(10, 10, 10, 10);
  return KvDraw::Print(scene.control, QyGePoint3d(0, 0, 0), QyGePoint3d(640, 300, 0), kPrinter,
                       L"A3", 1, &margins, nullptr, nullptr, L"print", 0, 0, nullptr, 0, nullptr,
                       false) == 1;
}

HDC MakeA3() {
  HGLOBAL block = UiMakeDevMode(kPrinter);
  auto* mode = static_cast<DEVMODEW*>(GlobalLock(block));
  mode->dmPaperSize = DMPAPER_A3;
  mode->dmFields |= DM_PAPERSIZE;
  HDC dc = CreateDCW(nullptr, kPrinter, nullptr, mode);
  UiReleaseGlobal(block);
  return dc;
}

// One regeneration, then the control's display drawn into one page of the same printer.
bool RegenAndPage(Scene& scene) {
  KvDocArx* document = scene.Document();
  Kv::Regen(document->QyApDoc(), QyDbObjectId());
  HDC dc = MakeA3();
  CDC* page = CDC::FromHandle(dc);
  DOCINFOW info{};
  info.cbSize = sizeof info;
  info.lpszDocName = L"page";
  bool done = page != nullptr && page->StartDoc(&info) > 0 && page->StartPage() > 0;
  if (done) {
    KvDisplay::UpdateDisplay(document, document->DisplayHandle(), page, 0, 0, nullptr, 0, true,
                             false);
    done = page->EndPage() > 0 && page->EndDoc() > 0;
  }
  DeleteDC(dc);
  return done;
}

void BM_PrintA3(benchmark::State& state) {
  Scene& scene = TheScene();
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    if (!PrintWhole(scene)) {
      state.SkipWithError("the print failed");
      break;
    }
    g_print.Add(start);
    start = std::chrono::steady_clock::now();
    if (!RegenAndPage(scene)) {
      state.SkipWithError("the page failed");
      break;
    }
    g_regenPage.Add(start);
    scene.Empty();
  }
  kvbench::SetRatioCounters(state, "print_ms", g_print, "regen_page_ms", g_regenPage);
}
BENCHMARK(BM_PrintA3)->Unit(benchmark::kMillisecond);

// Five copies in one job, as the print job draws each page anew.
void ReportFiveCopies() {
  Scene& scene = TheScene();
  stuPrintJob job;
  job.dc = MakeA3();
  CDC* page = CDC::FromHandle(job.dc);
  if (page == nullptr) Fail("no A3 page");
  job.paperWidth = page->GetDeviceCaps(HORZSIZE);
  job.paperHeight = page->GetDeviceCaps(VERTSIZE);
  job.margins.left = job.margins.top = job.margins.right = job.margins.bottom = 1000;
  job.scale = std::max(640 / job.PrintableWidth(), 300 / job.PrintableHeight());
  job.copies = 5;
  const auto start = std::chrono::steady_clock::now();
  const bool printed = PrintDrawingJob(scene.Document(), job, false, L"five", 0, nullptr);
  std::printf("five copies: %.0f ms%s\n", kvbench::Seconds(start) * 1e3,
              printed ? "" : " (failed)");
  DeleteDC(job.dc);
  scene.Empty();
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  TheScene();
  benchmark::RunSpecifiedBenchmarks();
  kvbench::PrintRatio("print", g_print, "regen and page", g_regenPage);
  ReportFiveCopies();
  delete &TheScene();
  benchmark::Shutdown();
  return 0;
}
