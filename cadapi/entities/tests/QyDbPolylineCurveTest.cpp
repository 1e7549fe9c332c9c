// The polyline as a curve: the built planar curve (reversed, extended), the parametric and
// point queries, z along the outline, sample and snap points, mirror.
#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "base/core/KvNumeric.h"
#include "cadapi/entities/QyDbPolyline.h"
#include "cadapi/entities/QyDbPolylineImp.h"
#include "cadapi/entities/tests/CurveTestSupport.h"
#include "geometry/api/QyGeInterval.h"
#include "geometry/api/QyGeMatrix3d.h"
#include "geometry/api/QyGePolyline2d.h"

namespace {

using PolylineCurve = CurveTest;
using CurvePtr = std::unique_ptr<KvPolylineCurve2d>;

struct V {
  double x, y, bulge;
};

void Fill(QyDbPolyline& pl, std::initializer_list<V> vertices, bool closed) {
  for (const V& v : vertices) pl.addVertexAt(QyGePoint2d(v.x, v.y), v.bulge);
  pl.setClosed(closed);
}

// The server family keeps the elevation without an accessor.
void SetElevation(QyDbPolyline& pl, double elevation) {
#ifdef KV_SERVER_FAMILY
  pl.imp()->elevation = elevation;
#else
  pl.setElevation(elevation);
#endif
}

void CurveData(const KvPolylineCurve2d& curve, QyArray<QyGePoint2d>& points,
               QyArray<double>& bulges) {
  curve.GetData(points, bulges);
}

TEST_F(PolylineCurve, ReversedCurveRunsEachArcTheOtherWay) {
  QyDbPolyline pl;
  Fill(pl, {{0, 0, 0.5}, {10, 0, 0}, {10, 10, 0}}, false);
  const CurvePtr curve(pl.imp()->getGeCurve2d(false, 0, 0, true));
  ASSERT_TRUE(curve);
  QyArray<QyGePoint2d> points;
  QyArray<double> bulges;
  CurveData(*curve, points, bulges);
  ASSERT_EQ(points.length(), 3);
  EXPECT_TRUE(points[0].isEqualTo(QyGePoint2d(10, 10)));
  EXPECT_TRUE(points[2].isEqualTo(QyGePoint2d(0, 0)));
  ASSERT_EQ(bulges.length(), 3);
  EXPECT_EQ(bulges[0], 0);
  EXPECT_EQ(bulges[1], -0.5);
  EXPECT_EQ(bulges[2], 0);

  QyDbPolyline lone;
  Fill(lone, {{1, 1, 0}, {1, 1, 0}}, false);
  EXPECT_EQ(lone.imp()->getGeCurve2d(false, 0, 0, false), nullptr);
}

TEST_F(PolylineCurve, ExtendedCurvesReachBeyondOpenEndsOnly) {
  QyDbPolyline open;
  Fill(open, {{0, 0, 0}, {10, 0, 0}}, false);
  QyGePoint3d closest(0, 0, 7);
  ASSERT_EQ(open.getClosestPointTo(QyGePoint3d(-5, 1, 0), closest, true), Qycore::eOk);
  ExpectPoint(closest, -5, 0, 7);  // z as the caller set it
  ASSERT_EQ(open.getClosestPointTo(QyGePoint3d(25, -1, 0), closest, true), Qycore::eOk);
  ExpectPointXY(closest, 25, 0);
  ASSERT_EQ(open.getClosestPointTo(QyGePoint3d(-5, 1, 0), closest, false), Qycore::eOk);
  ExpectPointXY(closest, 0, 0);

  QyDbPolyline closed;
  Fill(closed, {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, true);
  ASSERT_EQ(closed.getClosestPointTo(QyGePoint3d(-5, -1, 0), closest, true), Qycore::eOk);
  ExpectPointXY(closest, 0, 0);

  // One arc: the start runs round the rest of its circle; the end is not extended again.
  QyDbPolyline arc;
  Fill(arc, {{0, 0, 1}, {10, 0, 0}}, false);
  const CurvePtr curve(arc.imp()->getGeCurve2d(true, 0, 0, false));
  ASSERT_TRUE(curve);
  QyArray<QyGePoint2d> points;
  QyArray<double> bulges;
  CurveData(*curve, points, bulges);
  ASSERT_EQ(points.length(), 3);
  EXPECT_TRUE(points[0].isEqualTo(QyGePoint2d(10, 0)));
  EXPECT_TRUE(points[1].isEqualTo(QyGePoint2d(0, 0)));
  EXPECT_TRUE(points[2].isEqualTo(QyGePoint2d(10, 0)));
  EXPECT_NEAR(bulges[0], 1, 1e-9);  // the other half of the circle
  EXPECT_EQ(bulges[1], 1);
  // Two arcs: the end goes round its circle back to the point before it.
  QyDbPolyline two;
  Fill(two, {{0, 0, 1}, {10, 0, 1}, {20, 0, 0}}, false);
  const CurvePtr both(two.imp()->getGeCurve2d(true, 0, 0, false));
  CurveData(*both, points, bulges);
  ASSERT_EQ(points.length(), 5);
  EXPECT_TRUE(points[4].isEqualTo(QyGePoint2d(10, 0)));
  EXPECT_NEAR(bulges[3], 1, 1e-9);
  EXPECT_EQ(bulges[4], 0);
}

TEST_F(PolylineCurve, ParametersCountSegmentsOfTheMergedOutline) {
  QyDbPolyline pl;
  Fill(pl, {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, false);
  double start = -1, end = -1;
  ASSERT_EQ(pl.getStartParam(start), Qycore::eOk);
  ASSERT_EQ(pl.getEndParam(end), Qycore::eOk);
  EXPECT_EQ(start, 0);
  EXPECT_EQ(end, 2);
  // z: the end points keep the caller's, a point at a parameter gets 0.
  QyGePoint3d p(0, 0, 7);
  ASSERT_EQ(pl.getStartPoint(p), Qycore::eOk);
  ExpectPoint(p, 0, 0, 7);
  ASSERT_EQ(pl.getEndPoint(p), Qycore::eOk);
  ExpectPoint(p, 10, 10, 7);
  ASSERT_EQ(pl.getPointAtParam(1.5, p), Qycore::eOk);
  ExpectPoint(p, 10, 5, 0);
  double t = 0, d = 0;
  ASSERT_EQ(pl.getParamAtPoint(QyGePoint3d(10, 5, 3), t), Qycore::eOk);
  EXPECT_NEAR(t, 1.5, 1e-12);
  ASSERT_EQ(pl.getDistAtPoint(QyGePoint3d(10, 5, 3), d), Qycore::eOk);
  EXPECT_NEAR(d, 15, 1e-12);
  ASSERT_EQ(pl.getDistAtParam(1.5, d), Qycore::eOk);
  EXPECT_NEAR(d, 15, 1e-12);
  ASSERT_EQ(pl.getParamAtDist(15, t), Qycore::eOk);
  EXPECT_NEAR(t, 1.5, 1e-12);
  ASSERT_EQ(pl.getPointAtDist(5, p), Qycore::eOk);
  ExpectPoint(p, 5, 0, 0);
  EXPECT_EQ(pl.getPointAtDist(21, p), Qycore::eInvalidInput);

  // Closing adds the segment back to the start.
  pl.setClosed(true);
  ASSERT_EQ(pl.getEndParam(end), Qycore::eOk);
  EXPECT_EQ(end, 3);
  ASSERT_EQ(pl.getEndPoint(p), Qycore::eOk);
  ExpectPointXY(p, 0, 0);
  ASSERT_EQ(pl.getPointAtParam(2.5, p), Qycore::eOk);
  ExpectPoint(p, 5, 5, 0);

  // A duplicate vertex adds no segment.
  QyDbPolyline doubled;
  Fill(doubled, {{0, 0, 0}, {0, 0, 0}, {10, 0, 0}}, false);
  ASSERT_EQ(doubled.getEndParam(end), Qycore::eOk);
  EXPECT_EQ(end, 1);

  // Two coincident vertices make no curve: every query answers 3 and writes nothing.
  QyDbPolyline point;
  Fill(point, {{4, 4, 0}, {4, 4, 0}}, false);
  p.set(1, 2, 3);
  t = d = -1;
  EXPECT_EQ(point.getStartPoint(p), Qycore::eInvalidInput);
  EXPECT_EQ(point.getStartParam(t), Qycore::eInvalidInput);
  EXPECT_EQ(point.getPointAtParam(0, p), Qycore::eInvalidInput);
  EXPECT_EQ(point.getDistAtPoint(QyGePoint3d(4, 4, 0), d), Qycore::eInvalidInput);
  EXPECT_EQ(point.getClosestPointTo(QyGePoint3d(4, 4, 0), p), Qycore::eInvalidInput);
  ExpectPoint(p, 1, 2, 3);
  EXPECT_EQ(t, -1);
  EXPECT_EQ(d, -1);
}

TEST_F(PolylineCurve, ArcSegmentsSpanTheirSweepAndMeasureTheirLength) {
  // A half circle of radius 5 above the chord, then a straight 10.
  QyDbPolyline pl;
  Fill(pl, {{10, 0, 1}, {0, 0, 0}, {0, -10, 0}}, false);
  double end = 0, d = 0, t = 0;
  ASSERT_EQ(pl.getEndParam(end), Qycore::eOk);
  EXPECT_NEAR(end, KvBase::kPI + 1, 1e-12);
  ASSERT_EQ(pl.getDistAtParam(end, d), Qycore::eOk);
  EXPECT_NEAR(d, 5 * KvBase::kPI + 10, 1e-9);
  QyGePoint3d p;
  ASSERT_EQ(pl.getPointAtDist(2.5 * KvBase::kPI, p), Qycore::eOk);
  ExpectPoint(p, 5, 5, 0);
  ASSERT_EQ(pl.getParamAtPoint(QyGePoint3d(5, 5, 0), t), Qycore::eOk);
  EXPECT_NEAR(t, KvBase::kPI / 2, 1e-9);
  EXPECT_EQ(pl.getPointAtParam(end + 1, p), Qycore::eInvalidInput);
#ifndef KV_SERVER_FAMILY
  QyGeVector3d deriv(0, 0, 9);
  ASSERT_EQ(pl.getFirstDeriv(KvBase::kPI / 2, deriv), Qycore::eOk);
  EXPECT_NEAR(deriv.y, 0, 1e-9);
  EXPECT_LT(deriv.x, 0);  // counter-clockwise over the top: heading towards -x
  EXPECT_EQ(deriv.z, 9);
  QyGeVector3d atPoint(0, 0, 9);
  ASSERT_EQ(pl.getFirstDeriv(QyGePoint3d(0, -4, 0), atPoint), Qycore::eOk);
  EXPECT_NEAR(atPoint.x, 0, 1e-12);
  EXPECT_LT(atPoint.y, 0);
  EXPECT_EQ(atPoint.z, 9);
#endif
}

TEST_F(PolylineCurve, ElevationIsInterpolatedByLengthBetweenVertices) {
  QyDbPolyline pl;
  pl.addVertexAt(QyGePoint3d(0, 0, 0));
  pl.addVertexAt(QyGePoint3d(10, 0, 10));
  pl.addVertexAt(QyGePoint3d(10, 10, 4));
  SetElevation(pl, -3);
  const QyDbPolylineImp* imp = pl.imp();
  EXPECT_NEAR(imp->elevationAtPoint(QyGePoint3d(5, 0, 0)), 5, 1e-9);
  EXPECT_NEAR(imp->elevationAtPoint(QyGePoint3d(10, 0, 0)), 10, 1e-9);
  EXPECT_NEAR(imp->elevationAtPoint(QyGePoint3d(10, 5, 0)), 7, 1e-9);
  EXPECT_NEAR(imp->elevationAtPoint(QyGePoint3d(10, 10, 0)), 4, 1e-9);
  // The closing segment keeps the last vertex's z.
  pl.setClosed(true);
  EXPECT_NEAR(imp->elevationAtPoint(QyGePoint3d(5, 5, 0)), 4, 1e-9);
  // Nothing to measure on: the elevation.
  QyDbPolyline lone;
  lone.addVertexAt(QyGePoint3d(1, 1, 8));
  SetElevation(lone, -3);
  EXPECT_EQ(lone.imp()->elevationAtPoint(QyGePoint3d(1, 1, 0)), -3);
}

TEST_F(PolylineCurve, SamplePointsFollowArcsEitherWayRound) {
  for (double bulge : {1.0, -1.0}) {
    QyDbPolyline pl;
    Fill(pl, {{0, 0, bulge}, {10, 0, 0}, {10, -10, 0}}, false);
    QyArray<QyGePoint3d> points;
    QyArray<double> params;
    params.append(42);
    ASSERT_EQ(pl.QYDB_CURVE_SAMPLES(0.01, points, params), Qycore::eOk);
    EXPECT_EQ(params.length(), 1);  // untouched
    ASSERT_GT(points.length(), 4) << bulge;
    ExpectPoint(points.first(), 0, 0, 0);
    ExpectPoint(points[points.length() - 2], 10, 0, 0);
    ExpectPoint(points.last(), 10, -10, 0);
    // Along the half circle in order of travel, each within the deviation of the circle.
    double previous = -1;
    for (int i = 0; i + 1 < points.length(); ++i) {
      const QyGePoint3d& p = points[i];
      EXPECT_NEAR(std::hypot(p.x - 5, p.y), 5, 1e-9) << i;
      EXPECT_GE(p.y * -bulge, -1e-12) << i;
      EXPECT_GT(p.x, previous) << i;
      previous = p.x;
      if (i > 0) {
        EXPECT_LT(p.distanceTo(points[i - 1]), 2.0) << i;
      }
    }
  }
  // Deviations far below the radius: the arc is still divided into a bounded number of
  // chords (1e-12 once asked for some fifty million points of this half circle).
  QyDbPolyline large;
  Fill(large, {{0, 0, 1}, {2000, 0, 0}}, false);
  for (double deviation : {1e-12, 1e-13}) {
    QyArray<QyGePoint3d> fine;
    QyArray<double> unused;
    ASSERT_EQ(large.QYDB_CURVE_SAMPLES(deviation, fine, unused), Qycore::eOk);
    EXPECT_GT(fine.length(), 1000) << deviation;
    EXPECT_LT(fine.length(), 200000) << deviation;
    ExpectPoint(fine.last(), 2000, 0, 0);
  }

  QyDbPolyline point;
  Fill(point, {{2, 2, 0}, {2, 2, 0}}, false);
  QyArray<QyGePoint3d> none;
  QyArray<double> params;
  EXPECT_EQ(point.QYDB_CURVE_SAMPLES(0.01, none, params), Qycore::eNotApplicable);
  EXPECT_TRUE(none.isEmpty());
}

TEST_F(PolylineCurve, SnapPointsByMode) {
  QyDbPolyline triangle;
  Fill(triangle, {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, true);
  struct Case {
    QyDb::OsnapMode mode;
    QyGePoint3d pick, last;
    std::vector<QyGePoint2d> expected;
  };
  const Case cases[] = {
      {QyDb::kOsModeEnd, {}, {}, {{0, 0}, {10, 0}, {10, 10}}},
      {QyDb::kOsModeMid, {}, {}, {{5, 0}, {10, 5}, {5, 5}}},
      {QyDb::kOsModePerp, {}, {4, -3, 0}, {{4, 0}}},
      {QyDb::kOsModePerp, {}, {-3, -3, 0}, {}},  // its foot is a corner, not square to it
      {QyDb::kOsModeNear, {12, 4, 5}, {}, {{10, 4}}},
      {QyDb::kOsModeCen, {}, {}, {}},
  };
  for (const Case& c : cases) {
    QyArray<QyGePoint3d> points;
    QyArray<int> ids;
    ASSERT_EQ(
        triangle.getOsnapPoints(c.mode, 0, c.pick, c.last, QyGeMatrix3d::kIdentity, points, ids),
        Qycore::eOk);
    ASSERT_EQ(points.length(), static_cast<int>(c.expected.size())) << c.mode;
    for (int i = 0; i < points.length(); ++i)
      ExpectPoint(points[i], c.expected[i].x, c.expected[i].y, 0);
  }
  // An arc segment snaps at its middle.
  QyDbPolyline arc;
  Fill(arc, {{0, 0, -1}, {10, 0, 0}}, false);
  QyArray<QyGePoint3d> points;
  QyArray<int> ids;
  arc.getOsnapPoints(QyDb::kOsModeMid, 0, {}, {}, QyGeMatrix3d::kIdentity, points, ids);
  ASSERT_EQ(points.length(), 1);
  ExpectPoint(points[0], 5, 5, 0);
}

// The end queries walk the vertices; the built curve is the reference they must match bit for
// bit, status, points and parameters, over outlines open and closed, straight and bulged, with
// vertices repeated exactly, within the merge tolerance and just beyond it.
struct EndAnswers {
  Qycore::ErrorStatus startParamStatus, endParamStatus, startStatus, endStatus;
  double startParam, endParam;
  QyGePoint3d start, end;
};

EndAnswers AskEnds(const QyDbPolyline& pl) {
  EndAnswers a{};
  a.startParam = a.endParam = -7;
  a.start = a.end = QyGePoint3d(-7, -7, -7);
  a.startParamStatus = pl.getStartParam(a.startParam);
  a.endParamStatus = pl.getEndParam(a.endParam);
  a.startStatus = pl.getStartPoint(a.start);
  a.endStatus = pl.getEndPoint(a.end);
  return a;
}

EndAnswers CurveEnds(const QyDbPolyline& pl) {
  EndAnswers a{};
  a.startParam = a.endParam = -7;
  a.start = a.end = QyGePoint3d(-7, -7, -7);
  a.startParamStatus = a.endParamStatus = a.startStatus = a.endStatus = Qycore::eInvalidInput;
  const CurvePtr curve(pl.imp()->getGeCurve2d(false, 0, 0, false));
  if (!curve) return a;
  QyGeInterval range;
  curve->getInterval(range);
  a.startParam = range.lowerBound();
  a.endParam = range.upperBound();
  a.startParamStatus = a.endParamStatus = Qycore::eOk;
  QyGePoint2d p;
  if (curve->hasStartPoint(p)) {
    a.start.x = p.x;
    a.start.y = p.y;
    a.startStatus = Qycore::eOk;
  }
  if (curve->hasEndPoint(p)) {
    a.end.x = p.x;
    a.end.y = p.y;
    a.endStatus = Qycore::eOk;
  }
  return a;
}

uint64_t Bits(double value) { return std::bit_cast<uint64_t>(value); }

void ExpectSameBits(const QyGePoint3d& got, const QyGePoint3d& want) {
  EXPECT_EQ(Bits(got.x), Bits(want.x)) << got.x << " " << want.x;
  EXPECT_EQ(Bits(got.y), Bits(want.y)) << got.y << " " << want.y;
  EXPECT_EQ(Bits(got.z), Bits(want.z)) << got.z << " " << want.z;
}

// Compares the walk with the curve; true when the curve had an outline.
bool ExpectEndsAsCurve(const QyDbPolyline& pl) {
  const EndAnswers got = AskEnds(pl);
  const EndAnswers want = CurveEnds(pl);
  EXPECT_EQ(got.startParamStatus, want.startParamStatus);
  EXPECT_EQ(got.endParamStatus, want.endParamStatus);
  EXPECT_EQ(got.startStatus, want.startStatus);
  EXPECT_EQ(got.endStatus, want.endStatus);
  EXPECT_EQ(Bits(got.startParam), Bits(want.startParam)) << got.startParam;
  EXPECT_EQ(Bits(got.endParam), Bits(want.endParam)) << got.endParam << " " << want.endParam;
  ExpectSameBits(got.start, want.start);
  ExpectSameBits(got.end, want.end);
  return want.startParamStatus == Qycore::eOk;
}

void FillAll(QyDbPolyline& pl, const std::vector<V>& vertices, bool closed) {
  for (const V& v : vertices) pl.addVertexAt(QyGePoint2d(v.x, v.y), v.bulge);
  pl.setClosed(closed);
}

TEST_F(PolylineCurve, EndQueriesAnswerAsTheBuiltCurve) {
  struct Case {
    const char* name;
    std::vector<V> vertices;
    bool closed;
    bool outline;  // whether two distinct points remain
  };
  const Case cases[] = {
      {"no vertex", {}, false, false},
      {"one vertex", {{1, 2, 0}}, false, false},
      {"one vertex closed", {{1, 2, 0.5}}, true, false},
      {"two equal", {{1, 2, 0}, {1, 2, 0}}, false, false},
      {"two equal closed", {{1, 2, 1}, {1, 2, 0}}, true, false},
      {"two within tolerance", {{1, 2, 0}, {1 + 5e-12, 2, 0}}, true, false},
      {"all equal", {{3, 3, 0.2}, {3, 3, 0}, {3, 3, -1}, {3, 3, 0}}, false, false},
      {"two beyond tolerance", {{1, 2, 0}, {1 + 1e-9, 2, 0}}, false, true},
      {"straight", {{0.1, 0.7, 0}, {0.3, -0.0, 0}, {-0.0, 1e5 / 3, 0}}, false, true},
      {"straight closed", {{0.1, 0.7, 0}, {0.3, -0.0, 0}, {-0.0, 1e5 / 3, 0}}, true, true},
      {"closing point repeated", {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 0, 0}}, true, true},
      {"closing point within tolerance",
       {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {5e-12, 0, 0}},
       true,
       true},
      {"arc first", {{0, 0, 0.5}, {10, 0, 0}, {10, 10, 0}}, false, true},
      {"arc last", {{0, 0, 0}, {10, 0, -0.3}, {10.1, 10.3, 0}}, false, true},
      {"arc closing", {{0, 0, 0}, {10, 0, 0}, {10, 10, 1.5}}, true, true},
      {"bulge on a repeated vertex", {{0, 0, 0.5}, {0, 0, 0}, {10, 0, 0}}, false, true},
      {"tiny bulge", {{0, 0, 1e-11}, {10, 0, 0}}, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QyDbPolyline pl;
    FillAll(pl, c.vertices, c.closed);
    EXPECT_EQ(ExpectEndsAsCurve(pl), c.outline);
  }

  // Random outlines over a few coordinates, with vertices repeated and nudged within and beyond
  // the merge tolerance.
  std::mt19937 random(20261219);
  const double coordinates[] = {0, -0.0, 0.1, 0.3, -2.5, 7, 1e5 / 3, -1e-3};
  const double nudges[] = {0, 0, 0, 1e-12, 5e-11, 9e-11, 2e-10, 1e-9, 1e-6};
  const double bulgeValues[] = {0, 0, 0, 0.5, -1, 1e-11, -1e-10, 3, -0.25, 1e-9};
  auto pick = [&](const auto& values) {
    return values[std::uniform_int_distribution<size_t>(0, std::size(values) - 1)(random)];
  };
  int outlines = 0;
  for (int round = 0; round < 3000; ++round) {
    SCOPED_TRACE(round);
    std::vector<V> vertices;
    const int count = std::uniform_int_distribution<int>(1, 7)(random);
    const bool straight = round % 2 == 0;
    for (int i = 0; i < count; ++i) {
      V v{pick(coordinates), pick(coordinates), straight ? 0 : pick(bulgeValues)};
      if (!vertices.empty() && random() % 3 == 0) {
        // A repeat of the vertex before or of the first one, maybe nudged.
        const V& from = random() % 2 == 0 ? vertices.back() : vertices.front();
        v.x = from.x + pick(nudges);
        v.y = from.y + (random() % 2 == 0 ? 0 : pick(nudges));
      }
      vertices.push_back(v);
    }
    QyDbPolyline pl;
    FillAll(pl, vertices, random() % 2 == 0);
    if (ExpectEndsAsCurve(pl)) ++outlines;
    if (HasFailure()) break;
  }
  // Both kinds of answer were exercised.
  EXPECT_GT(outlines, 1000);
  EXPECT_LT(outlines, 3000);
}

// The nearest point of an arc segment is searched in the arc's own measure, whatever its size:
// an arc whose chord is 1e-5 (bulge 0.5, radius 6.25e-6, sweep 4 atan 0.5) has its middle
// point (5e-6, -2.5e-6) nearest to a point below it, at the parameter 2 atan 0.5 and half the
// arc's length 6.25e-6 x 2 atan 0.5 from the start (the same arc scaled by 1e6 for comparison).
TEST_F(PolylineCurve, TinyArcsAreSearchedLikeLargeOnes) {
  for (const double scale : {1e-6, 1e-5, 1.0, 1e3, 1e6}) {
    SCOPED_TRACE(scale);
    QyDbPolyline pl;
    Fill(pl, {{0, 0, 0.5}, {scale, 0, 0}}, false);
    const QyGePoint3d below(0.5 * scale, -0.3 * scale, 0);
    QyGePoint3d foot;
    ASSERT_EQ(pl.getClosestPointTo(below, foot, false), Qycore::eOk);
    EXPECT_NEAR(foot.x, 0.5 * scale, 1e-9 * scale);
    EXPECT_NEAR(foot.y, -0.25 * scale, 1e-9 * scale);
    const double half = 2 * std::atan(0.5);
    double dist = -1, param = -1;
    ASSERT_EQ(pl.getDistAtPoint(below, dist), Qycore::eOk);
    EXPECT_NEAR(dist, 0.625 * scale * half, 1e-9 * scale);
    ASSERT_EQ(pl.getParamAtPoint(foot, param), Qycore::eOk);
    EXPECT_NEAR(param, half, 1e-9);
  }
}

#ifndef KV_SERVER_FAMILY
TEST_F(PolylineCurve, MirrorTurnsEveryArcRound) {
  QyDbPolyline pl;
  Fill(pl, {{0, 0, 0.3}, {10, 0, 0}, {10, 10, -0.7}}, true);
  pl.setPointAt(1, QyGePoint3d(10, 0, 6));
  ASSERT_EQ(pl.Mirror(QyGePoint3d(0, 0, 0), QyGePoint3d(0, 1, 5)), Qycore::eOk);
  double b0 = 0, b1 = 1, b2 = 0;
  pl.getBulgeAt(0, b0);
  pl.getBulgeAt(1, b1);
  pl.getBulgeAt(2, b2);
  EXPECT_NEAR(b0, -0.3, 1e-9);
  EXPECT_EQ(b1, 0);
  EXPECT_NEAR(b2, 0.7, 1e-9);
  QyGePoint3d p;
  pl.getPointAt(1, p);
  ExpectPoint(p, -10, 0, 6);
  pl.getPointAt(2, p);
  ExpectPoint(p, -10, 10, 0);

  EXPECT_EQ(pl.Mirror(QyGePoint3d(1, 1, 0), QyGePoint3d(1, 1, 0)), Qycore::eInvalidInput);
  QyDbPolyline lone;
  Fill(lone, {{1, 1, 0}}, false);
  EXPECT_EQ(lone.Mirror(QyGePoint3d(0, 0, 0), QyGePoint3d(1, 0, 0)), Qycore::eInvalidInput);
}
#endif

}  // namespace
