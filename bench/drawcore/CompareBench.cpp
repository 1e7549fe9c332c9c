// The drawing comparison of two controls over DXFs of 10^4 and 5 x 10^4 entities that ezdxf
// writes at the start of the run (lines, circles, arcs, polylines and points on a grid, 1,000 of
// them splines; the second drawing the first with 1 % of its entities moved a little):
// KvCompare::Do against a reference doing the same matching job on plain containers, taken in
// turn in one case. The reference reads every entity of both drawings into a hash map from
// handle to entity data (class, colour, geometry key, extents) and a uniform spatial hash of the
// second drawing; an entity whose handle finds an equal entity is the same, otherwise the cells
// of its search window are searched (every spline of the second drawing too, for a spline). Both
// must find the moved entities and nothing else. A second case times, in turn with the whole
// comparison, the comparison of a third drawing holding only the first drawing's splines (their
// handles kept) against the same second drawing: the splines' share of the comparison's time.
// The summary gives the mean times and ratios per size.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "bench/drawcore/ControlBenchScene.h"
#include "cadapi/database/KvArxOptions.h"
#include "cadapi/database/KvFileModules.h"
#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/entities/QyDbArc.h"
#include "cadapi/entities/QyDbCircle.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/entities/QyDbPoint.h"
#include "cadapi/entities/QyDbPolyline.h"
#include "cadapi/entities/QyDbSpline.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/runtime/QyDbExtents.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "drawcore/analysis/KvCompare.h"
#include "drawcore/commands/KvReadDrawFile.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/KvDraw.h"

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr int kSplines = 1000;

// argv: the first drawing, the second, the splines alone, the entity count. Entities sit one to
// a cell of 10 units on a square grid; the second drawing is the first with a hundredth of them
// moved by (3, 2); the third is the first with everything but its splines deleted.
constexpr const char* kScript = R"PY(
import sys, math, random, ezdxf
first, second, alone, n = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
d = ezdxf.new('R2010')
d.entitydb.handles.reset('20000')
m = d.modelspace()
cols = int(math.sqrt(n))
splines = set(random.Random(1).sample(range(n), 1000))
moved = random.Random(2).sample(range(n), n // 100)
entities = []
for i in range(n):
    x, y = 10.0 * (i % cols), 10.0 * (i // cols)
    k = i % 5
    if i in splines:
        e = m.add_open_spline([(x, y), (x + 1, y + 3), (x + 3, y + 4), (x + 5, y + 1),
                               (x + 6, y + 2)], degree=3)
    elif k == 0:
        e = m.add_line((x, y), (x + 4, y + 3))
    elif k == 1:
        e = m.add_circle((x + 2, y + 2), 1.5)
    elif k == 2:
        e = m.add_arc((x + 2, y + 2), 2, 10, 200)
    elif k == 3:
        e = m.add_lwpolyline([(x, y), (x + 3, y), (x + 3, y + 2), (x + 1, y + 4)])
    else:
        e = m.add_point((x + 1, y + 1))
    entities.append(e)
d.saveas(first)
for i in moved:
    entities[i].translate(3, 2, 0)
d.saveas(second)
a = ezdxf.readfile(first)
for e in list(a.modelspace()):
    if e.dxftype() != 'SPLINE':
        a.modelspace().delete_entity(e)
a.saveas(alone)
)PY";

using kvbench::Timer;

struct Figures {
  Timer compare, reference, match, whole, splines;
  int differences = 0;
};
std::map<int, Figures> g_figures;

// ---- The reference: plain containers ----

// What the reference knows of an entity: its class, colour, the numbers of its geometry and
// the corners of its extents.
struct EntityData {
  const QyRxClass* type = nullptr;
  int colour = 0;
  std::vector<double> key;
  double low[2] = {0, 0};
  double high[2] = {0, 0};
  uint64_t handle = 0;
};

void AddPoint(std::vector<double>& key, const QyGePoint3d& p) {
  key.insert(key.end(), {p.x, p.y, p.z});
}

// The geometry key of the classes the drawings hold; false for another class.
bool GeometryKey(const QyDbEntity* entity, std::vector<double>& key) {
  if (const QyDbLine* line = QyDbLine::cast(entity)) {
    // A line and its reversed copy are the same line: the lower end first.
    QyGePoint3d a = line->startPoint(), b = line->endPoint();
    if (std::tie(b.x, b.y, b.z) < std::tie(a.x, a.y, a.z)) std::swap(a, b);
    AddPoint(key, a);
    AddPoint(key, b);
  } else if (const QyDbArc* arc = QyDbArc::cast(entity)) {
    AddPoint(key, arc->center());
    key.insert(key.end(), {arc->radius(), arc->startAngle(), arc->endAngle()});
  } else if (const QyDbCircle* circle = QyDbCircle::cast(entity)) {
    AddPoint(key, circle->center());
    key.push_back(circle->radius());
  } else if (const QyDbPolyline* polyline = QyDbPolyline::cast(entity)) {
    key.push_back(polyline->isClosed() ? 1 : 0);
    for (unsigned int i = 0; i < polyline->numVerts(); ++i) {
      QyGePoint3d p;
      double bulge = 0, startWidth = 0, endWidth = 0;
      polyline->getPointAt(i, p);
      polyline->getBulgeAt(i, bulge);
      polyline->getWidthsAt(i, startWidth, endWidth);
      key.insert(key.end(), {p.x, p.y, bulge, startWidth, endWidth});
    }
  } else if (const QyDbPoint* point = QyDbPoint::cast(entity)) {
    AddPoint(key, point->position());
  } else if (const QyDbSpline* spline = QyDbSpline::cast(entity)) {
    int degree = 0;
    bool rational = false, closed = false, periodic = false;
    QyArray<QyGePoint3d> points;
    QyArray<double> knots, weights;
    double pointTol = 0, knotTol = 0;
    spline->getNurbsData(degree, rational, closed, periodic, points, knots, weights, pointTol,
                         knotTol);
    key.insert(key.end(), {double(degree), double(rational), double(closed), double(periodic),
                           double(points.length()), double(knots.length())});
    for (const QyGePoint3d& p : points) AddPoint(key, p);
    for (double k : knots) key.push_back(k);
    for (double w : weights) key.push_back(w);
  } else {
    return false;
  }
  return true;
}

// Every entity of the database's model space that has extents and a key.
std::vector<EntityData> ReadEntities(QyDbDatabase* database) {
  std::vector<EntityData> entities;
  QyDbObjectPointer<QyDbBlockTableRecord> space(database->modelSpace(), QyDb::kForRead);
  if (space.openStatus() != Qycore::eOk) return entities;
  QyDbBlockTableRecordIterator* walk = nullptr;
  space->newIterator(walk);
  for (; !walk->done(); walk->step()) {
    QyDbEntity* entity = nullptr;
    if (walk->getEntity(entity) != Qycore::eOk) continue;
    EntityData data;
    QyDbExtents extents;
    if (GeometryKey(entity, data.key) && entity->getGeomExtents(extents) == Qycore::eOk) {
      data.type = entity->isA();
      data.colour = entity->colorIndex();
      data.low[0] = extents.minPoint().x, data.low[1] = extents.minPoint().y;
      data.high[0] = extents.maxPoint().x, data.high[1] = extents.maxPoint().y;
      QyDbHandle handle;
      entity->getAcDbHandle(handle);
      data.handle = (uint64_t(handle.high()) << 32) | handle.low();
      entities.push_back(std::move(data));
    }
    entity->close();
  }
  delete walk;
  return entities;
}

bool Same(const EntityData& a, const EntityData& b) {
  if (a.type != b.type || a.colour != b.colour || a.key.size() != b.key.size()) return false;
  for (size_t i = 0; i < a.key.size(); ++i)
    if (std::fabs(a.key[i] - b.key[i]) >= 1e-7) return false;
  return true;
}

// The second drawing's entities by handle and by the cells of a uniform grid they overlap.
class SecondDrawing {
 public:
  static constexpr double kCell = 10.0;

  explicit SecondDrawing(std::vector<EntityData> entities) : m_entities(std::move(entities)) {
    m_byHandle.reserve(m_entities.size());
    for (size_t i = 0; i < m_entities.size(); ++i) {
      const EntityData& e = m_entities[i];
      m_byHandle.emplace(e.handle, i);
      if (e.type == QyDbSpline::desc()) m_splines.push_back(i);
      ForCells(e.low, e.high, [&](uint64_t cell) { m_cells[cell].push_back(i); });
    }
  }

  // Whether the second drawing has an entity equal to `e`: its handle's first, then any in
  // its search window, then for a spline any spline.
  bool HasEqual(const EntityData& e) const {
    const auto found = m_byHandle.find(e.handle);
    if (found != m_byHandle.end() && Same(e, m_entities[found->second])) return true;
    double low[2] = {e.low[0], e.low[1]}, high[2] = {e.high[0], e.high[1]};
    Widen(low, high);
    bool equal = false;
    ForCells(low, high, [&](uint64_t cell) {
      const auto bucket = m_cells.find(cell);
      if (equal || bucket == m_cells.end()) return;
      for (size_t i : bucket->second)
        if (Overlaps(m_entities[i], low, high) && Same(e, m_entities[i])) equal = true;
    });
    if (equal || e.type != QyDbSpline::desc()) return equal;
    return std::any_of(m_splines.begin(), m_splines.end(),
                       [&](size_t i) { return Same(e, m_entities[i]); });
  }

 private:
  // The comparison's search window: m = max(0.1, a tenth of the diagonal) on every side, twice
  // along a side shorter than 2.
  static void Widen(double low[2], double high[2]) {
    const double m = std::max(0.1, 0.1 * std::hypot(high[0] - low[0], high[1] - low[1]));
    for (int axis = 0; axis < 2; ++axis) {
      const double grow = high[axis] - low[axis] < 2 ? 2 * m : m;
      low[axis] -= grow;
      high[axis] += grow;
    }
  }
  static bool Overlaps(const EntityData& e, const double low[2], const double high[2]) {
    return e.low[0] <= high[0] && e.high[0] >= low[0] && e.low[1] <= high[1] && e.high[1] >= low[1];
  }
  template <typename Visit>
  static void ForCells(const double low[2], const double high[2], Visit visit) {
    const auto x0 = static_cast<int32_t>(std::floor(low[0] / kCell));
    const auto x1 = static_cast<int32_t>(std::floor(high[0] / kCell));
    const auto y0 = static_cast<int32_t>(std::floor(low[1] / kCell));
    const auto y1 = static_cast<int32_t>(std::floor(high[1] / kCell));
    for (int32_t y = y0; y <= y1; ++y)
      for (int32_t x = x0; x <= x1; ++x) visit((uint64_t(uint32_t(x)) << 32) | uint32_t(y));
  }

  std::vector<EntityData> m_entities;
  std::unordered_map<uint64_t, size_t> m_byHandle;
  std::unordered_map<uint64_t, std::vector<size_t>> m_cells;
  std::vector<size_t> m_splines;
};

// The handles of the first drawing's entities that have no equal entity in the second.
std::set<uint64_t> ReferenceDifferences(QyDbDatabase* first, QyDbDatabase* second, Timer& match) {
  const std::vector<EntityData> entities = ReadEntities(first);
  const SecondDrawing other(ReadEntities(second));
  const auto start = std::chrono::steady_clock::now();
  std::set<uint64_t> differences;
  for (const EntityData& e : entities)
    if (!other.HasEqual(e)) differences.insert(e.handle);
  match.Add(start);
  return differences;
}

std::set<uint64_t> HandlesOf(const std::vector<QyDbObjectId>& ids) {
  std::set<uint64_t> handles;
  for (const QyDbObjectId& id : ids) {
    const QyDbHandle handle = id.handle();
    handles.insert((uint64_t(handle.high()) << 32) | handle.low());
  }
  return handles;
}

// ---- The two controls ----

struct Scene : kvbench::ControlBenchScene {
  COcxDlg* second = nullptr;
  COcxDlg* splines = nullptr;
  int loaded = 0;

  Scene() : ControlBenchScene("kvcomparebench", kWidth, kHeight) {
    // The comparison's handle road needs the drawings' own handles.
    Kv::SetIsSupportEntHandle(true);
    second = kvbench::MakeControl(host, kWidth, kHeight);
    splines = kvbench::MakeControl(host, kWidth, kHeight);
  }
  ~Scene() {
    KvDraw::FreeKvDrawMem(splines);
    KvDraw::FreeKvDrawMem(second);
  }
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // Writes and reads the pair of drawings of `count` entities unless it is the one shown.
  void Load(int count) {
    if (loaded == count) return;
    const std::string a = folder + "/first.dxf", b = folder + "/second.dxf",
                      c = folder + "/splines.dxf";
    const std::string scriptPath = folder + "/make.py";
    FILE* file = std::fopen(scriptPath.c_str(), "w");
    if (file == nullptr) std::abort();
    std::fputs(kScript, file);
    std::fclose(file);
    const std::string command = "/usr/bin/python3 " + scriptPath + " " + a + " " + b + " " + c +
                                " " + std::to_string(count);
    if (std::system(command.c_str()) != 0) std::abort();
    for (auto [control, path] :
         {std::pair{control, a}, std::pair{second, b}, std::pair{splines, c}}) {
      if (KvDraw::ReadDwg(control, CString(path.c_str()), false,
                          Qycore::kReadAll | Qycore::kReadKeepHandles, nullptr, nullptr, 0, nullptr,
                          false, 0) != Kv::kReadDrawOk)
        std::abort();
    }
    loaded = count;
  }
};

Scene& TheScene() {
  static Scene scene;
  return scene;
}

void BM_CompareAgainstReference(benchmark::State& state) {
  Scene& scene = TheScene();
  const int count = static_cast<int>(state.range(0));
  scene.Load(count);
  Figures& figures = g_figures[count];
  QyDbDatabase* first = KvDraw::GetDatabase(scene.control);
  QyDbDatabase* second = KvDraw::GetDatabase(scene.second);
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    KvCompare compare;
    compare.Do(scene.control, scene.second);
    figures.compare.Add(start);
    start = std::chrono::steady_clock::now();
    const std::set<uint64_t> reference = ReferenceDifferences(first, second, figures.match);
    figures.reference.Add(start);
    const std::set<uint64_t> found = HandlesOf(compare.GetCurveIdsOfTheDifferent());
    figures.differences = static_cast<int>(found.size());
    if (found != reference || static_cast<int>(found.size()) != count / 100)
      state.SkipWithError("the comparison and the reference disagree");
  }
  kvbench::SetRatioCounters(state, "compare_ms", figures.compare, "reference_ms",
                            figures.reference);
  state.counters["match_ms"] = figures.match.Get() * 1e3;
}
BENCHMARK(BM_CompareAgainstReference)
    ->Arg(10000)
    ->Arg(50000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

void BM_SplinesAlone(benchmark::State& state) {
  Scene& scene = TheScene();
  const int count = static_cast<int>(state.range(0));
  scene.Load(count);
  Figures& figures = g_figures[count];
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    KvCompare whole;
    whole.Do(scene.control, scene.second);
    figures.whole.Add(start);
    start = std::chrono::steady_clock::now();
    KvCompare alone;
    alone.Do(scene.splines, scene.second);
    figures.splines.Add(start);
    state.counters["moved_splines"] = static_cast<double>(alone.GetCurveIdsOfTheDifferent().size());
  }
  kvbench::SetRatioCounters(state, "whole_ms", figures.whole, "splines_ms", figures.splines);
  state.counters["spline_share"] =
      figures.whole.Get() > 0 ? figures.splines.Get() / figures.whole.Get() : 0.0;
}
BENCHMARK(BM_SplinesAlone)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  for (const auto& [count, f] : g_figures) {
    if (f.reference.Get() > 0)
      std::printf(
          "%d entities: compare %.1f ms, reference %.1f ms (matching %.1f ms), ratio %.2f,"
          " %d differences\n",
          count, f.compare.Get() * 1e3, f.reference.Get() * 1e3, f.match.Get() * 1e3,
          f.compare.Get() / f.reference.Get(), f.differences);
    if (f.whole.Get() > 0)
      std::printf("%d entities: whole %.1f ms, splines alone %.1f ms, spline share %.2f\n", count,
                  f.whole.Get() * 1e3, f.splines.Get() * 1e3, f.splines.Get() / f.whole.Get());
  }
  benchmark::Shutdown();
  return 0;
}
