// The parts of the web back end that stand on a started drawing system: the app delegate's
// options and layout names, the sketch and the host's object operations, the display
// collection with its change and selection packets, and reader modules loaded through the
// plug-in loader. CTest runs every case in a process of its own; each ends with UnInitKvDraw.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <list>
#include <map>
#include <string>
#include <vector>

#include "cadapi/database/ITeigha.h"
#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbLayout.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/entities/QyDbPolyline.h"
#include "cadapi/global/KvRegenExtents.h"
#include "cadapi/runtime/KplDbgUtils.h"
#include "cadapi/runtime/KvIdList.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/runtime/QyRxClass.h"
#include "cadapi/runtime/RqDisplayManager.h"
#include "platform/win/Debug.h"
#include "server/drawcore/KvDraw.h"
#include "server/drawcore/KvDrawServer.h"
#include "server/drawcore/KvOcxObject.h"
#include "web/webentity/RqDbEntities.h"
#include "web/wire/KvWireColumns.h"
#include "web/wire/KvWireGzip.h"
#include "web/wire/KvWireMessage.h"
#include "web/webscene/KvDrawAppDelegate.h"
#include "web/webscene/KvWebBackground.h"
#include "web/webscene/KvWebGlFile.h"
#include "web/webscene/KvWebDataTransferManager.h"
#include "web/webscene/KvWebFileReader.h"
#include "web/webscene/KvWebSketch.h"
#include "web/webscene/RqDrawDisplay.h"
#include "web/webscene/RqWebSocketSendBlob.h"

namespace fs = std::filesystem;

namespace {

// What the host was given, in order: texts as they are, packets inflated.
struct Sent {
  // True for what came in through OnSendDataText, false for a packet. Orders() relies on it, since
  // a text has no order word to read.
  bool text;
  std::string bytes;
  // Counts in words of four bytes, not in bytes: Word(5) needs at least 24 bytes and reads bytes
  // 20 to 23. Past the end it gives 0, so a check that expects 0 does not by itself prove that the
  // word was there. The copy avoids an unaligned read.
  uint32_t Word(size_t at) const {
    uint32_t value = 0;
    if (bytes.size() >= 4 * (at + 1)) std::memcpy(&value, bytes.data() + 4 * at, 4);
    return value;
  }
};
// Global because the manager that fills it is made by a factory and its send methods are const.
// Tests clear it just before the step whose output they check.
std::vector<Sent> g_sent;

// The packet a blob carries: the one built, or the stored message unpacked (from its column
// form when it is in it).
std::string PacketOf(const RqWebSocketSendBlob& blob) {
  if (blob.GetStoredMessage() == nullptr)
    return std::string(reinterpret_cast<const char*>(blob.GetPacket()), blob.GetPacketSize());
  std::string inflated;
  // Inflating is bounded by kMostPacketBytes. A failure comes back as a readable text instead of a
  // packet, so that the comparison in the calling test fails and shows why.
  if (!kvwire::Gunzip(blob.GetStoredMessage(), blob.GetStoredSize(), kvwire::kMostPacketBytes,
                      inflated))
    return "inflate failed";
  const auto* bytes = reinterpret_cast<const uint8_t*>(inflated.data());
  std::string packet;
  // A column packet is turned back into records one after another, so the tests find a word at the
  // same place whichever form was stored. Anything else is already the packet and is returned as
  // inflated.
  if (!kvwire::IsColumnPacket(bytes, inflated.size())) return inflated;
  return kvwire::FromColumns(bytes, inflated.size(), packet) ? packet : "inflate failed";
}

// Takes the place of a real connection. The overrides may be private because the base class
// reaches them by virtual dispatch.
class RecordingManager : public KvWebDataTransferManager {
 private:
  Qycore::ErrorStatus OnSendDataPacket(RqWebSocketSendBlob* packet) const override {
    // The bytes are copied out during the call, so the record does not depend on the blob living
    // on after the send.
    g_sent.push_back({false, PacketOf(*packet)});
    return Qycore::eOk;
  }
  Qycore::ErrorStatus OnSendDataText(const std::string& text) const override {
    g_sent.push_back({true, text});
    return Qycore::eOk;
  }
};

// Starts the singletons the web back end needs around one drawing server and takes them down
// again, so that a test body finds a sketch, a background and an empty record of what was sent.
class WebSceneServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here makes gtest skip the test body, but TearDown still runs, so what it
    // calls has to cope with a start that was only partly done.
    ASSERT_TRUE(KvDraw::InitKvDraw());
    RqDisplayManager::init(true, [] { return new RqDisplayManagerImp(); });
    Rq::InitRqEntity();
    server = KvDraw::createServer();
    ASSERT_NE(server, nullptr);
    KvDrawAppDelegate::init(true, {});
    KvWebSketch::init(true, {});
    // The factory decides which manager the singleton holds. With this one, packets and texts end
    // in g_sent.
    KvWebDataTransferManager::init(true, [] { return new RecordingManager(); });
    sketch = server->getDatabase();
    background = server->getBackgroundDatabase();
    // Cleared last, so that nothing sent during the start is counted by a test.
    g_sent.clear();
  }
  // The singletons go before UnInitKvDraw ends the drawing system they stand on. KvWebBackground,
  // the file reader manager and some others are destroyed here although SetUp does not create
  // them, because single tests may.
  void TearDown() override {
    KvWebFileReaderManager::destroyInstance();
    RqSelectManager::destroyInstance();
    KvWebSketch::destroyInstance();
    KvWebBackground::destroyInstance();
    KvWebGlFileDataManager::destroyInstance();
    KvDrawAppDelegate::destroyInstance();
    KvWebDataTransferManager::destroyInstance();
    RqDisplayManager::destroyInstance();
    EXPECT_TRUE(KvDraw::UnInitKvDraw());
  }

  // Adds an upright line ten units long at x to the current space of the database. The id has to
  // be taken before close(), after which the pointer must no longer be used.
  static QyDbObjectId AddLine(QyDbDatabase* database, double x, uint16_t colour = 1) {
    auto* line = new QyDbLine(QyGePoint3d(x, 0, 0), QyGePoint3d(x, 10, 0));
    line->setColorIndex(colour);
    // EXPECT and not ASSERT, because gtest's fatal checks can only stand in a function that
    // returns void.
    EXPECT_EQ(KplDbgUtils::addToCurrentSpace(line, database), Qycore::eOk);
    const QyDbObjectId id = line->objectId();
    line->close();
    return id;
  }
  // Tests call this after adding entities and before they look at what is drawn or sent, and clear
  // g_sent afterwards so that only the send itself is counted.
  void Regen(KvOcxObject* ocx) { Kv::Regen(ocx->GetDoc(), 1.0, 0, QyDbObjectId(), true, true); }
  // Folds kind and sequence into one list that can be compared at once: a text counts as 1000, a
  // packet as its first word. A text followed by two entity packets of order 0 gives {1000, 0, 0}.
  static std::vector<uint32_t> Orders() {
    std::vector<uint32_t> orders;
    for (const Sent& s : g_sent) orders.push_back(s.text ? 1000 : s.Word(0));
    return orders;
  }
  // The number by which packets name an entity, and which Rq::DeleteObject takes in place of an
  // id.
  static uint32_t Index(const QyDbObjectId& id) { return KplDbgUtils::objIdToIdIndex(id); }

  KvDrawServer* server = nullptr;
  QyDbDatabase* sketch = nullptr;
  QyDbDatabase* background = nullptr;
};

TEST_F(WebSceneServerTest, OptionsAreReadWithoutRegardToCase) {
  KvDrawAppDelegate* delegate = KvDrawAppDelegate::getInstance();
  EXPECT_EQ(delegate->getServer(), server);
  EXPECT_EQ(delegate->getCurrentFileType(), KvDrawAppDelegate::kInvalid);
  // One check for three defaults: it fails if even one of them is on before an option was given.
  EXPECT_FALSE(delegate->is2dMode() || delegate->isEdit() || delegate->isUndoEnabled());
  EXPECT_STREQ(delegate->getCurrentLayout(), "");
  EXPECT_EQ(delegate->getSketchFile(), ".kvs");

  // Keys match in either case and so does the value "Y", the layout name keeps its own case, and
  // the unknown key "x" is passed over without disturbing the others.
  delegate->initSet({{"UNDO", "Y"}, {"EditBackground", "y"}, {"Layout", "Sheet 1"}, {"x", "y"}});
  EXPECT_TRUE(delegate->isUndoEnabled());
  EXPECT_TRUE(delegate->isEdit());
  EXPECT_STREQ(delegate->getCurrentLayout(), "Sheet 1");
  // "n" never switches undo off; any value but "y" switches editing off.
  delegate->initSet({{"undo", "n"}, {"editbackground", "yes"}});
  EXPECT_TRUE(delegate->isUndoEnabled());
  EXPECT_FALSE(delegate->isEdit());
  // Options add up over calls: the second set did not name a layout, so the first one's stays.
  EXPECT_STREQ(delegate->getCurrentLayout(), "Sheet 1");

  delegate->setDebugMode(3);
  delegate->set2dMode(true);
  // The copy is made after the setters ran, so it has to carry the changed values and not the
  // defaults.
  const KvDrawAppDelegate copy = *delegate;
  EXPECT_EQ(copy.getDebugMode(), 3);
  EXPECT_TRUE(copy.is2dMode());
  EXPECT_EQ(copy.getServer(), server);
}

TEST_F(WebSceneServerTest, LayoutNamesLeaveOutTheModelAndAreAppended) {
  // The names present at the start are counted rather than assumed, so the sums below hold
  // whatever layouts a new drawing comes with.
  std::list<KvStringA> before;
  Rq::GetLayoutNames(server->getOcx(), before);
  // A paper layout of our own joins the list; the model layout never does.
  QyDbSymbolTable* blocks = nullptr;
  ASSERT_EQ(sketch->getBlockTable(blocks, QyDb::kForWrite), Qycore::eOk);
  auto* record = new QyDbBlockTableRecord();
  record->setName("*Paper_Space77");
  QyDbObjectId recordId;
  ASSERT_EQ(blocks->add(recordId, record), Qycore::eOk);
  // The record is closed as soon as it has its id. From here on the layout refers to it by that id
  // alone.
  record->close();
  blocks->close();
  auto* layout = new QyDbLayout();
  ASSERT_EQ(layout->setLayoutName("Zeta sheet"), Qycore::eOk);
  ASSERT_EQ(layout->addToLayoutDict(sketch, recordId), Qycore::eOk);
  layout->close();

  // A first entry that is no layout shows whether the call appends or replaces.
  std::list<KvStringA> names = {"kept"};
  Rq::GetLayoutNames(server->getOcx(), names);
  // The names from before, plus "kept", plus the new sheet.
  ASSERT_EQ(names.size(), before.size() + 2);
  EXPECT_EQ(names.front(), "kept");
  EXPECT_EQ(std::count(names.begin(), names.end(), KvStringA("Zeta sheet")), 1);
  // A copy is lowered, because MakeLower changes the string it is called on and name is const.
  for (const KvStringA& name : names) EXPECT_NE(KvStringA(name).MakeLower(), "model") << name;
  Rq::GetLayoutNames(nullptr, names);  // the active drawing is the sketch
  // The second call appends all layouts again without looking for duplicates. With one layout at
  // the start the list has 1 + 2 = 3 names after the first call and 3 + 2 = 5 now, which is 2 * 1
  // + 3.
  EXPECT_EQ(names.size(), 2 * before.size() + 3);
}

TEST_F(WebSceneServerTest, OnlyTheSketchsEntitiesCanBeDeleted) {
  const QyDbObjectId mine =
      Rq::AddToSketch(new QyDbLine(QyGePoint3d(0, 0, 0), QyGePoint3d(1, 1, 0)));
  ASSERT_FALSE(mine.isNull());
  EXPECT_EQ(mine.database(), sketch);
  const QyDbObjectId theirs = AddLine(background, 5);

  // The control is found through the database an id belongs to. The null id, and an id from a
  // database that neither control shows, give no control.
  EXPECT_EQ(Rq::GetOcx(mine), server->getOcx());
  EXPECT_EQ(Rq::GetOcx(theirs), server->getBackgroundOcx());
  EXPECT_EQ(Rq::GetOcx(QyDbObjectId()), nullptr);
  QyDbDatabase other;
  EXPECT_EQ(Rq::GetOcx(AddLine(&other, 1)), nullptr);

  // A layer is no entity; the background is not the user's; an index names nothing.
  EXPECT_FALSE(Rq::DeleteObject(Index(sketch->zeroLayerId())));
  EXPECT_FALSE(Rq::DeleteObject(Index(theirs)));
  EXPECT_FALSE(Rq::DeleteObject(0));
  EXPECT_FALSE(Rq::DeleteObject(0x7FFFFFF0u));
  {
    // The refusals must also have left their objects alone, so both are opened again. The inner
    // scope closes them before the next deletion.
    QyDbObjectPointer<QyDbEntity> still(theirs, QyDb::kForRead);
    EXPECT_EQ(still.openStatus(), Qycore::eOk);
    QyDbObjectPointer<QyDbObject> layer(sketch->zeroLayerId(), QyDb::kForRead);
    EXPECT_EQ(layer.openStatus(), Qycore::eOk);
  }
  EXPECT_TRUE(Rq::DeleteObject(Index(mine)));
  // The same index a second time is refused, since its entity is already erased.
  EXPECT_FALSE(Rq::DeleteObject(Index(mine)));
  QyDbObjectPointer<QyDbEntity> gone(mine, QyDb::kForRead);
  EXPECT_NE(gone.openStatus(), Qycore::eOk);

  // Nothing to add gives the null id; an added entity belongs to the sketch.
  EXPECT_TRUE(KvWebSketch::getInstance()->add(nullptr).isNull());
  const QyDbObjectId added = KvWebSketch::getInstance()->add(new QyDbLine());
  ASSERT_FALSE(added.isNull());
  EXPECT_EQ(added.database(), sketch);
}

TEST_F(WebSceneServerTest, TheSketchSendsItsLayersThenEachEntity) {
  KvWebSketch* web = KvWebSketch::getInstance();
  EXPECT_EQ(web->getDatabase(), sketch);
  {
    WinDebugCapture capture;
    EXPECT_EQ(web->sendToRender(), Qycore::eOk);
    EXPECT_EQ(Orders(), (std::vector<uint32_t>{1000}));
    // Only the start of the text is compared. The rest of it is left open by this test.
    EXPECT_EQ(g_sent[0].bytes.substr(0, 12), "000000000013");
    // The logged size stays at zero although a text went out, so the figure does not include that
    // text.
    EXPECT_TRUE(capture.Contains("KvWebSketch::sendToRender:0.000000 KB")) << capture.Text();
  }
  const QyDbObjectId red = AddLine(sketch, 0, 1);
  const QyDbObjectId blue = AddLine(sketch, 5, 5);
  Regen(server->getOcx());
  g_sent.clear();
  EXPECT_EQ(web->sendToRender(), Qycore::eOk);
  ASSERT_EQ(Orders(), (std::vector<uint32_t>{1000, 0, 0}));
  // One packet per entity, of its colour, one segment (two points of three floats) each.
  std::map<uint32_t, uint32_t> colours;
  for (size_t i = 1; i < g_sent.size(); ++i) {
    colours[g_sent[i].Word(1)] = g_sent[i].Word(6);
    EXPECT_EQ(g_sent[i].Word(5), 4u * 6);
    EXPECT_EQ(g_sent[i].Word(10), 1u);  // of the sketch
  }
  EXPECT_EQ(colours, (std::map<uint32_t, uint32_t>{{Index(red), 1}, {Index(blue), 5}}));

  // A cleared sketch is a new drawing: its layers, no entity.
  web->clear();
  g_sent.clear();
  EXPECT_EQ(web->sendToRender(), Qycore::eOk);
  EXPECT_EQ(Orders(), (std::vector<uint32_t>{1000}));
}

TEST_F(WebSceneServerTest, ACommandSendsItsChangesThenOneDeletePacket) {
  const QyDbObjectId a = AddLine(sketch, 0);
  const QyDbObjectId b = AddLine(sketch, 5);
  const QyDbObjectId c = AddLine(sketch, 9);
  const QyDbObjectId d = AddLine(sketch, 12);
  Regen(server->getOcx());
  RqDisplayManager* manager = RqDisplayManager::getInstance();
  g_sent.clear();
  // Changes are reported between commandWillStart and commandEnded. What was sent is looked at
  // only after the end, when the sets are complete.
  manager->commandWillStart();
  manager->addModify(a);
  manager->addModify(b);
  manager->addModify(d);
  manager->addDelete(c);
  // Entity d stands in both sets. It must not get a packet of its own, which is why only two
  // packets of order 0, for a and b, are expected before the delete packet.
  manager->addDelete(d);  // changed, then erased: only erased
  manager->commandEnded();
  ASSERT_EQ(Orders(), (std::vector<uint32_t>{0, 0, 6}));
  // The changed entities come in the order of their set, which no caller relies on.
  std::vector<uint32_t> changed = {g_sent[0].Word(1), g_sent[1].Word(1)};
  std::sort(changed.begin(), changed.end());
  EXPECT_EQ(changed,
            (std::vector<uint32_t>{std::min(Index(a), Index(b)), std::max(Index(a), Index(b))}));
  // Word 1 of a delete packet is the number of erased entities. Their indices follow from word 20,
  // which is byte 80, just after the head.
  EXPECT_EQ(g_sent[2].Word(1), 2u);
  std::vector<uint32_t> erased = {g_sent[2].Word(20), g_sent[2].Word(21)};
  std::vector<uint32_t> expected = {Index(c), Index(d)};
  // Sorted on both sides, so that the test does not depend on the order in which the set hands out
  // the erased entities.
  std::sort(erased.begin(), erased.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(erased, expected);

  // Nothing changed: nothing sent.
  g_sent.clear();
  manager->commandWillStart();
  manager->commandEnded();
  EXPECT_TRUE(g_sent.empty());
}

TEST_F(WebSceneServerTest, DeletingASketchEntityInACommandSendsOneDeletePacket) {
  const QyDbObjectId line =
      Rq::AddToSketch(new QyDbLine(QyGePoint3d(0, 0, 0), QyGePoint3d(1, 0, 0)));
  Regen(server->getOcx());
  g_sent.clear();
  RqDisplayManager::getInstance()->commandWillStart();
  // No addDelete call is made here: deleting the entity must itself reach the display manager for
  // the delete packet to be sent.
  EXPECT_TRUE(Rq::DeleteObject(Index(line)));
  RqDisplayManager::getInstance()->commandEnded();
  ASSERT_EQ(Orders(), (std::vector<uint32_t>{6}));
  EXPECT_EQ(g_sent[0].Word(1), 1u);
  EXPECT_EQ(g_sent[0].Word(20), Index(line));
}

TEST_F(WebSceneServerTest, SegmentsGroupByColourIndexOrIntoTheCompactBuffers) {
  auto colour = [](uint8_t r, uint8_t g, uint8_t b) {
    KvGLColor4B c;
    c.c = {r, g, b, 255};
    return c;
  };
  const KvGLColor4B red = colour(255, 0, 0), blue = colour(0, 0, 255);
  const std::vector<QyGePoint3d> six = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0},
                                        {1, 1, 0}, {0, 2, 0}, {1, 2, 0}};
  {
    RqEntityDrawBuffers buffers;
    // The last argument picks the target: false groups by colour index, true, as used further
    // down, fills the compact buffers.
    RqDrawDisplay display(-1, &buffers, false);
    display.drawLines(six, {red, blue, red}, 0);
    std::map<int, int> bytes;
    for (const auto& [key, buffer] : buffers.getBuffers()) {
      int n = 0;
      buffer->GetCurvePointsBuffer(n);
      if (n > 0) bytes[key.colorIndex] = n;
    }
    // Points are taken in pairs with one colour per pair. Red has two segments, so 2 * 2 points *
    // 3 floats = 12 floats or 48 bytes, and blue has one segment with 24 bytes.
    EXPECT_EQ(bytes, (std::map<int, int>{{1, 4 * 12}, {5, 4 * 6}}));
  }
  struct Case {
    size_t points;
    size_t colours;
    int segments;
  };
  // The number of segments is the smaller of whole point pairs and colours. Five points with three
  // colours give 2, the odd point and the spare colour being dropped; four points with one colour
  // give 1; a single point, or no colour at all, gives none.
  for (const Case& c : {Case{5, 3, 2}, Case{4, 1, 1}, Case{1, 1, 0}, Case{6, 0, 0}}) {
    RqEntityDrawBuffers buffers;
    RqDrawDisplay display(-1, &buffers, true);
    display.drawLines(std::vector<QyGePoint3d>(six.begin(), six.begin() + long(c.points)),
                      std::vector<KvGLColor4B>(c.colours, red), 77);
    const auto& compact = buffers.get2dPointCurveBuffers();
    int records = 0;
    for (const auto& [key, buffer] : compact) {
      // The last argument of drawLines comes back as the layer of the buffer's key.
      EXPECT_EQ(key.layer, 77u);
      EXPECT_EQ(key.block, 0u);
      records += int(buffer->getSize());
      int n = 0;
      // GetBuffer sets n to the length in bytes. The pointer is read only when n is above zero, so
      // an empty buffer is never looked into.
      const auto* first = static_cast<const uint32_t*>(buffer->GetBuffer(n));
      if (n > 0) {
        EXPECT_EQ(first[4], red.value);  // the colour bytes as they came
      }
    }
    EXPECT_EQ(records, c.segments) << c.points << " " << c.colours;
    EXPECT_TRUE(buffers.getBuffers().size() <= 1u);
  }
  // Triangles: indices continue from the points already in the colour's buffer.
  RqEntityDrawBuffers buffers;
  RqDrawDisplay display(-1, &buffers, false);
  // Six points with two colours are two triangles. The next call adds one more, which makes 9
  // points in the red buffer and 9 indices of 4 bytes.
  display.drawMesh(six, {red, red}, 0);
  display.drawMesh(std::vector<QyGePoint3d>(six.begin(), six.begin() + 3), {red}, 0);
  for (const auto& [key, buffer] : buffers.getBuffers()) {
    if (key.colorIndex != 1) continue;
    int n = 0;
    const int* indices = buffer->GetIndexBuffer(n);
    ASSERT_EQ(n, 4 * 9);
    // The second call's triangle must read 6, 7, 8. Had its indices started again at 0, it would
    // draw the first triangle twice.
    for (int k = 0; k < 9; ++k) EXPECT_EQ(indices[k], k);
  }
}

TEST_F(WebSceneServerTest, BackgroundEntitiesDrawTheWholeDrawingIntoTheCompactBuffers) {
  // The class made by name is a web entity with no children.
  RqBackgroundEntity::rxInit(_T(""), 400, nullptr);
  ASSERT_NE(RqBackgroundEntity::desc(), nullptr);
  // The caller owns what create() returns. The cast pointer none is the same object, so it is
  // freed once, through made, and not used after that.
  QyRxObject* made = RqBackgroundEntity::desc()->create();
  RqBackgroundEntity* none = RqBackgroundEntity::cast(made);
  ASSERT_NE(none, nullptr);
  EXPECT_NE(RqDb3dEntity::cast(made), nullptr);
  EXPECT_TRUE(none->children().empty());
  RqEntityDrawBuffers empty;
  // Having nothing to draw counts as success and leaves the buffers empty.
  EXPECT_TRUE(none->OnCreate3D(&empty));
  EXPECT_TRUE(empty.get2dPointCurveBuffers().empty());
  delete made;

  AddLine(background, 0, 1);
  AddLine(background, 3, 3);
  Regen(server->getBackgroundOcx());
  RqEntityDrawBuffers buffers(true);
  RqBackgroundEntity whole(server->getBackgroundOcx());
  ASSERT_EQ(whole.children().size(), 1u);
  EXPECT_TRUE(whole.OnCreate3D(&buffers));
  unsigned records = 0;
  for (const auto& [key, buffer] : buffers.get2dPointCurveBuffers()) records += buffer->getSize();
  // One record for each of the two lines, reached through the single child that the constructor
  // made from the control.
  EXPECT_EQ(records, 2u);
  whole.clearChildren();
  EXPECT_TRUE(whole.children().empty());
}

// The DWG module's stand-in: a read brings two lines into the drawing's model space.
class TwoLineReader : public ITeigha {
 public:
  // The path is ignored, so a test can open any name without a file on disk.
  Qycore::ErrorStatus readDwgFile(QyDbDatabase* database, const char*, int, bool, const char*,
                                  Qycore::ReadContent,
                                  std::function<KvStringA(const KvStringA&)>) override {
    for (double x : {0.0, 3.0}) {
      auto* line = new QyDbLine(QyGePoint3d(x, 0, 0), QyGePoint3d(x, 10, 0));
      // A line that could not be added still belongs to this function and has to be deleted here.
      // After success it belongs to the database.
      if (KplDbgUtils::addToCurrentSpaceAndClose(line, database) != Qycore::eOk) delete line;
    }
    return Qycore::eOk;
  }
  Qycore::ErrorStatus saveAs(QyDbDatabase*, const char*, const void*, const char*,
                             QyDb::QyDbDwgVersion, QyDb::SaveType) override {
    return Qycore::eOk;
  }
  bool ImportDWF(QyDbDatabase*, const char*, unsigned long*) override { return false; }
  bool ExportPdf(QyDbDatabase*, const char*, const char*, const char*, const char*, const char*,
                 const char*, double, double, bool) override {
    return false;
  }
  void initKvbin() override {}
};

// The background entities of the database's objects.
std::vector<RqBackgroundEntity*> BackgroundEntities(QyDbDatabase* database) {
  std::vector<RqBackgroundEntity*> found;
  // Walks the database's own list of ids instead of a block, so an entity is found wherever it is
  // kept. A record without an object is harmless, as dynamic_cast on a null pointer gives null.
  for (QyDbIdRecord* record = database->imp()->idStore()->head(); record != nullptr;
       record = record->next) {
    if (auto* entity = dynamic_cast<RqBackgroundEntity*>(record->object)) found.push_back(entity);
  }
  return found;
}

TEST_F(WebSceneServerTest, OpenedAndResetBackgroundsHoldOneEntityDrawingTheirControl) {
  RqBackgroundEntity::rxInit(_T(""), 400, nullptr);
  TwoLineReader reader;
  // The installed reader is a local of this test, so it has to outlive every read made through it.
  ITeigha::Init(&reader);
  // Background editing reads the drawing itself rather than a stored WebGL file.
  KvDrawAppDelegate::getInstance()->initSet({{"editbackground", "y"}});
  KvWebBackground::init(true, {});
  KvWebBackground* web = KvWebBackground::getInstance();
  ASSERT_EQ(web->backgroundDatabase, background);
  // The background database was built before the background existed: it holds none yet.
  EXPECT_TRUE(BackgroundEntities(background).empty());
  // Without a background entity there is nothing to render, and that is reported as an error
  // rather than sent as an empty drawing.
  EXPECT_EQ(web->sendToRender(), Qycore::eInvalidInput);

  // The order of the cases matters: the reset must drop the lines of the first open, and the
  // second open must work on a background that was reset.
  const struct {
    const char* name;
    bool open;
    unsigned records;  // the segments of the drawing's two lines, or none
  } cases[] = {{"open", true, 2}, {"reset", false, 0}, {"open again", true, 2}};
  QyDbObjectId previous;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Temporary entities live only until the next open or reset.
    web->addTempEntitys({new RqDb3dEntity()});
    ASSERT_TRUE(c.open ? web->openBackgroundFile("plan.dwg") : web->reInit());
    Regen(server->getBackgroundOcx());
    const std::vector<RqBackgroundEntity*> entities = BackgroundEntities(background);
    ASSERT_EQ(entities.size(), 1u);
    const QyDbObjectId id = background->getBackgroundObjectId();
    EXPECT_EQ(entities[0]->objectId(), id);
    // Each open or reset has to make a new object. In the first round previous is still the null
    // id, so the same check also proves that the new id is not null.
    EXPECT_NE(id, previous);
    previous = id;
    EXPECT_TRUE(BackgroundEntities(sketch).empty());
    {
      // The inner scope closes the entity again before the background is asked to draw it.
      QyDbObjectPointer<RqBackgroundEntity> entity(id);
      ASSERT_EQ(entity.openStatus(), Qycore::eOk);
      ASSERT_EQ(entity->children().size(), 1u);
      EXPECT_NE(dynamic_cast<Rq2dBackgroundEntity*>(entity->children().front()), nullptr);
    }

    // It draws the background control's display, and the packets carry its index.
    RqEntityDrawBuffers buffers(true);
    const RqWebSocketSendBlob::BlockReferenceMap* map = nullptr;
    std::list<RqWebSocketSendBlob::sutExternalReferenceSendToRenderData> records;
    ASSERT_EQ(web->getSendToRenderData(&buffers, map, records), Qycore::eOk);
    unsigned segments = 0;
    for (const auto& [key, buffer] : buffers.get2dPointCurveBuffers())
      segments += buffer->getSize();
    // Counts the drawing's own segments: 2 after an open and 0 after a reset, so lines left over
    // from the case before would be noticed.
    EXPECT_EQ(segments, c.records);
    g_sent.clear();
    ASSERT_EQ(web->sendToRender(), Qycore::eOk);
    // Holds for the reset as well: even a background without segments sends its text and then the
    // packet that names its entity.
    ASSERT_GE(g_sent.size(), 2u);
    EXPECT_TRUE(g_sent[0].text);
    EXPECT_EQ(g_sent[1].Word(0), 10u);
    EXPECT_EQ(g_sent[1].Word(1), Index(id));
  }
  ITeigha::Uinit();
}

TEST_F(WebSceneServerTest, SentCompactBuffersGiveTheirRecordsBackAndSendTheSameBytes) {
  KvWebBackground::init(true, {});
  KvWebBackground* web = KvWebBackground::getInstance();
  ASSERT_TRUE(web->reInit());
  const uint32_t index = Index(background->getBackgroundObjectId());
  ASSERT_NE(index, 0u);
  // Three segment buffers over two packets (the first passes the packet's records) and one
  // triangle buffer; copies of them make the packets expected.
  RqEntityDrawBuffers buffers(true);
  const RqEntityDrawBuffers::stu2dBufferKey first{1, 0}, second{2, 0}, third{3, 0};
  // One record more than a packet is meant to hold, so the first buffer fills a packet alone. It
  // is not split: the limit decides when to begin the next packet, not where to cut a buffer.
  const uint32_t many = KvWebBackground::kRecordsPerPacket + 1;
  for (uint32_t i = 0; i < many; ++i)
    buffers.get2dPointCurveBuffer(first)->AddPoint({double(i), 0, 0}, {double(i), 1, 0}, i);
  // Three records each, so the second and third buffers travel together in the next packet with
  // six records.
  for (int i = 0; i < 3; ++i) {
    buffers.get2dPointCurveBuffer(second)->AddPoint({0, double(i), 0}, {1, double(i), 0}, 7);
    buffers.get2dPointCurveBuffer(third)->AddPoint({2, double(i), 0}, {3, double(i), 0}, 8);
  }
  buffers.get2dPointMeshBuffer(first)->AddPoint({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 9);
  // Copied by value before the send, because sending empties the originals and the expected
  // packets have to be built from the same records.
  std::map<RqEntityDrawBuffers::stu2dBufferKey, RqEntityDraw2dPointCurveBuffer> curves;
  for (const auto& [key, buffer] : buffers.get2dPointCurveBuffers()) curves[key] = *buffer;
  RqEntityDraw2dPointMeshBuffer mesh = *buffers.get2dPointMeshBuffer(first);
  // Builds a packet directly and reads it through PacketOf, the way recorded packets are read, so
  // both sides are compared in the same form.
  auto packet = [](const auto& make) {
    RqWebSocketSendBlob blob;
    make(blob);
    return PacketOf(blob);
  };
  // The sequence counts too: both segment packets come before the triangle packet.
  const std::vector<std::string> expected = {
      packet([&](RqWebSocketSendBlob& blob) {
        blob.MakeDraw2dPointCurveBuffers(index, {&curves[first]}, {first});
      }),
      packet([&](RqWebSocketSendBlob& blob) {
        blob.MakeDraw2dPointCurveBuffers(index, {&curves[second], &curves[third]}, {second, third});
      }),
      packet([&](RqWebSocketSendBlob& blob) {
        blob.MakeDraw2dPointMeshBuffers(index, {&mesh}, {first});
      })};

  g_sent.clear();
  ASSERT_EQ(web->sendToRenderImp(&buffers, nullptr, nullptr), Qycore::eOk);
  std::vector<std::string> sent;
  // Keeps the packets of orders 12 and 13, the compact segments and triangles. Texts and other
  // packets of the same send are left out.
  for (const Sent& s : g_sent)
    if (!s.text && (s.Word(0) == 12 || s.Word(0) == 13)) sent.push_back(s.bytes);
  // A plain truth check, so that a mismatch prints the number of packets and not their binary
  // content.
  EXPECT_TRUE(sent == expected) << sent.size() << " packets";
  for (const auto& [key, buffer] : buffers.get2dPointCurveBuffers()) {
    // Starts at -1, so the later check for 0 proves that GetBuffer wrote the length even though it
    // returned null.
    int bytes = -1;
    EXPECT_EQ(buffer->getSize(), 0u);
    EXPECT_EQ(buffer->GetBuffer(bytes), nullptr);
    EXPECT_EQ(bytes, 0);
  }
  EXPECT_EQ(buffers.get2dPointMeshBuffer(first)->getSize(), 0u);
  // A released buffer takes records again.
  buffers.get2dPointCurveBuffer(first)->AddPoint({0, 0, 0}, {1, 1, 0}, 1);
  EXPECT_EQ(buffers.get2dPointCurveBuffer(first)->getSize(), 1u);
}

TEST_F(WebSceneServerTest, SelectionSendsTheEntityAndABoxPastTheLimit) {
  const QyDbObjectId line = AddLine(background, 0, 1);
  auto* polyline = new QyDbPolyline();
  // The 700 vertices zigzag between y = 0 and y = 3, which gives 699 segments and an extents box
  // from (0, 0) to (699, 3).
  for (int i = 0; i < 700; ++i) polyline->addVertexAt(QyGePoint2d(i, (i % 2) * 3.0));
  ASSERT_EQ(KplDbgUtils::addToCurrentSpace(polyline, sketch), Qycore::eOk);
  const QyDbObjectId big = polyline->objectId();
  polyline->close();
  Regen(server->getOcx());
  Regen(server->getBackgroundOcx());

  g_sent.clear();
  EXPECT_TRUE(Rq::SelectObject(line));
  ASSERT_EQ(Orders(), (std::vector<uint32_t>{2}));
  EXPECT_EQ(g_sent[0].Word(1), Index(line));
  EXPECT_EQ(g_sent[0].Word(14), 1u);  // the selection value
  EXPECT_EQ(g_sent[0].Word(5), 4u * 6);

  g_sent.clear();
  EXPECT_TRUE(Rq::SelectObject(big));
  // Cut at the limit of 1000 vertices, then the four sides of the extents box.
  std::vector<float> segments;
  for (const Sent& s : g_sent) {
    EXPECT_EQ(s.Word(0), 2u);
    // The segments start after the 80 bytes of the head and three parts whose lengths in bytes
    // stand in words 9, 3 and 4. Word 5 is the length of the segments themselves.
    const size_t at = 80 + s.Word(9) + s.Word(3) + s.Word(4);
    // Fatal on purpose: the copy below trusts these lengths and would read past the end of a
    // shorter packet.
    ASSERT_EQ(s.bytes.size(), at + s.Word(5));
    const size_t begin = segments.size();
    // The selection may be spread over several packets, so their floats are joined in the order
    // sent before anything is counted.
    segments.resize(begin + s.Word(5) / 4);
    std::memcpy(segments.data() + begin, s.bytes.data() + at, s.Word(5));
  }
  const size_t count = segments.size() / 6;
  // A segment has 6 floats, and 1000 vertices make 500 segments, so at least 504 are expected with
  // the box. Staying under 703 shows that the polyline was really cut.
  EXPECT_GE(count, 500u + 4);
  EXPECT_LT(count, 699u + 4);
  const QyGePoint3d l1 = KvDraw::DocToLogic(QyGePoint3d(0, 0, 0), server->getOcx());
  const QyGePoint3d l2 = KvDraw::DocToLogic(QyGePoint3d(699, 3, 0), server->getOcx());
  // Four sides of two points each, 24 floats, running around the box from l1 and back to it. The
  // corners are in logical coordinates, as DocToLogic gives them.
  const std::vector<float> box = {float(l1.x), float(l1.y), float(l1.z), float(l1.x), float(l2.y),
                                  0.0f,        float(l1.x), float(l2.y), 0.0f,        float(l2.x),
                                  float(l2.y), float(l2.z), float(l2.x), float(l2.y), float(l2.z),
                                  float(l2.x), float(l1.y), 0.0f,        float(l2.x), float(l1.y),
                                  0.0f,        float(l1.x), float(l1.y), float(l1.z)};
  ASSERT_GE(segments.size(), box.size());
  // The box is sent last, so its 24 floats are the tail of everything collected.
  std::vector<float> tail(segments.end() - long(box.size()), segments.end());
  for (size_t i = 0; i < box.size(); ++i) EXPECT_NEAR(tail[i], box[i], 1e-3) << i;

  QyDbDatabase other;
  g_sent.clear();
  // No control shows this database, so the selection is refused and nothing is sent.
  EXPECT_FALSE(Rq::SelectObject(AddLine(&other, 1)));
  EXPECT_TRUE(g_sent.empty());
}

TEST_F(WebSceneServerTest, ReaderModulesRegisterThroughTheLoaderAndHearTheUnload) {
  std::string pattern = (fs::temp_directory_path() / "kvreaders-XXXXXX").string();
  // mkdtemp replaces the X characters in place, which is why it is given the string's own buffer.
  // Afterwards pattern holds the real folder name.
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const fs::path folder = pattern;
  fs::copy_file(KV_TEST_FILE_READER, folder / "reader.frd");
  // The same module under an ending in capitals. It must be passed over, so the ending of a reader
  // module is matched by case, unlike the file type "TST" asked for below.
  fs::copy_file(KV_TEST_FILE_READER, folder / "plan.FRD");
  fs::permissions(folder / "reader.frd", fs::perms::owner_all);
  fs::permissions(folder / "plan.FRD", fs::perms::owner_all);
  fs::permissions(folder, fs::perms::owner_all);

  WinDebugCapture capture;
  KvWebFileReaderManager* manager = KvWebFileReaderManager::getInstance();
  manager->LoadFileReaderFolder(folder.string());
  EXPECT_TRUE(capture.Contains("reader " + folder.string() + "/reader.frd loaded"))
      << capture.Text();
  EXPECT_FALSE(capture.Contains("plan.FRD"));
  EXPECT_TRUE(manager->IsSupport("TST"));
  EXPECT_EQ(manager->ReadFile("d/a.tst"), Qycore::eOk);
  EXPECT_EQ(manager->ReadFile("d/bad.tst"), Qycore::eInvalidInput);
  const std::vector<std::string> lines = capture.Lines();
  std::vector<std::string> reads;
  for (const std::string& line : lines) {
    // rfind with position 0 can only match at the start, so this keeps the lines the test module
    // wrote and drops the loader's.
    if (line.rfind("test reader", 0) == 0) reads.push_back(line);
  }
  // The refused file has an open but no close: the reader is closed only after an open that
  // succeeded.
  EXPECT_EQ(reads, (std::vector<std::string>{"test reader open d/a.tst", "test reader close",
                                             "test reader open d/bad.tst"}));
  // Forgets the loading and reading, so that the comparison below sees only what the unload
  // writes.
  capture.Clear();
  // TearDown calls this once more, so it has to accept that the instance is already gone.
  KvWebFileReaderManager::destroyInstance();
  // The order is the point: the reader object must be destroyed while its module is still loaded,
  // because the code of its destructor lives there.
  EXPECT_EQ(capture.Lines(),
            (std::vector<std::string>{"test reader destroyed", "test reader unload 0"}));
  // With an error code remove_all reports a failure instead of throwing, so a leftover folder does
  // not fail the test.
  std::error_code error;
  fs::remove_all(folder, error);
}

}  // namespace
