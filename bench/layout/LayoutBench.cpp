// A sheet with 10 paper-space viewports over 50,000 model lines, each viewport showing about
// 5,000 of them: the sheet regenerated through KvBulidSpaceDataOpt::Do (each viewport finds its
// entities in the model display's search space and draws them into a display of its own)
// against building the display data of the same entities directly, once per viewport, from id
// lists made beforehand. The counter "ns_per_entity" is one round's time over the entities the
// viewports show. A first argument scales the line count down.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbLayout.h"
#include "cadapi/global/KvInitArx.h"
#include "cadapi/layout/QyDbViewport.h"
#include "cadapi/runtime/KvServices.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/draw/KvBulidSpaceDataOpt.h"
#include "cadapi/draw/KvDatabaseDocument.h"
#include "cadapi/draw/QyGiWorldDraw.h"
#include "cadapi/draw/QyGiWorldGeometry.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/display/KvDocBase.h"
#include "kernel/display/KvViewBase.h"
#include "platform/win/Random.h"

// Times two ways of drawing one generated drawing, both reading a single Sheet that is built on
// first use and shared through TheSheet(). main() sets the line divisor first, because the Sheet
// reads it only once, while being built. The Sheet fills model space with BenchSegment lines,
// draws that space, then lays out the viewports and records the ids each one reports. One
// benchmark redraws the paper block, the other feeds the recorded ids straight to the drawing
// call, and Report() divides both times by the same entity count.
class BenchSegment : public QyDbEntity {
  QYRX_DECLARE_MEMBERS(BenchSegment)
 public:
  bool worldDraw(QyGiWorldDraw* draw) override {
    draw->geometry().line(start, end);
    return true;
  }
  // Sorts the two ends per axis, so the box has its low corner first whichever way the segment
  // runs.
  Qycore::ErrorStatus getGeomExtents(QyDbExtents& extents) const override {
    extents = QyDbExtents(QyGePoint3d(std::min(start.x, end.x), std::min(start.y, end.y), 0),
                          QyGePoint3d(std::max(start.x, end.x), std::max(start.y, end.y), 0));
    return Qycore::eOk;
  }
  QyGePoint2d start, end;
};

QYRX_DEFINE_MEMBERS(BenchSegment, QyDbEntity, nullptr)

namespace {

int g_divisor = 1;
constexpr int kViewports = 10;
constexpr double kStripWidth = 100.0;
constexpr double kHeight = 500.0;

struct Sheet {
  Sheet() {
    Kv::InitArx(0, nullptr);
    // Needs the library started by InitArx and comes before the first BenchSegment is created.
    BenchSegment::rxInit(_T("BENCHSEGMENT"), -2, nullptr);
    db = std::make_unique<QyDbDatabase>();
    auto* view = new KvViewBase();
    view->setFramePostion(KvRect{0, 0, 1000, 800});
    doc = new KvDocBase(view);
    // Set before construction ends because DocumentOf() reads it, and TheSheet() has no pointer to
    // hand out until the constructor returns.
    s_sheet = this;
    KvServices::Install({.databaseDocument = &documents});

    KvWinRandom random(11);
    const int lines = 50000 / g_divisor;
    {
      // The inner block destroys this write pointer before model space is drawn below.
      QyDbObjectPointer<QyDbBlockTableRecord> space(db->modelSpace(), QyDb::kForWrite);
      for (int i = 0; i < lines; ++i) {
        auto* line = new BenchSegment();
        // A draw of 32767 gives x = 999 and y = 499, so the end half a unit further on, at 999.5
        // and 499.5, still lies inside the 1000 by 500 model.
        line->start = QyGePoint2d(random.Next() * (kStripWidth * kViewports - 1) / 32767.0,
                                  random.Next() * (kHeight - 1) / 32767.0);
        line->end = QyGePoint2d(line->start.x + 0.5, line->start.y + 0.5);
        space->appendAcDbEntity(line);
        line->close();
      }
    }
    // The model layout's display holds model space, as the document shows it.
    QyDbObjectId modelLayout = db->currentLayoutId();
    KvLayoutViewportComponent* model = QyDbLayoutImp::GetViewprotComponent(modelLayout);
    QyDbObjectId space = db->modelSpace();
    // Has to precede the viewport loop: getEntitys() looks the entities up in the display filled
    // here.
    KvBulidSpaceDataOpt::Do(model->DisplayHandle(), space, nullptr, true, false, 0.0);

    // A paper layout with one viewport per strip of the model.
    QyDbSymbolTable* blocks = nullptr;
    db->getBlockTable(blocks, QyDb::kForWrite);
    auto* record = new QyDbBlockTableRecord();
    record->setName(_T("*Paper_Space"));
    // Fills paperBlock, which the layout, the paper pointer below and the sheet benchmark all use.
    blocks->add(paperBlock, record);
    record->close();
    blocks->close();
    auto* layout = new QyDbLayout();
    layout->setLayoutName(_T("Sheet1"));
    layout->addToLayoutDict(db.get(), paperBlock);
    layout->close();
    QyDbObjectPointer<QyDbBlockTableRecord> paper(paperBlock, QyDb::kForWrite);
    for (int i = 0; i < kViewports; ++i) {
      auto* vp = new QyDbViewport();
      // Viewports are 20 wide at a pitch of 30, so they never overlap: the first covers x 5 to 25,
      // the second 35 to 55.
      vp->setCenterPoint(QyGePoint3d(15 + 30 * i, 60, 0));
      vp->setWidth(20);
      vp->setHeight(100);
      // A view height of 500 on a paper height of 100 is a scale of 1 to 5, so the width of 20
      // shows 100 model units, exactly one strip. Viewport 3 is centred on x = 350 and shows 300
      // to 400. Changing the width, height or strip size alone breaks this match.
      vp->setViewHeight(kHeight);
      vp->setViewCenter(QyGePoint2d(kStripWidth * i + kStripWidth / 2, kHeight / 2));
      vp->setOn();
      QyDbObjectId id;
      paper->appendAcDbEntity(id, vp);
      QyArray<QyDbObjectId> ids;
      vp->getEntitys(ids, true);
      shown.push_back(ids);
      // Adds up list lengths, so a line listed by two viewports counts twice, as it is also drawn
      // twice.
      shownCount += static_cast<size_t>(ids.length());
      vp->close();
    }
    paper.close();
    sheetDisplay = KvDisplay::InitDisplay(nullptr, nullptr);
  }

  // The sheet's document shows its database.
  class Documents : public KvDatabaseDocumentService {
   public:
    KvDocBase* DocumentOf(QyDbDatabase* database, QyDbObjectId& currentSpace) override {
      // Any other database gets no document, and currentSpace is then left untouched.
      if (s_sheet == nullptr || database != s_sheet->db.get()) return nullptr;
      currentSpace = database->modelSpace();
      return s_sheet->doc;
    }
  };
  static inline Documents documents;

  static Sheet* s_sheet;
  std::unique_ptr<QyDbDatabase> db;
  KvDocBase* doc = nullptr;
  QyDbObjectId paperBlock;
  std::vector<QyArray<QyDbObjectId>> shown;
  size_t shownCount = 0;
  void* sheetDisplay = nullptr;
};

Sheet* Sheet::s_sheet = nullptr;

Sheet& TheSheet() {
  // Built inside the first benchmark to run but before its timed loop, and never deleted, so no
  // teardown happens at exit.
  static Sheet* sheet = new Sheet();
  return *sheet;
}

void Report(benchmark::State& state, size_t entities) {
  // The rate flag divides the count by the measured seconds and the invert flag turns that over,
  // giving seconds per entity: 50,000 entities in 10 rounds over 0.5 s is 1e6 per second, so 1e-6
  // s each.
  state.counters["ns_per_entity"] =
      benchmark::Counter(static_cast<double>(entities) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["entities"] = static_cast<double>(entities);
}

void BM_SheetThroughViewports(benchmark::State& state) {
  Sheet& s = TheSheet();
  for (auto _ : state) {
    // A fresh copy each round keeps paperBlock unchanged whatever Do does with its argument.
    QyDbObjectId paper = s.paperBlock;
    KvBulidSpaceDataOpt::Do(s.sheetDisplay, paper, nullptr, false, false, 0.0);
  }
  Report(state, s.shownCount);
}

void BM_SameEntitiesBuiltDirectly(benchmark::State& state) {
  Sheet& s = TheSheet();
  for (auto _ : state) {
    for (const QyArray<QyDbObjectId>& ids : s.shown) {
      // Creating and releasing a display per viewport is part of the measured time here, while the
      // sheet benchmark draws into the same sheetDisplay every round.
      void* display = KvDisplay::InitDisplay(nullptr, nullptr);
      KvBulidSpaceDataOpt::WordDrawEntitysToDisplaySpace(ids, display, s.doc, s.db.get(), 2000,
                                                         -1000.0, 1.0, false, -1.0);
      KvDisplay::Release(display);
    }
  }
  Report(state, s.shownCount);
}

BENCHMARK(BM_SameEntitiesBuiltDirectly)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_SheetThroughViewports)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // Initialize has already removed the benchmark flags it knows, so argv[1] is the divisor. Text
  // that is no number reads as 0 and is raised to 1, which also prevents a division by zero.
  if (argc > 1) g_divisor = std::max(1, std::atoi(argv[1]));
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
