// Adding 10^6 objects to a server database and finding each again by its process-wide index
// and by its handle, against the same work done with a std::map (handle to object) and a
// std::unordered_map (index to object) over plainly allocated objects, in the same run. The
// goal: at most twice the maps' time.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/global/KvInitArx.h"
#include "cadapi/runtime/KplDbgUtils.h"
#include "cadapi/runtime/QyDbEntity.h"

namespace {

constexpr int kObjects = 1000000;

struct Added {
  std::unique_ptr<QyDbDatabase> database;
  std::vector<QyDbObjectId> ids;
  std::vector<uint32_t> indices;
  std::vector<QyDbHandle> handles;
};

void Add(Added& added) {
  added.ids.reserve(kObjects);
  added.indices.reserve(kObjects);
  added.handles.reserve(kObjects);
  for (int i = 0; i < kObjects; ++i) {
    auto* entity = new QyDbEntity();
    QyDbObjectId id;
    QyDbHandle handle;
    added.database->imp()->addQyDbObject(id, entity, &handle, true);
    entity->close();
    added.ids.push_back(id);
    added.indices.push_back(KplDbgUtils::objIdToIdIndex(id));
    added.handles.push_back(handle);
  }
}

// Every object found by its index and by its handle; the number found both ways.
int LookUp(const Added& added) {
  int found = 0;
  for (int i = 0; i < kObjects; ++i) {
    QyDbObjectId byHandle;
    added.database->getAcDbObjectId(byHandle, false, added.handles[i]);
    found +=
        KplDbgUtils::IdIndexToObjId(added.indices[i]) == added.ids[i] && byHandle == added.ids[i];
  }
  return found;
}

Added NewDrawing() {
  static const bool started = [] {
    Kv::InitArx(0, nullptr);
    return true;
  }();
  static_cast<void>(started);
  Added added;
  added.database = std::make_unique<QyDbDatabase>(false, true);
  return added;
}

void BM_DatabaseAddAndLookUp(benchmark::State& state) {
  int found = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Added added = NewDrawing();
    state.ResumeTiming();
    Add(added);
    found = LookUp(added);
    state.PauseTiming();
    added.database.reset();
    state.ResumeTiming();
  }
  if (found != kObjects) state.SkipWithError("an object was not found back");
}

void BM_DatabaseLookUp(benchmark::State& state) {
  Added added = NewDrawing();
  Add(added);
  int found = 0;
  for (auto _ : state) benchmark::DoNotOptimize(found = LookUp(added));
  if (found != kObjects) state.SkipWithError("an object was not found back");
}

// The same work on the standard containers: an object allocated for each, its handle in an
// ordered map and its index in a hash map, then each found both ways.
struct PlainObject {
  uint64_t handle;
  uint32_t index;
  void* data[6];
};

struct Maps {
  std::map<uint64_t, PlainObject*> byHandle;
  std::unordered_map<uint32_t, PlainObject*> byIndex;
  std::vector<PlainObject*> objects;
  std::vector<uint32_t> indices;
  std::vector<uint64_t> handles;
  ~Maps() {
    for (PlainObject* object : objects) delete object;
  }
};

void AddToMaps(Maps& maps) {
  maps.objects.reserve(kObjects);
  maps.indices.reserve(kObjects);
  maps.handles.reserve(kObjects);
  uint64_t lastHandle = 0x100;
  uint32_t lastIndex = 1;
  for (int i = 0; i < kObjects; ++i) {
    auto* object = new PlainObject{++lastHandle, ++lastIndex, {}};
    maps.byHandle.emplace(object->handle, object);
    maps.byIndex.emplace(object->index, object);
    maps.objects.push_back(object);
    maps.indices.push_back(object->index);
    maps.handles.push_back(object->handle);
  }
}

int LookUpInMaps(const Maps& maps) {
  int found = 0;
  for (int i = 0; i < kObjects; ++i) {
    const auto h = maps.byHandle.find(maps.handles[i]);
    const auto x = maps.byIndex.find(maps.indices[i]);
    found += h != maps.byHandle.end() && x != maps.byIndex.end() && h->second == maps.objects[i] &&
             x->second == maps.objects[i];
  }
  return found;
}

void BM_MapsAddAndLookUp(benchmark::State& state) {
  int found = 0;
  for (auto _ : state) {
    auto maps = std::make_unique<Maps>();
    AddToMaps(*maps);
    found = LookUpInMaps(*maps);
    state.PauseTiming();
    maps.reset();
    state.ResumeTiming();
  }
  if (found != kObjects) state.SkipWithError("an object was not found back");
}

void BM_MapsLookUp(benchmark::State& state) {
  Maps maps;
  AddToMaps(maps);
  int found = 0;
  for (auto _ : state) benchmark::DoNotOptimize(found = LookUpInMaps(maps));
  if (found != kObjects) state.SkipWithError("an object was not found back");
}

BENCHMARK(BM_DatabaseAddAndLookUp)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MapsAddAndLookUp)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DatabaseLookUp)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MapsLookUp)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
