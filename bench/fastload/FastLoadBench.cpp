// The threaded fast load of a large drawing against a plain read followed by a regeneration of
// the document, in the same run: 10^6 lines in model space and a block of 1,000 lines inserted
// 1,000 times.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/editor/QyApDocument.h"
#include "cadapi/fastload/KvArxLoadDwg.h"
#include "cadapi/global/KvInitArx.h"
#include "cadapi/global/KvRegenExtents.h"
#include "dwgbridge/KvReadWriteOpt.h"
#include "dwgbridge/sdk/OdDbBlockReference.h"
#include "dwgbridge/sdk/OdDbHostAppServices.h"
#include "dwgbridge/sdk/OdDbLine.h"
#include "dwgbridge/values/KvOdText.h"
#include "kernel/display/KvDispalyTable.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/view/KvViewData.h"
#include "platform/testing/TempFolder.h"

namespace {

constexpr int kLines = 1000000;
constexpr int kBlockLines = 1000;
constexpr int kInserts = 1000;
constexpr uint32_t kReadContent = KvArxLoadDwg::kDefaultReadContent;

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double>(to - from).count();
}

// The drawing, written once at the start of the run as the kit writes DXF.
struct Drawing {
  kvtest::TempFolder folder{"kvfastload-bench"};
  std::string path = folder.File("big.dxf");
  Drawing() {
    Kv::InitArx(0, nullptr);
    static ExHostAppServices services;
    OdDbDatabasePtr kit = services.createDatabase(true);
    OdSmartPtr<OdDbBlockTableRecord> block = OdDbBlockTableRecord::createObject();
    block->setName(OdString("PART"));
    OdDbObjectId blockId;
    {
      OdDbBlockTablePtr blocks = kit->getBlockTableId().safeOpenObject(true);
      blockId = blocks->add(block.get());
    }
    for (int i = 0; i < kBlockLines; ++i) {
      OdDbLinePtr line = OdDbLine::createObject();
      line->setStartPoint(OdGePoint3d(i % 40, i / 40, 0));
      line->setEndPoint(OdGePoint3d(i % 40 + 0.5, i / 40 + 0.5, 0));
      block->appendOdDbEntity(line.get());
    }
    OdDbBlockTableRecordPtr model(kit->getModelSpaceId().safeOpenObject(true));
    for (int i = 0; i < kLines; ++i) {
      OdDbLinePtr line = OdDbLine::createObject();
      line->setStartPoint(OdGePoint3d(i % 1000, i / 1000, 0));
      line->setEndPoint(OdGePoint3d(i % 1000 + 0.5, i / 1000 + 0.25, 0));
      line->setColorIndex(static_cast<int16_t>(1 + i % 7));
      model->appendOdDbEntity(line.get());
    }
    for (int i = 0; i < kInserts; ++i) {
      OdDbBlockReferencePtr insert = OdDbBlockReference::createObject();
      insert->setBlockTableRecord(blockId);
      insert->setPosition(OdGePoint3d(2000 + (i % 32) * 50, (i / 32) * 50, 0));
      model->appendOdDbEntity(insert.get());
    }
    // The saved view shows the whole drawing, as a drawing saved after a zoom to its extents.
    {
      OdDbViewportTablePtr viewports = kit->getViewportTableId().safeOpenObject();
      OdDbViewportTableRecordPtr active =
          viewports->getAt(OdString("*Active")).safeOpenObject(true);
      active->setCenterPoint(OdGePoint2d(1850, 800));
      active->setHeight(1750);
      active->setAspectRatio(2.2);
    }
    kit->writeFile(OdString(path), OdDb::kDxf, 27);
  }
};

const Drawing& TheDrawing() {
  static const Drawing drawing;
  return drawing;
}

CString Native(const std::string& utf8) { return KvOdText::ToCString(OdString(utf8)); }

// A document with a view window and a current display, as a drawing window has.
std::unique_ptr<KvDocArx> NewDocument() {
  auto doc = std::make_unique<KvDocArx>();
  doc->CreateView(RECT{0, 0, 1600, 1000}, nullptr, 1);
  void* display = doc->DispalyTable()->CreateRecord(nullptr);
  doc->DispalyTable()->SetCurDisplayData(display);
  KvDisplay::ViewData(display)->setViewSize(1600, 1000);
  return doc;
}

// The fast load as the drawing control runs it; the benchmark ticks it instead of a timer.
class BenchLoad : public KvArxLoadDwg {
 public:
  explicit BenchLoad(KvDocArx* document) : KvArxLoadDwg(document), m_document(document) {}
  ~BenchLoad() override { waitStopReead(); }
  void loadDwg() override { start(); }
  void onReadThread() override {
    const Clock::time_point start = Clock::now();
    KvReadOpt read;
    synchronizeData()->setReadReturn(read.fastRead(m_document->DataBase(), this) ? 0 : 3);
    readSeconds = Seconds(start, Clock::now());
  }
  void onRegenThread() override {
    for (;;) {
      waitNewEntity();
      if (KvArxLoadDwgEntity* entry = takeNewEntity()) {
        if (!isStop()) regenEntity(entry);
        delete entry;
        entityDone();
        continue;
      }
      if (isReadFileComplete()) return;
    }
  }
  void onUiTimer() override {}
  void onLoadComplete() override {
    complete = true;
    KvArxLoadDwg::onLoadComplete();
  }
  bool complete = false;
  double readSeconds = 0.0;

 private:
  KvDocArx* m_document;
};

void BM_PlainReadAndRegen(benchmark::State& state) {
  const Drawing& drawing = TheDrawing();
  double total = 0.0;
  for (auto _ : state) {
    std::unique_ptr<KvDocArx> doc = NewDocument();
    const Clock::time_point start = Clock::now();
    KvReadOpt read;
    if (!read.read(doc->DataBase(), Native(drawing.path).GetString(), 64, false, nullptr,
                   kReadContent, nullptr, 0, true, nullptr, false, 0)) {
      state.SkipWithError("the plain read failed");
      return;
    }
    Kv::Regen(doc->QyApDoc(), QyDbObjectId());
    total += Seconds(start, Clock::now());
    state.PauseTiming();
    doc.reset();
    state.ResumeTiming();
  }
  // Nothing is shown before the regeneration has ended.
  state.counters["first_unit_s"] = total / static_cast<double>(state.iterations());
}

void BM_FastLoad(benchmark::State& state) {
  const Drawing& drawing = TheDrawing();
  double first = 0.0;
  double units = 0.0;
  double read = 0.0;
  for (auto _ : state) {
    std::unique_ptr<KvDocArx> doc = NewDocument();
    const Clock::time_point start = Clock::now();
    auto* load = new BenchLoad(doc.get());
    load->setFileName(Native(drawing.path));
    KvLoadDwgDirector& director = KvLoadDwgDirector::Of(doc.get());
    director.startLoad(load);
    bool seen = false;
    while (!load->complete) {
      if (!seen && load->graphData()->readDataCount() > 0) {
        seen = true;
        first += Seconds(start, Clock::now());
      }
      load->timerStep();
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    if (load->synchronizeData()->getRetadReturn() != 0) {
      state.SkipWithError("the fast read failed");
      return;
    }
    units = static_cast<double>(load->graphData()->readDataCount());
    read += load->readSeconds;
    state.PauseTiming();
    KvLoadDwgDirector::Release(doc.get());
    doc.reset();
    state.ResumeTiming();
  }
  state.counters["first_unit_s"] = first / static_cast<double>(state.iterations());
  state.counters["entities_drawn"] = units;
  state.counters["reader_s"] = read / static_cast<double>(state.iterations());
}

}  // namespace

BENCHMARK(BM_PlainReadAndRegen)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->UseRealTime();
BENCHMARK(BM_FastLoad)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->UseRealTime();
BENCHMARK_MAIN();
