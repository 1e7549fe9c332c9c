// The ellipse: geometric angles against parameters, the flipped (-Z) form, mirror, offsets,
// drawing data and filing.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <random>
#include <string>

#include "cadapi/entities/QyDbEllipse.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/entities/QyDbPolyline.h"
#include "cadapi/entities/tests/CurveTestSupport.h"
#include "cadapi/runtime/KvServices.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/runtime/QyDbRoadFilers.h"
#include "cadapi/draw/QyGiWorldDraw.h"
#include "geometry/api/QyGeEllipArc2d.h"
#include "geometry/api/QyGeMatrix3d.h"
#ifdef KV_SERVER_FAMILY
#include "geometry/server/curves/QyGeEllipArc2d.h"
#endif

namespace {
// Keeps the arguments of the ellipses it is handed.
class EllipseRecorder : public RecordingGeometry {
 public:
  // The order of the values is what the tests index by: 2 and 3 are the radii, 4 the rotation, 5
  // and 6 the start and end angles.
  void Ellipse(const QyGePoint3d& centre, double a, double b, double rotation, double s,
               double e) override {
    drawn.push_back({"ellipse", {centre.x, centre.y, a, b, rotation, s, e}});
  }
};

// Draws the entity into a recorder and returns the values of its one primitive. If there is none,
// or more than one, the result is empty, which is why callers assert the size 7 before they index.
std::vector<double> DrawnEllipse(QyDbEntity* entity) {
  EllipseRecorder geometry;
  QyGiWorldDrawImp draw(&geometry, nullptr, false, kQyGiStandardDisplay);
  EXPECT_TRUE(entity->worldDraw(&draw));
  return geometry.drawn.size() == 1 ? geometry.drawn[0].values : std::vector<double>();
}

// Ellipses are described in two ways here. The entity takes and stores geometric angles, the
// direction of a point seen from the centre, while its queries answer in the parameter t of (a cos
// t, b sin t). The two agree on the axes and differ between them, so many tests build from one and
// check the other.
class Ellipse : public CurveTest {
 protected:
  // Puts the centre at the origin and the major axis along +X. The angles s and e are geometric
  // ones. The caller owns the result and wraps it in a unique_ptr.
  static QyDbEllipse* Make(double a, double b, double s, double e) {
    return new QyDbEllipse(QyGePoint3d(0, 0, 0), QyGeVector3d(0, 0, 1), QyGeVector3d(a, 0, 0),
                           b / a, s, e);
  }
};

TEST_F(Ellipse, TheDefaultIsAUnitCircleOverAWholeTurn) {
  QyDbEllipse e;
  ExpectPoint(e.center(), 0, 0, 0, 0);
  EXPECT_EQ(e.radiusRatio(), 1);
  EXPECT_EQ(e.startAngle(), 0);
  // The end is stored as 2 pi exactly. Folded to 0 it would make the whole ellipse an empty arc.
  EXPECT_EQ(e.endAngle(), 2 * std::numbers::pi);
#ifndef KV_SERVER_FAMILY
  double v = -1;
  ASSERT_EQ(e.getStartParam(v), Qycore::eOk);
  EXPECT_NEAR(v, 0, 1e-12);
  ASSERT_EQ(e.getEndParam(v), Qycore::eOk);
  EXPECT_NEAR(v, 2 * std::numbers::pi, 1e-12);
#endif
}

TEST_F(Ellipse, AxesAndRatio) {
  std::unique_ptr<QyDbEllipse> e(
      new QyDbEllipse(QyGePoint3d(1, 2, 0), QyGeVector3d(0, 0, 1), QyGeVector3d(0, 4, 0), 0.5));
  // The minor axis is the major one turned a quarter counter-clockwise and scaled by the ratio:
  // (0, 4) becomes (-4, 0) and then (-2, 0).
  const QyGeVector3d major = e->majorAxis(), minor = e->minorAxis();
  EXPECT_NEAR(major.x, 0, 1e-12);
  EXPECT_NEAR(major.y, 4, 1e-12);
  EXPECT_NEAR(minor.x, -2, 1e-12);
  EXPECT_NEAR(minor.y, 0, 1e-12);
  EXPECT_DOUBLE_EQ(e->radiusRatio(), 0.5);
#ifndef KV_SERVER_FAMILY
  // The minor axis sets the direction of both axes. The major radius 4 is kept and turned square
  // to it, onto +X, and the ratio becomes 1/4.
  e->setMinorAxis(QyGeVector3d(0, 1, 0));
  EXPECT_NEAR(e->majorAxis().x, 4, 1e-12);
  EXPECT_DOUBLE_EQ(e->radiusRatio(), 0.25);
  // A zero major axis leaves nothing to divide by, so the ratio falls back to 1.
  e->setMajorAxis(QyGeVector3d(0, 0, 0));
  EXPECT_EQ(e->radiusRatio(), 1);
#endif
}

#ifndef KV_SERVER_FAMILY
TEST_F(Ellipse, GeometricAnglesBecomeParameters) {
  struct Case {
    double s, e, wantStart, wantEnd;
  };
  // The parameter for the geometric angle pi/4 with radii 2 and 1. Its tangent is (2/1) *
  // tan(pi/4) = 2, so it is about 1.107 and not 0.785. The expression reaches the same value
  // through the cosine.
  const double quarter = std::acos(std::cos(std::numbers::pi / 4) / std::sqrt(4 * 0.5 + 0.5));
  // The first case crosses angle zero, so its end is reported a turn higher, as 5 pi/2; both its
  // angles lie on an axis, where angle and parameter agree. The second case starts off the axes,
  // where they differ.
  for (const Case& c : {Case{3 * std::numbers::pi / 2, std::numbers::pi / 2,
                             3 * std::numbers::pi / 2, 5 * std::numbers::pi / 2},
                        Case{std::numbers::pi / 4, std::numbers::pi, quarter, std::numbers::pi}}) {
    std::unique_ptr<QyDbEllipse> e(Make(2, 1, c.s, c.e));
    double v = 0;
    ASSERT_EQ(e->getStartParam(v), Qycore::eOk);
    EXPECT_NEAR(v, c.wantStart, 1e-12);
    ASSERT_EQ(e->getEndParam(v), Qycore::eOk);
    EXPECT_NEAR(v, c.wantEnd, 1e-12);
  }
  EXPECT_NEAR(quarter, 1.107, 1e-3);
  // The start point lies on the ray at the geometric angle.
  std::unique_ptr<QyDbEllipse> e(Make(2, 1, std::numbers::pi / 4, std::numbers::pi));
  // The Z of 7 must come back as it went in, since the query writes only X and Y.
  QyGePoint3d p(0, 0, 7);
  ASSERT_EQ(e->getStartPoint(p), Qycore::eOk);
  // On the ray at 45 degrees x equals y. Had the angle been used directly as the parameter, the
  // point would be (1.41, 0.71).
  EXPECT_NEAR(p.x, p.y, 1e-12);
  EXPECT_EQ(p.z, 7);
  EXPECT_NEAR(p.x * p.x / 4 + p.y * p.y, 1, 1e-12);
}

TEST_F(Ellipse, TheFlippedFormRunsMirroredAboutTheMajorAxis) {
  std::unique_ptr<QyDbEllipse> e(Make(2, 1, 0, std::numbers::pi / 2));
  // Seen from the other side, t becomes -t and the direction reverses, so the new interval is 2 pi
  // - end to 2 pi - start: 0 to pi/2 turns into 3 pi/2 to 2 pi.
  ASSERT_EQ(e->setNormal(QyGeVector3d(0, 0, -1)), Qycore::eOk);
  double v = 0;
  ASSERT_EQ(e->getStartParam(v), Qycore::eOk);
  EXPECT_NEAR(v, 3 * std::numbers::pi / 2, 1e-12);
  ASSERT_EQ(e->getEndParam(v), Qycore::eOk);
  EXPECT_NEAR(v, 2 * std::numbers::pi, 1e-12);
  QyGePoint3d p;
  ASSERT_EQ(e->getStartPoint(p), Qycore::eOk);
  ExpectPointXY(p, 0, -1, 1e-12);
  // The drawing must use the same mirrored interval as the queries, or the picture and the snapped
  // ends would lie on opposite sides of the major axis.
  const std::vector<double> drawn = DrawnEllipse(e.get());
  ASSERT_EQ(drawn.size(), 7u);
  EXPECT_DOUBLE_EQ(drawn[5], 3 * std::numbers::pi / 2);
  EXPECT_DOUBLE_EQ(drawn[6], 2 * std::numbers::pi);
}

TEST_F(Ellipse, MirrorKeepsAWholeEllipseAndReversesAnArc) {
  std::unique_ptr<QyDbEllipse> full(Make(2, 1, 0, 2 * std::numbers::pi));
  // The line x = 5 takes the centre from 0 to 10. A whole ellipse keeps 0 to 2 pi, as swapped and
  // reduced ends could collapse it.
  ASSERT_EQ(full->Mirror(QyGePoint3d(5, 0, 0), QyGePoint3d(5, 1, 0)), Qycore::eOk);
  EXPECT_EQ(full->startAngle(), 0);
  EXPECT_EQ(full->endAngle(), 2 * std::numbers::pi);
  ExpectPoint(full->center(), 10, 0, 0, 1e-12);
  std::unique_ptr<QyDbEllipse> arc(Make(2, 1, 0.5, 1.5));
  // A reflection about the X axis negates the angles and swaps the ends: 0.5 to 1.5 becomes 2 pi -
  // 1.5 to 2 pi - 0.5, still counter-clockwise.
  ASSERT_EQ(arc->Mirror(QyGePoint3d(0, 0, 0), QyGePoint3d(1, 0, 0)), Qycore::eOk);
  EXPECT_DOUBLE_EQ(arc->startAngle(), 2 * std::numbers::pi - 1.5);
  EXPECT_DOUBLE_EQ(arc->endAngle(), 2 * std::numbers::pi - 0.5);
  EXPECT_EQ(arc->Mirror(QyGePoint3d(1, 1, 0), QyGePoint3d(1, 1, 0)), Qycore::eInvalidInput);
}

TEST_F(Ellipse, OffsetsChangeBothRadii) {
  struct Case {
    QyGePoint3d side;
    double dist;
    Qycore::ErrorStatus status;
    double major, minor;
  };
  std::unique_ptr<QyDbEllipse> e(Make(5, 3, 0, 2 * std::numbers::pi));
  // The distance is applied to both radii, so the minor one sets the limit: 3 - 3 = 0 is refused,
  // while 2.9 leaves 2.1 and 0.1. Unlike the circle, the ellipse has no smallest radius to fall
  // back on.
  for (const Case& c : {Case{QyGePoint3d(0, 0, 0), 3, Qycore::eCannotOffset, 0, 0},
                        Case{QyGePoint3d(1, 0, 0), 2.9, Qycore::eOk, 2.1, 0.1},
                        Case{QyGePoint3d(9, 0, 0), 1, Qycore::eOk, 6, 4}}) {
    OwnedCurves out;
    ASSERT_EQ(e->getOffsetCurvesEx(c.dist, out.items, c.side), c.status);
    if (c.status != Qycore::eOk) {
      EXPECT_EQ(out.items.length(), 0);
      continue;
    }
    ASSERT_EQ(out.items.length(), 1);
    const auto* piece = out.at<QyDbEllipse>(0);
    EXPECT_NEAR(piece->majorAxis().length(), c.major, 1e-12);
    EXPECT_NEAR(piece->minorAxis().length(), c.minor, 1e-12);
  }
}

TEST_F(Ellipse, TransformScalesAndReflects) {
  std::unique_ptr<QyDbEllipse> e(Make(2, 1, 0.5, 1.5));
  QyGeMatrix3d m;
  m(0, 0) = -1;  // reflection about the Y axis
  m(0, 3) = 3;
  ASSERT_EQ(e->transformBy(m), Qycore::eOk);
  QyGePoint3d s, t;
  ASSERT_EQ(e->getStartPoint(s), Qycore::eOk);
  ASSERT_EQ(e->getEndPoint(t), Qycore::eOk);
  // The reflected arc runs from the image of the old end to the image of the old start.
  std::unique_ptr<QyDbEllipse> before(Make(2, 1, 0.5, 1.5));
  QyGePoint3d s0, t0;
  before->getStartPoint(s0);
  before->getEndPoint(t0);
  // The matrix maps x to 3 - x. A reflection reverses the direction of travel, so the new start is
  // compared with the image of the old end, and the new end with that of the old start.
  ExpectPointXY(s, 3 - t0.x, t0.y, 1e-9);
  ExpectPointXY(t, 3 - s0.x, s0.y, 1e-9);
}

TEST_F(Ellipse, AnglesAndEndPointsAgreeWithEzdxf) {
  // Checks first that the interpreter can be run and then that the module imports. A machine
  // without them skips the test and does not fail it.
  if (access("/usr/bin/python3", X_OK) != 0 ||
      std::system("/usr/bin/python3 -c 'import ezdxf' >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "Debian's python3 with python3-ezdxf is needed";
  // A fixed seed repeats the same cases from run to run, so a reported mismatch can be reproduced.
  std::mt19937_64 random(20261218);
  std::uniform_real_distribution<double> coord(-100, 100), radius(0.5, 50), ratio(0.05, 1),
      angle(0, 2 * std::numbers::pi);
  std::string cases;
  for (int i = 0; i < 500; ++i) {
    const double cx = coord(random), cy = coord(random), a = radius(random), k = ratio(random);
    // The two angles are drawn independently, so the end is often below the start and many cases
    // cross angle zero.
    const double rot = angle(random), s = angle(random), e = angle(random);
    const QyGeVector3d major(a * std::cos(rot), a * std::sin(rot), 0);
    QyDbEllipse ellipse(QyGePoint3d(cx, cy, 0), QyGeVector3d(0, 0, 1), major, k, s, e);
    double t0 = 0, t1 = 0;
    QyGePoint3d p0, p1;
    ASSERT_EQ(ellipse.getStartParam(t0), Qycore::eOk);
    ASSERT_EQ(ellipse.getEndParam(t1), Qycore::eOk);
    ASSERT_EQ(ellipse.getStartPoint(p0), Qycore::eOk);
    ASSERT_EQ(ellipse.getEndPoint(p1), Qycore::eOk);
    char line[512];
    // Seventeen significant digits bring a double back unchanged, so the script sees the same
    // numbers as the C++ side. Its reader splits the line by position, so this order must match
    // the one there.
    std::snprintf(line, sizeof line,
                  "%.17g %.17g %.17g %.17g %.17g %.17g %.17g %.17g %.17g %.17g "
                  "%.17g %.17g %.17g %.17g\n",
                  cx, cy, major.x, major.y, k, s, e, t0, t1, p0.x, p0.y, p1.x, p1.y, a);
    cases += line;
  }
  // The script converts angles to parameters and back with ezdxf and rebuilds the end points from
  // the parameters. Angles are compared modulo a full turn, so 0 and 2 pi count as equal, and
  // point errors are divided by the major radius when it is above 1. It prints the first four
  // mismatches and exits with 1 if there is any.
  const std::string script = R"(
import math, sys
import ezdxf
from ezdxf.math import ellipse as em
doc = ezdxf.new()
msp = doc.modelspace()
bad = 0
def turn(a, b):
    d = a - b
    return abs(math.atan2(math.sin(d), math.cos(d)))
for line in open(sys.argv[1]):
    cx, cy, mx, my, k, s, e, t0, t1, x0, y0, x1, y1, a = [float(v) for v in line.split()]
    errors = [turn(em.angle_to_param(k, s), t0), turn(em.angle_to_param(k, e), t1),
              turn(em.param_to_angle(k, t0), s), turn(em.param_to_angle(k, t1), e)]
    ent = msp.add_ellipse((cx, cy), (mx, my), k, t0, t1)
    ps, pe = ent.start_point, ent.end_point
    scale = max(1.0, a)
    errors += [abs(ps.x - x0) / scale, abs(ps.y - y0) / scale, abs(pe.x - x1) / scale,
               abs(pe.y - y1) / scale]
    if max(errors) > 1e-9:
        bad += 1
        if bad < 5:
            print("mismatch", line.strip(), errors)
sys.exit(1 if bad else 0)
)";
  EXPECT_EQ(RunPythonOnCases(script, cases), 0);
}

#ifndef KV_SERVER_FAMILY
// The parameter and the point at a length run along the curve, from the start of the arc.
// Expected values from python3-scipy: quad of the speed |(3 sin t, 1.5 cos t)| and brentq for
// the parameter at each length (the length of the whole ellipse 14.532672330821512).
TEST_F(Ellipse, ParameterAndPointAtALengthRunAlongTheCurve) {
  std::unique_ptr<QyDbEllipse> e(Make(3, 1.5, 0, 2 * std::numbers::pi));
  const struct {
    double length, param, x, y;
  } rows[] = {
      {0, 0, 3, 0},
      {1, 0.58373553882484985, 2.5032289616569452, 0.82671711690303895},
      {5, 2.0389866049872802, -1.3538161621905298, 1.3385796389262485},
      {9, 4.0432784997714242, -1.8608655506550917, -1.1765606021774997},
      {14, 5.945976425144857, 2.831045381840382, -0.49628168562829433},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.length);
    double t = -1;
    ASSERT_EQ(e->getParamAtDist(r.length, t), Qycore::eOk);
    // The expected values come from numerical integration, so the match is asked for to 1e-6 and
    // not to the last digit.
    EXPECT_NEAR(t, r.param, 1e-6);
    QyGePoint3d p;
    ASSERT_EQ(e->getPointAtDist(r.length, p), Qycore::eOk);
    EXPECT_NEAR(p.x, r.x, 1e-6);
    EXPECT_NEAR(p.y, r.y, 1e-6);
    // Going back from the parameter found to a length checks that the two queries are inverses of
    // each other.
    double back = -1;
    ASSERT_EQ(e->getDistAtParam(t, back), Qycore::eOk);
    EXPECT_NEAR(back, r.length, 1e-6);
  }
  double t = 0;
  // The whole ellipse is 14.5327 long, so 14.6 has no point on it. Neither this nor a negative
  // length may be clamped to an end with a success status.
  EXPECT_NE(e->getParamAtDist(14.6, t), Qycore::eOk);  // beyond the whole ellipse
  EXPECT_NE(e->getParamAtDist(-1, t), Qycore::eOk);
}
#endif

TEST_F(Ellipse, SamplingAndTheSplitDeviationFollowTheSize) {
  std::unique_ptr<QyDbEllipse> big(Make(1000, 500, 0, 2 * std::numbers::pi));
  std::unique_ptr<QyDbEllipse> small(Make(2, 1, 0, 2 * std::numbers::pi));
  // The deviation does not simply grow with the size: at the rate of the small ellipse, 0.01 for a
  // radius of 2, the large one would have 5, but it gets 0.5.
  EXPECT_EQ(big->SplitDeviation(), 0.5);
  EXPECT_DOUBLE_EQ(small->SplitDeviation(), 0.01);
  QyArray<QyGePoint3d> points;
  QyArray<double> params;
  ASSERT_EQ(small->InnerGetSamplePoints(small->SplitDeviation(), points, params), Qycore::eOk);
  // A small ellipse is no longer a handful of chords.
  EXPECT_GT(points.length(), 16);
}

// The distance of a point from the ellipse x^2/a^2 + y^2/b^2 = 1, by its nearest point.
double OffEllipse(const QyDbEllipse& e, const QyGePoint3d& p) {
  // Starting from p gives q a defined value even if the query fails; the status check reports that
  // case, since the distance would then read as 0.
  QyGePoint3d q = p;
  EXPECT_EQ(e.getClosestPointTo(p, q), Qycore::eOk);
  return std::hypot(p.x - q.x, p.y - q.y);
}

// Every vertex lies on the ellipse and every chord stays within the deviation of it.
void ExpectChordsWithin(const QyDbEllipse& e, const QyDbPolyline& piece, double deviation) {
  // The assertion leaves only this helper, not the test that called it. It comes first because the
  // loop needs at least one chord.
  ASSERT_GE(piece.numVerts(), 2u);
  QyGePoint3d a, b;
  piece.getPointAt(0, a);
  for (unsigned int i = 1; i < piece.numVerts(); ++i) {
    piece.getPointAt(i, b);
    EXPECT_LT(OffEllipse(e, b), 1e-9);
    const QyGePoint3d mid((a.x + b.x) / 2, (a.y + b.y) / 2, 0);
    // The middle of a chord is where it strays from the curve by about the most. The factor 1.01
    // and the 1e-12 leave room for that approximation and for rounding.
    EXPECT_LE(OffEllipse(e, mid), deviation * 1.01 + 1e-12);
    a = b;
  }
}

TEST_F(Ellipse, SplittingAtAPointGivesTwoPolylinesSharingItExactly) {
  std::unique_ptr<QyDbEllipse> e(Make(5, 3, 0.25, 5.5));
  QyGePoint3d at;
  ASSERT_EQ(e->getPointAtParam(2.0, at), Qycore::eOk);
  QyArray<QyGePoint3d> points;
  points.append(at);
  OwnedCurves out;
  // This line takes index 0, so the two pieces are found at 1 and 2. A split that cleared the
  // array or wrote from the front would be caught.
  out.items.append(new QyDbLine());  // what the caller held stays
  ASSERT_EQ(e->getSplitCurves(points, out.items), Qycore::eOk);
  ASSERT_EQ(out.items.length(), 3);
  auto* first = QyDbPolyline::cast(out.at<QyDbEntity>(1));
  auto* second = QyDbPolyline::cast(out.at<QyDbEntity>(2));
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  QyGePoint3d end, start, s, e2;
  first->getPointAt(first->numVerts() - 1, end);
  second->getPointAt(0, start);
  // Compared exactly, not to a tolerance: both pieces must hold the given point itself. If each
  // computed it again, rounding could open a gap between them.
  EXPECT_EQ(end.x, at.x);
  EXPECT_EQ(end.y, at.y);
  EXPECT_EQ(start.x, at.x);
  EXPECT_EQ(start.y, at.y);
  // The pieces run from the arc's start to its end.
  ASSERT_EQ(e->getStartPoint(s), Qycore::eOk);
  ASSERT_EQ(e->getEndPoint(e2), Qycore::eOk);
  QyGePoint3d p0, pn;
  first->getPointAt(0, p0);
  second->getPointAt(second->numVerts() - 1, pn);
  // The outer ends are computed from the stored angles, so they are compared to 1e-9, unlike the
  // shared point.
  ExpectPointXY(p0, s.x, s.y, 1e-9);
  ExpectPointXY(pn, e2.x, e2.y, 1e-9);
  ExpectChordsWithin(*e, *first, e->SplitDeviation());
  ExpectChordsWithin(*e, *second, e->SplitDeviation());
}

// A small ellipse was split on chords 0.5 off the curve: three points for a whole ellipse of
// radius 1. Its chords now follow its size.
TEST_F(Ellipse, ASmallEllipseSplitsIntoPiecesThatFollowIt) {
  const struct { double a, b; } sizes[] = {{1, 0.5}, {0.2, 0.1}, {50, 20}, {400, 300}};
  for (const auto& size : sizes) {
    SCOPED_TRACE(size.a);
    std::unique_ptr<QyDbEllipse> e(Make(size.a, size.b, 0, 2 * std::numbers::pi));
    QyArray<double> params;
    // Two parameters cut the whole ellipse into three pieces, 0 to 1, 1 to 4 and 4 to 2 pi. The
    // first and the last meet at the start point but are not joined.
    params.append(1.0);
    params.append(4.0);
    OwnedCurves out;
    ASSERT_EQ(e->getSplitCurves(params, out.items), Qycore::eOk);
    ASSERT_EQ(out.items.length(), 3);
    for (int i = 0; i < 3; ++i)
      ExpectChordsWithin(*e, *out.at<QyDbPolyline>(i), e->SplitDeviation());
  }
}

TEST_F(Ellipse, PiecesCarryTheExtendedData) {
  std::unique_ptr<QyDbEllipse> e(Make(2, 1, 0, 2 * std::numbers::pi));
  // Builds a chain of two nodes: the application name under code 1001, then an integer under 1070.
  // The name is the key by which the data is read back below.
  resbuf* chain = Kv::qyutNewRb(1001);
  Kv::qyutNewString(_T("APP"), &chain->resval.rstring);
  chain->rbnext = Kv::qyutNewRb(1070);
  chain->rbnext->resval.rint = 5;
  ASSERT_EQ(e->setXData(chain), Qycore::eOk);
  // The chain is released before the split, so the ellipse has to hold its own copy for the pieces
  // to receive anything.
  Kv::qyutRelRb(chain);
  QyArray<double> params;
  params.append(2.0);
  OwnedCurves out;
  ASSERT_EQ(e->getSplitCurves(params, out.items), Qycore::eOk);
  ASSERT_EQ(out.items.length(), 2);
  for (int i = 0; i < 2; ++i) {
    resbuf* got = out.at<QyDbEntity>(i)->xData(_T("APP"));
    ASSERT_NE(got, nullptr);
    ASSERT_NE(got->rbnext, nullptr);
    EXPECT_EQ(got->rbnext->resval.rint, 5);
    // The chain that xData returns belongs to the caller, so the test releases it for each piece.
    Kv::qyutRelRb(got);
  }
}

// The sampled intersection hands a polyline of samples to the entity table; an ellipse of no
// size has too few samples.
TEST_F(Ellipse, IntersectionsGoThroughAPolylineOfSamples) {
  // With both radii at 1e-300 the ratio is still 1, but the ellipse has no usable extent. The call
  // reports that it does not apply and adds no points.
  std::unique_ptr<QyDbEllipse> none(Make(1e-300, 1e-300, 0, 0));
  QyDbLine line(QyGePoint3d(-10, 0, 0), QyGePoint3d(10, 0, 0));
  QyArray<QyGePoint3d> points;
  EXPECT_EQ(none->intersectWith(&line, QyDb::kOnBothOperands, points), Qycore::eNotApplicable);
  EXPECT_TRUE(points.isEmpty());
  QyDbPolyline probe;
  probe.addVertexAt(0, QyGePoint2d(0, 0));
  probe.addVertexAt(1, QyGePoint2d(1, 0));
  KvCurveShape shape;
  // The crossing below goes through a polyline, so the test first asks whether the entity table
  // recognises one. A plain two-vertex polyline serves as the question.
  if (KvServices::CurveShape().ShapeOf(&probe, shape) != KvCurveShape::kPolyline)
    GTEST_SKIP() << "the entity table has no polyline rows in this build";
  // The line y = 1 crosses the ellipse at x = +-5 sqrt(8) / 3, away from any sample.
  std::unique_ptr<QyDbEllipse> e(Make(5, 3, 0, 2 * std::numbers::pi));
  QyDbLine across(QyGePoint3d(-10, 1, 0), QyGePoint3d(10, 1, 0));
  ASSERT_EQ(e->intersectWith(&across, QyDb::kOnBothOperands, points), Qycore::eOk);
  ASSERT_EQ(points.length(), 2);
  for (const QyGePoint3d& p : points) {
    // From x^2/25 + 1/9 = 1 follows x = 5 sqrt(8)/3, about 4.714. The crossing is found on a chord
    // between samples, hence the loose 0.1 in X, while Y comes from the straight line y = 1 and is
    // held to 1e-9.
    EXPECT_NEAR(std::fabs(p.x), 5 * std::sqrt(8.0) / 3, 0.1);
    EXPECT_NEAR(p.y, 1, 1e-9);
  }
}
#else
TEST_F(Ellipse, TheServerLeavesQueriesAndSplitsToOthers) {
  std::unique_ptr<QyDbEllipse> e(Make(2, 1, 0, std::numbers::pi));
  double v = 0;
  QyGePoint3d p;
  // In the server family the parameter queries answer with this status, even for an ellipse that
  // would have a plain answer on the desktop.
  EXPECT_EQ(e->getStartParam(v), Qycore::eReactorNotFound);
  EXPECT_EQ(e->getPointAtParam(0, p), Qycore::eReactorNotFound);
  OwnedCurves out;
  QyArray<double> params;
  params.append(1);
  EXPECT_EQ(e->getSplitCurves(params, out.items), Qycore::eInvalidInput);
  QyArray<QyGePoint3d> snaps;
  QyArray<int> ids;
  // A snap request succeeds but offers nothing, not even the centre, so a caller there has to look
  // at the list and not only at the status.
  EXPECT_EQ(e->getOsnapPoints(QyDb::kOsModeCen, 0, p, p, QyGeMatrix3d(), snaps, ids), Qycore::eOk);
  EXPECT_TRUE(snaps.isEmpty());
}
#endif

// A thin arc far from the origin whose length the ten pieces of the six-point rule put 0.0055
// short of the exact 50.832657984545186: the length is measured to the point tolerance, so a
// length the arc has is found along it. Expected values from python3-scipy (quad of the speed
// |(25 sin t, 0.5 cos t)| and brentq for the parameter at the length).
TEST_F(Ellipse, LengthsNearTheEndOfAThinArcAreFoundAlongIt) {
  // The end lies past 2 pi = 6.283, so the arc also crosses the parameter zero. The span is about
  // 3.17, just over half a turn.
  const double t0 = 4.496783767788605, t1 = 7.6704;
  // The first length is 0.0025 short of the full one. A total that is 0.0055 too small would end
  // at about 50.8272 and turn this length away as beyond the arc. The second row is the end
  // itself.
  const struct {
    double length, param;
  } rows[] = {
      {50.8302, 7.6703},
      {50.832657984545186, t1},
  };
  const QyGePoint2d c(1e5, 1e5);
  // This constructor takes the parameters as they are, with unit axes and the two radii, whereas
  // the entity below needs geometric angles.
  const QyOdEllipArc2d kit(c, QyGeVector2d(1, 0), QyGeVector2d(0, 1), 25, 0.5, t0, t1);
#ifndef KV_SERVER_FAMILY
  // Turns a parameter into the geometric angle of its point, lifted into 0 to 2 pi. For t1 that is
  // about 0.107, far from the parameter's own 1.387 past the full turn, because the ellipse is so
  // thin.
  const auto angle = [](double t) {
    const double g = std::atan2(0.5 * std::sin(t), 25 * std::cos(t));
    return g < 0 ? g + 2 * std::numbers::pi : g;
  };
  QyDbEllipse entity(QyGePoint3d(c.x, c.y, 0), QyGeVector3d(0, 0, 1), QyGeVector3d(25, 0, 0), 0.02,
                     angle(t0), angle(t1));
  double e0 = 0;
  // Makes sure that the way through the angle has led back to the same start; lengths are measured
  // from there, so the rows would mean nothing otherwise.
  ASSERT_EQ(entity.getStartParam(e0), Qycore::eOk);
  ASSERT_NEAR(e0, t0, 1e-9);
#endif
  for (const auto& r : rows) {
    SCOPED_TRACE(r.length);
    bool ok = false;
    const double t = kit.paramOfDis(r.length, &ok);
    ASSERT_TRUE(ok);
    EXPECT_NEAR(t, r.param, 1e-9);
    EXPECT_NEAR(kit.distanceOfParam(r.param, &ok), r.length, 1e-9);
    EXPECT_TRUE(ok);
    const QyGePoint2d on(c.x + 25 * std::cos(r.param), c.y + 0.5 * std::sin(r.param));
    // The point overload measures along the curve to a point lying on it, so it must agree with
    // the length found through the parameter.
    EXPECT_NEAR(kit.distanceTo(on, QyGeContext::gTol, &ok), r.length, 1e-7);
    EXPECT_TRUE(ok);
#ifndef KV_SERVER_FAMILY
    double param = -1;
    ASSERT_EQ(entity.getParamAtDist(r.length, param), Qycore::eOk);
    EXPECT_NEAR(param, r.param, 1e-8);
    QyGePoint3d p;
    ASSERT_EQ(entity.getPointAtDist(r.length, p), Qycore::eOk);
    EXPECT_NEAR(p.x, c.x + 25 * std::cos(r.param), 1e-7);
    EXPECT_NEAR(p.y, c.y + 0.5 * std::sin(r.param), 1e-7);
#endif
  }
  // This length is only about 0.00004 more than the arc has. The flag starts as true, so the check
  // shows that the call cleared it.
  bool ok = true;
  kit.paramOfDis(50.8327, &ok);
  EXPECT_FALSE(ok);  // beyond the arc
}

// The closest point of an ellipse, along every road that gives one, is the nearest point of the
// curve: on it to the kit's point tolerance (1e-10), a foot of the perpendicular from the point
// (or an end of the arc), and no farther than the nearest point python3-scipy finds by
// minimising the distance over the parameter. The table holds whole ellipses and arcs, far from the
// origin and thin, and the entity seen from -Z; each row is checked from points around it, near and
// far.
TEST_F(Ellipse, ClosestPointsAreTheNearestFeetOnTheCurve) {
  if (access("/usr/bin/python3", X_OK) != 0 ||
      std::system("/usr/bin/python3 -c 'import scipy' >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "Debian's python3 with python3-scipy is needed";
  const double kTurn = 2 * std::numbers::pi;
  // Start and end are parameters of the ellipse, not geometric angles, and ratio is minor over
  // major. One row runs from 5.5 to 7.5, past the full turn.
  const struct Row {
    double cx, cy, a, ratio, rotation, start, end;
    bool flipped;
  } rows[] = {
      {0, 0, 3, 0.5, 0, 0, kTurn, false},        {2, 3, 10, 0.2, 1, 0, kTurn, false},
      {0, 0, 3, 1e-3, 0.7, 0, kTurn, false},     {1e5, -1e5, 3, 0.5, 0.3, 0, kTurn, false},
      {1e5, 1e5, 100, 1e-3, 0, 0, kTurn, false}, {0, 0, 3, 0.5, 0, 0.5, 4, false},
      {-4, 7, 5, 0.3, 2.5, 5.5, 7.5, false},     {1e5, 1e5, 2, 0.05, 0.1, 1, 2.5, false},
      {1, -2, 4, 0.25, 0.4, 0.5, 4, true},       {0, 0, 3, 0.999, 0, 0, kTurn, true},
  };
  std::mt19937_64 random(20261227);
  std::uniform_real_distribution<double> unit(-1, 1);
  std::string cases;
  // One line per answer: the curve c + u cos t + v sin t for t in [t0, t1], the point, the
  // answer and the road it came by.
  const auto add = [&cases](const char* road, const QyGePoint2d& c, const QyGeVector2d& u,
                            const QyGeVector2d& v, double t0, double t1, const QyGePoint3d& p,
                            double qx, double qy) {
    char line[640];
    // The road's name comes first as text and twelve numbers follow. The script takes them apart
    // by position, so both orders have to change together.
    std::snprintf(line, sizeof line,
                  "%s %.17g %.17g %.17g %.17g %.17g %.17g %.17g %.17g %.17g %.17g %.17g %.17g\n",
                  road, c.x, c.y, u.x, u.y, v.x, v.y, t0, t1, p.x, p.y, qx, qy);
    cases += line;
  };
  for (const Row& r : rows) {
    const double b = r.a * r.ratio;
    const QyGePoint2d c(r.cx, r.cy);
    const QyGeVector2d major(std::cos(r.rotation), std::sin(r.rotation));
    // The minor direction is the major one turned a quarter counter-clockwise, so growing
    // parameters run counter-clockwise for every rotation.
    const QyGeVector2d minor(-major.y, major.x);
    // The geometry kit's arc in both families, and the server's own arc in its family.
    const QyOdEllipArc2d kit(c, major, minor, r.a, b, r.start, r.end);
#ifdef KV_SERVER_FAMILY
    const QyGeEllipArc2d own(c, major, minor, r.a, b, r.start, r.end);
#else
    // The entity takes geometric angles; its parameters are read back.
    const auto angle = [&](double t) {
      // The radii weight the sine and cosine, which gives the direction of the point at t; the
      // lift by a turn keeps the result within 0 to 2 pi.
      const double g = std::atan2(std::sin(t) * b, std::cos(t) * r.a);
      return g < 0 ? g + kTurn : g;
    };
    // A whole turn is passed as kTurn itself, because atan2 sees 0 and 2 pi as one direction and
    // so cannot say that an ellipse is complete.
    QyDbEllipse entity(QyGePoint3d(r.cx, r.cy, 0), QyGeVector3d(0, 0, 1),
                       QyGeVector3d(r.a * major.x, r.a * major.y, 0), r.ratio, angle(r.start),
                       r.end - r.start >= kTurn ? kTurn : angle(r.end));
    if (r.flipped) {
      ASSERT_EQ(entity.setNormal(QyGeVector3d(0, 0, -1)), Qycore::eOk);
    }
    // The parameters are read only after the normal is set, since the flip changes them: 0.5 to 4
    // becomes 2 pi - 4 to 2 pi - 0.5. The script must search the interval that the entity really
    // covers.
    double e0 = 0, e1 = 0;
    ASSERT_EQ(entity.getStartParam(e0), Qycore::eOk);
    ASSERT_EQ(entity.getEndParam(e1), Qycore::eOk);
#endif
    // Indexes 0, 4, 8 and so on, 15 of the 60, begin at (a cos i, b sin i) and stray by up to 1e-3
    // of the major radius on each axis. The rest are scattered over a square reaching three major
    // radii to each side of the centre.
    for (int i = 0; i < 60; ++i) {
      // Points from the centre out to three times the major radius, some just off the curve.
      const double reach = i % 4 == 0 ? 1e-3 : 3.0;
      QyGePoint3d p(r.cx + r.a * std::cos(i) * (i % 4 == 0 ? 1 : 0) + reach * r.a * unit(random),
                    r.cy + b * std::sin(i) * (i % 4 == 0 ? 1 : 0) + reach * r.a * unit(random), 0);
      bool ok = false;
      // The flag is cleared before the call, so a result that was never confirmed cannot pass as
      // an answer.
      const QyGePoint2d q = kit.closestPointTo(QyGePoint2d(p.x, p.y), QyGeContext::gTol, &ok);
      ASSERT_TRUE(ok);
      // The unit axes are scaled by their radii here, because the script evaluates c + u cos t + v
      // sin t and is given no separate radii.
      add("kit", c, major * r.a, minor * b, r.start, r.end, p, q.x, q.y);
#ifdef KV_SERVER_FAMILY
      ok = false;
      const QyGePoint2d o = own.closestPointTo(QyGePoint2d(p.x, p.y), QyGeContext::gTol, &ok);
      ASSERT_TRUE(ok);
      add("server", c, major * r.a, minor * b, r.start, r.end, p, o.x, o.y);
#else
      QyGePoint3d plain, along;
      // The entity answers by two overloads, with and without a direction, and each gets its own
      // road name so that a failure tells which one it was. The direction is the Z axis, square to
      // the ellipse's plane.
      ASSERT_EQ(entity.getClosestPointTo(p, plain), Qycore::eOk);
      ASSERT_EQ(entity.getClosestPointTo(p, QyGeVector3d(0, 0, 1), along), Qycore::eOk);
      add("entity", c, major * r.a, minor * b, e0, e1, p, plain.x, plain.y);
      add("entity-along", c, major * r.a, minor * b, e0, e1, p, along.x, along.y);
#endif
    }
  }
  // Each answer has to pass three checks: it lies on the curve, it is no farther than the best
  // minimum the script finds, and the way to the point is square to the tangent. An answer at an
  // end of the arc, or one practically on the point, is excused from the last. A sign change of
  // the slope from negative to positive marks a minimum; the opposite change is a maximum and is
  // passed over.
  const std::string script = R"(
import math, sys
import numpy as np
from scipy.optimize import brentq, minimize_scalar
bad = 0
for line in open(sys.argv[1]):
    f = line.split()
    road = f[0]
    cx, cy, ux, uy, vx, vy, t0, t1, px, py, qx, qy = [float(v) for v in f[1:]]
    scale = math.hypot(ux, uy)
    # Measured from the centre, so a far centre costs no digits.
    P = lambda t: (ux * math.cos(t) + vx * math.sin(t), uy * math.cos(t) + vy * math.sin(t))
    def dist(t, x, y):
        e = P(t)
        return math.hypot(e[0] - x, e[1] - y)
    def slope(t, x, y):
        e = P(t)
        return ((e[0] - x) * (-ux * math.sin(t) + vx * math.cos(t)) +
                (e[1] - y) * (-uy * math.sin(t) + vy * math.cos(t)))
    # The distance minimised over the parameter: every minimum the slope of the distance
    # brackets on a fine grid, found by scipy's root search, the ends, and the best grid point
    # narrowed by scipy's bounded search.
    def nearest(x, y):
        grid = np.linspace(t0, t1, 20001)
        ex, ey = ux * np.cos(grid) + vx * np.sin(grid), uy * np.cos(grid) + vy * np.sin(grid)
        dx, dy = -ux * np.sin(grid) + vx * np.cos(grid), -uy * np.sin(grid) + vy * np.cos(grid)
        gs = (ex - x) * dx + (ey - y) * dy
        found = [(dist(t0, x, y), t0), (dist(t1, x, y), t1)]
        for i in np.nonzero((gs[:-1] < 0) & (gs[1:] >= 0))[0]:
            t = brentq(slope, grid[i], grid[i + 1], args=(x, y), xtol=1e-15, rtol=1e-15)
            found.append((dist(t, x, y), t))
        k = int(np.argmin(np.hypot(ex - x, ey - y)))
        lo, hi = grid[max(k - 1, 0)], grid[min(k + 1, len(grid) - 1)]
        res = minimize_scalar(lambda t: dist(t, x, y), bounds=(lo, hi), method='bounded',
                              options={'xatol': 1e-13})
        found.append((res.fun, res.x))
        return min(found)
    x, y = px - cx, py - cy
    ax, ay = qx - cx, qy - cy
    off, tq = nearest(ax, ay)
    best, tb = nearest(x, y)
    mine = math.hypot(ax - x, ay - y)
    errors = []
    if off > 1e-9 * scale: errors.append('off the curve by %g' % off)
    # On the curve to the kit's point tolerance: the residual of the implicit equation over its
    # gradient is the distance to the curve to first order, and holds at the tips of a thin
    # ellipse, where a search over the parameter loses digits.
    a2, b2 = ux * ux + uy * uy, vx * vx + vy * vy
    A, B = (ax * ux + ay * uy) / a2, (ax * vx + ay * vy) / b2
    grad = 2 * math.hypot(A * ux / a2 + B * vx / b2, A * uy / a2 + B * vy / b2)
    residual = abs(A * A + B * B - 1) / grad if grad > 0 else 0
    if residual > 1e-10: errors.append('off the curve by %g (first order)' % residual)
    if mine > best + 1e-9 * scale: errors.append('farther than %g: %g' % (best, mine))
    # A foot: the way to the point is square to the tangent, unless the answer is an end.
    ends = [P(t0), P(t1)]
    at_end = min(math.hypot(ax - e[0], ay - e[1]) for e in ends) <= 1e-9 * scale
    if not at_end and mine > 1e-6 * scale:
        tx, ty = -ux * math.sin(tq) + vx * math.cos(tq), -uy * math.sin(tq) + vy * math.cos(tq)
        cosine = abs((x - ax) * tx + (y - ay) * ty) / (mine * math.hypot(tx, ty))
        if cosine > 1e-6: errors.append('not a foot: cosine %g' % cosine)
    if errors:
        bad += 1
        if bad < 8:
            print(road, line.split()[1:], errors)
print('%d of the answers are not the nearest foot' % bad) if bad else None
sys.exit(1 if bad else 0)
)";
  // One run of the script judges all answers together, 10 rows by 60 points by two roads in the
  // server family or three on the desktop, so the interpreter starts only once here.
  EXPECT_EQ(RunPythonOnCases(script, cases), 0);
}

TEST_F(Ellipse, DrawsItsStoredAngles) {
  std::unique_ptr<QyDbEllipse> e(Make(2, 1, 0.5, 1.5));
  // The drawing call gets the geometric angles as stored, not the parameters. For radii 2 and 1
  // the angle 0.5 would be the parameter 0.83, so the two cannot be mistaken for each other.
  const std::vector<double> drawn = DrawnEllipse(e.get());
  ASSERT_EQ(drawn.size(), 7u);
  EXPECT_EQ(drawn[2], 2);
  EXPECT_EQ(drawn[3], 1);
  EXPECT_EQ(drawn[5], 0.5);
  EXPECT_EQ(drawn[6], 1.5);
}

TEST_F(Ellipse, FilingRoundTripsEveryField) {
  std::unique_ptr<QyDbEllipse> e(Make(3, 1, 0.25, 4));
  ASSERT_EQ(e->setCenter(QyGePoint3d(1, 2, 3)), Qycore::eOk);
  // The results are compared exactly: filing must bring back the same doubles, and the angles may
  // not be normalised or turned into parameters on the way.
  for (QyDb::FilerType type : {QyDb::kCopyFiler, QyDb::kFileFiler}) {
    std::unique_ptr<QyDbEntity> back = RoundTrip(*e, type);
    auto* copy = QyDbEllipse::cast(back.get());
    ASSERT_NE(copy, nullptr);
    ExpectPoint(copy->center(), 1, 2, 3, 0);
    EXPECT_EQ(copy->startAngle(), 0.25);
    EXPECT_EQ(copy->endAngle(), 4);
    EXPECT_EQ(copy->radiusRatio(), e->radiusRatio());
    EXPECT_EQ(copy->majorAxis().length(), 3);
  }
}

TEST_F(Ellipse, GripsAndExtents) {
  std::unique_ptr<QyDbEllipse> e(Make(2, 1, 0, 2 * std::numbers::pi));
  QyArray<QyGePoint3d> grips;
  QyArray<int> modes, ids;
  ASSERT_EQ(e->getGripPoints(grips, modes, ids), Qycore::eOk);
  // The ellipse offers one grip, its centre, so index 0 is the only one with an effect.
  ASSERT_EQ(grips.length(), 1);
  QyArray<int> index;
  index.append(1);
  // An index beyond the grips is passed over with a success status and moves nothing.
  ASSERT_EQ(e->moveGripPointsAt(index, QyGeVector3d(1, 1, 1)), Qycore::eOk);
  ExpectPoint(e->center(), 0, 0, 0, 0);
  index[0] = 0;
  ASSERT_EQ(e->moveGripPointsAt(index, QyGeVector3d(1, 1, 1)), Qycore::eOk);
  ExpectPoint(e->center(), 1, 1, 1, 0);
  QyDbExtents ext;
  ASSERT_EQ(e->getGeomExtents(ext), Qycore::eOk);
  // After the move the centre is (1, 1) with radii 2 and 1, so the box runs from -1 to 3 in X and
  // from 0 to 2 in Y.
  EXPECT_NEAR(ext.minPoint().x, -1, 1e-9);
  EXPECT_NEAR(ext.maxPoint().x, 3, 1e-9);
  EXPECT_NEAR(ext.minPoint().y, 0, 1e-9);
  EXPECT_NEAR(ext.maxPoint().y, 2, 1e-9);
}
// Values that are not finite have no ellipse, and the kit raises its error for them: the reader
// and the setters refuse them, and what reaches the kit all the same (a constructor cannot
// refuse) comes back as a status instead of ending the process.
TEST_F(Ellipse, ValuesThatAreNotFiniteAreRefused) {
  const double nan = std::nan(""), inf = HUGE_VAL;
  // The centre doubles as a marker for finding the fields in the filed data. Both coordinates are
  // exact in binary, so the search can compare them with ==.
  const QyDbEllipse from(QyGePoint3d(7.25, 8.5, 0), QyGeVector3d(0, 0, 1), QyGeVector3d(3, 0, 0),
                         0.5, 0, 2 * std::numbers::pi);
  // rotation, major radius, minor radius, start, end follow the centre
  for (int item = 0; item < 5; ++item) {
    for (double bad : {nan, inf, -inf}) {
      SCOPED_TRACE(::testing::Message() << item << " " << bad);
      QyDbDwgCopyFiler filer;
      ASSERT_EQ(from.dwgOutFields(&filer), Qycore::eOk);
      // Walks the filed items to the point with the marker coordinates, so the test does not
      // depend on how many items the base classes file before it.
      resbuf* node = filer.firstItem();
      while (node != nullptr && !(node->restype == 1010 && node->resval.rpoint[0] == 7.25 &&
                                  node->resval.rpoint[1] == 8.5))
        node = node->rbnext;
      ASSERT_NE(node, nullptr);
      // Goes item + 1 nodes past the centre: item 0 is the rotation right behind it, item 4 the
      // end angle. The type check that follows confirms that the walk stopped on a real number.
      for (int k = 0; k <= item; ++k) node = node->rbnext;
      ASSERT_EQ(node->restype, 1040);
      node->resval.rreal = bad;
      // Writing has left the filer at its end, so it must be set back to the beginning before the
      // fields can be read.
      filer.seek(0, 0);
      QyDbEllipse read;
      EXPECT_EQ(read.dwgInFields(&filer), Qycore::eInvalidInput);
      // The source has ratio 0.5 and the default 1, so this shows that a refused read has not
      // taken over part of the fields. The extents call then shows that the object is still
      // usable.
      EXPECT_EQ(read.radiusRatio(), 1);  // as it was
      QyDbExtents extents;
      EXPECT_EQ(read.getGeomExtents(extents), Qycore::eOk);
    }
  }
  QyDbEllipse e;
  const double before[] = {e.startAngle(), e.endAngle(), e.radiusRatio()};
  for (double bad : {nan, inf}) {
    EXPECT_EQ(e.setStartAngle(bad), Qycore::eInvalidInput);
    EXPECT_EQ(e.setEndAngle(bad), Qycore::eInvalidInput);
    EXPECT_EQ(e.setRadiusRatio(bad), Qycore::eInvalidInput);
    EXPECT_EQ(e.setCenter(QyGePoint3d(bad, 0, 0)), Qycore::eInvalidInput);
  }
  // A refusing setter must leave the old value in place, so the ellipse is compared with what it
  // held before the loop.
  EXPECT_EQ(e.startAngle(), before[0]);
  EXPECT_EQ(e.endAngle(), before[1]);
  EXPECT_EQ(e.radiusRatio(), before[2]);
  ExpectPoint(e.center(), 0, 0, 0, 0);

  // The NaN enters through the major axis, since a constructor has no status to return. The
  // extents are the first place where it can be reported.
  QyDbEllipse made(QyGePoint3d(0, 0, 0), QyGeVector3d(0, 0, 1), QyGeVector3d(nan, 0, 0), 0.5, 0, 1);
  QyDbExtents extents;
  EXPECT_EQ(made.getGeomExtents(extents), Qycore::eInvalidInput);
  EllipseRecorder geometry;
  QyGiWorldDrawImp draw(&geometry, nullptr, false, kQyGiStandardDisplay);
  // Drawing counts as done even though nothing is drawn. Returning true with an empty recorder
  // means that a bad ellipse is left out without stopping the rest of the drawing.
  EXPECT_TRUE(made.worldDraw(&draw));
  EXPECT_TRUE(geometry.drawn.empty());
}

}  // namespace
