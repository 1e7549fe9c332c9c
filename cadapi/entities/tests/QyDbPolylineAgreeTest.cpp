// The polyline against outside references on random outlines: its explode against
// python3-ezdxf's virtual entities, its area and length against python3-shapely on the outline
// with its arcs finely divided, and its offsets against shapely's mitred buffers.
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "base/core/KvNumeric.h"
#include "cadapi/entities/QyDbArc.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/entities/QyDbPolyline.h"
#include "cadapi/entities/tests/CurveTestSupport.h"

namespace {

using PolylineAgree = CurveTest;

// Runs the script on the case file with Debian's python3 in a private folder that it removes;
// the exit status.
int RunPython(const std::string& script, const std::string& cases) {
  // mkdtemp replaces the six X's in place, so the template must be a writable array and not a
  // string literal. A failure to make the folder returns -1, which the callers' comparison with 0
  // turns into a test failure.
  char dir[] = "/tmp/kv_polyline_agree_XXXXXX";
  if (mkdtemp(dir) == nullptr) return -1;
  const std::string scriptPath = std::string(dir) + "/check.py";
  const std::string casePath = std::string(dir) + "/cases.txt";
  // Each stream is a temporary that closes, and so flushes, at the end of its statement; both
  // files are written out before python starts.
  std::ofstream(scriptPath) << script;
  std::ofstream(casePath) << cases;
  const std::string command = "/usr/bin/python3 " + scriptPath + " " + casePath;
  // system gives a wait status, not the plain exit code: the scripts' sys.exit(1) arrives as 256
  // on Linux. Callers compare it with 0 only, which means success in both forms.
  const int status = std::system(command.c_str());
  std::remove(scriptPath.c_str());
  std::remove(casePath.c_str());
  rmdir(dir);
  return status;
}

bool HavePython(const char* module) {
  const std::string probe =
      std::string("/usr/bin/python3 -c 'import ") + module + "' >/dev/null 2>&1";
  return access("/usr/bin/python3", X_OK) == 0 && std::system(probe.c_str()) == 0;
}

// Seventeen significant digits let python read back exactly the same double, so no mismatch comes
// from the text. The longest finite result, with sign, point and a three-digit exponent, is 24
// characters and fits the buffer.
std::string Num(double v) {
  char text[40];
  std::snprintf(text, sizeof text, "%.17g", v);
  return text;
}

// A random outline round the origin: vertices at rising angles, so that with small bulges
// the outline does not cross itself.
void RandomOutline(std::mt19937_64& random, QyDbPolyline& pl, double maxBulge, bool& closed) {
  std::uniform_int_distribution<int> count(2, 7), coin(0, 2);
  std::uniform_real_distribution<double> radius(5, 100), bulge(-maxBulge, maxBulge);
  const int n = count(random);
  for (int i = 0; i < n; ++i) {
    // radius serves here as jitter: 0.5 * radius / 100 lies between 0.025 and 0.5, which keeps
    // vertex i within the first half of its own sector. With n = 4, vertex 1 falls between 92.25
    // and 135 degrees, so the angles rise from vertex to vertex. The distance from the origin is a
    // fresh draw below.
    const double a = 2 * KvBase::kPI * (i + 0.5 * radius(random) / 100) / n;
    const double r = radius(random);
    pl.addVertexAt(QyGePoint2d(r * std::cos(a), r * std::sin(a)),
                   coin(random) == 0 ? 0 : bulge(random));
  }
  closed = coin(random) != 0;
  pl.setClosed(closed);
}

// The scripts count on this layout: the closed flag, the vertex count, then x, y and bulge for
// each vertex. Values that a test appends therefore start at field 2 + 3 * n, which is 8 for two
// vertices.
std::string OutlineText(const QyDbPolyline& pl, bool closed) {
  std::string text = std::string(closed ? "1" : "0") + " " + std::to_string(pl.numVerts());
  for (unsigned int i = 0; i < pl.numVerts(); ++i) {
    QyGePoint2d p;
    double b = 0;
    pl.getPointAt(i, p);
    pl.getBulgeAt(i, b);
    text += " " + Num(p.x) + " " + Num(p.y) + " " + Num(b);
  }
  return text;
}

#ifndef KV_SERVER_FAMILY
TEST_F(PolylineAgree, ExplodeAgreesWithEzdxfVirtualEntities) {
  if (!HavePython("ezdxf")) GTEST_SKIP() << "Debian's python3 with python3-ezdxf is needed";
  std::mt19937_64 random(20261218);
  std::string cases;
  for (int i = 0; i < 500; ++i) {
    QyDbPolyline pl;
    bool closed = false;
    // A bulge is the tangent of a quarter of the arc's angle, so a limit of 3 allows arcs of up to
    // about 286 degrees, past the half turn where the centre changes sides of the chord.
    RandomOutline(random, pl, 3, closed);
    OwnedCurves pieces;
    ASSERT_EQ(pl.explode(pieces.items), Qycore::eOk);
    cases += OutlineText(pl, closed) + "\n";
    for (void* item : pieces.items) {
      auto* entity = static_cast<QyDbEntity*>(item);
      // Each piece becomes one line: A with centre, radius and both angles in radians, or L with
      // both ends. The script reads these lines until the E that closes the case.
      if (auto* arc = QyDbArc::cast(entity)) {
        cases += "A " + Num(arc->center().x) + " " + Num(arc->center().y) + " " +
                 Num(arc->radius()) + " " + Num(arc->startAngle()) + " " + Num(arc->endAngle());
      } else {
        auto* line = QyDbLine::cast(entity);
        ASSERT_NE(line, nullptr);
        cases += "L " + Num(line->startPoint().x) + " " + Num(line->startPoint().y) + " " +
                 Num(line->endPoint().x) + " " + Num(line->endPoint().y);
      }
      cases += "\n";
    }
    cases += "E\n";
  }
  // Pieces are paired in order, so their count, sequence and direction have to agree, not just the
  // shapes. turn measures the gap between two angles modulo a full turn, so 0 and 2 pi count as
  // equal; ezdxf's angles are in degrees and are converted first. A wrong count or kind scores
  // 1.0, far above the limit of 1e-9, and only the first four mismatches are printed.
  const std::string script = R"(
import math, sys
import ezdxf
msp = ezdxf.new().modelspace()
def turn(a, b):
    d = a - b
    return abs(math.atan2(math.sin(d), math.cos(d)))
bad = 0
lines = open(sys.argv[1]).read().split("\n")
i = 0
while i < len(lines) and lines[i]:
    v = lines[i].split()
    closed, n = v[0] == "1", int(v[1])
    pts = [(float(v[2 + 3 * k]), float(v[3 + 3 * k]), 0, 0, float(v[4 + 3 * k])) for k in range(n)]
    i += 1
    ours = []
    while lines[i] != "E":
        ours.append(lines[i].split())
        i += 1
    i += 1
    pl = msp.add_lwpolyline(pts, format="xyseb", close=closed)
    theirs = list(pl.virtual_entities())
    errors = [0.0 if len(theirs) == len(ours) else 1.0]
    for mine, ref in zip(ours, theirs):
        if mine[0] == "L" and ref.dxftype() == "LINE":
            s, e = ref.dxf.start, ref.dxf.end
            m = [float(x) for x in mine[1:]]
            errors += [abs(s.x - m[0]), abs(s.y - m[1]), abs(e.x - m[2]), abs(e.y - m[3])]
        elif mine[0] == "A" and ref.dxftype() == "ARC":
            c = ref.dxf.center
            m = [float(x) for x in mine[1:]]
            errors += [abs(c.x - m[0]), abs(c.y - m[1]), abs(ref.dxf.radius - m[2]) / max(1.0, m[2]),
                       turn(math.radians(ref.dxf.start_angle), m[3]),
                       turn(math.radians(ref.dxf.end_angle), m[4])]
        else:
            errors.append(1.0)
    if max(errors) > 1e-9:
        bad += 1
        if bad < 5:
            print("mismatch", pts, closed, ours, max(errors))
sys.exit(1 if bad else 0)
)";
  EXPECT_EQ(RunPython(script, cases), 0);
}
#endif

// The outline as points with every arc divided into 4000 chords (python).
const char* const kDenseOutline = R"(
import math
def dense(v):
    closed, n = v[0] == "1", int(v[1])
    pts = [(float(v[2 + 3 * k]), float(v[3 + 3 * k]), float(v[4 + 3 * k])) for k in range(n)]
    ring = []
    segments = n if closed else n - 1
    for k in range(n):
        x, y, b = pts[k]
        ring.append((x, y))
        if k >= segments or b == 0:
            continue
        qx, qy, _ = pts[(k + 1) % n]
        theta = 4 * math.atan(b)
        off = (1 - b * b) / (4 * b)
        cx = x + (qx - x) / 2 - (qy - y) * off
        cy = y + (qy - y) / 2 + (qx - x) * off
        a0 = math.atan2(y - cy, x - cx)
        r = math.hypot(x - cx, y - cy)
        steps = 4000
        for s in range(1, steps):
            a = a0 + theta * s / steps
            ring.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return closed, n, ring
)";

TEST_F(PolylineAgree, AreaAgreesWithShapelyOnFinelyDividedArcs) {
  if (!HavePython("shapely")) GTEST_SKIP() << "Debian's python3 with python3-shapely is needed";
  std::mt19937_64 random(20261219);
  std::string cases;
  for (int i = 0; i < 200; ++i) {
    QyDbPolyline pl;
    bool closed = false;
    RandomOutline(random, pl, 0.4, closed);
    double area = 0;
    // An outline for which getArea reports no area is left out and not counted as an error, so
    // fewer than 200 cases may be compared.
    if (pl.getArea(area) != Qycore::eOk) continue;
    cases += OutlineText(pl, closed) + " " + Num(area) + "\n";
  }
  // dense has to come first, as the code below calls it. It finds an arc's centre from the chord's
  // middle, shifted sideways by (1 - b * b) / (4 * b) of the chord: a bulge of 1 gives no shift
  // and a half circle round the middle. Polygon joins the last point to the first itself, so an
  // open outline is measured as if closed by a straight edge. Fewer than three points count as
  // area 0.
  const std::string script = std::string(kDenseOutline) + R"(
import sys
from shapely.geometry import Polygon
bad = 0
for line in open(sys.argv[1]):
    v = line.split()
    closed, n, ring = dense(v)
    ours = float(v[2 + 3 * n])
    ref = Polygon(ring).area if len(ring) >= 3 else 0.0
    if abs(ref - ours) > 1e-6 * max(1.0, abs(ref)):
        bad += 1
        if bad < 5:
            print("mismatch", line.strip(), ref)
sys.exit(1 if bad else 0)
)";
  EXPECT_EQ(RunPython(script, cases), 0);
}

// The length along the curve to its end parameter, and to the point half-way along it, against
// shapely's length of the outline with its arcs finely divided; arcs up to almost a full turn.
TEST_F(PolylineAgree, LengthAgreesWithShapelyOnFinelyDividedArcs) {
  if (!HavePython("shapely")) GTEST_SKIP() << "Debian's python3 with python3-shapely is needed";
  std::mt19937_64 random(20261220);
  std::string cases;
  for (int i = 0; i < 200; ++i) {
    QyDbPolyline pl;
    bool closed = false;
    RandomOutline(random, pl, 3, closed);
    double end = 0, length = 0, half = 0;
    QyGePoint3d middle;
    // The four calls form a chain: the end parameter gives the whole length, half that length
    // gives a point, and the point gives its distance back. An error in either direction shows,
    // because half is measured again and not copied from length / 2.
    ASSERT_EQ(pl.getEndParam(end), Qycore::eOk);
    ASSERT_EQ(pl.getDistAtParam(end, length), Qycore::eOk);
    ASSERT_EQ(pl.getPointAtDist(length / 2, middle), Qycore::eOk);
    ASSERT_EQ(pl.getDistAtPoint(middle, half), Qycore::eOk);
    cases += OutlineText(pl, closed) + " " + Num(length) + " " + Num(half) + " " + Num(middle.x) +
             " " + Num(middle.y) + "\n";
  }
  // A closed outline needs its first point again at the end, since LineString does not close
  // itself. Even a full turn cut into 4000 chords is short by only about 1e-7 of its length, below
  // the limit of 1e-6. The middle point is judged twice, by its distance from the path and by how
  // far along the path it projects.
  const std::string script = std::string(kDenseOutline) + R"(
import sys
from shapely.geometry import LineString, Point
bad = 0
for line in open(sys.argv[1]):
    v = line.split()
    closed, n, ring = dense(v)
    if closed:
        ring.append(ring[0])
    ours, half, mx, my = (float(x) for x in v[2 + 3 * n:6 + 3 * n])
    path = LineString(ring)
    ref = path.length
    errors = [abs(ref - ours) / ref, abs(half - ref / 2) / ref,
              path.distance(Point(mx, my)) / ref, abs(path.project(Point(mx, my)) - ref / 2) / ref]
    if max(errors) > 1e-6:
        bad += 1
        if bad < 5:
            print("mismatch", line.strip(), ref, errors)
sys.exit(1 if bad else 0)
)";
  EXPECT_EQ(RunPython(script, cases), 0);
}

// Convex outlines offset toward a point inside or outside: the piece's area against shapely's
// buffer of the same polygon with mitred corners.
TEST_F(PolylineAgree, OffsetsAgreeWithShapelyMitredBuffers) {
  if (!HavePython("shapely")) GTEST_SKIP() << "Debian's python3 with python3-shapely is needed";
  std::mt19937_64 random(20261222);
  std::uniform_int_distribution<int> count(3, 8), coin(0, 1);
  // All vertices of an outline lie on one circle, and a jitter of at most 0.3 of a sector each way
  // keeps neighbours at least 0.4 of a sector apart, 48 degrees for a triangle. The angles
  // therefore rise and the outline is convex.
  std::uniform_real_distribution<double> radius(20, 50), jitter(-0.3, 0.3), dist(0.1, 2);
  std::string cases;
  for (int i = 0; i < 100; ++i) {
    QyDbPolyline pl;
    const int n = count(random);
    const double r = radius(random);
    for (int k = 0; k < n; ++k) {
      const double a = 2 * KvBase::kPI * (k + jitter(random)) / n;
      pl.addVertexAt(QyGePoint2d(r * std::cos(a), r * std::sin(a)));
    }
    pl.setClosed(true);
    const bool outside = coin(random) != 0;
    const double d = dist(random);
    OwnedCurves out;
    // The distance is passed without a sign and the point picks the side: 3 * r from the origin is
    // well beyond the circle that holds the vertices, and the other choice is that circle's
    // centre. The case line carries the sign instead, since shapely's buffer grows for a positive
    // distance and shrinks for a negative one.
    ASSERT_EQ(pl.getOffsetCurvesEx(d, out.items, QyGePoint3d(outside ? 3 * r : 0, 0, 0)),
              Qycore::eOk);
    ASSERT_EQ(out.items.length(), 1);
    double area = 0;
    ASSERT_EQ(static_cast<QyDbPolyline*>(out.items[0])->getArea(area), Qycore::eOk);
    cases += OutlineText(pl, true) + " " + Num(outside ? d : -d) + " " + Num(area) + "\n";
  }
  // join_style 2 asks for mitred corners, and the very high mitre_limit keeps shapely from cutting
  // off the sharp ones, which would change the area it reports.
  const std::string script = std::string(kDenseOutline) + R"(
import sys
from shapely.geometry import Polygon
bad = 0
for line in open(sys.argv[1]):
    v = line.split()
    closed, n, ring = dense(v)
    d, ours = float(v[2 + 3 * n]), float(v[3 + 3 * n])
    ref = Polygon(ring).buffer(d, join_style=2, mitre_limit=1e6).area
    if abs(ref - ours) > 1e-6 * ref:
        bad += 1
        if bad < 5:
            print("mismatch", line.strip(), ref)
sys.exit(1 if bad else 0)
)";
  EXPECT_EQ(RunPython(script, cases), 0);
}

// Bulged outlines whose offsets once came nearer to the outline than the distance (loops round
// the arcs' centres, connecting lines across dropped arcs, pieces left between crossings): every
// sampled point of every piece lies no nearer to the outline than the distance (to 1e-5 of it) by
// python3-shapely, on the outline with its arcs finely divided.
TEST_F(PolylineAgree, OffsetsOfBulgedOutlinesKeepTheirDistance) {
  if (!HavePython("shapely")) GTEST_SKIP() << "Debian's python3 with python3-shapely is needed";
  // The sign of d only selects the side, through the side point worked out further down; the
  // offset call and the script get its magnitude. The text has the layout that OutlineText writes.
  const struct Row {
    double d;
    const char* outline;  // closed, count, then x, y, bulge a vertex
  } rows[] = {
      {1.1585147495173858,
       "1 2 0.7276600281639255 14.818633632069377 0.72785725701277704 -1.824733960854205 "
       "-17.70610126571821 0.20141573672718316"},
      {-2.9666229818609362,
       "1 7 76.404794387063717 8.5837352759086993 -0.074887216174849169 2.4045559010054536 "
       "6.8923995073000857 0.47757034063155057 -9.4814176377262527 14.628345267001833 "
       "-0.83093962308904268 -75.840894149517126 7.1292065956987241 0.73623867116315589 "
       "-27.638818150201047 -16.203696279956471 0.63205876158793139 -12.140999332405393 "
       "-68.266064927068072 0.62702823567505273 31.892820904835887 -17.232801283375526 "
       "0.29910713494818442"},
      {0.57232807534809282,
       "1 4 49.791798342084164 2.3012093809028547 -0.63187147142358735 -2.9636169064526565 "
       "7.9501556379830935 0.32527322857015073 -80.741398771381597 -28.375016594849818 0 "
       "32.706373833167426 -40.961686874708839 -0.29858732818611577"},
      {1.9394839873026239,
       "0 5 63.882773508866393 6.5870741625667328 0.30072530154670751 -12.975480690707215 "
       "45.164028323891493 0 -48.012949481862741 17.722330538856575 -0.63631674867843535 "
       "-37.202404577049606 -67.198608842895936 -0.86128769625638157 21.375676288601674 "
       "-37.53375861929684 0"},
      {4.7687659627712957,
       "1 3 69.191225162060988 40.307065759479848 0.94947959442391916 -53.632330209174484 "
       "55.230337107409341 0 4.1657467353720152 -67.591039499088282 -0.61227572564445132"},
      {-0.55351154768292321,
       "1 2 8.1214122255312162 14.142166354713671 -0.98897503666621234 -18.65855679322188 "
       "-10.075923159799069 -0.98185230207246876"},
      // Inwards a second chain shrinks to a point: no empty piece is left of it.
      {-1.0708362801525604,
       "1 2 5.8696460015496381 23.57107076913351 0 -8.0263488240169032 -40.931140198930905 "
       "-0.61128418178994459"},
      // Cut once near its start and once near its end: the two stretches stay apart.
      {-3.1989541126588472,
       "1 4 83.068530074121938 23.345077739054084 -0.79028024385969742 -45.629024801666645 "
       "61.74151640475808 0 -32.670246897109465 -3.8534824938824532 -0.6936697140876309 "
       "21.336165830844045 -38.844563243687389 -0.78826495355208526"},
  };
  std::string cases;
  for (const Row& row : rows) {
    QyDbPolyline pl;
    std::istringstream in(row.outline);
    int closed = 0, n = 0;
    in >> closed >> n;
    for (int k = 0; k < n; ++k) {
      double x = 0, y = 0, b = 0;
      in >> x >> y >> b;
      pl.addVertexAt(QyGePoint2d(x, y), b);
    }
    pl.setClosed(closed != 0);
    OwnedCurves out;
    // The side: a short way right of the first segment's middle for a positive distance, left
    // for a negative one.
    QyGePoint3d before, middle, after;
    // Parameters 0 to 1 cover the first segment, and a short step to each side of 0.5 gives the
    // direction there, on an arc as well as on a line.
    ASSERT_EQ(pl.getPointAtParam(0.499, before), Qycore::eOk);
    ASSERT_EQ(pl.getPointAtParam(0.5, middle), Qycore::eOk);
    ASSERT_EQ(pl.getPointAtParam(0.501, after), Qycore::eOk);
    const QyGeVector3d along = (after - before).normal();
    // Turning (x, y) into (y, -x) is a quarter turn clockwise: a direction of (1, 0) gives (0,
    // -1), its right-hand side.
    const QyGeVector3d right(along.y, -along.x, 0);
    const QyGePoint3d side = middle + right * (row.d > 0 ? 0.01 : -0.01);
    ASSERT_EQ(pl.getOffsetCurvesEx(std::fabs(row.d), out.items, side), Qycore::eOk) << row.outline;
    ASSERT_GE(out.items.length(), 1) << row.outline;
    for (int k = 0; k < out.items.length(); ++k)
      EXPECT_GE(static_cast<const QyDbPolyline*>(out.items[k])->numVerts(), 2u) << row.outline;
    std::string points;
    int count = 0;
    for (int k = 0; k < out.items.length(); ++k) {
      const auto* piece = static_cast<const QyDbCurve*>(out.items[k]);
      double a = 0, b = 0;
      ASSERT_EQ(piece->getStartParam(a), Qycore::eOk);
      ASSERT_EQ(piece->getEndParam(b), Qycore::eOk);
      // Both ends are included, so a piece gives 401 points; count runs on over the pieces, two of
      // them making 802.
      for (int i = 0; i <= 400; ++i, ++count) {
        QyGePoint3d p;
        ASSERT_EQ(piece->getPointAtParam(a + (b - a) * i / 400, p), Qycore::eOk);
        points += " " + Num(p.x) + " " + Num(p.y);
      }
    }
    cases += OutlineText(pl, closed != 0) + " " + Num(std::fabs(row.d)) + " " +
             std::to_string(count) + points + "\n";
  }
  // Field at holds the distance and the next one the number of points, with the points after them
  // in pairs; for two vertices these are fields 8, 9 and 10 onwards. The check is one-sided: a
  // point farther off than d counts as right.
  const std::string script = std::string(kDenseOutline) + R"(
import sys
from shapely.geometry import LineString, Point
bad = 0
for line in open(sys.argv[1]):
    v = line.split()
    closed, n, ring = dense(v)
    if closed:
        ring = ring + [ring[0]]
    at = 2 + 3 * n
    d, m = float(v[at]), int(v[at + 1])
    outline = LineString(ring)
    near = 0
    for k in range(m):
        p = Point(float(v[at + 2 + 2 * k]), float(v[at + 3 + 2 * k]))
        if outline.distance(p) < d * (1 - 1e-5):
            near += 1
    if near:
        bad += 1
        print("nearer than", d, ":", near, "of", m, "points of", " ".join(v[:at]))
sys.exit(1 if bad else 0)
)";
  EXPECT_EQ(RunPython(script, cases), 0);
}

// Polylines a millionth of a unit (and ten times smaller and larger) across, bulges near 0, of
// a half turn and near a full turn, and points near them and up to a hundred times their size
// away: the closest point against scipy's minimum over each exact arc, and its parameter and
// back. None of these rows failed; they guard the answers at every scale.
TEST_F(PolylineAgree, TinyPolylinesFindTheirClosestPointsLikeLargeOnes) {
  if (!HavePython("scipy")) GTEST_SKIP() << "Debian's python3 with python3-scipy is needed";
  std::mt19937_64 random(99);
  std::uniform_real_distribution<double> u(-1, 1), far(0, 1);
  std::uniform_int_distribution<int> count(2, 5);
  std::string cases;
  for (const double scale : {1e-6, 1e-7, 1e-5}) {
    for (int i = 0; i < 120; ++i) {
      SCOPED_TRACE(i);
      QyDbPolyline pl;
      const int n = count(random);
      for (int k = 0; k < n; ++k) {
        double b = u(random);
        // One case in four has bulges within 1e-4 of 0 and one in four has them up to 20, an arc
        // of about 349 degrees; the rest stay within a half turn.
        if (i % 4 == 1) b *= 1e-4;  // nearly straight
        if (i % 4 == 2) b *= 20;    // nearly a full turn
        // Steps of 10 in x with at most 3 of jitter each way keep neighbours at least 4 * scale
        // apart, so no segment collapses to a point.
        pl.addVertexAt(QyGePoint2d(scale * (10 * k + 3 * u(random)), scale * 5 * u(random)), b);
      }
      const double reach = (i % 3 == 0 ? 100 : i % 3 == 1 ? 10 : 0.5) * far(random);
      const QyGePoint3d p(scale * (u(random) * 30 + 15) * (1 + reach),
                          scale * u(random) * 30 * (1 + reach), 0);
      QyGePoint3d foot, back;
      double param = -1;
      ASSERT_EQ(pl.getClosestPointTo(p, foot, false), Qycore::eOk);
      ASSERT_EQ(pl.getParamAtPoint(foot, param), Qycore::eOk);
      ASSERT_EQ(pl.getPointAtParam(param, back), Qycore::eOk);
      // The allowance follows the size of the polyline: with n = 5 and a scale of 1e-6 it is
      // 5e-14. An absolute tolerance suited to large outlines would hide errors as big as these
      // whole polylines.
      EXPECT_LE(back.distanceTo(foot), 1e-9 * scale * (10 * n));
      cases += OutlineText(pl, false) + " " + Num(scale) + " " + Num(p.x) + " " + Num(p.y) + " " +
               Num(foot.x) + " " + Num(foot.y) + "\n";
    }
  }
  // The distance to an arc can have more than one low point and a bounded search finds just one,
  // so each segment is first sampled at 257 places and the search runs between the neighbours of
  // the best. Both ends are tried separately, as the minimum may lie right on them. Only a foot
  // farther away than the reference fails, with an allowance that shrinks with scale.
  const std::string script = R"(
import sys, math
from scipy.optimize import minimize_scalar
bad = 0
for line in open(sys.argv[1]):
    v = [float(x) for x in line.split()]
    n = int(v[1])
    pts = [(v[2 + 3 * k], v[3 + 3 * k], v[4 + 3 * k]) for k in range(n)]
    scale, px, py, fx, fy = v[2 + 3 * n:7 + 3 * n]
    best = math.inf
    for k in range(n - 1):
        (x, y, b), (qx, qy, _) = pts[k], pts[k + 1]
        if b == 0:
            at = lambda s: (x + (qx - x) * s, y + (qy - y) * s)
        else:
            theta = 4 * math.atan(b)
            off = (1 - b * b) / (4 * b)
            cx = x + (qx - x) / 2 - (qy - y) * off
            cy = y + (qy - y) / 2 + (qx - x) * off
            a0 = math.atan2(y - cy, x - cx)
            r = math.hypot(x - cx, y - cy)
            at = (lambda cx, cy, r, a0, theta: lambda s: (
                cx + r * math.cos(a0 + theta * s), cy + r * math.sin(a0 + theta * s)))(
                    cx, cy, r, a0, theta)
        dist = lambda s: math.hypot(at(s)[0] - px, at(s)[1] - py)
        grid = [j / 256 for j in range(257)]
        j = min(range(257), key=lambda j: dist(grid[j]))
        lo, hi = grid[max(j - 1, 0)], grid[min(j + 1, 256)]
        res = minimize_scalar(dist, bounds=(lo, hi), method="bounded",
                              options={"xatol": 1e-14})
        best = min(best, res.fun, dist(0.0), dist(1.0))
    ours = math.hypot(fx - px, fy - py)
    if ours > best * (1 + 1e-9) + 1e-9 * scale:
        bad += 1
        print("farther", ours, best, line.strip())
sys.exit(1 if bad else 0)
)";
  EXPECT_EQ(RunPython(script, cases), 0);
}

}  // namespace
