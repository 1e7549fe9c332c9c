// A drag rebuilds every dimension block at every sample: recomputeDimBlock(true) on 10^4
// rotated dimensions in one drawing, against emptying the same number of blocks and appending
// the entities one such block holds (two points, two extension lines, two dimension-line
// parts, two arrow solids and a multi-line text) directly. The counters are rebuilds per
// second and nanoseconds per rebuild; the goal is under 1 ms per rebuild.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/dimension/MakeDimensions.h"
#include "cadapi/dimension/QyDbRotatedDimension.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/entities/QyDbPoint.h"
#include "cadapi/entities/QyDbSolid.h"
#include "cadapi/global/KvInitArx.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/text/QyDbMText.h"

namespace {

constexpr int kDimensions = 10000;

struct Drawing {
  std::unique_ptr<QyDbDatabase> db;
  std::vector<QyDbObjectId> dimensions;
  std::vector<QyDbObjectId> blocks;
};

Drawing& TheDrawing() {
  static Drawing d = [] {
    Kv::InitArx(0, nullptr);
    Drawing made;
    made.db = std::make_unique<QyDbDatabase>(true);
    QyDbObjectPointer<QyDbBlockTableRecord> model(made.db->modelSpace(), QyDb::kForWrite);
    for (int i = 0; i < kDimensions; ++i) {
      const double x = (i % 100) * 20.0, y = (i / 100) * 10.0;
      auto* dim =
          new QyDbRotatedDimension(0.0, QyGePoint3d(x, y, 0), QyGePoint3d(x + 10, y, 0),
                                   QyGePoint3d(x + 5, y + 2, 0), nullptr, made.db->dimstyle());
      QyDbObjectId id;
      model->appendAcDbEntity(id, dim);
      // The first build makes the block; a drag rebuilds blocks that exist.
      dim->recomputeDimBlock(true);
      dim->close();
      made.dimensions.push_back(id);
      QyDbSymbolTable* table = nullptr;
      made.db->getBlockTable(table, QyDb::kForWrite);
      auto* block = new QyDbBlockTableRecord();
      QyDbObjectId blockId;
      table->add(blockId, block);
      table->close();
      block->close();
      made.blocks.push_back(blockId);
    }
    return made;
  }();
  return d;
}

void BM_RecomputeDimBlock(benchmark::State& state) {
  Drawing& d = TheDrawing();
  for (auto _ : state) {
    for (const QyDbObjectId& id : d.dimensions) {
      QyDbObjectPointer<QyDbDimension> dim(id, QyDb::kForWrite);
      benchmark::DoNotOptimize(dim->recomputeDimBlock(true));
    }
  }
  const double n = double(kDimensions) * state.iterations();
  state.counters["rebuilds_per_s"] = benchmark::Counter(n, benchmark::Counter::kIsRate);
  state.counters["ns_per_rebuild"] =
      benchmark::Counter(n, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_AppendSameEntitiesDirectly(benchmark::State& state) {
  Drawing& d = TheDrawing();
  const CString text(_T("\\A1;10.0000"));
  for (auto _ : state) {
    for (const QyDbObjectId& blockId : d.blocks) {
      QyDbObjectPointer<QyDbBlockTableRecord> block(blockId, QyDb::kForWrite);
      std::vector<QyDbObjectId> old;
      QyDbBlockTableRecordIterator* walk = nullptr;
      block->newIterator(walk, true, true);
      for (; walk != nullptr && !walk->done(); walk->step(true, true)) {
        QyDbObjectId id;
        if (walk->getEntityId(id) == Qycore::eOk) old.push_back(id);
      }
      delete walk;
      for (const QyDbObjectId& id : old) {
        QyDbObjectPointer<QyDbEntity> e(id, QyDb::kForWrite);
        if (e.openStatus() == Qycore::eOk) e->erase();
      }
      auto add = [&](QyDbEntity* e) {
        block->appendAcDbEntity(e);
        e->setLayer(_T("0"));
        e->close();
      };
      add(new QyDbPoint(QyGePoint3d(0, 0, 0)));
      add(new QyDbPoint(QyGePoint3d(10, 0, 0)));
      add(new QyDbLine(QyGePoint3d(0, 0.0625, 0), QyGePoint3d(0, 2.18, 0)));
      add(new QyDbLine(QyGePoint3d(10, 0.0625, 0), QyGePoint3d(10, 2.18, 0)));
      add(new QyDbLine(QyGePoint3d(0.18, 2, 0), QyGePoint3d(9.82, 2, 0)));
      add(new QyDbLine(QyGePoint3d(9.82, 2, 0), QyGePoint3d(9.82, 2, 0)));
      add(new QyDbSolid(QyGePoint3d(0, 2, 0), QyGePoint3d(0.18, 1.97, 0),
                        QyGePoint3d(0.18, 2.03, 0), QyGePoint3d(0.18, 2.03, 0)));
      add(new QyDbSolid(QyGePoint3d(10, 2, 0), QyGePoint3d(9.82, 1.97, 0),
                        QyGePoint3d(9.82, 2.03, 0), QyGePoint3d(9.82, 2.03, 0)));
      auto* mtext = new QyDbMText();
      mtext->setLocation(QyGePoint3d(5, 2.18, 0));
      mtext->setTextHeight(0.18);
      mtext->setContents(text.GetString());
      mtext->setAttachment(QyDbMText::kMiddleCenter);
      add(mtext);
    }
  }
  const double n = double(kDimensions) * state.iterations();
  state.counters["rebuilds_per_s"] = benchmark::Counter(n, benchmark::Counter::kIsRate);
  state.counters["ns_per_rebuild"] =
      benchmark::Counter(n, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(BM_RecomputeDimBlock)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AppendSameEntitiesDirectly)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
