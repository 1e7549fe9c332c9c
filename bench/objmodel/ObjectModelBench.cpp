// Open for write, modify and close (undo recording off and on) against a plain struct update;
// the in-memory filer writing objects against a memcpy of the same field bytes; appending ids
// to QyArray against std::vector, one by one and along the roads that fill id arrays; values
// written into the memory-block archive against a vector of bytes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <vector>

#include "cadapi/editor/KplDbgSelSet.h"
#include "cadapi/editor/KvSSGet.h"
#include "cadapi/global/KvInitArx.h"
#include "cadapi/runtime/KvSelectionSet.h"
#include "cadapi/runtime/QyDbRoadFilers.h"
#include "cadapi/runtime/QyDbDwgFiler.h"
#include "cadapi/runtime/QyDbObject.h"
#include "cadapi/runtime/KvServices.h"

namespace {

class BenchItem : public QyDbObject {
 public:
  void setValue(int32_t v) {
    modifyStep();
    m_value = v;
  }
  Qycore::ErrorStatus dwgOutFields(QyDbDwgFiler* filer) const override {
    QyDbObject::dwgOutFields(filer);
    filer->writeLong(m_value);
    filer->writeDouble(m_x);
    filer->writeDouble(m_y);
    filer->writeHardPointerId(m_reference);
    return Qycore::eOk;
  }
  int32_t m_value = 0;
  double m_x = 1.0;
  double m_y = 2.0;
  QyDbObjectId m_reference;
};

// The same fields as a plain struct.
struct PlainItem {
  int32_t erased;
  int32_t value;
  double x;
  double y;
  int64_t reference;
};

class UndoLink : public KvObjectDatabaseLink {
 public:
  bool undoRecording(QyDbDatabase*) override { return recording; }
  bool recording = false;
};

constexpr int kObjects = 1000000;

struct Store {
  explicit Store(int n) {
    Kv::InitArx(0, nullptr);
    // The list stands in for a database, so the objects' database link is the one that does
    // nothing: the start's own would mark the stand-in modified.
    KvServices::Exchange<KvObjectDatabaseLink>(nullptr);
    list.setDatabase(reinterpret_cast<QyDbDatabase*>(&list));
    ids.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
      auto* item = new BenchItem();
      QyDbObjectId id;
      QyDbHandle handle;
      KvIdList::AddObject(&list, id, item, nullptr, handle);
      item->close();
      ids.push_back(id);
    }
  }
  KvIdList list;
  std::vector<QyDbObjectId> ids;
};

Store& SharedStore() {
  static Store store(kObjects);
  return store;
}

void OpenModifyClose(benchmark::State& state) {
  Store& store = SharedStore();
  UndoLink link;
  link.recording = state.range(0) != 0;
  KvObjectDatabaseLink* const before = KvServices::Exchange<KvObjectDatabaseLink>(&link);
  int32_t v = 0;
  for (auto _ : state) {
    for (const QyDbObjectId& id : store.ids) {
      QyDbObject* object = nullptr;
      Kv::qydbOpenQyDbObject(object, id, QyDb::kForWrite);
      static_cast<BenchItem*>(object)->setValue(++v);
      object->close();
    }
  }
  KvServices::Exchange(before);
  state.SetItemsProcessed(state.iterations() * kObjects);
  state.counters["ns_per_object"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kObjects,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(OpenModifyClose)->Arg(0)->Arg(1)->ArgName("undo")->Unit(benchmark::kMillisecond);

void PlainStructUpdate(benchmark::State& state) {
  std::vector<PlainItem> items(kObjects, PlainItem{0, 0, 1.0, 2.0, 0});
  int32_t v = 0;
  for (auto _ : state) {
    for (PlainItem& item : items) item.value = ++v;
    benchmark::DoNotOptimize(items.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kObjects);
  state.counters["ns_per_object"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kObjects,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(PlainStructUpdate)->Unit(benchmark::kMillisecond);

constexpr int kFiled = 100000;

void FilerWrite(benchmark::State& state) {
  std::vector<BenchItem*> items;
  for (int i = 0; i < kFiled; ++i) items.push_back(new BenchItem());
  for (auto _ : state) {
    QyDbDwgFiler filer(QyDb::kCopyFiler, QyDb::kCurrentEntityVersion);
    for (const BenchItem* item : items) item->dwgOutFields(&filer);
    benchmark::DoNotOptimize(filer.firstItem());
  }
  for (BenchItem* item : items) delete item;
  state.SetItemsProcessed(state.iterations() * kFiled);
}
BENCHMARK(FilerWrite)->Unit(benchmark::kMillisecond);

void FlatMemcpy(benchmark::State& state) {
  std::vector<PlainItem> items(kFiled, PlainItem{0, 7, 1.0, 2.0, 0});
  for (auto _ : state) {
    std::vector<unsigned char> out(sizeof(PlainItem) * kFiled);
    unsigned char* at = out.data();
    for (const PlainItem& item : items) {
      std::memcpy(at, &item, sizeof item);
      at += sizeof item;
    }
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * kFiled);
}
BENCHMARK(FlatMemcpy)->Unit(benchmark::kMillisecond);

void AppendIdsQyArray(benchmark::State& state) {
  const QyDbObjectId id = QyDbObjectId().setFromOldId(0x1000);
  for (auto _ : state) {
    QyDbObjectIdArray ids;
    // A caller that knows the size sets the length first.
    if (state.range(0) != 0) ids.setPhysicalLength(kObjects);
    for (int i = 0; i < kObjects; ++i) ids.append(id);
    benchmark::DoNotOptimize(ids.asArrayPtr());
  }
  state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(AppendIdsQyArray)->Arg(0)->Arg(1)->ArgName("sized")->Unit(benchmark::kMillisecond);

void AppendIdsStdVector(benchmark::State& state) {
  const QyDbObjectId id = QyDbObjectId().setFromOldId(0x1000);
  for (auto _ : state) {
    std::vector<QyDbObjectId> ids;
    if (state.range(0) != 0) ids.reserve(kObjects);
    for (int i = 0; i < kObjects; ++i) ids.push_back(id);
    benchmark::DoNotOptimize(ids.data());
  }
  state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(AppendIdsStdVector)->Arg(0)->Arg(1)->ArgName("sized")->Unit(benchmark::kMillisecond);

// --- Roads that fill id arrays, at 10^5, 10^6 and 4*10^6 ids (ns_per_id should stay flat) ---

void Sizes(benchmark::internal::Benchmark* b) {
  b->Arg(100000)->Arg(1000000)->Arg(4000000)->Unit(benchmark::kMillisecond);
}

void PerItem(benchmark::State& state) {
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.counters["ns_per_item"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * static_cast<double>(state.range(0)),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

QyDbObjectId FakeId(int64_t i) { return QyDbObjectId().setFromOldId(0x1000 + 16 * i); }

// A selection set's members copied into the caller's array (the selection helper's asArray).
void RoadSelectionAsArray(benchmark::State& state) {
  const auto n = static_cast<int32_t>(state.range(0));
  KplDbgSelSet set;
  set.createEmptySet();
  int32_t name[2] = {0, 0};
  set.asAdsName(name);
  QyDbObjectIdArray* members = KvSelectionSet::Members(name);
  members->setPhysicalLength(n);
  for (int32_t i = 0; i < n; ++i) members->append(FakeId(i));
  for (auto _ : state) {
    QyDbObjectIdArray ids;
    set.asArray(ids);
    benchmark::DoNotOptimize(ids.asArrayPtr());
  }
  PerItem(state);
}
BENCHMARK(RoadSelectionAsArray)->Apply(Sizes);

// Peer: the same ids pushed one by one into a vector that was not sized.
void VectorCopyIds(benchmark::State& state) {
  const auto n = static_cast<int32_t>(state.range(0));
  std::vector<QyDbObjectId> members;
  for (int32_t i = 0; i < n; ++i) members.push_back(FakeId(i));
  for (auto _ : state) {
    std::vector<QyDbObjectId> ids;
    for (const QyDbObjectId& id : members) ids.push_back(id);
    benchmark::DoNotOptimize(ids.data());
  }
  PerItem(state);
}
BENCHMARK(VectorCopyIds)->Apply(Sizes);

// A selection set made from ids in picking order (the "I" selection's ordered road).
void RoadSelectionFromOrder(benchmark::State& state) {
  const auto n = static_cast<int32_t>(state.range(0));
  std::map<QyDbObjectId, int32_t> order;
  for (int32_t i = 0; i < n; ++i) order.emplace_hint(order.end(), FakeId(i), n - i);
  for (auto _ : state) {
    int32_t name[2] = {0, 0};
    Kv::SSCreateFromOrder(order, name);
    benchmark::DoNotOptimize(KvSelectionSet::Members(name)->asArrayPtr());
    state.PauseTiming();
    KvSelectionSet::Free(name);
    state.ResumeTiming();
  }
  PerItem(state);
}
BENCHMARK(RoadSelectionFromOrder)->Apply(Sizes);

// Peer: the same walk and sort, the ids pushed into a vector that was not sized.
void VectorFromOrder(benchmark::State& state) {
  const auto n = static_cast<int32_t>(state.range(0));
  std::map<QyDbObjectId, int32_t> order;
  for (int32_t i = 0; i < n; ++i) order.emplace_hint(order.end(), FakeId(i), n - i);
  for (auto _ : state) {
    std::vector<std::pair<int32_t, QyDbObjectId>> sorted;
    sorted.reserve(order.size());
    for (const auto& [id, sequence] : order) sorted.emplace_back(sequence, id);
    std::sort(sorted.begin(), sorted.end());
    auto* ids = new std::vector<QyDbObjectId>();
    for (const auto& entry : sorted) ids->push_back(entry.second);
    benchmark::DoNotOptimize(ids->data());
    state.PauseTiming();
    delete ids;
    state.ResumeTiming();
  }
  PerItem(state);
}
BENCHMARK(VectorFromOrder)->Apply(Sizes);

// --- The memory-block archive: 4-byte values, at 10^5, 10^6 and 4*10^6 values ---

// Set up with a minimum growth of the size it will hold (what a writer that knows its size
// does), or with the default minimum growth of 20 (growth arg 0: quadratic beyond 64 KiB, so
// only up to 10^6).
void ArchiveWriteValues(benchmark::State& state) {
  const auto n = static_cast<int32_t>(state.range(0));
  const bool sized = state.range(1) != 0;
  for (auto _ : state) {
    CKvDataMemBlockArchive archive;
    archive.SetUpForWriting(sized ? n * 4 : 20);
    for (int32_t i = 0; i < n; ++i) archive.writeLong(i);
    benchmark::DoNotOptimize(archive.data());
  }
  PerItem(state);
}
BENCHMARK(ArchiveWriteValues)
    ->Args({100000, 1})
    ->Args({1000000, 1})
    ->Args({4000000, 1})
    ->Args({100000, 0})
    ->Args({1000000, 0})
    ->ArgNames({"values", "sized"})
    ->Unit(benchmark::kMillisecond);

// Peer: the same values pushed into a vector that was not sized.
void VectorWriteValues(benchmark::State& state) {
  const auto n = static_cast<int32_t>(state.range(0));
  for (auto _ : state) {
    std::vector<int32_t> values;
    for (int32_t i = 0; i < n; ++i) values.push_back(i);
    benchmark::DoNotOptimize(values.data());
  }
  PerItem(state);
}
BENCHMARK(VectorWriteValues)->Apply(Sizes);

}  // namespace

BENCHMARK_MAIN();
