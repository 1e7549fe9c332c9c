// Write block and insert of 10^5 small entities (a value, a layer, a reference to the first
// entity: every copy has its references translated), each against a flat copy of the same
// field bytes per object.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbIdMapping.h"
#include "cadapi/global/KvInitArx.h"
#include "cadapi/runtime/QyDbDwgFiler.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/runtime/QyDbObjectPointer.h"

namespace {

constexpr int kEntities = 100000;

}  // namespace

// Outside the unnamed namespace: the run-time class macros define members (its cast among them)
// that nothing here calls, which would otherwise be unused functions of this file alone.
namespace clonebench {

class BenchItem : public QyDbEntity {
  QYRX_DECLARE_MEMBERS(BenchItem)
 public:
  void set(int32_t value, const QyDbObjectId& reference) {
    m_value = value;
    m_reference = reference;
  }
  Qycore::ErrorStatus dwgOutFields(QyDbDwgFiler* filer) const override {
    QyDbObject::dwgOutFields(filer);
    filer->writeLong(m_value);
    filer->writeHardPointerId(layerId());
    filer->writeSoftPointerId(m_reference);
    return Qycore::eOk;
  }
  Qycore::ErrorStatus dwgInFields(QyDbDwgFiler* filer) override {
    QyDbObject::dwgInFields(filer);
    filer->readLong(&m_value);
    QyDbHardPointerId layer;
    filer->readHardPointerId(&layer);
    setLayer(layer);
    QyDbSoftPointerId reference;
    filer->readSoftPointerId(&reference);
    m_reference = reference;
    return Qycore::eOk;
  }

 private:
  int32_t m_value = 0;
  QyDbObjectId m_reference;
};

QyRxObject* NewBenchItem() { return new BenchItem(); }

QYRX_DEFINE_MEMBERS(BenchItem, QyDbEntity, &NewBenchItem)

}  // namespace clonebench

using clonebench::BenchItem;

namespace {

// The same fields as plain bytes: erased flag, value, layer, reference.
struct FlatItem {
  int32_t erased;
  int32_t value;
  int64_t layer;
  int64_t reference;
};

struct Source {
  std::unique_ptr<QyDbDatabase> db;
  QyDbObjectIdArray ids;
};

const Source& TheSource() {
  static const Source* const source = [] {
    Kv::InitArx(0, nullptr);
    BenchItem::rxInit(_T("BENCHITEM"), -2, nullptr);
    auto* made = new Source();
    made->db = std::make_unique<QyDbDatabase>();
    QyDbObjectPointer<QyDbBlockTableRecord> space(made->db->modelSpace(), QyDb::kForWrite);
    // One shared target rather than a chain: deep clone follows references recursively.
    QyDbObjectId first;
    for (int i = 0; i < kEntities; ++i) {
      auto* item = new BenchItem();
      item->set(i, first);
      QyDbObjectId id;
      space->appendAcDbEntity(id, item);
      item->close();
      made->ids.append(id);
      if (first.isNull()) first = id;
    }
    return made;
  }();
  return *source;
}

void BM_WriteBlock(benchmark::State& state) {
  const Source& source = TheSource();
  for (auto _ : state) {
    QyDbDatabase* target = nullptr;
    source.db->wblock(target, source.ids, QyGePoint3d::kOrigin, nullptr, false);
    state.PauseTiming();
    delete target;
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kEntities);
}
BENCHMARK(BM_WriteBlock)->Unit(benchmark::kMillisecond);

void BM_InsertAsBlock(benchmark::State& state) {
  const Source& source = TheSource();
  for (auto _ : state) {
    state.PauseTiming();
    auto target = std::make_unique<QyDbDatabase>();
    state.ResumeTiming();
    QyDbObjectId block;
    target->insert(block, L"COPY", source.db.get(), true, false, false);
    state.PauseTiming();
    target.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kEntities);
}
BENCHMARK(BM_InsertAsBlock)->Unit(benchmark::kMillisecond);

// The peer: each object's field bytes copied into a new object of the same size.
void BM_FlatCopyOfTheFieldBytes(benchmark::State& state) {
  std::vector<FlatItem> from(kEntities);
  for (int i = 0; i < kEntities; ++i) from[i] = FlatItem{0, i, 0x1000, int64_t{i} * 64};
  for (auto _ : state) {
    std::vector<std::unique_ptr<FlatItem>> copies;
    copies.reserve(kEntities);
    for (const FlatItem& item : from) {
      auto copy = std::make_unique<FlatItem>();
      std::memcpy(copy.get(), &item, sizeof item);
      copies.push_back(std::move(copy));
    }
    benchmark::DoNotOptimize(copies.data());
    state.PauseTiming();
    copies.clear();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kEntities);
}
BENCHMARK(BM_FlatCopyOfTheFieldBytes)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
