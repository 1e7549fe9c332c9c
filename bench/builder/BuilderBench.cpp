// Building display data with the graph-unit builder: random lines (10^4 to 10^6), 10^5 circles
// and arcs and dashed polylines (5,000 to 80,000) into one display handle, against the same
// geometry simply tessellated into a float array (the floor: the same conversions and chords,
// no units, no search space, no pools). Each run reports entities per second and bytes of
// vertex data per entity; the summary at the end gives the cost per entity at each size and
// the ratios that show whether building scales linearly and how far it is from the floor.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <random>
#include <vector>

#include "kernel/builder/GraphUnitOpt.h"
#include "kernel/builder/KvDashedLine.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/space/KvGraphUnitBase.h"
#include "kernel/space/KvVBOBuffers.h"
#include "kernel/view/KvViewData.h"

namespace {

constexpr int kLines = 1000000;
constexpr int kCurves = 100000;
constexpr int kPolylines = 80000;
constexpr int kPolylineVertices = 20;
// The drawing spans this many document units around the origin; the view shows all of it.
constexpr double kExtent = 100000.0;

struct Line {
  QyGePoint2d a, b;
};
struct Curve {
  QyGePoint2d centre;
  double radius, start, end;  // end < 0: a full circle
};

// The fixed seed and the static vector give the builder and the floor the same lines at each size.
// Benchmarks fetch the vector before their timing loop, so generating it is not measured.
const std::vector<Line>& Lines() {
  static const std::vector<Line> lines = [] {
    std::mt19937_64 rng(11);
    std::uniform_real_distribution<double> at(-kExtent, kExtent), len(-200.0, 200.0);
    std::vector<Line> out(kLines);
    for (Line& l : out) {
      l.a = QyGePoint2d(at(rng), at(rng));
      // The second end lies within 200 units of the first on both axes, so a line is at most about
      // 283 units long whatever the extent.
      l.b = QyGePoint2d(l.a.x + len(rng), l.a.y + len(rng));
    }
    return out;
  }();
  return lines;
}

const std::vector<Curve>& Curves() {
  static const std::vector<Curve> curves = [] {
    std::mt19937_64 rng(12);
    std::uniform_real_distribution<double> at(-kExtent, kExtent), radius(1.0, 2000.0),
        angle(0.0, 6.283185307179586);
    std::vector<Curve> out(kCurves);
    for (size_t i = 0; i < out.size(); ++i) {
      // Even indices become full circles and odd ones arcs, 50,000 of each. An arc's two angles
      // are drawn independently in radians, so its end may be smaller than its start, meaning that
      // it passes through angle zero.
      out[i] = {QyGePoint2d(at(rng), at(rng)), radius(rng), angle(rng),
                i % 2 == 0 ? -1.0 : angle(rng)};
    }
    return out;
  }();
  return curves;
}

// Each polyline is a random walk of 20 vertices, hence 19 segments, with steps of up to 500 units
// on each axis. Later vertices may therefore lie somewhat outside the extent.
const std::vector<std::vector<QyGePoint2d>>& Polylines() {
  static const std::vector<std::vector<QyGePoint2d>> polylines = [] {
    std::mt19937_64 rng(13);
    std::uniform_real_distribution<double> at(-kExtent, kExtent), step(-500.0, 500.0);
    std::vector<std::vector<QyGePoint2d>> out(kPolylines);
    for (std::vector<QyGePoint2d>& p : out) {
      QyGePoint2d q(at(rng), at(rng));
      for (int i = 0; i < kPolylineVertices; ++i) {
        p.push_back(q);
        q = QyGePoint2d(q.x + step(rng), q.y + step(rng));
      }
    }
    return out;
  }();
  return polylines;
}

// A display handle whose view shows the whole drawing, with a builder and its parameters.
class Scene {
 public:
  // The builder is constructed from the handle, so m_handle must stay declared before m_builder:
  // members are initialised in declaration order, not in the order of this list.
  Scene() : m_handle(KvDisplay::InitDisplay(nullptr, nullptr)), m_builder(m_handle) {
    KvDisplay::ViewData(m_handle)->ZoomW(QyGePoint3d(-kExtent, -kExtent, 0),
                                         QyGePoint3d(kExtent, kExtent, 0), m_recomputed);
    m_param.color.value = 0xFF808080u;
    m_param.layer = 1;
    m_builder.SetDisplayParam(&m_param);
  }
  ~Scene() { KvDisplay::Release(m_handle); }
  // A copy would release the same display handle a second time.
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  GraphUnitOptForSearchSpace& Builder() { return m_builder; }
  Kv::stuDisplayParam& Param() { return m_param; }
  KvViewData* View() const { return KvDisplay::ViewData(m_handle); }

  // Starts an entity: the builder forgets the parameters with the last one.
  void Entity(int64_t id) {
    m_builder.ReInitOpt(id);
    m_builder.SetDisplayParam(&m_param);
  }

  // Bytes of vertex data the units hold.
  double VertexBytes() const {
    std::vector<SpaceData::stuGraphUnit*> chains;
    KvDisplay::TraitsSearchSpace(m_handle)->GetAll(chains);
    double bytes = 0;
    // The units are reached through the last chain returned, following resultNext until null.
    for (SpaceData::stuGraphUnit* u = chains.back(); u != nullptr; u = u->resultNext) {
      // The kind has to be checked before the cast below, because static_cast does not verify that
      // data really points to a KvGraphUnitBase.
      if (SpaceData::KindOf(u->flags) != SpaceData::kKindGraphUnitObject) continue;
      for (KvVBOObject* buffer : static_cast<KvGraphUnitBase*>(u->data)->GetVboList())
        if (auto* run = dynamic_cast<KvVBORun<KvVBO::_kvV2F_C4B>*>(buffer))
          bytes += static_cast<double>(run->VertexCount()) * sizeof(KvVBO::_kvV2F_C4B);
    }
    return bytes;
  }

 private:
  void* m_handle;
  bool m_recomputed = false;
  Kv::stuDisplayParam m_param;
  GraphUnitOptForSearchSpace m_builder;
};

// The floor's output: a line list of (x, y, colour) vertices.
struct FloatArray {
  std::vector<float> data;
  // A segment takes six floats, or 24 bytes, with a constant zero in the third place of each
  // vertex. So 10,000 lines come to 240,000 bytes, which is the floor's figure to hold against
  // VertexBytes.
  void Add(double x1, double y1, double x2, double y2) {
    data.insert(data.end(), {static_cast<float>(x1), static_cast<float>(y1), 0.0f,
                             static_cast<float>(x2), static_cast<float>(y2), 0.0f});
  }
  double Bytes() const { return static_cast<double>(data.size() * sizeof(float)); }
};

// Best nanoseconds per entity of each benchmark and size, for the summary.
std::map<std::string, double>& PerEntity() {
  static std::map<std::string, double> best;
  return best;
}

// Measures its own scope: the clock starts at construction, and the destructor divides the elapsed
// time by the entity count. A scope of 2 ms over 10,000 entities records 200 ns. The count must
// not be zero.
class Timer {
 public:
  Timer(std::string name, int entities)
      : m_name(std::move(name)), m_entities(entities), m_start(std::chrono::steady_clock::now()) {}
  ~Timer() {
    const double ns =
        std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - m_start)
            .count() /
        m_entities;
    // emplace stores the first result for a name and leaves an existing one alone, so the next
    // line can keep the minimum: runs of 210, 190 and 200 ns leave 190.
    auto [it, added] = PerEntity().emplace(m_name, ns);
    if (!added && ns < it->second) it->second = ns;
  }

 private:
  std::string m_name;
  int m_entities;
  // Declared last so that it is initialised last, after the name has been moved into place; the
  // cost of setting up the timer's other members stays out of the measurement.
  std::chrono::steady_clock::time_point m_start;
};

// Timers and Summary must build their names through this same form, for example "lines:
// builder/10000"; a different label makes the ratio lookup find nothing.
std::string Key(const char* what, int64_t n) { return std::string(what) + "/" + std::to_string(n); }

// The rate multiplies the entities of one run by the iterations, since the library divides by the
// time of all of them. The bytes belong to a single run and are divided by the entities alone.
void Report(benchmark::State& state, int entities, double bytes) {
  state.counters["entities/s"] =
      benchmark::Counter(static_cast<double>(entities) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate);
  state.counters["vertexBytes/entity"] = bytes / entities;
}

// --- Lines ---

// The first `n` lines: the same drawing at every size, so the cost per line compares.
void BM_BuilderLines(benchmark::State& state) {
  const std::vector<Line>& lines = Lines();
  const int n = static_cast<int>(state.range(0));
  double bytes = 0;
  for (auto _ : state) {
    // Creating the scene is kept out of both clocks: the benchmark's is paused, and the Timer is
    // constructed only after the scene exists.
    state.PauseTiming();
    auto scene = std::make_unique<Scene>();
    state.ResumeTiming();
    {
      // A regeneration: the units wait and go into the search space together at the end.
      Timer timer(Key("lines: builder", n), n);
      // Deferral must be on before the first line and off again before the outer timer's scope
      // closes; otherwise the builder's figure would lack the cost of insertion.
      scene->Builder().GetSpaceData()->DeferInsertion(true);
      for (int i = 0; i < n; ++i) {
        scene->Entity(i + 1);
        scene->Builder().Line(lines[i].a, lines[i].b);
      }
      {
        // The share of the search space's deferred insertion, reported on its own.
        Timer settle(Key("lines: search-space insertion", n), n);
        scene->Builder().GetSpaceData()->DeferInsertion(false);
      }
    }
    state.PauseTiming();
    // The bytes have to be read before the scene is reset, as the units live in its display
    // handle. Reading and teardown both happen while the benchmark's clock is paused.
    bytes = scene->VertexBytes();
    scene.reset();
    state.ResumeTiming();
  }
  Report(state, n, bytes);
}

void BM_FloorLines(benchmark::State& state) {
  const std::vector<Line>& lines = Lines();
  const int n = static_cast<int>(state.range(0));
  // This scene supplies only the view's document-to-logical matrix; no entity is built in it.
  Scene scene;
  const QyGeMatrix3d toLogic = scene.View()->GetMatDToL();
  double bytes = 0;
  for (auto _ : state) {
    Timer timer(Key("lines: floor", n), n);
    FloatArray out;
    // Six floats per line are reserved up front, so the vector does not reallocate in the loop and
    // the floor measures conversion and writing.
    out.data.reserve(static_cast<size_t>(n) * 6);
    for (int i = 0; i < n; ++i) {
      const Line& l = lines[i];
      const QyGePoint3d a = toLogic * QyGePoint3d(l.a.x, l.a.y, 0);
      const QyGePoint3d b = toLogic * QyGePoint3d(l.b.x, l.b.y, 0);
      out.Add(a.x, a.y, b.x, b.y);
    }
    // Nothing else reads the array's contents, so without this the compiler could drop the work
    // being timed.
    benchmark::DoNotOptimize(out.data.data());
    bytes = out.Bytes();
  }
  Report(state, n, bytes);
}

// --- Circles and arcs ---

void BM_BuilderCurves(benchmark::State& state) {
  // Curves are drawn without deferred insertion and without a Timer, so their results appear in
  // the benchmark's own time and counters and not in the summary.
  const std::vector<Curve>& curves = Curves();
  double bytes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto scene = std::make_unique<Scene>();
    state.ResumeTiming();
    for (int i = 0; i < kCurves; ++i) {
      const Curve& c = curves[i];
      scene->Entity(i + 1);
      if (c.end < 0)
        scene->Builder().circle(QyGePoint3d(c.centre.x, c.centre.y, 0), c.radius);
      else
        scene->Builder().Arc(c.centre, c.radius, c.start, c.end);
    }
    state.PauseTiming();
    bytes = scene->VertexBytes();
    scene.reset();
    state.ResumeTiming();
  }
  Report(state, kCurves, bytes);
}

void BM_FloorCurves(benchmark::State& state) {
  const std::vector<Curve>& curves = Curves();
  Scene scene;
  const QyGeMatrix3d toLogic = scene.View()->GetMatDToL();
  GraphUnitOptForSearchSpace& builder = scene.Builder();
  double bytes = 0;
  for (auto _ : state) {
    FloatArray out;
    for (const Curve& c : curves) {
      const QyGePoint3d centre = toLogic * QyGePoint3d(c.centre.x, c.centre.y, 0);
      const double r = scene.View()->DlongToLlong(c.radius);
      // The chord step, in degrees, comes from the builder's own table and radius classification,
      // so that the floor follows the same subdivision. It must be positive, or the loop below
      // would not end.
      const int step = GraphUnitOpt::c_aryDisperseCircleAngle[builder.CalcDisperseViewRadius(r)];
      double start = c.end < 0 ? 0.0 : c.start * 57.29577951308232;
      double end = c.end < 0 ? 360.0 : c.end * 57.29577951308232;
      // Unwraps an arc that passes through zero: from 300 to 30 degrees the end becomes 390, which
      // gives a sweep of 90 degrees.
      if (end < start) end += 360.0;
      double px = centre.x + r * std::cos(start / 57.29577951308232);
      double py = centre.y + r * std::sin(start / 57.29577951308232);
      // The last chord is clamped to the end angle, and the exit test comes after it is added.
      // From 0 to 100 with a step of 30, t takes 30, 60, 90 and 120, the last drawn at 100: four
      // chords.
      for (double t = start + step;; t += step) {
        const double a = (t < end ? t : end) / 57.29577951308232;
        const double qx = centre.x + r * std::cos(a), qy = centre.y + r * std::sin(a);
        out.Add(px, py, qx, qy);
        px = qx;
        py = qy;
        if (t >= end) break;
      }
    }
    benchmark::DoNotOptimize(out.data.data());
    bytes = out.Bytes();
  }
  Report(state, kCurves, bytes);
}

// --- Dashed polylines ---

void BM_BuilderDashedPolylines(benchmark::State& state) {
  const std::vector<std::vector<QyGePoint2d>>& polylines = Polylines();
  const int n = static_cast<int>(state.range(0));
  double bytes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto scene = std::make_unique<Scene>();
    // Entity hands the builder the address of these parameters for every polyline, so setting the
    // pattern once before the loop is enough. The floor uses the same two lengths, and they must
    // be changed together.
    scene->Param().dashes = {20.0, -10.0};
    scene->Param().lineTypeSpace = 20.0;
    state.ResumeTiming();
    {
      Timer timer(Key("dashed polylines: builder", n), n);
      for (int i = 0; i < n; ++i) {
        scene->Entity(i + 1);
        scene->Builder().Lines(polylines[i], true, true);
      }
    }
    state.PauseTiming();
    bytes = scene->VertexBytes();
    scene.reset();
    state.ResumeTiming();
  }
  Report(state, n, bytes);
}

void BM_FloorDashedPolylines(benchmark::State& state) {
  const std::vector<std::vector<QyGePoint2d>>& polylines = Polylines();
  const int n = static_cast<int>(state.range(0));
  Scene scene;
  const QyGeMatrix3d toLogic = scene.View()->GetMatDToL();
  QyArray<double> pattern;
  // The points are converted to logical units before they are dashed, so the pattern lengths must
  // be converted too; otherwise the number of dashes would depend on the zoom.
  pattern.append(scene.View()->DlongToLlong(20.0));
  pattern.append(scene.View()->DlongToLlong(-10.0));
  double bytes = 0;
  // Kept outside the loops so that its capacity is reused; it is cleared before each segment so
  // that dashes already written are not added again.
  std::vector<Kv::stuLineSeg> segs;
  for (auto _ : state) {
    Timer timer(Key("dashed polylines: floor", n), n);
    FloatArray out;
    for (int k = 0; k < n; ++k) {
      const std::vector<QyGePoint2d>& p = polylines[k];
      // The position in the pattern starts afresh for each polyline but is held outside the
      // segment loop, so that dashing can carry on across a vertex.
      int index = 0;
      double used = 0.0;
      QyGePoint3d prev = toLogic * QyGePoint3d(p[0].x, p[0].y, 0);
      for (size_t i = 1; i < p.size(); ++i) {
        const QyGePoint3d cur = toLogic * QyGePoint3d(p[i].x, p[i].y, 0);
        segs.clear();
        KvT::CalcDashedLine2(prev.x, prev.y, cur.x, cur.y, pattern, segs, index, used, false);
        for (const Kv::stuLineSeg& s : segs) out.Add(s.x1, s.y1, s.x2, s.y2);
        prev = cur;
      }
    }
    benchmark::DoNotOptimize(out.data.data());
    bytes = out.Bytes();
  }
  Report(state, n, bytes);
}

// Small drawings take few milliseconds: more runs, so that the best of them is steady.
BENCHMARK(BM_BuilderLines)->Unit(benchmark::kMillisecond)->Iterations(40)->Arg(10000);
BENCHMARK(BM_BuilderLines)->Unit(benchmark::kMillisecond)->Iterations(8)->Arg(100000);
// The argument indexes straight into the shared vector, so it must not exceed kLines. The summary
// also looks up the results for 10,000 and kLines by name, so these sizes must stay registered.
BENCHMARK(BM_BuilderLines)->Unit(benchmark::kMillisecond)->Iterations(3)->Arg(kLines);
BENCHMARK(BM_FloorLines)->Unit(benchmark::kMillisecond)->Iterations(40)->Arg(10000);
BENCHMARK(BM_FloorLines)->Unit(benchmark::kMillisecond)->Iterations(3)->Arg(kLines);
BENCHMARK(BM_BuilderCurves)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FloorCurves)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_BuilderDashedPolylines)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Arg(5000)
    ->Arg(kPolylines);
BENCHMARK(BM_FloorDashedPolylines)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Arg(5000)
    ->Arg(kPolylines);

// Has to run after the benchmarks, which fill the map through their timers.
void Summary() {
  const auto& best = PerEntity();
  std::printf("\nns per entity (best of the runs)\n");
  for (const auto& [name, ns] : best) std::printf("  %-40s %10.1f\n", name.c_str(), ns);
  // A ratio is printed only if both names were recorded, so a filtered run simply omits it. For
  // the size ratios, 1.00 means linear scaling: 250 ns per line at the large size over 200 ns at
  // the small one prints 1.25.
  auto ratio = [&](const std::string& a, const std::string& b, const char* what) {
    const auto x = best.find(a), y = best.find(b);
    if (x != best.end() && y != best.end())
      std::printf("  %-58s %6.2f\n", what, x->second / y->second);
  };
  std::printf("ratios\n");
  ratio(Key("dashed polylines: builder", kPolylines), Key("dashed polylines: builder", 5000),
        "dashed polylines, per polyline, 80,000 / 5,000");
  ratio(Key("lines: builder", kLines), Key("lines: builder", 10000),
        "lines, per line, 10^6 / 10^4");
  ratio(Key("lines: builder", kLines), Key("lines: floor", kLines),
        "lines, builder / float-array floor, 10^6");
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // Initialize has already removed the options it knows; anything left over ends the program with
  // status 1 before any drawing is generated.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  Summary();
  return 0;
}
