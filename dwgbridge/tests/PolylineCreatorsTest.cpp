// The polyline creators both ways: lightweight polylines, 2d and 3d polylines with vertex
// objects and polyface meshes read into QyDbPolyline, and every QyDbPolyline written by the
// kind its type names.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/entities/QyDbPolyline.h"
#include "cadapi/runtime/QyDbExtents.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "dwgbridge/converter/KvOptDatabase.h"
#include "dwgbridge/sdk/OdDb2dPolyline.h"
#include "dwgbridge/sdk/OdDb2dVertex.h"
#include "dwgbridge/sdk/OdDb3dPolyline.h"
#include "dwgbridge/sdk/OdDb3dPolylineVertex.h"
#include "dwgbridge/sdk/OdDbComplexEntity.h"
#include "dwgbridge/sdk/OdDbPolyFaceMesh.h"
#include "dwgbridge/sdk/OdDbPolyline.h"
#include "dwgbridge/tests/CreatorTestSupport.h"
#include "dwgbridge/values/KvOdText.h"
#include "platform/testing/TempFolder.h"
#include "platform/win/Debug.h"

namespace {

using bridgetest::CreatorTest;

// Absolute tolerance for coordinates, bulges and widths. Checks that need a looser limit, such as
// boxes around arcs, pass their own.
constexpr double kTol = 1e-9;

// There is no z here. The tests that care about elevation read the 3d points separately, so a
// match of these vertices says nothing about z.
struct Vertex {
  double x, y, bulge, startWidth, endWidth;
};

std::vector<Vertex> Vertices(const QyDbPolyline& p) {
  std::vector<Vertex> out;
  for (unsigned i = 0; i < p.numVerts(); ++i) {
    QyGePoint2d point;
    // Zeroed first, so a getter that leaves its output alone yields 0 and not a stray value.
    Vertex v{};
    p.getPointAt(i, point);
    p.getBulgeAt(i, v.bulge);
    p.getWidthsAt(i, v.startWidth, v.endWidth);
    v.x = point.x;
    v.y = point.y;
    out.push_back(v);
  }
  return out;
}

void ExpectVertices(const QyDbPolyline& p, const std::vector<Vertex>& want) {
  const std::vector<Vertex> got = Vertices(p);
  // The size check has to be fatal because the loop indexes both vectors. It leaves only this
  // helper, though: the calling test goes on after a mismatch.
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE("vertex " + std::to_string(i));
    EXPECT_NEAR(got[i].x, want[i].x, kTol);
    EXPECT_NEAR(got[i].y, want[i].y, kTol);
    EXPECT_NEAR(got[i].bulge, want[i].bulge, kTol);
    EXPECT_NEAR(got[i].startWidth, want[i].startWidth, kTol);
    EXPECT_NEAR(got[i].endWidth, want[i].endWidth, kTol);
  }
}

#ifndef KV_SERVER_FAMILY
// The application names of a CAD API list, which the caller frees here.
std::vector<std::string> AppsOf(resbuf* list) {
  std::vector<std::string> apps;
  // Code 1001 introduces an application name in extended data; the values that follow it are
  // passed over. A null list gives an empty result, so "no data" can be compared like any other
  // answer.
  for (resbuf* item = list; item != nullptr; item = item->rbnext)
    if (item->restype == 1001) apps.push_back(KvOdText::ToUtf8(item->resval.rstring));
  // Releases the whole chain, after the names have been copied into strings. The caller must not
  // touch the list again.
  Kv::qyutRelRb(list);
  return apps;
}
#endif

class PolylineCreators : public CreatorTest {};

TEST_F(PolylineCreators, LightweightReadTakesWidthsNormalAndElevation) {
  struct Case {
    const char* name;
    // The entity as DXF pairs of group code and value. Codes 10 and 20 are a vertex's x and y, 40
    // and 41 its start and end width, 42 its bulge, 43 the constant width; 70 with value 1 closes
    // the polyline, and 210, 220 and 230 give the normal.
    const char* dxf;
    bool closed;
    double constantWidth;
    double normalZ;
    std::vector<Vertex> vertices;
  };
  // In the downward case the vertex (2, 0) with bulge -0.5 becomes (-2, 0) with bulge 0.5 and the
  // normal turns from -1 to 1. The plane of a downward normal has its x axis along the world's -x,
  // so both forms describe the same world point.
  const Case cases[] = {
      // With widths of their own a vertex keeps (0, 2); one with both 0 takes none.
      {"own widths",
       "0\nLWPOLYLINE\n8\n0\n90\n3\n70\n1\n10\n0\n20\n0\n40\n0\n41\n2\n10\n5\n20\n0\n40\n0\n41\n"
       "0\n10\n5\n20\n5\n40\n1\n41\n1\n",
       true,
       0.0,
       1.0,
       {{0, 0, 0, 0, 2}, {5, 0, 0, 0, 0}, {5, 5, 0, 1, 1}}},
      // Without, the polyline takes the constant width and every vertex with it.
      {"constant width",
       "0\nLWPOLYLINE\n8\n0\n90\n2\n70\n0\n43\n1.5\n10\n0\n20\n0\n10\n3\n20\n4\n",
       false,
       1.5,
       1.0,
       {{0, 0, 0, 1.5, 1.5}, {3, 4, 0, 1.5, 1.5}}},
      // Seen from below: turned up with its x mirrored and its arcs turned the other way, so
      // that its world points stay.
      {"downward",
       "0\nLWPOLYLINE\n8\n0\n90\n3\n70\n0\n10\n0\n20\n0\n42\n1\n10\n2\n20\n0\n42\n-0.5\n10\n4\n"
       "20\n0\n210\n0\n220\n0\n230\n-1\n",
       false,
       0.0,
       1.0,
       {{0, 0, -1, 0, 0}, {-2, 0, 0.5, 0, 0}, {-4, 0, 0, 0, 0}}},
      // A lone vertex too.
      {"downward, one vertex",
       "0\nLWPOLYLINE\n8\n0\n90\n1\n70\n0\n10\n1\n20\n1\n42\n1\n210\n0\n220\n0\n230\n-1\n",
       false,
       0.0,
       1.0,
       {{-1, 1, -1, 0, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OdDbEntityPtr read = ReadEntity(c.dxf);
    std::unique_ptr<QyDbEntity> qy = Read(read.get());
    auto* polyline = QyDbPolyline::cast(qy.get());
    ASSERT_NE(polyline, nullptr);
    EXPECT_EQ(polyline->isClosed(), c.closed);
    // Starts at -1, which no case expects, so a call that does not fill it in cannot pass for a
    // width of 0.
    double width = -1;
    polyline->getConstantWidth(width);
    EXPECT_NEAR(width, c.constantWidth, kTol);
    EXPECT_EQ(polyline->normal().z, c.normalZ);
    ExpectVertices(*polyline, c.vertices);
  }
}

// Nothing is turned over in this direction: the normal stays -1 and the bulge keeps its sign,
// unlike the downward case on reading.
TEST_F(PolylineCreators, LightweightWriteTakesElevationFromTheFirstVertex) {
  QyDbPolyline polyline(QyDbPolyline::kLwPolyline);
  // The arguments after the point are bulge, start width and end width. The z of 5 is where the
  // written elevation comes from, since the polyline's elevation is not set separately.
  polyline.addVertexAt(QyGePoint3d(0, 0, 5), 0.5, 0, 2);
  polyline.addVertexAt(QyGePoint3d(4, 0, 5), 0, 0, 0);
  polyline.setClosed(true);
  polyline.setNormal(QyGeVector3d(0, 0, -1));
  polyline.setThickness(3);
  OdSmartPtr<OdDbEntity> written = Write(&polyline);
  // All checks run on the entity read back from a saved file, so they cover what the file keeps
  // and not just the object in memory.
  OdDbEntityPtr saved = SaveAndReread(written.get());
  OdDbPolylinePtr kit = OdDbPolyline::cast(saved.get());
  ASSERT_FALSE(kit.isNull());
  EXPECT_TRUE(kit->isClosed());
#ifndef KV_SERVER_FAMILY
  // The server family's polyline keeps no vertex z.
  EXPECT_DOUBLE_EQ(kit->elevation(), 5.0);
#endif
  EXPECT_EQ(kit->normal().z, -1.0);
  EXPECT_DOUBLE_EQ(kit->thickness(), 3.0);
  ASSERT_EQ(kit->numVerts(), 2u);
  double start = -1, end = -1;
  kit->getWidthsAt(0, start, end);
  EXPECT_EQ(start, 0.0);
  EXPECT_EQ(end, 2.0);
  EXPECT_DOUBLE_EQ(kit->getBulgeAt(0), 0.5);
  kit->getWidthsAt(1, start, end);
  EXPECT_EQ(start, 0.0);
  EXPECT_EQ(end, 0.0);
}

// A closed polyline at elevation 3 with three vertices. The middle one, (5, 5), carries flag 16,
// which marks a control point of the spline frame, and has extended data of its own. Once it is
// left out, the vertex (4, 0) with MYAPP is third in the file but has index 1 in the result.
const char* const k2dPolyline =
    "0\nPOLYLINE\n8\n0\n66\n1\n10\n0\n20\n0\n30\n3\n70\n1\n"
    "0\nVERTEX\n8\n0\n10\n0\n20\n0\n30\n3\n40\n1\n41\n2\n42\n0.5\n70\n0\n"
    "0\nVERTEX\n8\n0\n10\n5\n20\n5\n30\n3\n70\n16\n1001\nCONTROL\n1000\nskipped\n"
    "0\nVERTEX\n8\n0\n10\n4\n20\n0\n30\n3\n70\n0\n1001\nMYAPP\n1000\nkept\n"
    "0\nSEQEND\n8\n0\n";

TEST_F(PolylineCreators, TwoDimensionalReadLeavesOutControlVerticesAndKeepsTheElevation) {
  OdDbEntityPtr read = ReadEntity(k2dPolyline);
  // isA compares the exact class, so the test stops here if the text was not taken as a 2d
  // polyline and the later checks would be about something else.
  ASSERT_EQ(read->isA(), OdDb2dPolyline::desc());
  std::unique_ptr<QyDbEntity> qy = Read(read.get());
  auto* polyline = QyDbPolyline::cast(qy.get());
  ASSERT_NE(polyline, nullptr);
  EXPECT_TRUE(polyline->isClosed());
  ExpectVertices(*polyline, {{0, 0, 0.5, 1, 2}, {4, 0, 0, 0, 0}});
  // Both families keep the type and the elevation as every vertex's z.
  EXPECT_EQ(polyline->getType(), QyDbPolyline::k2dPolyline);
  // The vertex comparison above ignores z, hence this separate pass over the 3d points.
  for (unsigned i = 0; i < polyline->numVerts(); ++i) {
    QyGePoint3d point;
    polyline->getPointAt(i, point);
    EXPECT_DOUBLE_EQ(point.z, 3.0) << "vertex " << i;
  }
#ifndef KV_SERVER_FAMILY
  EXPECT_DOUBLE_EQ(polyline->elevation(), 3.0);
  // Vertex extended data only with the option; the index counts the vertices taken.
  EXPECT_EQ(polyline->xDataAt(1, nullptr), nullptr);
  // The same kit entity is read a second time, now with the option bits that bring vertex data
  // along. MYAPP must be at index 1; if the control vertex were counted it would be at 2, and if
  // its data leaked the name CONTROL would appear.
  std::unique_ptr<QyDbEntity> withData = Read(read.get(), 0x4800);
  auto* carried = QyDbPolyline::cast(withData.get());
  EXPECT_EQ(AppsOf(carried->xDataAt(0, nullptr)), std::vector<std::string>{});
  EXPECT_EQ(AppsOf(carried->xDataAt(1, nullptr)), std::vector<std::string>{"MYAPP"});
#endif
}

// The polyline normally gets opened through its id. When that fails the creator reports it and
// walks the vertices itself, and the outcome must be the same as in the test above: two vertices,
// the 2d type and z of 3.
TEST_F(PolylineCreators, TwoDimensionalPolylineThatDoesNotOpenIsTakenVertexByVertex) {
  OdDbEntityPtr read = ReadEntity(k2dPolyline);
  // An erased object can no longer be opened by its id, which forces the other path, while the
  // smart pointer still keeps the object usable.
  read->erase();
  // The capture has to exist before the read, as the message is written during it.
  WinDebugCapture debug;
  std::unique_ptr<QyDbEntity> qy = Read(read.get());
  // The text is matched literally, so changing the message in the creator breaks this test.
  EXPECT_TRUE(debug.Contains("Error pPolyline = sourceId.safeOpenObject(OdDb::kForWrite);"));
  auto* polyline = QyDbPolyline::cast(qy.get());
  ASSERT_NE(polyline, nullptr);
  ExpectVertices(*polyline, {{0, 0, 0.5, 1, 2}, {4, 0, 0, 0, 0}});
  EXPECT_EQ(polyline->getType(), QyDbPolyline::k2dPolyline);
  QyGePoint3d first;
  polyline->getPointAt(0u, first);
  EXPECT_DOUBLE_EQ(first.z, 3.0);
}

// Vertices of a 3d polyline have neither bulge nor width, so both are expected as 0.
TEST_F(PolylineCreators, ThreeDimensionalReadKeepsEveryVertexWithItsZ) {
  OdDbEntityPtr read = ReadEntity(
      "0\nPOLYLINE\n8\n0\n66\n1\n10\n0\n20\n0\n30\n0\n70\n8\n"
      "0\nVERTEX\n8\n0\n10\n0\n20\n0\n30\n1\n70\n32\n"
      "0\nVERTEX\n8\n0\n10\n1\n20\n2\n30\n-4\n70\n32\n1001\nMYAPP\n1070\n7\n"
      "0\nVERTEX\n8\n0\n10\n3\n20\n3\n30\n9\n70\n32\n"
      "0\nSEQEND\n8\n0\n");
  ASSERT_EQ(read->isA(), OdDb3dPolyline::desc());
  std::unique_ptr<QyDbEntity> qy = Read(read.get(), 0x4800);
  auto* polyline = QyDbPolyline::cast(qy.get());
  ASSERT_NE(polyline, nullptr);
  EXPECT_FALSE(polyline->isClosed());
  ExpectVertices(*polyline, {{0, 0, 0, 0, 0}, {1, 2, 0, 0, 0}, {3, 3, 0, 0, 0}});
  EXPECT_EQ(polyline->getType(), QyDbPolyline::k3dPolyline);
  // The heights differ and one is negative, so a polyline that kept a single elevation for all its
  // vertices could not pass.
  const double z[] = {1, -4, 9};
  for (unsigned i = 0; i < 3; ++i) {
    QyGePoint3d point;
    polyline->getPointAt(i, point);
    EXPECT_DOUBLE_EQ(point.z, z[i]) << "vertex " << i;
  }
#ifndef KV_SERVER_FAMILY
  EXPECT_EQ(AppsOf(polyline->xDataAt(1, nullptr)), std::vector<std::string>{"MYAPP"});
  // The third vertex has no extended data in the text, and stays without it even though the option
  // is on.
  EXPECT_EQ(polyline->xDataAt(2, nullptr), nullptr);
#endif
}

// The text has three mesh vertices, flag 192, and one face record, flag 128, that names them as 1,
// 2 and 3. The face record is stored as a VERTEX at the origin, so a reader that did not tell the
// two apart would produce a fourth point.
TEST_F(PolylineCreators, PolyfaceMeshBecomesAClosedFlatPolylineOfItsVertices) {
  OdDbEntityPtr read = ReadEntity(
      "0\nPOLYLINE\n8\n0\n66\n1\n10\n0\n20\n0\n30\n0\n70\n64\n71\n3\n72\n1\n"
      "0\nVERTEX\n8\n0\n10\n0\n20\n0\n30\n1\n70\n192\n"
      "0\nVERTEX\n8\n0\n10\n2\n20\n0\n30\n2\n70\n192\n"
      "0\nVERTEX\n8\n0\n10\n2\n20\n3\n30\n3\n70\n192\n"
      "0\nVERTEX\n8\n0\n10\n0\n20\n0\n30\n0\n70\n128\n71\n1\n72\n2\n73\n3\n"
      "0\nSEQEND\n8\n0\n");
  ASSERT_EQ(read->isA(), OdDbPolyFaceMesh::desc());
  std::unique_ptr<QyDbEntity> qy = Read(read.get());
  auto* polyline = QyDbPolyline::cast(qy.get());
  ASSERT_NE(polyline, nullptr);
  EXPECT_TRUE(polyline->isClosed());
  ExpectVertices(*polyline, {{0, 0, 0, 0, 0}, {2, 0, 0, 0, 0}, {2, 3, 0, 0, 0}});
  // The mesh vertices lie at z 1, 2 and 3; the result is flat, so each of them must come back as
  // 0.
  for (unsigned i = 0; i < polyline->numVerts(); ++i) {
    QyGePoint3d point;
    polyline->getPointAt(i, point);
    EXPECT_EQ(point.z, 0.0) << "vertex " << i;
  }
  // Written back it is a lightweight polyline: the faces are not carried (the flat polyface).
  OdSmartPtr<OdDbEntity> written = Write(polyline);
  EXPECT_EQ(written->isA(), OdDbPolyline::desc());
}

#ifndef KV_SERVER_FAMILY
// Every QyDbPolyline is written by the lightweight polyline creator, as the kind its type
// names; the two kinds with vertex objects keep the vertices' extended data in the file.
TEST_F(PolylineCreators, WriteFollowsThePolylineTypeAndKeepsVertexData) {
  // The closing 0 ends the argument list. One list serves all the cases and is released at the end
  // of the test, so it remains the test's own after each setXDataAt.
  resbuf* data = Kv::qyutBuildList(1001, _T("MYAPP"), 1000, _T("vertex"), 0);
  struct Case {
    QyDbPolyline::PolylineType type;
    OdRxClass* kitClass;
    // Tells whether the kind has vertex objects that can hold extended data; for the lightweight
    // kind the call that sets it is expected to fail.
    bool keepsVertexData;
  };
  const Case cases[] = {
      {QyDbPolyline::k3dPolyline, OdDb3dPolyline::desc(), true},
      {QyDbPolyline::k2dPolyline, OdDb2dPolyline::desc(), true},
      {QyDbPolyline::kLwPolyline, OdDbPolyline::desc(), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    QyDbPolyline polyline(c.type);
    // The elevation is given both here and as the z of every vertex, so the kinds that store it
    // once and the kind that stores a z per vertex must all give 2.
    polyline.setElevation(2);
    polyline.addVertexAt(QyGePoint3d(0, 0, 2), 0.25, 1, 3);
    polyline.addVertexAt(QyGePoint3d(5, 1, 2));
    polyline.addVertexAt(QyGePoint3d(6, 6, 2));
    polyline.setClosed(true);
    // Compares two truth values: success is required for the 3d and 2d kinds, and failure is
    // required for the lightweight one.
    EXPECT_EQ(polyline.setXDataAt(1, data) == Qycore::eOk, c.keepsVertexData);
    OdSmartPtr<OdDbEntity> written = Write(&polyline);
    ASSERT_FALSE(written.isNull());
    OdDbEntityPtr saved = SaveAndReread(written.get());
    ASSERT_EQ(saved->isA(), c.kitClass);
    // A lightweight polyline has no vertex objects to iterate, so its case ends here.
    if (c.kitClass == OdDbPolyline::desc()) {
      OdDbPolylinePtr lightweight = saved;
      EXPECT_EQ(lightweight->numVerts(), 3u);
      EXPECT_DOUBLE_EQ(lightweight->elevation(), 2.0);
      continue;
    }
    // The 2d and 3d polylines share this base with its vertex iterator, which lets the data checks
    // be written once for both.
    OdSmartPtr<OdDbComplexEntity> complex = saved;
    std::vector<OdDbEntityPtr> vertices;
    for (OdDbObjectIteratorPtr it = complex->vertexIterator(); !it->done(); it->step())
      vertices.push_back(it->entity());
    ASSERT_EQ(vertices.size(), 3u);
    // Only index 1 was given data, so a neighbour holding it would mean the index had shifted.
    EXPECT_TRUE(vertices[0]->xData("MYAPP").isNull());
    OdResBufPtr kept = vertices[1]->xData("MYAPP");
    ASSERT_FALSE(kept.isNull());
    // The first item of the list is the application name; the string that was stored follows it.
    EXPECT_EQ(kept->next()->getString(), OdString("vertex"));
    if (c.kitClass == OdDb2dPolyline::desc()) {
      OdDb2dPolylinePtr flat = saved;
      EXPECT_TRUE(flat->isClosed());
      EXPECT_DOUBLE_EQ(flat->elevation(), 2.0);
      OdDb2dVertexPtr first = vertices[0];
      // Bulge and widths exist only in the 2d kind, which is why they are checked in this branch,
      // on the first vertex that was given them.
      EXPECT_DOUBLE_EQ(first->bulge(), 0.25);
      EXPECT_DOUBLE_EQ(first->startWidth(), 1.0);
      EXPECT_DOUBLE_EQ(first->endWidth(), 3.0);
    } else {
      OdDb3dPolylinePtr spatial = saved;
      EXPECT_TRUE(spatial->isClosed());
      OdDb3dPolylineVertexPtr second = vertices[1];
      // The vertex (5, 1, 2) is compared whole, because each vertex of a 3d polyline stores its
      // own z.
      EXPECT_EQ(second->position().x, 5.0);
      EXPECT_EQ(second->position().y, 1.0);
      EXPECT_EQ(second->position().z, 2.0);
    }
  }
  Kv::qyutRelRb(data);
}
#endif

// A polyline read from a 2d polyline comes back as one, at its elevation.
TEST_F(PolylineCreators, TwoDimensionalPolylineRoundTrips) {
  // The temporary returned by ReadEntity lives until the end of this statement, long enough for
  // Read to use the raw pointer.
  std::unique_ptr<QyDbEntity> qy = Read(ReadEntity(k2dPolyline).get());
  OdSmartPtr<OdDbEntity> written = Write(qy.get());
  ASSERT_FALSE(written.isNull());
  OdDbEntityPtr saved = SaveAndReread(written.get());
  ASSERT_EQ(saved->isA(), OdDb2dPolyline::desc());
  OdDb2dPolylinePtr back = saved;
  EXPECT_TRUE(back->isClosed());
  EXPECT_DOUBLE_EQ(back->elevation(), 3.0);
  std::vector<double> coordinates;
  for (OdDbObjectIteratorPtr it = back->vertexIterator(); !it->done(); it->step()) {
    OdDb2dVertexPtr vertex = it->entity();
    coordinates.insert(coordinates.end(),
                       {vertex->position().x, vertex->position().y, vertex->bulge()});
  }
  // Two vertices of x, y and bulge each. The control vertex (5, 5) of the source was dropped on
  // reading and does not return.
  EXPECT_EQ(coordinates, (std::vector<double>{0, 0, 0.5, 4, 0, 0}));
}

// A polyline read from a 3d polyline comes back as one.
TEST_F(PolylineCreators, ThreeDimensionalPolylineRoundTrips) {
  // The flag 9 is 8 for a 3d polyline plus 1 for closed, so both properties have to make the trip.
  OdDbEntityPtr read = ReadEntity(
      "0\nPOLYLINE\n8\n0\n66\n1\n10\n0\n20\n0\n30\n0\n70\n9\n"
      "0\nVERTEX\n8\n0\n10\n0\n20\n0\n30\n1\n70\n32\n"
      "0\nVERTEX\n8\n0\n10\n1\n20\n2\n30\n-4\n70\n32\n"
      "0\nSEQEND\n8\n0\n");
  std::unique_ptr<QyDbEntity> qy = Read(read.get());
  OdSmartPtr<OdDbEntity> written = Write(qy.get());
  OdDbEntityPtr saved = SaveAndReread(written.get());
  OdDb3dPolylinePtr back = saved;
  EXPECT_TRUE(back->isClosed());
  std::vector<double> coordinates;
  for (OdDbObjectIteratorPtr it = back->vertexIterator(); !it->done(); it->step()) {
    const OdGePoint3d p = OdDb3dPolylineVertexPtr(it->entity())->position();
    coordinates.insert(coordinates.end(), {p.x, p.y, p.z});
  }
  // Two vertices of x, y and z each, with different heights that must not be levelled.
  EXPECT_EQ(coordinates, (std::vector<double>{0, 0, 1, 1, 2, -4}));
}

// ezdxf's lightweight polylines in planes seen from above, from below and tilted, at elevations
// and with arcs, each on a layer of its own. The dump gives, per polyline, its layer, its world
// vertices (vertices_in_wcs) and its world box (ezdxf's, which approximates arcs: within 1e-4).
const char kPlanesScript[] = R"(
import sys
import ezdxf
from ezdxf import bbox

CASES = [
    ("UP", (0, 0, 1), 0.0, [(1, 1, 0), (3, 1, 0), (3, 2, 0)], False),
    ("UP_ARCS", (0, 0, 1), 2.5, [(1, 1, 0.5), (3, 1, 0), (3, 2, -0.3)], True),
    ("DOWN", (0, 0, -1), 0.0, [(1, 0, 0), (2, 1, 0), (3, 0, 0)], False),
    ("DOWN_ARCS", (0, 0, -1), 4.0, [(1, 0, 0.5), (2, 1, -1), (3, 0, 0)], True),
    ("DOWN_BELOW", (0, 0, -1), -1.25, [(-2, 3, 0), (5, 3, 0.7), (5, -1, 0)], False),
    ("TILTED", (0, 0.6, 0.8), 1.5, [(1, 0, 0.3), (2, 1, 0), (3, 0, 0)], False),
    ("TILTED_DOWN", (0.3, -0.4, -0.866), -2.0, [(0, 0, 0), (2, 2, 0.4), (4, 0, 0)], True),
]

def make(path):
    doc = ezdxf.new("R2018")
    msp = doc.modelspace()
    for name, normal, elevation, points, closed in CASES:
        doc.layers.add(name)
        msp.add_lwpolyline(points, format="xyb", close=closed,
                           dxfattribs={"layer": name, "extrusion": normal, "elevation": elevation})
    doc.saveas(path)

def dump(path):
    doc = ezdxf.readfile(path)
    print("audit", len(doc.audit().errors))
    for e in doc.modelspace().query("LWPOLYLINE"):
        box = bbox.extents([e])
        points = list(e.vertices_in_wcs())
        print(e.dxf.layer, len(points), " ".join("%r %r %r" % tuple(p) for p in points),
              "%r %r %r" % tuple(box.extmin), "%r %r %r" % tuple(box.extmax))

{"make": make, "dump": dump}[sys.argv[1]](sys.argv[2])
)";

// A polyline in world coordinates with the two opposite corners of its box. Both the script's dump
// and the polylines read through the CAD API are brought into this form so they can be compared.
struct WorldPolyline {
  std::vector<QyGePoint3d> vertices;
  QyGePoint3d low, high;
};

// Takes the next three numbers off the stream, so the order of the calls must match the order in
// which the script prints.
QyGePoint3d ReadPoint(std::istream& in) {
  QyGePoint3d p;
  in >> p.x >> p.y >> p.z;
  return p;
}

// The dump's polylines by layer name.
std::map<std::string, WorldPolyline> ParsePlanes(const std::string& dump) {
  std::map<std::string, WorldPolyline> out;
  std::istringstream lines(dump);
  std::string line;
  // The audit line is dropped unchecked here; the test verifies it before parsing.
  std::getline(lines, line);  // the audit
  while (std::getline(lines, line)) {
    std::istringstream in(line);
    std::string name;
    int count = 0;
    in >> name >> count;
    // The layer name is the key, which works because the script gives each polyline a layer of its
    // own. Two on one layer would run together in a single entry.
    WorldPolyline& polyline = out[name];
    // The count printed after the name says how many points belong to the vertices; the two points
    // left on the line are the low and high corners of the box.
    for (int i = 0; i < count; ++i) polyline.vertices.push_back(ReadPoint(in));
    polyline.low = ReadPoint(in);
    polyline.high = ReadPoint(in);
  }
  return out;
}

// The world point of a point of the plane a normal gives, by the drawing files' rule for the
// plane's axes.
QyGePoint3d ToWorld(const QyGeVector3d& normal, const QyGePoint3d& p) {
  const double length = std::sqrt(normal.x * normal.x + normal.y * normal.y + normal.z * normal.z);
  // The formulas below need a unit normal. The script's TILTED_DOWN normal is only about 0.99998
  // long, and using that length as it is would move points by far more than 1e-9.
  const QyGeVector3d z(normal.x / length, normal.y / length, normal.z / length);
  auto cross = [](const QyGeVector3d& a, const QyGeVector3d& b) {
    return QyGeVector3d(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
  };
  // When the normal is nearly vertical, both x and y under 1/64, the world's y axis is used for
  // the cross product, otherwise its z axis; a z axis almost parallel to the normal would give a
  // vector too short to rely on. For (0, 0, -1) this makes x = (-1, 0, 0), and y below becomes (0,
  // 1, 0).
  QyGeVector3d x = std::fabs(z.x) < 1.0 / 64 && std::fabs(z.y) < 1.0 / 64
                       ? cross(QyGeVector3d(0, 1, 0), z)
                       : cross(QyGeVector3d(0, 0, 1), z);
  // The cross product is only as long as the sine of the angle between its factors, 0.6 for the
  // normal (0, 0.6, 0.8), so it has to be scaled to 1.
  const double xl = std::sqrt(x.x * x.x + x.y * x.y + x.z * x.z);
  x = QyGeVector3d(x.x / xl, x.y / xl, x.z / xl);
  const QyGeVector3d y = cross(z, x);
  // The point's z is the elevation and runs along the normal. With the normal (0, 0.6, 0.8) the
  // point (1, 0, 1.5) lands at (-1, 0.9, 1.2).
  return QyGePoint3d(x.x * p.x + y.x * p.y + z.x * p.z, x.y * p.x + y.y * p.y + z.y * p.z,
                     x.z * p.x + y.z * p.y + z.z * p.z);
}

void ExpectNear(const QyGePoint3d& a, const QyGePoint3d& b, double tolerance,
                const std::string& what) {
  EXPECT_NEAR(a.x, b.x, tolerance) << what;
  EXPECT_NEAR(a.y, b.y, tolerance) << what;
  EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

void ExpectSamePlanes(const std::map<std::string, WorldPolyline>& got,
                      const std::map<std::string, WorldPolyline>& want) {
  // Equal sizes, together with finding every wanted name below, mean that both maps hold the same
  // layers.
  ASSERT_EQ(got.size(), want.size());
  for (const auto& [name, polyline] : want) {
    SCOPED_TRACE(name);
    auto found = got.find(name);
    ASSERT_NE(found, got.end());
    // Fatal, because the loop indexes both lists by the same i.
    ASSERT_EQ(found->second.vertices.size(), polyline.vertices.size());
    for (std::size_t i = 0; i < polyline.vertices.size(); ++i)
      ExpectNear(found->second.vertices[i], polyline.vertices[i], 1e-9,
                 "vertex " + std::to_string(i));
    ExpectNear(found->second.low, polyline.low, 1e-9, "box low");
    ExpectNear(found->second.high, polyline.high, 1e-9, "box high");
  }
}

// Built on BridgeTest and not on CreatorTest, because whole files are read and saved here instead
// of single entities.
class PolylinePlanes : public bridgetest::BridgeTest {};

// A read keeps every world point, the elevation among them, and draws the polyline where it
// was: the CAD API's polylines lie in the world's plane, so one seen from below is taken up
// with its x, elevation and arcs mirrored, and its box in world coordinates is ezdxf's. A
// tilted polyline keeps its plane (the CAD API has no box for it in the world). A save gives
// ezdxf the same world vertices and the same box.
TEST_F(PolylinePlanes, ReadAndSaveKeepEveryWorldPointAndTheBox) {
  if (!bridgetest::HaveEzdxf()) GTEST_SKIP() << "ezdxf is not installed";
  kvtest::TempFolder folder("planes");
  const std::string script = folder.Write("planes.py", kPlanesScript);
  const std::string original = folder / "original.dxf";
  const std::string dump = bridgetest::MakeAndDump(script, original);
  // Searching backwards from position 0 can match only at the very start, so this asks whether the
  // dump begins with a clean audit. The whole dump is printed if it does not.
  ASSERT_EQ(dump.rfind("audit 0\n", 0), 0u) << dump;
  const std::map<std::string, WorldPolyline> want = ParsePlanes(dump);
  // One entry for each case in the script; adding a case there means changing this number.
  ASSERT_EQ(want.size(), 7u);

  ASSERT_TRUE(ReadFileIntoQyDb(original));
  std::map<std::string, WorldPolyline> got;
  for (const QyDbObjectId& id : bridgetest::ModelSpaceEntities(qyDb.get())) {
    QyDbObjectPointer<QyDbPolyline> polyline(id, QyDb::kForRead);
    ASSERT_EQ(polyline.openStatus(), Qycore::eOk);
    // The layer name ties the polyline read to its entry in the dump.
    const std::string name = KvOdText::ToUtf8(polyline->layerEx().GetString());
    const QyGeVector3d normal = polyline->normal();
    WorldPolyline& world = got[name];
    for (unsigned i = 0; i < polyline->numVerts(); ++i) {
      QyGePoint3d point;
      polyline->getPointAt(i, point);
      // Points go to the world through the polyline's own normal, so a turned and an unturned form
      // agree. In DOWN_ARCS the file's point (1, 0) at elevation 4 under the normal (0, 0, -1) is
      // the world point (-1, 0, -4), and the read polyline must give the same under the normal (0,
      // 0, 1).
      world.vertices.push_back(ToWorld(normal, point));
    }
    // Only a polyline in the world's plane has its world box in the CAD API; the others are
    // given ezdxf's so that the comparison passes over them.
    const auto& expected = want.at(name);
    world.low = expected.low;
    world.high = expected.high;
    // The prefix covers both TILTED and TILTED_DOWN. They skip the checks of normal and box, but
    // their vertices have already been collected and are compared below.
    if (name.rfind("TILTED", 0) == 0) continue;
    EXPECT_EQ(normal.z, 1.0) << name;
    QyDbExtents box;
    ASSERT_EQ(polyline->getGeomExtents(box), Qycore::eOk);
    // The expected z is put in place of the box's own, so only x and y are compared. The tolerance
    // is 1e-4 because ezdxf approximates the arcs.
    ExpectNear(QyGePoint3d(box.minPoint().x, box.minPoint().y, expected.low.z), expected.low, 1e-4,
               name + " box low");
    ExpectNear(QyGePoint3d(box.maxPoint().x, box.maxPoint().y, expected.high.z), expected.high,
               1e-4, name + " box high");
  }
  // The boxes in got were copied from want, so this call in effect compares the layers and the
  // vertices.
  ExpectSamePlanes(got, want);

  const std::string saved = folder / "saved.dxf";
  ASSERT_TRUE(SaveQyDbAsDxf(saved));
  // Only the dump step is run; the make step would overwrite the saved file with a fresh drawing.
  const std::string savedDump = bridgetest::RunPythonFile(script, {"dump", saved});
  ASSERT_EQ(savedDump.rfind("audit 0\n", 0), 0u) << savedDump;
  // Both boxes now come from ezdxf with the same approximation of arcs, so 1e-9 holds for them
  // too, and the tilted polylines are included.
  ExpectSamePlanes(ParsePlanes(savedDump), want);
}

}  // namespace
