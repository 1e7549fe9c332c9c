/*
 * Exercises the web entities from class registration to drawing. The fixture starts the CAD
 * runtime and registers the classes before each test, which the entities need before they are
 * created. Several tests write an entity with dwgOutFields, rewind the filer and read into a
 * second entity that already holds other data, so that leftovers show. The drawing tests pass an
 * RqEntityDrawBuffers set to OnCreate3D and inspect the arrays of its current buffer.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cadapi/global/KvInitArx.h"
#include "cadapi/runtime/KvRxGlobal.h"
#include "cadapi/runtime/QyRxClass.h"
#include "web/webentity/RqDbEntities.h"
#include "web/webentity/RqEntityDrawBuffer.h"
#include "web/webentity/tests/RecordingFiler.h"

namespace {

class RqDbEntitiesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Kv::InitArx(0, nullptr);
    // Runs before each test, so registration is repeated within one process and has to succeed
    // again. A failed assertion here keeps the test body from running.
    ASSERT_TRUE(Rq::InitRqEntity());
  }
};

// The entities are database objects: they come from and go back to the object pool.
template <class T>
struct PoolDelete {
  void operator()(T* object) const { delete object; }
};
// Frees the entity when the test ends, also when an ASSERT returns early.
template <class T>
using Owned = std::unique_ptr<T, PoolDelete<T>>;

TEST_F(RqDbEntitiesTest, ClassesAreRegisteredOnceUnderTheirParents) {
  // One row per class. The two with creates false, RqDb3dEntity and RqDbLinear, serve as parents
  // of other rows, and create() gives null for them.
  const struct {
    const char* name;
    const char* parent;
    const char* dxfName;
    short fileId;
    bool creates;
  } rows[] = {
      {"RqDb3dEntity", "QyDbEntity", "", 200, false},
      {"RqDbBlockRecord", "QyDbObject", "", 201, true},
      {"RqDbBlockReference", "RqDb3dEntity", "", 203, true},
      {"RqDbLinear", "RqDb3dEntity", "3DLINEAR", 206, false},
      {"RqDbCircle", "RqDbLinear", "3DCIRCLE", 204, true},
      {"RqDbLine", "RqDbLinear", "3DLINE", 205, true},
      {"RqDbMesh", "RqDb3dEntity", "3DMESH", 207, true},
      {"RqDbPolyline", "RqDbLinear", "3DPOLYLINE", 208, true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    QyRxClass* cls = Kv::ClassDictionaryAt(CString(row.name));
    ASSERT_NE(cls, nullptr);
    // Lookup by file id must lead to the same class object as lookup by name.
    EXPECT_EQ(Kv::ClassDictionaryAt(row.fileId), cls);
    ASSERT_NE(cls->GetParent(), nullptr);
    EXPECT_EQ(CString(cls->GetParent()->name()), CString(row.parent));
    EXPECT_EQ(CString(cls->DXF0()), CString(row.dxfName));
    EXPECT_EQ(cls->GetFileId(), row.fileId);
    EXPECT_TRUE(cls->IsSetModifyFlag());
    EXPECT_FALSE(cls->isDynamicRegen());
    QyRxObject* made = cls->create();
    EXPECT_EQ(made != nullptr, row.creates);
    if (made != nullptr) {
      // The object made must report this very class, not its parent.
      EXPECT_EQ(made->isA(), cls);
      delete made;
    }
  }
  // A second start-up keeps the classes.
  QyRxClass* circle = RqDbCircle::desc();
  EXPECT_TRUE(Rq::InitRqEntity());
  // Comparing pointers shows that the class object was kept and not replaced by an equal one.
  EXPECT_EQ(RqDbCircle::desc(), circle);
  EXPECT_EQ(Kv::ClassDictionaryAt(CString("RqDbCircle")), circle);

  Owned<RqDbCircle> c(new RqDbCircle());
  // A cast succeeds for the class's ancestors and gives null for a sibling class or a null
  // pointer.
  EXPECT_NE(RqDbLinear::cast(c.get()), nullptr);
  EXPECT_NE(RqDb3dEntity::cast(c.get()), nullptr);
  EXPECT_EQ(RqDbLine::cast(c.get()), nullptr);
  EXPECT_EQ(RqDbCircle::cast(nullptr), nullptr);
}

TEST_F(RqDbEntitiesTest, NewEntitiesStartAtTheOrigin) {
  Owned<RqDbLine> line(new RqDbLine());
  EXPECT_EQ(line->GetStartPoint().x, 0);
  EXPECT_EQ(line->GetEndPoint().z, 0);
  const RqColor black = line->GetColor();
  EXPECT_EQ(black.red, 0);
  EXPECT_EQ(black.green, 0);
  EXPECT_EQ(black.blue, 0);
  EXPECT_EQ(line->GetMaterial(), "");
  std::vector<RqGeSamplePoint> samples;
  line->OnShowSamplePoints(samples);
  // A new line already holds both its end points, unlike a new polyline, which starts with none.
  EXPECT_EQ(samples.size(), 2u);

  Owned<RqDbCircle> circle(new RqDbCircle());
  EXPECT_EQ(circle->GetCenter().x, 0);
  EXPECT_EQ(circle->GetCenter().y, 0);
  EXPECT_EQ(circle->GetRadius(), 1.0f);

  Owned<RqDbPolyline> polyline(new RqDbPolyline());
  EXPECT_EQ(polyline->GetPointCount(), 0);
  RqGePoint p;
  // With no points even index 0 is out of range, so the calls return false.
  EXPECT_FALSE(polyline->GetPointAt(0, p));
  EXPECT_FALSE(polyline->SetBulgeAt(0, 1));
}

TEST_F(RqDbEntitiesTest, CircleIsStoredAsVersionMaterialCountCentreAndRadius) {
  Owned<RqDbCircle> circle(new RqDbCircle());
  circle->SetCenter(RqGePoint(1.5f, -2, 3));
  circle->SetRadius(4.25f);
  RecordingFiler filer;
  ASSERT_EQ(circle->dwgOutFields(&filer), Qycore::eOk);
  // The count is 1 because a circle is a curve of one point: the point is its centre and the float
  // stored after it, the point's bulge, is the radius.
  EXPECT_EQ(filer.WebData(),
            (std::vector<std::string>{"writeInt8 1", "writeString \"\"", "writeInt 1",
                                      "write3dPoint3d 1.5 -2 3", "writeFloat 4.25"}));
  filer.Rewind();
  // A new circle has radius 1 and its centre at the origin, so the values below can only come from
  // the filer.
  Owned<RqDbCircle> back(new RqDbCircle());
  ASSERT_EQ(back->dwgInFields(&filer), Qycore::eOk);
  EXPECT_EQ(back->GetCenter().x, 1.5f);
  EXPECT_EQ(back->GetCenter().y, -2.0f);
  EXPECT_EQ(back->GetCenter().z, 3.0f);
  EXPECT_EQ(back->GetRadius(), 4.25f);
}

TEST_F(RqDbEntitiesTest, ReadingALinearEntityReplacesItsPoints) {
  Owned<RqDbPolyline> stored(new RqDbPolyline());
  stored->AddPoint(RqGePoint(1, 1, 0), 0.5f);
  stored->AddPoint(RqGePoint(2, 2, 0), 0);
  stored->AddPoint(RqGePoint(3, 3, 0), -1);
  stored->SetMaterial("Steel");
  QyDbDwgFiler filer;
  ASSERT_EQ(stored->dwgOutFields(&filer), Qycore::eOk);
  filer.Rewind();

  Owned<RqDbPolyline> target(new RqDbPolyline());
  // Five points of nines against three stored: anything left over would show in the count or the
  // values.
  for (int i = 0; i < 5; ++i) target->AddPoint(RqGePoint(9, 9, 9), 9);
  ASSERT_EQ(target->dwgInFields(&filer), Qycore::eOk);
  ASSERT_EQ(target->GetPointCount(), 3);
  RqGePoint p;
  float bulge = 0;
  ASSERT_TRUE(target->GetPointAt(2, p));
  ASSERT_TRUE(target->GetBulgeAt(0, bulge));
  EXPECT_EQ(p.x, 3);
  EXPECT_EQ(bulge, 0.5f);
  EXPECT_EQ(target->GetMaterial(), "Steel");

  target->Reset();
  EXPECT_EQ(target->GetPointCount(), 0);
}

// Stored data whose point count says more than the data holds (damaged data) gives no points
// rather than a read that runs for as long as the count says.
TEST_F(RqDbEntitiesTest, ADamagedPointCountReadsNoPoints) {
  class DamagingFiler : public QyDbDwgFiler {
   public:
    Qycore::ErrorStatus readInt(int* value) override {
      const Qycore::ErrorStatus status = QyDbDwgFiler::readInt(value);
      // Changes any integer 3 that is read, so the entity below must hold exactly three points for
      // its count to be hit.
      if (*value == 3) *value = 1000000000;
      return status;
    }
  };
  Owned<RqDbPolyline> stored(new RqDbPolyline());
  for (int i = 0; i < 3; ++i) stored->AddPoint(RqGePoint(1, 1, 1), 0);
  DamagingFiler filer;
  ASSERT_EQ(stored->dwgOutFields(&filer), Qycore::eOk);
  filer.Rewind();
  Owned<RqDbPolyline> target(new RqDbPolyline());
  target->AddPoint(RqGePoint(9, 9, 9), 0);
  // An impossible count is not reported as an error: the status stays eOk, and the point added
  // before is gone too.
  ASSERT_EQ(target->dwgInFields(&filer), Qycore::eOk);
  EXPECT_EQ(target->GetPointCount(), 0);
}

TEST_F(RqDbEntitiesTest, CloneCopiesTheWebData) {
  Owned<RqDbCircle> circle(new RqDbCircle());
  circle->SetCenter(RqGePoint(7, 8, 9));
  circle->SetRadius(0.5f);
  circle->SetMaterial("Glass");
  circle->SetColor(RqColor::Red);
  // Clone returns a pointer to the base class, which owns the copy here; the cast below only gives
  // a typed view of it.
  Owned<RqDb3dEntity> copy(circle->Clone());
  ASSERT_NE(copy, nullptr);
  RqDbCircle* copied = RqDbCircle::cast(copy.get());
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->GetCenter().y, 8);
  EXPECT_EQ(copied->GetRadius(), 0.5f);
  EXPECT_EQ(copied->GetMaterial(), "Glass");
  EXPECT_EQ(copied->GetColor().ToColorIndex(), 1);
  // GetColorIndex is compared with the source's as well, beside the web colour checked above.
  EXPECT_EQ(copied->GetColorIndex(), circle->GetColorIndex());
}

TEST_F(RqDbEntitiesTest, SamplePointsShowAndMoveCurvePoints) {
  Owned<RqDbPolyline> polyline(new RqDbPolyline());
  for (int i = 0; i < 3; ++i) polyline->AddPoint(RqGePoint(float(i), float(2 * i), 0), 0);
  // One sample is there already, so three points give 1 + 3 = 4, and point i is found at samples[i
  // + 1].
  std::vector<RqGeSamplePoint> samples(1);
  ASSERT_TRUE(polyline->OnShowSamplePoints(samples));
  ASSERT_EQ(samples.size(), 4u);
  EXPECT_EQ(samples[0].index, -1);  // the list is not emptied
  for (int i = 0; i < 3; ++i) {
    const RqGeSamplePoint& s = samples[size_t(i) + 1];
    EXPECT_EQ(s.index, i);
    EXPECT_EQ(s.point.y, float(2 * i));
    EXPECT_EQ(s.colour.blue, 1.0f);
    EXPECT_EQ(s.colour.red, 0.0f);
    EXPECT_EQ(s.type, RqGeSamplePoint::kPoint);
  }
  // The index picks the point to move: point 1 goes from (1, 2, 0) to (5, 5, 5).
  EXPECT_TRUE(polyline->OnSetSamplePoint(
      RqGeSamplePoint(1, RqGePoint(5, 5, 5), RqColor::Red, RqGeSamplePoint::kPoint)));
  RqGePoint moved;
  polyline->GetPointAt(1, moved);
  EXPECT_EQ(moved.x, 5);
  // A sample the curve does not hold moves nothing and says so.
  EXPECT_FALSE(polyline->OnSetSamplePoint(RqGeSamplePoint(RqGePoint(1, 1, 1))));
  // Index 3 is one past the last of the three points.
  EXPECT_FALSE(polyline->OnSetSamplePoint(
      RqGeSamplePoint(3, RqGePoint(), RqColor::Blue, RqGeSamplePoint::kPoint)));
}

TEST_F(RqDbEntitiesTest, MeshGoesInAfterTheVerticesOfTheCurrentBuffer) {
  RqEntityDrawBuffers set(false);
  // Occupies vertices 0 to 9, so the mesh's own vertices start at 10.
  for (int i = 0; i < 10; ++i) set.AddPoint(RqGePoint(float(i), 0, 0));
  Owned<RqDbMesh> mesh(new RqDbMesh());
  mesh->AddVertex(RqGePoint(0, 0, 1), RqGeVector(0, 0, 1));
  mesh->AddVertex(RqGePoint(1, 0, 1), RqGeVector(0, 1, 0));
  mesh->AddVertex(RqGePoint(0, 1, 1), RqGeVector(1, 0, 0));
  // These indices count from the mesh's own first vertex. Drawing has to add the number of
  // vertices already in the buffer, so 0, 1, 2 become 10, 11, 12; otherwise the triangle would use
  // the vertices put in above.
  for (int k : {0, 1, 2}) mesh->AddIndex(k);

  // Through the stored form first, so that the lists survive it.
  QyDbDwgFiler filer;
  ASSERT_EQ(mesh->dwgOutFields(&filer), Qycore::eOk);
  filer.Rewind();
  Owned<RqDbMesh> back(new RqDbMesh());
  // This vertex must vanish on reading: 10 + 3 gives the 13 expected below, while a leftover would
  // make it 14.
  back->AddVertex(RqGePoint(9, 9, 9), RqGeVector(9, 9, 9));
  ASSERT_EQ(back->dwgInFields(&filer), Qycore::eOk);

  ASSERT_TRUE(back->OnCreate3D(&set));
  RqEntityDrawBuffer* buffer = set.chageBuffer();
  ASSERT_EQ(buffer->GetPointCount(), 13);
  int bytes = 0;
  const int* indices = buffer->GetIndexBuffer(bytes);
  // Three int32 indices of 4 bytes each.
  ASSERT_EQ(bytes, 12);
  EXPECT_EQ(std::vector<int>(indices, indices + 3), (std::vector<int>{10, 11, 12}));
  const float* v = buffer->GetPointsBuffer(bytes);
  // A vertex takes 8 floats, so vertex 10 starts at float 80; offsets 0 to 2 are its position and
  // 3 to 5 its normal.
  EXPECT_EQ(v[10 * 8 + 2], 1.0f);  // z of the mesh's first vertex
  EXPECT_EQ(v[10 * 8 + 5], 1.0f);  // its normal's z
  EXPECT_EQ(v[11 * 8 + 4], 1.0f);
  EXPECT_EQ(v[12 * 8 + 3], 1.0f);
  // The last vertex from before the mesh keeps the zero normal AddPoint gave it.
  EXPECT_EQ(v[9 * 8 + 5], 0.0f);
}

TEST_F(RqDbEntitiesTest, WhatEachClassDrawsIntoBuffers) {
  // A 2-D set: a segment is x1, y1, x2, y2, so one line takes 4 floats or 16 bytes.
  RqEntityDrawBuffers set(true);
  Owned<RqDbLine> line(new RqDbLine());
  line->SetStartPoint(RqGePoint(1, 2, 0));
  line->SetEndPoint(RqGePoint(3, 4, 0));
  EXPECT_TRUE(line->OnCreate3D(&set));
  int bytes = 0;
  const float* s = set.chageBuffer()->GetCurvePointsBuffer(bytes);
  ASSERT_EQ(bytes, 16);
  EXPECT_EQ(std::vector<float>(s, s + 4), (std::vector<float>{1, 2, 3, 4}));

  Owned<RqDbBlockReference> reference(new RqDbBlockReference());
  // A new block reference returns false and adds no segment, so the length below is still the
  // line's 16 bytes.
  EXPECT_FALSE(reference->OnCreate3D(&set));
  set.chageBuffer()->GetCurvePointsBuffer(bytes);
  EXPECT_EQ(bytes, 16);
}

TEST_F(RqDbEntitiesTest, SetupForEntityTakesColourMaterialAndLayer) {
  Owned<RqDbCircle> circle(new RqDbCircle());
  circle->SetColor(RqColor::Red);
  circle->SetMaterial("Brick");
  RqEntityDrawBuffers set(false);
  set.setupForEntity(circle.get(), 77);
  EXPECT_EQ(set.GetColorIndex(), 1);
  EXPECT_EQ(set.GetMaterial(), "Brick");
  EXPECT_EQ(set.GetLayer(), 77u);
  ASSERT_TRUE(circle->OnCreate3D(&set));
  // The set starts with a buffer for colour 7, no material and layer 0; the entity's key (1,
  // Brick, 77) adds the second. Drawing makes no further one.
  ASSERT_EQ(set.getBuffers().size(), 2u);
  const RqEntityDrawBuffer* filled = set.chageBuffer();
  EXPECT_EQ(filled->GetColorIndex(), 1);
  EXPECT_EQ(filled->GetMaterial(), "Brick");
  EXPECT_FALSE(filled->isEmpty());
  // Layer 0 means the entity's own layer: none here, whose handle is 0.
  set.setupForEntity(circle.get(), 0);
  EXPECT_EQ(set.GetLayer(), 0u);
  // Only the layer differs, yet (1, Brick, 0) is a new key and gets a buffer of its own.
  EXPECT_EQ(set.getBuffers().size(), 3u);
  // A null entity leaves the key alone, so the layer stays 0 and does not become 5.
  set.setupForEntity(nullptr, 5);
  EXPECT_EQ(set.GetLayer(), 0u);
}

}  // namespace
