// Creating n lines in model space (one open of the block record, each line appended and
// closed) and walking them (the block's iterator, each line opened for read, its two points
// read, closed), at 10^5 and 10^6 lines, against pushing and reading the same structs in a
// std::vector.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/global/KvInitArx.h"
#include "cadapi/runtime/QyDbObjectPointer.h"

namespace {

// What the peer keeps of a line: its points and the properties every entity has.
struct PlainLine {
  QyGePoint3d start, end;
  int64_t layer = 0;
  int64_t linetype = 0;
  int32_t color = 256;
  double linetypeScale = 1.0;
};

QyGePoint3d StartOf(int i) { return QyGePoint3d(i % 1000, i / 1000, 0); }
QyGePoint3d EndOf(int i) { return QyGePoint3d(i % 1000 + 0.5, i / 1000 + 0.5, 0); }

void PerItem(benchmark::State& state) {
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.counters["ns_per_item"] =
      benchmark::Counter(static_cast<double>(state.iterations() * state.range(0)),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void Sizes(benchmark::internal::Benchmark* b) {
  b->Arg(100000)->Arg(1000000)->ArgName("lines")->Unit(benchmark::kMillisecond);
}

std::unique_ptr<QyDbDatabase> MakeDrawing(int n) {
  auto db = std::make_unique<QyDbDatabase>();
  QyDbObjectPointer<QyDbBlockTableRecord> space(db->modelSpace(), QyDb::kForWrite);
  for (int i = 0; i < n; ++i) {
    auto* line = new QyDbLine(StartOf(i), EndOf(i));
    QyDbObjectId id;
    space->appendAcDbEntity(id, line);
    line->close();
  }
  return db;
}

void CreateLines(benchmark::State& state) {
  Kv::InitArx(0, nullptr);
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    auto db = MakeDrawing(n);
    state.PauseTiming();
    db.reset();
    state.ResumeTiming();
  }
  PerItem(state);
}
BENCHMARK(CreateLines)->Apply(Sizes);

void VectorCreateLines(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    std::vector<PlainLine> lines;
    for (int i = 0; i < n; ++i) lines.push_back(PlainLine{StartOf(i), EndOf(i)});
    benchmark::DoNotOptimize(lines.data());
    state.PauseTiming();
    lines = {};
    state.ResumeTiming();
  }
  PerItem(state);
}
BENCHMARK(VectorCreateLines)->Apply(Sizes);

void WalkLines(benchmark::State& state) {
  Kv::InitArx(0, nullptr);
  const int n = static_cast<int>(state.range(0));
  auto db = MakeDrawing(n);
  QyDbObjectPointer<QyDbBlockTableRecord> space(db->modelSpace(), QyDb::kForRead);
  for (auto _ : state) {
    double sum = 0;
    int seen = 0;
    QyDbBlockTableRecordIterator* it = nullptr;
    space->newIterator(it);
    for (; !it->done(); it->step()) {
      QyDbEntity* entity = nullptr;
      if (it->getEntity(entity, QyDb::kForRead) != Qycore::eOk) continue;
      if (QyDbLine* line = QyDbLine::cast(entity)) {
        sum += line->startPoint().x + line->endPoint().y;
        ++seen;
      }
      entity->close();
    }
    delete it;
    benchmark::DoNotOptimize(sum);
    if (seen != n) state.SkipWithError("a line was not walked");
  }
  PerItem(state);
}
BENCHMARK(WalkLines)->Apply(Sizes);

void VectorWalkLines(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::vector<PlainLine> lines;
  for (int i = 0; i < n; ++i) lines.push_back(PlainLine{StartOf(i), EndOf(i)});
  for (auto _ : state) {
    double sum = 0;
    for (const PlainLine& line : lines) sum += line.start.x + line.end.y;
    benchmark::DoNotOptimize(sum);
  }
  PerItem(state);
}
BENCHMARK(VectorWalkLines)->Apply(Sizes);

}  // namespace

BENCHMARK_MAIN();
