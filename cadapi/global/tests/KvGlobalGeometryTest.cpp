// Coordinate and curve helpers: transformation through the active drawing's user system,
// matrices as arrays, arcs through three points and their bulges (against python3-ezdxf on
// random arcs), segment intersection, mode swaps and the regular-expression match.
#include "cadapi/global/KvGlobalGeometry.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "base/core/KvNumeric.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/global/KvInitArx.h"
#include "cadapi/runtime/KvIdList.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/runtime/tests/ActiveDrawing.h"

namespace {

class GlobalGeometry : public ::testing::Test {
 protected:
  void SetUp() override { Kv::InitArx(0, nullptr); }
};

// A short node naming a coordinate system for qyedTrans: 1 is the user system and 0 the world. The
// caller releases it.
resbuf* Code(int code) {
  resbuf* node = Kv::qyutNewRb(KvRb::kShort);
  node->resval.rint = static_cast<short>(code);
  return node;
}

TEST_F(GlobalGeometry, TransformsThroughARotatedUserSystem) {
  auto db = std::make_unique<QyDbDatabase>();
  // Makes the database the current drawing for this scope. Declared after the database, it is
  // destroyed first, so the current drawing never points at a deleted one.
  ActiveDrawing active(db.get());
  ASSERT_EQ(Kv::qydbCurDwg(), db.get());
  // Turned a quarter about Z and moved by (10, 20, 5).
  const double ucs[4][4] = {{0, -1, 0, 10}, {1, 0, 0, 20}, {0, 0, 1, 5}, {0, 0, 0, 1}};
  db->imp()->setUcsMatrix(Kv::createMatrix3d(ucs));
  QyGeMatrix3d matrix;
  ASSERT_TRUE(Kv::qydbUcsMatrix(matrix));
  double back[4][4];
  Kv::setMdsMatrix(matrix, back);
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_EQ(back[r][c], ucs[r][c]);

  resbuf* user = Code(1);
  resbuf* world = Code(0);
  const double point[3] = {3, 4, 1};
  double inWorld[3] = {0, 0, 0};
  EXPECT_EQ(Kv::qyedTrans(point, user, world, 0, inWorld), 5100);
  EXPECT_NEAR(inWorld[0], 6, 1e-12);
  EXPECT_NEAR(inWorld[1], 23, 1e-12);
  EXPECT_NEAR(inWorld[2], 6, 1e-12);
  // The way back must undo both turn and move, which shows that the inverse matrix is used in this
  // direction.
  double again[3] = {0, 0, 0};
  EXPECT_EQ(Kv::qyedTrans(inWorld, world, user, 0, again), 5100);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(again[i], point[i], 1e-12);

  // Equal codes leave the output alone; a missing or non-short code node gives 5000.
  double untouched[3] = {7, 7, 7};
  EXPECT_EQ(Kv::qyedTrans(point, user, user, 0, untouched), 5100);
  EXPECT_EQ(untouched[0], 7);
  // The type of the node is what gets refused here; its value is never set.
  resbuf* longCode = Kv::qyutNewRb(KvRb::kLong);
  EXPECT_EQ(Kv::qyedTrans(point, longCode, world, 0, untouched), 5000);
  EXPECT_EQ(Kv::qyedTrans(point, nullptr, world, 0, untouched), 5000);
  EXPECT_EQ(untouched[0], 7);
  for (resbuf* node : {user, world, longCode}) Kv::qyutRelRb(node);
}

TEST_F(GlobalGeometry, WithoutADrawingThePointStaysAsItIs) {
  const KvScopedService<KvActiveDocument> noDocument(nullptr);
  EXPECT_EQ(Kv::qydbCurDwg(), nullptr);
  QyGeMatrix3d matrix;
  // A marker in the move column: on failure the caller's matrix must keep its content, not become
  // the identity.
  matrix(0, 3) = 99;
  EXPECT_FALSE(Kv::qydbUcsMatrix(matrix));
  EXPECT_EQ(matrix(0, 3), 99);
  resbuf* user = Code(1);
  resbuf* world = Code(0);
  const double point[3] = {3, 4, 1};
  double out[3] = {0, 0, 0};
  // Without a drawing the call still reports success and copies the point over unchanged, so the
  // result code alone does not tell that a user system was applied.
  EXPECT_EQ(Kv::qyedTrans(point, user, world, 0, out), 5100);
  EXPECT_EQ(out[0], 3);
  EXPECT_EQ(out[1], 4);
  Kv::qyutRelRb(user);
  Kv::qyutRelRb(world);
}

TEST_F(GlobalGeometry, SegmentsMeetOnlyWithinBothSegments) {
  const double a[3] = {0, 0, 0}, b[3] = {2, 2, 0}, c[3] = {0, 2, 0}, d[3] = {2, 0, 0},
               e[3] = {5, 0, 0}, f[3] = {6, -1, 0};
  double out[3] = {9, 9, 9};
  // The two diagonals of a square of side 2, which cross at its centre (1, 1).
  EXPECT_EQ(Kv::qydbInters(a, b, c, d, 0, out), 1);
  EXPECT_NEAR(out[0], 1, 1e-12);
  EXPECT_NEAR(out[1], 1, 1e-12);
  double kept[3] = {9, 9, 9};
  // The line through e and f is x + y = 5 and meets y = x at (2.5, 2.5), past the end of the first
  // segment at (2, 2). The output then keeps its old values.
  EXPECT_EQ(Kv::qydbInters(a, b, e, f, 0, kept), 0);  // would meet only when extended
  EXPECT_EQ(kept[0], 9);
}

TEST_F(GlobalGeometry, ModeSwaps) {
  // Only 1 and 2 change places; other values, even the negative one, come back as they went in.
  const int types[][2] = {{0, 0}, {1, 2}, {2, 1}, {3, 3}, {7, 7}, {-1, -1}};
  for (const auto& row : types)
    EXPECT_EQ(Kv::ReverseIntersectType(static_cast<QyDb::Intersect>(row[0])), row[1]);
  // Bit 1 swaps with 4 and bit 2 with 8, so 6 = 2 + 4 turns into 8 + 1 = 9. Bits above the lowest
  // four are dropped: 0x1F gives 0xF and 0xF0 gives 0.
  const int flags[][2] = {{1, 4}, {4, 1}, {0x1F, 0xF}, {6, 9}, {0, 0}, {0xF0, 0}};
  for (const auto& row : flags) EXPECT_EQ(Kv::ReverseExtendDirection(row[0]), row[1]) << row[0];
}

TEST_F(GlobalGeometry, TextMatchIsARegularExpressionSearch) {
  // The pattern need not cover the whole text, since B is found inside ABC. The last argument
  // makes the search ignore case.
  EXPECT_TRUE(Kv::qyutWcMatchEx(_T("ABC"), _T("B"), false));
  EXPECT_FALSE(Kv::qyutWcMatchEx(_T("abc"), _T("B"), false));
  EXPECT_TRUE(Kv::qyutWcMatchEx(_T("abc"), _T("B"), true));
  EXPECT_TRUE(Kv::qyutWcMatchEx(_T("ACAD"), _T("(.*)"), false));
  // The escapes \c and \z belong to this pattern syntax and together cover APP12; they do not mean
  // what they do in other regular-expression dialects.
  EXPECT_TRUE(Kv::qyutWcMatchEx(_T("KV_APP12"), _T("^KV_\\c+\\z$"), false));
  // A pattern that cannot be parsed counts as no match, and so does a null text.
  EXPECT_FALSE(Kv::qyutWcMatchEx(_T("abc"), _T("(b"), false));
  EXPECT_FALSE(Kv::qyutWcMatchEx(nullptr, _T("b"), false));
}

TEST_F(GlobalGeometry, ArcThroughThreePoints) {
  // The 9s show that the centre is written in full: its z becomes 0 although the three points lie
  // at z = 3.
  QyGePoint3d centre(9, 9, 9);
  double radius = 0, start = 0, end = 0;
  Kv::qyutCalcArc(QyGePoint3d(1, 0, 3), QyGePoint3d(0, 1, 3), QyGePoint3d(-1, 0, 3), centre, radius,
                  start, end);
  EXPECT_NEAR(centre.x, 0, 1e-12);
  EXPECT_NEAR(centre.y, 0, 1e-12);
  EXPECT_EQ(centre.z, 0);
  EXPECT_NEAR(radius, 1, 1e-12);
  EXPECT_NEAR(start, 0, 1e-12);
  EXPECT_NEAR(end, KvBase::kPI, 1e-12);
  double bulge = 0;
  // A bulge is the tangent of a quarter of the arc's angle, so a half circle gives tan(45°) = 1.
  // It is negative when the arc runs clockwise, as in the second call with the ends exchanged.
  EXPECT_TRUE(Kv::qyutCalcBulge(QyGePoint2d(1, 0), QyGePoint2d(0, 1), QyGePoint2d(-1, 0), bulge));
  EXPECT_NEAR(bulge, 1, 1e-12);
  EXPECT_TRUE(Kv::qyutCalcBulge(QyGePoint2d(-1, 0), QyGePoint2d(0, 1), QyGePoint2d(1, 0), bulge));
  EXPECT_NEAR(bulge, -1, 1e-12);
  // Points on one straight line have no circle through them, which is reported by false.
  EXPECT_FALSE(Kv::qyutCalcBulge(QyGePoint2d(0, 0), QyGePoint2d(1, 1), QyGePoint2d(2, 2), bulge));
}

// Random arcs against ezdxf's arc from three points and its bulge of an arc: centre, radius,
// angles modulo a turn (ezdxf gives degrees and always runs counter-clockwise, so a clockwise
// arc is compared from its end) and bulge, all within 1e-9.
TEST_F(GlobalGeometry, ArcsAndBulgesAgreeWithEzdxf) {
  // Tries the import as well as the interpreter, so a machine with Python but without ezdxf skips
  // the test instead of failing it.
  if (access("/usr/bin/python3", X_OK) != 0 ||
      std::system("/usr/bin/python3 -c 'import ezdxf' >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "python3-ezdxf is missing";
  // The fixed seed gives the same arcs on each run, so a disagreement can be repeated.
  std::mt19937_64 random(37);
  std::uniform_real_distribution<double> coordinate(-100, 100), angle(0, 2 * KvBase::kPI),
      size(0.5, 50);
  std::string cases;
  char line[512];
  for (int k = 0; k < 200; ++k) {
    const double cx = coordinate(random), cy = coordinate(random), r = size(random);
    double a[3] = {angle(random), angle(random), angle(random)};
    // Points that almost coincide fix the circle badly, and rounding would then exceed the 1e-9
    // limit. Such draws are skipped, so fewer than 200 cases may be compared.
    if (std::abs(a[0] - a[1]) < 0.05 || std::abs(a[1] - a[2]) < 0.05 ||
        std::abs(a[0] - a[2]) < 0.05)
      continue;
    QyGePoint3d p[3];
    for (int i = 0; i < 3; ++i)
      p[i] = QyGePoint3d(cx + r * std::cos(a[i]), cy + r * std::sin(a[i]), 0);
    QyGePoint3d centre;
    double radius = 0, start = 0, end = 0, bulge = 0;
    Kv::qyutCalcArc(p[0], p[1], p[2], centre, radius, start, end);
    ASSERT_TRUE(Kv::qyutCalcBulge(QyGePoint2d(p[0].x, p[0].y), QyGePoint2d(p[1].x, p[1].y),
                                  QyGePoint2d(p[2].x, p[2].y), bulge));
    // Seventeen significant digits carry a double through text without loss. A number takes at
    // most 24 characters, so 13 of them with separators need about 325 of the 512 in the buffer.
    std::snprintf(line, sizeof line,
                  "%.17g %.17g %.17g %.17g %.17g %.17g %.17g %.17g %.17g %.17g %.17g %.17g "
                  "%.17g\n",
                  p[0].x, p[0].y, p[1].x, p[1].y, p[2].x, p[2].y, centre.x, centre.y, radius, start,
                  end, bulge, 0.0);
    cases += line;
  }
  // from_3p takes start, end and then the point between, hence p1, p3, p2. The sign of the cross
  // product gives the direction, and turn_diff treats 359.9 and 0.1 degrees as 0.2 apart. The exit
  // code is 1 if any row disagrees.
  const char* script = R"(
import math, sys
from ezdxf.math import ConstructionArc, arc_to_bulge, Vec2
bad = 0
def turn_diff(a, b, full):
    d = (a - b) % full
    return min(d, full - d)
for row in open(sys.argv[1]):
    v = [float(x) for x in row.split()]
    p1, p2, p3 = Vec2(v[0], v[1]), Vec2(v[2], v[3]), Vec2(v[4], v[5])
    ccw = (p2 - p1).det(p3 - p1) > 0
    arc = ConstructionArc.from_3p(p1, p3, p2, ccw=ccw)
    s, e = math.degrees(v[9]), math.degrees(v[10])
    errs = [abs(arc.center.x - v[6]), abs(arc.center.y - v[7]), abs(arc.radius - v[8]),
            math.radians(turn_diff(arc.start_angle, s, 360.0)),
            math.radians(turn_diff(arc.end_angle, e, 360.0))]
    _, _, b = arc_to_bulge(arc.center, math.radians(arc.start_angle),
                           math.radians(arc.end_angle), arc.radius)
    errs.append(abs((b if ccw else -b) - v[11]))
    if max(errs) > 1e-9:
        bad += 1
        print('disagree', row.strip(), errs)
sys.exit(1 if bad else 0)
)";
  // Must be a writable array, as mkdtemp puts the chosen name in place of the X characters.
  char dir[] = "/tmp/kv_calc_arc_XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string scriptPath = std::string(dir) + "/check.py";
  const std::string casePath = std::string(dir) + "/cases.txt";
  // The stream is a temporary that closes at the end of the statement, so the file is complete
  // before Python opens it; the same goes for the cases.
  std::ofstream(scriptPath) << script;
  std::ofstream(casePath) << cases;
  const int status = std::system(("/usr/bin/python3 " + scriptPath + " " + casePath).c_str());
  // The files go first, since rmdir only removes an empty directory, and all of it before the
  // check so that a disagreement leaves nothing behind.
  std::remove(scriptPath.c_str());
  std::remove(casePath.c_str());
  rmdir(dir);
  EXPECT_EQ(status, 0);
}

}  // namespace
