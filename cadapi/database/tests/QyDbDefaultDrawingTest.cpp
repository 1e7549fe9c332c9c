// The records of a new drawing: text styles, the basic and built-in linetypes and layer "0"
// under their fixed handles, and the header variables that name them.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbLayerTable.h"
#include "cadapi/database/QyDbLinetypeTable.h"
#include "cadapi/database/QyDbTextStyleTable.h"
#include "cadapi/database/tests/ShapeFontScope.h"
#include "cadapi/database/tests/DatabaseTestStart.h"
#include "cadapi/runtime/KvDabebaseSystemVariable.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "platform/win/KvFamily.h"
#ifndef KV_SERVER_FAMILY
#include "kernel/desktop/KvLanguage.h"
#endif

namespace {

// Builds a database, with or without its default records, and compares two routes to the same
// record: lookup by name in its symbol table and lookup by fixed handle in the database. Once the
// two ids agree, the record is opened and its dashes, texts, styles or descriptions are checked.
// What a new database holds depends on conditions in place while it is constructed, namely the
// product family, the kernel language and the shape font, so tests that vary the last two set them
// up before the constructor runs.
struct RecordRow {
  uint32_t handle;
  const TCHAR* name;
  // A pointer to the database's getter, so that one loop can look into text style, linetype and
  // layer tables alike.
  QyDbObjectId (QyDbDatabase::*table)() const;
};

// ACAD_ISO02W100 is the one row whose handle depends on the family: 0x12 on the server, 0x1012 on
// the desktop.
const RecordRow kRecords[] = {
    {0x100e, _T("Standard"), &QyDbDatabase::textStyleTableId},
    {0x1050, _T("KvDrawLinetypeShp"), &QyDbDatabase::textStyleTableId},
    {0x100f, _T("Continuous"), &QyDbDatabase::linetypeTableId},
    {0x1010, _T("ByLayer"), &QyDbDatabase::linetypeTableId},
    {0x1011, _T("ByBlock"), &QyDbDatabase::linetypeTableId},
    {kv::kServerFamily ? 0x12u : 0x1012u, _T("ACAD_ISO02W100"), &QyDbDatabase::linetypeTableId},
    {0x103c, _T("ACAD_ISO15W100"), &QyDbDatabase::linetypeTableId},
    {0x101c, _T("CENTER"), &QyDbDatabase::linetypeTableId},
    {0x102e, _T("PHANTOM"), &QyDbDatabase::linetypeTableId},
    {0x103d, _T("HOT_WATER_"), &QyDbDatabase::linetypeTableId},
    {0x1014, _T("0"), &QyDbDatabase::layerTableId},
};

class DefaultDrawing : public ::testing::Test {
 protected:
  void SetUp() override {
    // Runs before the database is constructed, an order the tests without this fixture keep too.
    KvTestStart::Database();
    db = std::make_unique<QyDbDatabase>();
  }

  // The status is dropped on purpose: a handle that no object uses leaves the id null, which the
  // ISO linetype test relies on.
  QyDbObjectId IdAt(uint32_t handle) {
    QyDbObjectId id;
    db->getAcDbObjectId(id, false, QyDbHandle(handle, 0));
    return id;
  }

  std::unique_ptr<QyDbDatabase> db;
};

TEST_F(DefaultDrawing, RecordsSitAtTheirFixedHandlesInTheirTables) {
  for (const RecordRow& row : kRecords) {
    SCOPED_TRACE(row.handle);
    // Opened through the base table class because the rows mix three kinds of table; getAt by name
    // is all that is needed here.
    QyDbObjectPointer<QyDbSymbolTable> table(((*db).*row.table)(), QyDb::kForRead);
    ASSERT_EQ(table.openStatus(), Qycore::eOk);
    QyDbObjectId byName;
    ASSERT_EQ(table->getAt(row.name, byName), Qycore::eOk);
    EXPECT_EQ(byName, IdAt(row.handle));
  }
  KvDabebaseSystemVariable& vars = db->imp()->SysVar();
  EXPECT_EQ(vars.GetCurLayerId(), IdAt(0x1014));
  EXPECT_EQ(vars.GetZeroLayerId(), IdAt(0x1014));
  EXPECT_EQ(vars.GetCurTextStyleId(), IdAt(0x100e));
  // New entities start with ByLayer (0x1010), while the dimension linetypes below name Continuous
  // (0x100f).
  EXPECT_EQ(vars.GetCurLineTypeId(), IdAt(0x1010));
  struct HeaderRow {
    LPCTSTR name;
    uint32_t handle;
  };
  for (const HeaderRow& row : {HeaderRow{KvDabebaseSystemVariable::kDIMTXSTY, 0x100e},
                               HeaderRow{KvDabebaseSystemVariable::kDIMLTYPE, 0x100f},
                               HeaderRow{KvDabebaseSystemVariable::kDIMLTEX1, 0x100f},
                               HeaderRow{KvDabebaseSystemVariable::kDIMLTEX2, 0x100f}}) {
    QyDbObjectId value;
    EXPECT_TRUE(vars.GetSysVar(row.name, value)) << CStringA(row.name).GetString();
    EXPECT_EQ(value, IdAt(row.handle)) << CStringA(row.name).GetString();
  }

  QyDbObjectPointer<QyDbLayerTableRecord> zero(IdAt(0x1014), QyDb::kForRead);
  ASSERT_EQ(zero.openStatus(), Qycore::eOk);
  // Layer "0" has a real linetype, Continuous, for ByLayer entities to resolve to.
  EXPECT_EQ(zero->linetypeObjectId(), IdAt(0x100f));
  QyDbObjectPointer<QyDbTextStyleTableRecord> shapes(IdAt(0x1050), QyDb::kForRead);
  ASSERT_EQ(shapes.openStatus(), Qycore::eOk);
  EXPECT_TRUE(shapes->isShapeFile());
  const TCHAR* file = nullptr;
  shapes->fileName(file);
  EXPECT_EQ(CString(file), CString(_T("ltypeshp.shx")));
}

TEST_F(DefaultDrawing, BuiltInLinetypesWithoutTheShapeFont) {
  QyDbObjectPointer<QyDbLinetypeTable> table(db->linetypeTableId(), QyDb::kForRead);
  ASSERT_EQ(table.openStatus(), Qycore::eOk);
  // The font manager knows no "ltypeshp.shx" here: the shape linetype is left out.
  EXPECT_EQ(table->getSize(), 26);
  EXPECT_FALSE(table->has(_T("FENCELINE1")));

  QyDbLinetypeTableIterator* it = nullptr;
  ASSERT_EQ(table->newIterator(it), Qycore::eOk);
  for (; !it->done(); it->step()) {
    QyDbLinetypeTableRecord* record = nullptr;
    ASSERT_EQ(it->getRecord(record), Qycore::eOk);
    // EXPECT lets the loop go on after a mismatch, so the record is still closed and the iterator
    // deleted. The value is not the sum of the dashes: the lengths of CENTER add up to 20 in
    // magnitude, yet it reports 1.0 as well.
    EXPECT_EQ(record->patternLength(), 1.0);
    record->close();
  }
  // newIterator hands the iterator to the caller, who must delete it.
  delete it;

  struct KindRow {
    const TCHAR* name;
    int32_t kind;
  };
  // Three linetypes have a kind of their own; DASHED shows that one with an ordinary dash pattern
  // has kind 0.
  for (const KindRow& row : {KindRow{_T("Continuous"), 3}, KindRow{_T("ByLayer"), 1},
                             KindRow{_T("ByBlock"), 2}, KindRow{_T("DASHED"), 0}}) {
    QyDbLinetypeTableRecord* record = nullptr;
    ASSERT_EQ(table->getAt(row.name, record), Qycore::eOk);
    EXPECT_EQ(record->linetypeImp()->kind(), row.kind) << CStringA(row.name).GetString();
    record->close();
  }

  QyDbObjectPointer<QyDbLinetypeTableRecord> center(IdAt(0x101c), QyDb::kForRead);
  ASSERT_EQ(center.openStatus(), Qycore::eOk);
  ASSERT_EQ(center->numDashes(), 4);
  // Positive lengths are drawn and negative ones are gaps: long dash, gap, short dash, gap.
  const double dashes[] = {12.5, -2.5, 2.5, -2.5};
  for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(center->dashLengthAt(i), dashes[i]);
  CString comments;
  center->commentsEx(comments);
  EXPECT_EQ(comments, CString(_T("Center ____ _ ____ _ ____ _ ____ _ ____ _ ____")));

  QyDbObjectPointer<QyDbLinetypeTableRecord> hot(IdAt(0x103d), QyDb::kForRead);
  ASSERT_EQ(hot.openStatus(), Qycore::eOk);
  const TCHAR* text = nullptr;
  // Dash indexes start at 0, so the text hangs on the second dash, and its offset, scale and style
  // are read at the same index.
  ASSERT_EQ(hot->textAt(1, text), Qycore::eOk);
  EXPECT_EQ(CString(text), CString(_T("HW")));
  EXPECT_EQ(hot->shapeOffsetAt(1).x, -2.0);
  EXPECT_EQ(hot->shapeOffsetAt(1).y, -1.0);
  EXPECT_EQ(hot->shapeScaleAt(1), 2.0);
  // The text is drawn with the Standard style, not with the shape style at 0x1050.
  EXPECT_EQ(hot->shapeStyleAt(1), IdAt(0x100e));
  EXPECT_EQ(hot->dashLengthAt(2), -4.0);
}

// The five standard ISO linetypes sit at the server family's own handles there and at the
// desktop's on the desktop, with the same dashes.
TEST_F(DefaultDrawing, StandardIsoLinetypesUnderTheFamilysHandles) {
  struct Row {
    const TCHAR* name;
    uint32_t desktop, server;
    std::vector<double> dashes;
  };
  const Row rows[] = {
      {_T("ACAD_ISO02W100"), 0x1012, 0x12, {12, -3}},
      {_T("ACAD_ISO03W100"), 0x1031, 0x4A, {12, -18}},
      {_T("ACAD_ISO04W100"), 0x1013, 0x13, {24, -3, 0, -3}},
      {_T("ACAD_ISO05W100"), 0x1032, 0x4B, {24, -3, 0, -3, 0, -3}},
      {_T("ACAD_ISO06W100"), 0x1033, 0x4C, {24, -3, 0, -3, 0, -3, 0, -3}},
  };
  QyDbObjectPointer<QyDbLinetypeTable> table(db->linetypeTableId(), QyDb::kForRead);
  ASSERT_EQ(table.openStatus(), Qycore::eOk);
  for (const Row& row : rows) {
    SCOPED_TRACE(CStringA(row.name).GetString());
    const uint32_t handle = kv::kServerFamily ? row.server : row.desktop;
    const uint32_t other = kv::kServerFamily ? row.desktop : row.server;
    QyDbObjectId byName;
    ASSERT_EQ(table->getAt(row.name, byName), Qycore::eOk);
    EXPECT_EQ(byName, IdAt(handle));
    // The other family's handle must stay free. On the desktop, ACAD_ISO03W100 is at 0x1031 and
    // 0x4A must find nothing.
    EXPECT_TRUE(IdAt(other).isNull());
    QyDbObjectPointer<QyDbLinetypeTableRecord> record(byName, QyDb::kForRead);
    ASSERT_EQ(record.openStatus(), Qycore::eOk);
    // Stops here on a different count, so the loop below never asks for a dash the record lacks.
    ASSERT_EQ(record->numDashes(), static_cast<int>(row.dashes.size()));
    // The desktop keeps its dots a hair above 0.
    for (size_t i = 0; i < row.dashes.size(); ++i)
      EXPECT_NEAR(record->dashLengthAt(static_cast<int>(i)), row.dashes[i], 1e-9);
  }
}

// The basic linetypes are described in English when the desktop kernel's language is, else (and
// always in the server family, whose kernel has no language) in the native texts.
TEST_F(DefaultDrawing, BasicLinetypeDescriptionsFollowTheKernelsLanguage) {
  struct Row {
    const TCHAR* name;
    const wchar_t* native;
    const wchar_t* english;
  };
  const Row rows[] = {{_T("Continuous"), L"_______实线", L"_______Continuous"},
                      {_T("ByLayer"), L"_______随层", L"_______ByLayer"},
                      {_T("ByBlock"), L"_______随块", L"_______ByBlock"}};
  // A failed ASSERT inside the lambda leaves the lambda only; the test itself goes on with the
  // next database.
  auto descriptions = [&rows](QyDbDatabase& database, bool english) {
    QyDbObjectPointer<QyDbLinetypeTable> table(database.linetypeTableId(), QyDb::kForRead);
    ASSERT_EQ(table.openStatus(), Qycore::eOk);
    for (const Row& row : rows) {
      QyDbLinetypeTableRecord* record = nullptr;
      ASSERT_EQ(table->getAt(row.name, record), Qycore::eOk);
      CString comments;
      record->commentsEx(comments);
      EXPECT_EQ(comments, CString(CStringW(english ? row.english : row.native)));
      record->close();
    }
  };
  // The fixture's database was built before this test sets any language source, so it carries the
  // native texts.
  descriptions(*db, false);
#ifndef KV_SERVER_FAMILY
  class Language : public IKvLanguageSource {
   public:
    explicit Language(const wchar_t* key) : m_key(key) {}
    // Returning false supplies no translated strings, so the language key is all this source
    // contributes.
    bool GetLanguageString(const char*, CStringW&) override { return false; }
    CStringW GetLanguage() override { return CStringW(m_key); }

   private:
    const wchar_t* m_key;
  };
  for (const wchar_t* key : {L"en", L"EN", L"zh"}) {
    Language language(key);
    // The source has to be in place while the constructor writes the descriptions. It is cleared
    // straight afterwards, before the local object it points to goes out of scope, and the texts
    // read later are unaffected.
    Kv::SetLanguageSource(&language);
    QyDbDatabase database;
    Kv::SetLanguageSource(nullptr);
    // The comparison is case-sensitive: "en" gives the English texts, while "EN" and "zh" both
    // give the native ones.
    descriptions(database, CStringW(key) == CStringW(L"en"));
  }
#endif
}

TEST(DefaultDrawingWithShapeFont, ShapeLinetypeDrawsShape133WithTheShapeStyle) {
  KvTestStart::Database();
  // Declared before the database, so the font is known during construction and outlives the
  // database.
  ShapeFontScope font;
  ASSERT_TRUE(font.ready());
  QyDbDatabase db;
  QyDbObjectPointer<QyDbLinetypeTable> table(db.linetypeTableId(), QyDb::kForRead);
  ASSERT_EQ(table.openStatus(), Qycore::eOk);
  // One more than the 26 found without the font; the addition is FENCELINE1.
  EXPECT_EQ(table->getSize(), 27);
  QyDbObjectId fenceId, shapeStyleId;
  ASSERT_EQ(db.getAcDbObjectId(fenceId, false, QyDbHandle(0x103e, 0)), Qycore::eOk);
  ASSERT_EQ(db.getAcDbObjectId(shapeStyleId, false, QyDbHandle(0x1050, 0)), Qycore::eOk);
  QyDbLinetypeTableRecord* fence = nullptr;
  ASSERT_EQ(table->getAt(_T("FENCELINE1"), fence), Qycore::eOk);
  EXPECT_EQ(fence->objectId(), fenceId);
  ASSERT_EQ(fence->numDashes(), 4);
  // The second dash carries a shape number where HOT_WATER_ carries a text, and its style is the
  // shape file record at 0x1050.
  EXPECT_EQ(fence->shapeNumberAt(1), 133);
  EXPECT_EQ(fence->shapeStyleAt(1), shapeStyleId);
  EXPECT_EQ(fence->shapeOffsetAt(1).x, -2.0);
  EXPECT_EQ(fence->shapeOffsetAt(1).y, 0.0);
  EXPECT_EQ(fence->shapeScaleAt(1), 2.0);
  EXPECT_EQ(fence->dashLengthAt(3), 2.0);
  KvLinetypePattern pattern;
  ASSERT_TRUE(fence->linetypeImp()->GetPattern(pattern));
  // A pattern with an embedded shape is not reported as simple.
  EXPECT_FALSE(pattern.simple);
  fence->close();
}

TEST(DefaultDrawingLeftOut, DatabaseWithoutTheDefaultDrawingHasNoRecords) {
  KvTestStart::Database();
  // With both flags false the three tables still exist and open; they just hold no records.
  QyDbDatabase db(false, false);
  for (QyDbObjectId (QyDbDatabase::*table)() const :
       {&QyDbDatabase::textStyleTableId, &QyDbDatabase::linetypeTableId,
        &QyDbDatabase::layerTableId}) {
    QyDbObjectPointer<QyDbSymbolTable> open((db.*table)(), QyDb::kForRead);
    ASSERT_EQ(open.openStatus(), Qycore::eOk);
    EXPECT_EQ(open->getSize(), 0);
  }
}

}  // namespace
