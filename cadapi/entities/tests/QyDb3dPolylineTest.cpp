// The server family's 3D polyline: vertices by value with their types, index checks, drawing
// without a closing segment, the box, and the filed form with its 16-bit counts.
#include "cadapi/entities/QyDb3dPolyline.h"

#include <memory>

#include "cadapi/entities/tests/CurveTestSupport.h"
#include "cadapi/runtime/QyDbDwgFiler.h"
#include "cadapi/runtime/QyRxClass.h"

namespace {

class Polyline3d : public CurveTest {
 protected:
  // The class is registered here, after the shared start-up, with the name and file number that
  // the first test reads back.
  void SetUp() override {
    CurveTest::SetUp();
    QyDb3dPolyline::rxInit(_T("POLYLINE"), 103, nullptr);
  }
  static QyArray<QyGePoint3d> Points(std::initializer_list<QyGePoint3d> list) {
    QyArray<QyGePoint3d> points;
    for (const QyGePoint3d& p : list) points.append(p);
    return points;
  }
};

TEST_F(Polyline3d, IsAPolylineCurveOfFileClass103) {
  QyDb3dPolyline pl;
  ASSERT_NE(QyDb3dPolyline::desc(), nullptr);
  EXPECT_EQ(pl.isA(), QyDb3dPolyline::desc());
  EXPECT_NE(QyDbCurve::cast(&pl), nullptr);
  // Wrapping both sides in CString compares the text, not the addresses.
  EXPECT_EQ(CString(QyDb3dPolyline::desc()->DXF0()), CString(_T("POLYLINE")));
  EXPECT_EQ(QyDb3dPolyline::desc()->GetFileId(), 103);
  EXPECT_EQ(CString(QyDb3dPolyline::desc()->GetParent()->name()), CString(_T("QyDbCurve")));
  EXPECT_EQ(pl.numVerts(), 0u);
  EXPECT_FALSE(pl.isClosed());
  EXPECT_EQ(pl.polyType(), QyDb::k3dSimplePoly);
}

TEST_F(Polyline3d, VerticesAreKeptInOrderAndIndicesAreChecked) {
  QyArray<QyGePoint3d> points = Points({{0, 0, 0}, {1, 2, 3}, {4, 5, 6}});
  QyDb3dPolyline pl(QyDb::k3dCubicSplinePoly, points, true);
  EXPECT_TRUE(pl.isClosed());
  EXPECT_EQ(pl.polyType(), QyDb::k3dCubicSplinePoly);
  ASSERT_EQ(pl.appendVertex(QyGePoint3d(7, 8, 9), QyDb::k3dFitVertex), Qycore::eOk);
  ASSERT_EQ(pl.numVerts(), 4u);
  // The -1 values show that a refused index leaves the output as it was.
  QyGePoint3d p(-1, -1, -1);
  // Indices start at 0, so 4, the number of vertices, is the first one out of range.
  EXPECT_EQ(pl.getVertexAt(4, p), Qycore::eInvalidIndex);
  ExpectPoint(p, -1, -1, -1);
  QyDb::Vertex3dType type = QyDb::k3dControlVertex;
  EXPECT_EQ(pl.getVertexTypeAt(4, type), Qycore::eInvalidIndex);
  EXPECT_EQ(type, QyDb::k3dControlVertex);
  ASSERT_EQ(pl.getVertexTypeAt(3, type), Qycore::eOk);
  EXPECT_EQ(type, QyDb::k3dFitVertex);
  EXPECT_EQ(pl.removeVertexAt(4), Qycore::eInvalidIndex);
  // Removing (1, 2, 3) closes the gap: (4, 5, 6) moves from index 2 to index 1.
  ASSERT_EQ(pl.removeVertexAt(1), Qycore::eOk);
  ASSERT_EQ(pl.getVertexAt(1, p), Qycore::eOk);
  ExpectPoint(p, 4, 5, 6);
  EXPECT_EQ(pl.makeOpen(), Qycore::eOk);
  EXPECT_FALSE(pl.isClosed());
  // The argument holds no vertex back; the polyline is empty afterwards.
  EXPECT_EQ(pl.removeAll(7), Qycore::eOk);
  EXPECT_EQ(pl.numVerts(), 0u);
}

TEST_F(Polyline3d, DrawsItsSegmentsWithoutClosingAndBoxesItsVertices) {
  QyArray<QyGePoint3d> points = Points({{0, 0, 0}, {1, 2, 3}, {-4, 5, -6}});
  QyDb3dPolyline pl(QyDb::k3dQuadSplinePoly, points, true);
  const std::vector<DrawnPrimitive> drawn = Draw(&pl);
  // Three vertices give two segments. The polyline is marked closed, so a third line back to the
  // start would show up here.
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[0].kind, "line");
  EXPECT_EQ(drawn[1].values, (std::vector<double>{1, 2, 3, -4, 5, -6}));
  // Sides come from different vertices: the least X, -4, and the greatest Y, 5, from the third,
  // the least Y from the first and the greatest X from the second.
  QyDbExtents box;
  ASSERT_EQ(pl.getGeomExtents(box), Qycore::eOk);
  // The box type is planar: X and Y are boxed.
  ExpectPointXY(box.minPoint(), -4, 0);
  ExpectPointXY(box.maxPoint(), 1, 5);

  // A single vertex makes no segment to draw but still has a box, shrunk to that point.
  QyDb3dPolyline one;
  one.appendVertex(QyGePoint3d(2, 3, 4));
  EXPECT_TRUE(Draw(&one).empty());
  ASSERT_EQ(one.getGeomExtents(box), Qycore::eOk);
  ExpectPointXY(box.minPoint(), 2, 3);
  ExpectPointXY(box.maxPoint(), 2, 3);
  QyDb3dPolyline none;
  // With no vertices the call fails and the box keeps the previous polyline's values.
  EXPECT_EQ(none.getGeomExtents(box), Qycore::eNotApplicable);
  ExpectPointXY(box.minPoint(), 2, 3);
}

TEST_F(Polyline3d, TheFiledFormKeepsTypesInSixteenBits) {
  QyDb3dPolyline pl;
  pl.setPolyType(QyDb::k3dCubicSplinePoly);
  pl.appendVertex(QyGePoint3d(1, 2, 3), QyDb::k3dSimpleVertex);
  pl.appendVertex(QyGePoint3d(4, 5, 6), QyDb::k3dControlVertex);
  pl.appendVertex(QyGePoint3d(7, 8, 9), QyDb::k3dFitVertex);
  // The value 65536 + 5 does not fit in 16 bits; only its low half, 5, is filed and read back.
  pl.appendVertex(QyGePoint3d(0, 0, 1), static_cast<QyDb::Vertex3dType>(65536 + 5));
  pl.makeClosed();
  std::unique_ptr<QyDbEntity> back = RoundTrip(pl, QyDb::kCopyFiler);
  // The cast only borrows the object; back still owns it and has to outlive read.
  const QyDb3dPolyline* read = QyDb3dPolyline::cast(back.get());
  ASSERT_NE(read, nullptr);
  EXPECT_TRUE(read->isClosed());
  EXPECT_EQ(read->polyType(), QyDb::k3dCubicSplinePoly);
  ASSERT_EQ(read->numVerts(), 4u);
  // The first three are the simple, control and fit types in the order appended; the last is what
  // is left of 65541.
  const int expected[] = {0, 1, 2, 5};
  for (unsigned i = 0; i < 4; ++i) {
    QyDb::Vertex3dType type = QyDb::k3dSimpleVertex;
    ASSERT_EQ(read->getVertexTypeAt(i, type), Qycore::eOk);
    EXPECT_EQ(type, expected[i]) << i;
  }
  QyGePoint3d p;
  read->getVertexAt(1, p);
  ExpectPoint(p, 4, 5, 6);

  // A stream of no vertices empties a polyline that had some.
  QyDb3dPolyline empty;
  QyDbDwgFiler filer(QyDb::kCopyFiler, QyDb::kCurrentEntityVersion);
  ASSERT_EQ(empty.dwgOutFields(&filer), Qycore::eOk);
  filer.Rewind();
  ASSERT_EQ(pl.dwgInFields(&filer), Qycore::eOk);
  EXPECT_EQ(pl.numVerts(), 0u);
  EXPECT_FALSE(pl.isClosed());
}

// A count beyond 16 bits would be filed wrapped and read back as another polyline: such a
// polyline is refused and nothing of it is written.
TEST_F(Polyline3d, MoreVerticesThanTheCountHoldsAreRefused) {
  // The two counts sit on either side of the limit: the largest that is filed, and the first that
  // is refused.
  for (const size_t count :
       {QyDb3dPolyline::kMaxFiledVertices, QyDb3dPolyline::kMaxFiledVertices + 1}) {
    SCOPED_TRACE(count);
    QyDb3dPolyline pl;
    for (size_t i = 0; i < count; ++i) pl.appendVertex(QyGePoint3d(double(i), 0, 0));
    QyDbDwgFiler filer(QyDb::kCopyFiler, QyDb::kCurrentEntityVersion);
    const bool fits = count <= QyDb3dPolyline::kMaxFiledVertices;
    ASSERT_EQ(pl.dwgOutFields(&filer), fits ? Qycore::eOk : Qycore::eInvalidInput);
    if (!fits) {
      // An empty filer shows that the count is checked before the first item goes out, including
      // anything the base class files.
      EXPECT_EQ(filer.firstItem(), nullptr);
      continue;
    }
    filer.Rewind();
    QyDb3dPolyline back;
    ASSERT_EQ(back.dwgInFields(&filer), Qycore::eOk);
    // Reading the largest count back in full shows that it did not wrap on the way.
    EXPECT_EQ(back.numVerts(), count);
  }
}

}  // namespace
