// The dimension variables: the override section in the extended data, the style behind it,
// the arrowheads by name with their pending names, and the accessors by group code.
#include <vector>

#include "cadapi/database/QyDbDimStyleTable.h"
#include "cadapi/dimension/QyDbRotatedDimension.h"
#include "cadapi/dimension/tests/DimensionTestSupport.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/runtime/QyDbObjectPointer.h"

namespace {

using DimensionVariables = DimensionTest;

// One node of an extended-data chain as group code and value text.
struct Node {
  int code;
  CString value;
};

std::vector<Node> Nodes(const QyDbEntity& entity) {
  std::vector<Node> nodes;
  resbuf* chain = entity.xData(_T("ACAD"));
  for (resbuf* n = chain; n != nullptr; n = n->rbnext) {
    CString value;
    switch (Kv::DXFToType(n->restype)) {
      case 5005:
        value = n->resval.rstring;
        break;
      case 5003:
        value.Format(_T("%d"), n->resval.rint);
        break;
      case 5001:
        value.Format(_T("%g"), n->resval.rreal);
        break;
      default:
        value = _T("?");
    }
    nodes.push_back({n->restype, value});
  }
  Kv::qyutRelRb(chain);
  return nodes;
}

void ExpectNodes(const QyDbEntity& entity, const std::vector<Node>& want) {
  const std::vector<Node> got = Nodes(entity);
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(got[i].code, want[i].code);
    EXPECT_EQ(got[i].value, want[i].value);
  }
}

TEST_F(DimensionVariables, OneOverrideMakesExactlyTheSectionAndNewerPairsGoFirst) {
  QyDbRotatedDimension dim;
  ASSERT_EQ(dim.setDimasz(5.0), Qycore::eOk);
  ExpectNodes(dim, {{1001, _T("ACAD")},
                    {1000, _T("DSTYLE")},
                    {1002, _T("{")},
                    {1070, _T("41")},
                    {1040, _T("5")},
                    {1002, _T("}")}});
  EXPECT_EQ(dim.dimasz(), 5.0);
  dim.setDimtad(1);
  dim.setDimasz(2.5);
  ExpectNodes(dim, {{1001, _T("ACAD")},
                    {1000, _T("DSTYLE")},
                    {1002, _T("{")},
                    {1070, _T("77")},
                    {1070, _T("1")},
                    {1070, _T("41")},
                    {1040, _T("2.5")},
                    {1002, _T("}")}});
  EXPECT_EQ(dim.dimtad(), 1);
  EXPECT_EQ(dim.dimasz(), 2.5);
}

TEST_F(DimensionVariables, WithoutAnOverrideTheStyleAnswersAndWithoutAStyleZero) {
  QyDbRotatedDimension dim;
  EXPECT_EQ(dim.dimscale(), 0.0);
  EXPECT_EQ(dim.dimtxsty(), QyDbObjectId());
  EXPECT_EQ(CString(dim.dimpost()), CString());
  Change<QyDbDimStyleTableRecord>(standard, [](QyDbDimStyleTableRecord* s) {
    s->SetDimVarDouble(40, 3.0);
    s->SetDimVarInt(77, 2);
  });
  dim.setDimensionStyle(standard);
  EXPECT_EQ(dim.dimscale(), 3.0);
  EXPECT_EQ(dim.dimtad(), 2);
  EXPECT_EQ(dim.GetDimVarInt(77), 2);
}

// An override value equal to another variable's code is a value, not a code.
TEST_F(DimensionVariables, AValueThatLooksLikeACodeDoesNotConfuseTheLookup) {
  QyDbRotatedDimension dim;
  QyCmColor colour;
  colour.setColorIndex(77);
  dim.setDimclrd(colour);
  dim.setDimtofl(true);
  EXPECT_EQ(dim.dimclrd().colorIndex(), 77);
  EXPECT_EQ(dim.dimtad(), 0);
  EXPECT_TRUE(dim.dimtofl());
  // Only the value 1 counts as true.
  dim.SetDimVarInt(172, 2);
  EXPECT_FALSE(dim.dimtofl());
  QyCmColor byLayer;
  byLayer.setColorIndex(256);
  dim.setDimclre(byLayer);
  EXPECT_EQ(dim.GetDimVarInt(177), 256);
}

TEST_F(DimensionVariables, ObjectIdsAreStoredAsHandlesOfTheDatabase) {
  const QyDbObjectId id = AddToModel(new QyDbRotatedDimension());
  const QyDbObjectId style = db->textStyleTableId();
  Change<QyDbRotatedDimension>(id, [&](QyDbRotatedDimension* d) {
    d->setDimtxsty(style);
    EXPECT_EQ(d->dimtxsty(), style);
    QyDbHandle handle;
    {
      QyDbObjectPointer<QyDbObject> object(style, QyDb::kForRead);
      object->getAcDbHandle(handle);
    }
    TCHAR text[17] = {0};
    handle.getIntoAsciiBuffer(text);
    EXPECT_EQ(d->GetDimVarString(340), CString(text));
    // A null id is stored as an empty handle and reads back as null.
    d->setDimtxsty(QyDbObjectId());
    EXPECT_TRUE(d->dimtxsty().isNull());
  });
  // Outside a database no handle names an object.
  QyDbRotatedDimension loose;
  loose.SetDimVarString(340, _T("1F"));
  EXPECT_TRUE(loose.dimtxsty().isNull());
}

// A name no block has waits until a rebuild made that block.
TEST_F(DimensionVariables, AnArrowheadNameStaysPendingUntilARebuildCreatesItsBlock) {
  const QyDbObjectId id = AddToModel(new QyDbRotatedDimension(
      0, QyGePoint3d(0, 0, 0), QyGePoint3d(10, 0, 0), QyGePoint3d(5, 3, 0), _T(""), standard));
  Change<QyDbRotatedDimension>(id, [&](QyDbRotatedDimension* d) {
    EXPECT_EQ(d->setDimblk(_T("_OBLIQUE")), Qycore::eOk);
    EXPECT_EQ(CString(d->getDimblk()), CString(_T("_OBLIQUE")));
    EXPECT_TRUE(Nodes(*d).empty());
    EXPECT_EQ(d->GetDimVarString(342), CString(_T("_OBLIQUE")));
    EXPECT_TRUE(d->dimblk().isNull());
  });
  const QyDbObjectId oblique = AddBlock(_T("_OBLIQUE"));
  Change<QyDbRotatedDimension>(id, [&](QyDbRotatedDimension* d) {
    ASSERT_EQ(d->recomputeDimBlock(true), Qycore::eOk);
    EXPECT_EQ(CString(d->getDimblk()), CString());
    EXPECT_EQ(d->dimblk(), oblique);
    EXPECT_EQ(d->GetDimVarString(342), CString());
  });
}

TEST_F(DimensionVariables, ArrowheadsByCodeSetTheSeparateArrowsSwitch) {
  const QyDbObjectId id = AddToModel(new QyDbRotatedDimension());
  const QyDbObjectId dot = AddBlock(_T("_DOT"));
  Change<QyDbRotatedDimension>(id, [&](QyDbRotatedDimension* d) {
    d->setDimblk(_T("_DOT"));
    d->setDimblk2(_T("_DOT"));
    EXPECT_EQ(d->dimblk(), dot);
    d->SetDimVarString(343, _T("_DOT"));
    EXPECT_TRUE(d->dimsah());
    EXPECT_EQ(d->dimblk1(), dot);
    EXPECT_TRUE(d->dimblk().isNull());
    EXPECT_TRUE(d->dimblk2().isNull());
    d->SetDimVarString(342, _T("_MISSING"));
    EXPECT_FALSE(d->dimsah());
    EXPECT_EQ(CString(d->getDimblk()), CString(_T("_MISSING")));
    EXPECT_EQ(CString(d->getDimblk1()), CString(_T("_MISSING")));
    EXPECT_EQ(CString(d->getDimblk2()), CString(_T("_MISSING")));
    d->SetDimVarString(344, _T("_DOT"));
    EXPECT_EQ(d->dimblk2(), dot);
    EXPECT_EQ(CString(d->getDimblk()), CString());
  });
}

TEST_F(DimensionVariables, TextsAndTheSeparatorHaveTheirOwnCodes) {
  QyDbRotatedDimension dim;
  dim.setDimpost(_T("<> mm"));
  dim.setDimapost(_T("[]"));
  dim.setDimdsep(_T(','));
  EXPECT_EQ(CString(dim.dimpost()), CString(_T("<> mm")));
  EXPECT_EQ(CString(dim.dimapost()), CString(_T("[]")));
  EXPECT_EQ(dim.dimdsep(), _T(','));
  EXPECT_EQ(dim.GetDimVarString(3), CString(_T("<> mm")));
  // A pair with the code but another kind of value is left alone by the other stores.
  dim.SetDimVarDouble(3, 1.5);
  EXPECT_EQ(dim.GetDimVarDouble(3), 0.0);
  EXPECT_EQ(CString(dim.dimpost()), CString(_T("<> mm")));
  // Integers keep 16 bits.
  dim.SetDimVarInt(500, 70000);
  EXPECT_EQ(dim.GetDimVarInt(500), 4464);
}

}  // namespace
