/*
 * Checks how a drawing's messages are captured, stored, read back and replayed. A proxy on the
 * transfer manager diverts what the senders hand over into a KvWebGlFileContentImp; writeData and
 * readData move that content through a filer, and replay sends it to the host, here a recording
 * manager. Stored files are filers kept in memory by path, while part files go to temporary
 * folders. External drawings are further contents, loaded by key and renumbered with a database
 * index of their own. The fixture resets the shared managers in a fixed order, since the file
 * access must be registered before the data manager is made.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/tests/DatabaseTestStart.h"
#include "cadapi/runtime/QyDbDwgFiler.h"
#include "cadapi/runtime/QyDbHandle.h"
#include "kernel/space/stuBlockReferencePropery.h"
#include "platform/testing/TempFolder.h"
#include "platform/win/Debug.h"
#include "web/wire/KvWireGzip.h"
#include "web/wire/KvWireMessage.h"
#include "web/webscene/KvWebBackground.h"
#include "web/webscene/KvWebData.h"
#include "web/webscene/KvWebGlFile.h"
#include "web/webscene/KvWebGlRenderHtmlFile.h"
#include "web/webscene/RqWebExternalReferenceManager.h"
#include "web/webscene/RqWebSocketSend.h"
#include "web/webscene/RqWebSocketSendBlob.h"
#include "web/webscene/tests/PythonRun.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A blob's message as a viewer that takes the column form is sent it, and the length it
// inflates to.
Bytes Packed(const RqWebSocketSendBlob& blob, uint32_t* inflated = nullptr) {
  // A blob can already carry its packed message. That is then taken as it is, and unpacked just to
  // learn the inflated length; otherwise the packet is packed here and PackPacket reports the
  // length.
  if (blob.GetStoredMessage() != nullptr) {
    std::string unpacked;
    kvwire::Gunzip(blob.GetStoredMessage(), blob.GetStoredSize(), kvwire::kMostPacketBytes,
                   unpacked);
    if (inflated != nullptr) *inflated = uint32_t(unpacked.size());
    return Bytes(blob.GetStoredMessage(), blob.GetStoredMessage() + blob.GetStoredSize());
  }
  const std::string packed =
      kvwire::PackPacket(blob.GetPacket(), blob.GetPacketSize(), true, inflated);
  return Bytes(packed.begin(), packed.end());
}

// The host: keeps a copy of every message it is handed, packets as a column viewer gets them.
class CopyingManager : public KvWebDataTransferManager {
 public:
  mutable std::vector<std::string> texts;
  mutable std::vector<Bytes> packets;
  mutable std::vector<uint32_t> unzipped;
  // Every message in order: "t" for a text, "p" for a packet.
  mutable std::string kinds;

 private:
  Qycore::ErrorStatus OnSendDataPacket(RqWebSocketSendBlob* packet) const override {
    // The message is copied during the call, because the senders in these tests pass blobs that
    // are local to them.
    uint32_t inflated = 0;
    packets.push_back(Packed(*packet, &inflated));
    unzipped.push_back(inflated);
    kinds += 'p';
    return Qycore::eOk;
  }
  Qycore::ErrorStatus OnSendDataText(const std::string& text) const override {
    texts.push_back(text);
    kinds += 't';
    return Qycore::eOk;
  }
};

// Set by the factory in SetUp and cleared in TearDown. The transfer manager owns the object, so
// this pointer must not be used after destroyInstance.
CopyingManager* g_host = nullptr;

// A module stand-in: files are the bodies a memory filer holds, kept by path; reading one
// runs the content's readData over a filer that delivers them from the start.
class MemoryFileOpt : public IKvFileWebGlOpt {
 public:
  int writeContent(const char* path, KvWebGlFileContent* content) override {
    auto filer = std::make_shared<QyDbDwgFiler>();
    // The filer is stored after a successful write, so a failed one leaves an earlier file of that
    // path as it was.
    if (content->writeData(filer.get()) != 0) return 1;
    files[path] = filer;
    return 0;
  }
  int readContent(const char* path, KvWebGlFileContent* content, int flags) override {
    // Noted before the lookup, so that attempts to read a missing file appear in the list too.
    reads.push_back(path);
    EXPECT_EQ(flags, 0);
    const auto found = files.find(path);
    if (found == files.end()) return 1;
    // The filer still stands where the last write or read ended, and the same file may be read
    // several times, so each read starts by going back to the beginning.
    found->second->seek(0, 0);
    return content->readData(found->second.get());
  }
  std::map<std::string, std::shared_ptr<QyDbDwgFiler>> files;
  std::vector<std::string> reads;
};

Bytes Inflate(const Bytes& packet) {
  std::string out;
  // Inflates at most 1 MiB, which is ample for the small packets the tests look into.
  kvwire::Gunzip(packet.data(), packet.size(), 1 << 20, out);
  return Bytes(out.begin(), out.end());
}

uint32_t WordAt(const Bytes& bytes, size_t at) {
  uint32_t word = 0;
  // memcpy reads at any byte offset without demanding alignment, in the byte order of the machine.
  // The caller must make sure that 4 bytes are left at that offset.
  std::memcpy(&word, bytes.data() + at, 4);
  return word;
}

float FloatAt(const Bytes& bytes, size_t at) {
  float value = 0;
  std::memcpy(&value, bytes.data() + at, 4);
  return value;
}

// An order-6 packet of the given database index, as the back end builds one.
RqWebSocketSendBlob DeletePacket(int32_t index, std::list<uint32_t> ids) {
  RqWebSocketSendBlob blob;
  // The tests find this index again in the word at byte 8 of the inflated packet.
  blob.setDatabaseIndex(index);
  blob.MakeEntitysDelete(ids);
  return blob;
}

// The move stands in the last column, entry[row][3]. In a placement packet the same move is found
// in floats 12 and 13, so there the matrix lies column by column.
QyGeMatrix3d Translation(double x, double y, double z) {
  QyGeMatrix3d m;
  m.setToIdentity();
  m.entry[0][3] = x;
  m.entry[1][3] = y;
  m.entry[2][3] = z;
  return m;
}

class WebGlFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KvTestStart::Database();
    KvWebDataTransferManager::destroyInstance();
    // The factory sets g_host as it makes the manager, which is why getInstance is called right
    // after it: g_host would otherwise stay null until the first message is sent.
    KvWebDataTransferManager::init(false, [] { return g_host = new CopyingManager(); });
    KvWebDataTransferManager::getInstance();
    // The stand-in registers before the data manager is made, as a module's "Init" does.
    IKvFileWebGlOpt::Init(&opt);
    KvWebGlFileDataManager::destroyInstance();
    RqWebExternalReferenceManager::destroyInstance();
  }
  void TearDown() override {
    RqWebExternalReferenceManager::destroyInstance();
    KvWebGlFileDataManager::destroyInstance();
    // The registered access points to a member of this fixture, so the pointer must be cleared
    // before the fixture goes.
    KvWebGlFileModuleManager::getInstance()->fileOpt = nullptr;
    KvWebDataTransferManager::destroyInstance();
    KvWebDataTransferManager::init(false, nullptr);
    g_host = nullptr;
  }

  // Captures a layer text and two packets into a content, as a background sending does.
  static void Capture(KvWebGlFileContentImp& content, size_t bigIds = 0) {
    KvFileWebGlDataTransferProxy proxy(&content);
    // Declared after the proxy, the guard is destroyed first, so the manager lets go of the proxy
    // while it still exists.
    KvWebDataTransferManager_SetTempDataTransferProxy guard(&proxy);
    RqWebSocketSend::Send(RqWebSocketSend::kLayerData, "{\"list\":[],\"size\":0}", false);
    // Inflated, this packet has 80 bytes before the ids and 4 for each of the three ids, 92 in
    // all, with the 7 at byte 80. Other tests rely on these numbers.
    RqWebSocketSendBlob small = DeletePacket(0, {7, 8, 9});
    KvWebDataTransferManager::getInstance()->SendDataPacket(&small);
    if (bigIds > 0) {
      // Ids drawn at random hardly compress, so the packet passes one filer chunk.
      std::mt19937 random(5);
      std::list<uint32_t> ids;
      for (size_t i = 0; i < bigIds; ++i) ids.push_back(random());
      RqWebSocketSendBlob big = DeletePacket(0, ids);
      KvWebDataTransferManager::getInstance()->SendDataPacket(&big);
    }
  }

  MemoryFileOpt opt;
};

void ExpectSamePackets(const KvWebGlFileContentImp& a, const KvWebGlFileContentImp& b) {
  // Must stop on failure: the loop advances both iterators but tests just the right one, so a
  // shorter left list would be overrun.
  ASSERT_EQ(a.packets.size(), b.packets.size());
  auto left = a.packets.begin();
  for (auto right = b.packets.begin(); right != b.packets.end(); ++left, ++right) {
    // An entry is either a packet or a text; two entries of different kinds cannot be compared any
    // further.
    ASSERT_EQ((*left)->data != nullptr, (*right)->data != nullptr);
    if ((*left)->data != nullptr) {
      ASSERT_EQ((*left)->size, (*right)->size);
      EXPECT_EQ((*left)->unzippedSize, (*right)->unzippedSize);
      EXPECT_EQ(std::memcmp((*left)->data, (*right)->data, (*left)->size), 0);
    } else {
      ASSERT_NE((*right)->text, nullptr);
      EXPECT_EQ(*(*left)->text, *(*right)->text);
    }
  }
}

TEST_F(WebGlFileTest, ContentReadsBackEverythingItWrote) {
  KvWebGlFileContentImp content;
  // 20000 random ids are 80000 bytes before packing and hardly shrink, so the stored packet spans
  // more than two chunks, as the check below makes sure.
  Capture(content, 20000);
  EXPECT_TRUE(g_host->kinds.empty()) << "the capture kept every message from the host";
  ASSERT_EQ(content.packets.size(), 3u);
  ASSERT_GT(content.packets.back()->size, 2 * KvWebGlFileContentImp::kChunkBytes);
  // A packet of exactly one chunk's length needs the closing empty chunk.
  Bytes exact(KvWebGlFileContentImp::kChunkBytes, 0x5A);
  // These bytes are no gzip stream and 99 is not their real inflated length. At the current
  // version both must come back as given, so reading does not unpack such a packet.
  content.appendPacket(exact.data(), uint32_t(exact.size()), 99);
  content.rangeMin = QyGePoint3d(-1.5, -2.25, 0);
  content.rangeMax = QyGePoint3d(100.125, 50, 3);
  content.dToLMatrix = Translation(1, 2, 3);
  content.lToWMatrix = Translation(-4, 5, 0.5);
  content.viewTwist = 0.75;
  content.layoutNames = {"Layout1", "平面"};
  RqWebSocketSendBlob::sutExternalReferenceSendToRenderData record;
  record.matrix = Translation(10, 20, 0);
  // Wider than 32 bits, as is the key below, so a value cut to one word on the way through the
  // file would be noticed.
  record.blockHandle = 0x1234567890ull;
  record.layerHandle = 0x10;
  record.color = 0xC2FF8000u;
  record.fileName = "C:/plans/site.dwg";
  record.key = 0xABCDEF012345ull;
  content.externalReferences = {record, record};
  // The two records differ in the key alone, which shows that their order is kept.
  content.externalReferences.back().key = 3;

  QyDbDwgFiler filer;
  ASSERT_EQ(content.writeData(&filer), 0);
  filer.seek(0, 0);
  int8_t version = 0;
  // The version is the first byte of the stream. Reading it moves the filer, so it is sent back to
  // the start before the content is read.
  filer.readInt8(&version);
  EXPECT_EQ(version, 10);
  filer.seek(0, 0);

  KvWebGlFileContentImp read;
  // Reading has to replace what the content holds; the leftover text and record would otherwise
  // show up in the counts below.
  read.appendText("left over from an earlier read");
  read.externalReferences.push_back(record);
  ASSERT_EQ(read.readData(&filer), 0);
  ExpectSamePackets(content, read);
  EXPECT_EQ(read.rangeMin, content.rangeMin);
  EXPECT_EQ(read.rangeMax, content.rangeMax);
  EXPECT_EQ(read.dToLMatrix, content.dToLMatrix);
  EXPECT_EQ(read.lToWMatrix, content.lToWMatrix);
  EXPECT_EQ(read.viewTwist, 0.75);
  EXPECT_EQ(read.layoutNames, content.layoutNames);
  ASSERT_EQ(read.externalReferences.size(), 2u);
  const auto& back = read.externalReferences.front();
  EXPECT_EQ(back.matrix, record.matrix);
  EXPECT_EQ(back.blockHandle, record.blockHandle);
  EXPECT_EQ(back.layerHandle, record.layerHandle);
  EXPECT_EQ(back.color, record.color);
  EXPECT_EQ(back.fileName, record.fileName);
  EXPECT_EQ(back.key, record.key);
  // The pointer to a loaded drawing is not part of the file, so it is null after reading.
  EXPECT_EQ(back.content, nullptr);
  EXPECT_EQ(read.externalReferences.back().key, 3u);
}

// Packets packed on worker threads land in the content as packing each in turn puts them
// there: the same bytes, between the texts sent with them, in the order sent, packets of any
// length (none, one chunk, several), with one worker or several.
TEST_F(WebGlFileTest, PacketsPackedOnWorkersAreTheOnesPackedInTurnInTheirPlaces) {
  // With 0 workers the packets are packed in turn; that result is the reference for the runs with
  // 1 and 4 workers.
  auto capture = [](KvWebGlFileContentImp& content, size_t workers) {
    KvFileWebGlDataTransferProxy proxy(&content, workers);
    KvWebDataTransferManager_SetTempDataTransferProxy guard(&proxy);
    // The same seed in each run gives the same ids, so the contents can be compared byte by byte.
    std::mt19937 random(11);
    for (size_t i = 0; i < 40; ++i) {
      if (i % 7 == 0)
        RqWebSocketSend::Send(RqWebSocketSend::kLayerData,
                              "{\"list\":[],\"size\":" + std::to_string(i) + "}", false);
      std::list<uint32_t> ids;
      // The number of ids jumps about to mix short and long packets: i = 0 gives 1 id, i = 23
      // gives 19574 and i = 24 gives 1302. A short packet sent after a long one may be packed
      // sooner and must still keep its place.
      for (size_t k = 0; k <= (i * i * 37) % 20011; ++k) ids.push_back(random());
      RqWebSocketSendBlob packet = DeletePacket(int32_t(i % 3), ids);
      KvWebDataTransferManager::getInstance()->SendDataPacket(&packet);
    }
    // Asked for before the content is looked at, and while the proxy is still in place, since
    // packets may still be with the workers until then.
    EXPECT_TRUE(proxy.finish());
  };
  KvWebGlFileContentImp inTurn;
  capture(inTurn, 0);
  // 40 packets and the 6 texts sent at i = 0, 7, 14, 21, 28 and 35.
  ASSERT_EQ(inTurn.packets.size(), 46u);
  for (size_t workers : {1u, 4u}) {
    SCOPED_TRACE(workers);
    KvWebGlFileContentImp packed;
    capture(packed, workers);
    ExpectSamePackets(inTurn, packed);
  }
  // What the proxy packed is what the one packing of each packet gives.
  std::mt19937 random(11);
  // Walks the stored entries beside a second run of the same random sequence, which must draw
  // exactly as many numbers per packet as the capture did.
  auto stored = inTurn.packets.begin();
  for (size_t i = 0; i < 40; ++i, ++stored) {
    // Steps over the text that was sent just ahead of this packet.
    if (i % 7 == 0) ++stored;
    std::list<uint32_t> ids;
    for (size_t k = 0; k <= (i * i * 37) % 20011; ++k) ids.push_back(random());
    RqWebSocketSendBlob packet = DeletePacket(int32_t(i % 3), ids);
    uint32_t inflated = 0;
    const std::string message =
        kvwire::PackPacket(packet.GetPacket(), packet.GetPacketSize(), true, &inflated);
    ASSERT_NE((*stored)->data, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>((*stored)->data), (*stored)->size),
              message);
    EXPECT_EQ((*stored)->unzippedSize, inflated);
  }
}

TEST_F(WebGlFileTest, OlderVersionsReadWhatTheyHold) {
  struct Case {
    int8_t version;
    bool layouts;
    bool twist;
  } cases[] = {{5, false, false}, {6, true, false}, {7, true, true}};
  // Each row adds one field to the end of the stream: version 6 brought the layout names, version
  // 7 the view twist. Fields a version lacks must keep their empty or zero value.
  for (const Case& row : cases) {
    SCOPED_TRACE(int(row.version));
    // The sequence as a writer of that version left it: texts as short strings.
    QyDbDwgFiler filer;
    filer.writeInt8(row.version);
    filer.write3dPoint3d(QyGePoint3d(1, 2, 3));
    filer.write3dPoint3d(QyGePoint3d(4, 5, 6));
    filer.writeInt32(1);
    // The byte ahead of an entry tells its kind: 0 for a text, 1 for a packet.
    filer.writeInt8(0);
    filer.writeString("00000013{}");
    filer.writeInt32(0);
    // Room for two 4x4 matrices of 16 doubles each; their values are not compared in this test.
    for (int i = 0; i < 32; ++i) filer.writeDouble(i % 5 == 0 ? 1.0 : 0.0);
    if (row.layouts) {
      filer.writeInt32(1);
      filer.writeString("A");
    }
    if (row.twist) filer.writeDouble(0.5);
    filer.seek(0, 0);
    KvWebGlFileContentImp read;
    ASSERT_EQ(read.readData(&filer), 0);
    ASSERT_EQ(read.packets.size(), 1u);
    ASSERT_NE(read.packets.front()->text, nullptr);
    EXPECT_EQ(*read.packets.front()->text, "00000013{}");
    EXPECT_EQ(read.rangeMax, QyGePoint3d(4, 5, 6));
    EXPECT_EQ(read.layoutNames.size(), row.layouts ? 1u : 0u);
    EXPECT_EQ(read.viewTwist, row.twist ? 0.5 : 0.0);
    // The reader must have used up exactly what this version holds. One field too many or too few
    // would leave the filer elsewhere, even if the values above happened to fit.
    EXPECT_TRUE(filer.isEnd());
  }
}

// A segment packet of chained strokes, as the back end builds one: its column form packs
// smaller. With one segment only, it does not.
std::string SegmentPacket(uint32_t segments) {
  // Seven words of packet header come first, then six of block header, the fourth of which is the
  // number of segments. With the five words per segment, 400 segments make 52 + 8000 = 8052 bytes.
  std::vector<uint32_t> words = {12, 3, 0, 7, 1, 1, 28, 0xFFFFFFFFu, 3, 0, segments, 11, 9};
  for (uint32_t i = 0; i < segments; ++i) {
    // The end of a segment is computed like the start of the next one, so the strokes stay joined
    // where the values wrap: segment 6 runs from (6, 1) to (0, 2) and segment 7 starts at (0, 2).
    const float at[4] = {float(i % 7), float(i % 5), float((i + 1) % 7), float((i + 1) % 5)};
    for (float value : at) {
      uint32_t word = 0;
      // The coordinates go in as the bits of the float, not as converted integers.
      std::memcpy(&word, &value, 4);
      words.push_back(word);
    }
    words.push_back(0xFF0000FFu);
  }
  return std::string(reinterpret_cast<const char*>(words.data()), words.size() * 4);
}

// A file written before version 9 holds each packet as a viewer without the column form was
// sent it; read, the content holds it as a column viewer is sent it (the column form where that
// packs smaller), and replays and writes it so.
TEST_F(WebGlFileTest, AnOlderFilesPacketsAreTakenIntoTheColumnViewersForm) {
  // The long packet is to change its form on reading, while the one with a single segment is to
  // stay as it is.
  const std::string packets[] = {SegmentPacket(400), SegmentPacket(1)};
  QyDbDwgFiler filer;
  filer.writeInt8(8);
  filer.write3dPoint3d(QyGePoint3d(1, 2, 3));
  filer.write3dPoint3d(QyGePoint3d(4, 5, 6));
  filer.writeInt32(2);
  for (const std::string& packet : packets) {
    const std::string plain =
        kvwire::PackPacket(reinterpret_cast<const uint8_t*>(packet.data()), packet.size(), false);
    filer.writeInt8(1);
    // The chunk's length is a short, so this way of writing suits messages of up to 32767 bytes.
    // The cast is there because the chunk takes a pointer to writable data, though writing just
    // reads it.
    qds_binary chunk{short(plain.size()), const_cast<char*>(plain.data())};
    filer.writeBChunk(chunk);
    filer.writeUInt32(uint32_t(packet.size()));
  }
  filer.writeInt32(0);
  for (int i = 0; i < 32; ++i) filer.writeDouble(i % 5 == 0 ? 1.0 : 0.0);
  filer.writeInt32(0);
  filer.writeDouble(0.0);
  filer.seek(0, 0);
  KvWebGlFileContentImp read;
  ASSERT_EQ(read.readData(&filer), 0);
  ASSERT_EQ(read.packets.size(), 2u);
  auto stored = read.packets.begin();
  for (const std::string& packet : packets) {
    SCOPED_TRACE(packet.size());
    uint32_t inflated = 0;
    const std::string wire = kvwire::PackPacket(reinterpret_cast<const uint8_t*>(packet.data()),
                                                packet.size(), true, &inflated);
    ASSERT_NE((*stored)->data, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>((*stored)->data), (*stored)->size), wire);
    EXPECT_EQ((*stored)->unzippedSize, inflated);
    ++stored;
  }
  // The inflated length tells the form: shorter than the original packet means columns, and the
  // same length, checked next, means that the packet was left as it was.
  EXPECT_LT(read.packets.front()->unzippedSize, packets[0].size()) << "not in columns";
  EXPECT_EQ(read.packets.back()->unzippedSize, packets[1].size());
  // Renumbered, the column packet keeps its form and takes the index.
  read.databaseIndex = 3;
  read.renumberDatabaseIndex();
  std::string renumbered = packets[0];
  // Byte 8 is the lowest byte of the index word, so changing this one byte turns index 0 into 3.
  renumbered[8] = 3;
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(read.packets.front()->data),
                        read.packets.front()->size),
            kvwire::PackPacket(reinterpret_cast<const uint8_t*>(renumbered.data()),
                               renumbered.size(), true));
}

// The column form a file of version 9 holds a segment packet in, written from its format: per
// block a flag byte per segment (1: it starts where the one before ended), padding to 4 bytes,
// the x1 and y1 words of the others, then the x2, y2 and colour words of all.
std::string FieldByField(const std::string& packet) {
  auto word = [&](size_t at) {
    uint32_t w = 0;
    std::memcpy(&w, packet.data() + at, 4);
    return w;
  };
  std::string out = packet.substr(0, 28);
  // The top bit of the second header word marks a packet in the column form. The stroke form
  // carries a further bit, which is why the test below expects 0xC0 in this byte.
  out[7] = char(out[7] | 0x80);
  size_t at = 28;
  for (uint32_t b = 0; b < word(20); ++b) {
    const uint32_t n = word(at + 12);
    out += packet.substr(at, 24);
    at += 24;
    std::vector<bool> joined(n, false);
    // Starts at 1, since the first segment has none before it. The coordinates are compared as bit
    // patterns: x1 and y1 against x2 and y2 of the segment before, which lie 8 and 12 bytes into
    // it.
    for (uint32_t i = 1; i < n; ++i)
      joined[i] = word(at + 20 * i) == word(at + 20 * (i - 1) + 8) &&
                  word(at + 20 * i + 4) == word(at + 20 * (i - 1) + 12);
    for (uint32_t i = 0; i < n; ++i) out.push_back(joined[i] ? 1 : 0);
    // The outer remainder keeps a full group from getting four more bytes: 400 flags need no
    // padding, 1 flag needs 3.
    out.append((4 - n % 4) % 4, '\0');
    // Fields 0 and 1 are the start point and are left out for joined segments; fields 2 to 4 are
    // written for all. For 400 chained segments that is 400 flag bytes, 2 start words and 1200
    // other words, so 5260 bytes with the headers instead of 8052.
    for (size_t f = 0; f < 5; ++f)
      for (uint32_t i = 0; i < n; ++i)
        if (f >= 2 || !joined[i]) out += packet.substr(at + 20 * i + 4 * f, 4);
    at += 20 * size_t(n);
  }
  return out;
}

// A file of version 9 holds segments field by field as the column viewer was sent them then;
// read, the content holds them as a column viewer is sent them now (the stroke form), and keeps
// every other message as it is.
TEST_F(WebGlFileTest, AVersionNineFilesSegmentsAreTakenIntoTheStrokeForm) {
  const std::string segments = SegmentPacket(400);
  const std::string fields = FieldByField(segments);
  std::string older;
  // Packed directly with Gzip, because PackPacket would choose today's form and not the older one.
  ASSERT_TRUE(kvwire::Gzip(reinterpret_cast<const uint8_t*>(fields.data()), fields.size(), older));
  const std::string one = SegmentPacket(1);
  const std::string other =
      kvwire::PackPacket(reinterpret_cast<const uint8_t*>(one.data()), one.size(), true);
  QyDbDwgFiler filer;
  filer.writeInt8(9);
  filer.write3dPoint3d(QyGePoint3d(1, 2, 3));
  filer.write3dPoint3d(QyGePoint3d(4, 5, 6));
  filer.writeInt32(2);
  const std::string* messages[] = {&older, &other};
  for (const std::string* message : messages) {
    filer.writeInt8(1);
    qds_binary chunk{short(message->size()), const_cast<char*>(message->data())};
    filer.writeBChunk(chunk);
    // The stored length is wrong on purpose. For the first message it must be replaced by the
    // length of the new form; for the second it must come back as 123, which shows that this
    // message was passed through untouched.
    filer.writeUInt32(123);
  }
  filer.writeInt32(0);
  for (int i = 0; i < 32; ++i) filer.writeDouble(i % 5 == 0 ? 1.0 : 0.0);
  filer.writeInt32(0);
  filer.writeDouble(0.0);
  filer.seek(0, 0);
  KvWebGlFileContentImp read;
  ASSERT_EQ(read.readData(&filer), 0);
  ASSERT_EQ(read.packets.size(), 2u);
  uint32_t inflated = 0;
  const std::string now = kvwire::PackPacket(reinterpret_cast<const uint8_t*>(segments.data()),
                                             segments.size(), true, &inflated);
  const KvWebGlFilePacket* first = read.packets.front();
  const KvWebGlFilePacket* second = read.packets.back();
  ASSERT_NE(first->data, nullptr);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(first->data), first->size), now);
  EXPECT_EQ(first->unzippedSize, inflated);
  std::string unpacked;
  ASSERT_TRUE(kvwire::Gunzip(first->data, first->size, inflated, unpacked));
  ASSERT_GE(unpacked.size(), 8u);
  EXPECT_EQ(uint8_t(unpacked[7]), 0xC0) << "segments not in the stroke form";
  ASSERT_NE(second->data, nullptr);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(second->data), second->size), other);
  EXPECT_EQ(second->unzippedSize, 123u);
}

// Captures a text and two packets, adds an emptied packet, and expects the host to receive three
// messages, byte for byte as stored.
TEST_F(WebGlFileTest, ReplayHandsTheHostTheCapturedBytes) {
  KvWebGlFileContentImp content;
  Capture(content, 20000);
  // A packet whose bytes are gone (a failed renumbering) is skipped.
  content.packets.push_back(new KvWebGlFilePacket);
  content.replay(true);
  ASSERT_EQ(g_host->kinds, "tpp");
  EXPECT_EQ(g_host->texts[0], *content.packets.front()->text);
  // Skips the text at the front, so the loop pairs the host's two packets with the two stored ones
  // that still have data.
  auto stored = std::next(content.packets.begin());
  for (size_t i = 0; i < 2; ++i, ++stored) {
    ASSERT_EQ(g_host->packets[i].size(), (*stored)->size);
    EXPECT_EQ(std::memcmp(g_host->packets[i].data(), (*stored)->data, (*stored)->size), 0);
    EXPECT_EQ(g_host->unzipped[i], (*stored)->unzippedSize);
  }
  const Bytes inflated = Inflate(g_host->packets[0]);
  ASSERT_EQ(inflated.size(), 92u);
  EXPECT_EQ(WordAt(inflated, 80), 7u);
}

TEST_F(WebGlFileTest, RenumberingChangesOnlyTheIndexWord) {
  KvWebGlFileContentImp content;
  Capture(content);
  const Bytes before = Inflate(Bytes(content.packets.back()->data,
                                     content.packets.back()->data + content.packets.back()->size));
  // Setting the index changes nothing by itself; renumberDatabaseIndex carries it into the stored
  // messages.
  content.databaseIndex = 2;
  content.renumberDatabaseIndex();
  // A text starts with four characters for the index, and the rest of its prefix must not change.
  EXPECT_EQ(content.packets.front()->text->substr(0, 12), "000200000013");
  KvWebGlFilePacket* packet = content.packets.back();
  ASSERT_NE(packet->data, nullptr);
  EXPECT_EQ(packet->unzippedSize, 92u);
  // An independent reader inflates the new bytes.
  const std::string hex =
      webtest::RunPython(webtest::kInflateToHex, webtest::Bytes(packet->data, packet->size));
  // The expected packet is the old one with a single byte changed, so any other difference makes
  // the comparison fail.
  Bytes expected = before;
  expected[8] = 2;
  EXPECT_EQ(hex, webtest::Hex(std::string(expected.begin(), expected.end())));
}

// Renumbering has to unpack a packet, change its index and pack it again. If the stream or its
// claimed length does not hold up, the packet is emptied and reported, and the rest of the content
// stays usable.
TEST_F(WebGlFileTest, RenumberingEmptiesPacketsItCannotTrust) {
  RqWebSocketSendBlob good = DeletePacket(0, {1, 2, 3});
  const Bytes bytes = Packed(good);
  Bytes damaged = bytes;
  damaged[damaged.size() / 2] ^= 0xFF;
  // This byte lies in the checksum of the gzip trailer, which fills the four bytes ahead of the
  // last four. The stream is therefore bad even if the damaged middle still inflates.
  damaged[damaged.size() - 5] ^= 0xFF;
  struct Case {
    const char* what;
    Bytes data;
    // The inflated length the file claims, which is tested apart from the data: the first three
    // rows pair a good stream with an impossible claim. A length of 8 is too small because the
    // index word itself ends at byte 12.
    uint32_t unzippedSize;
  } cases[] = {
      {"claims more than deflate can give", bytes,
       uint32_t(bytes.size()) * KvWebGlFileContentImp::kMaxInflation + 1},
      {"claims more than the cap", bytes, 0xFFFFFFFFu},
      {"claims less than a header", bytes, 8},
      {"damaged stream", damaged, 92},
      {"cut stream", Bytes(bytes.begin(), bytes.begin() + long(bytes.size() / 2)), 92},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.what);
    KvWebGlFileContentImp content;
    content.appendPacket(row.data.data(), uint32_t(row.data.size()), row.unzippedSize);
    content.databaseIndex = 1;
    WinDebugCapture capture;
    content.renumberDatabaseIndex();
    EXPECT_TRUE(capture.Contains("KvWebGlFile: a stored message does not unpack"));
    KvWebGlFilePacket* packet = content.packets.front();
    EXPECT_EQ(packet->data, nullptr);
    EXPECT_EQ(packet->size, 0u);
    EXPECT_EQ(packet->unzippedSize, 0u);
    g_host->kinds.clear();
    // An emptied packet is passed over in the replay, so the host gets nothing and no packet with
    // a null pointer.
    content.replay(false);
    EXPECT_EQ(g_host->kinds, "");
  }
}

TEST_F(WebGlFileTest, DataManagerReadsThroughTheModule) {
  KvWebGlFileContentImp content;
  Capture(content);
  ASSERT_EQ(opt.writeContent("/plans/a.dwg.kvb.wg", &content), 0);
  KvWebGlFileDataManager* data = KvWebGlFileDataManager::getInstance();
  ASSERT_EQ(data->fileOpt, &opt);
  // The caller owns the content that is returned, hence the unique_ptr; a missing file gives null.
  std::unique_ptr<KvWebGlFileContentImp> read(data->readWebGlFile("/plans/a.dwg.kvb.wg"));
  ASSERT_NE(read, nullptr);
  ExpectSamePackets(content, *read);
  EXPECT_EQ(data->readWebGlFile("/plans/missing.dwg.kvb.wg"), nullptr);

  // Without a module nothing is read.
  KvWebGlFileDataManager::destroyInstance();
  KvWebGlFileModuleManager::getInstance()->fileOpt = nullptr;
  KvWebGlFileModuleManager::getInstance()->module = nullptr;
  EXPECT_EQ(KvWebGlFileDataManager::getInstance()->readWebGlFile("/plans/a.dwg.kvb.wg"), nullptr);
}

// The external drawings of a background: two references to one drawing and one to a drawing
// without a WebGL file.
class ExternalReferenceTest : public WebGlFileTest {
 protected:
  void SetUp() override {
    // Comes first because it registers the file access and makes the host, and the capture and
    // writeContent below need both.
    WebGlFileTest::SetUp();
    // External drawings are found below the served folder by their title alone.
    KvWebData::destroyInstance();
    KvWebData::getInstance()->setServerPath(served.Path() + "/");
    sitePath = served / "site.dwg.kvb.wg";
    gonePath = served / "gone.dwg.kvb.wg";
    // The site drawing's stored messages, all of index 0.
    KvWebGlFileContentImp site;
    Capture(site);
    // This view matrix is what the placement in the replay test is measured against.
    site.dToLMatrix = Translation(10, 0, 0);
    ASSERT_EQ(opt.writeContent(sitePath.c_str(), &site), 0);
  }
  void TearDown() override {
    KvWebData::destroyInstance();
    WebGlFileTest::TearDown();
  }
  kvtest::TempFolder served{"webglserved"};
  std::string sitePath;
  std::string gonePath;
};

TEST_F(ExternalReferenceTest, EachLoadedDrawingGetsTheNextIndex) {
  RqWebExternalReferenceManager* cache = RqWebExternalReferenceManager::getInstance();
  // The folders in these names differ and do not exist here; the title site.dwg alone leads to the
  // file in the served folder.
  KvWebGlFileContentImp* first = cache->getContent(KvStringA("C:\\plans\\site.dwg"), 11);
  KvWebGlFileContentImp* second = cache->getContent(KvStringA("D:/other/site.dwg"), 12);
  EXPECT_EQ(cache->getContent(KvStringA("gone.dwg"), 13), nullptr);
  KvWebGlFileContentImp* third = cache->getContent(KvStringA("site.dwg"), 14);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  ASSERT_NE(third, nullptr);
  EXPECT_NE(first, second);
  EXPECT_EQ(first->databaseIndex, 1u);
  EXPECT_EQ(second->databaseIndex, 2u);
  // The failed load counts.
  EXPECT_EQ(third->databaseIndex, 4u);
  // Keys 11, 12 and 14 name the same file, yet it is read for each of them: every key gets a
  // content of its own, since its messages carry a different index.
  EXPECT_EQ(opt.reads, (std::vector<std::string>{sitePath, sitePath, gonePath, sitePath}));
  // Every message of a loaded drawing carries its index.
  EXPECT_EQ(second->packets.front()->text->substr(0, 4), "0002");
  const KvWebGlFilePacket* packet = second->packets.back();
  EXPECT_EQ(WordAt(Inflate(Bytes(packet->data, packet->data + packet->size)), 8), 2u);

  // Known keys are answered from the cache, the failed one included.
  const size_t reads = opt.reads.size();
  // A known key is answered without reading again. Key 13, whose load failed, is remembered too
  // and not tried a second time.
  EXPECT_EQ(cache->getContent(KvStringA("site.dwg"), 11), first);
  EXPECT_EQ(cache->getContent(KvStringA("gone.dwg"), 13), nullptr);
  EXPECT_EQ(opt.reads.size(), reads);
}

TEST_F(ExternalReferenceTest, ReplayPlacesAndSendsTheExternalDrawings) {
  KvWebGlFileContentImp background;
  Capture(background);
  RqWebSocketSendBlob::sutExternalReferenceSendToRenderData record;
  // The drawing's own view matrix moves by 10 in x, so its inverse takes 15 to 5 and leaves the y
  // value of 5.
  record.matrix = Translation(15, 5, 0);
  // Wider than 32 bits, while the placement packet has one word for it; the low word 0x34 is what
  // arrives.
  record.layerHandle = 0x1200000034ull;
  record.color = 0xC2010203u;
  record.fileName = "site.dwg";
  record.key = 21;
  background.externalReferences = {record, record};
  background.externalReferences.back().key = 22;
  RqWebSocketSendBlob::sutExternalReferenceSendToRenderData missing = record;
  missing.fileName = "gone.dwg";
  // A third reference whose drawing has no stored file; the placement packet must leave it out and
  // count two records.
  missing.key = 23;
  background.externalReferences.push_back(missing);

  // With false the background's own two messages are sent and the external drawings are left
  // aside.
  background.replay(false);
  EXPECT_EQ(g_host->kinds, "tp");
  g_host->kinds.clear();
  g_host->packets.clear();
  g_host->texts.clear();
  background.replay(true);
  // The background, the placement packet, then each found drawing's messages.
  ASSERT_EQ(g_host->kinds, "tpptptp");
  const Bytes placement = Inflate(g_host->packets[1]);
  // An 80 byte header is followed by 76 bytes per drawing: 16 floats of matrix in 64 bytes, then a
  // word each for the database index, the colour and the layer.
  ASSERT_EQ(placement.size(), 80u + 2 * 76u);
  EXPECT_EQ(WordAt(placement, 0), 11u);
  EXPECT_EQ(WordAt(placement, 12), 2u);
  EXPECT_EQ(WordAt(placement, 60), 3u);
  for (uint32_t i = 0; i < 2; ++i) {
    const size_t at = 80 + 76 * i;
    // The placement times the inverse of the drawing's view matrix: a move of (5, 5, 0).
    EXPECT_EQ(FloatAt(placement, at + 4 * 12), 5.0f);
    EXPECT_EQ(FloatAt(placement, at + 4 * 13), 5.0f);
    EXPECT_EQ(FloatAt(placement, at + 4 * 15), 1.0f);
    EXPECT_EQ(WordAt(placement, at + 64), i + 1);
    EXPECT_EQ(WordAt(placement, at + 68), 0xC2010203u);
    EXPECT_EQ(WordAt(placement, at + 72), 0x34u);
  }
  // Packets 0 and 1 are the background's and the placement, so the drawings' packets start at 2.
  // Text 0 is the background's in the same way.
  EXPECT_EQ(WordAt(Inflate(g_host->packets[2]), 8), 1u);
  EXPECT_EQ(WordAt(Inflate(g_host->packets[3]), 8), 2u);
  EXPECT_EQ(g_host->texts[1].substr(0, 4), "0001");
  EXPECT_EQ(g_host->texts[2].substr(0, 4), "0002");
  // The replay leaves the loaded drawing in the record it was loaded for.
  EXPECT_NE(background.externalReferences.front().content, nullptr);
}

// Builds a drawing with one external block and one of its own, then checks which block references
// are recorded, and that the cache can find the external file from the database and the block's
// handle.
TEST_F(ExternalReferenceTest, OnlyTopLevelExternalReferencesAreRecorded) {
  QyDbDatabase db(true, true);
  // Blocks: one from an external drawing, one of the drawing itself.
  uint64_t handles[2] = {0, 0};
  for (int i = 0; i < 2; ++i) {
    QyDbSymbolTable* table = nullptr;
    ASSERT_EQ(db.getBlockTable(table, QyDb::kForWrite), Qycore::eOk);
    auto* block = new QyDbBlockTableRecord();
    block->setName(i == 0 ? _T("SITE") : _T("DOOR"));
    block->blockImp()->setIsFromExternalReference(i == 0);
    // Both blocks get a path, so the empty file name expected for DOOR shows that the external
    // flag decides and not the path.
    block->setPathName(_T("C:/plans/site.dwg"));
    QyDbObjectId id;
    ASSERT_EQ(table->add(id, block), Qycore::eOk);
    QyDbHandle handle;
    ASSERT_EQ(block->getAcDbHandle(handle), Qycore::eOk);
    // The handle comes in two 32 bit halves. The high one is widened before the shift, which would
    // otherwise be out of range for a 32 bit value.
    handles[i] = uint64_t(handle.high()) << 32 | handle.low();
    block->close();
    table->close();
    EXPECT_EQ(KvWebBackground::getExternalReferenceFileName(id),
              KvStringA(i == 0 ? "C:/plans/site.dwg" : ""));
  }
  EXPECT_EQ(KvWebBackground::getExternalReferenceFileName(db.zeroLayerId()), KvStringA());

  auto property = [](uint64_t block, uint64_t entity, bool external) {
    stuBlockReferencePropery p{};
    p.transform = Translation(1, 2, 3);
    p.blockRecordHandle = block;
    p.layer = 0x10;
    // The entity's handle is mixed into the colour, so the colour check below also tells which
    // reference a record was made from.
    p.color = 0xC2000000u | entity;
    p.entityHandle = entity;
    p.flag = external;
    return p;
  };
  stuBlockReferencePropery top[] = {property(handles[0], 0x51, true),
                                    property(handles[1], 0x52, false),
                                    property(handles[0], 0x53, true)};
  stuBlockReferencePropery nested = property(handles[0], 0x54, true);
  std::vector<stuBlockReferencePropery*> topList = {&top[0], &top[1], &top[2]};
  std::vector<stuBlockReferencePropery*> nestedList = {&nested};
  // The list under key 0 holds the references at the top level; the other list belongs to the
  // block whose handle is its key.
  RqWebSocketSendBlob::BlockReferenceMap map = {{0, &topList}, {handles[1], &nestedList}};

  // The using declarations bring the base's constructors and getExternalReferenceData into this
  // type, so the test can call the latter directly.
  struct Background : KvWebBackground {
    using KvWebBackground::getExternalReferenceData;
    using KvWebBackground::KvWebBackground;
  } background(nullptr, &db);
  std::list<RqWebSocketSendBlob::sutExternalReferenceSendToRenderData> records;
  background.getExternalReferenceData(records, &map);
  // Of the four references, 0x52 is dropped because it is not external and 0x54 because it lies
  // inside a block. The entity's handle becomes the record's key.
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records.front().key, 0x51u);
  EXPECT_EQ(records.back().key, 0x53u);
  EXPECT_EQ(records.front().fileName, "C:/plans/site.dwg");
  EXPECT_EQ(records.front().blockHandle, handles[0]);
  EXPECT_EQ(records.front().color, 0xC2000051u);
  EXPECT_EQ(records.front().matrix, Translation(1, 2, 3));
  EXPECT_EQ(records.front().content, nullptr);

  // Through the cache by the database: two keys, two indexes.
  RqWebExternalReferenceManager* cache = RqWebExternalReferenceManager::getInstance();
  KvWebGlFileContentImp* a = cache->getContent(&db, handles[0], 0x51);
  KvWebGlFileContentImp* b = cache->getContent(&db, handles[0], 0x53);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(a->databaseIndex, 1u);
  EXPECT_EQ(b->databaseIndex, 2u);
  EXPECT_EQ(cache->getContent(&db, handles[1], 0x52), nullptr);

  // Without a list under key 0 there is no top level, and an external reference inside a block
  // alone gives no record.
  RqWebSocketSendBlob::BlockReferenceMap nestedOnly = {{handles[1], &nestedList}};
  records.clear();
  background.getExternalReferenceData(records, &nestedOnly);
  EXPECT_TRUE(records.empty());
}

}  // namespace

namespace {

// Runs a shell command and gives its exit status.
int Shell(const std::string& command) {
  const int status = std::system(command.c_str());
  // A command ended by a signal has no exit status and gives -1, which no check for 0 can mistake
  // for success.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The first part file's payload as Python's json module reads it, or its complaint.
std::string IndexPart(const std::string& path) {
  return webtest::RunPython(
      "import sys, json\n"
      "t = open(sys.argv[1], 'rb').read().decode('utf-8')\n"
      "assert t[:12] == '000000000018', t[:12]\n"
      "d = json.loads(t[12:])\n"
      "print(d['ver'], d['count'], d['type'])\n",
      kvtest::ReadFile(path));
}

TEST_F(WebGlFileTest, PartFilesHoldTheIndexTheRangeAndEachMessage) {
  kvtest::TempFolder folder("webglparts");
  KvWebGlFileContentImp content;
  Capture(content);
  // An emptied packet still takes a part of its own, so that part numbers and the index stay in
  // step.
  content.packets.push_back(new KvWebGlFilePacket);
  content.rangeMax = QyGePoint3d(10, 20, 0);
  const std::string path = folder / "plan.dwg.kvb.wg";
  KvWebGlRenderHtmlFile parts(&content, path.c_str());
  // The ending ".wg" is dropped, "$" put in front and the part's number added, all in the folder
  // "buf" beside the file.
  EXPECT_EQ(parts.partFileName(1), folder / "buf/$plan.dwg.kvb1.wgh");
  ASSERT_TRUE(parts.writeIndexPart());
  ASSERT_TRUE(parts.writeDisplayRangePart());
  ASSERT_TRUE(parts.writePacketParts());
  // The index and the range are parts 1 and 2, and the three messages follow as parts 3 to 5.
  ASSERT_EQ(parts.partFiles.size(), 5u);
  EXPECT_EQ(parts.partFiles.back(), folder / "buf/$plan.dwg.kvb5.wgh");

  // The count leaves out the index itself: one range and three messages make 4. The list gives the
  // kind of each, 1 for the packet and 0 for the others, the emptied packet included.
  EXPECT_EQ(IndexPart(parts.partFileName(1)), "3 4 [0, 0, 1, 0]");
  const std::string range = kvtest::ReadFile(parts.partFileName(2));
  EXPECT_EQ(range.substr(0, 12), "000000000011");
  EXPECT_EQ(range.substr(12), RqWebSocketSend::MakeDisplayRange(content.rangeMin, content.rangeMax,
                                                                content.dToLMatrix, {}, 0.0));
  EXPECT_EQ(kvtest::ReadFile(parts.partFileName(3)), *content.packets.front()->text);
  const KvWebGlFilePacket* packet = *std::next(content.packets.begin());
  EXPECT_EQ(kvtest::ReadFile(parts.partFileName(4)),
            std::string(reinterpret_cast<const char*>(packet->data), packet->size));
  // The file name starts with "$", so it stands in single quotes; the shell would otherwise put
  // the value of a variable in its place.
  EXPECT_EQ(Shell("gunzip -t < '" + std::string(parts.partFileName(4)) + "'"), 0);
  // The emptied packet's part holds a single blank, so the file exists but is not empty.
  EXPECT_EQ(kvtest::ReadFile(parts.partFileName(5)), " ");
}

TEST_F(WebGlFileTest, PartFilesOfAnEmptyContentAndTheirFailures) {
  kvtest::TempFolder folder("webglparts");
  // A "buf" folder already there is used as it is.
  folder.MakeFolder("buf");
  const std::string kept = folder.Write("buf/other.txt", "kept");
  KvWebGlFileContentImp content;
  KvWebGlRenderHtmlFile parts(&content, (folder / "a.dwg.kvb.wg").c_str());
  ASSERT_TRUE(parts.writeIndexPart());
  ASSERT_TRUE(parts.writeDisplayRangePart());
  ASSERT_TRUE(parts.writePacketParts());
  EXPECT_EQ(parts.partFiles.size(), 2u);
  // With no messages the index still counts the range part, whose kind is 0.
  EXPECT_EQ(IndexPart(parts.partFileName(1)), "3 1 [0]");
  EXPECT_EQ(kvtest::ReadFile(kept), "kept");

  // Where "buf" is a file, no part can be created and none is listed.
  kvtest::TempFolder blocked("webglparts");
  blocked.Write("buf", "not a folder");
  KvWebGlRenderHtmlFile refused(&content, (blocked / "a.dwg.kvb.wg").c_str());
  EXPECT_FALSE(refused.writeIndexPart());
  // A part that could not be created must not be listed, as the list is meant to name files that
  // were written.
  EXPECT_TRUE(refused.partFiles.empty());
}

}  // namespace

namespace {

TEST(RqJsonHelpTest, LinesAreJoinedWithoutTheirBreaks) {
  kvtest::TempFolder folder("jsonhelp");
  struct Case {
    const char* bytes;
    const char* text;
  } cases[] = {
      {"{\"a\":\n1}\n", "{\"a\":1}"},
      {"{\"a\":\r\n1}\r\n", "{\"a\":1}"},
      {"no break at the end", "no break at the end"},
      {"", ""},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.bytes);
    // ReadJsonText appends to the text it is given, so the earlier words have to stay in front.
    std::string text = "kept ";
    RqJsonHelp::ReadJsonText(text, folder.Write("a.json", row.bytes).c_str());
    EXPECT_EQ(text, std::string("kept ") + row.text);
  }
  std::string text = "kept";
  // A file that is missing and a null path both leave the text untouched.
  RqJsonHelp::ReadJsonText(text, (folder / "missing.json").c_str());
  RqJsonHelp::ReadJsonText(text, nullptr);
  EXPECT_EQ(text, "kept");
}

}  // namespace
