// Multilines both ways: the style by the conversion's map (null when not mapped on reading,
// the kit's current style when not mapped on writing), justification, scale, flags, vertices
// and every element's parameters, the display proxy filled with the exploded lines, and the
// written multiline read back from the file.
#include <gtest/gtest.h>

#include <list>
#include <string>
#include <vector>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/entities/QyDbMline.h"
#include "cadapi/entities/QyDbProxyEntity.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "dwgbridge/converter/KvOptDatabase.h"
#include "dwgbridge/creators/CEntityCreators.h"
#include "dwgbridge/sdk/OdDbDictionary.h"
#include "dwgbridge/sdk/OdDbDictionaryObjects.h"
#include "dwgbridge/sdk/OdDbMline.h"
#include "dwgbridge/tests/CreatorTestSupport.h"

namespace {

using bridgetest::CreatorTest;

// Bounds the vertex coordinate check only; scale and element parameters are compared with
// EXPECT_DOUBLE_EQ or exactly.
constexpr double kTol = 1e-9;

// Two vertices, two elements each; closed, start caps suppressed, scale 2, justification 1.
const char* const kMline =
    "0\nMLINE\n8\n0\n100\nAcDbMline\n2\nSTANDARD\n40\n2\n70\n1\n71\n7\n72\n3\n73\n2\n10\n0\n20\n"
    "0\n30\n0\n210\n0\n220\n0\n230\n1\n"
    "11\n0\n21\n0\n31\n0\n12\n1\n22\n0\n32\n0\n13\n0\n23\n1\n33\n0\n"
    "74\n2\n41\n0.5\n41\n0\n75\n0\n74\n1\n41\n-0.5\n75\n1\n42\n3\n"
    "11\n10\n21\n0\n31\n0\n12\n0\n22\n1\n32\n0\n13\n-1\n23\n1\n33\n0\n"
    "74\n1\n41\n0.5\n75\n0\n74\n1\n41\n-0.5\n75\n0\n"
    "11\n10\n21\n5\n31\n0\n12\n-1\n22\n0\n32\n0\n13\n-1\n23\n0\n33\n0\n"
    "74\n1\n41\n0.5\n75\n0\n74\n1\n41\n-0.5\n75\n0\n";

// The multiline's display proxy, open for read; null without one.
QyDbProxyEntity* KvOpenQyProxy(const QyDbMline* mline) {
  // Starts null and is filled only by the open below. The null-id test comes first, so a multiline
  // without a proxy never reaches the open.
  QyDbObject* opened = nullptr;
  if (mline->mlineImp()->m_proxy.isNull() ||
      Kv::qydbOpenQyDbObject(opened, mline->mlineImp()->m_proxy, QyDb::kForRead) != Qycore::eOk)
    return nullptr;
  // On success the proxy is handed back still open, and the caller has to close it.
  auto* proxy = QyDbProxyEntity::cast(opened);
  // An object of another class was opened all the same, so it is closed here before null goes
  // back; otherwise it would stay open with no pointer left to close it.
  if (proxy == nullptr) opened->close();
  return proxy;
}

class MlineCreator : public CreatorTest {
 protected:
  // Makes a default multiline style, names it and files it in the kit database's multiline style
  // dictionary under the same name. The result is the id the dictionary returns, which a test can
  // compare with a written multiline's style.
  OdDbObjectId KitStyle(const char* name) {
    OdDbMlineStylePtr style = OdDbMlineStyle::createObject();
    style->initMlineStyle();
    style->setName(OdString(name));
    OdDbDictionaryPtr dict(odDb->getMLStyleDictionaryId().safeOpenObject(true));
    return dict->setAt(OdString(name), style.get());
  }
};

TEST_F(MlineCreator, ReadTakesTheMappedStyleEveryParameterAndFillsTheDisplayProxy) {
  OdDbEntityPtr kit = ReadEntity(kMline);
  ASSERT_NE(OdDbMline::cast(kit.get()), nullptr);
  // The id the multiline carries in its own kit database, and so the key the conversion's map must
  // hold for the lookup to succeed.
  const OdDbObjectId kitStyle = OdDbMline::cast(kit.get())->style();
  for (bool mapped : {false, true}) {
    SCOPED_TRACE(mapped ? "style mapped" : "style not mapped");
    // A new converter per pass starts with an empty style map, so what one pass records cannot
    // reach the other.
    KvOptDatabase converter(kit->database(), qyDb.get());
    const QyDbObjectId qyStyle = qyDb->modelSpace();  // a stand-in the map can record
    if (mapped) converter.mlineStyles().recordOd2Qy(kitStyle, qyStyle);
    ProtocolExtension handle;
    CEntityCreators::create(handle, &converter);
    EntityCreator* creator = CEntityCreators::creatorFor(kit.get());
    ASSERT_NE(creator, nullptr);
    QyDbObjectPointer<QyDbBlockTableRecord> space(qyDb->modelSpace(), QyDb::kForWrite);
    auto* mline = QyDbMline::cast(creator->GetKvEntity(kit.get(), space.object()));
    // The creators are released before the checks below, since a failing ASSERT returns from the
    // test at once.
    CEntityCreators::destroy(handle);
    ASSERT_NE(mline, nullptr);
    EXPECT_EQ(mline->style(), mapped ? qyStyle : QyDbObjectId());
    EXPECT_EQ(mline->justification(), 1);
    EXPECT_DOUBLE_EQ(mline->scale(), 2.0);
    // Group 71 of the DXF text is 7 = 1 + 2 + 4: has vertices, closed, start caps suppressed. The
    // bit 8 for end caps is not set, hence the false two lines on.
    EXPECT_TRUE(mline->closedMline());
    EXPECT_TRUE(mline->supressStartCaps());
    EXPECT_FALSE(mline->supressEndCaps());
    ASSERT_EQ(mline->numVertices(), 3);
    // The third 11/21/31 group is (10, 5, 0); its y tells it from the second vertex, (10, 0, 0).
    EXPECT_NEAR(mline->vertexAt(2).y, 5.0, kTol);
    QyArray<QyMLSegment> segments;
    ASSERT_EQ(mline->getParametersAt(0, segments), Qycore::eOk);
    // One segment entry per element, from group 73 = 2. At vertex 0 the first element has
    // parameters 0.5 and 0 and no area fill, the second has -0.5 and one fill value, 3.
    ASSERT_EQ(segments.length(), 2);
    EXPECT_EQ(segments[0].m_segParams.length(), 2);
    EXPECT_DOUBLE_EQ(segments[1].m_segParams[0], -0.5);
    ASSERT_EQ(segments[1].m_areaFillParams.length(), 1);
    EXPECT_DOUBLE_EQ(segments[1].m_areaFillParams[0], 3.0);
    // Three segments (closed) of two elements.
    auto* proxy = KvOpenQyProxy(mline);
    ASSERT_NE(proxy, nullptr);
    // The same six ids are expected in both passes, so the display lines must be made even when
    // the style stays null.
    std::list<QyDbObjectId> ids;
    proxy->proxyImp()->GetEnttityIds(ids);
    EXPECT_EQ(ids.size(), 6u);
    proxy->close();
    mline->close();
  }
}

TEST_F(MlineCreator, WriteTakesTheMappedOrTheCurrentStyleAndKeepsTheParameters) {
  const OdDbObjectId wall = KitStyle("WALL");
  const OdDbObjectId current = KitStyle("CURRENT");
  // The fallback style differs from the one in the map, so a wrong choice shows up as a different
  // id.
  odDb->setHeaderId("CMLSTYLE", current);
  const QyDbObjectId qyWall = qyDb->modelSpace();  // a stand-in the map can record
  // Covers the ways to a style: found in the map, set but missing from the map, and never set. The
  // last two must both end at the drawing's current style.
  struct Case {
    const char* name;
    bool styled, mapped;
    OdDbObjectId want;
  } cases[] = {
      {"mapped", true, true, wall},
      {"styled but not mapped", true, false, current},
      {"no style", false, false, current},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QyDbMline qy;
    if (c.styled) qy.setStyle(qyWall);
    qy.setJustification(2);
    qy.setScale(3.0);
    qy.setSupressEndCaps(true);
    qy.appendSeg(QyGePoint3d(0, 0, 0));
    qy.appendSeg(QyGePoint3d(4, 0, 0));
    QyArray<QyMLSegment> segments;
    // Parameters are set at vertex 1 only; vertex 0 keeps none, which the loop over its elements
    // further down relies on.
    QyMLSegment first;
    first.m_segParams.append(0.25);
    first.m_segParams.append(1.0);
    first.m_areaFillParams.append(2.0);
    segments.append(first);
    ASSERT_EQ(qy.setParametersAt(1, segments), Qycore::eOk);

    KvOptDatabase converter(odDb.get(), qyDb.get());
    converter.setWriting();
    // Writing looks up the opposite direction from reading, so the pair is recorded from the CAD
    // API id to the kit id.
    if (c.mapped) converter.mlineStyles().recordQy2Od(qyWall, wall);
    ProtocolExtension handle;
    CEntityCreators::create(handle, &converter);
    EntityCreator* creator = handle.m_pRegistry->creatorFor(&qy);
    ASSERT_NE(creator, nullptr);
    OdSmartPtr<OdDbEntity> written = creator->GetOdEntity(&qy, nullptr);
    CEntityCreators::destroy(handle);
    auto* od = OdDbMline::cast(written.get());
    ASSERT_NE(od, nullptr);
    EXPECT_EQ(od->style(), c.want);
    OdDbEntityPtr back = SaveAndReread(od);
    // The same checks run on the multiline as converted and on the one read back, so a failure in
    // the first round points to the creator and one only in the second to the file. The style id
    // is compared before this loop, on the converted multiline alone.
    for (auto* m : {od, OdDbMline::cast(back.get())}) {
      ASSERT_NE(m, nullptr);
      EXPECT_EQ(m->justification(), Mline::kBottom);
      EXPECT_DOUBLE_EQ(m->scale(), 3.0);
      EXPECT_TRUE(m->supressEndCaps());
      EXPECT_FALSE(m->closedMline());
      ASSERT_EQ(m->numVertices(), 2);
      OdMLSegmentArray params;
      // No count is asserted for vertex 0: an empty array passes as well as an array of empty
      // elements.
      m->getParametersAt(0, params);
      // The file gives every vertex the same number of elements: empty ones for this vertex.
      for (const OdMLSegment& e : params)
        EXPECT_TRUE(e.m_SegParams.empty() && e.m_AreaFillParams.empty());
      m->getParametersAt(1, params);
      ASSERT_EQ(params.size(), 1u);
      // Exact comparison holds because 0.25, 1 and 2 have exact binary forms.
      EXPECT_EQ(params[0].m_SegParams, (std::vector<double>{0.25, 1.0}));
      EXPECT_EQ(params[0].m_AreaFillParams, (std::vector<double>{2.0}));
    }
  }
}

}  // namespace
