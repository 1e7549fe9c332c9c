// Regenerating 10^6 lines on 20 layers, 10^5 arcs and 5 * 10^4 texts: through
// KvBulidSpaceDataOpt::Do (entities of a database drawing themselves through the world-draw
// road) against the same primitives with the same colours written straight into a graph-unit
// writer of the same display, without the object model. Both rebuild the display from a reset.
// The counter "ns_per_entity" is the time of one rebuild divided by the entities drawn.
// A first argument scales the counts down (for example 10 draws a tenth).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbLayerTable.h"
#include "cadapi/global/KvInitArx.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/draw/KvBulidSpaceDataOpt.h"
#include "cadapi/draw/KvLineGraphProperty.h"
#include "cadapi/draw/QyGiWorldDraw.h"
#include "cadapi/draw/QyGiWorldGeometry.h"
#include "kernel/builder/GraphUnitOpt.h"
#include "kernel/core/KernelData.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/fonts/KvShxFilesManage.h"
#include "kernel/view/KvViewData.h"
#include "platform/win/Random.h"

// The entities of the drawing, drawing themselves through the world-draw sink.
class BenchLine : public QyDbEntity {
  QYRX_DECLARE_MEMBERS(BenchLine)
 public:
  bool worldDraw(QyGiWorldDraw* draw) override {
    draw->geometry().line(start, end);
    return true;
  }
  QyGePoint2d start, end;
};

class BenchArc : public QyDbEntity {
  QYRX_DECLARE_MEMBERS(BenchArc)
 public:
  bool worldDraw(QyGiWorldDraw* draw) override {
    // The angles 0.0 and 2.0 appear again in the writer.Arc call of BM_RegenStraightIntoTheWriter.
    // Change both together, or the two roads draw different arcs.
    draw->geometry().Arc(centre, radius, 0.0, 2.0);
    return true;
  }
  QyGePoint2d centre;
  double radius = 1.0;
};

class BenchText : public QyDbEntity {
  QYRX_DECLARE_MEMBERS(BenchText)
 public:
  bool worldDraw(QyGiWorldDraw* draw) override {
    // The string, the size 2.5 and the left and base alignment are matched by the ShxText call on
    // the direct road, so keep the two in step.
    draw->geometry().text(QyGePoint3d(position.x, position.y, 0.0), QyGeVector3d::kZAxis, 0.0, 2.5,
                          1.0, 0.0, _T("AB"), QyDb::kTextLeft, QyDb::kTextBase);
    return true;
  }
  QyGePoint2d position;
};

QYRX_DEFINE_MEMBERS(BenchLine, QyDbEntity, nullptr)
QYRX_DEFINE_MEMBERS(BenchArc, QyDbEntity, nullptr)
QYRX_DEFINE_MEMBERS(BenchText, QyDbEntity, nullptr)

namespace {

// Set by main before the drawing is built. The counts are functions because they depend on it at
// run time: a divisor of 10 gives 100,000 lines, 10,000 arcs and 5,000 texts.
int g_divisor = 1;
int Lines() { return 1000000 / g_divisor; }
int Arcs() { return 100000 / g_divisor; }
int Texts() { return 50000 / g_divisor; }
constexpr int kLayers = 20;
constexpr double kSide = 10000.0;

// One primitive of the drawing, as both roads draw it.
struct Primitive {
  int kind;  // 0 line, 1 arc, 2 text
  int layer;
  // Only lines use b, and only arcs use radius; the other kinds leave them empty or zero.
  QyGePoint2d a, b;
  double radius;
};

// The drawing, built once: a database with the entities in model space, the same primitives
// as plain records, and a display showing the whole drawing.
struct Drawing {
  // Prepares in order: the API, the entity classes, the fonts, the layers, the entities and last
  // the view. The classes are registered before the first of their entities is made.
  Drawing() {
    Kv::InitArx(0, nullptr);
    BenchLine::rxInit(_T("BENCHLINE"), -2, nullptr);
    BenchArc::rxInit(_T("BENCHARC"), -2, nullptr);
    BenchText::rxInit(_T("BENCHTEXT"), -2, nullptr);
    auto fonts = std::make_shared<KvShxFilesManage>();
    fonts->Init();
    KernelData::Instance().m_shxFilesManager = fonts;
    db = std::make_unique<QyDbDatabase>();
    QyDbSymbolTable* table = nullptr;
    db->getLayerTable(table, QyDb::kForWrite);
    for (int i = 0; i < kLayers; ++i) {
      auto* layer = new QyDbLayerTableRecord();
      CString name;
      name.Format(_T("L%d"), i);
      layer->setName(name);
      QyCmColor color;
      // Colour indices cycle through 1 to 7: layer 0 gets 1, layer 6 gets 7, layer 7 gets 1 again
      // and layer 19 gets 6.
      color.setColorIndex(static_cast<uint16_t>(1 + i % 7));
      layer->setColor(color);
      QyDbObjectId id;
      table->add(id, layer);
      layer->close();
      // layers and rgb grow together, so Primitive::layer indexes both.
      layers.push_back(id);
      rgb.push_back(color);
    }
    table->close();

    KvWinRandom random(7);
    // Scales a draw to the drawing's square: 0 stays 0 and 32767 becomes kSide.
    auto coordinate = [&random] { return random.Next() * kSide / 32767.0; };
    QyDbObjectPointer<QyDbBlockTableRecord> space(db->modelSpace(), QyDb::kForWrite);
    // Stores each entity and its plain record in the same step, so both roads meet the primitives
    // in the same order and on the same layer.
    auto add = [&](QyDbEntity* entity, const Primitive& p) {
      entity->setLayer(layers[p.layer]);
      space->appendAcDbEntity(entity);
      entity->close();
      primitives.push_back(p);
    };
    for (int i = 0; i < Lines(); ++i) {
      Primitive p{0, i % kLayers, {coordinate(), coordinate()}, {}, 0.0};
      // The end lies 1 to 101 units to the right of the start and 0 to 100 above it, so no line
      // has zero length. Some ends pass kSide by up to 101.
      p.b = QyGePoint2d(p.a.x + 1.0 + coordinate() / 100.0, p.a.y + coordinate() / 100.0);
      auto* line = new BenchLine();
      line->start = p.a;
      line->end = p.b;
      add(line, p);
    }
    for (int i = 0; i < Arcs(); ++i) {
      // Radii run from 1 to 51, since coordinate() reaches at most kSide, and 10000 / 200 is 50.
      Primitive p{1, i % kLayers, {coordinate(), coordinate()}, {}, 1.0 + coordinate() / 200.0};
      auto* arc = new BenchArc();
      arc->centre = p.a;
      arc->radius = p.radius;
      add(arc, p);
    }
    for (int i = 0; i < Texts(); ++i) {
      Primitive p{2, i % kLayers, {coordinate(), coordinate()}, {}, 0.0};
      auto* text = new BenchText();
      text->position = p.a;
      add(text, p);
    }
    // Ends the write access to model space before any regeneration reads it.
    space.close();

    display = KvDisplay::InitDisplay(nullptr, nullptr);
    KvViewData* view = KvDisplay::ViewData(display);
    // The view is square like the drawing, and its size is set before the zoom to the window from
    // 0 to kSide.
    view->setViewSize(1000, 1000);
    bool recomputed = false;
    view->ZoomW(QyGePoint3d(0, 0, 0), QyGePoint3d(kSide, kSide, 0), recomputed);
  }

  std::unique_ptr<QyDbDatabase> db;
  std::vector<QyDbObjectId> layers;
  std::vector<QyCmColor> rgb;
  std::vector<Primitive> primitives;
  void* display = nullptr;
};

// Builds the drawing on first use, which must come after main has set g_divisor. It is never
// deleted, so there is no teardown at exit.
Drawing& TheDrawing() {
  static Drawing* drawing = new Drawing();
  return *drawing;
}

// Rate plus invert gives the time per entity: 1,150,000 entities rebuilt in 1.15 s come to one
// microsecond each.
void ReportPerEntity(benchmark::State& state, size_t entities) {
  state.counters["ns_per_entity"] =
      benchmark::Counter(static_cast<double>(entities) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["entities"] = static_cast<double>(entities);
}

void BM_RegenThroughObjectModel(benchmark::State& state) {
  Drawing& d = TheDrawing();
  QyDbObjectId space = d.db->modelSpace();
  for (auto _ : state) {
    KvBulidSpaceDataOpt::Do(d.display, space, nullptr, false, false, 0.0);
    // The space data takes its units in at the first read.
    benchmark::DoNotOptimize(KvDisplay::TraitsSearchSpace(d.display)->IsAllVboobject());
  }
  ReportPerEntity(state, d.primitives.size());
}

void BM_RegenStraightIntoTheWriter(benchmark::State& state) {
  Drawing& d = TheDrawing();
  // One parameter set per layer, prepared outside the timed loop. The writer is given pointers
  // into this vector, so it must not be resized while the loop runs.
  std::vector<Kv::stuDisplayParam> params(kLayers);
  for (int i = 0; i < kLayers; ++i) {
    params[i].color.bytes[0] = d.rgb[i].red();
    params[i].color.bytes[1] = d.rgb[i].green();
    params[i].color.bytes[2] = d.rgb[i].blue();
    params[i].color.bytes[3] = 255;
    params[i].layer = static_cast<uint64_t>(i + 1);
    params[i].unitFlags = 0;
  }
  for (auto _ : state) {
    // This road does its own reset, so that units of one iteration do not add to those of the
    // next.
    KvDisplay::ReSetSpaceData(d.display);
    GraphUnitOptForSearchSpace writer(d.display);
    int64_t owner = 0;
    for (const Primitive& p : d.primitives) {
      // The owner is raised before use, so owners run from 1 up and each primitive gets its own,
      // as each entity is its own object on the other road.
      writer.ReInitOpt(++owner);
      writer.SetDisplayParam(&params[p.layer]);
      if (p.kind == 0)
        writer.Line(p.a, p.b);
      else if (p.kind == 1)
        writer.Arc(p.a, p.radius, 0.0, 2.0);
      else
        writer.ShxText(p.a, KvStringA("AB"), GraphUnitOpt::kTextHorzStart,
                       GraphUnitOpt::kTextVertBase, kInvalidShxId, kInvalidShxId, 2.5, 0.0, 1.0,
                       0.0, false, false, false, nullptr);
    }
    // The same first read as on the object road, so taking the units in counts in both times.
    benchmark::DoNotOptimize(KvDisplay::TraitsSearchSpace(d.display)->IsAllVboobject());
  }
  ReportPerEntity(state, d.primitives.size());
}

// The fixed count of 3 skips the library's search for an iteration count, which would repeat these
// long rebuilds. Whichever case runs first also builds the drawing, ahead of its timed loop.
BENCHMARK(BM_RegenStraightIntoTheWriter)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RegenThroughObjectModel)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // Initialize has already removed the flags it knows, so argv[1] is the first argument left. Text
  // that is not a number reads as 0, and the max raises it to 1, which keeps the counts from
  // dividing by zero.
  if (argc > 1) g_divisor = std::max(1, std::atoi(argv[1]));
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
