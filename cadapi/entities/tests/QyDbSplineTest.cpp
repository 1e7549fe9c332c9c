// The spline: definition and fit data, refused definitions, filing (also of hostile counts),
// splits, and the agreement of its points with python3-scipy's B-splines.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "cadapi/entities/QyDbLine.h"
#include "cadapi/entities/QyDbPolyline.h"
#include "cadapi/entities/QyDbSpline.h"
#include "cadapi/entities/tests/CurveTestSupport.h"
#include "cadapi/runtime/KvServices.h"
#include "cadapi/runtime/QyDbDwgFiler.h"
#include "cadapi/draw/QyGiWorldGeometryImpWithEcs.h"
#include "cadapi/draw/tests/DrawTestSupport.h"
#include "geometry/api/QyGeMatrix3d.h"
#include "platform/win/KvFamily.h"

namespace {

using Spline = CurveTest;

struct Definition {
  int degree = 3;
  bool periodic = false;
  QyArray<QyGePoint3d> points;
  QyArray<double> knots;
  QyArray<double> weights;
};

// A clamped cubic through n control points on a wave, knots 0 .. n - 3.
Definition Clamped(int n) {
  Definition d;
  for (int i = 0; i < n; ++i) d.points.append(QyGePoint3d(i, std::sin(i * 0.9) * 3, 0));
  for (int i = 0; i < 4; ++i) d.knots.append(0);
  for (int i = 1; i < n - 3; ++i) d.knots.append(i);
  for (int i = 0; i < 4; ++i) d.knots.append(n - 3);
  return d;
}

Qycore::ErrorStatus SetDefinition(QyDbSpline& s, const Definition& d) {
  return s.setNurbsData(d.degree, !d.weights.isEmpty(), false, d.periodic, d.points, d.knots,
                        d.weights, 1e-9, 1e-9);
}

struct Stored {
  int degree = 0;
  bool rational = false, closed = true, periodic = false;
  QyArray<QyGePoint3d> points;
  QyArray<double> knots, weights;
  double pointTol = 0, knotTol = 0;
  Qycore::ErrorStatus status = Qycore::eOk;
};

Stored Read(const QyDbSpline& s) {
  Stored out;
  out.status = s.getNurbsData(out.degree, out.rational, out.closed, out.periodic, out.points,
                              out.knots, out.weights, out.pointTol, out.knotTol);
  return out;
}

TEST_F(Spline, ADefaultSplineHasNothingToGive) {
  QyDbSpline s;
  EXPECT_EQ(Read(s).status, Qycore::eNotApplicable);
  QyArray<QyGePoint3d> points;
  QyArray<int> modes, ids;
  QyArray<double> params;
  EXPECT_EQ(s.getGripPoints(points, modes, ids), Qycore::eNotApplicable);
  EXPECT_EQ(s.QYDB_CURVE_SAMPLES(0.01, points, params), Qycore::eNotApplicable);
  OwnedCurves out;
  EXPECT_EQ(s.getOffsetCurvesEx(1, out.items, QyGePoint3d()), Qycore::eCannotOffset);
  EXPECT_EQ(out.items.length(), 0);
  EXPECT_EQ(s.Mirror(QyGePoint3d(1, 1, 0), QyGePoint3d(1, 1, 0)), Qycore::eInvalidInput);
}

// Intersections go through a polyline of the spline's samples: none without a curve, and the
// crossings of a line with the wave once the entity table has polyline rows.
TEST_F(Spline, IntersectionsGoThroughAPolylineOfSamples) {
  QyDbSpline empty;
  QyDbLine line(QyGePoint3d(-1, 0.5, 0), QyGePoint3d(10, 0.5, 0));
  QyArray<QyGePoint3d> points;
  EXPECT_EQ(empty.intersectWith(&line, QyDb::kOnBothOperands, points), Qycore::eNotApplicable);
  EXPECT_TRUE(points.isEmpty());
  QyDbPolyline probe;
  probe.addVertexAt(0, QyGePoint2d(0, 0));
  probe.addVertexAt(1, QyGePoint2d(1, 0));
  KvCurveShape shape;
  if (KvServices::CurveShape().ShapeOf(&probe, shape) != KvCurveShape::kPolyline)
    GTEST_SKIP() << "the entity table has no polyline rows in this build";
  QyDbSpline s;
  ASSERT_EQ(SetDefinition(s, Clamped(8)), Qycore::eOk);
  ASSERT_EQ(s.intersectWith(&line, QyDb::kOnBothOperands, points), Qycore::eOk);
  ASSERT_FALSE(points.isEmpty());
  for (const QyGePoint3d& p : points) {
    EXPECT_NEAR(p.y, 0.5, 1e-9);
    QyGePoint3d near = p;
    ASSERT_EQ(s.getClosestPointTo(p, near), Qycore::eOk);
    EXPECT_LT(std::hypot(near.x - p.x, near.y - p.y), 0.06);
  }
}

TEST_F(Spline, DefinitionComesBackAndClosedIsNeverReported) {
  QyDbSpline s;
  const Definition d = Clamped(6);
  ASSERT_EQ(s.setNurbsData(3, false, true, false, d.points, d.knots, d.weights, 1e-9, 1e-9),
            Qycore::eOk);
  const Stored back = Read(s);
  ASSERT_EQ(back.status, Qycore::eOk);
  EXPECT_EQ(back.degree, 3);
  EXPECT_FALSE(back.closed);
  EXPECT_FALSE(back.periodic);
  ASSERT_EQ(back.points.length(), 6);
  ASSERT_EQ(back.knots.length(), d.knots.length());
  EXPECT_EQ(back.pointTol, back.knotTol);
  QyGePoint3d p(0, 0, 5);
  ASSERT_EQ(s.getStartPoint(p), Qycore::eOk);
  ExpectPoint(p, 0, 0, 5, 1e-12);
  ASSERT_EQ(s.getEndPoint(p), Qycore::eOk);
  ExpectPointXY(p, 5, std::sin(4.5) * 3, 1e-12);
  double t = 0;
  if constexpr (kv::kServerFamily) {
    // The server family leaves the parameter at a distance to the curve base.
    EXPECT_EQ(s.getParamAtDist(1, t), Qycore::eNotApplicable);
  }
  // Along the curve by its length: the far end lies at the whole length.
  double length = 0, t1 = 0;
  ASSERT_EQ(s.getEndParam(t1), Qycore::eOk);
  ASSERT_EQ(s.getDistAtParam(t1, length), Qycore::eOk);
  ASSERT_EQ(s.getPointAtDist(length, p), Qycore::eOk);
  ExpectPointXY(p, 5, std::sin(4.5) * 3, 1e-6);
  if constexpr (!kv::kServerFamily) {
    // The desktop spline answers the parameter at a length itself: half the length lies at the
    // parameter whose distance is that half.
    double half = 0, walked = 0;
    ASSERT_EQ(s.getParamAtDist(length / 2, half), Qycore::eOk);
    ASSERT_EQ(s.getDistAtParam(half, walked), Qycore::eOk);
    EXPECT_NEAR(walked, length / 2, 1e-6);
    ASSERT_EQ(s.getParamAtDist(length, t), Qycore::eOk);
    EXPECT_NEAR(t, t1, 1e-6);
    EXPECT_EQ(s.getParamAtDist(length * 2, t), Qycore::eInvalidInput);
  }
}

TEST_F(Spline, InconsistentDefinitionsAreRefusedAndTheCurveStays) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* name;
    void (*spoil)(Definition&);
  };
  const Case cases[] = {
      {"weights not one per point", [](Definition& d) { d.weights.append(1); }},
      {"too few knots",
       [](Definition& d) {
         d.knots.removeLast();
         d.knots.removeLast();
         d.knots.removeLast();
         d.knots.removeLast();
         d.knots.removeLast();
       }},
      {"knots out of order", [](Definition& d) { d.knots[5] = -1; }},
      {"degree 0", [](Definition& d) { d.degree = 0; }},
      {"degree 20", [](Definition& d) { d.degree = 20; }},
      {"no span",
       [](Definition& d) {
         for (int i = 0; i < d.knots.length(); ++i) d.knots[i] = 0;
       }},
      {"negative weight",
       [](Definition& d) {
         for (int i = 0; i < d.points.length(); ++i) d.weights.append(i == 2 ? -1 : 1);
       }},
  };
  for (const Case& c : cases) {
    QyDbSpline s;
    ASSERT_EQ(SetDefinition(s, Clamped(6)), Qycore::eOk);
    Definition bad = Clamped(8);
    c.spoil(bad);
    EXPECT_EQ(SetDefinition(s, bad), Qycore::eInvalidInput) << c.name;
    EXPECT_EQ(Read(s).points.length(), 6) << c.name;
  }
  QyDbSpline s;
  Definition bad = Clamped(6);
  bad.knots[2] = nan;
  EXPECT_EQ(SetDefinition(s, bad), Qycore::eInvalidInput);
  EXPECT_EQ(Read(s).status, Qycore::eNotApplicable);
}

TEST_F(Spline, FitDataWithoutComputeKeepTheCurve) {
  QyDbSpline s;
  ASSERT_EQ(SetDefinition(s, Clamped(6)), Qycore::eOk);
  QyArray<QyGePoint3d> fit;
  for (int i = 0; i < 4; ++i) fit.append(QyGePoint3d(i, i * i, 7));
  const QyGeVector3d none(0, 0, 0);
  ASSERT_EQ(s.setFitData(fit, 2, 1e-6, none, none, false, false), Qycore::eOk);
  EXPECT_EQ(Read(s).points.length(), 6);
  QyArray<QyGePoint3d> back, grips;
  int degree = 0;
  double tol = 0;
  bool tangents = true;
  QyGeVector3d a, b;
  ASSERT_EQ(s.getFitData(back, degree, tol, tangents, a, b), Qycore::eOk);
  ASSERT_EQ(back.length(), 4);
  ExpectPoint(back[3], 3, 9, 0, 0);
  EXPECT_FALSE(tangents);
  EXPECT_EQ(tol, 1e-6);
  QyArray<int> modes, ids;
  ASSERT_EQ(s.getGripPoints(grips, modes, ids), Qycore::eOk);
  EXPECT_EQ(grips.length(), 4);
  // Computing fits a cubic through the points whatever degree is asked for.
  ASSERT_EQ(s.setFitData(fit, 2, 1e-6, none, none, false, true), Qycore::eOk);
  const Stored fitted = Read(s);
  EXPECT_EQ(fitted.degree, 3);
  QyGePoint3d end;
  ASSERT_EQ(s.getEndPoint(end), Qycore::eOk);
  ExpectPointXY(end, 3, 9, 1e-9);
  // A moved grip rebuilds the curve through it.
  QyArray<int> index;
  index.append(3);
  ASSERT_EQ(s.moveGripPointsAt(index, QyGeVector3d(1, 1, 0)), Qycore::eOk);
  ASSERT_EQ(s.getEndPoint(end), Qycore::eOk);
  ExpectPointXY(end, 4, 10, 1e-9);
  index[0] = 4;
  EXPECT_EQ(s.moveGripPointsAt(index, QyGeVector3d(1, 1, 0)), Qycore::eNotApplicable);
}

// The degree the fit data give is the definition's; without a definition, the cubic's that
// computing fits through them.
TEST_F(Spline, FitDataGiveTheDegreeOfTheirCurve) {
  QyArray<QyGePoint3d> fit;
  for (int i = 0; i < 4; ++i) fit.append(QyGePoint3d(i, i * i, 0));
  const QyGeVector3d none(0, 0, 0);
  struct Case {
    const char* name;
    int definitionDegree;  // 0: no definition
    int want;
  } const cases[] = {
      {"fit data alone", 0, 3}, {"beside a quadratic", 2, 2}, {"beside a cubic", 3, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QyDbSpline s;
    if (c.definitionDegree == 3) {
      ASSERT_EQ(SetDefinition(s, Clamped(6)), Qycore::eOk);
    }
    if (c.definitionDegree == 2) {
      Definition d;
      d.degree = 2;
      for (int i = 0; i < 4; ++i) d.points.append(QyGePoint3d(i, i % 2, 0));
      for (double k : {0.0, 0.0, 0.0, 1.0, 2.0, 2.0, 2.0}) d.knots.append(k);
      ASSERT_EQ(SetDefinition(s, d), Qycore::eOk);
    }
    ASSERT_EQ(s.setFitData(fit, 3, 1e-6, none, none, false, false), Qycore::eOk);
    QyArray<QyGePoint3d> back;
    int degree = 0;
    double tol = 0;
    bool tangents = true;
    QyGeVector3d a, b;
    ASSERT_EQ(s.getFitData(back, degree, tol, tangents, a, b), Qycore::eOk);
    EXPECT_EQ(back.length(), 4);
    EXPECT_EQ(degree, c.want);
  }
}

void ExpectSameArrays(const Stored& a, const Stored& b) {
  EXPECT_EQ(a.degree, b.degree);
  EXPECT_EQ(a.periodic, b.periodic);
  ASSERT_EQ(a.knots.length(), b.knots.length());
  for (int i = 0; i < a.knots.length(); ++i) EXPECT_EQ(a.knots[i], b.knots[i]);
  ASSERT_EQ(a.points.length(), b.points.length());
  for (int i = 0; i < a.points.length(); ++i) {
    EXPECT_EQ(a.points[i].x, b.points[i].x);
    EXPECT_EQ(a.points[i].y, b.points[i].y);
  }
  ASSERT_EQ(a.weights.length(), b.weights.length());
  for (int i = 0; i < a.weights.length(); ++i) EXPECT_EQ(a.weights[i], b.weights[i]);
}

TEST_F(Spline, FilingRoundTripsBitForBit) {
  QyDbSpline s;
  Definition d = Clamped(7);
  for (int i = 0; i < 7; ++i) d.weights.append(1 + i / 3.0);
  d.points[3].x = 1.0 / 3.0;
  ASSERT_EQ(SetDefinition(s, d), Qycore::eOk);
  QyArray<QyGePoint3d> fit;
  for (int i = 0; i < 3; ++i) fit.append(QyGePoint3d(i / 7.0, 1, 0));
  ASSERT_EQ(s.setFitData(fit, 3, 1e-4, QyGeVector3d(1, 0, 0), QyGeVector3d(0, 1, 0), false, false),
            Qycore::eOk);
  for (QyDb::FilerType type : {QyDb::kFileFiler, QyDb::kCopyFiler}) {
    std::unique_ptr<QyDbEntity> back = RoundTrip(s, type);
    auto* copy = QyDbSpline::cast(back.get());
    ASSERT_NE(copy, nullptr);
    ExpectSameArrays(Read(s), Read(*copy));
    QyArray<QyGePoint3d> got;
    int degree = 0;
    double tol = 0;
    bool tangents = false;
    QyGeVector3d a, b;
    ASSERT_EQ(copy->getFitData(got, degree, tol, tangents, a, b), Qycore::eOk);
    ASSERT_EQ(got.length(), 3);
    EXPECT_EQ(got[1].x, 1 / 7.0);
    EXPECT_TRUE(tangents);
    EXPECT_EQ(tol, 1e-4);
  }
  // A spline without a definition comes back without one.
  QyDbSpline empty;
  std::unique_ptr<QyDbEntity> back = RoundTrip(empty, QyDb::kFileFiler);
  EXPECT_EQ(Read(*QyDbSpline::cast(back.get())).status, Qycore::eNotApplicable);
}

// Writes the curve part of a blank spline and then the given counts with no more data than
// `items` doubles after each.
Qycore::ErrorStatus ReadHostile(int knotCount, int items, int pointCount) {
  QyDbDwgFiler filer(QyDb::kFileFiler, QyDb::kCurrentEntityVersion);
  QyDbSpline blank;
  blank.QyDbCurve::dwgOutFields(&filer);
  filer.writeInt(3);
  filer.writeBool(false);
  filer.writeBool(false);
  filer.writeDouble(1e-9);
  filer.writeInt(knotCount);
  for (int i = 0; i < items; ++i) filer.writeDouble(i < 4 ? 0 : i - 3);
  filer.writeInt(pointCount);
  for (int i = 0; i < pointCount && i < items; ++i) filer.writePoint2d(QyGePoint2d(i, i));
  filer.writeInt(0);
  filer.writeInt(0);
  filer.writeDouble(1e-6);
  filer.writeDouble(1e-6);
  filer.writeBool(false);
  filer.writeVector2d(QyGeVector2d(0, 0));
  filer.writeVector2d(QyGeVector2d(0, 0));
  filer.Rewind();
  QyDbSpline s;
  return s.dwgInFields(&filer);
}

TEST_F(Spline, FiledCountsAreCheckedBeforeAnythingIsMade) {
  struct Case {
    const char* name;
    int knots, items, points;
    Qycore::ErrorStatus want;
  };
  const Case cases[] = {
      {"sound", 10, 10, 6, Qycore::eOk},
      {"negative count", -5, 0, 0, Qycore::eInvalidInput},
      {"beyond the maximum", 30000, 0, 0, Qycore::eInvalidInput},
      {"beyond what the filer holds", 2000, 3, 0, Qycore::eInvalidInput},
      {"knots too few for the points", 5, 5, 6, Qycore::eInvalidInput},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadHostile(c.knots, c.items, c.points), c.want) << c.name;
}

TEST_F(Spline, AMiddleSplitGivesTwoFitSplinesMeetingAtTheSplitPoint) {
  QyDbSpline s;
  ASSERT_EQ(SetDefinition(s, Clamped(8)), Qycore::eOk);
  double t0 = 0, t1 = 0;
  ASSERT_EQ(s.getStartParam(t0), Qycore::eOk);
  ASSERT_EQ(s.getEndParam(t1), Qycore::eOk);
  QyGePoint3d mid;
  ASSERT_EQ(s.getPointAtParam((t0 + t1) / 2, mid), Qycore::eOk);
  OwnedCurves out;
  // What the caller already holds stays in the array.
  auto* kept = new QyDbSpline();
  out.items.append(kept);
  QyArray<QyGePoint3d> at;
  at.append(mid);
  ASSERT_EQ(s.getSplitCurves(at, out.items), Qycore::eOk);
  ASSERT_EQ(out.items.length(), 3);
  EXPECT_EQ(out.items[0], kept);
  QyGePoint3d shared[2];
  for (int k = 1; k <= 2; ++k) {
    QyArray<QyGePoint3d> fit;
    int degree = 0;
    double tol = 0;
    bool tangents = false;
    QyGeVector3d a, b;
    ASSERT_EQ(out.at<QyDbSpline>(k)->getFitData(fit, degree, tol, tangents, a, b), Qycore::eOk);
    EXPECT_EQ(degree, 3);
    shared[k - 1] = k == 1 ? fit.last() : fit[0];
  }
  EXPECT_EQ(shared[0].x, shared[1].x);
  EXPECT_EQ(shared[0].y, shared[1].y);
  EXPECT_NEAR(shared[0].distanceTo(mid), 0, 0.02);
  // A parameter that cannot be evaluated adds nothing and deletes nothing of the caller's.
  QyArray<double> params;
  params.append(1e300);
  QyDbSpline none;
  EXPECT_NE(none.getSplitCurves(params, out.items), Qycore::eOk);
  EXPECT_EQ(out.items.length(), 3);
}

std::string Num(double v) {
  char text[40];
  std::snprintf(text, sizeof text, "%.17g ", v);
  return text;
}

// One line per case: degree, periodic, n, the knots, the points, the weights (1 when not
// rational), then m evaluations (parameter, x, y).
TEST_F(Spline, PointsAgreeWithScipy) {
  if (access("/usr/bin/python3", X_OK) != 0 ||
      std::system("/usr/bin/python3 -c 'import scipy.interpolate' >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "Debian's python3 with python3-scipy is needed";
  std::mt19937_64 random(20261218);
  std::uniform_real_distribution<double> coord(-50, 50), weight(0.2, 5), unit(0, 1);
  std::string cases;
  for (int c = 0; c < 60; ++c) {
    const int degree = 1 + c % 3;
    const bool periodic = c % 4 == 3;
    const bool rational = c % 2 == 1;
    const int n = degree + 2 + c % 7;
    Definition d;
    d.degree = degree;
    d.periodic = periodic;
    for (int i = 0; i < n; ++i) d.points.append(QyGePoint3d(coord(random), coord(random), 0));
    if (rational)
      for (int i = 0; i < n; ++i) d.weights.append(weight(random));
    if (periodic) {
      for (int i = 0; i <= n; ++i) d.knots.append(i);
    } else {
      double k = 0;
      for (int i = 0; i <= degree; ++i) d.knots.append(0);
      for (int i = 1; i < n - degree; ++i) d.knots.append(k += 0.5 + unit(random));
      k += 0.5 + unit(random);
      for (int i = 0; i <= degree; ++i) d.knots.append(k);
    }
    QyDbSpline s;
    ASSERT_EQ(SetDefinition(s, d), Qycore::eOk) << c;
    double t0 = 0, t1 = 0;
    s.getStartParam(t0);
    s.getEndParam(t1);
    std::string line = Num(degree) + Num(periodic) + Num(n) + Num(d.knots.length());
    for (double k : d.knots) line += Num(k);
    for (const QyGePoint3d& p : d.points) line += Num(p.x) + Num(p.y);
    for (int i = 0; i < n; ++i) line += Num(rational ? d.weights[i] : 1.0);
    const int m = 9;
    line += Num(m);
    for (int j = 0; j < m; ++j) {
      const double t = t0 + (t1 - t0) * j / (m - 1);
      QyGePoint3d p;
      ASSERT_EQ(s.getPointAtParam(t, p), Qycore::eOk) << c;
      line += Num(t) + Num(p.x) + Num(p.y);
    }
    cases += line + "\n";
  }
  const std::string script = R"(
import sys
import numpy as np
from scipy.interpolate import BSpline
bad = 0
for line in open(sys.argv[1]):
    v = [float(x) for x in line.split()]
    p, periodic, n, nk = int(v[0]), bool(v[1]), int(v[2]), int(v[3])
    i = 4
    knots = np.array(v[i:i + nk]); i += nk
    pts = np.array(v[i:i + 2 * n]).reshape(n, 2); i += 2 * n
    w = np.array(v[i:i + n]); i += n
    m = int(v[i]); i += 1
    if periodic:
        # Uniform periodic knots: control point i (taken round the list) starts at knot i,
        # so the degree points before the first come from the end of the list.
        step = (knots[n] - knots[0]) / n
        t = knots[0] + step * np.arange(-p, n + p + 1)
        c = np.vstack([pts[n - p:], pts])
        cw = np.concatenate([w[n - p:], w])
    else:
        t, c, cw = knots, pts, w
    num = BSpline(t, c * cw[:, None], p, extrapolate='periodic' if periodic else False)
    den = BSpline(t, cw, p, extrapolate='periodic' if periodic else False)
    for j in range(m):
        u, x, y = v[i:i + 3]; i += 3
        q = num(u) / den(u)
        err = max(abs(q[0] - x), abs(q[1] - y))
        if not err <= 1e-9:
            bad += 1
            if bad < 6:
                print('mismatch', 'periodic' if periodic else 'clamped', 'degree', p, 'n', n,
                      'u', u, 'got', x, y, 'scipy', q[0], q[1])
sys.exit(1 if bad else 0)
)";
  EXPECT_EQ(RunPythonOnCases(script, cases), 0);
}

// Measures of splines that the general queries got wrong: a parameter of a point on the curve,
// the nearest point, the length and the point and parameter at a length. The ten pieces of the
// six-point rule in every knot span (ruleLength) miss the first and the last curve by far more
// than the point tolerance, so their lengths are refined to it: every length is the exact one.
// Expected values from python3-scipy (BSpline for the curve, quad with the knots as break points
// for the exact length, the same six-point rule for the length by the rule, minimize_scalar on a
// 20001-point scan for the nearest distance, brentq on the exact length for the point at a
// length).
TEST_F(Spline, RationalAndLoopingSplinesAreMeasuredAlongTheCurve) {
  struct Case {
    int degree;
    std::vector<double> knots, xy, weights;
    double ruleLength, exactLength;
    double params[3];
    double nearest[2][3];  // x, y, distance
    double along[3][3];    // length, x, y
  };
  const Case cases[] = {
      // A rational cubic whose speed peaks sharply in its last span.
      {3,
       {0, 0, 0, 0, 1.2426611490652824, 2.133953292576285, 2.948223215868969, 4.4142415170219582,
        5.0164551051786255, 5.0164551051786255, 5.0164551051786255, 5.0164551051786255},
       {20.919003187272935, -46.613549985879665, -3.4093412190165537, -25.367388576441169,
        32.87768443683261, -0.80592120217168173, 13.212720421003709, 31.424569868337031,
        23.321662168376733, 13.740828679660986, -25.01223305023305, 32.331880437363566,
        45.637644799263924, -48.98559891149042, -38.426143712989052, 35.220718289691462},
       {1.0686194883742766, 0.51437120616459842, 0.54548578155846295, 2.2739378233405101,
        3.2444549006473498, 4.7944796802276048, 4.8551164974037322, 0.21483656733486201},
       283.43604420704753,
       283.60843526724017,
       {1.5049365315535876, 2.7590503078482445, 4.2639868394018317},
       {{0, 0, 2.2999939480959775}, {20, -10, 5.3888310880508508}},
       {{70.859011051761883, 17.567721326909048, 21.089458775781754},
        {170.0616265242285, 33.697215613624216, -35.20790677785398},
        {269.26424199669515, -28.291493208543567, 25.06962280040659}}},
      // A rational polygon (degree 1) far from the origin in parts.
      {1,
       {0, 0, 1.1207717084600308, 2.5039287823756817, 3.3233573513925716, 4.7877669191083854,
        5.8553604450801604, 6.4709683600822112, 7.0299325369342318, 7.0299325369342318},
       {-34.154515512584922, 15.042009257479847, 28.419926281638354, 27.007846556916334,
        -46.920308235074693, -42.574017535653851, 23.936464783975424, 32.667867951774923,
        -11.889734933103689, -48.115611218894678, 13.84987799566003, -27.272215107689046,
        49.799083270847021, 27.121313321422235, -25.313947591413712, 14.278016122396835},
       {0.95068438793249688, 2.8751513521826086, 3.8478304914581956, 3.5766612422159416,
        4.806411119519284, 2.0579562734542951, 1.8774568945072523, 4.8572256255223643},
       532.51314459372293,
       532.51314459372293,
       {2.1089797610802696, 3.8664628953138278, 5.9754426563940966},
       {{0, 0, 0.55838663159885049}, {20, -10, 4.392590094820239}},
       {{133.12828614843073, -22.577654901990211, -20.091910773701965},
        {319.50788675623375, 3.7109970628454398, -12.937964184198108},
        {505.88748736403676, 0.93082343643086163, 18.765511705541169}}},
      // A plain cubic that turns back on itself.
      {3,
       {0, 0, 0, 0, 0.59126248818496252, 1.9246761405585735, 2.8740020877926478, 4.2486528795548715,
        4.2486528795548715, 4.2486528795548715, 4.2486528795548715},
       {-8.7112269682731593, -31.164795498055511, 26.454036190386716, 47.730574332555747,
        25.638507760697138, -19.599854627994588, 12.377534238752339, 4.0090044609708002,
        34.312284915774626, -46.866202589623995, 30.58655601899477, 37.678935246484428,
        35.487884223429916, 12.696765170761083},
       {},
       173.41414260137279,
       173.41414810671426,
       {1.2745958638664614, 2.3367590837551795, 3.6113549476216407},
       {{0, 0, 5.2346179870335021}, {20, -10, 1.0909628572666321}},
       {{43.353535650343197, 9.925044607883882, 7.970409580914968},
        {104.04848556082366, 18.444261645586057, -8.11878763433875},
        {164.74343547130414, 32.73501298286606, 18.525028631009583}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.degree);
    Definition d;
    d.degree = c.degree;
    for (double k : c.knots) d.knots.append(k);
    for (size_t i = 0; i + 1 < c.xy.size(); i += 2)
      d.points.append(QyGePoint3d(c.xy[i], c.xy[i + 1], 0));
    for (double w : c.weights) d.weights.append(w);
    QyDbSpline s;
    ASSERT_EQ(SetDefinition(s, d), Qycore::eOk);
    double t0 = 0, t1 = 0, length = 0;
    ASSERT_EQ(s.getStartParam(t0), Qycore::eOk);
    ASSERT_EQ(s.getEndParam(t1), Qycore::eOk);
    ASSERT_EQ(s.getDistAtParam(t1, length), Qycore::eOk);
    EXPECT_NEAR(length, c.exactLength, 1e-12 * c.exactLength) << "the rule gives " << c.ruleLength;
    for (double t : c.params) {
      QyGePoint3d p;
      ASSERT_EQ(s.getPointAtParam(t, p), Qycore::eOk);
      double back = -1;
      ASSERT_EQ(s.getParamAtPoint(p, back), Qycore::eOk) << t;
      EXPECT_NEAR(back, t, 1e-7);
    }
    for (const auto& q : c.nearest) {
      QyGePoint3d foot;
      ASSERT_EQ(s.getClosestPointTo(QyGePoint3d(q[0], q[1], 0), foot, false), Qycore::eOk);
      EXPECT_NEAR(std::hypot(foot.x - q[0], foot.y - q[1]), q[2], 1e-9) << q[0] << " " << q[1];
      // The answer is a point of the curve.
      double t = -1;
      QyGePoint3d on;
      ASSERT_EQ(s.getParamAtPoint(foot, t), Qycore::eOk);
      ASSERT_EQ(s.getPointAtParam(t, on), Qycore::eOk);
      EXPECT_NEAR(std::hypot(on.x - foot.x, on.y - foot.y), 0, 1e-9);
    }
    for (const auto& a : c.along) {
      QyGePoint3d p;
      ASSERT_EQ(s.getPointAtDist(a[0], p), Qycore::eOk) << a[0];
      EXPECT_NEAR(std::hypot(p.x - a[1], p.y - a[2]), 0, 1e-8) << a[0];
      double along = -1;
      ASSERT_EQ(s.getDistAtPoint(QyGePoint3d(a[1], a[2], 0), along), Qycore::eOk) << a[0];
      EXPECT_NEAR(along, a[0], 1e-7) << a[0];
      if constexpr (!kv::kServerFamily) {
        double t = -1;
        ASSERT_EQ(s.getParamAtDist(a[0], t), Qycore::eOk) << a[0];
        ASSERT_EQ(s.getPointAtParam(t, p), Qycore::eOk);
        EXPECT_NEAR(std::hypot(p.x - a[1], p.y - a[2]), 0, 1e-8) << a[0];
        double back = -1;
        ASSERT_EQ(s.getDistAtParam(t, back), Qycore::eOk);
        EXPECT_NEAR(back, a[0], 1e-9) << a[0];
      }
    }
  }
}

// Splines fitted through points that turn back sharply: the ten pieces of the six-point rule
// in every span (ruleLength) miss their lengths by more than the point tolerance, and the
// lengths are refined to it. Expected values from python3-scipy: CubicSpline with natural ends
// over chord-length parameters (the fit the spline makes without end tangents), quad of its
// speed span by span for the exact length, the same six-point rule for the length by the rule.
TEST_F(Spline, FitSplinesAreMeasuredToTheirExactLength) {
  const struct {
    std::vector<double> xy;
    double ruleLength, exactLength;
  } rows[] = {
      {{1.3, 2.2, 2.8, 2.0, 0, 3, 2.25, 2.4}, 6.88554592952799, 6.885484587123052},
      {{0, 0, 4, 3, 1, 3.5, 5, 0, 2, -1}, 17.505639212824004, 17.505639226387675},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.exactLength);
    QyArray<QyGePoint3d> fit;
    for (size_t i = 0; i + 1 < r.xy.size(); i += 2)
      fit.append(QyGePoint3d(r.xy[i], r.xy[i + 1], 0));
    QyDbSpline s;
    const QyGeVector3d none(0, 0, 0);
    ASSERT_EQ(s.setFitData(fit, 3, 1e-10, none, none, false, true), Qycore::eOk);
    double t1 = 0, length = 0;
    ASSERT_EQ(s.getEndParam(t1), Qycore::eOk);
    ASSERT_EQ(s.getDistAtParam(t1, length), Qycore::eOk);
    EXPECT_NEAR(length, r.exactLength, 1e-12 * r.exactLength) << "the rule gives " << r.ruleLength;
    // Half way along, measured back the way it was found.
    QyGePoint3d half;
    ASSERT_EQ(s.getPointAtDist(r.exactLength / 2, half), Qycore::eOk);
    double along = -1;
    ASSERT_EQ(s.getDistAtPoint(half, along), Qycore::eOk);
    EXPECT_NEAR(along, r.exactLength / 2, 1e-8);
    if constexpr (!kv::kServerFamily) {
      double t = -1, back = -1;
      ASSERT_EQ(s.getParamAtDist(r.exactLength / 2, t), Qycore::eOk);
      ASSERT_EQ(s.getDistAtParam(t, back), Qycore::eOk);
      EXPECT_NEAR(back, r.exactLength / 2, 1e-9);
    }
  }
}

// The spline draws through the sink's spline primitive: one polyline unit of its display
// points, moved by the matrix of a transforming sink; no sink of graph units, no drawing.
using SplineDrawing = DrawTest;

TEST_F(SplineDrawing, TheSinksSplinePrimitiveWritesOnePolylineThroughItsMatrix) {
  QyDbSpline s;
  ASSERT_EQ(SetDefinition(s, Clamped(8)), Qycore::eOk);
  Regen(&s, 7);
  const std::vector<SpaceData::stuGraphUnit*> plain = UnitsOf(7);
  ASSERT_EQ(plain.size(), 1u);

  QyGiWorldGeometryImpWithEcs moved(sink.get(), QyGeMatrix3d::translation(QyGeVector3d(100, 0, 0)),
                                    true, 1.0);
  draw->SetGeometry(&moved);
  Regen(&s, 8);
  draw->SetGeometry(sink.get());
  const std::vector<SpaceData::stuGraphUnit*> shifted = UnitsOf(8);
  ASSERT_EQ(shifted.size(), 1u);
  EXPECT_NEAR(static_cast<double>(shifted[0]->x1) - plain[0]->x1, 100 * 1024.0, 2);
  EXPECT_NEAR(static_cast<double>(shifted[0]->y1) - plain[0]->y1, 0, 2);

  QyDbSpline empty;
  writer->ReInitOpt(9);
  EXPECT_FALSE(empty.worldDraw(draw.get()));
  EXPECT_TRUE(UnitsOf(9).empty());
  RecordingGeometry recording;
  QyGiWorldDrawImp elsewhere(&recording, nullptr, false, kQyGiStandardDisplay);
  EXPECT_FALSE(s.worldDraw(&elsewhere));
}

}  // namespace
