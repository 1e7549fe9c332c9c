// Open for write, modify and close (undo recording off and on) against a plain struct update;
// the in-memory filer writing objects against a memcpy of the same field bytes; appending ids
// to QyArray against std::vector.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "cadapi/global/KvInitArx.h"
#include "cadapi/runtime/QyDbDwgFiler.h"
#include "cadapi/runtime/QyDbObject.h"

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
  KvObjectDatabaseLink::Install(&link);
  int32_t v = 0;
  for (auto _ : state) {
    for (const QyDbObjectId& id : store.ids) {
      QyDbObject* object = nullptr;
      Kv::qydbOpenQyDbObject(object, id, QyDb::kForWrite);
      static_cast<BenchItem*>(object)->setValue(++v);
      object->close();
    }
  }
  KvObjectDatabaseLink::Install(nullptr);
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

}  // namespace

BENCHMARK_MAIN();
