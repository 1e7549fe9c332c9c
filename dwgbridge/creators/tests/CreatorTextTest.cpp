// Single-line texts and attribute definitions both ways: texts the kit's DXF reader read
// (code-page bytes decoded with the application's code page), QyDb texts written with the
// kit's limits on height and oblique angle, and the alignment of centred and top-aligned texts
// that were never aligned.
#include "dwgbridge/creators/CreatorText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "base/core/KvBaseDll.h"
#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbTextStyleTable.h"
#include "cadapi/text/QyDbAttributeDefinition.h"
#include "cadapi/text/QyDbText.h"
#include "dwgbridge/converter/KvOptDatabase.h"
#include "dwgbridge/creators/CEntityCreators.h"
#include "dwgbridge/creators/CreatorOdDbAttributeDefinition.h"
#include "dwgbridge/sdk/OdDbAttributeDefinition.h"
#include "dwgbridge/sdk/OdDbText.h"
#include "dwgbridge/values/KvOdText.h"
#include "dwgbridge/values/tests/KitTestSupport.h"
#include "platform/win/CodePage.h"
#include "platform/win/KvFamily.h"

namespace {

using bridgetest::DatabasesTest;

// Radians per degree: the DXF texts state angles in degrees, the QyDb and kit objects are given
// and return radians.
constexpr double kDeg = 3.14159265358979323846 / 180.0;

// The code page 8-bit text is decoded with: the application's in the desktop family, the
// process's in the server family (whose texts are in that code page).
unsigned int AppCodePage() {
  // The function is no template, so the branch not taken is still compiled and both calls have to
  // exist in either family.
  if constexpr (kv::kServerFamily) return GetACP();
  return Kv::GetAppCodePage();
}
// Has to choose by the same condition as AppCodePage(), or the fixture would save one setting and
// restore another. What it changes outlives the test, hence the restoring in TearDown().
void SetAppCodePage(unsigned int codePage) {
  if constexpr (kv::kServerFamily) {
    WinSetACP(codePage);
  } else {
    Kv::SetAppCodePage(codePage);
  }
}

// An R2000 drawing in code page 1252 whose texts hold GBK bytes ("中文" and "标记"): the
// reader keeps them as they are.
std::string CodePageDrawing() {
  // The text has group 71 = 6, which is 2 + 4 and so mirrors both ways, 72 = 2 for right and 73 =
  // 3 for top. The definition names a style that the STYLE table does not have. Each run of
  // hexadecimal escapes ends at a backslash; a digit or a letter from a to f straight after one
  // would be read as part of the escape.
  return "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n9\n$DWGCODEPAGE\n3\nANSI_1252\n"
         "0\nENDSEC\n0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nSTYLE\n70\n1\n"
         "0\nSTYLE\n5\n11\n2\nKVSTYLE\n70\n0\n40\n0\n41\n1\n50\n0\n71\n0\n42\n2.5\n3\ntxt\n4\n\n"
         "0\nENDTAB\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n"
         "0\nTEXT\n5\n2A\n100\nAcDbEntity\n8\n0\n100\nAcDbText\n39\n0.5\n10\n1\n20\n2\n30\n0\n"
         "40\n3.5\n1\n\xD6\xD0\xCE\xC4\n50\n30\n41\n0.8\n51\n12\n7\nKVSTYLE\n71\n6\n72\n2\n"
         "11\n7\n21\n8\n31\n0\n210\n0\n220\n0\n230\n-1\n100\nAcDbText\n73\n3\n"
         "0\nATTDEF\n5\n2B\n100\nAcDbEntity\n8\n0\n100\nAcDbText\n10\n4\n20\n5\n30\n0\n40\n2\n"
         "1\nvalue\n7\nNOSUCH\n100\nAcDbAttributeDefinition\n3\nask\n2\n\xB1\xEA\xBC\xC7\n"
         "70\n13\n73\n40\n"
         "0\nENDSEC\n0\nEOF\n";
}

class CreatorTexts : public DatabasesTest {
 protected:
  void SetUp() override {
    DatabasesTest::SetUp();
    // Remembered before a test can change it.
    m_codePage = AppCodePage();
  }
  void TearDown() override {
    // Put back even when a test stopped at a failed assertion, since gtest runs TearDown() then as
    // well; otherwise the next tests would decode with code page 936.
    SetAppCodePage(m_codePage);
    DatabasesTest::TearDown();
  }
  // The model space of the QyDb database, open for write.
  QyDbBlockTableRecord* OpenModelSpace() {
    QyDbObject* opened = nullptr;
    if (Kv::qydbOpenQyDbObject(opened, qyDb->modelSpace(), QyDb::kForWrite) != Qycore::eOk)
      return nullptr;
    return QyDbBlockTableRecord::cast(opened);
  }
  // Entities are taken by their place in the model space: in the code page drawing 0 is the text
  // and 1 the attribute definition.
  static OdDbEntityPtr Entity(OdDbDatabase* db, size_t index) {
    OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject();
    return space->entityIds().at(index).safeOpenObject();
  }

  unsigned int m_codePage = 0;
};

TEST_F(CreatorTexts, ReadingDecodesCodePageBytesWithTheApplicationCodePage) {
  // 936 is the GBK code page. The drawing declares 1252, in which the bytes D6 D0 CE C4 would be
  // four accented Latin letters, so getting "中文" proves that the application's code page was used
  // and not the file's.
  SetAppCodePage(936);
  OdDbDatabasePtr read = bridgetest::ReadDxf(CodePageDrawing());
  KvOptDatabase converter(read.get(), qyDb.get());
  converter.setReadFlags(0x4000);
  // The style converter would record KVSTYLE; NOSUCH stays unknown.
  QyDbObjectId qyStyle;
  {
    QyDbSymbolTable* table = nullptr;
    ASSERT_EQ(qyDb->getTextStyleTable(table, QyDb::kForWrite), Qycore::eOk);
    auto* record = new QyDbTextStyleTableRecord();
    record->setName(_T("KVSTYLE"));
    ASSERT_EQ(table->add(qyStyle, record), Qycore::eOk);
    record->close();
    table->close();
  }
  OdDbTextStyleTablePtr kitStyles = read->getTextStyleTableId().safeOpenObject();
  // The pair links the style's id in the kit to the QyDb one; the text's style is expected to come
  // from it below.
  converter.textStyles().recordOd2Qy(kitStyles->getAt(OdString("KVSTYLE")), qyStyle);

  OdStaticRxObject<CreatorText> texts;
  OdStaticRxObject<CreatorOdDbAttributeDefinition> definitions;
  texts.m_pConverter = definitions.m_pConverter = &converter;
  QyDbBlockTableRecord* space = OpenModelSpace();
  ASSERT_NE(space, nullptr);

  OdDbEntityPtr kitText = Entity(read.get(), 0);
  // Makes sure the input is what the test is about: if the reader had already decoded the bytes,
  // the check of the decoded text would prove nothing.
  ASSERT_TRUE(OdSmartPtr<OdDbText>(kitText)->textString().has8BitForm());
  auto* text = QyDbText::cast(texts.GetKvEntity(kitText.get(), space));
  ASSERT_NE(text, nullptr);
  // A record was passed in, so the creator has appended the text itself.
  EXPECT_TRUE(texts.m_bAppended);
  EXPECT_EQ(KvOdText::ToUtf8(text->textStringConst()), "中文");
  EXPECT_DOUBLE_EQ(text->height(), 3.5);
  EXPECT_DOUBLE_EQ(text->widthFactor(), 0.8);
  // The file's points are in the text's object system, which looks from -Z: object x is world
  // -x there.
  EXPECT_EQ(text->position(), QyGePoint3d(-1, 2, 0));
  EXPECT_EQ(text->alignmentPoint(), QyGePoint3d(-7, 8, 0));
  EXPECT_NEAR(text->rotation(), 30 * kDeg, 1e-12);
  EXPECT_NEAR(text->oblique(), 12 * kDeg, 1e-12);
  EXPECT_EQ(text->horizontalMode(), QyDb::kTextRight);
  EXPECT_EQ(text->verticalMode(), QyDb::kTextTop);
  EXPECT_TRUE(text->isMirroredInX());
  EXPECT_TRUE(text->isMirroredInY());
  EXPECT_EQ(text->textStyle(), qyStyle);
  EXPECT_EQ(text->normal().z, -1.0);
  EXPECT_DOUBLE_EQ(text->thickness(), 0.5);
  QyDbHandle handle;
  text->getAcDbHandle(handle);
  // The low half comes first in this constructor, so group 5 = 2A is low 0x2A and high 0.
  EXPECT_EQ(handle, QyDbHandle(0x2A, 0));
  text->close();

  OdDbEntityPtr kitDefinition = Entity(read.get(), 1);
  auto* definition =
      QyDbAttributeDefinition::cast(definitions.GetKvEntity(kitDefinition.get(), space));
  space->close();
  ASSERT_NE(definition, nullptr);
  EXPECT_EQ(KvOdText::ToUtf8(definition->textStringConst()), "value");
  EXPECT_EQ(KvOdText::ToUtf8(definition->tagConst()), "标记");
#ifndef KV_SERVER_FAMILY
  EXPECT_EQ(KvOdText::ToUtf8(definition->promptConst()), "ask");
#endif
  EXPECT_EQ(definition->fieldLength(), 40);
  // Flags 13: invisible, verifiable and preset, not constant.
  EXPECT_TRUE(definition->isInvisible());
  // 13 is 1 + 4 + 8; the bit of value 2, which stands for constant, is clear.
  EXPECT_FALSE(definition->isConstant());
  EXPECT_TRUE(definition->isVerifiable());
  EXPECT_TRUE(definition->isPreset());
  // A style the converter did not record is not set: the definition keeps the database's.
  EXPECT_EQ(definition->textStyle(), qyDb->textstyle());
  definition->close();
}

TEST_F(CreatorTexts, ReadingTakesWideTextAsItIs) {
  // UTF-8 text (R2007 on) is not decoded again with the application's code page.
  SetAppCodePage(936);
  // The code page is set to 936 beforehand so that a second decoding would show: the UTF-8 bytes
  // read as GBK would give other characters.
  OdDbDatabasePtr read = bridgetest::ReadDxf(
      "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1021\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n"
      "0\nTEXT\n8\n0\n10\n0\n20\n0\n30\n0\n40\n1\n1\n中文\n0\nENDSEC\n0\nEOF\n");
  KvOptDatabase converter(read.get(), qyDb.get());
  converter.setReadFlags(0);
  OdStaticRxObject<CreatorText> texts;
  texts.m_pConverter = &converter;
  // Without a record the text is not appended and the caller owns it. The kit entity is a
  // temporary that lives until the end of this statement, long enough for the call.
  std::unique_ptr<QyDbEntity> text(texts.GetKvEntity(Entity(read.get(), 0).get(), nullptr));
  ASSERT_NE(text, nullptr);
  EXPECT_FALSE(texts.m_bAppended);
  EXPECT_EQ(KvOdText::ToUtf8(QyDbText::cast(text.get())->textStringConst()), "中文");
}

TEST_F(CreatorTexts, WritingReplacesHeightsAndObliqueAnglesTheKitRefuses) {
  struct Case {
    double height, oblique;
    double wantHeight, wantOblique;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Heights of 0 and 5e-11 are raised to 1e-8, yet -3 goes through as it is. An oblique angle of
  // exactly 85 degrees is still taken, on either side; 86 degrees is written as 0 and not cut back
  // to 85, and so is an angle that is not a number.
  const Case cases[] = {
      {0.0, 0.0, 1e-8, 0.0},      {5e-11, 0.0, 1e-8, 0.0},     {2.5, 85 * kDeg, 2.5, 85 * kDeg},
      {2.5, 86 * kDeg, 2.5, 0.0}, {2.5, -86 * kDeg, 2.5, 0.0}, {2.5, -85 * kDeg, 2.5, -85 * kDeg},
      {-3.0, nan, -3.0, 0.0},
  };
  KvOptDatabase writer(odDb.get(), qyDb.get());
  writer.setWriting();
  const QyDbObjectId qyStyle = qyDb->textstyle();
  writer.textStyles().recordQy2Od(qyStyle, odDb->getTextStyleStandardId());
  OdStaticRxObject<CreatorText> texts;
  OdStaticRxObject<CreatorOdDbAttributeDefinition> definitions;
  texts.m_pConverter = definitions.m_pConverter = &writer;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.height << " " << c.oblique);
    QyDbText text;
    QyDbAttributeDefinition definition;
    // A definition is also a QyDbText, so one loop gives both the same text data. The cast is
    // needed because all elements of the list must have one type.
    for (QyDbText* qy : {&text, static_cast<QyDbText*>(&definition)}) {
      qy->setTextString(_T("abc"));
      qy->setHeight(c.height);
      qy->setOblique(c.oblique);
      qy->setWidthFactor(0.7);
      qy->setRotation(0.25);
      qy->setPosition(QyGePoint3d(1, 2, 3));
      qy->setAlignmentPoint(QyGePoint3d(4, 5, 6));
      qy->setTextStyle(qyStyle);
      qy->mirrorInX(true);
      qy->setThickness(1.5);
      qy->setNormal(QyGeVector3d(0, 0, -1));
    }
    definition.setTag(_T("TAG"));
    definition.setFieldLength(12);
    // The four flags alternate between false and true, so that two neighbouring ones exchanged on
    // the way would be noticed.
    definition.setInvisible(false);
    definition.setConstant(true);
    definition.setVerifiable(false);
    definition.setPreset(true);
#ifndef KV_SERVER_FAMILY
    definition.setPrompt(_T("ask"));
#endif
    // No record is passed, so what comes back stands alone, outside the kit database.
    OdSmartPtr<OdDbText> written = texts.GetOdEntity(&text, nullptr);
    OdSmartPtr<OdDbAttributeDefinition> writtenDef = definitions.GetOdEntity(&definition, nullptr);
    for (OdDbText* od : {written.get(), static_cast<OdDbText*>(writtenDef.get())}) {
      ASSERT_NE(od, nullptr);
      EXPECT_EQ(od->height(), c.wantHeight);
      // Compared exactly: an accepted angle has to arrive unchanged, and a replaced one is plainly
      // 0.
      EXPECT_EQ(od->oblique(), c.wantOblique);
      EXPECT_EQ(od->textString().utf8(), "abc");
      EXPECT_DOUBLE_EQ(od->widthFactor(), 0.7);
      EXPECT_DOUBLE_EQ(od->rotation(), 0.25);
      EXPECT_EQ(od->position().y, 2.0);
      // The kit keeps the points in the object system looking from -Z: world x 4 is -4 there.
      EXPECT_EQ(od->alignmentPoint().x, -4.0);
      EXPECT_EQ(od->textStyle(), odDb->getTextStyleStandardId());
      EXPECT_TRUE(od->isMirroredInX());
      EXPECT_FALSE(od->isMirroredInY());
      EXPECT_DOUBLE_EQ(od->thickness(), 1.5);
      EXPECT_EQ(od->normal().z, -1.0);
    }
    EXPECT_EQ(writtenDef->tag().utf8(), "TAG");
    EXPECT_EQ(writtenDef->fieldLength(), 12);
    EXPECT_FALSE(writtenDef->isInvisible());
    EXPECT_TRUE(writtenDef->isConstant());
    EXPECT_FALSE(writtenDef->isVerifiable());
    EXPECT_TRUE(writtenDef->isPreset());
#ifndef KV_SERVER_FAMILY
    EXPECT_EQ(writtenDef->prompt().utf8(), "ask");
#endif
  }
}

// Compares two ways to one result: the creator's position for a text never aligned, and the
// position the CAD API computes when the same text is closed. That makes the order in the loop
// essential: write first, close afterwards.
TEST_F(CreatorTexts, WritingAlignsCentredAndTopTextsThatWereNeverAligned) {
  bridgetest::FontManagerScope fonts;
  struct Case {
    QyDb::TextHorzMode horizontal;
    QyDb::TextVertMode vertical;
    bool samePoints;
    bool aligned;  // the kit gets the CAD API's own position
  };
  // Only a text whose two points coincide, and which is centred or top-aligned, gets a computed
  // position. With different points it counts as aligned already. Left on the baseline, right and
  // middle texts are written with the points they have.
  const Case cases[] = {
      {QyDb::kTextCenter, QyDb::kTextBase, true, true},
      {QyDb::kTextLeft, QyDb::kTextTop, true, true},
      {QyDb::kTextCenter, QyDb::kTextBase, false, false},
      {QyDb::kTextLeft, QyDb::kTextBase, true, false},
      {QyDb::kTextRight, QyDb::kTextBase, true, false},
      {QyDb::kTextMid, QyDb::kTextVertMid, true, false},
  };
  KvOptDatabase writer(odDb.get(), qyDb.get());
  writer.setWriting();
  OdStaticRxObject<CreatorText> texts;
  texts.m_pConverter = &writer;
  // Open for write, because the creator appends the texts to it.
  OdDbBlockTableRecordPtr kitSpace = odDb->getModelSpaceId().safeOpenObject(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.horizontal << "/" << c.vertical << " " << c.samePoints);
    QyDbBlockTableRecord* space = OpenModelSpace();
    ASSERT_NE(space, nullptr);
    auto* text = new QyDbText();
    text->setTextString(_T("ALIGN ME"));
    text->setHeight(2.0);
    const QyGePoint3d point(10, 20, 0);
    text->setPosition(point);
    // In the unaligned cases the alignment point equals the position (10, 20); otherwise it lies
    // 20 further along x.
    text->setAlignmentPoint(c.samePoints ? point : QyGePoint3d(30, 20, 0));
    text->setHorizontalMode(c.horizontal);
    text->setVerticalMode(c.vertical);
    QyDbObjectId id;
    ASSERT_EQ(space->appendAcDbEntity(id, text), Qycore::eOk);
    space->close();
    // Taken while the text is still open, since closing it may move its points. These are the
    // values the kit is compared with.
    const QyGePoint3d position = text->position();
    const QyGePoint3d alignment = text->alignmentPoint();

    texts.m_bAppended = false;
    OdSmartPtr<OdDbText> written = texts.GetOdEntity(text, kitSpace.get());
    ASSERT_FALSE(written.isNull());
    // The text is in the kit database under its own handle at once.
    EXPECT_TRUE(texts.m_bAppended);
    QyDbHandle handle;
    text->getAcDbHandle(handle);
    EXPECT_EQ(written->handle().value(), (uint64_t{handle.high()} << 32) | handle.low());
    EXPECT_EQ(written->ownerId(), kitSpace->objectId());
    EXPECT_DOUBLE_EQ(written->height(), 2.0);

    // Closing aligns the QyDb text the way the CAD API does.
    text->close();
    QyDbObject* opened = nullptr;
    ASSERT_EQ(Kv::qydbOpenQyDbObject(opened, id, QyDb::kForRead), Qycore::eOk);
    const QyGePoint3d computed = QyDbText::cast(opened)->position();
    opened->close();
    if (c.aligned) {
      // If closing had left the text where it was, a creator that aligned nothing would pass as
      // well.
      ASSERT_FALSE(computed.isEqualTo(position)) << "the alignment moved nothing";
      // Both positions are computed, so a tiny difference is allowed. The alignment point below is
      // only copied and has to be exact.
      EXPECT_NEAR(written->position().x, computed.x, 1e-9);
      EXPECT_NEAR(written->position().y, computed.y, 1e-9);
      EXPECT_EQ(written->alignmentPoint().x, position.x);
      EXPECT_EQ(written->alignmentPoint().y, position.y);
    } else {
      // Both points arrive exactly as they were before the close, whatever closing then did to the
      // QyDb text.
      EXPECT_EQ(written->position().x, position.x);
      EXPECT_EQ(written->position().y, position.y);
      EXPECT_EQ(written->alignmentPoint().x, alignment.x);
      EXPECT_EQ(written->alignmentPoint().y, alignment.y);
    }
  }
}

TEST_F(CreatorTexts, RegistryPairsTextsAndDefinitionsWithTheirCreators) {
  {
    KvOptDatabase reader(odDb.get(), qyDb.get());
    reader.setReadFlags(0x4000);
    ProtocolExtension handle;
    CEntityCreators::create(handle, &reader);
    EntityCreator* text = CEntityCreators::creatorFor(OdDbText::createObject().get());
    // A definition is a text as well, in the kit and in QyDb, so the lookup must find the creator
    // of the more exact class and not stop at the one for texts.
    EntityCreator* definition =
        CEntityCreators::creatorFor(OdDbAttributeDefinition::createObject().get());
    EXPECT_NE(dynamic_cast<CreatorText*>(text), nullptr);
    EXPECT_NE(dynamic_cast<CreatorOdDbAttributeDefinition*>(definition), nullptr);
    // create() hands its converter to the creators, which is why tests that go through the
    // registry do not set it.
    EXPECT_EQ(text->m_pConverter, &reader);
  }
  // The reading registry has ended with its block, so the lookups below can only be answered by
  // the one created for writing.
  KvOptDatabase writer(odDb.get(), qyDb.get());
  writer.setWriting();
  ProtocolExtension handle;
  CEntityCreators::create(handle, &writer);
  QyDbText text;
  QyDbAttributeDefinition definition;
  EXPECT_NE(dynamic_cast<CreatorText*>(handle.m_pRegistry->creatorFor(&text)), nullptr);
  EXPECT_NE(
      dynamic_cast<CreatorOdDbAttributeDefinition*>(handle.m_pRegistry->creatorFor(&definition)),
      nullptr);
}

}  // namespace
