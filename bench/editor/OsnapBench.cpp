// Object snap and tracking for one mouse move among 100,000 entities: the search asks the
// display's spatial index for the entities under the cursor only, and tracking works over two
// acquired points. The baseline asks every entity of the drawing for its snap points of every
// mode and keeps the nearest, which is what a search without the spatial query costs. N lines,
// arcs and circles (a third each) cross at the cursor; the other entities are short lines
// spread over the rest of the view. OSMODE has every bit. Goal: under 8 ms at N = 1,000 and at
// least 20 times faster than the baseline.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/editor/KvDynamicTrace.h"
#include "cadapi/editor/KvOsmodeObject.h"
#include "cadapi/editor/QyEdImpJigOsnap.h"
#include "cadapi/editor/QyEdJig.h"
#include "cadapi/entities/QyDbArc.h"
#include "cadapi/entities/QyDbCircle.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/global/KvInitArx.h"
#include "cadapi/runtime/KvIdList.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/draw/KvBulidSpaceDataOpt.h"
#include "cadapi/runtime/KvServices.h"
#include "kernel/core/KvKernel.h"
#include "kernel/display/KvDispalyTable.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/view/KvViewData.h"

namespace {

constexpr int kSide = 1000;
constexpr int kEntities = 100000;
const QyGePoint3d kCursor(500.5, 500.5, 0.0);

class ActiveDatabase : public KvActiveDocument {
 public:
  ActiveDatabase() { KvServices::Exchange<KvActiveDocument>(this); }
  QyDbDatabase* workingDatabase() override { return &database; }
  QyDbHostApplicationServices* appServices() override { return nullptr; }
  QyDbDatabase database;
};

class PickJig : public QyEdJig {
 public:
  PickJig() : line(QyGePoint3d(0, 0, 0), QyGePoint3d(1, 1, 0)) {}
  DragStatus sampler() override { return kNormal; }
  bool update() override { return false; }
  QyDbEntity* entity() const override { return const_cast<QyDbLine*>(&line); }
  QyDbLine line;
};

// The Windows run-time generator's sequence, so that every run builds the same drawing.
struct Random {
  uint32_t state = 1;
  double Next() {
    state = state * 214013u + 2531011u;
    return ((state >> 16) & 0x7FFF) / 32768.0;
  }
};

struct Scene {
  explicit Scene(int crossing) {
    Kv::InitArx(0, nullptr);
    active = std::make_unique<ActiveDatabase>();
    doc = new KvDocArx();
    // The document works on the drawing the prompts see.
    doc->SetDatabase(&active->database);
    Kv::SetActiveDoc(doc);
    display = doc->DispalyTable()->CreateRecord(nullptr);
    doc->DispalyTable()->SetCurDisplayData(display);
    KvViewData* view = KvDisplay::ViewData(display);
    view->setViewSize(kSide, kSide);
    bool recomputed = false;
    view->ZoomW(QyGePoint3d(0, 0, 0), QyGePoint3d(kSide, kSide, 0), recomputed);
    QyDbDatabase& db = active->database;
    db.imp()->SysVar().SetOSmode(1023);
    db.imp()->SysVar().SetSysVar(_T("DYNTRACE"), static_cast<int32_t>(1), false);
    QyDbObjectPointer<QyDbBlockTableRecord> space(db.modelSpace(), QyDb::kForWrite);
    auto add = [&](QyDbEntity* entity) {
      QyDbObjectId id;
      space->appendAcDbEntity(id, entity);
      entity->close();
    };
    for (int i = 0; i < crossing; ++i) {
      const double angle = 2 * std::numbers::pi * i / crossing;
      const QyGeVector3d d(std::cos(angle), std::sin(angle), 0.0);
      const double r = 40.0 + i % 50;
      switch (i % 3) {
        case 0:
          add(new QyDbLine(kCursor - d * r, kCursor + d * r));
          break;
        case 1:
          add(new QyDbCircle(kCursor + d * r, QyGeVector3d::kZAxis, r));
          break;
        default:  // an arc through the cursor, a quarter turn around it
          add(new QyDbArc(kCursor + d * r, r, angle + std::numbers::pi - std::numbers::pi / 4,
                          angle + std::numbers::pi + std::numbers::pi / 4));
          break;
      }
    }
    Random random;
    for (int i = crossing; i < kEntities; ++i) {
      double x, y;
      do {
        x = random.Next() * kSide;
        y = random.Next() * kSide;
      } while (std::fabs(x - kCursor.x) < 100 && std::fabs(y - kCursor.y) < 100);
      add(new QyDbLine(QyGePoint3d(x, y, 0), QyGePoint3d(x + 2, y + 1, 0)));
    }
    space->close();
    QyDbObjectId id = db.modelSpace();
    KvBulidSpaceDataOpt::Do(display, id, nullptr, false, false, 0.0);
    jig.imp()->m_document = doc;
    cycle = std::make_unique<QyEdImpJigCyc>(jig.imp(), doc);
    trace.Start(doc);
    // Two acquired points away from the cursor.
    KvTempDisplayObjectControlNoBuffer::Append(
        new KvDynamicTraceObject(display, QyDbObjectId(), QyGePoint3d(200, 300, 0), 1));
    KvTempDisplayObjectControlNoBuffer::Append(
        new KvDynamicTraceObject(display, QyDbObjectId(), QyGePoint3d(800, 700, 0), 1));
  }
  std::unique_ptr<ActiveDatabase> active;
  KvDocArx* doc = nullptr;
  void* display = nullptr;
  PickJig jig;
  std::unique_ptr<QyEdImpJigCyc> cycle;
  KvDynamicTrace trace;
};

Scene& TheScene(int crossing) {
  static Scene* scene = nullptr;
  static int built = -1;
  if (built != crossing) {
    // Each scene is kept: the process ends after the runs.
    scene = new Scene(crossing);
    built = crossing;
  }
  return *scene;
}

void BM_SnapAndTrackPerMove(benchmark::State& state) {
  Scene& scene = TheScene(static_cast<int>(state.range(0)));
  const std::vector<QyDbObjectId> excluded;
  // The cursor as a view client point (y down).
  const QyGePoint3d client(kCursor.x, kSide - kCursor.y, 0.0);
  int snapped = 0;
  for (auto _ : state) {
    QyDbObjectId id;
    QyGePoint3d point;
    int mode = 1;
    scene.cycle->Osnap()->FindSnapPoint(client, nullptr, &excluded, id, point, mode);
    scene.trace.Track(kCursor);
    snapped += !id.isNull();
    benchmark::DoNotOptimize(point);
  }
  state.counters["snapped"] = snapped == static_cast<int>(state.iterations()) ? 1 : 0;
}
BENCHMARK(BM_SnapAndTrackPerMove)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_EveryEntityAskedPerMove(benchmark::State& state) {
  Scene& scene = TheScene(static_cast<int>(state.range(0)));
  QyDbDatabase& db = scene.active->database;
  const QyGeMatrix3d identity;
  for (auto _ : state) {
    double best = -1;
    QyDbObjectPointer<QyDbBlockTableRecord> space(db.modelSpace(), QyDb::kForRead);
    QyDbBlockTableRecordIterator* raw = nullptr;
    space->newIterator(raw);
    std::unique_ptr<QyDbBlockTableRecordIterator> it(raw);
    for (; !it->done(); it->step()) {
      QyDbEntity* entity = nullptr;
      if (it->getEntity(entity, QyDb::kForRead) != Qycore::eOk) continue;
      for (int mode : {3, 1, 2, 4, 5, 7, 10}) {
        QyArray<QyGePoint3d> points;
        QyArray<int> ids;
        if (entity->getOsnapPoints(static_cast<QyDb::OsnapMode>(mode), 0, kCursor, kCursor,
                                   identity, points, ids) != Qycore::eOk)
          continue;
        for (int k = 0; k < points.length(); ++k) {
          const double d = points[k].distanceTo(kCursor);
          if (best < 0 || d < best) best = d;
        }
      }
      entity->close();
    }
    benchmark::DoNotOptimize(best);
  }
}
BENCHMARK(BM_EveryEntityAskedPerMove)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
