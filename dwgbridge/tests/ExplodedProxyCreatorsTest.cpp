// The creators that read kit entities without a CAD API class into proxy entities: exploded
// shapes of every kind into the proxy's graphics (and the kinds left out), without using up
// the drawing's handles; 3D faces as their visible edges; leaders as their block reference,
// lines and arrow, their shapes deleted when the proxy refuses them; regions and arc-aligned
// texts as proxies without graphics.
#include <gtest/gtest.h>

#include <list>
#include <string>
#include <vector>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/entities/QyDbProxyEntity.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/runtime/QyRxClass.h"
#include "dwgbridge/converter/KvOptDatabase.h"
#include "dwgbridge/creators/CEntityCreators.h"
#include "dwgbridge/creators/CreatorOdDbLeader.h"
#include "dwgbridge/creators/CreatorOdDbRegion.h"
#include "dwgbridge/creators/CreatorOdDbUnknownEntity.h"
#include "dwgbridge/sdk/OdDbFace.h"
#include "dwgbridge/sdk/OdDbLeader.h"
#include "dwgbridge/sdk/OdDbLine.h"
#include "dwgbridge/sdk/OdDbRegion.h"
#include "dwgbridge/tests/CreatorTestSupport.h"
#include "dwgbridge/values/KvOdText.h"

namespace {

using bridgetest::CreatorTest;

constexpr double kTol = 1e-9;

// What one graphics entity of a proxy is: its class name and, for lines, its ends.
struct Graphic {
  // A copy of the values, so it can still be compared after the graphics entity and its proxy are
  // closed. The ends keep their default for anything but a line.
  std::string cls;
  QyGePoint3d start, end;
  int16_t colorIndex = 0;
  QyDbObjectId layer;
};

// A kit entity that breaks up into the shapes it was given.
class KitExploded : public OdDbEntity {
 public:
  // The smart pointers keep the shapes alive. Exploding hands out these same objects and not
  // copies, so a second call would give the same entities again.
  std::vector<OdDbEntityPtr> shapes;
  OdResult explode(OdRxObjectPtrArray& entitySet) const override {
    for (const OdDbEntityPtr& p : shapes) entitySet.push_back(p);
    return eOk;
  }
};

// Reads kit entities through the creator registry and describes the resulting proxy by its
// graphics. Tests that need a block reference fill blockMap before they read, and proxyLayer holds
// the layer of the latest proxy that was read successfully.
class ExplodedProxyCreators : public CreatorTest {
 protected:
  // The registry's creator of the kit entity reads it into model space; the proxy is closed
  // and its graphics described. The handle the next model-space entity gets comes back too.
  std::vector<Graphic> ReadIntoModelSpace(OdDbEntity* entity, QyDbHandle* nextHandle = nullptr,
                                          QyDbHandle* proxyHandle = nullptr) {
    // An entity that belongs to no database is converted against the fixture's drawing.
    KvOptDatabase converter(entity->database() != nullptr ? entity->database() : odDb.get(),
                            qyDb.get());
    // The mapping has to be recorded before the creator runs, since a reference to a kit block can
    // only be made once its CAD API block is known.
    for (const auto& [od, qy] : blockMap) converter.blocks().recordOd2Qy(od, qy);
    ProtocolExtension handle;
    // The registry exists only between create and destroy, so the creator found in it is used
    // before destroy and not touched afterwards.
    CEntityCreators::create(handle, &converter);
    EntityCreator* creator = CEntityCreators::creatorFor(entity);
    std::vector<Graphic> graphics;
    QyDbObjectPointer<QyDbBlockTableRecord> space(qyDb->modelSpace(), QyDb::kForWrite);
    QyDbEntity* made = creator != nullptr ? creator->GetKvEntity(entity, space.object()) : nullptr;
    CEntityCreators::destroy(handle);
    auto* proxy = QyDbProxyEntity::cast(made);
    EXPECT_NE(proxy, nullptr);
    if (proxy == nullptr) {
      delete made;
      return graphics;
    }
    // The handle, graphics and layer are all taken while the proxy is open; its pointer is not
    // used after close.
    if (proxyHandle != nullptr) *proxyHandle = proxy->objectId().handle();
    graphics = GraphicsOf(proxy);
    proxyLayer = proxy->layerId();
    proxy->close();
    if (nextHandle != nullptr) {
      QyDbObjectId id;
      auto* after = new QyDbLine(QyGePoint3d(0, 0, 0), QyGePoint3d(1, 0, 0));
      EXPECT_EQ(space->appendAcDbEntity(id, after), Qycore::eOk);
      after->close();
      *nextHandle = id.handle();
    }
    return graphics;
  }
  // The layer of the proxy read last.
  QyDbObjectId proxyLayer;
  // The block records the conversion maps.
  std::vector<std::pair<OdDbObjectId, QyDbObjectId>> blockMap;

  // Adds an empty block to the CAD API drawing and gives its id, or a null id when the block table
  // cannot be opened. A test pairs this id with a kit block in blockMap.
  QyDbObjectId AddBlock(LPCTSTR name) {
    QyDbSymbolTable* table = nullptr;
    if (qyDb->getBlockTable(table, QyDb::kForWrite) != Qycore::eOk) return QyDbObjectId();
    auto* record = new QyDbBlockTableRecord();
    record->setName(name);
    QyDbObjectId id;
    // Once added, the record is closed and not deleted, and the id filled in here is what refers
    // to it from then on.
    table->add(id, record);
    record->close();
    table->close();
    return id;
  }

  // Asks the proxy's implementation for the ids of its graphics and opens each for reading. The
  // order of the ids is kept, and the tests compare it.
  static std::vector<Graphic> GraphicsOf(const QyDbProxyEntity* proxy) {
    std::list<QyDbObjectId> ids;
    proxy->proxyImp()->GetEnttityIds(ids);
    std::vector<Graphic> graphics;
    for (const QyDbObjectId& id : ids) {
      QyDbObjectPointer<QyDbEntity> e(id, QyDb::kForRead);
      EXPECT_EQ(e.openStatus(), Qycore::eOk);
      // The expectation above only records the failure, so the entity has to be skipped before it
      // is dereferenced.
      if (e.openStatus() != Qycore::eOk) continue;
      Graphic g;
      g.cls = KvOdText::ToUtf8(e->isA()->name());
      g.colorIndex = static_cast<int16_t>(e->colorIndex());
      g.layer = e->layerId();
      if (auto* line = QyDbLine::cast(e.object())) {
        g.start = line->startPoint();
        g.end = line->endPoint();
      }
      graphics.push_back(g);
    }
    return graphics;
  }
  // Reduces the graphics to their class names in order, so one comparison checks count, kind and
  // sequence.
  static std::vector<std::string> Classes(const std::vector<Graphic>& graphics) {
    std::vector<std::string> names;
    for (const Graphic& g : graphics) names.push_back(g.cls);
    return names;
  }
};

TEST_F(ExplodedProxyCreators, ShapesBecomeGraphicsByTheirClassAndOthersAreLeftOut) {
  // Thirteen shapes: the first nine, LINE to ELLIPSE, are to be kept and the last four, XLINE,
  // RAY, TRACE and 3DFACE, left out.
  std::vector<OdDbEntityPtr> kit = ReadEntities(
      "0\nLINE\n8\n0\n10\n0\n20\n0\n30\n0\n11\n1\n21\n0\n31\n0\n"
      "0\nCIRCLE\n8\n0\n10\n0\n20\n0\n30\n0\n40\n1\n"
      "0\nARC\n8\n0\n10\n0\n20\n0\n30\n0\n40\n1\n50\n0\n51\n90\n"
      "0\nTEXT\n8\n0\n10\n0\n20\n0\n30\n0\n40\n1\n1\nT\n"
      "0\nATTDEF\n8\n0\n10\n0\n20\n0\n30\n0\n40\n1\n1\nD\n3\nP\n2\nTAG\n70\n0\n"
      "0\nPOINT\n8\n0\n10\n1\n20\n1\n30\n0\n"
      "0\nSOLID\n8\n0\n10\n0\n20\n0\n30\n0\n11\n1\n21\n0\n31\n0\n12\n0\n22\n1\n32\n0\n13\n1\n23\n"
      "1\n33\n0\n"
      "0\nLWPOLYLINE\n8\n0\n90\n2\n70\n0\n10\n0\n20\n0\n10\n1\n20\n1\n"
      "0\nELLIPSE\n8\n0\n10\n0\n20\n0\n30\n0\n11\n2\n21\n0\n31\n0\n40\n0.5\n41\n0\n42\n6."
      "283185307179586\n"
      "0\nXLINE\n8\n0\n10\n0\n20\n0\n30\n0\n11\n1\n21\n0\n31\n0\n"
      "0\nRAY\n8\n0\n10\n0\n20\n0\n30\n0\n11\n1\n21\n0\n31\n0\n"
      "0\nTRACE\n8\n0\n10\n0\n20\n0\n30\n0\n11\n1\n21\n0\n31\n0\n12\n0\n22\n1\n32\n0\n13\n1\n23\n"
      "1\n33\n0\n"
      "0\n3DFACE\n8\n0\n10\n0\n20\n0\n30\n0\n11\n1\n21\n0\n31\n0\n12\n1\n22\n1\n32\n0\n13\n0\n23\n"
      "1\n33\n0\n");
  ASSERT_EQ(kit.size(), 13u);
  OdStaticRxObject<KitExploded> whole;
  whole.shapes = kit;
  QyDbHandle next, proxyHandle;
  // Through the arc-aligned text's creator: a kit entity that is not a 3D face explodes.
  OdStaticRxObject<CreatorOdDbUnknownEntity> creator;
  // The registry is bypassed here, so the test gives the creator its converter itself, before the
  // first call.
  KvOptDatabase converter(odDb.get(), qyDb.get());
  creator.m_pConverter = &converter;
  std::vector<Graphic> graphics;
  {
    QyDbObjectPointer<QyDbBlockTableRecord> space(qyDb->modelSpace(), QyDb::kForWrite);
    auto* proxy = QyDbProxyEntity::cast(creator.GetKvEntity(&whole, space.object()));
    ASSERT_NE(proxy, nullptr);
    proxyHandle = proxy->objectId().handle();
    graphics = GraphicsOf(proxy);
    proxy->close();
    QyDbObjectId id;
    // Nothing is added between the proxy and this line, so the line's handle shows whether the
    // read used up any others.
    auto* after = new QyDbLine(QyGePoint3d(0, 0, 0), QyGePoint3d(1, 0, 0));
    ASSERT_EQ(space->appendAcDbEntity(id, after), Qycore::eOk);
    after->close();
    next = id.handle();
  }
  // The second QyDbText is the attribute definition, which becomes plain text.
  const std::vector<std::string> want = {"QyDbLine",  "QyDbCircle",   "QyDbArc",
                                         "QyDbText",  "QyDbText",     "QyDbPoint",
                                         "QyDbSolid", "QyDbPolyline", "QyDbEllipse"};
  EXPECT_EQ(Classes(graphics), want) << "construction lines, rays, traces and faces left out";
  // With a proxy at handle 100 the line must get 101; nine shapes taking one handle each after the
  // proxy would push it to 110.
  EXPECT_EQ(next.low(), proxyHandle.low() + 1) << "the shapes drew temporary handles";
}

TEST_F(ExplodedProxyCreators, FacesGiveALinePerVisibleEdgeInTheProxysColourAndLayer) {
  struct Case {
    const char* name;
    // Bit flags for group 70, where bit i hides the edge from corner i to the next one. The value
    // 4 is bit 2 and hides the edge from corner 2 to corner 3; 15 sets all four bits.
    int invisible;
    std::vector<std::pair<int, int>> edges;  // corner indices of the lines, in order
  } cases[] = {
      {"all visible", 0, {{0, 1}, {1, 2}, {2, 3}, {3, 0}}},
      {"edge 2 hidden", 4, {{0, 1}, {1, 2}, {3, 0}}},
      {"all hidden", 15, {}},
  };
  // The same corners as in the DXF text below, and both must change together. Each has its own
  // height, so a swapped corner or a lost z value fails the comparison.
  const QyGePoint3d corners[] = {QyGePoint3d(0, 0, 0), QyGePoint3d(4, 0, 1), QyGePoint3d(4, 3, 2),
                                 QyGePoint3d(0, 3, 3)};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Group 62 gives the face colour 5, which every line is expected to carry.
    OdDbEntityPtr face = ReadEntity(
        "0\n3DFACE\n8\n0\n62\n5\n10\n0\n20\n0\n30\n0\n11\n4\n21\n0\n31\n1\n12\n4\n22\n3\n32\n2\n"
        "13\n0\n23\n3\n33\n3\n70\n" +
        std::to_string(c.invisible) + "\n");
    std::vector<Graphic> graphics = ReadIntoModelSpace(face.get());
    // Must stop the test on a mismatch, because the loop indexes the graphics by the expected
    // edges. With all edges hidden both are empty and the loop does not run.
    ASSERT_EQ(graphics.size(), c.edges.size());
    for (std::size_t i = 0; i < c.edges.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(graphics[i].cls, "QyDbLine");
      EXPECT_TRUE(graphics[i].start.isEqualTo(corners[c.edges[i].first]));
      EXPECT_TRUE(graphics[i].end.isEqualTo(corners[c.edges[i].second]));
      EXPECT_EQ(graphics[i].colorIndex, 5);
      EXPECT_EQ(graphics[i].layer, proxyLayer);
      // Two null ids would also compare equal, so the layer is checked to be a real one.
      EXPECT_FALSE(proxyLayer.isNull());
    }
  }
}

TEST_F(ExplodedProxyCreators, LeadersKeepTheirBlockReferenceLinesAndArrowOnly) {
  // The leader text is the tail of a LEADER entity: group 71 switches the arrowhead, 72 is 0 for
  // straight segments and 1 for a spline, and 76 counts the vertices. Three vertices on a straight
  // path give two lines, followed by the solid of the arrow.
  struct Case {
    const char* name;
    const char* leader;
    std::vector<std::string> want;
  } cases[] = {
      {"filled arrow",
       "71\n1\n72\n0\n73\n3\n76\n3\n10\n0\n20\n0\n30\n0\n10\n4\n20\n3\n30\n0\n10\n8\n"
       "20\n3\n30\n0\n",
       {"QyDbLine", "QyDbLine", "QyDbSolid"}},
      {"no arrow",
       "71\n0\n72\n0\n73\n3\n76\n2\n10\n0\n20\n0\n30\n0\n10\n4\n20\n3\n30\n0\n",
       {"QyDbLine"}},
      // The spline of a splined path is not kept; the arrow is.
      {"splined",
       "71\n1\n72\n1\n73\n3\n76\n3\n10\n0\n20\n0\n30\n0\n10\n4\n20\n3\n30\n0\n10\n8\n"
       "20\n3\n30\n0\n",
       {"QyDbSolid"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OdDbEntityPtr leader = ReadEntity(std::string("0\nLEADER\n8\n0\n100\nAcDbLeader\n") + c.leader);
    // Makes sure the text was read as a leader, so that the creator chosen by the registry is the
    // one under test.
    ASSERT_NE(OdDbLeader::cast(leader.get()), nullptr);
    EXPECT_EQ(Classes(ReadIntoModelSpace(leader.get())), c.want);
  }

  // With the style's arrow block the arrowhead is a reference to it.
  OdDbLeaderPtr withBlock = OdDbLeader::createObject();
  OdDbBlockTableRecordPtr arrow = OdDbBlockTableRecord::createObject();
  arrow->setName(OdString("MYARROW"));
  // The block, the style and the leader are built in this order because each needs the id of the
  // one before: the style names the arrow block and the leader names the style.
  const OdDbObjectId arrowId =
      OdDbBlockTablePtr(odDb->getBlockTableId().safeOpenObject(true))->add(arrow.get());
  OdSmartPtr<OdDbDimStyleTableRecord> style = OdDbDimStyleTableRecord::createObject();
  style->setName(OdString("ARROWED"));
  style->setDimldrblk(arrowId);
  const OdDbObjectId styleId =
      OdDbSymbolTablePtr(odDb->getDimStyleTableId().safeOpenObject(true))->add(style.get());
  // Gives the kit's arrow block a counterpart in the CAD API drawing, which the arrowhead's
  // reference points to.
  blockMap.emplace_back(arrowId, AddBlock(_T("MYARROW")));
  withBlock->setDimensionStyle(styleId);
  // Two vertices make one segment, hence a single line ahead of the block reference.
  withBlock->appendVertex(OdGePoint3d(0, 0, 0));
  withBlock->appendVertex(OdGePoint3d(5, 0, 0));
  // Being in model space gives the leader a database, which ReadIntoModelSpace then hands to the
  // converter.
  OdDbBlockTableRecordPtr(odDb->getModelSpaceId().safeOpenObject(true))
      ->appendOdDbEntity(withBlock.get());
  EXPECT_EQ(Classes(ReadIntoModelSpace(withBlock.get())),
            (std::vector<std::string>{"QyDbLine", "QyDbBlockReference"}));
}

TEST_F(ExplodedProxyCreators, LeaderShapesTheProxyRefusesAreDeleted) {
  // Read without a block record the proxy is in no database and refuses every shape; the
  // shapes must not outlive the read (the leak checker sees them otherwise).
  OdDbEntityPtr leader = ReadEntity(
      "0\nLEADER\n8\n0\n100\nAcDbLeader\n71\n1\n72\n0\n73\n3\n76\n3\n10\n0\n20\n0\n30\n0\n10\n4\n"
      "20\n3\n30\n0\n10\n8\n20\n3\n30\n0\n");
  std::unique_ptr<QyDbEntity> read = Read(leader.get());
  // Only a view of the entity: the unique pointer above still owns the proxy, so it is not closed
  // here.
  auto* proxy = QyDbProxyEntity::cast(read.get());
  ASSERT_NE(proxy, nullptr);
  std::list<QyDbObjectId> ids;
  proxy->proxyImp()->GetEnttityIds(ids);
  EXPECT_TRUE(ids.empty());
}

TEST_F(ExplodedProxyCreators, RegionsAndArcAlignedTextsBecomeProxiesWithoutGraphics) {
  std::vector<OdDbEntityPtr> kit = ReadEntities(
      "0\nREGION\n8\n0\n100\nAcDbModelerGeometry\n70\n1\n1\nabc\n"
      "0\nARCALIGNEDTEXT\n8\n0\n100\nAcDbArcAlignedText\n1\nCURVED\n10\n0\n20\n0\n30\n0\n40\n5\n"
      "50\n0\n51\n90\n");
  ASSERT_EQ(kit.size(), 2u);
  for (const OdDbEntityPtr& e : kit) {
    SCOPED_TRACE(e->isA()->name());
    // ReadIntoModelSpace also returns an empty list when it gets no proxy, but it records a
    // failure then, so passing here means a proxy without graphics.
    EXPECT_TRUE(ReadIntoModelSpace(e.get()).empty());
  }
  // A line is neither a region nor a leader, so both creators must throw instead of making a proxy
  // from it.
  OdDbLinePtr line = OdDbLine::createObject();
  OdStaticRxObject<CreatorOdDbRegion> region;
  OdStaticRxObject<CreatorOdDbLeader> leader;
  KvOptDatabase converter(odDb.get(), qyDb.get());
  region.m_pConverter = leader.m_pConverter = &converter;
  EXPECT_THROW(region.GetKvEntity(line.get(), nullptr), OdError);
  EXPECT_THROW(leader.GetKvEntity(line.get(), nullptr), OdError);
}

}  // namespace
