// Two zig-zag polylines of n segments each (10^3, 10^4 and 10^5) that cross n times (every
// segment once, at its middle): the entity intersection of the two polylines against GEOS's
// intersection of the same two line strings through its C API.
#include <benchmark/benchmark.h>
#include <geos_c.h>

#include <cstdarg>
#include <cstdio>
#include <map>

#include "cadapi/entities/QyDbPolyline.h"
#include "cadapi/global/KvInitArx.h"
#include "geometry/api/QyArray.h"

namespace {

// Vertex i at x = i, y alternating between 0 and 1; the second zig-zag the other way up.
double Y(int i, bool flipped) { return (i % 2 == 0) != flipped ? 0.0 : 1.0; }

// Serves as both the notice and the error handler of the GEOS context. GEOS calls it in printf
// style, so the arguments are forwarded as a va_list and a line end is added.
void GeosMessage(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::vfprintf(stderr, format, args);
  va_end(args);
  std::fputc('\n', stderr);
}

struct ZigZags {
  explicit ZigZags(int segments) : segments(segments) {
    // The static makes InitArx run once per process, though one ZigZags is built for each size;
    // the comma expression only gives the static a value to hold.
    static const bool initialized = (Kv::InitArx(0, nullptr), true);
    (void)initialized;
    // n segments need n + 1 vertices, hence the <=. On segment 0, a runs from (0,0) to (1,1) and b
    // from (0,1) to (1,0), so they meet at (0.5, 0.5).
    for (int i = 0; i <= segments; ++i) {
      a.addVertexAt(QyGePoint2d(i, Y(i, false)));
      b.addVertexAt(QyGePoint2d(i, Y(i, true)));
    }
    // The context has to exist before Line is called, since Line builds its geometry through geos.
    geos = initGEOS_r(&GeosMessage, &GeosMessage);
    lineA = Line(false);
    lineB = Line(true);
  }
  GEOSGeometry* Line(bool flipped) const {
    GEOSCoordSequence* seq = GEOSCoordSeq_create_r(geos, segments + 1, 2);
    for (int i = 0; i <= segments; ++i) {
      GEOSCoordSeq_setX_r(geos, seq, i, i);
      GEOSCoordSeq_setY_r(geos, seq, i, Y(i, flipped));
    }
    // The line string takes ownership of seq, so seq is not destroyed here.
    return GEOSGeom_createLineString_r(geos, seq);
  }

  int segments;
  QyDbPolyline a;
  QyDbPolyline b;
  GEOSContextHandle_t geos = nullptr;
  GEOSGeometry* lineA = nullptr;
  GEOSGeometry* lineB = nullptr;
};

// Builds the pair for a size on first request and keeps it for the life of the process. Looking up
// a new size inserts a null pointer, which the reference then fills. Both benchmarks call this
// before their timed loop, so they share the same input and its construction is not measured.
ZigZags& TheZigZags(int segments) {
  static std::map<int, ZigZags*> zigzags;
  ZigZags*& made = zigzags[segments];
  if (made == nullptr) made = new ZigZags(segments);
  return *made;
}

void BM_PolylineIntersectWith(benchmark::State& state) {
  ZigZags& z = TheZigZags(static_cast<int>(state.range(0)));
  int crossings = 0;
  for (auto _ : state) {
    // A new array per pass, so the length read below belongs to one call alone.
    QyArray<QyGePoint3d> points;
    z.a.intersectWith(&z.b, QyDb::kOnBothOperands, points);
    crossings = points.length();
    benchmark::DoNotOptimize(points.asArrayPtr());
  }
  state.counters["crossings"] = crossings;
  // Rate plus invert turns the total of segments into time per segment: 1000 segments over 10
  // iterations in 1 ms give 100 ns.
  state.counters["per_segment"] =
      benchmark::Counter(static_cast<double>(z.segments) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_GeosIntersection(benchmark::State& state) {
  ZigZags& z = TheZigZags(static_cast<int>(state.range(0)));
  int crossings = 0;
  for (auto _ : state) {
    GEOSGeometry* meet = GEOSIntersection_r(z.geos, z.lineA, z.lineB);
    // GEOS returns null on failure, which is reported as 0 crossings. The count has to be read
    // before the result is destroyed.
    crossings = meet != nullptr ? GEOSGetNumGeometries_r(z.geos, meet) : 0;
    if (meet != nullptr) GEOSGeom_destroy_r(z.geos, meet);
  }
  state.counters["crossings"] = crossings;
  state.counters["per_segment"] =
      benchmark::Counter(static_cast<double>(z.segments) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_GeosIntersection)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PolylineIntersectWith)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
