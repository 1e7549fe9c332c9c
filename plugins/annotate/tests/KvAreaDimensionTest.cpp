// The rectangle- and polygon-area dimensions in a control whose view is fixed at ten pixels a
// drawing unit (texts 1.2 high): their pieces and texts, areas and perimeters as shapely
// measures the same points, grips that never make a negative area, snaps, filing (a filed
// vertex count that the record cannot hold fails the read), movement and extents.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "cadapi/entities/QyDbLine.h"
#include "cadapi/runtime/QyDbDwgFiler.h"
#include "cadapi/runtime/QyDbExtents.h"
#include "cadapi/text/QyDbText.h"
#include "cadshell/public/IKvKvCADSet.h"
#include "cadshell/public/KvCADFun.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/control/tests/ControlTestSupport.h"
#include "geometry/api/QyGeMatrix3d.h"
#include "kernel/view/KvViewData.h"
#include "platform/testing/PythonCheck.h"
#include "plugins/annotate/AnnotationScale.h"
#include "plugins/annotate/KvCADArecDimension.h"
#include "plugins/annotate/KvCADMatrixArecDimension.h"

namespace {

// Twelve pixels at ten pixels a unit. The perimeter text stands 1.5 of these, 1.8 units, below the
// area text.
constexpr double kH = 1.2;

// Annotation settings with the given decimal places.
class Places : public IKvKvCADSet {
 public:
  // The constructor registers the object itself as the settings and the destructor registers null
  // instead of what was there before. Keep one instance at a time: the end of an inner one would
  // also take an outer one out of use.
  explicit Places(int places) : m_places(places) { KvCADFun::RegistKvCADSet(this); }
  // The registration holds a plain pointer to an object on the test's stack, so it has to be
  // cleared before that object is gone.
  ~Places() { KvCADFun::RegistKvCADSet(nullptr); }
  int GetPzDecimalPlaces() override { return m_places; }
  double GetPzTextHeight() override { return 12; }

 private:
  int m_places;
};

// Each test builds its dimensions with Rectangle or Polygon, takes them apart with Explode and
// compares the pieces. The control made in SetUp has to be the current one by then, as the height
// and spacing of the texts depend on its view.
class AreaDimensions : public ControlTest {
 protected:
  // The annotation scale is shared state that several tests change, so it goes back to 1 before
  // each of them. A control that could not be made is a fatal failure here, and the test body does
  // not run.
  void SetUp() override {
    ControlTest::SetUp();
    annotate::SetCurrentAnnotationScale(1.0);
    control = Make();
    ASSERT_NE(control, nullptr);
    KvDraw::SetCurOcxHandle(control);
    KvViewData* view = control->GetDocument()->ViewData();
    // Together the two matrices give ten pixels a drawing unit, so lengths in pixels come out as
    // tenths: a text of 12 pixels is 1.2 units high.
    view->SetDToL(QyGeMatrix3d::scaling(1));
    view->SetLToW(QyGeMatrix3d::scaling(10));
  }
  COcxDlg* control = nullptr;
};

// The caller of explode owns the pieces, which arrive as untyped pointers; wrapping them here
// frees them even when an assertion ends the test early. The status check is an EXPECT because
// ASSERT cannot be used in a function that returns a value.
std::vector<std::unique_ptr<QyDbEntity>> Explode(const QyDbEntity& e) {
  QyArray<void*> set;
  EXPECT_EQ(e.explode(set), Qycore::eOk);
  std::vector<std::unique_ptr<QyDbEntity>> pieces;
  for (void* p : set) pieces.emplace_back(static_cast<QyDbEntity*>(p));
  return pieces;
}

// The corners go column by column, not round the outline: for (0, 0) to (10, 5) they are 1 (0, 0),
// 2 (0, 5), 3 (10, 0) and 4 (10, 5), so 1 and 4 are opposite. The dimension keeps the annotation
// scale that is current while it is built.
std::unique_ptr<KvCADMatrixArecDimension> Rectangle(double x0, double y0, double x1, double y1) {
  auto dim = std::make_unique<KvCADMatrixArecDimension>();
  dim->setCorners({{x0, y0, 0}, {x0, y1, 0}, {x1, y0, 0}, {x1, y1, 0}});
  return dim;
}

// The text position is (3, 4) whatever the vertices are, and the tests below count on it. As with
// Rectangle, a different scale has to be set before the call, not after it.
std::unique_ptr<KvCADArecDimension> Polygon(const std::vector<QyGePoint3d>& points) {
  auto dim = std::make_unique<KvCADArecDimension>();
  QyArray<QyGePoint3d> vertices;
  for (const QyGePoint3d& p : points) vertices.append(p);
  dim->setVertices(vertices);
  dim->setTextPosition({3, 4, 0});
  return dim;
}

// A piece of another class gives a placeholder, so a wrong order of pieces shows up as a readable
// mismatch instead of a null access.
CString TextOf(const QyDbEntity* piece) {
  const QyDbText* text = QyDbText::cast(piece);
  return text != nullptr ? CString(text->textStringConst()) : CString(_T("(no text)"));
}

TEST_F(AreaDimensions, TheRectangleIsFourSidesWithItsAreaAndPerimeterTimesTheScale) {
  for (const double scale : {1.0, 2.0}) {
    // Set before the rectangle is built, since that is when it takes its scale. At scale 2 the
    // area text shows 50 * 4 = 200 and the perimeter text 30 * 2 = 60.
    annotate::SetCurrentAnnotationScale(scale);
    const auto dim = Rectangle(0, 0, 10, 5);
    dim->setColorIndex(5);
    const auto pieces = Explode(*dim);
    // Four sides, then the area text, then the perimeter text; the indices 4 and 5 below rest on
    // this order.
    ASSERT_EQ(pieces.size(), 6u);
    // The sides go round the outline, through corners 1, 2, 4, 3 and back to 1, which is not the
    // order the corners are stored in.
    const double ends[4][4] = {{0, 0, 0, 5}, {0, 5, 10, 5}, {10, 5, 10, 0}, {10, 0, 0, 0}};
    for (int i = 0; i < 4; ++i) {
      const QyDbLine* line = QyDbLine::cast(pieces[i].get());
      ASSERT_NE(line, nullptr);
      EXPECT_TRUE(line->startPoint().isEqualTo({ends[i][0], ends[i][1], 0})) << i;
      EXPECT_TRUE(line->endPoint().isEqualTo({ends[i][2], ends[i][3], 0})) << i;
      EXPECT_EQ(line->lineWeight(), 25);
      EXPECT_EQ(line->colorIndex(), 5);
    }
    EXPECT_EQ(TextOf(pieces[4].get()), KvCADFun::GetPzString(50 * scale * scale, L"面积"));
    EXPECT_EQ(TextOf(pieces[5].get()), KvCADFun::GetPzString(30 * scale, L"周长"));
    const auto* area = QyDbText::cast(pieces[4].get());
    const auto* perimeter = QyDbText::cast(pieces[5].get());
    EXPECT_TRUE(area->alignmentPoint().isEqualTo({5, 2.5, 0}));
    // The area text is at the centre, y 2.5, so the perimeter text is at 2.5 - 1.8 = 0.7.
    EXPECT_TRUE(perimeter->alignmentPoint().isEqualTo({5, 2.5 - 1.5 * kH, 0}));
    EXPECT_DOUBLE_EQ(area->height(), kH);
    EXPECT_DOUBLE_EQ(area->rotation(), 0);
  }
}

TEST_F(AreaDimensions, RectangleGripsKeepTheSidesTogetherAndNeverShowANegativeArea) {
  // Moving one corner takes its two neighbours along on one axis each. Grip 0 puts corner 1 at (1,
  // 2), so corner 2 takes x 1 and corner 3 takes y 2, while corner 4 stays. Grip 4, the centre,
  // shifts all four, and index 5 belongs to no grip and changes nothing, though the call still
  // returns eOk.
  const QyGeVector3d d(1, 2, 0);
  const struct {
    int index;
    QyGePoint3d c1, c2, c3, c4;
  } cases[] = {
      {0, {1, 2, 0}, {1, 5, 0}, {10, 2, 0}, {10, 5, 0}},
      {1, {0, 0, 0}, {0, 7, 0}, {11, 0, 0}, {11, 7, 0}},
      {2, {1, 0, 0}, {1, 7, 0}, {10, 0, 0}, {10, 7, 0}},
      {3, {0, 2, 0}, {0, 5, 0}, {11, 2, 0}, {11, 5, 0}},
      {4, {1, 2, 0}, {1, 7, 0}, {11, 2, 0}, {11, 7, 0}},
      {5, {0, 0, 0}, {0, 5, 0}, {10, 0, 0}, {10, 5, 0}},
  };
  for (const auto& c : cases) {
    const auto dim = Rectangle(0, 0, 10, 5);
    QyArray<int> indices;
    indices.append(c.index);
    // Only the first index counts. Were this second one applied as well, corner 1 would move in
    // the cases where it should stay, and twice in case 0.
    indices.append(0);
    ASSERT_EQ(dim->moveGripPointsAt(indices, d), Qycore::eOk);
    EXPECT_TRUE(dim->corner(1).isEqualTo(c.c1)) << c.index;
    EXPECT_TRUE(dim->corner(2).isEqualTo(c.c2)) << c.index;
    EXPECT_TRUE(dim->corner(3).isEqualTo(c.c3)) << c.index;
    EXPECT_TRUE(dim->corner(4).isEqualTo(c.c4)) << c.index;
  }
  // corner4 dragged below corner1: the rectangle is 10 by 5 all the same.
  const auto dragged = Rectangle(0, 0, 10, 5);
  QyArray<int> four;
  // Grip index 1 is corner 4, which goes from (10, 5) to (10, -5). The signed height becomes -5,
  // and a plain product would give -50.
  four.append(1);
  ASSERT_EQ(dragged->moveGripPointsAt(four, QyGeVector3d(0, -10, 0)), Qycore::eOk);
  EXPECT_DOUBLE_EQ(dragged->measuredArea(), 50);
  EXPECT_DOUBLE_EQ(dragged->measuredPerimeter(), 30);
  const auto pieces = Explode(*dragged);
  EXPECT_EQ(TextOf(pieces[4].get()), KvCADFun::GetPzString(50, L"面积"));
  // Grips: corner1, corner4, corner2, corner3, the centre; snaps: the corners in order.
  const auto dim = Rectangle(0, 0, 10, 5);
  // Grips and snaps differ in order: grips[1] is corner 4 at (10, 5), while snaps[1] is corner 2
  // at (0, 5). The midpoint mode fills its own array, so that the four end points cannot be
  // mistaken for its result.
  QyArray<QyGePoint3d> grips, snaps, none;
  QyArray<int> modes, ids;
  ASSERT_EQ(dim->getGripPoints(grips, modes, ids), Qycore::eOk);
  ASSERT_EQ(grips.length(), 5);
  EXPECT_TRUE(grips[1].isEqualTo({10, 5, 0}));
  EXPECT_TRUE(grips[4].isEqualTo({5, 2.5, 0}));
  dim->getOsnapPoints(QyDb::kOsModeEnd, 0, {}, {}, QyGeMatrix3d(), snaps, ids);
  ASSERT_EQ(snaps.length(), 4);
  EXPECT_TRUE(snaps[1].isEqualTo({0, 5, 0}));
  dim->getOsnapPoints(QyDb::kOsModeMid, 0, {}, {}, QyGeMatrix3d(), none, ids);
  EXPECT_EQ(none.length(), 0);
}

// shapely's area and length of each polygon, one line each.
std::vector<std::pair<double, double>> Shapely(
    const std::vector<std::vector<QyGePoint3d>>& polygons) {
  std::ostringstream script;
  // Seventeen significant digits bring a double back exactly, so shapely measures the very points
  // the dimension has.
  script.precision(17);
  script << "from shapely.geometry import Polygon\n";
  for (const auto& points : polygons) {
    script << "p = Polygon([";
    for (const QyGePoint3d& q : points) script << "(" << q.x << "," << q.y << "),";
    script << "])\nprint(repr(p.area), repr(p.length))\n";
  }
  // The script is passed to the shell inside single quotes and therefore must not contain one
  // itself.
  const std::string out = kvtest::CommandOutput("/usr/bin/python3 -c '" + script.str() + "'");
  std::istringstream lines(out);
  std::vector<std::pair<double, double>> measured;
  double a = 0, l = 0;
  while (lines >> a >> l) measured.emplace_back(a, l);
  // Reading stops at the first thing that is not a number. If python fails, fewer pairs come back
  // than polygons went in, so callers have to compare the sizes before they index.
  return measured;
}

TEST_F(AreaDimensions, PolygonAreasAndPerimetersAreShapelysWithTheirDecimalPlaces) {
  if (!kvtest::HavePythonModule("shapely")) GTEST_SKIP() << "python3-shapely is missing";
  const std::vector<std::vector<QyGePoint3d>> polygons = {
      {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}},              // the closing side counts
      {{0, 0, 0}, {0, 10, 0}, {10, 10, 0}, {10, 0, 0}},  // clockwise
      {{0, 0, 0}, {6, 0, 0}, {6, 2, 0}, {2, 2, 0}, {2, 5, 0}, {0, 5, 0}},  // concave
      {{-3.25, 1.5, 0}, {7.125, -2.75, 0}, {9.5, 6.0625, 0}, {1.875, 8.3, 0}},
      {{1e5, 1e5, 0}, {1e5 + 0.3, 1e5, 0}, {1e5 + 0.3, 1e5 + 0.7, 0}},  // far off and small
  };
  const auto expected = Shapely(polygons);
  ASSERT_EQ(expected.size(), polygons.size());
  for (size_t i = 0; i < polygons.size(); ++i) {
    SCOPED_TRACE(i);
    const auto dim = Polygon(polygons[i]);
    // The last polygon makes this tolerance hard to meet. Its area is 0.105, but products of its
    // raw coordinates are near 1e10, where neighbouring doubles are about 2e-6 apart, so a sum of
    // such products could miss by far more than 1e-9.
    EXPECT_NEAR(dim->measuredArea(), expected[i].first, 1e-9);
    EXPECT_NEAR(dim->measuredPerimeter(), expected[i].second, 1e-9);
    for (const int places : {2, 0}) {
      // Has to be alive while Explode makes the texts, and ends with each pass so that the next
      // one can register its own.
      Places settings(places);
      const auto pieces = Explode(*dim);
      ASSERT_EQ(pieces.size(), polygons[i].size() + 2);
      CString area, perimeter;
      if (places == 2) {
        area.Format(L"面积:%.2f", expected[i].first);
        perimeter.Format(L"周长:%.2f", expected[i].second);
      } else {
        // Without decimals the value is cut off, not rounded: the last polygon's perimeter is
        // about 1.76 and its text reads 1.
        area.Format(L"面积:%d", static_cast<int>(expected[i].first));
        perimeter.Format(L"周长:%d", static_cast<int>(expected[i].second));
      }
      EXPECT_EQ(TextOf(pieces[pieces.size() - 2].get()), area);
      EXPECT_EQ(TextOf(pieces.back().get()), perimeter);
    }
  }
  // The scale multiplies the area by its square, the perimeter by itself.
  annotate::SetCurrentAnnotationScale(3.0);
  // Built after the scale was set to 3: the triangle's area of 50 becomes 450 and its perimeter of
  // about 34.14 becomes about 102.43.
  const auto scaled = Polygon(polygons[0]);
  EXPECT_NEAR(scaled->measuredArea(), 9 * expected[0].first, 1e-9);
  EXPECT_NEAR(scaled->measuredPerimeter(), 3 * expected[0].second, 1e-9);
}

TEST_F(AreaDimensions, PolygonSidesRunInOrderAndCloseFromTheFirstVertexTextsBelowEachOther) {
  const auto dim = Polygon({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}});
  const auto pieces = Explode(*dim);
  ASSERT_EQ(pieces.size(), 5u);
  // The closing side is drawn from the first vertex to the last, (0, 0) to (10, 10), against the
  // direction of the other sides.
  const double ends[3][4] = {{0, 0, 10, 0}, {10, 0, 10, 10}, {0, 0, 10, 10}};
  for (int i = 0; i < 3; ++i) {
    const QyDbLine* line = QyDbLine::cast(pieces[i].get());
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(line->startPoint().isEqualTo({ends[i][0], ends[i][1], 0})) << i;
    EXPECT_TRUE(line->endPoint().isEqualTo({ends[i][2], ends[i][3], 0})) << i;
    EXPECT_EQ(line->lineWeight(), 25);
  }
  EXPECT_TRUE(QyDbText::cast(pieces[3].get())->alignmentPoint().isEqualTo({3, 4, 0}));
  EXPECT_TRUE(QyDbText::cast(pieces[4].get())->alignmentPoint().isEqualTo({3, 4 - 1.5 * kH, 0}));
  dim->setShowText(false);
  EXPECT_EQ(Explode(*dim).size(), 3u) << "a preview without its texts";
  // The text position is set even here, so this also shows that the two texts are left out when
  // there is nothing to measure.
  EXPECT_TRUE(Explode(*Polygon({})).empty()) << "nothing without vertices";
}

TEST_F(AreaDimensions, PolygonGripsAndSnapsEndWithTheTextPosition) {
  // With three vertices the grips 0 to 2 are the vertices and 3 is the text position, which goes
  // from (3, 4) to (4, 6). The indices 4 and -1 match no grip: nothing moves and the call still
  // returns eOk.
  const struct {
    int index;
    QyGePoint3d first, text;
  } cases[] = {{0, {1, 2, 0}, {3, 4, 0}},
               {3, {0, 0, 0}, {4, 6, 0}},
               {4, {0, 0, 0}, {3, 4, 0}},
               {-1, {0, 0, 0}, {3, 4, 0}}};
  for (const auto& c : cases) {
    const auto dim = Polygon({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}});
    QyArray<int> indices;
    indices.append(c.index);
    ASSERT_EQ(dim->moveGripPointsAt(indices, QyGeVector3d(1, 2, 0)), Qycore::eOk);
    EXPECT_TRUE(dim->vertices()[0].isEqualTo(c.first)) << c.index;
    EXPECT_TRUE(dim->textPosition().isEqualTo(c.text)) << c.index;
  }
  const auto dim = Polygon({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}});
  QyArray<int> ids;
  for (const QyDb::OsnapMode mode : {QyDb::kOsModeEnd, QyDb::kOsModeMid}) {
    QyArray<QyGePoint3d> snaps;
    dim->getOsnapPoints(mode, 0, {}, {}, QyGeMatrix3d(), snaps, ids);
    // End mode gives the three vertices and then the text position, midpoint mode the text
    // position alone.
    ASSERT_EQ(snaps.length(), mode == QyDb::kOsModeEnd ? 4 : 1);
    EXPECT_TRUE(snaps[snaps.length() - 1].isEqualTo({3, 4, 0}));
  }
}

TEST_F(AreaDimensions, FilingKeepsCornersAndVerticesAndRefusesACountTheRecordCannotHold) {
  annotate::SetCurrentAnnotationScale(2.0);
  const auto rectangle = Rectangle(1, 2, 11, 7);
  const auto polygon = Polygon({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {-1, 5, 0}});
  // The scale goes back to 1 before anything is read, so the 2.0 found below can only come from
  // the record.
  annotate::SetCurrentAnnotationScale(1.0);
  for (const QyDb::FilerType type : {QyDb::kCustomEntityFiler, QyDb::kCopyFiler}) {
    SCOPED_TRACE(type);
    QyDbDwgFiler r(type, QyDb::kCurrentEntityVersion), p(type, QyDb::kCurrentEntityVersion);
    ASSERT_EQ(rectangle->dwgOutFields(&r), Qycore::eOk);
    ASSERT_EQ(polygon->dwgOutFields(&p), Qycore::eOk);
    // Writing leaves the filer at its end; reading has to start again from the first item.
    r.seek(0, 0);
    p.seek(0, 0);
    KvCADMatrixArecDimension rectangleBack;
    KvCADArecDimension polygonBack;
    ASSERT_EQ(rectangleBack.dwgInFields(&r), Qycore::eOk);
    ASSERT_EQ(polygonBack.dwgInFields(&p), Qycore::eOk);
    for (int i = 1; i <= 4; ++i)
      EXPECT_TRUE(rectangleBack.corner(i).isEqualTo(rectangle->corner(i))) << i;
    EXPECT_DOUBLE_EQ(rectangleBack.annotationScale(), 2.0);
    ASSERT_EQ(polygonBack.vertices().length(), 4);
    for (int i = 0; i < 4; ++i)
      EXPECT_TRUE(polygonBack.vertices()[i].isEqualTo(polygon->vertices()[i])) << i;
    EXPECT_TRUE(polygonBack.textPosition().isEqualTo({3, 4, 0}));
  }
  // A record of the custom-entity filer: the base record, version, text position, the count and
  // the points that follow.
  const auto record = [](int count, int points) {
    auto filer =
        std::make_unique<QyDbDwgFiler>(QyDb::kCustomEntityFiler, QyDb::kCurrentEntityVersion);
    filer->writeInt(1);
    filer->writeDouble(2);
    filer->writeDouble(1);
    filer->writeHardPointerId(QyDbHardPointerId());
    filer->writeInt(1);
    filer->writePoint3d({3, 4, 0});
    filer->writeInt(count);
    for (int i = 0; i < points; ++i) filer->writePoint3d({double(i), 0, 0});
    filer->seek(0, 0);
    return filer;
  };
  // A count of 0 is a valid, empty polygon. A negative count fails, and so do 5 with 2 points and
  // 32767 with 1.
  const struct {
    int count, points;
    bool reads;
  } cases[] = {{0, 0, true}, {3, 3, true}, {-1, 3, false}, {5, 2, false}, {32767, 1, false}};
  // The most vertices a record counts are filed and read back; one more is refused at once.
  QyArray<QyGePoint3d> most;
  for (int i = 0; i < KvCADArecDimension::kMaxVertices; ++i) most.append({double(i), 1, 0});
  KvCADArecDimension large;
  ASSERT_EQ(large.setVertices(most), Qycore::eOk);
  most.append({0, 0, 0});
  // A refused call leaves the vertices as they were, which the length below confirms.
  EXPECT_EQ(large.setVertices(most), Qycore::eInvalidInput);
  EXPECT_EQ(large.vertices().length(), KvCADArecDimension::kMaxVertices);
  {
    QyDbDwgFiler filer(QyDb::kCustomEntityFiler, QyDb::kCurrentEntityVersion);
    ASSERT_EQ(large.dwgOutFields(&filer), Qycore::eOk);
    filer.seek(0, 0);
    KvCADArecDimension back;
    ASSERT_EQ(back.dwgInFields(&filer), Qycore::eOk);
    EXPECT_EQ(back.vertices().length(), KvCADArecDimension::kMaxVertices);
  }
  for (const auto& c : cases) {
    auto filer = record(c.count, c.points);
    KvCADArecDimension back;
    // Compared as a yes or no, since the test does not fix which error a bad count returns.
    EXPECT_EQ(back.dwgInFields(filer.get()) == Qycore::eOk, c.reads) << c.count;
    if (c.reads) {
      EXPECT_EQ(back.vertices().length(), c.count);
    }
  }
}

TEST_F(AreaDimensions, MovedAreasMoveTheirPointsAndTheirExtentsAreThoseOfTheirPieces) {
  const auto rectangle = Rectangle(0, 0, 10, 5);
  const auto polygon = Polygon({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}});
  const QyGeMatrix3d move = QyGeMatrix3d::translation(QyGeVector3d(5, -2, 0));
  for (KvCADDimension* dim : {static_cast<KvCADDimension*>(rectangle.get()),
                              static_cast<KvCADDimension*>(polygon.get())}) {
    QyDbExtents before, after;
    ASSERT_EQ(dim->getGeomExtents(before), Qycore::eOk);
    // Bounds and not exact values, because the box also holds the texts, which may reach beyond
    // the sides.
    EXPECT_LE(before.minPoint().x, 0);
    EXPECT_GE(before.maxPoint().x, 10);
    ASSERT_EQ(dim->transformBy(move), Qycore::eOk);
    ASSERT_EQ(dim->getGeomExtents(after), Qycore::eOk);
    EXPECT_NEAR(after.minPoint().x, before.minPoint().x + 5, 1e-6);
    EXPECT_NEAR(after.minPoint().y, before.minPoint().y - 2, 1e-6);
  }
  // The move by (5, -2) takes corner 4 from (10, 5) to (15, 3), the last vertex from (10, 10) to
  // (15, 8) and the text position from (3, 4) to (8, 2).
  EXPECT_TRUE(rectangle->corner(4).isEqualTo({15, 3, 0}));
  EXPECT_TRUE(polygon->vertices()[2].isEqualTo({15, 8, 0}));
  EXPECT_TRUE(polygon->textPosition().isEqualTo({8, 2, 0}));
}

}  // namespace
