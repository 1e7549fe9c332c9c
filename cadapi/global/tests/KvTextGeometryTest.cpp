#include "cadapi/global/KvTextGeometry.h"

#include <gtest/gtest.h>

#include <memory>

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/entities/QyDbSpline.h"
#include "cadapi/global/KvCoordinateSystem.h"
#include "cadapi/global/KvInitArx.h"
#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/runtime/KvIdList.h"
#include "cadapi/runtime/QyDbExtents.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/text/QyDbAttribute.h"
#include "cadapi/text/QyDbMText.h"
#include "cadapi/text/QyDbText.h"
#include "cadapi/text/tests/MTextTestSupport.h"
#include "cadapi/text/tests/TextTestSupport.h"
#include "cadapi/runtime/tests/ActiveDrawing.h"

namespace {

struct ListDeleter {
  void operator()(resbuf* list) const { Kv::qyutRelRb(list); }
};
using List = std::unique_ptr<resbuf, ListDeleter>;

// The text tests' database, whose current style measures with a small self-made font.
class TextGeometry : public TextTest {};

TEST_F(TextGeometry, TheTextBoxOfAStringHeightAndWidthFactor) {
  QyDbDatabase& database = *db;
  ActiveDrawing active(&database);
  List list(Kv::qyutBuildList(5005, _T("abc"), 5001, 2.5, 5001, 1.0, 0));
  double lowerLeft[3] = {7, 7, 7}, size[3] = {0, 0, 7};
  ASSERT_EQ(Kv::qyedTextBox(list.get(), lowerLeft, size), 5100);
  EXPECT_EQ(lowerLeft[0], 0);
  EXPECT_EQ(lowerLeft[1], 0);
  EXPECT_EQ(lowerLeft[2], 0);
  EXPECT_GT(size[0], 0);
  EXPECT_GT(size[1], 0);
  EXPECT_EQ(size[2], 0);
  // A wider width factor gives a wider box.
  List wide(Kv::qyutBuildList(5005, _T("abc"), 5001, 2.5, 5001, 2.0, 0));
  double wideSize[3] = {0, 0, 0};
  ASSERT_EQ(Kv::qyedTextBox(wide.get(), lowerLeft, wideSize), 5100);
  EXPECT_GT(wideSize[0], size[0]);
}

TEST_F(TextGeometry, ListsOfOtherKindsAreRejected) {
  QyDbDatabase& database = *db;
  ActiveDrawing active(&database);
  struct Case {
    const char* what;
    List list;
  };
  Case cases[] = {
      {"(string, real, integer)", List(Kv::qyutBuildList(5005, _T("abc"), 5001, 2.5, 5003, 1, 0))},
      {"two nodes", List(Kv::qyutBuildList(5005, _T("abc"), 5001, 2.5, 0))},
      {"(real, real, real)", List(Kv::qyutBuildList(5001, 1.0, 5001, 2.5, 5001, 1.0, 0))},
      {"no list", List()},
  };
  for (Case& c : cases) {
    double lowerLeft[3] = {7, 7, 7}, size[3] = {7, 7, 7};
    EXPECT_EQ(Kv::qyedTextBox(c.list.get(), lowerLeft, size), -5003) << c.what;
    EXPECT_EQ(size[0], 7) << c.what;
  }
}

TEST_F(TextGeometry, WithoutAWorkingDatabaseTheTextBoxFails) {
  List list(Kv::qyutBuildList(5005, _T("abc"), 5001, 2.5, 5001, 1.0, 0));
  double lowerLeft[3] = {0, 0, 0}, size[3] = {0, 0, 0};
  EXPECT_EQ(Kv::qyedTextBox(list.get(), lowerLeft, size), -5001);
}

TEST_F(TextGeometry, TheCornersOfTextsAndNoneOfOtherEntities) {
  QyDbDatabase& database = *db;
  ActiveDrawing active(&database);
  QyGePoint3d p1(0, 0, 9), p2(0, 0, 9), p3(0, 0, 9), p4(0, 0, 9);
  EXPECT_FALSE(Kv::GetTextBox(nullptr, p1, p2, p3, p4));
  QyDbLine line(QyGePoint3d(0, 0, 0), QyGePoint3d(1, 1, 0));
  EXPECT_FALSE(Kv::GetTextBox(&line, p1, p2, p3, p4));

  QyDbText text(QyGePoint3d(10, 20, 0), _T("abc"), database.textstyle(), 2.5);
  ASSERT_TRUE(Kv::GetTextBox(&text, p1, p2, p3, p4));
  EXPECT_GT(p3.x, p1.x);
  EXPECT_GT(p3.y, p1.y);
  EXPECT_NEAR(p1.x, 10, 2.5);
  EXPECT_EQ(p1.z, 9);  // the caller's z stays
  EXPECT_EQ(p4.z, 9);

  QyDbAttribute attribute(QyGePoint3d(10, 20, 0), _T("abc"), _T("TAG"), database.textstyle());
  EXPECT_TRUE(Kv::GetTextBox(&attribute, p1, p2, p3, p4));
}

// The multi-line text tests' fonts: every glyph as wide as the text is high.
class MTextGeometry : public MTextTest {};

TEST_F(MTextGeometry, TheCornersOfAMultiLineTextAreItsExtentsCorners) {
  auto text = MakeText(_T("\\W1;AB"));
  text->setRotation(0.5);
  text->reCompute();
  QyDbExtents extents;
  QyGePoint3d c[4];
  ASSERT_EQ(
      text->mtextImp()->getGeomExtents(extents, text->textStyle(), &c[0], &c[1], &c[2], &c[3]),
      Qycore::eOk);
  QyGePoint3d p[4] = {QyGePoint3d(0, 0, 5), QyGePoint3d(0, 0, 5), QyGePoint3d(0, 0, 5),
                      QyGePoint3d(0, 0, 5)};
  ASSERT_TRUE(Kv::GetTextBox(text.get(), p[0], p[1], p[2], p[3]));
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(p[i].x, c[i].x, 1e-12) << i;
    EXPECT_NEAR(p[i].y, c[i].y, 1e-12) << i;
    EXPECT_EQ(p[i].z, 5) << i;
  }
  EXPECT_GT(p[0].distanceTo(p[2]), 1.0);
}

}  // namespace

namespace {

// A spline through its definition: degree 2, clamped, control points in XY.
void DefineSpline(QyDbSpline& spline, std::initializer_list<QyGePoint3d> control) {
  QyArray<QyGePoint3d> points;
  for (const QyGePoint3d& p : control) points.append(p);
  QyArray<double> knots;
  const int n = points.length();
  for (int i = 0; i < 3; ++i) knots.append(0.0);
  for (int i = 1; i < n - 2; ++i) knots.append(i);
  for (int i = 0; i < 3; ++i) knots.append(n - 2);
  ASSERT_EQ(
      spline.setNurbsData(2, false, false, false, points, knots, QyArray<double>(), 1e-9, 1e-9),
      Qycore::eOk);
}

// The spline's points come from the kernel's view-free sampling of its own curve: from its
// start to its end, after what the caller's array held, and closed when the curve returns.
TEST(DisperseNurbCurve, SamplesTheSplinesCurveFromStartToEnd) {
  struct Case {
    const char* name;
    std::initializer_list<QyGePoint3d> control;
    bool closed;
  };
  const Case cases[] = {
      {"open", {{0, 0, 0}, {10, 20, 0}, {30, 30, 0}, {40, 0, 0}}, false},
      {"returning", {{0, 0, 0}, {40, 0, 0}, {40, 40, 0}, {0, 40, 0}, {0, 0, 0}}, true},
  };
  for (const Case& c : cases) {
    QyDbSpline spline;
    DefineSpline(spline, c.control);
    QyArray<QyGePoint2d> points;
    points.append(QyGePoint2d(-5, -5));
    bool closed = !c.closed;
    ASSERT_TRUE(Kv::DisperseNurbCurve(&spline, points, closed)) << c.name;
    EXPECT_EQ(closed, c.closed) << c.name;
    ASSERT_GT(points.length(), 10) << c.name;
    EXPECT_EQ(points[0], QyGePoint2d(-5, -5));
    const QyGePoint3d first = *c.control.begin(), last = *(c.control.end() - 1);
    EXPECT_NEAR(points[1].distanceTo(QyGePoint2d(first.x, first.y)), 0.0, 1e-9) << c.name;
    EXPECT_NEAR(points[points.length() - 1].distanceTo(QyGePoint2d(last.x, last.y)), 0.0, 1e-9)
        << c.name;
    // Each point lies on the curve.
    for (int i = 1; i < points.length(); ++i) {
      QyGePoint3d on;
      ASSERT_EQ(spline.getClosestPointTo(QyGePoint3d(points[i].x, points[i].y, 0), on),
                Qycore::eOk);
      EXPECT_NEAR(on.distanceTo(QyGePoint3d(points[i].x, points[i].y, 0)), 0.0, 1e-6) << i;
    }
  }
  QyArray<QyGePoint2d> points;
  bool closed = true;
  EXPECT_FALSE(Kv::DisperseNurbCurve(nullptr, points, closed));
  EXPECT_TRUE(points.isEmpty());
}

}  // namespace
