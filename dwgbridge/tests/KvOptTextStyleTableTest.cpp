// Text styles read from a drawing into the QyDb table and written back, the SHX fonts they
// name loaded (offered to the download by bare file name only), and the typeface swap of the
// write.
#include "dwgbridge/tables/KvOptTextStyleTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cadapi/database/QyDbTextStyleTable.h"
#include "dwgbridge/converter/KvOptDatabase.h"
#include "dwgbridge/sdk/OdDbDatabase.h"
#include "dwgbridge/tables/KvTmpAdjustTextStyle.h"
#include "dwgbridge/tests/BridgeTestSupport.h"
#include "dwgbridge/values/KvOdText.h"
#include "kernel/core/KernelData.h"
#include "kernel/fonts/KvShxFilesManage.h"
#include "kernel/fonts/tests/ShxFontWriter.h"
#include "platform/testing/TempFolder.h"

namespace {

using bridgetest::BridgeTest;

// Builds one STYLE entry in which only the name, the group 71 flags and the two font names vary.
// The fixed numbers come back in the reading test: height 2.5, width factor 0.8, oblique angle 15
// degrees and last used height 3.5.
std::string Style(const std::string& name, int flags, const std::string& font,
                  const std::string& big) {
  return "0\nSTYLE\n2\n" + name + "\n70\n0\n40\n2.5\n41\n0.8\n50\n15\n71\n" +
         std::to_string(flags) + "\n42\n3.5\n3\n" + font + "\n4\n" + big + "\n";
}

// Each style stands for one font case: a name without extension, a TrueType file, a name in
// capitals with a big font that does not exist, and a name with a folder. BACK names romans a
// second time. In the flags 2 is backwards, 4 upside down and 6 both.
std::string Drawing() {
  std::string dxf = "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nSTYLE\n70\n5\n";
  dxf += Style("ROM", 0, "romans", "");
  dxf += Style("TT", 2, "arial.ttf", "");
  dxf += Style("UP", 4, "ROMANT.SHX", "nosuchbig.shx");
  dxf += Style("BOTH", 6, "fonts/evil.shx", "");
  dxf += Style("BACK", 2, "romans", "");
  return dxf + "0\nENDTAB\n0\nENDSEC\n0\nEOF\n";
}

class TextStyleTable : public BridgeTest {
 protected:
  // Gives null when the table cannot be opened. The table is closed before returning, but the
  // record stays open in the given mode, and the caller has to close it.
  QyDbTextStyleTableRecord* OpenQy(LPCTSTR name, QyDb::OpenMode mode = QyDb::kForRead) {
    QyDbSymbolTable* table = nullptr;
    if (qyDb->getTextStyleTable(table, QyDb::kForRead) != Qycore::eOk) return nullptr;
    QyDbTextStyleTableRecord* record = nullptr;
    static_cast<QyDbTextStyleTable*>(table)->getAt(name, record, mode, true);
    table->close();
    return record;
  }
  // The text is copied into a string of its own, so the result can outlive the record; the call
  // itself needs the record still open.
  static std::string FileName(QyDbTextStyleTableRecord* record) {
    const TCHAR* name = nullptr;
    record->fileName(name);
    return KvOdText::ToUtf8(name);
  }
};

TEST_F(TextStyleTable, ReadingCopiesStylesAndOffersMissingFontsByBareName) {
  // A QyDb style of the name ROM was erased: it comes back instead of a second one.
  QyDbObjectId erasedId;
  {
    QyDbSymbolTable* table = nullptr;
    ASSERT_EQ(qyDb->getTextStyleTable(table, QyDb::kForWrite), Qycore::eOk);
    auto* record = new QyDbTextStyleTableRecord();
    record->setName(_T("ROM"));
    ASSERT_EQ(table->add(erasedId, record), Qycore::eOk);
    // The record is erased only after add() has given it an id, because that id is what the end of
    // the test compares.
    record->erase(true);
    record->close();
    table->close();
  }
  bridgetest::FontManagerScope fonts;
  OdDbDatabasePtr read = bridgetest::ReadDxf(Drawing());
  KvOptDatabase converter(read.get(), qyDb.get());
  // With this flag the styles take the drawing's handles, which the loop below checks.
  converter.setReadFlags(0x4000);
  std::vector<std::string> offered, printed;
  converter.setFontDownloader([&](const CString& name) {
    offered.push_back(KvOdText::ToUtf8(name));
    // An empty path means the download found nothing, so the fonts stay missing and the
    // replacement messages are printed.
    return CString();
  });
  converter.setMessageSink([&](const CString& text) { printed.push_back(KvOdText::ToUtf8(text)); });
  ASSERT_TRUE(KvOptTextStyleTable(&converter).Od2Qy());

  // Names without extension get ".shx", capitals are lowered, TrueType files are left alone
  // and a name with a folder never reaches the download.
  for (const char* name : {"romans.shx", "romant.shx", "nosuchbig.shx"}) {
    // The first comes from "romans", the second from "ROMANT.SHX" and the third from the big font
    // field, so both font fields are covered. Only presence is checked, not how often a name is
    // offered.
    EXPECT_NE(std::find(offered.begin(), offered.end(), name), offered.end()) << name;
  }
  for (const std::string& name : offered) {
    // The style BOTH names "fonts/evil.shx"; neither that path nor any other with a slash may be
    // offered.
    EXPECT_EQ(name.find('/'), std::string::npos) << name;
    EXPECT_EQ(name.find(".ttf"), std::string::npos) << name;
  }
  // Fonts the manager could not find are replaced, and the message says so with a blank and
  // a line end after it.
  ASSERT_FALSE(printed.empty());
  for (const std::string& text : printed) EXPECT_EQ(text.substr(text.size() - 2), " \n");

  struct Case {
    LPCTSTR name;
    unsigned char flags;
    uint64_t handleOf;
  };
  OdDbTextStyleTablePtr kitStyles = read->getTextStyleTableId().safeOpenObject();
  for (const Case& c : {Case{_T("ROM"), 0, 0}, Case{_T("TT"), 2, 0}, Case{_T("UP"), 4, 0},
                        Case{_T("BOTH"), 6, 0}, Case{_T("BACK"), 2, 0}}) {
    SCOPED_TRACE(KvOdText::ToUtf8(c.name));
    QyDbTextStyleTableRecord* qy = OpenQy(c.name);
    ASSERT_NE(qy, nullptr);
    EXPECT_FALSE(qy->isErased());
    EXPECT_EQ(qy->flagBits(), c.flags);
    EXPECT_DOUBLE_EQ(qy->textSize(), 2.5);
    EXPECT_DOUBLE_EQ(qy->xScale(), 0.8);
    EXPECT_DOUBLE_EQ(qy->priorSize(), 3.5);
    // The drawing gives the angle in degrees and the record holds radians: 15 degrees is about
    // 0.2618. The conversion may round, hence the small tolerance.
    EXPECT_NEAR(qy->obliquingAngle(), 15.0 * 3.14159265358979323846 / 180.0, 1e-12);
    OdDbObjectId kit = kitStyles->getAt(KvOdText::FromCString(c.name));
    // Reading also fills the converter's map from kit ids to QyDb ids, through which other
    // converters find the style.
    EXPECT_EQ(converter.findTextStyleOd2Qy(kit), qy->objectId());
    QyDbHandle handle;
    qy->getAcDbHandle(handle);
    // ROM is left out because its record was there before the read and is not expected to take the
    // drawing's handle. The string view makes this compare the characters; two plain pointers
    // would compare addresses.
    if (c.name != std::basic_string_view<TCHAR>(_T("ROM"))) {
      EXPECT_EQ((uint64_t{handle.high()} << 32) | handle.low(), kit.getHandle().value());
    }
    qy->close();
  }
  QyDbTextStyleTableRecord* rom = OpenQy(_T("ROM"));
  ASSERT_NE(rom, nullptr);
  // The same id shows that the erased record was brought back and no second ROM was added.
  EXPECT_EQ(rom->objectId(), erasedId);
  // The style keeps the name as the drawing wrote it; the ".shx" was added only for the font
  // lookup and the download.
  EXPECT_EQ(FileName(rom), "romans");
  rom->close();
}

// The download puts a font into a folder of its own; the font is loaded from there, so the
// style gets it and not the font manager's stand-in.
TEST_F(TextStyleTable, ADownloadedFontIsLoadedFromWhereTheDownloadPutIt) {
  bridgetest::FontManagerScope fonts;
  kvtest::TempFolder downloads("kvfetch");
  const std::string fetched = downloads / "romans.shx";
  // A small font file with a single shape, number 65 for the letter A, is enough for the loader to
  // accept it.
  ASSERT_TRUE(ShxTest::WriteFile(
      fetched, ShxTest::ShapeFile(ShxTest::Description(), {{65, "A", {0x14, 0x10}}})));
  OdDbDatabasePtr read = bridgetest::ReadDxf(Drawing());
  KvOptDatabase converter(read.get(), qyDb.get());
  converter.setReadFlags(0x4000);
  // Only romans.shx is delivered. The drawing's other missing fonts still fail, so the checks
  // below look for that one name and do not expect empty lists.
  converter.setFontDownloader([&](const CString& name) {
    return KvOdText::ToUtf8(name) == "romans.shx" ? KvOdText::ToCString(OdString(fetched.c_str()))
                                                  : CString();
  });
  std::vector<std::string> printed;
  converter.setMessageSink([&](const CString& text) { printed.push_back(KvOdText::ToUtf8(text)); });
  ASSERT_TRUE(KvOptTextStyleTable(&converter).Od2Qy());
  KvShxFilesManage* manager = KernelData::Instance().m_shxFilesManager.get();
  ASSERT_NE(manager, nullptr);
  // An id other than 0 means the manager has the font, here asked for without its extension as the
  // style names it.
  EXPECT_NE(manager->GetIdForShxFileName("romans"), 0);
  std::vector<KvStringA> failed;
  manager->GetLoadFailedShxFile(failed);
  for (const KvStringA& name : failed) EXPECT_NE(std::string(name.c_str()), "romans.shx");
  // Messages about other fonts may appear, but none may say that romans.shx was replaced.
  for (const std::string& text : printed) EXPECT_EQ(text.find("romans.shx"), std::string::npos);
}

TEST_F(TextStyleTable, WritingSendsChineseFaceNamesAndKeepsKitFlags) {
  OdDbDatabasePtr target = bridgetest::Services().createDatabase(true);
  // The kit has a backwards style BACK already; QyDb flag bits 0 leave it backwards.
  {
    OdDbTextStyleTablePtr table = target->getTextStyleTableId().safeOpenObject(true);
    OdDbTextStyleTableRecordPtr back = OdDbTextStyleTableRecord::createObject();
    back->setName(OdString("BACK"));
    back->setIsBackwards(true);
    table->add(back.get());
  }
  struct Case {
    LPCTSTR name;
    LPCTSTR face;
    const char* kitFace;
  };
  // The first two faces are sent under their Chinese names and "simhei" is matched in lower case;
  // Courier New has no such name and passes unchanged. BACK has no face and serves the flag check
  // at the end.
  const std::vector<Case> cases = {{_T("SONG"), _T("SimSun"), "宋体"},
                                   {_T("HEI"), _T("simhei"), "黑体"},
                                   {_T("OTHER"), _T("Courier New"), "Courier New"},
                                   {_T("BACK"), _T(""), ""}};
  {
    QyDbSymbolTable* table = nullptr;
    ASSERT_EQ(qyDb->getTextStyleTable(table, QyDb::kForWrite), Qycore::eOk);
    for (const Case& c : cases) {
      auto* record = new QyDbTextStyleTableRecord();
      record->setName(c.name);
      // The arguments after the face are bold, italic, character set and pitch; the loop below
      // expects bold, 134 and 2 back from the kit.
      record->setFont(c.face, true, false, 134, 2);
      record->setFlagBits(0);
      ASSERT_EQ(table->add(record), Qycore::eOk);
      record->close();
    }
    table->close();
  }
  KvOptDatabase converter(target.get(), qyDb.get());
  converter.setWriting();
  ASSERT_TRUE(KvOptTextStyleTable(&converter).Qy2Od());
  OdDbTextStyleTablePtr kitStyles = target->getTextStyleTableId().safeOpenObject();
  for (const Case& c : cases) {
    SCOPED_TRACE(KvOdText::ToUtf8(c.name));
    OdDbTextStyleTableRecordPtr kit =
        kitStyles->getAt(KvOdText::FromCString(c.name), OdDb::kForRead);
    ASSERT_FALSE(kit.isNull());
    OdString face;
    // These start out different from the expected values, so the checks pass only if font() really
    // fills them in.
    bool bold = false, italic = true;
    int charset = 0, pitch = 0;
    kit->font(face, bold, italic, charset, pitch);
    EXPECT_EQ(face.utf8(), c.kitFace);
    // BACK is left out: it has no face, and its kit record existed before the write, so it does
    // not come under the QyDb record's handle.
    if (*c.face != 0) {
      EXPECT_TRUE(bold);
      EXPECT_EQ(charset, 134);
      EXPECT_EQ(pitch, 2);
      // New kit records come under the handles of their QyDb records.
      QyDbTextStyleTableRecord* qy = OpenQy(c.name);
      QyDbHandle handle;
      qy->getAcDbHandle(handle);
      EXPECT_EQ(kit->handle().value(), (uint64_t{handle.high()} << 32) | handle.low());
      // Writing fills the map in the other direction, from QyDb ids to kit ids.
      EXPECT_EQ(converter.findTextStyleQy2Od(qy->objectId()), kit->objectId());
      qy->close();
    }
  }
  OdDbTextStyleTableRecordPtr back = kitStyles->getAt(OdString("BACK"), OdDb::kForRead);
  EXPECT_TRUE(back->isBackwards());
}

TEST_F(TextStyleTable, ArialIsSwappedOnlyWhileTheScopeLives) {
  OdDbTextStyleTablePtr table = odDb->getTextStyleTableId().safeOpenObject(true);
  for (const char* face : {"Arial", "arial", "SimSun"}) {
    OdDbTextStyleTableRecordPtr style = OdDbTextStyleTableRecord::createObject();
    // The code of the first letter keeps the names apart even where case is ignored: "S_Arial65"
    // and "S_arial97" differ by more than a capital.
    style->setName(OdString(std::string("S_") + face + std::to_string(face[0])));
    style->setFont(OdString(face), false, true, 0, 34);
    table->add(style.get());
  }
  // Looks the style up anew on each call, so it sees the face as it is at that moment. It also
  // checks that the italic flag and pitch 34 set above survive both the swap and the way back.
  auto faceOf = [&](const char* face) {
    OdDbTextStyleTableRecordPtr style =
        table->getAt(OdString(std::string("S_") + face + std::to_string(face[0])), OdDb::kForRead);
    OdString typeface;
    bool bold = false, italic = false;
    int charset = 0, pitch = 0;
    style->font(typeface, bold, italic, charset, pitch);
    EXPECT_TRUE(italic);
    EXPECT_EQ(pitch, 34);
    return typeface.utf8();
  };
  KvOptDatabase converter(odDb.get(), qyDb.get());
  {
    // The constructor swaps the faces in the kit's table and the destructor puts them back, so the
    // block's closing brace ends the swap.
    KvTmpAdjustTextStyle swap(&converter);
    // The match is exact: "Arial" is swapped, while "arial" and other faces stay as they are.
    EXPECT_EQ(faceOf("Arial"), "Microsoft YaHei");
    EXPECT_EQ(faceOf("arial"), "arial");
    EXPECT_EQ(faceOf("SimSun"), "SimSun");
  }
  // Shows that the original face is restored once the scope has ended, and that the style which
  // was not swapped is still unchanged.
  EXPECT_EQ(faceOf("Arial"), "Arial");
  EXPECT_EQ(faceOf("arial"), "arial");
}

}  // namespace
