/*
 * Checks the blob's other contents: delete packets, stored messages, block reference placements
 * with their clips, and the layer list as JSON. Packets are read back through ReadPacket and
 * compared word by word, while the layer list is parsed by a Python script, so an independent JSON
 * reader judges the text. The fixture makes a new database for each test and gives the server link
 * a function that returns g_server. Setting that global to the test's database makes the drawing
 * count as the sketch, which shows in header word 10 and in the list's isSketch member.
 */
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <list>
#include <memory>
#include <vector>

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbLayerTable.h"
#include "cadapi/database/tests/DatabaseTestStart.h"
#include "cadapi/runtime/KplDbgUtils.h"
#include "kernel/space/stuBlockReferencePropery.h"
#include "web/webscene/RqServerLink.h"
#include "web/webscene/RqWebSocketSendBlob.h"
#include "web/webscene/tests/PacketCheck.h"

namespace {

using webtest::Numbers;
using webtest::ReadPacket;

// Null at the start of each test, so a drawing is not the sketch until the test says so.
QyDbDatabase* g_server = nullptr;
QyDbDatabase* ServerDatabase() { return g_server; }

class BlobTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KvTestStart::Database();
    db = std::make_unique<QyDbDatabase>(true, true);
    RqServerLink::SetServerDatabaseSource(&ServerDatabase);
  }
  // The link loses its source before the database is destroyed; otherwise it could still hand out
  // the dead pointer.
  void TearDown() override {
    RqServerLink::SetServerDatabaseSource(nullptr);
    g_server = nullptr;
    db.reset();
  }
  // A layer added to the drawing; its id comes back.
  QyDbObjectId AddLayer(const char* name, uint8_t r, uint8_t g, uint8_t b, bool off) {
    QyDbSymbolTable* table = nullptr;
    EXPECT_EQ(db->getLayerTable(table, QyDb::kForWrite), Qycore::eOk);
    auto* layer = new QyDbLayerTableRecord();
    QyCmColor color;
    color.setRGB(r, g, b);
    // Colour, state and name are all set before the record joins the table; afterwards it is
    // closed and not deleted here.
    layer->setColor(color);
    layer->setIsOff(off);
    QyDbObjectId id;
    EXPECT_EQ(layer->setName(name), Qycore::eOk) << name;
    EXPECT_EQ(static_cast<QyDbLayerTable*>(table)->add(id, layer), Qycore::eOk);
    layer->close();
    table->close();
    return id;
  }
  // The whole colour word the layer record keeps.
  static std::string ColorValue(const QyDbObjectId& id) {
    QyDbObject* object = nullptr;
    EXPECT_EQ(Kv::qydbOpenQyDbObject(object, id, QyDb::kForRead, false), Qycore::eOk);
    // The expected number is read from the record and not written out in the test, because the
    // word holds more than the red, green and blue that AddLayer sets.
    const uint32_t value = QyDbLayerTableRecord::cast(object)->color().color();
    object->close();
    return std::to_string(value);
  }
  std::unique_ptr<QyDbDatabase> db;
};

TEST_F(BlobTest, DeletePacketListsTheIdsInOrder) {
  RqWebSocketSendBlob blob;
  // On a new blob an empty list builds nothing at all, not even a header, so there is no packet to
  // send.
  blob.MakeEntitysDelete({});
  EXPECT_EQ(blob.GetPacket(), nullptr);
  EXPECT_EQ(blob.GetSize(), 0u);

  blob.setDatabaseIndex(4);
  blob.MakeEntitysDelete({10, 20, 30});
  // 92 is the 80-byte header plus three ids of four bytes.
  EXPECT_EQ(blob.GetPacketSize(), 92u);
  const rapidjson::Document packet = ReadPacket(blob);
  ASSERT_PACKET_READ(packet);
  EXPECT_EQ(packet["order"].GetInt(), 6);
  // Word 0 is the order 6, word 1 the number of ids and word 2 the database index.
  EXPECT_EQ(Numbers(packet["header"]),
            (std::vector<double>{6, 3, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0}));
  EXPECT_EQ(Numbers(packet["ids"]), (std::vector<double>{10, 20, 30}));

  // An empty list later leaves the packet there is.
  blob.MakeEntitysDelete({});
  EXPECT_EQ(blob.GetPacketSize(), 92u);
  blob.MakeEntityDelete(77);
  const rapidjson::Document single = ReadPacket(blob);
  ASSERT_PACKET_READ(single);
  // One id gives the same form of packet, 80 + 4 bytes, and replaces the 92-byte one.
  EXPECT_EQ(single["length"].GetInt(), 84);
  EXPECT_EQ(Numbers(single["ids"]), std::vector<double>{77});
}

TEST_F(BlobTest, AStoredMessageIsCarriedAsItIsAndTheBlobMoves) {
  RqWebSocketSendBlob blob;
  blob.MakeEntityDelete(5);
  const uint8_t* own = blob.GetPacket();
  ASSERT_NE(own, nullptr);
  const uint8_t stored[3] = {1, 2, 3};
  // The blob keeps the pointer itself, as the comparison of addresses below shows, so the array
  // must live as long as the blob may use it. The packet built before is dropped.
  blob.SetStoredMessage(stored, 3);
  EXPECT_EQ(blob.GetStoredMessage(), stored);
  EXPECT_EQ(blob.GetStoredSize(), 3u);
  EXPECT_EQ(blob.GetSize(), 3u);
  EXPECT_EQ(blob.GetPacket(), nullptr);
  // A packet built later is carried in its place.
  blob.MakeEntityDelete(6);
  EXPECT_EQ(blob.GetStoredMessage(), nullptr);
  EXPECT_EQ(blob.GetPacketSize(), 84u);

  RqWebSocketSendBlob built;
  built.MakeEntitysDelete({1, 2});
  const uint8_t* bytes = built.GetPacket();
  const uint32_t size = built.GetSize();
  RqWebSocketSendBlob moved(std::move(built));
  // The same address proves that the move took the buffer over without copying it; the source is
  // left empty with size 0.
  EXPECT_EQ(moved.GetPacket(), bytes);
  EXPECT_EQ(moved.GetSize(), size);
  EXPECT_EQ(built.GetPacket(), nullptr);
  EXPECT_EQ(built.GetSize(), 0u);
  RqWebSocketSendBlob target;
  target.MakeEntityDelete(9);
  // The target already holds a packet of its own, which the move has to replace.
  target = std::move(moved);
  EXPECT_EQ(target.GetPacket(), bytes);
  EXPECT_EQ(moved.GetPacket(), nullptr);
}

TEST_F(BlobTest, BlockReferencePlacements) {
  RqWebSocketSendBlob empty;
  // Unlike an empty delete, a null map still gives a packet: the bare header with a record count
  // of 0.
  empty.MakeBlockReferencePropery(0, nullptr);
  EXPECT_EQ(empty.GetPacketSize(), 80u);
  const rapidjson::Document none = ReadPacket(empty);
  ASSERT_PACKET_READ(none);
  EXPECT_EQ(Numbers(none["header"]),
            (std::vector<double>{10, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0}));

  const QyDbObjectId layer = AddLayer("walls", 1, 2, 3, false);
  const uint64_t layerHandle = layer.handle().value();
  const uint32_t layerIndex = KplDbgUtils::objIdToIdIndex(layer);
  // An index of 0 is what a handle that names nothing becomes, so the layer needs another value
  // for the checks below to mean something.
  ASSERT_NE(layerIndex, 0u);
  const uint32_t zeroIndex = KplDbgUtils::objIdToIdIndex(db->zeroLayerId());

  // A rectangle of 4 by 3 whose height of 7 must not show up in the clip.
  QyArray<QyGePoint3d> square;
  for (const auto& [x, y] : {std::pair{0.0, 0.0}, {4.0, 0.0}, {4.0, 3.0}, {0.0, 3.0}})
    square.append(QyGePoint3d(x, y, 7));
  QyArray<QyGePoint3d> single;
  // One point spans no rectangle, so the reference that uses this boundary is expected to go out
  // without a clip.
  single.append(QyGePoint3d(1, 1, 0));
  stuBlockReferencePropery plain{};
  plain.layer = layerHandle;
  plain.blockRecordHandle = 0xFFFFFF;  // names nothing: 0
  plain.color = 0x03FF8000;
  plain.clipBoundary = &single;
  stuBlockReferencePropery clipped{};
  // The translation sits in the last column of the matrix. The packet lists the matrix column by
  // column, so it arrives at positions 12 to 14.
  clipped.transform.entry[0][3] = 10;
  clipped.transform.entry[1][3] = 20;
  clipped.transform.entry[2][3] = 30;
  clipped.layer = 0;
  clipped.clipBoundary = &square;
  // The map holds pointers to these vectors, which hold pointers to the references, so all of them
  // must outlive the call that builds the packet.
  std::vector<stuBlockReferencePropery*> top{&plain};
  std::vector<stuBlockReferencePropery*> inLayer{&clipped, &plain};
  // The plain reference is in both lists and so goes out twice, as records 0 and 2, which differ
  // in their first id.
  RqWebSocketSendBlob::BlockReferenceMap map{{0, &top}, {layerHandle, &inLayer}};

  g_server = db.get();
  RqWebSocketSendBlob blob;
  blob.setDatabaseIndex(2);
  blob.MakeBlockReferencePropery(zeroIndex, &map);
  // A record without a clip takes 84 bytes: 16 for four ids, 64 for the matrix and 4 for the count
  // word. The clip rectangle adds 16, which makes 100.
  EXPECT_EQ(blob.GetPacketSize(), 80u + 84 + 100 + 84);
  const rapidjson::Document packet = ReadPacket(blob);
  ASSERT_PACKET_READ(packet);
  EXPECT_EQ(Numbers(packet["header"]),
            (std::vector<double>{
                10, double(zeroIndex), 2, 3, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 3, 0, 0, 0, 0}));
  const auto& records = packet["records"];
  ASSERT_EQ(records.Size(), 3u);
  const std::vector<double> identity{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  // The four ids are the index for the map key, the reference's own layer, its block record and
  // the colour word, which passes unchanged.
  EXPECT_EQ(Numbers(records[0]["ids"]),
            (std::vector<double>{0, double(layerIndex), 0, 0x03FF8000}));
  EXPECT_EQ(Numbers(records[0]["matrix"]), identity);
  EXPECT_EQ(Numbers(records[0]["clip"]), std::vector<double>{});
  EXPECT_EQ(Numbers(records[1]["ids"]), (std::vector<double>{double(layerIndex), 0, 0, 0}));
  std::vector<double> moved = identity;
  moved[12] = 10;
  moved[13] = 20;
  moved[14] = 30;
  EXPECT_EQ(Numbers(records[1]["matrix"]), moved);
  // The clip is the lowest corner followed by the highest one.
  EXPECT_EQ(Numbers(records[1]["clip"]), (std::vector<double>{0, 0, 4, 3}));
  EXPECT_EQ(Numbers(records[2]["ids"]),
            (std::vector<double>{double(layerIndex), double(layerIndex), 0, 0x03FF8000}));
}

// A boundary that is the rectangle of its extents goes as that rectangle; any other boundary,
// and an inverted clip, as its points (the ring's closing point left out, an odd count padded
// with its last point), flagged in the count word.
TEST_F(BlobTest, PolygonAndInvertedClipsGoAsTheirPoints) {
  const auto ring = [](std::initializer_list<std::pair<double, double>> corners) {
    QyArray<QyGePoint3d> points;
    for (const auto& [x, y] : corners) points.append(QyGePoint3d(x, y, 0));
    return points;
  };
  // Both rings repeat their first point at the end. This one runs the other way round from the
  // square above, and must still be recognised as a rectangle.
  QyArray<QyGePoint3d> rectangle = ring({{0, 0}, {0, 3}, {4, 3}, {4, 0}, {0, 0}});
  QyArray<QyGePoint3d> pentagon = ring({{0, 0}, {4, 0}, {4, 3}, {2, 5}, {0, 3}, {0, 0}});
  // A flag of 1 marks a clip sent as points and an inverted clip adds 2, which gives 3. The
  // pentagon's five corners are an odd count, so (0, 3) is sent twice and the clip has twelve
  // numbers; the inverted rectangle's four corners need no padding and make eight.
  const struct {
    const char* name;
    QyArray<QyGePoint3d>* boundary;
    bool inverted;
    int flags;
    std::vector<double> clip;
  } rows[] = {
      {"rectangle", &rectangle, false, 0, {0, 0, 4, 3}},
      {"inverted rectangle", &rectangle, true, 3, {0, 0, 0, 3, 4, 3, 4, 0}},
      {"pentagon", &pentagon, false, 1, {0, 0, 4, 0, 4, 3, 2, 5, 0, 3, 0, 3}},
      {"inverted pentagon", &pentagon, true, 3, {0, 0, 4, 0, 4, 3, 2, 5, 0, 3, 0, 3}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    stuBlockReferencePropery reference{};
    reference.clipBoundary = row.boundary;
    reference.clipInverted = row.inverted;
    std::vector<stuBlockReferencePropery*> top{&reference};
    RqWebSocketSendBlob::BlockReferenceMap map{{0, &top}};
    RqWebSocketSendBlob blob;
    blob.MakeBlockReferencePropery(0, &map);
    // Each clip number takes four bytes: the plain rectangle gives 80 + 84 + 16 = 180, a pentagon
    // 80 + 84 + 48 = 212.
    EXPECT_EQ(blob.GetPacketSize(), 80u + 84 + 4 * row.clip.size());
    const rapidjson::Document packet = ReadPacket(blob);
    ASSERT_PACKET_READ(packet);
    ASSERT_EQ(packet["records"].Size(), 1u);
    EXPECT_EQ(packet["records"][0]["clipflags"].GetInt(), row.flags);
    EXPECT_EQ(Numbers(packet["records"][0]["clip"]), row.clip);
  }
}

TEST_F(BlobTest, ClipPlanNeedsTwoPoints) {
  std::list<std::pair<QyGePoint3d, QyGePoint3d>> pairs;
  // With no array, or with a single point, the call reports false and adds no pair.
  EXPECT_FALSE(RqWebSocketSendBlob::CreateBlockReferenceClipPlan(nullptr, pairs));
  QyArray<QyGePoint3d> points;
  points.append(QyGePoint3d(5, -1, 0));
  EXPECT_FALSE(RqWebSocketSendBlob::CreateBlockReferenceClipPlan(&points, pairs));
  EXPECT_TRUE(pairs.empty());
  points.append(QyGePoint3d(-2, 6, 0));
  points.append(QyGePoint3d(1, 1, 0));
  EXPECT_TRUE(RqWebSocketSendBlob::CreateBlockReferenceClipPlan(&points, pairs));
  ASSERT_EQ(pairs.size(), 1u);
  // The pair holds the extents of all three points, not points of the list: the lowest x comes
  // from the second point and the lowest y from the first.
  EXPECT_EQ(pairs.front().first.x, -2);
  EXPECT_EQ(pairs.front().first.y, -1);
  EXPECT_EQ(pairs.front().second.x, 5);
  EXPECT_EQ(pairs.front().second.y, 6);
}

// The reader prints the layers as Python sees them: the member order, then each value.
const char* kReadLayers =
    "import sys, json\n"
    "r = json.loads(open(sys.argv[1], 'rb').read().decode('utf-8'))\n"
    "print(list(r.keys()), r['size'], r['isSketch'])\n"
    "for l in r['list']:\n"
    "    print(list(l.keys()))\n"
    "    print(json.dumps([l['name'], l['off'], l['color'], l['colorvalue'], l['zerolayer']],"
    " ensure_ascii=True))\n";

TEST_F(BlobTest, LayerListIsJsonInTableOrderWithEscapedNames) {
  // The backslash stands before an n on purpose: left unescaped, the two would be read as a line
  // break. The quotes, the tab and the control character would each make the JSON invalid.
  const QyDbObjectId odd = AddLayer("Say \"hi\"\\now\tthen\x01", 255, 128, 0, true);
  const QyDbObjectId chinese =
      AddLayer("\xcd\xbc\xb2\xe3", 0, 0, 255, false);  // two Chinese characters in the code page
  RqWebSocketSendBlob blob;
  blob.CreateLayerData(db.get());
  const std::string json = blob.GetJsonData();
  // Compact: no blank between members.
  EXPECT_EQ(json.rfind("{\"list\":[{\"name\":\"0\",\"off\":0,\"color\":\"#", 0), 0u) << json;
  const std::string keys = "['name', 'off', 'color', 'colorvalue', 'id', 'zerolayer']";
  // The zero layer comes first and then the two in the order they were added. The id member is
  // checked by its name alone, since the script does not print its value.
  EXPECT_EQ(webtest::RunPython(kReadLayers, json),
            "['list', 'size', 'isSketch'] 3 0\n" + keys + "\n" + "[\"0\", 0, \"#FFFFFF\", " +
                ColorValue(db->zeroLayerId()) + ", 1]\n" + keys + "\n" +
                "[\"Say \\\"hi\\\"\\\\now\\tthen\\u0001\", 1, \"#FF8000\", " + ColorValue(odd) +
                ", 0]\n" + keys + "\n" + "[\"\\u56fe\\u5c42\", 0, \"#0000FF\", " +
                ColorValue(chinese) + ", 0]");
  // Python has already undone the escapes, so the raw text is searched for the forms themselves.
  EXPECT_NE(json.find("\\t"), std::string::npos);
  EXPECT_NE(json.find("\\u0001"), std::string::npos);
  EXPECT_NE(json.find("\"off\":1,"), std::string::npos);

  // The server's own database is the sketch.
  g_server = db.get();
  blob.CreateLayerData(db.get());
  // isSketch is the last member, hence the closing brace in the searched text.
  EXPECT_NE(blob.GetJsonData().find("\"isSketch\":1}"), std::string::npos);
}

}  // namespace
