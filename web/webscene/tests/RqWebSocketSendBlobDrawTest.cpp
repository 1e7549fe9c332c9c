/*
 * Checks the binary draw packets that a blob builds from entity buffers: plain, selection,
 * material, two-dimensional and multi-buffer ones. A test fills a buffer, has the blob build its
 * packet, reads that back through ReadPacket as a JSON document and compares header words and
 * arrays by position. A fresh database per test supplies the ids behind the entity, layer and
 * block numbers. The global g_server is what the server link is given as the server's database;
 * pointing it at the test's own database turns the sketch flag on. A blob keeps its last packet
 * and its database index, so the order of calls inside a test matters.
 */
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <cstring>
#include <list>
#include <memory>
#include <random>
#include <vector>

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbDictionary.h"
#include "cadapi/database/QyDbLayerTable.h"
#include "cadapi/database/QyDbMaterial.h"
#include "cadapi/database/tests/DatabaseTestStart.h"
#include "cadapi/runtime/KplDbgUtils.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "web/webscene/RqServerLink.h"
#include "web/webscene/RqWebSocketSendBlob.h"
#include "web/webscene/tests/PacketCheck.h"

namespace {

using webtest::Numbers;
using webtest::ReadPacket;
using Key = RqEntityDrawBuffers::stu2dBufferKey;

QyDbDatabase* g_server = nullptr;
// Reads the global at each call, so a test can change the server's database after SetUp has handed
// this function over.
QyDbDatabase* ServerDatabase() { return g_server; }

// The call's parentheses keep the commas of a braced list inside one macro argument; bare braces
// would be split by EXPECT_EQ.
std::vector<double> Words(std::initializer_list<double> words) { return words; }

class DrawPacketTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KvTestStart::Database();
    db = std::make_unique<QyDbDatabase>(true, true);
    RqServerLink::SetServerDatabaseSource(&ServerDatabase);
    layer = AddLayer("walls");
    entity = AddEntity(layer);
  }
  // The source is taken back and the global cleared before the database dies, so the link cannot
  // hand out a pointer to a destroyed database.
  void TearDown() override {
    RqServerLink::SetServerDatabaseSource(nullptr);
    g_server = nullptr;
    db.reset();
  }
  QyDbObjectId AddLayer(const char* name) {
    QyDbSymbolTable* table = nullptr;
    EXPECT_EQ(db->getLayerTable(table, QyDb::kForWrite), Qycore::eOk);
    auto* record = new QyDbLayerTableRecord();
    EXPECT_EQ(record->setName(name), Qycore::eOk);
    QyDbObjectId id;
    EXPECT_EQ(static_cast<QyDbLayerTable*>(table)->add(id, record), Qycore::eOk);
    record->close();
    table->close();
    return id;
  }
  // Returns the id's index rather than the id, because that number is what the packets carry for
  // an entity.
  uint32_t AddEntity(const QyDbObjectId& onLayer) {
    auto* added = new QyDbEntity();
    QyDbObjectId id;
    EXPECT_EQ(db->addQyDbObject(id, added, true), Qycore::eOk);
    // The layer is set once the entity is in the database that also holds the layer's id.
    EXPECT_EQ(added->setLayer(onLayer, true), Qycore::eOk);
    added->close();
    return KplDbgUtils::objIdToIdIndex(id);
  }
  // ASSERT_EQ needs a function returning void, and a failure there leaves this helper only: the
  // calling test goes on.
  void AddMaterial(const char* name, const char* threeJs) {
    QyDbDictionary* dictionary = nullptr;
    ASSERT_EQ(db->getMaterialDictionary(dictionary, QyDb::kForWrite), Qycore::eOk);
    auto* material = new QyDbMaterial();
    material->setName(name);
    material->setThreeJSMaterial(threeJs);
    QyDbObjectId id;
    EXPECT_EQ(dictionary->setAt(name, material, id), Qycore::eOk);
    material->close();
    dictionary->close();
  }
  uint32_t Index(const QyDbObjectId& id) const { return KplDbgUtils::objIdToIdIndex(id); }

  std::unique_ptr<QyDbDatabase> db;
  QyDbObjectId layer;
  uint32_t entity = 0;
};

TEST_F(DrawPacketTest, EntityBufferPacketsCarryTheArraysAsTheyAre) {
  RqEntityDrawBuffer buffer;
  buffer.SetColorIndex(5);
  buffer.AddPoint(RqGePoint(1, 2, 3));
  buffer.AddPoint(RqGePoint(4, 5, 6));
  for (int i : {0, 1, 0, 1, 1, 0}) buffer.AddIndex(i);

  RqWebSocketSendBlob blob;
  blob.MakeDrawBuffer(entity, &buffer);
  // 168 is 80 for the twenty header words, 64 for two vertices of eight floats and 24 for six
  // indices of four bytes.
  EXPECT_EQ(blob.GetPacketSize(), 168u);
  const rapidjson::Document draw = ReadPacket(blob);
  ASSERT_PACKET_READ(draw);
  const double layerIndex = Index(layer);
  // Words 3 and 4 are the byte sizes of the vertices and indices, 6 and 7 repeat the colour index,
  // and 11 is the layer's index.
  EXPECT_EQ(Numbers(draw["header"]), Words({0, double(entity), 0, 64, 24, 0, 5, 5, 0, 0,
                                            0, layerIndex,     0, 0,  0,  3, 0, 0, 0, 0}));
  // Each vertex takes eight numbers: the point, then five that stay 0 because no normal or texture
  // coordinate was set.
  EXPECT_EQ(Numbers(draw["vertices"]), Words({1, 2, 3, 0, 0, 0, 0, 0, 4, 5, 6, 0, 0, 0, 0, 0}));
  EXPECT_EQ(Numbers(draw["indices"]), Words({0, 1, 0, 1, 1, 0}));

  // The selection packet differs in words 0 and 14 only; the sketch sets word 10.
  g_server = db.get();
  // The index set here shows up as word 2 of this packet and of the later ones from the same blob.
  blob.setDatabaseIndex(4);
  blob.MakeDrawBufferToSelect(entity, &buffer, 5);
  const rapidjson::Document select = ReadPacket(blob);
  ASSERT_PACKET_READ(select);
  EXPECT_EQ(Numbers(select["header"]), Words({2, double(entity), 4, 64, 24, 0, 5, 5, 0, 0,
                                              1, layerIndex,     0, 0,  5,  3, 0, 0, 0, 0}));

  // An index that names no entity still gives a packet, with layer 0 and no sketch flag.
  RqEntity2dDrawBuffer flat;
  // A negative colour goes out as its unsigned 32-bit pattern: -2 becomes 0xFFFFFFFE in words 6
  // and 7.
  flat.SetColorIndex(-2);
  flat.AddCurvePoints({RqGePoint(1, 1, 0), RqGePoint(2, 3, 0)});
  blob.MakeDrawBuffer(0xFFFFFF0, &flat);
  const rapidjson::Document loose = ReadPacket(blob);
  ASSERT_PACKET_READ(loose);
  EXPECT_EQ(Numbers(loose["header"]), Words({0,          double(0xFFFFFF0),
                                             4,          0,
                                             0,          16,
                                             0xFFFFFFFE, 0xFFFFFFFE,
                                             1,          0,
                                             0,          0,
                                             0,          0,
                                             0,          3,
                                             0,          0,
                                             0,          0}));
  EXPECT_EQ(Numbers(loose["segments"]), Words({1, 1, 2, 3}));

  // A null buffer builds nothing: the last packet stays.
  blob.MakeDrawBuffer(entity, nullptr);
  // 96 is the header's 80 plus 16 for the one flat segment of four floats, so this is still the
  // packet built before the null call.
  EXPECT_EQ(blob.GetPacketSize(), 96u);
}

TEST_F(DrawPacketTest, MaterialTextPrecedesTheArrays) {
  const char* threeJs = "{\"type\":\"MeshPhongMaterial\",\"color\":16711680}";
  AddMaterial("RED", threeJs);
  RqEntityDrawBuffer buffer;
  buffer.AddPoint(RqGePoint(1, 0, 0));
  struct Case {
    const char* name;
    std::string expected;
  };
  // A name that the dictionary does not hold is no error: the packet goes out with an empty text
  // and a length word of 0.
  for (const Case& c : {Case{"RED", threeJs}, Case{"MISSING", ""}, Case{"", ""}}) {
    buffer.SetMaterial(c.name);
    RqWebSocketSendBlob blob;
    blob.MakeDrawBuffer(entity, &buffer);
    const rapidjson::Document packet = ReadPacket(blob);
    ASSERT_PACKET_READ(packet);
    EXPECT_EQ(packet["material"].GetString(), c.expected) << c.name;
    EXPECT_EQ(packet["header"][9].GetUint(), c.expected.size()) << c.name;
    // The one vertex takes 32 bytes. The text for RED has 45 characters, so that packet is 80 + 45
    // + 32 = 157 bytes long.
    EXPECT_EQ(packet["length"].GetUint(), 80 + c.expected.size() + 32) << c.name;
  }
}

TEST_F(DrawPacketTest, TwoDimensionalRecordPackets) {
  RqEntityDraw2dPointCurveBuffer segments;
  // The z of 9 must not reach the packet: a segment record is x, y, x, y and the colour word, 20
  // bytes.
  segments.AddPoint(QyGePoint3d(1.5, 2.5, 9), QyGePoint3d(3, 4, 9), 0xFF0000FF);
  segments.AddPoint(QyGePoint3d(-1, 0, 0), QyGePoint3d(0, -1, 0), 7);
  RqEntityDraw2dPointMeshBuffer triangles;
  triangles.AddPoint(QyGePoint3d(0, 0, 0), QyGePoint3d(1, 0, 0), QyGePoint3d(0, 1, 0), 9);
  // Word 13 is expected to be the zero layer's index although the entity lies on the layer
  // "walls".
  const double zero = Index(db->zeroLayerId());

  RqWebSocketSendBlob blob;
  blob.setDatabaseIndex(1);
  blob.MakeDraw2dPointCurveBuffer(entity, &segments, 111, 222);
  const rapidjson::Document curve = ReadPacket(blob);
  ASSERT_PACKET_READ(curve);
  EXPECT_EQ(curve["length"].GetInt(), 80 + 40);
  // Two segments of 20 bytes give the 40 in word 5; the last two arguments, 111 and 222, land in
  // words 11 and 12.
  EXPECT_EQ(Numbers(curve["header"]), Words({8,   double(entity), 1, 0, 0, 40, 0, 0, 1, 0, 0, 111,
                                             222, zero,           0, 3, 0, 0,  0, 0}));
  EXPECT_EQ(Numbers(curve["records"][0]), Words({1.5, 2.5, 3, 4, double(0xFF0000FF)}));

  blob.MakeDraw2dPointMeshBuffer(entity, &triangles, 3, 4);
  const rapidjson::Document mesh = ReadPacket(blob);
  ASSERT_PACKET_READ(mesh);
  // For triangles the byte size moves to word 3: six coordinates and a colour make 28.
  EXPECT_EQ(Numbers(mesh["header"]),
            Words({9, double(entity), 1, 28, 0, 0, 0, 0, 1, 0, 0, 3, 4, zero, 0, 3, 0, 0, 0, 0}));
  EXPECT_EQ(Numbers(mesh["records"][0]), Words({0, 0, 1, 0, 0, 1, 9}));
}

TEST_F(DrawPacketTest, MultiBufferPacketsHaveOneMarkedBlockPerKeyedBuffer) {
  RqEntityDraw2dPointMeshBuffer one, two;
  one.AddPoint(QyGePoint3d(0, 0, 0), QyGePoint3d(1, 0, 0), QyGePoint3d(0, 1, 0), 1);
  two.AddPoint(QyGePoint3d(0, 0, 0), QyGePoint3d(2, 0, 0), QyGePoint3d(0, 2, 0), 2);
  two.AddPoint(QyGePoint3d(5, 5, 0), QyGePoint3d(6, 5, 0), QyGePoint3d(5, 6, 0), 3);
  // The keys name layer and block by handle, while the packet carries id indices, so the blob has
  // to look the handles up in the entity's drawing.
  const uint64_t layerHandle = layer.handle().value();
  const uint64_t modelHandle = db->modelSpace().handle().value();
  const double zero = Index(db->zeroLayerId());

  RqWebSocketSendBlob blob;
  blob.setDatabaseIndex(4);
  blob.MakeDraw2dPointMeshBuffers(entity, {&one, &two},
                                  {Key{layerHandle, modelHandle}, Key{0, 0xFFFFFF}});
  // 160 is a head of 28, then 24 + 28 for the block with one triangle and 24 + 56 for the block
  // with two.
  EXPECT_EQ(blob.GetPacketSize(), 160u);
  const rapidjson::Document packet = ReadPacket(blob);
  ASSERT_PACKET_READ(packet);
  // The last head word is 28 for segments too, whose records take 20 bytes, so it is not the
  // record size; it equals the head's own seven words.
  EXPECT_EQ(Numbers(packet["head"]), Words({13, 3, 4, double(entity), zero, 2, 28}));
  const auto& blocks = packet["blocks"];
  ASSERT_EQ(blocks.Size(), 2u);
  EXPECT_EQ(Numbers(blocks[0]["words"]), Words({double(0xFFFFFFFF), 3, 4, 1, double(Index(layer)),
                                                double(Index(db->modelSpace()))}));
  // The second key has layer 0 and a block handle that names nothing, and both go out as index 0.
  EXPECT_EQ(Numbers(blocks[1]["words"]), Words({double(0xFFFFFFFF), 3, 4, 2, 0, 0}));
  EXPECT_EQ(Numbers(blocks[1]["records"][1]), Words({5, 5, 6, 5, 5, 6, 3}));

  // Segments, and lists of different lengths: only buffers with a key go out.
  RqEntityDraw2dPointCurveBuffer lines, empty;
  lines.AddPoint(QyGePoint3d(0, 0, 0), QyGePoint3d(1, 1, 0), 4);
  // Three buffers meet two keys, so the third is left out. The empty one still gets its 24-byte
  // block, with no records.
  blob.MakeDraw2dPointCurveBuffers(entity, {&lines, &empty, &lines}, {Key{}, Key{}});
  const rapidjson::Document curves = ReadPacket(blob);
  ASSERT_PACKET_READ(curves);
  EXPECT_EQ(curves["length"].GetInt(), 28 + (24 + 20) + 24);
  EXPECT_EQ(Numbers(curves["head"]), Words({12, 3, 4, double(entity), zero, 2, 28}));
  // Without keys no block is written and the packet is the bare head of 28 bytes.
  blob.MakeDraw2dPointCurveBuffers(entity, {&lines}, {});
  const rapidjson::Document none = ReadPacket(blob);
  ASSERT_PACKET_READ(none);
  EXPECT_EQ(none["length"].GetInt(), 28);
}

// Vertex data that does not compress: the stream needs more than the zlib bound, and the packet
// still goes out whole.
TEST_F(DrawPacketTest, IncompressiblePacketsAreNotLost) {
  // Floats of random sign, exponent and mantissa bits: next to no redundancy.
  std::mt19937 random(11);
  // The exponent is held between 1 and 254, since 0 would give zeros or denormals and 255
  // infinities or NaNs, which JSON cannot express. Sign and mantissa keep their random bits. The
  // generator's fixed seed repeats the same number sequence on each run.
  const auto any = [&random] {
    uint32_t bits = uint32_t(random());
    const uint32_t exponent = 1 + bits % 254;
    bits = (bits & 0x807FFFFFu) | (exponent << 23);
    float value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
  };
  // The sizes run from 176 bytes through 1360 to 160080, so both tiny and large streams are tried.
  for (int vertices : {3, 40, 5000}) {
    RqEntityDrawBuffer buffer;
    for (int i = 0; i < vertices; ++i) {
      // The order in which the arguments are evaluated is left to the compiler, so the test
      // compares counts and not values.
      const int at = buffer.AddPoint(RqGePoint(any(), any(), any()));
      buffer.SetNormalAt(at, RqGeVector(any(), any(), any()));
      buffer.SetTexCoord(at, any(), any());
    }
    RqWebSocketSendBlob blob;
    blob.MakeDrawBuffer(entity, &buffer);
    ASSERT_NE(blob.GetPacket(), nullptr) << vertices;
    EXPECT_EQ(blob.GetPacketSize(), 80u + 32u * uint32_t(vertices));
    const rapidjson::Document packet = ReadPacket(blob);
    ASSERT_PACKET_READ(packet);
    EXPECT_EQ(packet["vertices"].Size(), 8u * uint32_t(vertices));
  }
}

}  // namespace
