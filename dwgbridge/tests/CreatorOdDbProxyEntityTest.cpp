// The proxy entity creator: read, a kit proxy keeps its names and its stored graphics become
// CAD API entities (circles in the XY plane, a solid hatch per shell face, texts restored into
// the application's code page, transforms and traits applied), with one text style per kit
// style of the conversion; written, the graphics become an anonymous block centred on their
// extents and a reference to it, and a proxy without graphics writes nothing.
#include <gtest/gtest.h>

#include <cstring>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbTextStyleTable.h"
#include "cadapi/entities/QyDbCircle.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/entities/QyDbPolyline.h"
#include "cadapi/entities/QyDbProxyEntity.h"
#include "cadapi/hatch/QyDbHatch.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/runtime/QyRxClass.h"
#include "cadapi/text/QyDbText.h"
#include "dwgbridge/converter/KvOptDatabase.h"
#include "dwgbridge/creators/CEntityCreators.h"
#include "dwgbridge/creators/CreatorOdDbProxyEntity.h"
#include "dwgbridge/sdk/OdDbBlockReference.h"
#include "dwgbridge/sdk/OdDbProxyEntity.h"
#include "dwgbridge/tests/CreatorTestSupport.h"
#include "dwgbridge/values/KvOdText.h"

namespace {

using bridgetest::CreatorTest;

constexpr double kTol = 1e-9;

// Low byte first: 300 becomes the bytes 44, 1, 0, 0. The braces build the string from a list of
// four characters, so zero bytes are kept and the length is always four.
std::string U32(uint32_t v) {
  return std::string{static_cast<char>(v & 255), static_cast<char>(v >> 8 & 255),
                     static_cast<char>(v >> 16 & 255), static_cast<char>(v >> 24 & 255)};
}
// Each double goes out as its eight raw bytes, lowest first, by shifting its bit pattern, so the
// result does not follow the byte order of the machine. 1.0 gives six zero bytes, then F0 and 3F
// in hex.
std::string F64(std::initializer_list<double> values) {
  std::string out;
  for (double v : values) {
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    for (int i = 0; i < 8; ++i) out += static_cast<char>(bits >> (8 * i) & 255);
  }
  return out;
}
// The leading size counts its own four bytes and the four of the kind as well as the body.
// Prim(14, U32(3)) is 8 + 4 = 12 bytes long, and a primitive with an empty body is 8.
std::string Prim(uint32_t kind, const std::string& body) {
  return U32(static_cast<uint32_t>(8 + body.size())) + U32(kind) + body;
}
// Joins the primitives behind a header of total size and primitive count. The size includes the 8
// header bytes: a stream holding one 12-byte primitive starts with 20 and then 1.
std::vector<uint8_t> Stream(const std::vector<std::string>& primitives) {
  std::string body;
  for (const std::string& p : primitives) body += p;
  const std::string all = U32(static_cast<uint32_t>(8 + body.size())) +
                          U32(static_cast<uint32_t>(primitives.size())) + body;
  return {all.begin(), all.end()};
}
// One zero byte is appended in every case, then more up to a multiple of four: "Plain" takes 8
// bytes, "txt" takes 4, and an empty text still takes 4.
std::string Padded(std::string text) {
  text += '\0';
  while (text.size() % 4 != 0) text += '\0';
  return text;
}
// A styled narrow text at (x, 0) of the length given, in the SHX style of the size given.
std::string StyledText(const std::string& text, int32_t length, double size, double x = 0) {
  // The fields are read by position, so their order and the padding must stay as they are. The
  // first of the four doubles after the length comes back as the text height, and the 0.8 after it
  // as the width factor.
  return Prim(11, F64({x, 0, 0, 0, 0, 1, 1, 0, 0}) + Padded(text) + U32(length) + U32(0) +
                      F64({size, 0.8, 0, 1}) + U32(0) + U32(0) + U32(0) + U32(0) + U32(0) +
                      Padded("txt") + Padded(""));
}

// The entity pointer is borrowed: it is good only while ReadProxy holds the entity open, that is,
// during the check.
struct Graphic {
  std::string cls;
  QyDbEntity* entity;
};

class CreatorOdDbProxyEntityTest : public CreatorTest {
 protected:
  // Reads the kit proxy into model space through the registry and hands each graphics entity,
  // open, to the check.
  template <class Check>
  void ReadProxy(OdDbEntity* entity, Check check, QyDbProxyEntity** kept = nullptr) {
    KvOptDatabase converter(odDb.get(), qyDb.get());
    ProtocolExtension handle;
    CEntityCreators::create(handle, &converter);
    EntityCreator* creator = CEntityCreators::creatorFor(entity);
    ASSERT_NE(creator, nullptr);
    QyDbObjectPointer<QyDbBlockTableRecord> space(qyDb->modelSpace(), QyDb::kForWrite);
    QyDbEntity* made = creator->GetKvEntity(entity, space.object());
    CEntityCreators::destroy(handle);
    auto* proxy = QyDbProxyEntity::cast(made);
    // This ASSERT leaves only the helper, not the test that called it; the check then does not run
    // and the test goes on with the failure recorded.
    ASSERT_NE(proxy, nullptr);
    std::list<QyDbObjectId> ids;
    proxy->proxyImp()->GetEnttityIds(ids);
    // Holds every graphics entity open until the check has returned. The graphics list below keeps
    // bare pointers into these holders, so it depends on them staying alive.
    std::vector<std::unique_ptr<QyDbObjectPointer<QyDbEntity>>> open;
    std::vector<Graphic> graphics;
    for (const QyDbObjectId& id : ids) {
      open.push_back(std::make_unique<QyDbObjectPointer<QyDbEntity>>(id, QyDb::kForRead));
      graphics.push_back({KvOdText::ToUtf8((*open.back())->isA()->name()), open.back()->object()});
    }
    check(*proxy, graphics);
    if (kept != nullptr) *kept = proxy;
    proxy->close();
  }
  // Colour 5 is set on the proxy itself, so a graphic drawn before any colour trait can be
  // recognised by it. The names are defaults that a test may replace afterwards.
  OdDbProxyEntityPtr KitProxy(const std::vector<uint8_t>& graphics) {
    OdDbProxyEntityPtr proxy = OdDbProxyEntity::createObject();
    proxy->setDatabaseDefaults(odDb.get());
    proxy->setColorIndex(5);
    proxy->setOriginalClassName(OdString("TDbWall"));
    proxy->setOriginalDxfName(OdString("TCH_WALL"));
    proxy->setGraphicsData(graphics);
    return proxy;
  }
  // Counts by walking the text style table. The iterator belongs to the caller and is deleted, and
  // the table is closed so that a conversion between two counts can open it.
  int TextStyleCount() {
    QyDbSymbolTable* table = nullptr;
    EXPECT_EQ(qyDb->getTextStyleTable(table, QyDb::kForRead), Qycore::eOk);
    int count = 0;
    QyDbSymbolTableIterator* it = nullptr;
    table->newIterator(it);
    for (; !it->done(); it->step()) ++count;
    delete it;
    table->close();
    return count;
  }
};

TEST_F(CreatorOdDbProxyEntityTest, StoredGraphicsBecomeEntitiesWithTraitsAndTransforms) {
  // Row by row, with the translation in the fourth column: this one moves by (10, 20, 0).
  const std::string translate = F64({1, 0, 0, 10, 0, 1, 0, 20, 0, 0, 1, 0, 0, 0, 0, 1});
  // In the shell, 8 is the number of integers in the face list: 3, 0, 1, 2 and -3, 0, 2, 3. The
  // second face carries a negative count and must still give a hatch. The colour trait comes
  // before the pushed matrix, and the closed polygon follows the pop, so the order of primitives
  // decides what each entity shows.
  OdDbProxyEntityPtr kit = KitProxy(Stream({
      // A circle with a tilted normal.
      Prim(2, F64({1, 2, 3, 4, 0, 0.6, 0.8})),
      // A filled square as a shell of two triangles.
      Prim(9, U32(4) + F64({0, 0, 0, 4, 0, 0, 4, 4, 0, 0, 4, 0}) + U32(8) + U32(3) + U32(0) +
                  U32(1) + U32(2) + U32(static_cast<uint32_t>(-3)) + U32(0) + U32(2) + U32(3)),
      Prim(14, U32(3)),
      Prim(29, translate),
      Prim(6, U32(2) + F64({0, 0, 0, 1, 0, 0})),
      Prim(31, ""),
      Prim(7, U32(3) + F64({0, 0, 0, 1, 0, 0, 0, 1, 0})),
      Prim(10, F64({5, 6, 0, 0, 0, 1, 0, 1, 0, 2, 1, 0}) + Padded("Plain")),
  }));
  ReadProxy(kit.get(), [&](QyDbProxyEntity& proxy, const std::vector<Graphic>& graphics) {
    EXPECT_EQ(KvOdText::ToUtf8(proxy.proxyImp()->originalClassName()), "TDbWall");
#ifndef KV_SERVER_FAMILY
    EXPECT_EQ(KvOdText::ToUtf8(proxy.proxyImp()->OdOriginalDxfName()), "TCH_WALL");
#endif
    std::vector<std::string> classes;
    for (const Graphic& g : graphics) classes.push_back(g.cls);
    // Eight primitives give six entities: the shell makes two hatches, while the colour trait, the
    // push and the pop make none.
    const std::vector<std::string> want = {"QyDbCircle",   "QyDbHatch",    "QyDbHatch",
                                           "QyDbPolyline", "QyDbPolyline", "QyDbText"};
    ASSERT_EQ(classes, want);
    auto* circle = QyDbCircle::cast(graphics[0].entity);
    // The stored normal is (0, 0.6, 0.8), so a z of 1 shows that the tilt is dropped while the
    // radius stays 4.
    EXPECT_NEAR(circle->normal().z, 1.0, kTol) << "the circle lies in the XY plane";
    EXPECT_NEAR(circle->radius(), 4.0, kTol);
    EXPECT_EQ(graphics[0].entity->colorIndex(), 5) << "the proxy's colour before any trait";
    EXPECT_EQ(graphics[3].entity->colorIndex(), 3);
    auto* moved = QyDbPolyline::cast(graphics[3].entity);
    QyGePoint2d p;
    moved->getPointAt(1, p);
    // The line's second point is (1, 0) as stored; adding (10, 20) gives (11, 20).
    EXPECT_NEAR(p.x, 11, kTol) << "the pushed translation moves the line";
    EXPECT_NEAR(p.y, 20, kTol);
    auto* after = QyDbPolyline::cast(graphics[4].entity);
    after->getPointAt(1, p);
    EXPECT_NEAR(p.x, 1, kTol) << "popped: the polygon stays where it was drawn";
    EXPECT_TRUE(after->isClosed());
    auto* text = QyDbText::cast(graphics[5].entity);
    EXPECT_EQ(KvOdText::ToUtf8(text->textStringConst()), "Plain");
    // The text's stored direction is (0, 1, 0), a quarter turn from the x axis.
    EXPECT_NEAR(text->rotation(), std::acos(-1.0) / 2, kTol);
    EXPECT_NEAR(text->height(), 2, kTol);
  });
}

// A proxy whose DXF name begins with "TCH_" and goes on marks the drawing as holding TArch
// entities; the prefix alone, another case or another name does not.
TEST_F(CreatorOdDbProxyEntityTest, ATArchProxyMarksTheDrawing) {
  // "TCH_X" is the shortest name here that marks the drawing, one character past the prefix.
  const struct {
    const char* dxfName;
    bool marks;
  } cases[] = {{"TCH_WALL", true},           {"TCH_X", true}, {"TCH_", false}, {"tch_wall", false},
               {"ACAD_PROXY_ENTITY", false}, {"", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dxfName);
    // The cases share one database, so the flag is cleared each time; otherwise the first marking
    // case would carry over into those that expect false.
    qyDb->imp()->setHaveTzEntity(false);
    OdDbProxyEntityPtr kit = KitProxy(Stream({Prim(6, U32(2) + F64({0, 0, 0, 1, 0, 0}))}));
    kit->setOriginalDxfName(OdString(c.dxfName));
    // The check is empty because only the conversion's effect on the database matters here.
    ReadProxy(kit.get(), [](QyDbProxyEntity&, const std::vector<Graphic>&) {});
    EXPECT_EQ(qyDb->isHaveTzEntity(), c.marks);
  }
}

TEST_F(CreatorOdDbProxyEntityTest, StyledTextsShareOneStyleEachAndNegativeLengthsStopAt200) {
  // Longer than the limit of 200, so the cut shows.
  const std::string longText(250, 'x');
  OdDbProxyEntityPtr kit = KitProxy(Stream({
      StyledText("first", -1, 2.5),
      StyledText("second ignored past six", 6, 2.5, 10),
      StyledText("other size", -1, 3.5, 20),
      StyledText(longText, -1, 2.5, 30),
  }));
  // Taken before the conversion, as a new database may already hold text styles; only the increase
  // is compared.
  const int before = TextStyleCount();
  // Filled inside the check but compared after it, because ids remain usable once the texts are
  // closed.
  QyDbObjectId styles[4];
  ReadProxy(kit.get(), [&](QyDbProxyEntity&, const std::vector<Graphic>& graphics) {
    ASSERT_EQ(graphics.size(), 4u);
    const char* strings[] = {"first", "second", "other size", nullptr};
    for (int i = 0; i < 4; ++i) {
      auto* text = QyDbText::cast(graphics[i].entity);
      ASSERT_NE(text, nullptr);
      const std::string got = KvOdText::ToUtf8(text->textStringConst());
      // Length -1 takes the text up to its terminator, but at most 200 characters: "first" comes
      // whole and 250 letters come back as 200. Length 6 keeps "second" out of the longer string.
      EXPECT_EQ(got, strings[i] ? strings[i] : std::string(200, 'x')) << i;
      styles[i] = text->textStyle();
    }
    EXPECT_NEAR(QyDbText::cast(graphics[2].entity)->height(), 3.5, kTol);
    EXPECT_NEAR(QyDbText::cast(graphics[0].entity)->widthFactor(), 0.8, kTol);
  });
  // Texts 0, 1 and 3 have size 2.5 and text 2 has 3.5, which makes two kit styles and so two new
  // table entries for four texts.
  EXPECT_EQ(styles[0], styles[1]);
  EXPECT_EQ(styles[0], styles[3]);
  EXPECT_NE(styles[0], styles[2]);
  EXPECT_EQ(TextStyleCount(), before + 2) << "one text style per kit style, not per text";
}

TEST_F(CreatorOdDbProxyEntityTest, GraphicsAreWrittenAsAnAnonymousBlockCentredOnTheirExtents) {
  QyDbProxyEntity* proxy = nullptr;
  QyDbProxyEntity* empty = nullptr;
  {
    // Model space is held for write only within this block, while the proxies are appended; both
    // proxies stay open until they are closed after the conversion.
    QyDbObjectPointer<QyDbBlockTableRecord> space(qyDb->modelSpace(), QyDb::kForWrite);
    proxy = new QyDbProxyEntity();
    empty = new QyDbProxyEntity();
    QyDbObjectId id;
    ASSERT_EQ(space->appendAcDbEntity(id, proxy), Qycore::eOk);
    ASSERT_EQ(space->appendAcDbEntity(id, empty), Qycore::eOk);
  }
  // The extents are (0, 0) to (10, 0) and (2, 1) to (6, 4), together (0, 0) to (10, 4), so the
  // centre is (5, 2). Neither line has that centre by itself, so both must be counted.
  for (const auto& [from, to] : {std::pair{QyGePoint3d(0, 0, 0), QyGePoint3d(10, 0, 0)},
                                 std::pair{QyGePoint3d(2, 1, 0), QyGePoint3d(6, 4, 0)}}) {
    auto* line = new QyDbLine(from, to);
    // The line goes into the proxy's graphics while open and is closed right after, so the writer
    // can open it.
    ASSERT_EQ(proxy->proxyImp()->AddEnt(line), Qycore::eOk);
    line->close();
  }
  KvOptDatabase converter(odDb.get(), qyDb.get());
  converter.setWriting();
  ProtocolExtension handle;
  CEntityCreators::create(handle, &converter);
  EntityCreator* creator = handle.m_pRegistry->creatorFor(proxy);
  ASSERT_NE(dynamic_cast<CreatorOdDbProxyEntity*>(creator), nullptr);
  OdDbBlockTableRecordPtr space = odDb->getModelSpaceId().safeOpenObject(true);
  // Set by hand here, in the role of the write loop. The creator consults this member, so it is
  // switched between the calls to reach both outcomes.
  creator->m_pRegistry = &handle;
  EXPECT_TRUE(creator->GetOdEntity(empty, space.get()).isNull()) << "no graphics, nothing";
  creator->m_pRegistry = nullptr;
  EXPECT_TRUE(creator->GetOdEntity(proxy, space.get()).isNull())
      << "without the write loop's reference (a proxy nested in graphics) nothing is written";
  creator->m_pRegistry = &handle;
  OdSmartPtr<OdDbEntity> written = creator->GetOdEntity(proxy, space.get());
  CEntityCreators::destroy(handle);
  proxy->close();
  empty->close();
  auto* reference = OdDbBlockReference::cast(written.get());
  ASSERT_NE(reference, nullptr);
  // The flag and the owner id below belong together: the creator has put the reference into model
  // space itself, so a caller must not append it again.
  EXPECT_TRUE(creator->m_bAppended);
  EXPECT_EQ(reference->blockId(), odDb->getModelSpaceId());
  EXPECT_NEAR(reference->position().x, 5, kTol);
  EXPECT_NEAR(reference->position().y, 2, kTol);
  OdDbBlockTableRecordPtr block = reference->blockTableRecord().safeOpenObject();
  // rfind with start position 0 can match only at the beginning, so this tests the prefix and
  // leaves the number after it open.
  EXPECT_EQ(block->getName().utf8().rfind("*U", 0), 0u) << block->getName().utf8();
  // The block's origin equals the reference's position, so the two cancel out and the lines appear
  // at their original coordinates.
  EXPECT_NEAR(block->origin().x, 5, kTol);
  EXPECT_NEAR(block->origin().y, 2, kTol);
  EXPECT_EQ(block->entityIds().size(), 2u);
}

TEST_F(CreatorOdDbProxyEntityTest, AnotherKitClassIsRefused) {
  OdDbEntityPtr line = ReadEntity("0\nLINE\n8\n0\n10\n0\n20\n0\n30\n0\n11\n1\n21\n0\n31\n0\n");
  // Built directly instead of through the registry, which would choose a creator by class and not
  // hand a line to this one.
  OdStaticRxObject<CreatorOdDbProxyEntity> creator;
  KvOptDatabase converter(odDb.get(), qyDb.get());
  // The converter is assigned by hand because create, which receives it in the other tests, is not
  // called here.
  creator.m_pConverter = &converter;
  // The null block record is enough, since the call is expected to end in an exception because of
  // the line's class.
  EXPECT_THROW(creator.GetKvEntity(line.get(), nullptr), OdError);
}

}  // namespace
