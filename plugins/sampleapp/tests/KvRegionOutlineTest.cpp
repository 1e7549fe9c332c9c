// The region around a text, outlined and flashing on the marker layer, and the outline's
// vertices around a point, on an ezdxf drawing read into a control.
#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <set>
#include <string>
#include <vector>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/KvUndo.h"
#include "cadapi/database/QyDbHostApplicationServices.h"
#include "cadapi/editor/QyEdCommandStack.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/entities/QyDbPolyline.h"
#include "cadapi/entities/QyDbProxyEntity.h"
#include "cadapi/runtime/KvResbuf.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/runtime/QyDbExtents.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/text/QyDbText.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/control/tests/ControlTestSupport.h"
#include "plugins/sampleapp/tests/SampleAppDrawingTest.h"
#include "plugins/sampleapp/SampleAppRegistration.h"
#include "platform/testing/PythonCheck.h"

namespace {

// Rectangles A (0..100 x 0..50), B (200..300) and C (400..500), each closed by four lines.
// "Alpha" stands in A, "beta" in B, a multi-line text with a font code around "Gamma" in C.
constexpr const char* kDrawingScript = R"PY(
import sys, ezdxf
d = ezdxf.new('R2010')
m = d.modelspace()
def rect(x0, y0, x1, y1):
    for a, b in (((x0, y0), (x1, y0)), ((x1, y0), (x1, y1)), ((x1, y1), (x0, y1)),
                 ((x0, y1), (x0, y0))):
        m.add_line(a, b)
rect(0, 0, 100, 50)
rect(200, 0, 300, 50)
rect(400, 0, 500, 50)
m.add_text('Alpha', dxfattribs={'height': 5, 'insert': (10, 10)})
m.add_text('beta', dxfattribs={'height': 5, 'insert': (220, 30)})
m.add_mtext('{\\fArial|b1;Gamma}', dxfattribs={'char_height': 5, 'insert': (410, 30)})
d.saveas(sys.argv[1])
)PY";

constexpr const wchar_t* kMarker = L"MyFlagLineLayer";

class RegionOutline : public SampleAppDrawingTest {
 protected:
  void SetUp() override {
    SampleAppDrawingTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    OpenDrawing("drawing", kDrawingScript);
  }

  bool Highlight(const wchar_t* text) {
    KvResbuf input, output;
    input.AddString(text);
    return Kv::CallCustomFunction(_T("sampleapp_FindTextAndHighlight"), &input, &output);
  }
  // The region's vertices around the point; `size` 0: no second item.
  bool Region(const QyGePoint3d& point, double size, std::vector<QyGePoint3d>& vertices) {
    KvResbuf input, output;
    input.AddPoint(point);
    if (size != 0) input.AddDouble(size);
    const bool found = Kv::CallCustomFunction(_T("sampleapp_FindRegion"), &input, &output);
    for (int32_t i = 0; i < output.GetCount(); ++i) vertices.push_back(output.AtPoint(i));
    return found;
  }
  // The live entities on the marker layer.
  std::vector<QyDbObjectId> Markers() const {
    std::vector<QyDbObjectId> found;
    for (const QyDbObjectId& id : ModelSpace()) {
      QyDbObjectPointer<QyDbEntity> entity(id, QyDb::kForRead);
      if (entity.openStatus() == Qycore::eOk && CString(entity->layerEx()) == CString(kMarker))
        found.push_back(id);
    }
    return found;
  }
  static QyDbExtents ExtentsOf(const std::vector<QyDbObjectId>& ids) {
    QyDbExtents all;
    for (const QyDbObjectId& id : ids) {
      QyDbObjectPointer<QyDbEntity> entity(id, QyDb::kForRead);
      QyDbExtents one;
      if (entity.openStatus() == Qycore::eOk && entity->getGeomExtents(one) == Qycore::eOk)
        all.addExt(one);
    }
    return all;
  }
  // Adds the square of the side about the centre as four lines, or through a proxy.
  void AddSquare(double cx, double cy, double side, QyDbProxyEntity* proxy = nullptr) {
    const double h = side / 2;
    const QyGePoint3d corners[] = {
        {cx - h, cy - h, 0}, {cx + h, cy - h, 0}, {cx + h, cy + h, 0}, {cx - h, cy + h, 0}};
    QyDbObjectPointer<QyDbBlockTableRecord> space(database->modelSpace(), QyDb::kForWrite);
    for (int i = 0; i < 4; ++i) {
      auto* line = new QyDbLine(corners[i], corners[(i + 1) % 4]);
      if (proxy != nullptr) {
        ASSERT_EQ(proxy->proxyImp()->AddEnt(line), Qycore::eOk);
      } else {
        QyDbObjectId id;
        ASSERT_EQ(space->appendAcDbEntity(id, line), Qycore::eOk);
      }
      line->close();
    }
  }
};

// The outline's vertices run round the rectangle's corners; a closing vertex repeating the
// first belongs to the boundary polyline as made.
void ExpectCorners(std::vector<QyGePoint3d> vertices, double x0, double y0, double x1, double y1) {
  if (vertices.size() == 5 && vertices.back().distanceTo(vertices.front()) < 1e-6)
    vertices.pop_back();
  std::string all;
  for (const QyGePoint3d& v : vertices)
    all += std::to_string(v.x) + "," + std::to_string(v.y) + " ";
  ASSERT_EQ(vertices.size(), 4u) << all;
  const QyGePoint3d corners[] = {{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}};
  // The outline runs round the rectangle: from its first vertex, the others follow one way.
  int first = -1;
  for (int i = 0; i < 4; ++i)
    if (vertices[0].distanceTo(corners[i]) < 1e-6) first = i;
  ASSERT_GE(first, 0) << vertices[0].x << "," << vertices[0].y;
  const int step = vertices[1].distanceTo(corners[(first + 1) % 4]) < 1e-6 ? 1 : 3;
  for (int i = 0; i < 4; ++i)
    EXPECT_LT(vertices[i].distanceTo(corners[(first + i * step) % 4]), 1e-6) << i;
}

struct HighlightCase {
  const wchar_t* text;
  bool found;
  double left, right;  // the rectangle outlined
};

TEST_F(RegionOutline, TextsAreFoundByTheirExactStringAndTheFirstInOrderIsOutlined) {
  const HighlightCase cases[] = {
      {L"Alpha", true, 200, 300},  // of two, the first the model-space walk meets
      {L"beta", true, 200, 300},
      {L"{\\fArial|b1;Gamma}", true, 400, 500},  // raw contents, format codes included
      {L"ALPHA", false, 0, 0},                   // letter case counts
      {L"Gamma", false, 0, 0},                   // the shown text of a multi-line text is not it
      {L"", false, 0, 0},
      {L"missing", false, 0, 0},
  };
  // A second "Alpha", in B, appended after every entity of the drawing: the model-space walk,
  // which runs from the entity appended last, meets it before the one in A.
  {
    auto* text = new QyDbText(QyGePoint3d(210, 10, 0), L"Alpha");
    QyDbObjectPointer<QyDbBlockTableRecord> space(database->modelSpace(), QyDb::kForWrite);
    QyDbObjectId id;
    ASSERT_EQ(space->appendAcDbEntity(id, text), Qycore::eOk);
    text->close();
  }
  for (const HighlightCase& c : cases) {
    SCOPED_TRACE(CStringA(c.text).GetString());
    const std::vector<QyDbObjectId> before = Markers();
    ASSERT_EQ(Highlight(c.text), c.found);
    const std::vector<QyDbObjectId> markers = Markers();
    if (!c.found) {
      EXPECT_EQ(markers, before);  // a failed search leaves the previous outlines
      continue;
    }
    ASSERT_FALSE(markers.empty());
    const QyDbExtents box = ExtentsOf(markers);
    EXPECT_NEAR(box.minPoint().x, c.left, 1e-6);
    EXPECT_NEAR(box.maxPoint().x, c.right, 1e-6);
    EXPECT_NEAR(box.minPoint().y, 0, 1e-6);
    EXPECT_NEAR(box.maxPoint().y, 50, 1e-6);
    const std::set<QyDbObjectId>& flashing = KvDraw::GetAllTwinkleEnt(control);
    for (const QyDbObjectId& id : markers) {
      QyDbObjectPointer<QyDbPolyline> outline(id, QyDb::kForRead);
      ASSERT_EQ(outline.openStatus(), Qycore::eOk);
      EXPECT_EQ(outline->colorIndex(), 6);
      EXPECT_EQ(flashing.count(id), 1u);
    }
    for (const QyDbObjectId& id : before)  // the previous outlines went
      EXPECT_EQ(std::count(markers.begin(), markers.end(), id), 0);
  }
}

TEST_F(RegionOutline, ThePointsRegionGivesTheRectanglesCornersInTheOutlinesOrder) {
  std::vector<QyGePoint3d> vertices;
  ASSERT_TRUE(Region(QyGePoint3d(50, 25, 0), 400, vertices));
  ExpectCorners(vertices, 0, 0, 100, 50);
  // A window that reaches none of the rectangle's sides finds no region.
  vertices.clear();
  EXPECT_FALSE(Region(QyGePoint3d(50, 25, 0), 20, vertices));
  EXPECT_TRUE(vertices.empty());
  // Outside every rectangle there is none either.
  EXPECT_FALSE(Region(QyGePoint3d(150, 25, 0), 400, vertices));
  // No point: nothing.
  KvResbuf input, output;
  input.AddDouble(400);
  EXPECT_FALSE(Kv::CallCustomFunction(_T("sampleapp_FindRegion"), &input, &output));
}

TEST_F(RegionOutline, WithoutASizeTheSquareIsHalfTheViewWide) {
  CWnd* view = KvDraw::GetKvDrawView(control);
  ASSERT_NE(view, nullptr);
  RECT client{};
  view->GetClientRect(&client);
  const double side = KvDraw::ViewLongToDocCoord(control, (client.right - client.left) / 2);
  ASSERT_GT(side, 0);
  // Squares far from the drawing: one just inside the search square, one just outside it.
  AddSquare(4000, 0, side * 0.8);
  AddSquare(8000, 0, side * 1.25);
  std::vector<QyGePoint3d> vertices;
  ASSERT_TRUE(Region(QyGePoint3d(4000, 0, 0), 0, vertices));
  ExpectCorners(vertices, 4000 - side * 0.4, -side * 0.4, 4000 + side * 0.4, side * 0.4);
  vertices.clear();
  EXPECT_FALSE(Region(QyGePoint3d(8000, 0, 0), 0, vertices));
  // The same square is found once the size reaches it.
  vertices.clear();
  EXPECT_TRUE(Region(QyGePoint3d(8000, 0, 0), side * 2, vertices));
  EXPECT_TRUE(Region(QyGePoint3d(8000, 0, 0), side * 3, vertices));
  EXPECT_TRUE(Region(QyGePoint3d(4000, 0, 0), side * 2, vertices));
}

TEST_F(RegionOutline, AProxyBoundsTheRegionAndStaysAProxyWithItsData) {
  auto* proxy = new QyDbProxyEntity();
  QyDbObjectId proxyId;
  {
    QyDbObjectPointer<QyDbBlockTableRecord> space(database->modelSpace(), QyDb::kForWrite);
    ASSERT_EQ(space->appendAcDbEntity(proxyId, proxy), Qycore::eOk);
  }
  proxy->proxyImp()->setOdOriginalClassName(L"SomeCustomEntity");
  AddSquare(700, 25, 50, proxy);
  proxy->close();
  database->imp()->SetModifyed(false);
  ASSERT_NE(database->imp()->UndoController(), nullptr);
  database->imp()->UndoController()->SetRecordUndo(true);
  KvDraw::ClearUndoData(control);
  ASSERT_FALSE(KvDraw::HasUndo(control));
  const std::vector<QyDbObjectId> before = ModelSpace();

  std::vector<QyGePoint3d> vertices;
  ASSERT_TRUE(Region(QyGePoint3d(700, 25, 0), 200, vertices));
  ExpectCorners(vertices, 675, 0, 725, 50);

  EXPECT_EQ(ModelSpace(), before);              // no piece is left behind
  EXPECT_FALSE(database->imp()->IsModifyed());  // a query: nothing to save
  EXPECT_FALSE(KvDraw::HasUndo(control));       // and nothing to undo
  QyDbObjectPointer<QyDbProxyEntity> still(proxyId, QyDb::kForRead);
  ASSERT_EQ(still.openStatus(), Qycore::eOk);
  EXPECT_EQ(still->originalClassName(), CString(L"SomeCustomEntity"));
  std::list<QyDbObjectId> pieces;
  still->proxyImp()->GetEnttityIds(pieces);
  EXPECT_EQ(pieces.size(), 4u);
}

}  // namespace
