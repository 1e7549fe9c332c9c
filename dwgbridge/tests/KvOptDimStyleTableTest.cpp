// Dimension styles between the kit and the QyDb tables: the 70 variables as one table checked
// against the QyDb record's own codes, arrows by map or by name, the variables outside the 70,
// DIMASZ and DIMSCALE as stored whatever the fonts, and setters the kit refuses.
#include "dwgbridge/tables/KvOptDimStyleTable.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDimStyleTable.h"
#include "cadapi/database/QyDbTextStyleTable.h"
#include "dwgbridge/converter/KvOptDatabase.h"
#include "dwgbridge/sdk/OdDbDatabase.h"
#include "dwgbridge/tests/BridgeTestSupport.h"
#include "dwgbridge/values/KvOdText.h"

namespace {

using bridgetest::BridgeTest;

// The helpers use two ownership styles. QyDb records come back as raw open pointers that need a
// close call, while kit objects sit in smart pointers that let go at the end of their scope. The
// tests close their QyDb records before a converter runs over the same database.
class DimStyleTable : public BridgeTest {
 protected:
  // The result of getAt is not looked at: record starts out null, so a name that is not found is
  // meant to reach the caller as null. Check the pointer before using it.
  QyDbDimStyleTableRecord* OpenQy(LPCTSTR name, QyDb::OpenMode mode = QyDb::kForRead) {
    QyDbSymbolTable* table = nullptr;
    if (qyDb->getDimStyleTable(table, QyDb::kForRead) != Qycore::eOk) return nullptr;
    QyDbDimStyleTableRecord* record = nullptr;
    static_cast<QyDbDimStyleTable*>(table)->getAt(name, record, mode, true);
    table->close();
    return record;
  }
  // A new QyDb style, open for write; the caller closes it.
  QyDbDimStyleTableRecord* AddQy(LPCTSTR name) {
    QyDbSymbolTable* table = nullptr;
    qyDb->getDimStyleTable(table, QyDb::kForWrite);
    auto* record = new QyDbDimStyleTableRecord();
    record->setName(name);
    EXPECT_EQ(static_cast<QyDbDimStyleTable*>(table)->add(record), Qycore::eOk);
    table->close();
    return record;
  }
  // Unlike AddQy this closes the new record and hands back only its id, so the call can stand
  // inside an argument, as in setDimblk1(AddQyBlock(...)).
  QyDbObjectId AddQyBlock(LPCTSTR name) {
    QyDbSymbolTable* table = nullptr;
    qyDb->getBlockTable(table, QyDb::kForWrite);
    auto* record = new QyDbBlockTableRecord();
    record->setName(name);
    QyDbObjectId id;
    EXPECT_EQ(table->add(id, record), Qycore::eOk);
    record->close();
    table->close();
    return id;
  }
  OdDbObjectId AddOdBlock(const char* name) {
    OdDbBlockTablePtr blocks = odDb->getBlockTableId().safeOpenObject(true);
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
    block->setName(name);
    return blocks->add(block.get());
  }
  // Looks the style up through the converter's own id map and not by name. This proves that the
  // pair was recorded, and it still finds a style that was written under another name.
  OdDbDimStyleTableRecordPtr WrittenStyle(KvOptDatabase& converter, QyDbObjectId qy) {
    return OdDbDimStyleTableRecordPtr(converter.dimStyles().findQy2Od(qy).safeOpenObject());
  }
};

// Compares static tables only, so it is a plain TEST without the fixture and its databases.
TEST(DimStyleVariables, TheSeventyVariablesCarryTheQyDbRecordsGroupCodes) {
  int count = 0;
  const KvOptDimStyleTable::Variable* rows = KvOptDimStyleTable::variables(count);
  // An ASSERT and not an EXPECT, because the checks at the end read rows up to index 69.
  ASSERT_EQ(count, 70);
  int qyCount = 0;
  const KvDimVar::CodeRow* qyRows = KvDimVar::CodeRows(qyCount);
  std::map<std::string, int> qyCodes;
  // The QyDb names are turned into UTF-8 so that they can be looked up with the kit table's narrow
  // names.
  for (int i = 0; i < qyCount; ++i) qyCodes[KvOdText::ToUtf8(qyRows[i].name)] = qyRows[i].code;
  std::set<std::string> names;
  std::set<int> codes;
  for (int i = 0; i < count; ++i) {
    const std::string name = rows[i].name;
    // The second part of insert's result is false for a value already in the set, so one pass
    // shows that no name and no code occurs twice.
    EXPECT_TRUE(names.insert(name).second) << name;
    EXPECT_TRUE(codes.insert(rows[i].code).second) << name;
    // DIMARCSYM has no code on the QyDb side; every other code is the same on both sides.
    if (name == "DIMARCSYM") continue;
    // Must stop the test here: the operator[] on the next line would add a missing name with code
    // 0 and compare against that.
    ASSERT_TRUE(qyCodes.count(name)) << name;
    EXPECT_EQ(rows[i].code, qyCodes[name]) << name;
  }
  // The set and map checks above say nothing about order, so three positions are pinned here. A
  // row moved from the last ten into the first sixty, for example, would push DIMTXT from index 60
  // to 61.
  EXPECT_EQ(std::string(rows[0].name), "DIMADEC");
  EXPECT_EQ(std::string(rows[60].name), "DIMTXT");  // the first of the last ten
  EXPECT_EQ(std::string(rows[69].name), "DIMARCSYM");
}

TEST_F(DimStyleTable, ReadingBringsBackAnErasedStyleAndMapsArrowsThroughTheBlockMap) {
  // The kit side: arrows of two blocks, one of them not mapped.
  const OdDbObjectId tick = AddOdBlock("TICK");
  const OdDbObjectId lost = AddOdBlock("LOST");
  {
    OdDbDimStyleTablePtr table = odDb->getDimStyleTableId().safeOpenObject(true);
    OdDbDimStyleTableRecordPtr style = OdDbDimStyleTableRecord::createObject();
    style->setName("ARCH");
    table->add(style.get());
    style->setDimblk(tick);
    // LOST is never recorded in the converter's block map, so this arrow has an id on the kit side
    // and no partner on the other.
    style->setDimblk1(lost);
    style->setDimscale(48.0);
    style->setDimasz(0.125);
    style->setDimpost("<>\"");
    style->setDimdsep(',');
    style->setDimclrd(OdDbDimStyleTableRecord::IndexColorOf(1));
    style->setDimarcsym(2);
    style->setDimtxt(0.1);
  }
  // The QyDb style starts with values the kit style does not have, a block OLD as first arrow and
  // DIMTAD 3, so anything the reading leaves behind shows up in the checks.
  QyDbDimStyleTableRecord* erased = AddQy(_T("ARCH"));
  // Taken while the record is open, to tell later whether the same record was brought back or a
  // second one was made.
  const QyDbObjectId erasedId = erased->objectId();
  erased->setDimblk1(AddQyBlock(_T("OLD")));
  erased->setDimtad(3);
  erased->erase(true);
  erased->close();
  const QyDbObjectId qyTick = AddQyBlock(_T("TICK"));

  KvOptDatabase converter(odDb.get(), qyDb.get());
  // The pair is entered by hand because only the dimension style step runs in this test; no block
  // step fills the map.
  converter.blocks().recordOd2Qy(tick, qyTick);
  ASSERT_TRUE(KvOptDimStyleTable(&converter).Od2Qy());
  QyDbDimStyleTableRecord* qy = OpenQy(_T("ARCH"));
  ASSERT_NE(qy, nullptr);
  EXPECT_EQ(qy->objectId(), erasedId);
  EXPECT_FALSE(qy->isErased());
  // The reused record must also be entered in the converter's map, under the id of the kit's ARCH.
  EXPECT_EQ(converter.findDimStyleOd2Qy(odDb->findRecord(odDb->getDimStyleTableId(), "ARCH")),
            erasedId);
  EXPECT_EQ(qy->dimblk(), qyTick);
  EXPECT_TRUE(qy->dimblk1().isNull());  // unmapped: set null, the old value gone
  // The kit style never set DIMTAD, so its value 0 has to replace the 3 stored before the erase.
  EXPECT_EQ(qy->dimtad(), 0);           // every variable overwritten
  EXPECT_DOUBLE_EQ(qy->dimscale(), 48.0);
  EXPECT_DOUBLE_EQ(qy->dimasz(), 0.125);
  EXPECT_DOUBLE_EQ(qy->dimtxt(), 0.1);
  EXPECT_EQ(KvOdText::ToUtf8(qy->dimpost()), "<>\"");
  EXPECT_EQ(qy->dimdsep(), static_cast<KvDimVar::Char>(','));
  EXPECT_EQ(qy->dimclrd().colorIndex(), 1);
  EXPECT_EQ(qy->dimarcsym(), 2);
  qy->close();
}

TEST_F(DimStyleTable, WritingResolvesArrowsByIdByBlockNameOrByTheKitsName) {
  const QyDbObjectId qyTick = AddQyBlock(_T("TICK"));
  const QyDbObjectId qyDot = AddQyBlock(_T("DOT"));
  const OdDbObjectId odTick = AddOdBlock("TICK");
  const OdDbObjectId odDot = AddOdBlock("DOT");
  QyDbDimStyleTableRecord* qy = AddQy(_T("ARROWS"));
  const QyDbObjectId id = qy->objectId();
  // The four arrow variables each take another route: an id, the name of an existing block, the
  // name of an arrow without a block, and an empty name.
  qy->setDimblk(qyTick);        // by id through the map
  qy->setDimblk1(_T("DOT"));    // a block of the drawing, by name
  qy->setDimblk2(_T("_OPEN"));  // an arrow the drawing has no block of
  qy->setDimldrblk(_T(""));     // nothing: the kit's value stays
  qy->close();
  // The kit record exists already, with a leader arrow and variables beyond the 70.
  const OdDbObjectId odOwn = AddOdBlock("OWN");
  {
    OdDbDimStyleTablePtr table = odDb->getDimStyleTableId().safeOpenObject(true);
    // Has the same name as the QyDb style, so the writer has to fill this record. If it made a new
    // one, the leader arrow OWN checked at the end would be lost.
    OdDbDimStyleTableRecordPtr style = OdDbDimStyleTableRecord::createObject();
    style->setName("ARROWS");
    table->add(style.get());
    style->setDimldrblk(odOwn);
  }
  KvOptDatabase converter(odDb.get(), qyDb.get());
  // The converter is switched to writing before Qy2Od is called, as in the other writing tests.
  converter.setWriting();
  converter.blocks().recordQy2Od(qyTick, odTick);
  converter.blocks().recordQy2Od(qyDot, odDot);
  ASSERT_TRUE(KvOptDimStyleTable(&converter).Qy2Od());
  OdDbDimStyleTableRecordPtr od = WrittenStyle(converter, id);
  EXPECT_EQ(od->dimblk(), odTick);
  EXPECT_EQ(od->dimblk1(), odDot);
  // Neither database was given a block named _OPEN, so it has to come into being during the write.
  // Two null ids would also compare equal, which is why the next line checks for null separately.
  EXPECT_EQ(od->dimblk2(), odDb->findRecord(odDb->getBlockTableId(), "_OPEN"));
  EXPECT_FALSE(od->dimblk2().isNull());
  EXPECT_EQ(od->dimldrblk(), odOwn);
}

TEST_F(DimStyleTable, WritingKeepsDimaszAndDimscaleAsStoredWhateverTheTextStylesFont) {
  // A style whose text style uses the FangSong face (in lower case), on a machine that has
  // no such face: the drawing must not depend on the machine that saves it.
  QyDbSymbolTable* styles = nullptr;
  qyDb->getTextStyleTable(styles, QyDb::kForWrite);
  auto* fang = new QyDbTextStyleTableRecord();
  fang->setName(_T("FANG"));
  fang->setFont(_T("fangsong_gb2312"), false, false, 134, 0);
  QyDbObjectId fangId;
  ASSERT_EQ(styles->add(fangId, fang), Qycore::eOk);
  fang->close();
  styles->close();
  QyDbDimStyleTableRecord* qy = AddQy(_T("FS"));
  const QyDbObjectId id = qy->objectId();
  qy->setDimtxsty(fangId);
  qy->setDimasz(2.5);
  qy->setDimscale(40.0);
  qy->close();
  KvOptDatabase converter(odDb.get(), qyDb.get());
  converter.setWriting();
  // Pairs the text style with the kit's Standard by hand, since no text style step runs. The
  // DIMTXSTY check at the end relies on this pair.
  converter.textStyles().recordQy2Od(fangId, odDb->getTextStyleStandardId());
  ASSERT_TRUE(KvOptDimStyleTable(&converter).Qy2Od());
  OdDbDimStyleTableRecordPtr od = WrittenStyle(converter, id);
  // Both numbers must come through untouched and separate: 2.5 stays 2.5 and 40 stays 40, with no
  // correction factor worked into either.
  EXPECT_DOUBLE_EQ(od->dimasz(), 2.5);
  EXPECT_DOUBLE_EQ(od->dimscale(), 40.0);
  EXPECT_EQ(od->dimtxsty(), odDb->getTextStyleStandardId());
}

TEST_F(DimStyleTable, AVariableTheKitRefusesIsReportedAndTheOthersAreStillWritten) {
  struct Case {
    const char* what;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*set)(QyDbDimStyleTableRecord*);
    const char* reported;  // null: nothing reported
  } cases[] = {
      {"DIMTXT negative", [](QyDbDimStyleTableRecord* r) { r->setDimtxt(-1.0); }, "DIMTXT"},
      {"DIMTZIN 99", [](QyDbDimStyleTableRecord* r) { r->setDimtzin(99); }, "DIMTZIN"},
      {"DIMZIN 40", [](QyDbDimStyleTableRecord* r) { r->setDimzin(40); }, "DIMZIN"},
      {"DIMFXL negative", [](QyDbDimStyleTableRecord* r) { r->setDimfxl(-2.0); }, "DIMFXL"},
      {"DIMARCSYM 7", [](QyDbDimStyleTableRecord* r) { r->setDimarcsym(7); }, "DIMARCSYM"},
      // DIMADEC has its own rule: written as 0, reported on the debugger output only.
      {"DIMADEC 12", [](QyDbDimStyleTableRecord* r) { r->setDimadec(12); }, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case needs new databases, or the style BAD of the case before would still be there. The
    // framework has already called SetUp once and will call TearDown once more after the body, so
    // calling them in this order keeps the pairs matched.
    TearDown();
    SetUp();
    QyDbDimStyleTableRecord* qy = AddQy(_T("BAD"));
    const QyDbObjectId id = qy->objectId();
    // Good values go in first and the case then spoils one of them. In "DIMTZIN 99", for instance,
    // DIMTZIN becomes 99 while DIMTXT stays 0.2 and DIMZIN stays 8, so the checks can tell the
    // refused variable from its neighbours.
    qy->setDimadec(3);
    qy->setDimtxt(0.2);
    qy->setDimupt(true);
    qy->setDimfxlon(true);
    qy->setDimfxl(4.0);
    qy->setDimarcsym(1);
    qy->setDimzin(8);
    qy->setDimtzin(4);
    c.set(qy);
    qy->close();
    KvOptDatabase converter(odDb.get(), qyDb.get());
    converter.setWriting();
    std::vector<std::string> printed;
    // Has to be in place before Qy2Od runs, since the messages are collected while the styles are
    // written.
    converter.setMessageSink(
        [&](const CString& text) { printed.push_back(KvOdText::ToUtf8(text)); });
    ASSERT_TRUE(KvOptDimStyleTable(&converter).Qy2Od());
    if (c.reported != nullptr) {
      // Exactly one message, naming both the variable and the style. The ASSERT also guards the
      // reads of printed[0].
      ASSERT_EQ(printed.size(), 1u);
      EXPECT_NE(printed[0].find(c.reported), std::string::npos) << printed[0];
      EXPECT_NE(printed[0].find("BAD"), std::string::npos) << printed[0];
    } else {
      EXPECT_TRUE(printed.empty());
    }
    OdDbDimStyleTableRecordPtr od = WrittenStyle(converter, id);
    // The refused one keeps the kit's default, every later one is written.
    EXPECT_EQ(od->dimadec(), std::string(c.what) == "DIMADEC 12" ? 0 : 3);
    EXPECT_DOUBLE_EQ(od->dimtxt(), std::string(c.what) == "DIMTXT negative" ? 0.18 : 0.2);
    EXPECT_TRUE(od->dimupt());
    EXPECT_TRUE(od->dimfxlon());
    EXPECT_DOUBLE_EQ(od->dimfxl(), std::string(c.what) == "DIMFXL negative" ? 1.0 : 4.0);
    EXPECT_EQ(od->dimarcsym(), std::string(c.what) == "DIMARCSYM 7" ? 0 : 1);
    EXPECT_EQ(od->dimzin(), std::string(c.what) == "DIMZIN 40" ? 0 : 8);
    EXPECT_EQ(od->dimtzin(), std::string(c.what) == "DIMTZIN 99" ? 0 : 4);
  }
}

TEST_F(DimStyleTable, VariablesBeyondTheSeventyKeepTheKitsValues) {
  // DIMTFILL (69) and DIMTFILLCLR (70 inside the style's own part) are not among the 70.
  OdDbDatabasePtr drawing = bridgetest::ReadDxf(
      "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nDIMSTYLE\n70\n1\n"
      "0\nDIMSTYLE\n105\n2A\n100\nAcDbSymbolTableRecord\n100\nAcDbDimStyleTableRecord\n"
      "2\nKEEP\n70\n0\n40\n2.0\n69\n2\n0\nENDTAB\n0\nENDSEC\n0\nEOF\n");
  // KEEP is in the drawing already with scale 2.0 and a tag 69; the QyDb style of that name brings
  // scale 5.0 and knows nothing of the tag.
  QyDbDimStyleTableRecord* keep = AddQy(_T("KEEP"));
  const QyDbObjectId keepId = keep->objectId();
  keep->setDimscale(5.0);
  keep->close();
  // FRESH has no partner in the drawing, so its kit record is made by the writer. It shows that
  // tag 69 on KEEP was kept from the drawing and is not something the writer adds.
  QyDbDimStyleTableRecord* fresh = AddQy(_T("FRESH"));
  const QyDbObjectId freshId = fresh->objectId();
  fresh->close();
  KvOptDatabase converter(drawing.get(), qyDb.get());
  converter.setWriting();
  ASSERT_TRUE(KvOptDimStyleTable(&converter).Qy2Od());
  // Gathers codes only, so the checks below test whether a tag is present and not what it holds.
  auto codes = [](const OdDbDimStyleTableRecordPtr& style) {
    std::set<int> found;
    for (const OdDbExtraTag& tag : style->extraTags()) found.insert(tag.code);
    return found;
  };
  OdDbDimStyleTableRecordPtr kept = WrittenStyle(converter, keepId);
  EXPECT_DOUBLE_EQ(kept->dimscale(), 5.0);
  EXPECT_TRUE(codes(kept).count(69));
  EXPECT_FALSE(codes(WrittenStyle(converter, freshId)).count(69));
}

TEST_F(DimStyleTable, ANameTheKitRefusesIsWrittenUnderAGuidAndStillPaired) {
  QyDbDimStyleTableRecord* qy = AddQy(_T("A|B"));
  const QyDbObjectId id = qy->objectId();
  qy->setDimscale(3.0);
  qy->close();
  KvOptDatabase converter(odDb.get(), qyDb.get());
  converter.setWriting();
  ASSERT_TRUE(KvOptDimStyleTable(&converter).Qy2Od());
  OdDbDimStyleTableRecordPtr od = WrittenStyle(converter, id);
  // A GUID in text form has 32 hex digits and 4 hyphens, 36 characters in all. The text itself
  // differs from run to run, so only the length is compared.
  EXPECT_EQ(od->getName().utf8().size(), 36u);
  EXPECT_DOUBLE_EQ(od->dimscale(), 3.0);
}

}  // namespace
