// Rows over entities: sameness of merged rows, writes to every row, the colour meter, and rows
// whose provider does not know the property.
#include <gtest/gtest.h>

#include <cmath>

#include "cadapi/entities/QyDbCircle.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/entities/QyDbPolyline.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/runtime/QyRxClass.h"
#include "plugins/propedit/CObjectPropertyDatas.h"
#include "plugins/propedit/CObjectPropertyQyDbCircle.h"
#include "plugins/propedit/CObjectPropertyQyDbLine.h"
#include "plugins/propedit/CObjectPropertyQyDbPolyine.h"
#include "cadapi/editor/KvDocArx.h"
#include "plugins/propedit/tests/MeterRecorder.h"
#include "plugins/propedit/tests/PropEditTestSupport.h"

using namespace KvPropEdit;

class RowTest : public PropEditTest {
 protected:
  // A row of the provider's property; deleted by the test or by the multi-row.
  CObjectPropertyData* RowOf(QyDbObjectId id, const CObjectPropertyQyDbEntity& provider,
                             QyRxClass* owner, int propertyId, int kind) {
    return new CObjectPropertyData(propertyId, kind, 1, owner, id, &provider, false);
  }
  QyDbObjectId AddCircle(double r) {
    return Add(new QyDbCircle(QyGePoint3d(0, 0, 0), QyGeVector3d::kZAxis, r));
  }
  QyDbObjectId AddSquare() {
    auto* pl = new QyDbPolyline();
    for (unsigned i = 0; i < 4; ++i)
      pl->addVertexAt(i, QyGePoint2d(i == 1 || i == 2 ? 1 : 0, i >= 2 ? 1 : 0));
    return Add(pl);
  }
  CObjectPropertyQyDbCircle circles;
  CObjectPropertyQyDbLine lines;
  CObjectPropertyQyDbPolyine polylines;
  CObjectPropertyQyDbEntity entities;
};

TEST_F(RowTest, SameValueByKind) {
  const double r = 3.0;
  const QyDbObjectId a = AddCircle(r);
  const QyDbObjectId b = AddCircle(std::nextafter(r, 4.0));
  const QyDbObjectId c = AddCircle(r);
  // A single row is the same whatever its kind.
  std::unique_ptr<CObjectPropertyData> single(
      RowOf(a, polylines, QyDbPolyline::desc(), 0, kKindVertices));
  EXPECT_TRUE(single->IsSameValue() && single->IsSameX() && single->IsSameY() && single->IsSameZ());
  // Reals are compared exactly: the last bit counts.
  CObjectPropertyDatas radii({RowOf(a, circles, QyDbCircle::desc(), 1, kKindReal),
                              RowOf(b, circles, QyDbCircle::desc(), 1, kKindReal)});
  EXPECT_FALSE(radii.IsSameValue());
  CObjectPropertyDatas equal({RowOf(a, circles, QyDbCircle::desc(), 1, kKindReal),
                              RowOf(c, circles, QyDbCircle::desc(), 1, kKindReal)});
  EXPECT_TRUE(equal.IsSameValue());
  // Two identical polylines' vertices still vary.
  const QyDbObjectId p = AddSquare();
  const QyDbObjectId q = AddSquare();
  CObjectPropertyDatas vertices({RowOf(p, polylines, QyDbPolyline::desc(), 0, kKindVertices),
                                 RowOf(q, polylines, QyDbPolyline::desc(), 0, kKindVertices)});
  EXPECT_FALSE(vertices.IsSameValue());
  EXPECT_EQ(vertices.GetInt(), 4);
}

TEST_F(RowTest, PointsWithinToleranceAndOneAxis) {
  const QyDbObjectId a = AddLine(0, 0, 5, 5);
  const QyDbObjectId near = AddLine(1e-12, 0, 6, 6);
  const QyDbObjectId onlyY = AddLine(0, 2, 7, 7);
  CObjectPropertyDatas close({RowOf(a, lines, QyDbLine::desc(), 0, kKindPoint),
                              RowOf(near, lines, QyDbLine::desc(), 0, kKindPoint)});
  EXPECT_TRUE(close.IsSameValue());
  CObjectPropertyDatas apart({RowOf(a, lines, QyDbLine::desc(), 0, kKindPoint),
                              RowOf(onlyY, lines, QyDbLine::desc(), 0, kKindPoint)});
  EXPECT_FALSE(apart.IsSameValue());
  EXPECT_TRUE(apart.IsSameX());
  EXPECT_FALSE(apart.IsSameY());
  EXPECT_TRUE(apart.IsSameZ());
  // Writing one coordinate reaches both lines and keeps the others.
  apart.SetCoordinate(9, 1);
  EXPECT_TRUE(apart.IsSameValue());
  EXPECT_EQ(apart.rows[1]->GetPoint(), QyGePoint3d(0, 9, 0));
  apart.SetCoordinate(4, 3);
  EXPECT_EQ(apart.rows[0]->GetPoint(), QyGePoint3d(0, 9, 0));
}

TEST_F(RowTest, UnknownPropertiesAndIds) {
  const QyDbObjectId a = AddLine(0, 0, 1, 0);
  std::unique_ptr<CObjectPropertyData> unknown(RowOf(a, lines, QyDbLine::desc(), 42, kKindPoint));
  EXPECT_EQ(unknown->GetPoint(), QyGePoint3d::kOrigin);
  EXPECT_EQ(unknown->GetString(), CString());
  EXPECT_EQ(unknown->GetDouble(), 0.0);
  CString name = L"as before", description = L"too";
  unknown->GetNameAndDescription(name, description);
  EXPECT_EQ(name, CString(L"as before"));
  // The name is found in the base class's table.
  std::unique_ptr<CObjectPropertyData> layer(RowOf(a, lines, QyDbEntity::desc(), 2, kKindLayer));
  layer->GetNameAndDescription(name, description);
  EXPECT_EQ(name, CString(L"图层"));
  EXPECT_EQ(description, CString(L"修改对象的图层"));

  const QyDbObjectId b = AddLine(0, 0, 2, 0);
  const QyDbObjectId c = AddLine(0, 0, 3, 0);
  CObjectPropertyDatas three({RowOf(a, lines, QyDbLine::desc(), 0, kKindPoint),
                              RowOf(b, lines, QyDbLine::desc(), 0, kKindPoint),
                              RowOf(c, lines, QyDbLine::desc(), 0, kKindPoint)});
  QyArray<QyDbObjectId> ids;
  ids.append(c);
  three.CollectObjectIds(ids);
  ASSERT_EQ(ids.length(), 4);
  EXPECT_TRUE(ids[0] == c && ids[1] == a && ids[2] == b && ids[3] == c);
}

TEST_F(RowTest, ColourOfManyEntitiesUnderTheMeter) {
  std::vector<CObjectPropertyData*> rows;
  std::vector<CObjectPropertyData*> layers;
  for (int i = 0; i < 500; ++i) {
    const QyDbObjectId id = AddLine(0, i, 1, i);
    rows.push_back(RowOf(id, entities, QyDbEntity::desc(), 1, kKindColor));
    layers.push_back(RowOf(id, entities, QyDbEntity::desc(), 2, kKindLayer));
  }
  CObjectPropertyDatas colour(rows);
  CObjectPropertyDatas layer(layers);
  EXPECT_TRUE(colour.IsSameValue());
  QyCmColor green;
  green.setColorIndex(3);
  {
    MeterRecorder recorder(doc->GetInformationFace());
    colour.SetColor(green);
    EXPECT_EQ(recorder.meters, (std::vector<std::pair<std::string, uint32_t>>{
                                   {CStringA(L"修改对象颜色..").GetString(), 500}}));
    EXPECT_TRUE(recorder.Restored());
  }
  EXPECT_TRUE(colour.IsSameValue());
  EXPECT_EQ(colour.rows[499]->GetColor().colorIndex(), 3);
  rows[7]->SetColor(QyCmColor());
  EXPECT_FALSE(colour.IsSameValue());
  MeterRecorder recorder(doc->GetInformationFace());
  layer.SetString(L"0");
  EXPECT_TRUE(layer.IsSameValue());
  EXPECT_TRUE(recorder.meters.empty());
}

// The basic rows compare the shown texts even where the entities' numbers differ: a normal a
// hair off the Z axis reads as the Z axis, a negative zero keeps its sign in the text, and the
// last entity read leaves nothing behind for the next.
TEST_F(RowTest, NormalsCompareByTheirTexts) {
  struct Case {
    const char* why;
    QyGeVector3d first, second;
    bool same;
  };
  const Case cases[] = {
      {"both the Z axis", QyGeVector3d(0, 0, 1), QyGeVector3d(0, 0, 1), true},
      {"a hair off the Z axis", QyGeVector3d(0, 0, 1), QyGeVector3d(1e-9, 0, 1), true},
      {"a negative zero", QyGeVector3d(0, 0, 1), QyGeVector3d(-0.0, 0, 1), false},
      {"the X axis", QyGeVector3d(0, 0, 1), QyGeVector3d(1, 0, 0), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    auto* first = new QyDbLine(QyGePoint3d(0, 0, 0), QyGePoint3d(1, 0, 0));
    auto* second = new QyDbLine(QyGePoint3d(0, 0, 0), QyGePoint3d(1, 0, 0));
    first->QyDbEntity::setNormal(c.first);
    second->QyDbEntity::setNormal(c.second);
    const QyDbObjectId a = Add(first);
    const QyDbObjectId b = Add(second);
    CObjectPropertyDatas normals({RowOf(a, lines, QyDbEntity::desc(), 5, kKindText),
                                  RowOf(b, lines, QyDbEntity::desc(), 5, kKindText)});
    EXPECT_EQ(normals.rows[0]->GetString() == normals.rows[1]->GetString(), c.same)
        << CStringA(normals.rows[1]->GetString()).GetString();
    EXPECT_EQ(normals.IsSameValue(), c.same);
  }
}

// Rows taken from their storage while others are given back keep their own values, over more
// rows than one block holds, and again after every row was given back.
TEST(RowStorageTest, RowsKeepTheirValuesWhileOthersGoAndCome) {
  for (int round = 0; round < 2; ++round) {
    std::vector<CObjectPropertyData*> rows;
    for (int i = 0; i < 10000; ++i)
      rows.push_back(new CObjectPropertyData(i, 1040, 1, nullptr, QyDbObjectId(), nullptr, false));
    for (size_t i = 0; i < rows.size(); i += 2) {
      delete rows[i];
      rows[i] = nullptr;
    }
    for (size_t i = 0; i < rows.size(); i += 2)
      rows[i] = new CObjectPropertyData(-static_cast<int>(i), 1010, 2, nullptr, QyDbObjectId(),
                                        nullptr, true);
    for (size_t i = 0; i < rows.size(); ++i) {
      const bool remade = i % 2 == 0;
      EXPECT_EQ(rows[i]->propertyId, remade ? -static_cast<int>(i) : static_cast<int>(i));
      EXPECT_EQ(rows[i]->GetKind(), remade ? 1010 : 1040);
      EXPECT_EQ(rows[i]->IsReadOnly(), remade);
    }
    // Every row of the first block given back while the later ones stay: new rows come from
    // it again and the others keep theirs.
    for (size_t i = 1; i < 5001; i += 2) {
      delete rows[i];
      rows[i] = new CObjectPropertyData(static_cast<int>(i), 1040, 1, nullptr, QyDbObjectId(),
                                        nullptr, false);
    }
    for (size_t i = 0; i < 5000; i += 2) delete rows[i];
    for (size_t i = 0; i < 5000; i += 2)
      rows[i] = new CObjectPropertyData(-static_cast<int>(i), 1010, 2, nullptr, QyDbObjectId(),
                                        nullptr, true);
    for (size_t i = 0; i < rows.size(); ++i) {
      const bool remade = i % 2 == 0;
      EXPECT_EQ(rows[i]->propertyId, remade ? -static_cast<int>(i) : static_cast<int>(i));
      EXPECT_EQ(rows[i]->IsReadOnly(), remade);
    }
    // A multi-row is larger than a row and takes the rows it merges with it.
    auto* merged = new CObjectPropertyDatas({rows[0], rows[1]});
    delete merged;
    for (size_t i = 2; i < rows.size(); ++i) delete rows[i];
  }
}
