// The entity base's intersection table fed by real lines, circles and arcs, and the agreement
// of the arc construction, the bulge and the intersections with python3-ezdxf's construction
// tools on random cases.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "cadapi/entities/QyDbArc.h"
#include "cadapi/entities/QyDbCircle.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/entities/tests/CurveTestSupport.h"

namespace {
using CurveShapes = CurveTest;

// The points come back sorted by X and then Y, so a test can index them whatever order the
// intersection found them in. The status is handed out only when asked for.
std::vector<QyGePoint3d> Meet(const QyDbEntity& a, const QyDbEntity& b, QyDb::Intersect mode,
                              Qycore::ErrorStatus* status = nullptr) {
  QyArray<QyGePoint3d> points;
  const Qycore::ErrorStatus s = a.intersectWith(&b, mode, points);
  if (status != nullptr) *status = s;
  std::vector<QyGePoint3d> out(points.begin(), points.end());
  std::sort(out.begin(), out.end(), [](const QyGePoint3d& p, const QyGePoint3d& q) {
    // X is compared exactly, so points on one vertical line could be ordered by rounding alone.
    // The case below that finds two such points checks only their number.
    return p.x != q.x ? p.x < q.x : p.y < q.y;
  });
  return out;
}

// The first line lies at height 3 and the others at height 0, yet they meet, and the points
// expected have Z 0: the crossing is found in plan.
TEST_F(CurveShapes, LinesArcsAndCirclesMeetThroughTheTable) {
  const QyDbLine across(QyGePoint3d(-2, 0, 3), QyGePoint3d(2, 0, 3));
  const QyDbLine up(QyGePoint3d(0.5, -5, 0), QyGePoint3d(0.5, 5, 0));
  const QyDbCircle unit(QyGePoint3d(0, 0, 0), QyGeVector3d(0, 0, 1), 1);
  const QyDbArc upper(QyGePoint3d(0, 0, 0), 1, 0, std::numbers::pi);
  const QyDbCircle far(QyGePoint3d(10, 0, 0), QyGeVector3d(0, 0, 1), 1);

  std::vector<QyGePoint3d> points = Meet(across, up, QyDb::kOnBothOperands);
  ASSERT_EQ(points.size(), 1u);
  ExpectPoint(points[0], 0.5, 0, 0);

  points = Meet(across, unit, QyDb::kOnBothOperands);
  ASSERT_EQ(points.size(), 2u);
  ExpectPoint(points[0], -1, 0, 0);
  ExpectPoint(points[1], 1, 0, 0);

  // The vertical line crosses the circle twice, the upper half-arc once.
  const double h = std::sqrt(0.75);
  // At X 0.5 the unit circle has Y = ±sqrt(1 - 0.25), about ±0.866, and the arc from 0 to pi holds
  // only the positive one.
  points = Meet(up, upper, QyDb::kOnBothOperands);
  ASSERT_EQ(points.size(), 1u);
  ExpectPoint(points[0], 0.5, h, 0);
  // The arc is now the first operand, so extending this one completes its circle and adds the
  // crossing at Y -0.866.
  points = Meet(upper, up, QyDb::kExtendThis);
  EXPECT_EQ(points.size(), 2u);

  Qycore::ErrorStatus status = Qycore::eOk;
  // The centres are 10 apart and the radii add up to 2. Circles that miss each other give an error
  // status as well as an empty list.
  EXPECT_TRUE(Meet(unit, far, QyDb::kOnBothOperands, &status).empty());
  EXPECT_EQ(status, Qycore::eInvalidInput);

  // A -Z arc meets where it is seen: the half from 0 to pi/2 is seen from pi/2 to pi.
  QyDbArc mirrored(QyGePoint3d(0, 0, 0), 1, 0, std::numbers::pi / 2);
  // With the normal along -Z, an angle a is seen at (-cos a, sin a): 0 falls on (-1, 0) and pi/2
  // on (0, 1). The line at X -0.5 therefore meets the arc, while the one at X 0.5, which would
  // meet it if the normal were ignored, finds nothing.
  ASSERT_EQ(mirrored.setNormal(QyGeVector3d(0, 0, -1)), Qycore::eOk);
  const QyDbLine left(QyGePoint3d(-0.5, -5, 0), QyGePoint3d(-0.5, 5, 0));
  points = Meet(left, mirrored, QyDb::kOnBothOperands);
  ASSERT_EQ(points.size(), 1u);
  ExpectPoint(points[0], -0.5, h, 0);
  EXPECT_TRUE(Meet(up, mirrored, QyDb::kOnBothOperands).empty());
}

// Runs the script on the case file with Debian's python3; its exit status.
int RunPython(const std::string& script, const std::string& cases) {
  char dir[] = "/tmp/kv_curve_agree_XXXXXX";
  // A directory that cannot be made gives -1, which the callers' comparison with 0 turns into a
  // failed test.
  if (mkdtemp(dir) == nullptr) return -1;
  const std::string scriptPath = std::string(dir) + "/check.py";
  const std::string casePath = std::string(dir) + "/cases.txt";
  std::ofstream(scriptPath) << script;
  std::ofstream(casePath) << cases;
  const std::string command = "/usr/bin/python3 " + scriptPath + " " + casePath;
  const int status = std::system(command.c_str());
  std::remove(scriptPath.c_str());
  std::remove(casePath.c_str());
  // rmdir takes only an empty directory, so both files have to go first.
  rmdir(dir);
  return status;
}

// The interpreter is looked for first, so no shell is started when it is absent. Without the
// package the agreement tests are skipped instead of failing.
bool HaveEzdxf() {
  return access("/usr/bin/python3", X_OK) == 0 &&
         std::system("/usr/bin/python3 -c 'import ezdxf' >/dev/null 2>&1") == 0;
}

// Seventeen significant digits bring a double back exactly, so python computes on the same values
// as the C++ side. The longest such text has 24 characters, well within the buffer.
std::string Num(double v) {
  char text[40];
  std::snprintf(text, sizeof text, "%.17g", v);
  return text;
}

#ifndef KV_SERVER_FAMILY
// The server family's arc has neither the construction nor the bulge.
TEST_F(CurveShapes, ThreePointArcsAndBulgesAgreeWithEzdxf) {
  if (!HaveEzdxf()) GTEST_SKIP() << "Debian's python3 with python3-ezdxf is needed";
  // The seed is fixed, so a mismatch comes up again on the next run with the same library.
  std::mt19937_64 random(20251218);
  // The sweep stays 0.1 away from nothing and from a full turn. Nearer to either, the start and
  // end would almost coincide and the circle through the three points would be too ill-conditioned
  // for a tolerance of 1e-9.
  std::uniform_real_distribution<double> coord(-100, 100), radius(0.5, 50),
      angle(0, 2 * std::numbers::pi), sweep(0.1, 2 * std::numbers::pi - 0.1);
  std::string cases;
  for (int i = 0; i < 1000; ++i) {
    const double cx = coord(random), cy = coord(random), r = radius(random);
    const double a0 = angle(random), w = sweep(random);
    const auto at = [&](double a) {
      return QyGePoint3d(cx + r * std::cos(a), cy + r * std::sin(a), 0);
    };
    // The middle point lies at half the sweep, which fixes the arc as the one running
    // counter-clockwise from s to e and not its complement.
    const QyGePoint3d s = at(a0), m = at(a0 + w / 2), e = at(a0 + w);
    QyDbArc arc;
    ASSERT_EQ(arc.computeArc(s, m, e), Qycore::eOk) << i;
    // These twelve values are unpacked by position in the script, so the two orders have to change
    // together.
    for (double v : {s.x, s.y, m.x, m.y, e.x, e.y, arc.center().x, arc.center().y, arc.radius(),
                     arc.startAngle(), arc.endAngle(), arc.calcBugle()})
      cases += Num(v) + " ";
    cases += "\n";
  }
  // from_3p takes the start, the end and then the point between, hence the changed order. Angles
  // are compared through the sine and cosine of their difference, so 0 and a full turn count as
  // equal. The bulge is the tangent of a quarter of the sweep and reaches about 40 at the widest
  // sweep here, so its error is relative once it exceeds 1.
  const std::string script = R"(
import math, sys
from ezdxf.math import ConstructionArc, arc_to_bulge
bad = 0
for line in open(sys.argv[1]):
    v = [float(x) for x in line.split()]
    sx, sy, mx, my, ex, ey, cx, cy, r, a0, a1, bulge = v
    arc = ConstructionArc.from_3p((sx, sy), (ex, ey), (mx, my))
    s = math.radians(arc.start_angle)
    e = math.radians(arc.end_angle)
    ref = arc_to_bulge(arc.center, s, e, arc.radius)[2]
    def turn(a, b):
        d = a - b
        return abs(math.atan2(math.sin(d), math.cos(d)))
    errors = [abs(arc.center.x - cx), abs(arc.center.y - cy), abs(arc.radius - r),
              turn(s, a0), turn(e, a1), abs(ref - bulge) / max(1.0, abs(ref))]
    if max(errors) > 1e-9:
        bad += 1
        if bad < 5:
            print("mismatch", line.strip(), errors)
sys.exit(1 if bad else 0)
)";
  EXPECT_EQ(RunPython(script, cases), 0);
}
#endif

TEST_F(CurveShapes, LineAndCircleIntersectionsAgreeWithEzdxf) {
  if (!HaveEzdxf()) GTEST_SKIP() << "Debian's python3 with python3-ezdxf is needed";
  std::mt19937_64 random(77);
  // Line ends range wider than the centres, so the cases include lines that cross a circle, end
  // inside it or miss it.
  std::uniform_real_distribution<double> coord(-10, 10), radius(0.5, 6), end(-15, 15);
  std::string cases;
  for (int i = 0; i < 1000; ++i) {
    const QyDbCircle circle(QyGePoint3d(coord(random), coord(random), 0), QyGeVector3d(0, 0, 1),
                            radius(random));
    std::vector<QyGePoint3d> points;
    std::string head;
    // Even cases pair a line with the circle, odd ones two circles; the leading letter tells the
    // script which layout follows.
    if (i % 2 == 0) {
      const QyDbLine line(QyGePoint3d(end(random), end(random), 0),
                          QyGePoint3d(end(random), end(random), 0));
      points = Meet(line, circle, QyDb::kOnBothOperands);
      // The coordinates are read back from the line because the language does not fix the order in
      // which the constructor's arguments draw their random numbers.
      head = "L " + Num(line.startPoint().x) + " " + Num(line.startPoint().y) + " " +
             Num(line.endPoint().x) + " " + Num(line.endPoint().y);
    } else {
      const QyDbCircle other(QyGePoint3d(coord(random), coord(random), 0), QyGeVector3d(0, 0, 1),
                             radius(random));
      points = Meet(other, circle, QyDb::kOnBothOperands);
      head = "C " + Num(other.center().x) + " " + Num(other.center().y) + " " + Num(other.radius());
    }
    // The count goes before the points so that the script knows how many pairs to read; a miss is
    // filed as 0 with nothing after it.
    cases += head + " " + Num(circle.center().x) + " " + Num(circle.center().y) + " " +
             Num(circle.radius()) + " " + std::to_string(points.size());
    for (const QyGePoint3d& p : points) cases += " " + Num(p.x) + " " + Num(p.y);
    cases += "\n";
  }
  // A line case has seven numbers after its letter, so its count is field 8; a circle case has
  // six, so its count is field 7. Both lists are sorted before they are compared pair by pair, and
  // a differing number of points is a mismatch by itself.
  const std::string script = R"(
import sys
from ezdxf.math import ConstructionCircle, ConstructionLine
bad = 0
for line in open(sys.argv[1]):
    f = line.split()
    if f[0] == "L":
        v = [float(x) for x in f[1:8]]
        circle = ConstructionCircle((v[4], v[5]), v[6])
        ref = circle.intersect_line(ConstructionLine((v[0], v[1]), (v[2], v[3])))
        rest = f[8:]
    else:
        v = [float(x) for x in f[1:7]]
        ref = ConstructionCircle((v[3], v[4]), v[5]).intersect_circle(
            ConstructionCircle((v[0], v[1]), v[2]))
        rest = f[7:]
    count = int(rest[0])
    ours = sorted((float(rest[1 + 2 * k]), float(rest[2 + 2 * k])) for k in range(count))
    theirs = sorted((p.x, p.y) for p in ref)
    ok = len(ours) == len(theirs) and all(
        abs(a[0] - b[0]) <= 1e-9 and abs(a[1] - b[1]) <= 1e-9 for a, b in zip(ours, theirs))
    if not ok:
        bad += 1
        if bad < 5:
            print("mismatch", line.strip(), theirs)
sys.exit(1 if bad else 0)
)";
  EXPECT_EQ(RunPython(script, cases), 0);
}

}  // namespace
