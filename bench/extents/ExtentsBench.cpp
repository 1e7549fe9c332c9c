// The extents of model space holding 10^5 lines, a quarter on a frozen layer and a quarter on
// a switched-off one, through Kv::GetQyDbDatabaseBound, against a loop that asks every one of
// the same entities, kept in a vector, for its extents and widens a box by them.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "cadapi/database/KvDatabaseBound.h"
#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbLayerTable.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/global/KvInitArx.h"
#include "cadapi/runtime/QyDbExtents.h"
#include "cadapi/runtime/QyDbObjectPointer.h"

namespace {

constexpr int kLines = 100000;

struct Drawing {
  std::unique_ptr<QyDbDatabase> db;
  std::vector<const QyDbEntity*> entities;
};

void AddLayer(QyDbDatabase& db, LPCTSTR name, bool frozen, bool off) {
  QyDbSymbolTable* table = nullptr;
  db.getLayerTable(table, QyDb::kForWrite);
  auto* layer = new QyDbLayerTableRecord();
  layer->setName(name);
  layer->setIsFrozen(frozen);
  layer->setIsOff(off);
  QyDbObjectId id;
  table->add(id, layer);
  layer->close();
  table->close();
}

Drawing& TheDrawing() {
  static Drawing drawing = [] {
    Kv::InitArx(0, nullptr);
    Drawing d;
    d.db = std::make_unique<QyDbDatabase>();
    AddLayer(*d.db, _T("Frozen"), true, false);
    AddLayer(*d.db, _T("Off"), false, true);
    AddLayer(*d.db, _T("Shown"), false, false);
    const LPCTSTR layers[] = {_T("Frozen"), _T("Shown"), _T("Off"), _T("Shown")};
    QyDbObjectPointer<QyDbBlockTableRecord> space(d.db->modelSpace(), QyDb::kForWrite);
    for (int i = 0; i < kLines; ++i) {
      const double x = static_cast<double>((int64_t{i} * 7919) % 10007);
      const double y = static_cast<double>((int64_t{i} * 104729) % 10009);
      auto* line = new QyDbLine(QyGePoint3d(x, y, 0), QyGePoint3d(x + 3, y + 1, 0));
      QyDbObjectId id;
      space->appendAcDbEntity(id, line);
      line->setLayer(layers[i % 4]);
      line->close();
      d.entities.push_back(QyDbEntity::cast(id.record()->object));
    }
    return d;
  }();
  return drawing;
}

void BM_DatabaseBound(benchmark::State& state) {
  Drawing& d = TheDrawing();
  for (auto _ : state) {
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    const bool found = Kv::GetQyDbDatabaseBound(d.db.get(), minX, minY, maxX, maxY, QyDbObjectId());
    if (!found) state.SkipWithError("no extents");
    benchmark::DoNotOptimize(maxX);
  }
  state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_DatabaseBound)->Unit(benchmark::kMillisecond);

// The peer: every entity's extents, no layers, no id records, no iterator.
void BM_GeomExtentsLoop(benchmark::State& state) {
  Drawing& d = TheDrawing();
  for (auto _ : state) {
    QyGePoint3d low(0, 0, 0), high(0, 0, 0);
    bool any = false;
    for (const QyDbEntity* entity : d.entities) {
      QyDbExtents extents;
      if (entity->getGeomExtents(extents) != Qycore::eOk) continue;
      const QyGePoint3d a = extents.minPoint();
      const QyGePoint3d b = extents.maxPoint();
      if (!any) {
        low = a;
        high = b;
        any = true;
        continue;
      }
      low = QyGePoint3d(std::min(low.x, a.x), std::min(low.y, a.y), 0);
      high = QyGePoint3d(std::max(high.x, b.x), std::max(high.y, b.y), 0);
    }
    benchmark::DoNotOptimize(high);
  }
  state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_GeomExtentsLoop)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
