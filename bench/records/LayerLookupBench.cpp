// Finding layers by name in a table of 10^4 layers, the names asked in another letter case
// than they were written, against a std::unordered_map keyed by the upper-cased names (each
// query upper-cased first, as the table does).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbLayerTable.h"
#include "cadapi/global/KvInitArx.h"

namespace {

constexpr int kLayers = 10000;

// Pads the number to five digits, so 42 gives "Layer-00042-Walls". All names are distinct and
// equally long, and their mixed case differs from both the lower-cased queries and the upper-cased
// map keys.
CString NameOf(int i) {
  CString name;
  name.Format(_T("Layer-%05d-Walls"), i);
  return name;
}

// The names to ask for, lower-cased, in a shuffled order.
const std::vector<CString>& Queries() {
  // Built on the first call and then shared, so both benchmarks ask for the same names in the same
  // order. They fetch it before their timed loops.
  static const std::vector<CString> queries = [] {
    std::vector<CString> out;
    for (int i = 0; i < kLayers; ++i) {
      CString name = NameOf(i);
      name.MakeLower();
      out.push_back(name);
    }
    // The fixed seed repeats the same order from run to run, and shuffling keeps the queries from
    // following the order of insertion.
    std::mt19937 random(22);
    std::shuffle(out.begin(), out.end(), random);
    return out;
  }();
  return queries;
}

struct Fixture {
  std::unique_ptr<QyDbDatabase> db;
  // Opened for write in the constructor and left open during the whole benchmark, so the timed
  // lookups do not include opening the table.
  QyDbLayerTable* table = nullptr;
  Fixture() {
    Kv::InitArx(0, nullptr);
    db = std::make_unique<QyDbDatabase>();
    QyDbSymbolTable* base = nullptr;
    db->getLayerTable(base, QyDb::kForWrite);
    table = QyDbLayerTable::cast(base);
    for (int i = 0; i < kLayers; ++i) {
      auto* layer = new QyDbLayerTableRecord();
      layer->setName(NameOf(i));
      table->add(layer);
      layer->close();
    }
  }
  // The destructor body runs before the members are destroyed, so the table is closed while db
  // still exists.
  ~Fixture() { table->close(); }
};

void BM_LayerTableGetAt(benchmark::State& state) {
  // Static, so the 10,000 layers are added once even if the library calls this function
  // repeatedly.
  static Fixture fixture;
  const auto& queries = Queries();
  size_t found = 0;
  for (auto _ : state) {
    for (const CString& name : queries) {
      QyDbObjectId id;
      // The comparison adds 1 for a hit and 0 for a miss.
      found += fixture.table->getAt(name, id) == Qycore::eOk;
      benchmark::DoNotOptimize(id);
    }
  }
  // Every query must hit in every iteration: 3 iterations need 30,000 hits. Checking once after
  // the loop keeps the test out of the timing.
  if (found != queries.size() * state.iterations()) state.SkipWithError("a layer was not found");
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kLayers);
}
BENCHMARK(BM_LayerTableGetAt)->Unit(benchmark::kMicrosecond);

// Hashes the characters through a view, without copying them into another string. The hash depends
// on letter case, so keys and queries must both be upper-cased to meet.
struct CStringHash {
  size_t operator()(const CString& s) const {
    return std::hash<std::basic_string_view<TCHAR>>()(
        std::basic_string_view<TCHAR>(s.GetString(), static_cast<size_t>(s.GetLength())));
  }
};

void BM_UnorderedMapUpperCased(benchmark::State& state) {
  std::unordered_map<CString, int, CStringHash> map;
  for (int i = 0; i < kLayers; ++i) {
    CString key = NameOf(i);
    key.MakeUpper();
    map.emplace(key, i);
  }
  const auto& queries = Queries();
  size_t found = 0;
  for (auto _ : state) {
    for (const CString& name : queries) {
      // The query list is shared and const, so a copy is upper-cased. That copy is part of the
      // measured time.
      CString key = name;
      key.MakeUpper();
      auto it = map.find(key);
      found += it != map.end();
      benchmark::DoNotOptimize(it);
    }
  }
  if (found != queries.size() * state.iterations()) state.SkipWithError("a layer was not found");
  // One iteration makes kLayers lookups, so the item rate counts lookups, not passes.
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kLayers);
}
BENCHMARK(BM_UnorderedMapUpperCased)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
