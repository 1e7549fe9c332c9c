// Text style records: defaults, refused sizes, font file names the font manager must know
// (null names included), the TrueType face and filing.
#include <gtest/gtest.h>

#include "cadapi/database/QyDbTextStyleTable.h"
#include "cadapi/database/tests/ShapeFontScope.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/runtime/QyDbRoadFilers.h"
#include "cadapi/runtime/tests/FiledItemsSupport.h"

namespace {

// The returned CString is a copy, so it stays valid when the record's name changes later. A null
// pointer also becomes an empty string, so callers cannot tell null from empty.
CString FileNameOf(const QyDbTextStyleTableRecord& record) {
  const TCHAR* name = nullptr;
  record.fileName(name);
  return name;
}
CString BigFontOf(const QyDbTextStyleTableRecord& record) {
  const TCHAR* name = nullptr;
  record.bigFontFileName(name);
  return name;
}

TEST(TextStyleRecord, NewRecordAndRefusedSizes) {
  QyDbTextStyleTableRecord record;
  EXPECT_EQ(record.textSize(), 1.0);
  EXPECT_EQ(record.xScale(), 1.0);
  EXPECT_EQ(record.priorSize(), 1.0);
  EXPECT_EQ(record.obliquingAngle(), 0.0);
  EXPECT_EQ(FileNameOf(record), CString());
  EXPECT_EQ(BigFontOf(record), CString());
  // A refused size leaves the former value in place. The limit lies below zero: -1 is refused,
  // while 0 is accepted as a text size further down.
  EXPECT_EQ(record.setTextSize(-1), Qycore::eInvalidInput);
  EXPECT_EQ(record.setPriorSize(-0.5), Qycore::eInvalidInput);
  EXPECT_EQ(record.textSize(), 1.0);
  EXPECT_EQ(record.priorSize(), 1.0);
  EXPECT_EQ(record.setTextSize(0), Qycore::eOk);
  EXPECT_EQ(record.textSize(), 0.0);
}

TEST(TextStyleRecord, FontFileNamesAreCheckedAndNullIsEmpty) {
  QyDbTextStyleTableRecord record;
  // Expected results of the two setters for the same name. Null and empty are refused as font file
  // but accepted as big font, so a style can do without a big font but not be given an empty font
  // file.
  struct Row {
    LPCTSTR name;
    Qycore::ErrorStatus file;
    Qycore::ErrorStatus bigFont;
  };
  const Row rows[] = {
      {nullptr, Qycore::eInvalidInput, Qycore::eOk},
      {_T(""), Qycore::eInvalidInput, Qycore::eOk},
      {_T("no-such-font-here.shx"), Qycore::eNotApplicable, Qycore::eNotApplicable},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name == nullptr ? "null" : CStringA(row.name).GetString());
    EXPECT_EQ(record.setFileName(row.name), row.file);
    EXPECT_EQ(FileNameOf(record), CString());
    EXPECT_EQ(record.setBigFontFileName(row.name), row.bigFont);
    EXPECT_EQ(BigFontOf(record), CString());
  }
}

TEST(TextStyleRecord, AFontTheManagerLoadsIsKeptAndRefusedAsBigFont) {
  // Declared before the record, so the font support it sets up is there for the whole test.
  ShapeFontScope font;
  ASSERT_TRUE(font.ready());
  QyDbTextStyleTableRecord record;
  ASSERT_EQ(record.setFileName(_T("ltypeshp.shx")), Qycore::eOk);
  EXPECT_EQ(FileNameOf(record), CString(_T("ltypeshp.shx")));
  // Neither refusal may clear the name accepted before, which is read again below.
  EXPECT_EQ(record.setFileName(_T("no-such-font-here.shx")), Qycore::eNotApplicable);
  EXPECT_EQ(record.setFileName(nullptr), Qycore::eInvalidInput);
  EXPECT_EQ(FileNameOf(record), CString(_T("ltypeshp.shx")));
  // Being loadable is not enough for a big font: the name just accepted as font file gets the same
  // error here as an unknown one.
  EXPECT_EQ(record.setBigFontFileName(_T("ltypeshp.shx")), Qycore::eNotApplicable);
  EXPECT_EQ(BigFontOf(record), CString());
}

TEST(TextStyleRecord, FilingKeepsNamesWithoutCheckingThem) {
  QyDbTextStyleTableRecord from;
  from.setName(_T("Notes"));
  from.setIsVertical(true);
  from.setTextSize(2.5);
  from.setXScale(0.8);
  from.setObliquingAngle(0.25);
  from.setFlagBits(6);
  from.setFont(_T("Arial"), true, false, 134, 34);
  QyDbDwgCopyFiler filer;
  ASSERT_EQ(from.dwgOutFields(&filer), Qycore::eOk);
  // Reading goes on from the filer's current position, so it has to return to the start first.
  filer.seek(0, 0);
  QyDbTextStyleTableRecord to;
  ASSERT_EQ(to.dwgInFields(&filer), Qycore::eOk);
  EXPECT_FALSE(to.isShapeFile());
  EXPECT_TRUE(to.isVertical());
  EXPECT_EQ(to.textSize(), 2.5);
  EXPECT_EQ(to.xScale(), 0.8);
  EXPECT_EQ(to.obliquingAngle(), 0.25);
  EXPECT_EQ(to.flagBits(), 6);
  TCHAR* face = nullptr;
  // Both flags start as the opposite of what is expected, so a call that left them untouched would
  // fail the checks.
  bool bold = false, italic = true;
  int charset = 0, pitch = 0;
  to.font(face, bold, italic, charset, pitch);
  EXPECT_EQ(CString(face), CString(_T("Arial")));
  // font() hands out a string that the caller must release with qyutDelString.
  Kv::qyutDelString(face);
  EXPECT_TRUE(bold);
  EXPECT_FALSE(italic);
  EXPECT_EQ(charset, 134);
  EXPECT_EQ(pitch, 34);
}

#ifndef KV_SERVER_FAMILY
TEST(TextStyleRecord, FaceInSixteenBitCharactersIsNullWhenEmpty) {
  QyDbTextStyleTableRecord record;
  // Starts as a valid pointer, so the null checked below can only come from the call.
  const unsigned short* face = reinterpret_cast<const unsigned short*>(u"x");
  bool bold = true, italic = true;
  int charset = 1, pitch = 1;
  record._font(face, bold, italic, charset, pitch);
  EXPECT_EQ(face, nullptr);
  EXPECT_FALSE(bold);
  record.setFont(_T("SimSun"), false, true, 0, 0);
  record._font(face, bold, italic, charset, pitch);
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(Kv::FromUtf16(face), CString(_T("SimSun")));
  EXPECT_TRUE(italic);
}
#endif

// Every field with a value of its own, filed in the order and kinds that drawings written before
// hold, and read back whole.
TEST(TextStyleRecord, TheFilingFormatStaysAsDrawingsHoldIt) {
  QyDbTextStyleTableRecord record;
  record.setName(_T("Pinned"));
  record.setIsShapeFile(true);
  record.setTextSize(2.5);
  record.setXScale(3.5);
  record.setObliquingAngle(0.25);
  record.setFlagBits(6);
  record.setPriorSize(4.5);
  // Set through the implementation object, past the check in setFileName(), so these two files
  // need not exist.
  record.styleImp()->SetFontFiles(_T("t1.shx"), _T("t2.shx"));
  record.setFont(_T("t3"), false, true, 134, 34);
  std::string again;
  // Neighbouring flags get different values so that a swap shows: shape file and vertical are
  // filed as `s1 s0`, bold and italic as `s0 s1`. `again` receives the items filed after reading
  // back.
  EXPECT_EQ(KvTest::FiledItemsOf(record, 4, &again),
            "s1 t\"Pinned\" s1 s0 r2.5 r3.5 r0.25 s6 r4.5 t\"t1.shx\" t\"t2.shx\" "
            "t\"t3\" s0 s1 s134 s34");
  EXPECT_EQ(again, KvTest::FiledItemsOf(record, 4));
}

}  // namespace
