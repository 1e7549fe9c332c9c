// The curve base: its fixed answers, the sign-chosen offset, the angle normaliser, and the
// curve classes' rows of the run-time class table.
#include <cmath>
#include <numbers>

#include "cadapi/entities/QyDbArc.h"
#include "cadapi/entities/QyDbCircle.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/entities/tests/CurveTestSupport.h"
#include "cadapi/runtime/KvRxGlobal.h"
#include "cadapi/runtime/QyRxClass.h"
#include "platform/win/KvFamily.h"

namespace {
using CurveBase = CurveTest;

// Pins what the curve base answers by itself and what the derived curves inherit from it. A bare
// curve returns a set status to each query and leaves the outputs as they were. The offset by
// signed distance and the closest point along a direction are tried on real lines, arcs and
// circles, since they lead to the derived class's own answers. The angle normaliser and the class
// table are checked apart from any drawing.
TEST_F(CurveBase, ABareCurveAnswersEveryQueryWithItsFixedStatusAndTouchesNothing) {
  QyDbCurve curve;
  // These odd starting values are the check itself: they are compared again after the last call,
  // so a query that fails but still writes to its output is caught.
  double value = 42;
  QyGePoint3d point(1, 2, 3);
  QyGeVector3d vector(4, 5, 6);
  QyArray<void*> curves;
  QyArray<QyGePoint3d> points;
  QyArray<double> params;
  // The statuses are compared as plain numbers, so a renumbered status fails here even if its name
  // stays the same.
  EXPECT_EQ(curve.getStartParam(value), 291);
  EXPECT_EQ(curve.getEndParam(value), 291);
  EXPECT_EQ(curve.getStartPoint(point), 291);
  EXPECT_EQ(curve.getEndPoint(point), 291);
  EXPECT_EQ(curve.getPointAtParam(0, point), 291);
  EXPECT_EQ(curve.getParamAtPoint(point, value), 291);
  EXPECT_EQ(curve.getDistAtParam(0, value), 291);
  EXPECT_EQ(curve.getParamAtDist(0, value), 291);
  EXPECT_EQ(curve.getDistAtPoint(point, value), 291);
  EXPECT_EQ(curve.getPointAtDist(0, point), 291);
  EXPECT_EQ(curve.getFirstDeriv(point, vector), 291);
  // The 0.0 picks the overload that takes a parameter; the line before picks the one that takes a
  // point.
  EXPECT_EQ(curve.getFirstDeriv(0.0, vector), 291);
  EXPECT_EQ(curve.getClosestPointTo(QyGePoint3d(), point), 291);
  EXPECT_EQ(curve.getClosestPointTo(QyGePoint3d(), vector, point), 291);
  EXPECT_EQ(curve.getOffsetCurvesEx(1, curves, QyGePoint3d()), 3);
  EXPECT_EQ(curve.getSplitCurves(points, curves), 3);
  EXPECT_EQ(curve.getSplitCurves(params, curves), 3);
  EXPECT_EQ(curve.getArea(value), 291);
  EXPECT_EQ(curve.QYDB_CURVE_SAMPLES(0.1, points, params), 291);
  EXPECT_EQ(curve.getOffsetCurves(1, curves), 3);
#ifndef KV_SERVER_FAMILY
  EXPECT_EQ(curve.extend(true, point), 20017);
  EXPECT_EQ(curve.getSecondDeriv(point, vector), 20017);
  EXPECT_EQ(curve.getSecondDeriv(0.0, vector), 20017);
#endif
  EXPECT_EQ(value, 42);
  EXPECT_TRUE(point == QyGePoint3d(1, 2, 3));
  EXPECT_TRUE(vector.isEqualTo(QyGeVector3d(4, 5, 6)));
  EXPECT_TRUE(curves.isEmpty());
  EXPECT_TRUE(points.isEmpty());
}

TEST_F(CurveBase, TheClosestPointWithADirectionIsTheOneWithout) {
  // For (0, -5) the two ends of this half circle are equally far, so without extension both calls
  // must settle the tie the same way. With extension the answer is (0, -1).
  QyDbArc arc(QyGePoint3d(0, 0, 0), 1, 0, std::numbers::pi);
  for (bool extend : {false, true}) {
    // Both outputs start from the same values, so a coordinate that neither call writes still
    // compares equal.
    QyGePoint3d with(7, 7, 7), without(7, 7, 7);
    ASSERT_EQ(arc.getClosestPointTo(QyGePoint3d(0, -5, 0), QyGeVector3d(1, 1, 0), with, extend),
              Qycore::eOk);
    ASSERT_EQ(arc.getClosestPointTo(QyGePoint3d(0, -5, 0), without, extend), Qycore::eOk);
    EXPECT_TRUE(with == without);
  }
}

TEST_F(CurveBase, OffsetCurvesPicksTheSideByTheSignOfTheDistance) {
  QyDbLine line(QyGePoint3d(0, 0, 0), QyGePoint3d(10, 0, 0));
  struct Row {
    double dist;
    double y;
  };
  // For a line along +X a positive distance goes to the right, to y = -5, and a negative one to
  // the left. Zero still gives one curve, lying on the original.
  for (const Row& row : {Row{5, -5}, Row{-5, 5}, Row{0, 0}}) {
    SCOPED_TRACE(row.dist);
    OwnedCurves out;
    ASSERT_EQ(line.getOffsetCurves(row.dist, out.items), Qycore::eOk);
    ASSERT_EQ(out.items.length(), 1);
    ExpectPoint(out.at<QyDbLine>(0)->startPoint(), 0, row.y, 0);
    ExpectPoint(out.at<QyDbLine>(0)->endPoint(), 10, row.y, 0);
  }
  // No direction at the start: nothing is asked of the offset.
  QyDbLine dot;
  OwnedCurves none;
  EXPECT_EQ(dot.getOffsetCurves(1, none.items), Qycore::eInvalidInput);
  EXPECT_TRUE(none.items.isEmpty());
  // The test is no template, so the block is compiled in both families, but it runs only outside
  // the server family.
  if constexpr (!kv::kServerFamily) {
    // A positive distance offsets a circle outwards.
    QyDbCircle circle(QyGePoint3d(0, 0, 0), QyGeVector3d(0, 0, 1), 2);
    OwnedCurves out;
    ASSERT_EQ(circle.getOffsetCurves(1, out.items), Qycore::eOk);
    EXPECT_DOUBLE_EQ(out.at<QyDbCircle>(0)->radius(), 3);
  }
}

TEST(KvNormalizeAngles, BringsAnglesAndPairsIntoOneTurn) {
  struct Row {
    double in;
    double out;
  };
  // A full 2 pi stays 2 pi and is not folded to 0, so whole turns keep their end. 1000 is reduced
  // by 159 turns to about 0.97, whereas 1e7 gives 0, as do the values that are not finite. The row
  // for -1e-11 shows that a tiny negative angle is not lifted to almost 2 pi.
  const Row rows[] = {{-std::numbers::pi / 2, 4.71238898038469},
                      {7.0, 7.0 - 2 * std::numbers::pi},
                      {2 * std::numbers::pi, 6.283185307179586},
                      {-1e-11, -1e-11},
                      {1e7, 0},
                      {NAN, 0},
                      {INFINITY, 0},
                      {1e-310, 0},
                      {0, 0},
                      {1000.0, std::fmod(1000.0, 2 * std::numbers::pi)}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.in);
    double a = row.in;
    KvNormalizeAngles(a);
    EXPECT_NEAR(a, row.out, 1e-9);
  }
  double first = 3 * std::numbers::pi / 2, second = std::numbers::pi / 2;
  // With a second angle the pair is kept in order: pi/2 is below 3 pi/2, so it is raised by a turn
  // to 5 pi/2 = 7.854.
  KvNormalizeAngles(first, &second);
  EXPECT_NEAR(first, 4.71238898038469, 1e-15);
  EXPECT_NEAR(second, 7.853981633974483, 1e-15);
  // An invalid first angle ends the routine before the second is looked at.
  double bad = NAN, untouched = -1;
  KvNormalizeAngles(bad, &untouched);
  EXPECT_EQ(bad, 0);
  EXPECT_EQ(untouched, -1);
  double ok = 1, invalid = INFINITY;
  KvNormalizeAngles(ok, &invalid);
  // An invalid second angle becomes 0 and stays there. It is not raised by a turn, although 0 lies
  // below the first angle 1.
  EXPECT_EQ(invalid, 0);
}

// The rows of the run-time class table that the curve classes add.
TEST_F(CurveBase, CurveClassesRegisterTheirRows) {
  struct Row {
    short number;
    const TCHAR* name;
    const TCHAR* parent;
    const TCHAR* dxf;
    const TCHAR* app;
    bool creatable;
    int regen;
  };
  // The base curve has an empty DXF name, no application name and the regen value 2, while the
  // three drawable curves have 1. The numbers are positions in the class table, so a class
  // registered in another order fails here.
  const Row rows[] = {
      {32, _T("QyDbCurve"), _T("QyDbEntity"), _T(""), nullptr, true, 2},
      {33, _T("QyDbLine"), _T("QyDbCurve"), _T("LINE"), _T("直线"), true, 1},
      {34, _T("QyDbCircle"), _T("QyDbCurve"), _T("CIRCLE"), _T("圆"), true, 1},
      {35, _T("QyDbArc"), _T("QyDbCurve"), _T("ARC"), _T("圆弧"), true, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.number);
    const QyRxClass* cls = Kv::ClassDictionaryAt(row.number);
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(CString(cls->name()), CString(row.name));
    ASSERT_NE(cls->GetParent(), nullptr);
    EXPECT_EQ(CString(cls->GetParent()->name()), CString(row.parent));
    EXPECT_EQ(CString(cls->DXF0()), CString(row.dxf));
    // The base curve has no application name. Null and empty are treated alike on both sides, so
    // neither a null pointer reaches the comparison nor does the difference matter.
    const LPCTSTR app = cls->App();
    EXPECT_EQ(CString(app == nullptr ? _T("") : app),
              CString(row.app == nullptr ? _T("") : row.app));
    EXPECT_TRUE(cls->IsSystemEntity());
    EXPECT_EQ(cls->FileVar(), 500);
    EXPECT_EQ(cls->Var(), 201);
    EXPECT_EQ(cls->ProxyFlags(), 3071);
    EXPECT_EQ(cls->getDynmainRegenType(), row.regen);
    // The object made by the table must report the same descriptor it was made from, which ties
    // the create function to its row.
    std::unique_ptr<QyRxObject> made(const_cast<QyRxClass*>(cls)->create());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->isA(), cls);
  }
  QyDbLine line;
  // The cast accepts a class further down the tree, so a line is a curve, but it gives null for a
  // sibling.
  EXPECT_NE(QyDbCurve::cast(&line), nullptr);
  EXPECT_EQ(QyDbArc::cast(&line), nullptr);
}

}  // namespace
