// Drawing 10^4 dimensions whose blocks exist already (each block three lines) through the
// dimension's temporary block reference, against opening the same blocks and drawing their
// entities directly through a coordinate-system sink; and the 67 variable getters on 10^3
// dimensions with 20 overrides each, against the same number of look-ups by group code on the
// style record. The counters are per dimension drawn and per getter call.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbDimStyleTable.h"
#include "cadapi/dimension/QyDbRotatedDimension.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/global/KvInitArx.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/draw/QyGiWorldDraw.h"
#include "cadapi/draw/QyGiWorldGeometry.h"
#include "cadapi/draw/QyGiWorldGeometryImpWithEcs.h"

namespace {

constexpr int kDrawn = 10000;
constexpr int kMeasured = 1000;

// A sink that only counts what reaches it.
class CountingGeometry : public QyGiWorldGeometryImp {
 public:
  CountingGeometry() : QyGiWorldGeometryImp(nullptr) {}
  bool line(const QyGePoint3d&, const QyGePoint3d&) override {
    ++lines;
    return true;
  }
  long lines = 0;
};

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
    for (int i = 0; i < kDrawn; ++i) {
      QyDbSymbolTable* table = nullptr;
      made.db->getBlockTable(table, QyDb::kForWrite);
      auto* block = new QyDbBlockTableRecord();
      QyDbObjectId blockId;
      table->add(blockId, block);
      table->close();
      for (int k = 0; k < 3; ++k) {
        auto* line = new QyDbLine(QyGePoint3d(k, 0, 0), QyGePoint3d(k, 5, 0));
        block->appendAcDbEntity(line);
        line->close();
      }
      block->close();
      // A dimension read with its block: no rebuild is due.
      auto* dim = new QyDbRotatedDimension(0, QyGePoint3d(0, 0, 0), QyGePoint3d(10, 0, 0),
                                           QyGePoint3d(5, 3, 0), nullptr, made.db->dimstyle());
      dim->setDimBlockId(blockId);
      dim->setDimBlockPosition(QyGePoint3d(i, i, 0));
      dim->SetUpDimBlock(false);
      QyDbObjectPointer<QyDbBlockTableRecord> model(made.db->modelSpace(), QyDb::kForWrite);
      QyDbObjectId id;
      model->appendAcDbEntity(id, dim);
      dim->SetUpDimBlock(false);
      dim->close();
      made.dimensions.push_back(id);
      made.blocks.push_back(blockId);
    }
    return made;
  }();
  return d;
}

void BM_DimensionsThroughTheirBlocks(benchmark::State& state) {
  Drawing& d = TheDrawing();
  CountingGeometry sink;
  QyGiWorldDrawImp draw(&sink, nullptr, false, kQyGiStandardDisplay);
  for (auto _ : state) {
    for (const QyDbObjectId& id : d.dimensions) {
      QyDbObjectPointer<QyDbRotatedDimension> dim(id, QyDb::kForRead);
      dim->worldDraw(&draw);
    }
  }
  state.counters["ns_per_dimension"] =
      benchmark::Counter(double(kDrawn) * state.iterations(),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_BlockEntitiesDirectly(benchmark::State& state) {
  Drawing& d = TheDrawing();
  CountingGeometry sink;
  QyGiWorldDrawImp draw(&sink, nullptr, false, kQyGiStandardDisplay);
  for (auto _ : state) {
    for (size_t i = 0; i < d.blocks.size(); ++i) {
      QyGeMatrix3d place = QyGeMatrix3d::translation(QyGeVector3d(double(i), double(i), 0));
      QyGiWorldGeometryImpWithEcs inner(&sink, place, true, 1.0);
      draw.SetGeometry(&inner);
      QyDbObjectPointer<QyDbBlockTableRecord> block(d.blocks[i], QyDb::kForRead);
      QyDbBlockTableRecordIterator* walk = nullptr;
      block->newIterator(walk, true, true);
      for (; !walk->done(); walk->step()) {
        QyDbEntity* entity = nullptr;
        if (walk->getEntity(entity, QyDb::kForRead) != Qycore::eOk) continue;
        entity->worldDraw(&draw);
        entity->close();
      }
      delete walk;
      draw.SetGeometry(&sink);
    }
  }
  state.counters["ns_per_dimension"] =
      benchmark::Counter(double(kDrawn) * state.iterations(),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The first 20 variables of the getter order, overridden.
void Override(QyDbRotatedDimension* dim) {
  dim->setDimadec(2);
  dim->setDimalt(true);
  dim->setDimaltd(3);
  dim->setDimaltf(25.4);
  dim->setDimaltrnd(0.5);
  dim->setDimalttd(2);
  dim->setDimalttz(1);
  dim->setDimaltu(2);
  dim->setDimaltz(1);
  dim->setDimasz(2.5);
  dim->setDimatfit(3);
  dim->setDimaunit(1);
  dim->setDimazin(2);
  dim->setDimcen(0.09);
  dim->setDimdec(4);
  dim->setDimdle(0.1);
  dim->setDimdli(3.75);
  dim->setDimexe(1.25);
  dim->setDimexo(0.625);
  dim->setDimfrac(1);
}

std::vector<std::unique_ptr<QyDbRotatedDimension>>& Measured() {
  static std::vector<std::unique_ptr<QyDbRotatedDimension>> dims = [] {
    Drawing& d = TheDrawing();
    std::vector<std::unique_ptr<QyDbRotatedDimension>> made;
    for (int i = 0; i < kMeasured; ++i) {
      auto dim = std::make_unique<QyDbRotatedDimension>();
      dim->setDimensionStyle(d.db->dimstyle());
      Override(dim.get());
      made.push_back(std::move(dim));
    }
    return made;
  }();
  return dims;
}

#define KV_BENCH_GET(kind, get, set, code) benchmark::DoNotOptimize(dim->get());
#define KV_BENCH_CODE(kind, get, set, code) code,
const int kCodes[] = {KV_DIMENSION_VARIABLES_FIRST(KV_BENCH_CODE)
                          KV_DIMENSION_VARIABLES_SECOND(KV_BENCH_CODE)};

void BM_DimensionGetters(benchmark::State& state) {
  auto& dims = Measured();
  for (auto _ : state) {
    for (auto& owned : dims) {
      const QyDbRotatedDimension* dim = owned.get();
      KV_DIMENSION_VARIABLES_FIRST(KV_BENCH_GET)
      KV_DIMENSION_VARIABLES_SECOND(KV_BENCH_GET)
    }
  }
  state.counters["ns_per_get"] =
      benchmark::Counter(double(kMeasured) * 67 * state.iterations(),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_StyleRecordLookups(benchmark::State& state) {
  Drawing& d = TheDrawing();
  QyDbObjectPointer<QyDbDimStyleTableRecord> style(d.db->dimstyle(), QyDb::kForRead);
  for (auto _ : state) {
    for (int i = 0; i < kMeasured; ++i) {
      for (int code : kCodes) {
        benchmark::DoNotOptimize(style->GetDimVarInt(code));
      }
    }
  }
  state.counters["ns_per_get"] =
      benchmark::Counter(double(kMeasured) * 67 * state.iterations(),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_DimensionsThroughTheirBlocks)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BlockEntitiesDirectly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DimensionGetters)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StyleRecordLookups)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
