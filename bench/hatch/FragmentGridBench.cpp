// Faces of k x k grid lines: the face decomposition against GEOS noding the same lines
// (unary union) and polygonizing them, in the same run. Each line runs one unit past the grid
// on both sides, so both sides also drop the dangling ends; both must find (k - 1)^2 faces.
#include <benchmark/benchmark.h>
#include <geos_c.h>

#include <cstdarg>
#include <vector>

#include "cadapi/hatch/CFragment.h"
#include "cadapi/hatch/CStorage.h"
#include "geometry/curves/Line.h"

namespace {

// Receives the faces as a stream of callbacks and keeps only their number, counted at the start of
// each face, so storing geometry adds nothing to the timing.
class FaceCounter : public CStorage {
 public:
  GeoStatus StartFace(const void*) override {
    ++faces;
    return kGeoOk;
  }
  GeoStatus StartLoop(bool) override { return kGeoOk; }
  GeoStatus AddLoopCurve(CCurve* curve, int64_t) override {
    // The sink owns each curve passed to it; without this delete, every pass would leak all the
    // face boundaries.
    delete curve;
    return kGeoOk;
  }
  GeoStatus EndLoop() override { return kGeoOk; }
  GeoStatus EndFace(const void*) override { return kGeoOk; }
  int64_t faces = 0;
};

struct Segment {
  double x0, y0, x1, y1;
};

// Returns 2k segments, alternating the vertical x = i and the horizontal y = i. The crossings lie
// at 0 to k - 1: k = 20 gives 40 lines, 400 crossings and 361 faces.
std::vector<Segment> GridLines(int k) {
  std::vector<Segment> lines;
  for (int i = 0; i < k; ++i) {
    lines.push_back({static_cast<double>(i), -1.0, static_cast<double>(i), static_cast<double>(k)});
    lines.push_back({-1.0, static_cast<double>(i), static_cast<double>(k), static_cast<double>(i)});
  }
  return lines;
}

void Fragment(benchmark::State& state) {
  const int k = static_cast<int>(state.range(0));
  const std::vector<Segment> lines = GridLines(k);
  int64_t faces = 0;
  for (auto _ : state) {
    // A new counter each pass keeps the total from adding up over iterations. It is declared
    // before the fragment, which holds its address, so it is destroyed after it.
    FaceCounter counter;
    CFragment fragment(2 * 6.21e-6 * k, &counter);
    for (size_t i = 0; i < lines.size(); ++i) {
      const Segment& s = lines[i];
      fragment.BeginPath(false, false, static_cast<int64_t>(i));
      fragment.AddInputCurve(new CLine(C3Point(s.x0, s.y0), C3Point(s.x1, s.y1)),
                             static_cast<int64_t>(i));
      fragment.EndPath();
    }
    // The lines cross in mid-length, so they must be split at the crossings before faces can be
    // traced along the pieces.
    fragment.SplitAll(0);
    fragment.BuildFaces();
    faces = counter.faces;
  }
  if (faces != static_cast<int64_t>(k - 1) * (k - 1)) state.SkipWithError("wrong face count");
  state.counters["faces"] = static_cast<double>(faces);
}

// Has the variadic signature GEOS expects of a message handler and drops the text.
void Quiet(const char*, ...) {}

void Geos(benchmark::State& state) {
  const int k = static_cast<int>(state.range(0));
  const std::vector<Segment> lines = GridLines(k);
  // One context serves every pass, so its setup stays outside the timed loop.
  GEOSContextHandle_t geos = GEOS_init_r();
  GEOSContext_setNoticeHandler_r(geos, Quiet);
  GEOSContext_setErrorHandler_r(geos, Quiet);
  int64_t faces = 0;
  for (auto _ : state) {
    std::vector<GEOSGeometry*> parts;
    for (const Segment& s : lines) {
      GEOSCoordSequence* seq = GEOSCoordSeq_create_r(geos, 2, 2);
      GEOSCoordSeq_setXY_r(geos, seq, 0, s.x0, s.y0);
      GEOSCoordSeq_setXY_r(geos, seq, 1, s.x1, s.y1);
      parts.push_back(GEOSGeom_createLineString_r(geos, seq));
    }
    // The collection takes over the line strings but not the array, so destroying it frees them
    // too.
    GEOSGeometry* all = GEOSGeom_createCollection_r(geos, GEOS_MULTILINESTRING, parts.data(),
                                                    static_cast<unsigned>(parts.size()));
    // Polygonizing needs edges that meet only at endpoints, and the union supplies them.
    GEOSGeometry* noded = GEOSUnaryUnion_r(geos, all);
    const GEOSGeometry* inputs[] = {noded};
    GEOSGeometry* polygons = GEOSPolygonize_r(geos, inputs, 1);
    faces = GEOSGetNumGeometries_r(geos, polygons);
    GEOSGeom_destroy_r(geos, polygons);
    GEOSGeom_destroy_r(geos, noded);
    GEOSGeom_destroy_r(geos, all);
  }
  GEOS_finish_r(geos);
  if (faces != static_cast<int64_t>(k - 1) * (k - 1)) state.SkipWithError("wrong face count");
  state.counters["faces"] = static_cast<double>(faces);
}

}  // namespace

// Both rows run the same eight sizes, so they compare pair by pair.
BENCHMARK(Fragment)->DenseRange(20, 90, 10)->Unit(benchmark::kMillisecond);
BENCHMARK(Geos)->DenseRange(20, 90, 10)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
