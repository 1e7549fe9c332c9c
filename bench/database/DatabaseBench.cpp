// Adding 10^6 objects that bring their own (file) handles to a database and looking each up by
// handle, against inserting and finding the same handles in a std::unordered_map; and the
// look-ups alone in a filled database against the same finds in a filled map.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>
#include <unordered_map>
#include <vector>

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/global/KvInitArx.h"
#include "cadapi/runtime/QyDbObject.h"

namespace {

constexpr int kObjects = 1000000;

// Handles as a file gives them: distinct, above the fixed range, in no particular order.
const std::vector<QyDbHandle>& FileHandles() {
  static const std::vector<QyDbHandle> handles = [] {
    std::vector<QyDbHandle> out;
    out.reserve(kObjects);
    for (uint32_t i = 0; i < kObjects; ++i) out.emplace_back(0x6001 + i * 3, 0);
    std::mt19937 random(21);
    std::shuffle(out.begin(), out.end(), random);
    return out;
  }();
  return handles;
}

struct HandleHash {
  size_t operator()(const QyDbHandle& h) const {
    return std::hash<uint64_t>()((uint64_t{h.high()} << 32) | h.low());
  }
};

void BM_DatabaseAddAndFind(benchmark::State& state) {
  Kv::InitArx(0, nullptr);
  const auto& handles = FileHandles();
  for (auto _ : state) {
    auto db = std::make_unique<QyDbDatabase>();
    for (const QyDbHandle& handle : handles) {
      auto* object = new QyDbObject();
      QyDbHandle wished = handle;
      db->imp()->addQyDbObject(object, &wished);
      object->close();
    }
    QyDbObjectId id;
    size_t found = 0;
    for (const QyDbHandle& handle : handles)
      found += db->getAcDbObjectId(id, false, handle) == Qycore::eOk ? 1 : 0;
    if (found != handles.size()) state.SkipWithError("a handle was not found");
    state.PauseTiming();
    db.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_DatabaseAddAndFind)->Unit(benchmark::kMillisecond);

// The peer: the same handles into an unordered map of a heap object each, then found again.
void BM_UnorderedMapAddAndFind(benchmark::State& state) {
  const auto& handles = FileHandles();
  struct Plain {
    int32_t value = 0;
  };
  for (auto _ : state) {
    std::unordered_map<QyDbHandle, std::unique_ptr<Plain>, HandleHash> map;
    for (const QyDbHandle& handle : handles) map.emplace(handle, std::make_unique<Plain>());
    size_t found = 0;
    for (const QyDbHandle& handle : handles) found += map.count(handle);
    if (found != handles.size()) state.SkipWithError("a handle was not found");
    state.PauseTiming();
    map.clear();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_UnorderedMapAddAndFind)->Unit(benchmark::kMillisecond);

// The look-ups alone: every handle of a filled database found once, in another shuffled order.
const std::vector<QyDbHandle>& QueryHandles() {
  static const std::vector<QyDbHandle> queries = [] {
    std::vector<QyDbHandle> out = FileHandles();
    std::mt19937 random(23);
    std::shuffle(out.begin(), out.end(), random);
    return out;
  }();
  return queries;
}

void BM_DatabaseFindByHandle(benchmark::State& state) {
  Kv::InitArx(0, nullptr);
  static const auto db = [] {
    auto made = std::make_unique<QyDbDatabase>();
    for (const QyDbHandle& handle : FileHandles()) {
      auto* object = new QyDbObject();
      QyDbHandle wished = handle;
      made->imp()->addQyDbObject(object, &wished);
      object->close();
    }
    return made;
  }();
  const auto& queries = QueryHandles();
  for (auto _ : state) {
    QyDbObjectId id;
    size_t found = 0;
    for (const QyDbHandle& handle : queries) {
      found += db->getAcDbObjectId(id, false, handle) == Qycore::eOk ? 1 : 0;
      benchmark::DoNotOptimize(id);
    }
    if (found != queries.size()) state.SkipWithError("a handle was not found");
  }
  state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_DatabaseFindByHandle)->Unit(benchmark::kMillisecond);

// The peer: the same finds in a filled unordered map from handles to heap objects.
void BM_UnorderedMapFind(benchmark::State& state) {
  struct Plain {
    int32_t value = 0;
  };
  static const auto map = [] {
    std::unordered_map<QyDbHandle, std::unique_ptr<Plain>, HandleHash> made;
    for (const QyDbHandle& handle : FileHandles()) made.emplace(handle, std::make_unique<Plain>());
    return made;
  }();
  const auto& queries = QueryHandles();
  for (auto _ : state) {
    size_t found = 0;
    for (const QyDbHandle& handle : queries) {
      const auto it = map.find(handle);
      found += it != map.end() ? 1 : 0;
      benchmark::DoNotOptimize(it);
    }
    if (found != queries.size()) state.SkipWithError("a handle was not found");
  }
  state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_UnorderedMapFind)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
