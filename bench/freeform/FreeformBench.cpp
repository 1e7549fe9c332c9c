// Regenerating 10^4 splines of 20 control points and 10^4 elliptical arcs into display data:
// each entity draws itself through the world-draw road into the kernel's graph-unit writer of
// a display. The floor is the curve library tessellating the same curves, at the chord
// tolerance the entities use, into one float array. The counter "ns_per_curve" is the time of
// one pass divided by the curves; the ratio of the two rows is the cost of the road. The
// world draw carries the traits of a drawing, as a regeneration's does: without them the sink
// writes nothing and the road would be measured empty. The counter "units" tells what one pass
// wrote.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/entities/QyDbEllipse.h"
#include "cadapi/entities/QyDbSpline.h"
#include "cadapi/global/KvInitArx.h"
#include "cadapi/draw/QyGiSubEntityTraits.h"
#include "cadapi/draw/QyGiWorldDraw.h"
#include "cadapi/draw/QyGiWorldGeometry.h"
#include "geometry/api/MyGeCurve2d.h"
#include "geometry/api/QyGeEllipArc2d.h"
#include "geometry/api/QyGeNurbCurve2d.h"
#include "geometry/curves/Cache.h"
#include "geometry/curves/Curve.h"
#include "kernel/builder/GraphUnitOpt.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/space/SpaceData.h"
#include "kernel/view/KvViewData.h"
#include "platform/win/Random.h"

namespace {

constexpr int kSplines = 10000;
constexpr int kEllipses = 10000;
constexpr int kControlPoints = 20;
constexpr double kSide = 10000.0;

// Collects the tessellated points as floats.
class FloatSink : public CCache {
 public:
  GeoStatus AddPoint(const C3Point& p, double) override {
    floats.push_back(static_cast<float>(p.x));
    floats.push_back(static_cast<float>(p.y));
    return kGeoOk;
  }
  std::vector<float> floats;
};

struct Curves {
  Curves() {
    Kv::InitArx(0, nullptr);
    KvWinRandom random(11);
    auto coordinate = [&random] { return random.Next() * kSide / 32767.0; };
    for (int i = 0; i < kSplines; ++i) {
      const double x0 = coordinate(), y0 = coordinate();
      QyArray<QyGePoint3d> points;
      QyArray<double> knots, weights;
      for (int k = 0; k < kControlPoints; ++k)
        points.append(QyGePoint3d(x0 + 5 * k, y0 + coordinate() / 500, 0));
      for (int k = 0; k < 4; ++k) knots.append(0);
      for (int k = 1; k < kControlPoints - 3; ++k) knots.append(k);
      for (int k = 0; k < 4; ++k) knots.append(kControlPoints - 3);
      auto* spline = new QyDbSpline();
      spline->setNurbsData(3, false, false, false, points, knots, weights, 0, 0);
      entities.emplace_back(spline);
      QyGeNurbCurve2d curve;
      QyArray<QyGePoint2d> flat;
      for (const QyGePoint3d& p : points) flat.append(QyGePoint2d(p.x, p.y));
      curve.set(3, knots, flat, weights, false);
      library.emplace_back(curve.NurbToCurveLibrary());
      QyGePoint2d lo, hi;
      curve.orthoBoundBlock().getMinMaxPoints(lo, hi);
      chords.push_back(lo.distanceTo(hi) / 2000);
    }
    for (int i = 0; i < kEllipses; ++i) {
      const double a = 5 + coordinate() / 500, rotation = coordinate() / kSide * 6;
      const QyGePoint3d centre(coordinate(), coordinate(), 0);
      auto* ellipse = new QyDbEllipse(
          centre, QyGeVector3d(0, 0, 1),
          QyGeVector3d(a * std::cos(rotation), a * std::sin(rotation), 0), 0.5, 0.3, 4.5);
      entities.emplace_back(ellipse);
      double t0 = 0, t1 = 0;
      ellipse->getStartParam(t0);
      ellipse->getEndParam(t1);
      const QyGeEllipArc2d arc(
          QyGePoint2d(centre.x, centre.y), QyGeVector2d(std::cos(rotation), std::sin(rotation)),
          QyGeVector2d(-std::sin(rotation), std::cos(rotation)), a, a / 2, t0, t1);
      library.emplace_back(new MyGeCurve2d(arc.ToCurveLibrary()));
      chords.push_back(a / 2000);
    }
    display = KvDisplay::InitDisplay(nullptr, nullptr);
    KvViewData* view = KvDisplay::ViewData(display);
    view->setViewSize(1000, 1000);
    bool recomputed = false;
    view->ZoomW(QyGePoint3d(0, 0, 0), QyGePoint3d(kSide, kSide, 0), recomputed);
  }

  std::unique_ptr<QyDbDatabase> db = std::make_unique<QyDbDatabase>();
  std::vector<std::unique_ptr<QyDbEntity>> entities;
  std::vector<std::unique_ptr<MyGeCurve2d>> library;
  std::vector<double> chords;
  void* display = nullptr;
};

Curves& TheCurves() {
  static Curves* curves = new Curves();
  return *curves;
}

void Report(benchmark::State& state, size_t curves) {
  state.counters["ns_per_curve"] =
      benchmark::Counter(static_cast<double>(curves) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_EntitiesIntoDisplayData(benchmark::State& state) {
  Curves& c = TheCurves();
  for (auto _ : state) {
    KvDisplay::ReSetSpaceData(c.display);
    GraphUnitOptForSearchSpace writer(c.display);
    QyGiWorldGeometryImp geometry(&writer);
    QyGiSubEntityTraitsImp traits(c.db.get(), c.display, 1.0);
    QyGiWorldDrawImp draw(&geometry, &traits, false, kQyGiStandardDisplay);
    int64_t owner = 0;
    for (const auto& entity : c.entities) {
      writer.ReInitOpt(++owner);
      traits.setEntityTraits(entity.get(), true);
      benchmark::DoNotOptimize(entity->worldDraw(&draw));
    }
  }
  std::vector<SpaceData::stuGraphUnit*> chains;
  KvDisplay::TraitsSearchSpace(c.display)->GetAll(chains);
  size_t units = 0;
  if (!chains.empty())
    for (SpaceData::stuGraphUnit* u = chains.back(); u != nullptr; u = u->resultNext) ++units;
  state.counters["units"] = static_cast<double>(units);
  Report(state, c.entities.size());
}

void BM_LibraryIntoFloats(benchmark::State& state) {
  Curves& c = TheCurves();
  FloatSink sink;
  for (auto _ : state) {
    sink.floats.clear();
    for (size_t i = 0; i < c.library.size(); ++i) {
      const CCurve* curve = c.library[i] ? c.library[i]->Curve() : nullptr;
      if (curve != nullptr) curve->TessellateAll(c.chords[i], nullptr, &sink);
    }
    benchmark::DoNotOptimize(sink.floats.data());
  }
  Report(state, c.library.size());
}

BENCHMARK(BM_LibraryIntoFloats)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EntitiesIntoDisplayData)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
