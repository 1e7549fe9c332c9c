// A block of 10^4 lines inserted 1000 times, drawn through the block references into a
// builder that makes every graph unit and keeps none, against the same 10^7 lines placed by the
// same matrices and drawn directly through the same sink and builder; beside them the same
// lines behind six-point clips at two nesting levels (100 clipped references to a block of 10
// clipped references to the line block). The counter "ns_per_line" is one drawing's CPU time
// over the lines of the block references drawn (clipped ones included). A first argument
// scales the line count of the block down (for example 10 draws a tenth).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/text/QyDbBlockReference.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/global/KvInitArx.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/draw/QyGiSubEntityTraits.h"
#include "cadapi/draw/QyGiWorldDraw.h"
#include "cadapi/draw/QyGiWorldGeometry.h"
#include "kernel/builder/GraphUnitOpt.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/view/KvViewData.h"

namespace {

int g_divisor = 1;
int LinesPerBlock() { return 10000 / g_divisor; }
constexpr int kInserts = 1000;
constexpr int kOuter = 100;
constexpr int kInner = 10;

QyDbObjectId AddBlock(QyDbDatabase& db, LPCTSTR name) {
  QyDbSymbolTable* table = nullptr;
  db.getBlockTable(table, QyDb::kForWrite);
  auto* block = new QyDbBlockTableRecord();
  block->setName(name);
  QyDbObjectId id;
  table->add(id, block);
  block->close();
  table->close();
  return id;
}

QyDbObjectId Append(const QyDbObjectId& owner, QyDbEntity* entity) {
  QyDbObjectPointer<QyDbBlockTableRecord> record(owner, QyDb::kForWrite);
  QyDbObjectId id;
  record->appendAcDbEntity(id, entity);
  entity->close();
  return id;
}

// A hexagon about the origin reaching `r`.
QyArray<QyGePoint2d> Hexagon(double r) {
  QyArray<QyGePoint2d> points;
  const double h = r * 0.8660254037844386;
  for (const QyGePoint2d& p : {QyGePoint2d(r, 0), QyGePoint2d(r / 2, h), QyGePoint2d(-r / 2, h),
                               QyGePoint2d(-r, 0), QyGePoint2d(-r / 2, -h), QyGePoint2d(r / 2, -h)})
    points.append(p);
  return points;
}

struct Drawing {
  QyDbDatabase db;
  std::vector<QyGePoint3d> starts, ends;  // the block's lines
  std::vector<QyDbObjectId> plain;        // the 1000 references to the line block
  std::vector<QyDbObjectId> clipped;      // the 100 clipped references to the outer block
  std::vector<QyDbObjectId> byBlock;      // 1000 references drawing their block in their traits
  std::vector<QyGeMatrix3d> placements;   // the block transforms of the plain references
  void* display = nullptr;

  Drawing() {
    display = KvDisplay::InitDisplay(nullptr, nullptr);
    KvViewData* view = KvDisplay::ViewData(display);
    view->setViewSize(1000, 1000);
    bool recomputed = false;
    view->ZoomW(QyGePoint3d(-100, -100, 0), QyGePoint3d(5000, 5000, 0), recomputed);
    const QyDbObjectId lines = AddBlock(db, _T("LINES"));
    uint32_t state = 27;
    const auto next = [&state]() {
      state = state * 214013u + 2531011u;
      return static_cast<double>((state >> 16) & 0x7FFF) / 32767.0;
    };
    for (int i = 0; i < LinesPerBlock(); ++i) {
      const QyGePoint3d a(next() * 100 - 50, next() * 100 - 50, 0);
      const QyGePoint3d b(a.x + next() * 4 - 2, a.y + next() * 4 - 2, 0);
      starts.push_back(a);
      ends.push_back(b);
      Append(lines, new QyDbLine(a, b));
    }
    for (int i = 0; i < kInserts; ++i) {
      auto* reference =
          new QyDbBlockReference(QyGePoint3d((i % 40) * 120.0, (i / 40) * 120.0, 0), lines);
      reference->setRotation(i * 0.01);
      plain.push_back(Append(db.modelSpace(), reference));
      QyDbObjectPointer<QyDbBlockReference> open(plain.back(), QyDb::kForRead);
      placements.push_back(open->blockTransform());
      auto* same = new QyDbBlockReference(open->position(), lines);
      same->setRotation(open->rotation());
      Kv::qydbSetBlockReferenceColorByBlock(same, true);
      byBlock.push_back(Append(db.modelSpace(), same));
    }
    // Two clipped levels: each outer reference holds ten clipped references to the lines.
    const QyDbObjectId outer = AddBlock(db, _T("OUTER"));
    for (int i = 0; i < kInner; ++i) {
      const QyDbObjectId inner =
          Append(outer, new QyDbBlockReference(QyGePoint3d(i * 10.0, 0, 0), lines));
      QyDbObjectPointer<QyDbBlockReference> open(inner, QyDb::kForWrite);
      open->setSpatialFilterBoundary(Hexagon(40));
    }
    for (int i = 0; i < kOuter; ++i) {
      const QyDbObjectId id =
          Append(db.modelSpace(),
                 new QyDbBlockReference(QyGePoint3d((i % 10) * 300.0, (i / 10) * 300.0, 0), outer));
      QyDbObjectPointer<QyDbBlockReference> open(id, QyDb::kForWrite);
      open->setSpatialFilterBoundary(Hexagon(80));
      clipped.push_back(id);
    }
  }
};

Drawing& TheDrawing() {
  static Drawing* drawing = [] {
    Kv::InitArx(0, nullptr);
    return new Drawing();
  }();
  return *drawing;
}

// The road every drawing takes: a builder that keeps no unit, the world-draw sink over it, the
// traits and the world draw.
struct Road {
  explicit Road(Drawing& d)
      : writer(d.display, false),
        sink(&writer),
        traits(&d.db, d.display, 1.0),
        draw(&sink, &traits, false, kQyGiStandardDisplay) {}
  GraphUnitOpt writer;
  QyGiWorldGeometryImp sink;
  QyGiSubEntityTraitsImp traits;
  QyGiWorldDrawImp draw;
};

void ReportPerLine(benchmark::State& state, double lines) {
  state.counters["lines"] = lines;
  state.counters["ns_per_line"] =
      benchmark::Counter(lines * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void DrawReferences(benchmark::State& state, const std::vector<QyDbObjectId>& references,
                    double lines) {
  Drawing& d = TheDrawing();
  for (auto _ : state) {
    Road road(d);
    int64_t owner = 0;
    for (const QyDbObjectId& id : references) {
      QyDbObjectPointer<QyDbBlockReference> reference(id, QyDb::kForRead);
      road.writer.ReInitOpt(++owner);
      road.traits.setEntityTraits(reference.object(), true);
      reference->worldDraw(&road.draw);
    }
    benchmark::ClobberMemory();
  }
  ReportPerLine(state, lines);
}

void BM_LinesDrawnDirectly(benchmark::State& state) {
  Drawing& d = TheDrawing();
  for (auto _ : state) {
    Road road(d);
    int64_t owner = 0;
    for (const QyGeMatrix3d& m : d.placements) {
      road.writer.ReInitOpt(++owner);
      for (size_t i = 0; i < d.starts.size(); ++i) {
        QyGePoint3d a = d.starts[i], b = d.ends[i];
        road.sink.line(a.transformBy(m), b.transformBy(m));
      }
    }
    benchmark::ClobberMemory();
  }
  ReportPerLine(state, static_cast<double>(d.placements.size() * d.starts.size()));
}

void BM_BlockReferences(benchmark::State& state) {
  DrawReferences(state, TheDrawing().plain, static_cast<double>(kInserts) * LinesPerBlock());
}

void BM_BlockReferencesColourByBlock(benchmark::State& state) {
  DrawReferences(state, TheDrawing().byBlock, static_cast<double>(kInserts) * LinesPerBlock());
}

void BM_ClippedAtTwoLevels(benchmark::State& state) {
  DrawReferences(state, TheDrawing().clipped,
                 static_cast<double>(kOuter) * kInner * LinesPerBlock());
}

}  // namespace

BENCHMARK(BM_LinesDrawnDirectly)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_BlockReferences)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_BlockReferencesColourByBlock)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ClippedAtTwoLevels)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (argc > 1) g_divisor = std::max(1, std::atoi(argv[1]));
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
