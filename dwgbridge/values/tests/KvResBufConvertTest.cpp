// Result-buffer lists across the bridge: chunking, integer widths, binary chunks up to their
// 16-bit length, references kept as references both ways, colours, items without a value, and
// the value kinds of the group codes against ezdxf's.
#include "dwgbridge/values/KvResBufConvert.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "cadapi/database/QyDbXrecord.h"
#include "cadapi/runtime/KvIdList.h"
#include "dwgbridge/sdk/OdDbDatabase.h"
#include "dwgbridge/values/KvOdText.h"
#include "dwgbridge/values/tests/KitTestSupport.h"
#include "platform/testing/TempFolder.h"
#include "platform/win/Debug.h"

namespace {

using bridgetest::DatabasesTest;

// Owns a resbuf list and releases all of it at the end of the scope, also when an ASSERT leaves
// the test early. It must not be copied, since two destructors would then release the same list.
struct List {
  resbuf* head = nullptr;
  ~List() { Kv::qyutRelRb(head); }
  // The pointers are borrowed from the list and are good as long as the List object lives.
  std::vector<const resbuf*> items() const {
    std::vector<const resbuf*> out;
    for (const resbuf* p = head; p != nullptr; p = p->rbnext) out.push_back(p);
    return out;
  }
};

// Flattens a kit chain for access by position. The pointers do not hold the items, so the chain
// must outlive the result.
std::vector<const OdResBuf*> Items(const OdResBufPtr& chain) {
  std::vector<const OdResBuf*> out;
  for (const OdResBuf* p = chain.get(); p != nullptr; p = p->next().get()) out.push_back(p);
  return out;
}

// Links each item to the one after it and returns the first, which keeps the rest alive through
// the links. No items give a null chain.
OdResBufPtr Chain(std::vector<OdResBufPtr> items) {
  for (size_t i = 1; i < items.size(); ++i) items[i - 1]->setNext(items[i]);
  return items.empty() ? OdResBufPtr() : items.front();
}

class ResBufConvert : public DatabasesTest {
 protected:
  // A QyDb object holding the handle, left closed.
  QyDbObjectId AddQyObject(uint32_t handle) {
    auto* record = new QyDbXrecord();
    QyDbObjectId id;
    QyDbHandle wanted(handle, 0);
    // The record is added under the requested handle because references are matched between the
    // two databases by handle.
    EXPECT_EQ(qyDb->imp()->addQyDbObject(id, record, &wanted, false), Qycore::eOk);
    record->close();
    // Confirms that the database did not pick a handle of its own; otherwise the reference checks
    // would fail for a misleading reason.
    EXPECT_EQ(id.handle(), QyDbHandle(handle, 0));
    return id;
  }
};

TEST_F(ResBufConvert, SeventyFiveItemsChunkThirtyThirtyFifteen) {
  List list;
  resbuf* tail = nullptr;
  // Each item carries its own position as its value, so the order can be checked after the split.
  for (int i = 0; i < 75; ++i) {
    resbuf* item = Kv::qyutNewRb(1070);
    item->resval.rint = static_cast<short>(i);
    (tail != nullptr ? tail->rbnext : list.head) = item;
    tail = item;
  }
  const resbuf* current = list.head;
  std::vector<size_t> sizes;
  int next = 0;
  // The limit of five chunks ends the loop even if a call fails to advance the cursor, and the
  // size check below then reports it.
  while (current != nullptr && sizes.size() < 5) {
    OdResBufPtr chunk = QyResBuf2OdResBufChunk(&current);
    sizes.push_back(Items(chunk).size());
    // The counter runs on across the chunks: 0 to 29, 30 to 59, then 60 to 74. A lost, repeated or
    // swapped item at a border therefore shows.
    for (const OdResBuf* item : Items(chunk)) EXPECT_EQ(item->getInt16(), next++);
  }
  EXPECT_EQ(sizes, (std::vector<size_t>{30, 30, 15}));
  EXPECT_EQ(current, nullptr);
  // Both a cursor that has reached the end and a missing cursor give a null chain, which is how a
  // caller sees that nothing is left.
  EXPECT_TRUE(QyResBuf2OdResBufChunk(&current).isNull());
  EXPECT_TRUE(QyResBuf2OdResBufChunk(nullptr).isNull());
  EXPECT_TRUE(QyResBuf2OdResBuf(nullptr).isNull());
  EXPECT_EQ(OdResBuf2QyResBuf(nullptr), nullptr);
}

TEST_F(ResBufConvert, IntegersRealsPointsAndTextsSurviveBothWays) {
  OdGePoint3d point(1.5, -2.25, 3.0);
  // Covers each storage form once: texts, a handle given as text, a point, a real, 16-bit and
  // 32-bit integers, a flag and a byte. 70000 does not fit into 16 bits, so a narrowed value would
  // show.
  OdResBufPtr kit = Chain({
      OdResBuf::newRb(1001, "MYAPP"),
      OdResBuf::newRb(1000, "文字 text"),
      OdResBuf::newRb(1003, "LAYER1"),
      OdResBuf::newRb(1005, OdString("1A2B")),
      OdResBuf::newRb(1010, point),
      OdResBuf::newRb(1040, 0.125),
      OdResBuf::newRb(1070, 1234),
      OdResBuf::newRb(1071, 70000),
      OdResBuf::newRb(90, -70000),
      OdResBuf::newRb(290, true),
      OdResBuf::newRb(280, 200),
  });
  List qy;
  qy.head = OdResBuf2QyResBuf(kit.get(), qyDb.get());
  std::vector<const resbuf*> items = qy.items();
  ASSERT_EQ(items.size(), 11u);
  EXPECT_EQ(KvOdText::ToUtf8(items[1]->resval.rstring), "文字 text");
  // The group code decides which member of resval holds the number: rint for 1070, 290 and 280,
  // rlong for 1071 and 90. Reading the other member would give a wrong value.
  EXPECT_EQ(items[6]->resval.rint, 1234);
  EXPECT_EQ(items[7]->resval.rlong, 70000);
  EXPECT_EQ(items[8]->resval.rlong, -70000);
  EXPECT_EQ(items[9]->resval.rint, 1);
  // As a signed byte, 200 is 200 - 256 = -56.
  EXPECT_EQ(items[10]->resval.rint, static_cast<int8_t>(200));  // sign-extended byte

  OdResBufPtr back = QyResBuf2OdResBuf(qy.head, odDb.get());
  OdResBufPtr expected = kit->copyChain();
  // The whole chain has to compare equal, including the 280 item that crossed as -56.
  EXPECT_TRUE(OdResBuf::sameChain(back.get(), expected.get()));
  EXPECT_EQ(Items(back)[7]->getInt32(), 70000);
  EXPECT_EQ(Items(back)[6]->getInt16(), 1234);
}

TEST_F(ResBufConvert, BinaryChunksCrossWholeUpToTheirLength) {
  struct Case {
    size_t bytes;
    size_t arrives;
  };
  // Chunks above 300 bytes arrive whole, not empty; only the 16-bit length bounds them.
  const std::vector<Case> cases = {{0, 0},       {1, 1},         {300, 300},    {301, 301},
                                   {4096, 4096}, {32767, 32767}, {40000, 32767}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    std::vector<uint8_t> data(c.bytes);
    // The pattern starts 1, 8, 15 and repeats after 256 bytes, so a shifted copy or a zeroed
    // buffer would not match.
    for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i * 7 + 1);
    // The same bytes go through a 310 item and a 1004 item, so the binary groups of records and of
    // extended data are both tested.
    OdResBufPtr kit = OdResBuf::newRb(310);
    kit->setBinaryChunk(data);
    kit->setNext(OdResBuf::newRb(1004));
    kit->next()->setBinaryChunk(data);
    List qy;
    qy.head = OdResBuf2QyResBuf(kit.get());
    ASSERT_EQ(qy.items().size(), 2u);
    for (const resbuf* item : qy.items()) {
      ASSERT_EQ(static_cast<size_t>(item->resval.rbinary.clen), c.arrives);
      // An empty chunk must have a null buffer, and a chunk with bytes a real one.
      EXPECT_EQ(item->resval.rbinary.buf == nullptr, c.arrives == 0);
      if (c.arrives > 0) {
        EXPECT_EQ(std::memcmp(item->resval.rbinary.buf, data.data(), c.arrives), 0);
      }
    }
    OdResBufPtr back = QyResBuf2OdResBuf(qy.head);
    for (const OdResBuf* item : Items(back)) {
      // What was cut on the way out cannot come back, so the result is compared with the part that
      // arrived.
      EXPECT_EQ(item->getBinaryChunk(),
                std::vector<uint8_t>(data.begin(), data.begin() + static_cast<long>(c.arrives)));
    }
  }
}

TEST_F(ResBufConvert, ReferencesStayReferencesBothWays) {
  // A drawing's extension record refers to its dictionary 1F; the QyDb database holds an
  // object of that handle.
  const std::string dxf =
      "0\nSECTION\n2\nOBJECTS\n"
      "0\nDICTIONARY\n5\n1F\n100\nAcDbDictionary\n3\nREC\n350\n2A\n"
      "0\nXRECORD\n5\n2A\n330\n1F\n100\nAcDbXrecord\n280\n1\n"
      "330\n1F\n340\n1F\n350\n1F\n360\n1F\n1\n<after>\n"
      "0\nENDSEC\n0\nEOF\n";
  OdDbDatabasePtr read = bridgetest::ReadDxf(dxf);
  OdDbObjectId record = read->getOdDbObjectId(OdDbHandle(0x2A));
  OdDbXrecordPtr xrecord = record.safeOpenObject();
  OdResBufPtr data = xrecord->rbChain();
  std::vector<int> read_codes;
  for (const OdResBuf* item : Items(data)) read_codes.push_back(item->restype());
  // The 330 that stands before the AcDbXrecord marker names the owner and the 280 after it is a
  // setting of the record. Neither belongs to the data chain, which leaves five items.
  ASSERT_EQ(read_codes, (std::vector<int>{330, 340, 350, 360, 1}));
  // The target has to exist before the conversion, which looks it up by handle in the QyDb
  // database.
  QyDbObjectId qyTarget = AddQyObject(0x1F);

  List qy;
  qy.head = OdResBuf2QyResBuf(data.get(), qyDb.get());
  std::vector<const resbuf*> items = qy.items();
  ASSERT_EQ(items.size(), 5u);
  const short codes[] = {330, 340, 350, 360};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(codes[i]);
    EXPECT_EQ(items[i]->restype, codes[i]);
    QyDbObjectId id;
    // A reference crosses as an object name in rlname, not as a handle text, so it is turned back
    // into an id for the comparison.
    Kv::qydbGetObjectId(id, items[i]->resval.rlname);
    EXPECT_EQ(id, qyTarget);
  }
  EXPECT_EQ(KvOdText::ToUtf8(items[4]->resval.rstring), "<after>");

  // Written into a kit database: the items name the object of handle 1F there, also when it
  // is added only afterwards.
  OdDbDatabasePtr written = bridgetest::Services().createDatabase(false);
  // Converted while the new database has no object 1F yet. The references must therefore hold on
  // to the handle and not drop what they cannot find.
  OdResBufPtr back = QyResBuf2OdResBuf(qy.head, written.get());
  OdDbXrecordPtr later = OdDbXrecord::createObject();
  // Adding the object under handle 1F is what makes the references made above valid.
  OdDbObjectId laterId = written->addOdDbObject(later.get(), OdDbObjectId(), OdDbHandle(0x1F));
  std::vector<const OdResBuf*> kit = Items(back);
  ASSERT_EQ(kit.size(), 5u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(kit[i]->restype(), codes[i]);
    EXPECT_EQ(kit[i]->getObjectId(), laterId);
    EXPECT_TRUE(kit[i]->getObjectId().isValid());
  }

  // Without a QyDb object of the handle the reference is the null object, still a reference.
  std::unique_ptr<QyDbDatabase> empty = std::make_unique<QyDbDatabase>();
  List unresolved;
  // The items are kept even though their target is missing: the list still has all five.
  unresolved.head = OdResBuf2QyResBuf(data.get(), empty.get());
  ASSERT_EQ(unresolved.items().size(), 5u);
  QyDbObjectId none;
  Kv::qydbGetObjectId(none, unresolved.items()[0]->resval.rlname);
  EXPECT_TRUE(none.isNull());
}

TEST_F(ResBufConvert, ItemsWithoutAValue) {
  // 5011 carries a colour index; 5000 and a 64-bit group have no value on the kit side.
  List list;
  list.head = Kv::qyutNewRb(5011);
  list.head->resval.rint = 3;
  list.head->rbnext = Kv::qyutNewRb(5000);
  list.head->rbnext->rbnext = Kv::qyutNewRb(160);
  {
    // Collects the debug output of this block, so the messages of the conversion can be counted.
    WinDebugCapture capture;
    std::vector<const OdResBuf*> kit;
    OdResBufPtr chain = QyResBuf2OdResBuf(list.head);
    kit = Items(chain);
    ASSERT_EQ(kit.size(), 3u);
    EXPECT_TRUE(kit[0]->hasValue());
    EXPECT_TRUE(kit[0]->getColor().isByACI());
    EXPECT_EQ(kit[0]->getColor().colorIndex(), 3);
    EXPECT_EQ(kit[1]->restype(), 5000);
    EXPECT_FALSE(kit[1]->hasValue());
    EXPECT_EQ(kit[2]->restype(), 160);
    EXPECT_FALSE(kit[2]->hasValue());
    // Two of the three items have no value and two messages are expected; the colour item 5011
    // converts and adds none.
    EXPECT_EQ(capture.Lines().size(), 2u);
    EXPECT_TRUE(capture.Contains(" QyResBuf2OdResBuf Invalid resbuf data type"));
  }
  {
    WinDebugCapture capture;
    // The silent variant has to give the same three items without writing any debug output.
    EXPECT_EQ(Items(QyResBuf2OdResBufSilent(list.head)).size(), 3u);
    EXPECT_TRUE(capture.Lines().empty());
  }
  // Reading: the 64-bit group is dropped; -3 and the list brackets stay without a value.
  OdResBufPtr kit = Chain({OdResBuf::newRb(-3), OdResBuf::newRb(160), OdResBuf::newRb(5016),
                           OdResBuf::newRb(5017), OdResBuf::newRb(1000, "x")});
  // 2^40 does not fit into 32 bits. The item is dropped although it has a value, so 160 is absent
  // from the codes below.
  kit->next()->setInt64(1LL << 40);
  List qy;
  qy.head = OdResBuf2QyResBuf(kit.get());
  std::vector<short> codes;
  for (const resbuf* item : qy.items()) codes.push_back(item->restype);
  EXPECT_EQ(codes, (std::vector<short>{-3, 5016, 5017, 1000}));
}

TEST_F(ResBufConvert, ExtendedDataOfADrawingCrossesAndComesBack) {
  // The APPID table registers MYAPP, the application whose data the line carries. Groups 1010,
  // 1020 and 1030 together form one point item, as do 1011, 1021 and 1031.
  const std::string dxf =
      "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nAPPID\n70\n1\n"
      "0\nAPPID\n2\nACAD\n70\n0\n0\nAPPID\n2\nMYAPP\n70\n0\n0\nENDTAB\n0\nENDSEC\n"
      "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0\n20\n0\n30\n0\n11\n1\n21\n1\n31\n0\n"
      "1001\nMYAPP\n1000\ntext\n1002\n{\n1003\nLAYERX\n1002\n}\n1004\n0A0B0C\n1005\n1F\n"
      "1010\n1\n1020\n2\n1030\n3\n1011\n4\n1021\n5\n1031\n6\n1040\n0.5\n1041\n2.5\n1042\n1.25\n"
      "1070\n-7\n1071\n70000\n"
      "0\nENDSEC\n0\nEOF\n";
  OdDbDatabasePtr read = bridgetest::ReadDxf(dxf);
  OdDbBlockTableRecordPtr space = read->getModelSpaceId().safeOpenObject();
  ASSERT_EQ(space->entityIds().size(), 1u);
  OdDbEntityPtr line = space->entityIds()[0].safeOpenObject();
  OdResBufPtr xdata = line->xData("MYAPP");
  // Without this check a line read without extended data would be compared as two empty lists and
  // pass.
  ASSERT_FALSE(xdata.isNull());
  List qy;
  qy.head = OdResBuf2QyResBuf(xdata.get(), qyDb.get());
  EXPECT_EQ(qy.items().size(), Items(xdata).size());
  OdResBufPtr back = QyResBuf2OdResBuf(qy.head, odDb.get());
  // Equality covers the nesting braces, the layer name and the handle 1F, for which this test adds
  // no object.
  EXPECT_TRUE(OdResBuf::sameChain(back.get(), xdata.get()));
}

// ezdxf writes a line with extended data of every group type and an extension record of many
// types; the data crosses to the CAD API and back, is written at version 31, and ezdxf reads
// the same groups again.
const char* kEzdxfScript = R"(import sys, ezdxf
mode, path = sys.argv[1], sys.argv[2]
if mode == "make":
    doc = ezdxf.new("R2018")
    doc.appids.new("MYAPP")
    line = doc.modelspace().add_line((0, 0), (1, 1))
    line.set_xdata("MYAPP", [(1000, "text"), (1002, "{"), (1003, "0"), (1002, "}"),
        (1004, bytes(range(0, 256)) * 2), (1005, line.dxf.handle), (1010, (1, 2, 3)),
        (1011, (4, 5, 6)), (1040, 0.5), (1041, 2.5), (1042, 1.25), (1070, -7), (1071, 70000)])
    xrec = doc.objects.add_xrecord(doc.rootdict.dxf.handle)
    doc.rootdict["MYREC"] = xrec
    xrec.extend([(1, "a"), (10, (1, 2, 3)), (40, 1.5), (62, 3), (90, 123456), (280, 5),
        (290, 1), (310, bytes(range(0, 200))), (330, line.dxf.handle), (340, line.dxf.handle)])
    doc.saveas(path)
    print(line.dxf.handle)
else:
    doc = ezdxf.readfile(path)
    line = doc.modelspace().query("LINE")[0]
    print(list(line.get_xdata("MYAPP")))
    print(list(doc.rootdict["MYREC"].tags))
    print(len(doc.audit().errors))
)";

TEST_F(ResBufConvert, EzdxfDataCrossesAndComesBackWhole) {
  if (!bridgetest::HaveEzdxf()) GTEST_SKIP() << "ezdxf is not installed";
  kvtest::TempFolder folder("resbuf");
  const std::string script = folder.Write("fixture.py", kEzdxfScript);
  const std::string in = folder.File("in.dxf"), out = folder.File("out.dxf");
  // The script's "make" writes the drawing and prints the handle of its line, which the rest of
  // the test needs.
  std::string handleText = bridgetest::RunPythonFile(script, {"make", in});
  ASSERT_FALSE(handleText.empty());
  // Cuts the line end that print adds, leaving the bare hexadecimal digits for the parser.
  handleText.erase(handleText.find_last_not_of("\n") + 1);
  uint64_t handle = 0;
  ASSERT_TRUE(OdDbHandle::parse(handleText, handle));
  // Gives the QyDb database an object with the line's handle, so that groups 330 and 340 of the
  // record find a target.
  AddQyObject(static_cast<uint32_t>(handle));

  OdDbDatabasePtr read = bridgetest::Services().readFile(OdString(in));
  // Opened for writing, like the record below, because both get their converted data set further
  // down.
  OdDbEntityPtr line = read->getOdDbObjectId(OdDbHandle(handle)).safeOpenObject(true);
  OdDbDictionaryPtr root = read->getNamedObjectsDictionaryId().safeOpenObject();
  OdDbXrecordPtr record = root->getAt(OdString("MYREC"), OdDb::kForWrite);
  ASSERT_FALSE(record.isNull());

  List xdata, data;
  xdata.head = OdResBuf2QyResBuf(line->xData("MYAPP").get(), qyDb.get());
  data.head = OdResBuf2QyResBuf(record->rbChain().get(), qyDb.get());
  // The thirteen groups set by the script plus the leading 1001 with the application name make 14.
  // The record has the ten groups it was given.
  ASSERT_EQ(xdata.items().size(), 14u);
  ASSERT_EQ(data.items().size(), 10u);
  // Converted back into the database the data came from, so the references must meet the original
  // line again.
  OdResBufPtr xdataBack = QyResBuf2OdResBuf(xdata.head, read.get());
  OdResBufPtr dataBack = QyResBuf2OdResBuf(data.head, read.get());
  // Compared before the data is set, while the line and the record still hold what was read from
  // the drawing.
  EXPECT_TRUE(OdResBuf::sameChain(xdataBack.get(), line->xData("MYAPP").get()));
  EXPECT_TRUE(OdResBuf::sameChain(dataBack.get(), record->rbChain().get()));
  line->setXData(xdataBack.get());
  record->setFromRbChain(dataBack.get());
  read->writeFile(OdString(out), OdDb::kDxf, 31);

  // Both dumps come from the same script and reader, so any difference stems from the crossing or
  // from writing the drawing.
  const std::string before = bridgetest::RunPythonFile(script, {"dump", in});
  const std::string after = bridgetest::RunPythonFile(script, {"dump", out});
  ASSERT_FALSE(before.empty());
  EXPECT_EQ(after, before);
  EXPECT_EQ(after.substr(after.size() - 2), "0\n");  // the audit found no error
}

// The value class of a group code as ezdxf types it and as the conversion reads it.
std::string Class(OdDxfCode::Type type) {
  // Brings the many kit types down to the six classes the script below prints. The integer widths
  // count as one class, and so do plain handles and all kinds of object references. Types not
  // listed, Unknown among them, count as text.
  switch (type) {
    case OdDxfCode::Bool:
    case OdDxfCode::Integer8:
    case OdDxfCode::Integer16:
    case OdDxfCode::Integer32:
    case OdDxfCode::Integer64:
      return "int";
    case OdDxfCode::Double:
    case OdDxfCode::Angle:
      return "real";
    case OdDxfCode::Point:
      return "point";
    case OdDxfCode::BinaryChunk:
      return "binary";
    case OdDxfCode::Handle:
    case OdDxfCode::ObjectId:
    case OdDxfCode::SoftPointerId:
    case OdDxfCode::HardPointerId:
    case OdDxfCode::SoftOwnershipId:
    case OdDxfCode::HardOwnershipId:
      return "handle";
    default:
      return "text";
  }
}

TEST(ResBufCodeKinds, AgreeWithEzdxfGroupCodeTypes) {
  if (!bridgetest::HaveEzdxf()) GTEST_SKIP() << "ezdxf is not installed";
  // The first match decides the class, so a code in several of ezdxf's sets gets the earliest one
  // tested here. The script uses double quotes because RunPython puts it between single quotes.
  const std::string script =
      "import ezdxf.lldxf.types as t\n"
      "for c in range(0, 1072):\n"
      "    k = \"text\"\n"
      "    if c in t.POINT_CODES: k = \"point\"\n"
      "    elif c in t.BINARY_DATA: k = \"binary\"\n"
      "    elif c in t.HEX_HANDLE_CODES: k = \"handle\"\n"
      "    elif c in t.INT16 or c in t.INT32 or c in t.INT64 or c in t.BYTES: k = \"int\"\n"
      "    elif c in t.DOUBLE: k = \"real\"\n"
      "    print(c, k)\n";
  std::istringstream out(bridgetest::RunPython(script));
  int code = 0;
  std::string kind;
  int checked = 0;
  // Mismatches are collected and not reported one by one, so a failure prints every differing code
  // at once.
  std::vector<std::string> wrong;
  while (out >> code >> kind) {
    // Counted before the unused codes are skipped, so that the total covers every line the script
    // printed.
    ++checked;
    OdDxfCode::Type type = OdDxfCode::_getType(code);
    // Codes the kit has no value kind for are those ezdxf reads as text (unused codes).
    if (type == OdDxfCode::Unknown && kind == "text") continue;
    if (Class(type) != kind) {
      wrong.push_back(std::to_string(code) + " " + Class(type) + " vs " + kind);
    }
  }
  // Codes 0 to 1071 make 1072 lines. A script that failed gives no output and would otherwise pass
  // with an empty list of mismatches.
  EXPECT_EQ(checked, 1072);
  EXPECT_TRUE(wrong.empty()) << ::testing::PrintToString(wrong);
}

}  // namespace
