// Linetypes read from a drawing into the QyDb table and written back: the pattern with its
// text dashes, the text styles they use through the maps, records both sides share, the
// single-dash and asterisk rules of the write.
#include "dwgbridge/tables/KvOptLineTypeTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "cadapi/database/QyDbLinetypeTable.h"
#include "cadapi/database/QyDbTextStyleTable.h"
#include "dwgbridge/converter/KvOptDatabase.h"
#include "dwgbridge/sdk/OdDbDatabase.h"
#include "dwgbridge/tests/BridgeTestSupport.h"
#include "dwgbridge/values/KvOdText.h"

namespace {

using bridgetest::BridgeTest;

// Two text styles (OTHER is never mapped) and four patterns: DASH2 plain, GAS with a text
// dash in STANDARD, LOOSE with a text dash in OTHER, DOTS with a shape number and no text.
const char kDrawing[] =
    "0\nSECTION\n2\nTABLES\n"
    "0\nTABLE\n2\nSTYLE\n5\n3\n70\n2\n"
    "0\nSTYLE\n5\n11\n2\nSTANDARD\n70\n0\n40\n0\n41\n1\n50\n0\n71\n0\n42\n2.5\n3\ntxt\n4\n\n"
    "0\nSTYLE\n5\n12\n2\nOTHER\n70\n0\n40\n0\n41\n1\n50\n0\n71\n0\n42\n2.5\n3\ntxt\n4\n\n"
    "0\nENDTAB\n"
    "0\nTABLE\n2\nLTYPE\n5\n4\n70\n4\n"
    "0\nLTYPE\n5\n21\n2\nDASH2\n70\n0\n3\nDashed __ __\n72\n65\n73\n2\n40\n0.75\n"
    "49\n0.5\n74\n0\n49\n-0.25\n74\n0\n"
    "0\nLTYPE\n5\n22\n2\nGAS\n70\n0\n3\nGas ---GAS---\n72\n65\n73\n3\n40\n0.95\n"
    "49\n0.5\n74\n0\n49\n-0.2\n74\n2\n75\n0\n340\n11\n46\n0.1\n50\n30\n44\n-0.1\n45\n-0.05\n"
    "9\nGAS\n49\n-0.25\n74\n0\n"
    "0\nLTYPE\n5\n23\n2\nLOOSE\n70\n0\n3\nLoose\n72\n65\n73\n2\n40\n1.5\n"
    "49\n1.0\n74\n3\n75\n0\n340\n12\n46\n0.2\n50\n0\n44\n0\n45\n0\n9\nX\n49\n-0.5\n74\n0\n"
    "0\nLTYPE\n5\n24\n2\nDOTS\n70\n0\n3\nDots\n72\n65\n73\n2\n40\n0.5\n"
    "49\n0.0\n74\n4\n75\n131\n340\n11\n46\n0.5\n50\n0\n44\n0\n45\n0\n49\n-0.5\n74\n0\n"
    "0\nENDTAB\n0\nENDSEC\n0\nEOF\n";

class LineTypeTable : public BridgeTest {
 protected:
  QyDbLinetypeTableRecord* OpenQy(LPCTSTR name, QyDb::OpenMode mode = QyDb::kForRead) {
    QyDbSymbolTable* table = nullptr;
    if (qyDb->getLinetypeTable(table, QyDb::kForRead) != Qycore::eOk) return nullptr;
    QyDbLinetypeTableRecord* record = nullptr;
    static_cast<QyDbLinetypeTable*>(table)->getAt(name, record, mode, true);
    table->close();
    return record;
  }
  QyDbObjectId QyId(LPCTSTR name) {
    QyDbLinetypeTableRecord* record = OpenQy(name);
    if (record == nullptr) return QyDbObjectId();
    QyDbObjectId id = record->objectId();
    record->close();
    return id;
  }
  QyDbObjectId QyStandardStyle() {
    QyDbSymbolTable* table = nullptr;
    qyDb->getTextStyleTable(table, QyDb::kForRead);
    QyDbObjectId id;
    table->getAt(_T("Standard"), id);
    table->close();
    return id;
  }
  // A QyDb linetype of the dashes (lengths; a dash with a text gets it in the given style).
  QyDbObjectId AddQy(LPCTSTR name, std::initializer_list<double> dashes, LPCTSTR text = nullptr,
                     int textDash = -1, QyDbObjectId style = QyDbObjectId()) {
    QyDbSymbolTable* table = nullptr;
    qyDb->getLinetypeTable(table, QyDb::kForWrite);
    auto* record = new QyDbLinetypeTableRecord();
    record->setName(name);
    record->setComments(name);
    record->setNumDashes(static_cast<int>(dashes.size()));
    double length = 0.0;
    int i = 0;
    for (double d : dashes) {
      record->setDashLengthAt(i++, d);
      length += std::fabs(d);
    }
    record->setPatternLength(length);
    if (text != nullptr) {
      record->setTextAt(textDash, text);
      record->setShapeStyleAt(textDash, style);
      record->setShapeScaleAt(textDash, 0.25);
      record->setShapeRotationAt(textDash, 0.5);
      record->setShapeOffsetAt(textDash, QyGeVector2d(0.1, -0.2));
    }
    QyDbObjectId id;
    EXPECT_EQ(table->add(id, record), Qycore::eOk) << KvOdText::ToUtf8(name);
    record->close();
    table->close();
    return id;
  }
};

TEST_F(LineTypeTable, ReadingCopiesPatternsTextDashesAndReusesSharedRecords) {
  // DASH2 was erased in the QyDb database: the same record comes back.
  const QyDbObjectId erased = AddQy(_T("DASH2"), {1.0, -1.0});
  {
    QyDbLinetypeTableRecord* record = OpenQy(_T("DASH2"), QyDb::kForWrite);
    ASSERT_NE(record, nullptr);
    record->erase(true);
    record->close();
  }
  const QyDbObjectId continuous = QyId(_T("Continuous"));
  const QyDbObjectId byLayer = QyId(_T("ByLayer"));
  ASSERT_FALSE(continuous.isNull());
  OdDbDatabasePtr read = bridgetest::ReadDxf(kDrawing);
  KvOptDatabase converter(read.get(), qyDb.get());
  converter.setReadFlags(0x4000);
  converter.textStyles().recordOd2Qy(read->findRecord(read->getTextStyleTableId(), "STANDARD"),
                                     QyStandardStyle());
  ASSERT_TRUE(KvOptLineTypeTable(&converter).Od2Qy());

  // Records both sides have are found by name and reused.
  EXPECT_EQ(QyId(_T("Continuous")), continuous);
  EXPECT_EQ(QyId(_T("ByLayer")), byLayer);
  EXPECT_EQ(converter.findLinetypeOd2Qy(read->getLinetypeContinuousId()), continuous);
  EXPECT_EQ(QyId(_T("DASH2")), erased);

  struct Dash {
    double length;
    const char* text;  // null: a dash that draws nothing
    int shape;
  };
  struct Case {
    LPCTSTR name;
    LPCTSTR handle;
    double patternLength;
    std::vector<Dash> dashes;
  } cases[] = {
      {_T("DASH2"), _T("21"), 0.75, {{0.5, nullptr, 0}, {-0.25, nullptr, 0}}},
      {_T("GAS"), _T("22"), 0.95, {{0.5, nullptr, 0}, {-0.2, "GAS", 0}, {-0.25, nullptr, 0}}},
      {_T("LOOSE"), _T("23"), 1.5, {{1.0, "X", 0}, {-0.5, nullptr, 0}}},
      {_T("DOTS"), _T("24"), 0.5, {{0.0, "", 131}, {-0.5, nullptr, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(KvOdText::ToUtf8(c.name));
    QyDbLinetypeTableRecord* qy = OpenQy(c.name);
    ASSERT_NE(qy, nullptr);
    ASSERT_EQ(qy->numDashes(), static_cast<int>(c.dashes.size()));
    double sum = 0.0;
    for (int i = 0; i < qy->numDashes(); ++i) {
      const Dash& d = c.dashes[static_cast<size_t>(i)];
      // A dot is kept as the shortest dash.
      EXPECT_NEAR(qy->dashLengthAt(i), d.length, 1e-9) << i;
      sum += std::fabs(qy->dashLengthAt(i));
      EXPECT_EQ(qy->shapeNumberAt(i), d.shape) << i;
      const TCHAR* text = nullptr;
      qy->textAt(i, text);
      EXPECT_EQ(KvOdText::ToUtf8(text), d.text ? d.text : "") << i;
    }
    // The pattern length is the sum of the dashes' magnitudes.
    EXPECT_DOUBLE_EQ(qy->patternLength(), c.patternLength);
    EXPECT_NEAR(sum, c.patternLength, 1e-9);
    if (c.name != std::basic_string<TCHAR>(_T("DASH2"))) {
      QyDbHandle handle;
      qy->getAcDbHandle(handle);
      EXPECT_TRUE(handle == QyDbHandle(c.handle));  // the kit handle kept
    }
    qy->close();
  }
  // GAS's description survives its dashes; its text dash: style through the map, scale,
  // rotation, offset.
  QyDbLinetypeTableRecord* gas = OpenQy(_T("GAS"));
  const TCHAR* comments = nullptr;
  gas->comments(comments);
  EXPECT_EQ(KvOdText::ToUtf8(comments), "Gas ---GAS---");
  EXPECT_EQ(gas->shapeStyleAt(1), QyStandardStyle());
  EXPECT_DOUBLE_EQ(gas->shapeScaleAt(1), 0.1);
  EXPECT_NEAR(gas->shapeRotationAt(1), M_PI / 6, 1e-12);
  EXPECT_DOUBLE_EQ(gas->shapeOffsetAt(1).x, -0.1);
  EXPECT_DOUBLE_EQ(gas->shapeOffsetAt(1).y, -0.05);
  // The plain dashes keep the defaults of their fields.
  EXPECT_TRUE(gas->shapeStyleAt(0).isNull());
  EXPECT_DOUBLE_EQ(gas->shapeScaleAt(0), 1.0);
  gas->close();
  // LOOSE's style has no counterpart: the default style, every other field carried.
  QyDbLinetypeTableRecord* loose = OpenQy(_T("LOOSE"));
  EXPECT_TRUE(loose->shapeStyleAt(0).isNull());
  EXPECT_DOUBLE_EQ(loose->shapeScaleAt(0), 0.2);
  loose->close();
}

TEST_F(LineTypeTable, WritingTurnsSingleDashesContinuousAndRenamesAsteriskNames) {
  const QyDbObjectId standard = QyStandardStyle();
  const QyDbObjectId one = AddQy(_T("ONE"), {2.0});
  const QyDbObjectId star = AddQy(_T("A*B"), {1.0, -0.5});
  const QyDbObjectId text = AddQy(_T("TXT"), {0.5, -0.25, -0.25}, _T("HW"), 1, standard);
  KvOptDatabase converter(odDb.get(), qyDb.get());
  converter.setWriting();
  converter.textStyles().recordQy2Od(standard, odDb->getTextStyleStandardId());
  ASSERT_TRUE(KvOptLineTypeTable(&converter).Qy2Od());

  OdDbLinetypeTableRecordPtr odOne(converter.findLinetypeQy2Od(one).safeOpenObject());
  EXPECT_EQ(odOne->getName().utf8(), "ONE");
  EXPECT_EQ(odOne->numDashes(), 0);
  EXPECT_DOUBLE_EQ(odOne->patternLength(), 2.0);

  // Under a GUID name, still paired with the QyDb record.
  ASSERT_FALSE(converter.findLinetypeQy2Od(star).isNull());
  OdDbLinetypeTableRecordPtr odStar(converter.findLinetypeQy2Od(star).safeOpenObject());
  EXPECT_EQ(odStar->getName().utf8().size(), 36u);
  EXPECT_EQ(odStar->numDashes(), 2);

  OdDbLinetypeTableRecordPtr odText(converter.findLinetypeQy2Od(text).safeOpenObject());
  ASSERT_EQ(odText->numDashes(), 3);
  EXPECT_EQ(odText->textAt(1).utf8(), "HW");
  EXPECT_EQ(odText->shapeStyleAt(1), odDb->getTextStyleStandardId());
  EXPECT_DOUBLE_EQ(odText->shapeScaleAt(1), 0.25);
  EXPECT_DOUBLE_EQ(odText->shapeRotationAt(1), 0.5);
  EXPECT_DOUBLE_EQ(odText->shapeOffsetAt(1).y, -0.2);
  // A dash that draws nothing carries its length only.
  EXPECT_EQ(odText->textAt(2).utf8(), "");
  EXPECT_TRUE(odText->shapeStyleAt(2).isNull());
  EXPECT_DOUBLE_EQ(odText->dashLengthAt(2), -0.25);
  // The kit's own records serve for the QyDb ones of their names.
  EXPECT_EQ(converter.findLinetypeQy2Od(QyId(_T("Continuous"))), odDb->getLinetypeContinuousId());
  EXPECT_EQ(converter.findLinetypeQy2Od(QyId(_T("ByBlock"))), odDb->getLinetypeByBlockId());
}

}  // namespace
