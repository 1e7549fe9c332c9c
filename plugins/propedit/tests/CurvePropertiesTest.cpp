// The curve providers' values and edits, on entities of the test document and on an ezdxf
// drawing read through the bridge and saved back.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/entities/QyDbArc.h"
#include "cadapi/entities/QyDbCircle.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/entities/QyDbPolyline.h"
#include "cadapi/entities/QyDbXline.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "plugins/propedit/CObjectPropertyData.h"
#include "plugins/propedit/CObjectPropertyManager.h"
#include "plugins/propedit/tests/PropEditTestSupport.h"

using KvPropEdit::CObjectPropertyData;
using KvPropEdit::CObjectPropertyManager;

namespace {
// Each test adds an entity, has CObjectPropertyManager build the property rows for its id, finds a
// row by the category and name the user sees, and reads or writes it. Results are checked through
// the row again or on the entity opened from the database. Numbers that make no sense, such as a
// zero radius, an infinity or a NaN, must leave the entity as it was, while a negative size counts
// by its magnitude. The last test makes the same kind of edits on a drawing read from DXF and
// checks what was saved with a script.
constexpr double kPi = 3.141592653589793;
const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();
}  // namespace

// Holds one manager for the whole test. Row builds the properties anew on every call, so the tests
// use a returned row only until they ask for the next one.
class CurveTest : public PropEditTest {
 protected:
  // The row of the selection's categories with the name, within the category.
  CObjectPropertyData* Row(const QyDbObjectId& id, const wchar_t* category, const wchar_t* name) {
    // EXPECT and not ASSERT, because the fatal form returns without a value and cannot stand in a
    // function that returns a pointer.
    EXPECT_TRUE(manager.BuildProperties(Ids({id}), nullptr));
    for (auto& [number, rows] : manager.categoryRows) {
      // Names and rows are kept in separate maps under the same category number.
      if (manager.categoryNames[number] != category) continue;
      for (CObjectPropertyData* row : rows) {
        CString text, description;
        row->GetNameAndDescription(text, description);
        if (text == name) return row;
      }
    }
    ADD_FAILURE() << CStringA(name).GetString();
    return nullptr;
  }
  // Reads the entity itself and not a row, so a test sees what an edit really stored. No circle
  // has the radius -1, so a failed opening shows up as a mismatch.
  double Radius(const QyDbObjectId& id) {
    QyDbObjectPointer<QyDbCircle> circle(id, QyDb::kForRead);
    return circle.openStatus() == Qycore::eOk ? circle->radius() : -1;
  }
  CObjectPropertyManager manager;
};

// The second case is the first line reversed. Its length stays 5 and its increments stay 3 and 4,
// as they are absolute, but its angle turns from about 53.13 to 233.13 degrees. The third shows
// that angles run from 0 upwards: (1, -1) reads 315 and not -45.
TEST_F(CurveTest, LineValuesBothWays) {
  struct Case {
    QyGePoint3d from, to;
    double angle;
  } cases[] = {{{0, 0, 0}, {3, 4, 0}, std::atan2(4, 3) * 180 / kPi},
               {{3, 4, 0}, {0, 0, 0}, std::atan2(4, 3) * 180 / kPi + 180},
               {{0, 0, 0}, {1, -1, 0}, 315}};
  for (const Case& c : cases) {
    const QyDbObjectId line = Add(new QyDbLine(c.from, c.to));
    EXPECT_NEAR(Row(line, L"曲线参数", L"长度")->GetDouble(),
                std::hypot(c.to.x - c.from.x, c.to.y - c.from.y), 1e-12);
    EXPECT_EQ(Row(line, L"曲线参数", L"面积")->GetDouble(), 0.0);
    EXPECT_DOUBLE_EQ(Row(line, L"几何图形", L"增量X")->GetDouble(), std::fabs(c.to.x - c.from.x));
    EXPECT_DOUBLE_EQ(Row(line, L"几何图形", L"增量Y")->GetDouble(), std::fabs(c.to.y - c.from.y));
    EXPECT_EQ(Row(line, L"几何图形", L"增量Z")->GetDouble(), 0.0);
    EXPECT_NEAR(Row(line, L"几何图形", L"角度")->GetDouble(), c.angle, 1e-9);
  }
  const QyDbObjectId line = AddLine(0, 0, 3, 4);
  CObjectPropertyData* start = Row(line, L"几何图形", L"开始点");
  // One infinite coordinate refuses the whole point.
  start->SetPoint(QyGePoint3d(kInf, 0, 0));
  EXPECT_EQ(start->GetPoint(), QyGePoint3d(0, 0, 0));
  start->SetPoint(QyGePoint3d(1, 2, 3));
  EXPECT_EQ(start->GetPoint(), QyGePoint3d(1, 2, 3));
  // The increments are read-only: a write changes nothing.
  Row(line, L"几何图形", L"增量X")->SetDouble(10);
  // The line now runs from (1, 2, 3) to (3, 4, 0), so the increment is 3 - 1 = 2 and not the 10
  // just written.
  EXPECT_DOUBLE_EQ(Row(line, L"几何图形", L"增量X")->GetDouble(), 2);
}

TEST_F(CurveTest, CircleSizeRows) {
  const QyDbObjectId circle = Add(new QyDbCircle(QyGePoint3d(1, 2, 0), QyGeVector3d::kZAxis, 3));
  EXPECT_EQ(Row(circle, L"几何图形", L"直径")->GetDouble(), 6);
  EXPECT_DOUBLE_EQ(Row(circle, L"几何图形", L"面积")->GetDouble(), 9 * kPi);
  EXPECT_DOUBLE_EQ(Row(circle, L"几何图形", L"周长")->GetDouble(), 6 * kPi);
  // The cases share one circle, so their order matters: each starts from the radius the one before
  // left. Diameter -10 gives 5, area 100 gives about 5.64, circumference -2π gives 1 and radius -4
  // gives 4; the refused values after that must all leave this 4.
  struct Case {
    const wchar_t* row;
    double typed;
    double radius;
  } cases[] = {
      {L"直径", -10, 5},
      {L"面积", 100, std::sqrt(100 / kPi)},
      {L"周长", -2 * kPi, 1},
      {L"半径", -4, 4},
      // No size and no number are refused: the radius stays.
      {L"半径", 0, 4},
      {L"直径", 0, 4},
      {L"面积", 0, 4},
      {L"周长", 0, 4},
      {L"半径", kInf, 4},
      {L"面积", -kInf, 4},
      {L"直径", kNaN, 4},
  };
  for (const Case& c : cases) {
    Row(circle, L"几何图形", c.row)->SetDouble(c.typed);
    EXPECT_DOUBLE_EQ(Radius(circle), c.radius) << CStringA(c.row).GetString() << " " << c.typed;
  }
  // A text into a real row writes nothing.
  Row(circle, L"几何图形", L"半径")->SetString(L"7");
  EXPECT_DOUBLE_EQ(Radius(circle), 4);
}

// Diameter 6 makes the radius 3, and the zero and the NaN written after it must not disturb that.
// Changing the size may not move the centre or the two angles.
TEST_F(CurveTest, ArcDiameterKeepsCentreAndAngles) {
  const QyDbObjectId arc =
      Add(new QyDbArc(QyGePoint3d(1, 1, 0), QyGeVector3d::kZAxis, 1, 0.5, 2.0));
  Row(arc, L"几何图形", L"直径")->SetDouble(6);
  Row(arc, L"几何图形", L"半径")->SetDouble(0);
  Row(arc, L"几何图形", L"半径")->SetDouble(kNaN);
  QyDbObjectPointer<QyDbArc> read(arc, QyDb::kForRead);
  ASSERT_EQ(read.openStatus(), Qycore::eOk);
  EXPECT_EQ(read->radius(), 3);
  EXPECT_EQ(read->center(), QyGePoint3d(1, 1, 0));
  EXPECT_EQ(read->startAngle(), 0.5);
  EXPECT_EQ(read->endAngle(), 2.0);
}

TEST_F(CurveTest, RaysAndConstructionLinesHaveNoLength) {
  auto* ray = new QyDbRay();
  ray->setBasePoint(QyGePoint3d(0, 0, 0));
  ray->setUnitDir(QyGeVector3d(1, 0, 0));
  auto* xline = new QyDbXline();
  xline->setBasePoint(QyGePoint3d(0, 0, 0));
  xline->setUnitDir(QyGeVector3d(0, 1, 0));
  // The rows exist for these endless curves too, and read 0 instead of an infinite length.
  for (const QyDbObjectId& id : {Add(ray), Add(xline)}) {
    EXPECT_EQ(Row(id, L"曲线参数", L"长度")->GetDouble(), 0);
    EXPECT_EQ(Row(id, L"曲线参数", L"面积")->GetDouble(), 0);
  }
}

TEST_F(CurveTest, PolylineVerticesWidthsAndClosed) {
  auto* made = new QyDbPolyline();
  // The vertices lie at (0, 0), (1, 1), (2, 4), (3, 9) and (4, 16), so a wrong index gives a wrong
  // point.
  for (unsigned i = 0; i < 5; ++i) made->addVertexAt(i, QyGePoint2d(i, i * i));
  made->setWidthsAt(0, 1, 2);
  made->setWidthsAt(2, 3, 4);
  made->setClosed(true);
  const QyDbObjectId pl = Add(made);
  CObjectPropertyData* vertices = Row(pl, L"几何图形", L"顶点");
  EXPECT_EQ(vertices->GetInt(), 5);
  // The last digit is the vertex index and the leading one picks the value: 0x1002 is the point of
  // vertex 2, 0x2002 its start width and 0x3002 its end width.
  EXPECT_EQ(vertices->GetPoint(0x1002), QyGePoint3d(2, 4, 0));
  EXPECT_EQ(vertices->GetDouble(0x2002), 3);
  EXPECT_EQ(vertices->GetDouble(0x3002), 4);
  // -0.5 is stored as 0.5 and infinity is refused, so all three read 0.5. The end width of the
  // same vertex keeps its 2.
  for (double typed : {0.5, -0.5, kInf}) {
    vertices->SetDouble(typed, 0x2000);
    EXPECT_EQ(vertices->GetDouble(0x2000), 0.5) << typed;
    EXPECT_EQ(vertices->GetDouble(0x3000), 2) << typed;
  }
  vertices->SetPoint(QyGePoint3d(9, 9, 0), 0x1001);
  EXPECT_EQ(vertices->GetPoint(0x1001), QyGePoint3d(9, 9, 0));

  CObjectPropertyData* closed = Row(pl, L"几何图形", L"闭合");
  EXPECT_EQ(closed->GetString(), CString(L"是"));
  // Only the row's own words count; another text leaves the polyline closed.
  closed->SetString(L"maybe");
  EXPECT_EQ(closed->GetString(), CString(L"是"));
  closed->SetString(L"否");
  EXPECT_EQ(closed->GetString(), CString(L"否"));
  CObjectPropertyData* width = Row(pl, L"几何图形", L"全局线宽");
  width->SetDouble(-0.25);
  EXPECT_EQ(width->GetDouble(), 0.25);
  width->SetDouble(kNaN);
  EXPECT_EQ(width->GetDouble(), 0.25);
}

TEST_F(CurveTest, DrawingEditsReadBackInDxf) {
  const std::string why = WhyNoDrawings();
  if (!why.empty()) GTEST_SKIP() << why;
  const std::string path = MakeDrawing("in.dxf",
                                       "msp.add_line((0, 0), (3, 4))\n"
                                       "msp.add_circle((1, 1), 3)\n"
                                       "msp.add_hatch().paths.add_polyline_path("
                                       "[(0, 0), (1, 0), (1, 1)])\n"
                                       "msp.add_ellipse((0, 0), (2, 0), 0.5)\n");
  ASSERT_TRUE(ReadDrawing(path));
  // The ids come in the order the script added the entities: line, circle, hatch, ellipse.
  const std::vector<QyDbObjectId> ids = ModelSpaceIds();
  ASSERT_EQ(ids.size(), 4u);
  // The hatch has only the base rows; the ellipse the curve rows besides.
  ASSERT_TRUE(manager.BuildProperties(Ids({ids[2]}), nullptr));
  ASSERT_EQ(manager.categoryOrder.size(), 1u);
  EXPECT_EQ(manager.categoryRows.begin()->second.size(), 8u);
  ASSERT_TRUE(manager.BuildProperties(Ids({ids[3]}), nullptr));
  EXPECT_EQ(manager.categoryOrder.size(), 2u);
  // A line and the hatch: the base rows merged, the line's own rows single.
  ASSERT_TRUE(manager.BuildProperties(Ids({ids[0], ids[2]}), nullptr));
  // One base category shared by both, plus the line's curve and geometry categories.
  EXPECT_EQ(manager.categoryOrder.size(), 3u);

  Row(ids[0], L"几何图形", L"结束点")->SetPoint(QyGePoint3d(6, 8, 0));
  Row(ids[0], L"基本", L"线宽")->SetString(L"0.35毫米");
  Row(ids[0], L"基本", L"线型比例")->SetDouble(0.5);
  Row(ids[1], L"几何图形", L"直径")->SetDouble(-10);
  const std::string out = folder->File("out.dxf");
  ASSERT_EQ(Database()->saveAs(CString(CStringA(out.c_str())).GetString(), nullptr, nullptr,
                               QyDb::kDefaultDwgVersion, QyDb::kSaveDxf),
            Qycore::eOk);
  // The line weight comes back in hundredths of a millimetre, so 0.35 reads as 35, and the
  // diameter -10 as radius 5. The slice drops the Z of the end point.
  const std::string read = RunOnDrawing(
      out,
      "line = doc.modelspace().query('LINE')[0]\n"
      "circle = doc.modelspace().query('CIRCLE')[0]\n"
      "print(tuple(line.dxf.end)[:2], line.dxf.lineweight, line.dxf.ltscale, circle.dxf.radius)\n");
  EXPECT_EQ(read, "(6.0, 8.0) 35 0.5 5.0\n");
}
