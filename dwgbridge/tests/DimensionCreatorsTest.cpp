// The dimension creators both ways: every kind the kit's DXF reader read becomes the CAD API
// dimension of its class and comes back from a write and a saved file with every filed field;
// blocks and styles go through the maps; arc length dimensions keep their arc and symbol;
// nothing is overridden for want of a font; and ezdxf reads a jogged radial dimension we
// write.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "base/core/KvNumeric.h"
#include "cadapi/database/KvArxGuards.h"
#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDimStyleTable.h"
#include "cadapi/database/QyDbTextStyleTable.h"
#include "cadapi/dimension/QyDbAlignedDimension.h"
#include "cadapi/dimension/QyDbArcDimension.h"
#include "cadapi/dimension/QyDbOrdinateDimension.h"
#include "cadapi/dimension/QyDbRadialDimensionLarge.h"
#include "dwgbridge/converter/KvOptDatabase.h"
#include "dwgbridge/creators/CreatorOdDbAlignedDimension.h"
#include "dwgbridge/creators/CreatorOdDbArcDimension.h"
#include "dwgbridge/creators/CreatorOdDbOrdinateDimension.h"
#include "dwgbridge/creators/CreatorOdDbRadialDimensionLarge.h"
#include "dwgbridge/sdk/OdDbDimension.h"
#include "dwgbridge/tests/CreatorTestSupport.h"
#include "dwgbridge/values/KvOdText.h"
#include "platform/testing/TempFolder.h"

namespace {

using bridgetest::CreatorTest;

// Also the tolerance handed to the comparison of filed fields, for lengths and angles alike.
constexpr double kTol = 1e-9;

// A DXF entity of the dimension kinds: the shared part with the type group and the points of
// the kind in its own part.
std::string Dim(const std::string& name, int type, const std::string& own,
                const std::string& shared, const std::string& part) {
  // The groups that all kinds share are fixed here, and the tests count on them: 53 is a text
  // rotation of 30 degrees, 71 and 72 are the attachment and the line spacing style, both 2. The
  // block *D9 is named although the text defines no such block. The order matters: a group number
  // belongs to the subclass marker before it, so the kind's own part must come last.
  return "0\n" + name +
         "\n8\n0\n100\nAcDbEntity\n100\nAcDbDimension\n2\n*D9\n10\n1\n20\n2\n30\n0\n"
         "11\n20\n21\n21\n31\n0\n12\n0.5\n22\n0.25\n32\n0\n70\n" +
         std::to_string(type) + "\n71\n2\n72\n2\n41\n1.5\n53\n30\n51\n10\n" + shared +
         "3\nStandard\n100\n" + own + "\n" + part;
}
// Two points, 3,4,0 and 5,6,0, in the groups 13 and 14 that several kinds have in common.
const char* const kThree = "13\n3\n23\n4\n33\n0\n14\n5\n24\n6\n34\n0\n";

struct KindCase {
  // Shown in the trace of a failure, which matters where two rows share one class, as the ordinate
  // ones do.
  const char* name;
  std::string dxf;
  // The class name the CAD API entity must report about itself.
  const char* qyClass;
};

std::vector<KindCase> Kinds() {
  // The type number is a kind plus flags. 33 is 32 + 1; 160 is 128 + 32 + 0, a rotated dimension
  // with text placed by the user; 102 is 64 + 32 + 6, an ordinate along X, and 38 the same without
  // the 64. The arc length row uses 40, 41, 70 and 71 again in its own part, where they mean other
  // things: its 41 is 2.5 while the shared one stays 1.5.
  return {
      {"aligned", Dim("DIMENSION", 33, "AcDbAlignedDimension", "1\n<> mm\n52\n15\n", kThree),
       "QyDbAlignedDimension"},
      {"rotated",
       Dim("DIMENSION", 160, "AcDbAlignedDimension", "",
           std::string(kThree) + "50\n45\n100\nAcDbRotatedDimension\n"),
       "QyDbRotatedDimension"},
      {"2-line angular",
       Dim("DIMENSION", 34, "AcDb2LineAngularDimension", "",
           std::string(kThree) + "15\n7\n25\n8\n35\n0\n16\n9\n26\n10\n36\n0\n"),
       "QyDb2LineAngularDimension"},
      {"diametric",
       Dim("DIMENSION", 35, "AcDbDiametricDimension", "", "15\n7\n25\n8\n35\n0\n40\n1.25\n"),
       "QyDbDiametricDimension"},
      {"radial", Dim("DIMENSION", 36, "AcDbRadialDimension", "", "15\n7\n25\n8\n35\n0\n40\n2\n"),
       "QyDbRadialDimension"},
      {"3-point angular",
       Dim("DIMENSION", 37, "AcDb3PointAngularDimension", "",
           std::string(kThree) + "15\n7\n25\n8\n35\n0\n"),
       "QyDb3PointAngularDimension"},
      {"ordinate along X", Dim("DIMENSION", 102, "AcDbOrdinateDimension", "", kThree),
       "QyDbOrdinateDimension"},
      {"ordinate along Y", Dim("DIMENSION", 38, "AcDbOrdinateDimension", "", kThree),
       "QyDbOrdinateDimension"},
      {"arc length",
       Dim("ARC_DIMENSION", 37, "AcDbArcDimension", "",
           std::string(kThree) +
               "15\n7\n25\n8\n35\n0\n40\n0.5\n41\n2.5\n70\n1\n71\n1\n16\n9\n26\n10\n36\n0\n"
               "17\n11\n27\n12\n37\n0\n"),
       "QyDbArcDimension"},
      {"jogged radial",
       Dim("LARGE_RADIAL_DIMENSION", 41, "AcDbRadialDimensionLarge", "",
           std::string(kThree) + "15\n7\n25\n8\n35\n0\n40\n0.75\n"),
       "QyDbRadialDimensionLarge"},
  };
}

// Every filed field of the two kit dimensions is the same, with the type flags.
void ExpectSameFields(const OdDbDimension& a, const OdDbDimension& b) {
  // A class mismatch ends just that call, so the flags below are compared in any case.
  bridgetest::ExpectSameFiledFields(a, b, kTol);
  EXPECT_EQ(a.typeFlags(), b.typeFlags());
  // The text position is asked separately, since bit 128 of the flags decides whether the text
  // sits at its default place.
  EXPECT_EQ(a.isUsingDefaultTextPosition(), b.isUsingDefaultTextPosition());
}

class DimensionCreators : public CreatorTest {
 protected:
  // Adds an empty block with the name to the CAD API database and gives its id, for a test to
  // enter in the converter's maps.
  QyDbObjectId AddQyBlock(LPCTSTR name) {
    QyDbSymbolTable* table = nullptr;
    qyDb->getBlockTable(table, QyDb::kForWrite);
    auto* record = new QyDbBlockTableRecord();
    record->setName(name);
    QyDbObjectId id;
    EXPECT_EQ(table->add(id, record), Qycore::eOk);
    // Once added, the record belongs to the database and is closed, not deleted. Record and table
    // were open for writing, and leaving them so would stand in the way of later opens.
    record->close();
    table->close();
    return id;
  }
  // The kit's counterpart of the function above; smart pointers hold table and record here, so
  // there is nothing to close by hand.
  OdDbObjectId AddOdBlock(const char* name) {
    OdDbBlockTablePtr blocks = odDb->getBlockTableId().safeOpenObject(true);
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
    block->setName(name);
    return blocks->add(block.get());
  }
  // Appends the entity to the QyDb model space, which gives it a handle; stays open.
  void AppendQy(QyDbEntity* entity) {
    QyDbObject* opened = nullptr;
    ASSERT_EQ(Kv::qydbOpenQyDbObject(opened, qyDb->modelSpace(), QyDb::kForWrite), Qycore::eOk);
    auto* space = QyDbBlockTableRecord::cast(opened);
    QyDbObjectId id;
    ASSERT_EQ(space->appendAcDbEntity(id, entity), Qycore::eOk);
    space->close();
  }
};

TEST_F(DimensionCreators, EveryKindCrossesToItsClassAndBackWithEveryFiledField) {
  // Every kind takes the same path: parsed, read, written, saved and parsed again. The kit
  // database is not emptied between rounds, and SaveAndReread picks the newest entity.
  for (const KindCase& kind : Kinds()) {
    SCOPED_TRACE(kind.name);
    OdDbEntityPtr read = ReadEntity(kind.dxf);
    auto* original = OdDbDimension::cast(read.get());
    ASSERT_NE(original, nullptr);
    std::unique_ptr<QyDbEntity> qy = Read(original);
    ASSERT_NE(qy, nullptr);
    // The exact class is compared by name; the cast below would accept any dimension.
    EXPECT_EQ(KvOdText::ToUtf8(qy->isA()->name()), kind.qyClass);
    auto* dim = QyDbDimension::cast(qy.get());
    ASSERT_NE(dim, nullptr);
    // The block was not converted: the null id, and the conversion goes on.
    EXPECT_TRUE(dim->dimBlockId().isNull());
    // Bit 128 marks text placed by the user. The rotated row, with 160, must therefore report
    // false and the aligned row, with 33, true.
    EXPECT_EQ(dim->isUsingDefaultTextPosition(), (original->typeFlags() & 128) == 0);
    // These come from the groups that Dim writes for all kinds: 30 degrees is pi/6, attachment 2
    // is top centre and spacing style 2 is exact.
    EXPECT_NEAR(dim->textRotation(), KvBase::kPI / 6, kTol);
    EXPECT_EQ(dim->textAttachment(), QyDbMText::kTopCenter);
    EXPECT_EQ(dim->textLineSpacingStyle(), QyDb::kExactly);
    OdSmartPtr<OdDbEntity> written = Write(qy.get());
    ASSERT_FALSE(written.isNull());
    OdDbEntityPtr saved = SaveAndReread(written.get());
    ASSERT_FALSE(saved.isNull());
    auto* back = OdDbDimension::cast(saved.get());
    ASSERT_NE(back, nullptr);
    // The block name goes nowhere without the map; everything else comes back.
    ExpectSameFields(*original, *back);
  }
}

// The text attachment and line spacing style the file gives arrive when they name a value, and
// as the file's defaults (middle centre, at least) when they name none.
TEST_F(DimensionCreators, TextAttachmentsAndSpacingStylesOutsideTheirValuesArriveAsDefaults) {
  const std::string dxf = Kinds().front().dxf;
  // The pattern starts and ends with a line break, so it matches whole lines and not a 71 inside
  // some other number.
  const std::string groups = "\n71\n2\n72\n2\n";
  // Were the pattern missing, replace would throw for a position outside the text; the assertion
  // gives the clearer failure.
  ASSERT_NE(dxf.find(groups), std::string::npos);
  // Both groups get the same number. The choice covers the two ends of a 16-bit value and the
  // edges of each range: 0 and 10 lie just outside the attachments 1 to 9. With 5 the attachment
  // stays 5 while the spacing style, which knows 1 and 2, falls back to 1; with 0 the results are
  // 5 and 1.
  for (int number : {-32768, 0, 1, 2, 5, 9, 10, 32767}) {
    SCOPED_TRACE(number);
    // A fresh copy for each number, because the pattern is gone once it has been replaced.
    std::string text = dxf;
    text.replace(text.find(groups), groups.size(),
                 "\n71\n" + std::to_string(number) + "\n72\n" + std::to_string(number) + "\n");
    OdDbEntityPtr read = ReadEntity(text);
    ASSERT_NE(OdDbDimension::cast(read.get()), nullptr);
    std::unique_ptr<QyDbEntity> qy = Read(read.get());
    auto* dim = QyDbDimension::cast(qy.get());
    ASSERT_NE(dim, nullptr);
    EXPECT_EQ(static_cast<int>(dim->textAttachment()), number >= 1 && number <= 9 ? number : 5);
    EXPECT_EQ(static_cast<int>(dim->textLineSpacingStyle()),
              number >= 1 && number <= 2 ? number : 1);
  }
}

TEST_F(DimensionCreators, BlocksAndStylesGoThroughTheMapsAndTheWrittenDimensionIsListed) {
  // Block and style are made by hand in both databases and paired in the maps below, so the test
  // needs no conversion of tables.
  const QyDbObjectId qyBlock = AddQyBlock(_T("*D1"));
  const OdDbObjectId odBlock = AddOdBlock("*D1");
  OdDbDimStyleTableRecordPtr odStyle = OdDbDimStyleTableRecord::createObject();
  odStyle->setName("ISO");
  const OdDbObjectId odStyleId =
      OdDbSymbolTablePtr(odDb->getDimStyleTableId().safeOpenObject(true))->add(odStyle.get());
  QyDbSymbolTable* styles = nullptr;
  qyDb->getDimStyleTable(styles, QyDb::kForWrite);
  auto* qyStyle = new QyDbDimStyleTableRecord();
  qyStyle->setName(_T("ISO"));
  QyDbObjectId qyStyleId;
  // The id is filled in by the add and stands for the style in both maps, so the add must succeed
  // before anything else is tried.
  ASSERT_EQ(styles->add(qyStyleId, qyStyle), Qycore::eOk);
  qyStyle->close();
  styles->close();

  // Reading: the kit dimension's block and style become the recorded QyDb ones; the empty
  // text stays empty.
  OdDbAlignedDimensionPtr od = OdDbAlignedDimension::createObject();
  od->setDimBlockId(odBlock);
  od->setDimensionStyle(odStyleId);
  OdDbBlockTableRecordPtr(odDb->getModelSpaceId().safeOpenObject(true))->appendOdDbEntity(od.get());
  KvOptDatabase reader(odDb.get(), qyDb.get());
  // The reading maps lead from kit ids to CAD API ids. The writer below is a separate converter
  // with maps of its own, entered in the opposite direction.
  reader.blocks().recordOd2Qy(odBlock, qyBlock);
  reader.dimStyles().recordOd2Qy(odStyleId, qyStyleId);
  OdStaticRxObject<CreatorOdDbAlignedDimension> readCreator;
  // No registry is set up here, so the creator gets its converter by hand.
  readCreator.m_pConverter = &reader;
  std::unique_ptr<QyDbEntity> qy(readCreator.GetKvEntity(od.get(), nullptr));
  auto* dim = QyDbAlignedDimension::cast(qy.get());
  ASSERT_NE(dim, nullptr);
  EXPECT_EQ(dim->dimBlockId(), qyBlock);
  EXPECT_EQ(dim->dimensionStyle(), qyStyleId);
  EXPECT_EQ(dim->dimensionText(), CString());

  // Writing: the other way, appended under the QyDb handle and listed for the write road.
  dim->setDimensionText(_T(""));
  // The dimension needs a handle before it is written, as the kit entity is to take over the same
  // one.
  AppendQy(dim);
  QyDbDimension* open = dim;
  // The database owns the dimension after the append; keeping it in the unique_ptr would delete it
  // a second time.
  qy.release();
  KvOptDatabase writer(odDb.get(), qyDb.get());
  writer.setWriting();
  writer.blocks().recordQy2Od(qyBlock, odBlock);
  writer.dimStyles().recordQy2Od(qyStyleId, odStyleId);
  OdStaticRxObject<CreatorOdDbAlignedDimension> writeCreator;
  writeCreator.m_pConverter = &writer;
  OdDbBlockTableRecordPtr space = odDb->getModelSpaceId().safeOpenObject(true);
  // Passing the block record makes the creator append the entity itself, unlike the fixture's
  // Write, which passes none.
  OdSmartPtr<OdDbEntity> written = writeCreator.GetOdEntity(open, space.get());
  QyDbHandle handle;
  // Taken while the dimension is still open, since the pointer must not be used after the close.
  open->getAcDbHandle(handle);
  open->close();
  auto* kit = OdDbAlignedDimension::cast(written.get());
  ASSERT_NE(kit, nullptr);
  EXPECT_EQ(kit->dimBlockId(), odBlock);
  EXPECT_EQ(kit->dimensionStyle(), odStyleId);
  EXPECT_TRUE(kit->dimensionText().isEmpty());
  EXPECT_TRUE(writeCreator.m_bAppended);
  EXPECT_EQ(kit->ownerId(), odDb->getModelSpaceId());
  // The CAD API keeps a handle as two 32-bit halves and the kit as one 64-bit number: halves 1 and
  // 2 make 0x100000002. The upper half is widened first, because a 32-bit value cannot be shifted
  // by 32.
  EXPECT_EQ(kit->handle().value(), (uint64_t{handle.high()} << 32) | handle.low());
  // Exactly one entry: the dimension must be listed, and not twice.
  ASSERT_EQ(writer.dimensionIds().size(), 1u);
  EXPECT_EQ(writer.dimensionIds()[0], kit->objectId());
}

TEST_F(DimensionCreators, ArcLengthDimensionsKeepTheirArcParametersAndSymbolBothWays) {
  // Written without them the kit kept its defaults and the saved arc lost its extent.
  QyDbArcDimension qy;
  qy.setCenterPoint(QyGePoint3d(0, 0, 0));
  qy.setXLine1Point(QyGePoint3d(10, 0, 0));
  qy.setXLine2Point(QyGePoint3d(0, 10, 0));
  qy.setArcPoint(QyGePoint3d(9, 9, 0));
  qy.setIsPartial(true);
  // The two parameters differ from each other, so exchanged ends would be noticed.
  qy.setArcStartParam(0.25);
  qy.setArcEndParam(1.25);
  qy.setHasLeader(true);
  qy.setArcSymbolType(1);
  OdSmartPtr<OdDbEntity> written = Write(&qy);
  auto* kit = OdDbArcDimension::cast(written.get());
  ASSERT_NE(kit, nullptr);
  EXPECT_DOUBLE_EQ(kit->arcStartParam(), 0.25);
  EXPECT_DOUBLE_EQ(kit->arcEndParam(), 1.25);
  EXPECT_EQ(kit->arcSymbolType(), 1);
  EXPECT_TRUE(kit->isPartial());
  EXPECT_TRUE(kit->hasLeader());
  OdDbEntityPtr saved = SaveAndReread(written.get());
  // The second half starts from the saved file, so a value must survive the write, the DXF text
  // and the read to get here.
  std::unique_ptr<QyDbEntity> back = Read(saved.get());
  auto* arc = QyDbArcDimension::cast(back.get());
  ASSERT_NE(arc, nullptr);
  EXPECT_DOUBLE_EQ(arc->arcStartParam(), 0.25);
  EXPECT_DOUBLE_EQ(arc->arcEndParam(), 1.25);
  EXPECT_EQ(arc->arcSymbolType(), 1);
  EXPECT_NEAR(arc->arcPoint().x, 9.0, kTol);
}

TEST_F(DimensionCreators, AFangSongTextStyleOverridesNothingWhateverFontsTheMachineHas) {
  // A style whose text style uses the face in another letter case: the saved dimension must
  // not get a DIMSCALE of its own, which would rescale it for every reader of the file.
  QyDbSymbolTable* textStyles = nullptr;
  qyDb->getTextStyleTable(textStyles, QyDb::kForWrite);
  auto* fang = new QyDbTextStyleTableRecord();
  fang->setName(_T("FANG"));
  fang->setFont(_T("fangsong_GB2312"), false, false, 134, 0);
  QyDbObjectId fangId;
  ASSERT_EQ(textStyles->add(fangId, fang), Qycore::eOk);
  fang->close();
  textStyles->close();
  QyDbSymbolTable* styles = nullptr;
  qyDb->getDimStyleTable(styles, QyDb::kForWrite);
  auto* style = new QyDbDimStyleTableRecord();
  style->setName(_T("FS"));
  // The style refers to the text style by id, which is why the text style had to be added first.
  style->setDimtxsty(fangId);
  style->setDimscale(40.0);
  QyDbObjectId styleId;
  ASSERT_EQ(styles->add(styleId, style), Qycore::eOk);
  style->close();
  styles->close();
  OdDbDimStyleTableRecordPtr odStyle = OdDbDimStyleTableRecord::createObject();
  odStyle->setName("FS");
  // Both styles have the scale 40, so the dimension needs no value of its own to come out the
  // same.
  odStyle->setDimscale(40.0);
  const OdDbObjectId odStyleId =
      OdDbSymbolTablePtr(odDb->getDimStyleTableId().safeOpenObject(true))->add(odStyle.get());

  auto* qy = new QyDbAlignedDimension();
  qy->setDimensionStyle(styleId);
  AppendQy(qy);
  KvOptDatabase writer(odDb.get(), qyDb.get());
  writer.setWriting();
  // Pairs the two styles; the scale checked at the end is the one this kit style holds.
  writer.dimStyles().recordQy2Od(styleId, odStyleId);
  OdStaticRxObject<CreatorOdDbAlignedDimension> creator;
  creator.m_pConverter = &writer;
  OdDbBlockTableRecordPtr space = odDb->getModelSpaceId().safeOpenObject(true);
  OdSmartPtr<OdDbEntity> written = creator.GetOdEntity(qy, space.get());
  qy->close();
  auto* kit = OdDbDimension::cast(written.get());
  ASSERT_NE(kit, nullptr);
  // The 40 here is the group code of DIMSCALE and has nothing to do with the scale value, which
  // happens to be 40 too.
  EXPECT_FALSE(kit->hasDimVarOverride(40));
  // With no override on the dimension, the scale reported is the style's.
  EXPECT_DOUBLE_EQ(kit->dimscale(), 40.0);
}

TEST_F(DimensionCreators, OrdinateAxesGoAsReportedAndNeitherKeepsTheKitsDefault) {
  struct Case {
    const char* name;
    int axis;  // 0 neither, 1 X, 2 Y
    // What the kit must say about the X axis; its answer about Y is expected to be the opposite.
    bool kitX;
  } cases[] = {{"neither", 0, false}, {"X", 1, true}, {"Y", 2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QyDbOrdinateDimension qy;
    // Case 0 calls neither function, so the source reports no axis and the kit's default, Y, has
    // to stand.
    if (c.axis == 1) qy.useXAxis();
    if (c.axis == 2) qy.useYAxis();
    OdSmartPtr<OdDbEntity> written = Write(&qy);
    auto* kit = OdDbOrdinateDimension::cast(written.get());
    ASSERT_NE(kit, nullptr);
    EXPECT_EQ(kit->isUsingXAxis(), c.kitX);
    // Asked as well as X, so that an entity claiming both axes or none would fail.
    EXPECT_EQ(kit->isUsingYAxis(), !c.kitX);
  }
}

TEST_F(DimensionCreators, EzdxfReadsBackAJoggedRadialDimensionWeWrite) {
  if (!bridgetest::HaveEzdxf())
    GTEST_SKIP() << "python3-ezdxf is not installed (scripts/setup.sh installs it)";
  // The block is needed on both sides and in the map: its name is the first thing the expected
  // output shows.
  const QyDbObjectId qyBlock = AddQyBlock(_T("*D1"));
  const OdDbObjectId odBlock = AddOdBlock("*D1");
  auto* qy = new QyDbRadialDimensionLarge();
  qy->setDimBlockId(qyBlock);
  // All the points differ, so two of them exchanged on the way would change the printed line.
  qy->setCenter(QyGePoint3d(1, 2, 0));
  qy->setChordPoint(QyGePoint3d(6, 2, 0));
  qy->setOverrideCenter(QyGePoint3d(8, 8, 0));
  qy->setJogPoint(QyGePoint3d(7, 5, 0));
  qy->setJogAngle(0.75);
  qy->setTextPosition(QyGePoint3d(7.5, 6, 0));
  qy->setDimensionText(_T("R<>"));
  AppendQy(qy);
  KvOptDatabase writer(odDb.get(), qyDb.get());
  writer.setWriting();
  writer.blocks().recordQy2Od(qyBlock, odBlock);
  OdStaticRxObject<CreatorOdDbRadialDimensionLarge> creator;
  creator.m_pConverter = &writer;
  OdDbBlockTableRecordPtr space = odDb->getModelSpaceId().safeOpenObject(true);
  OdSmartPtr<OdDbEntity> written = creator.GetOdEntity(qy, space.get());
  qy->close();
  ASSERT_FALSE(written.isNull());
  // The folder has to outlive the Python run, which opens the file by its path.
  kvtest::TempFolder folder("dwgbridge-dim");
  const std::string path = folder.File("jogged.dxf");
  odDb->writeFile(OdString(path), OdDb::kDxf, OdDb::kDHL_1027);
  // The script stops at its assertion if the audit finds an error or mends something; it then
  // prints no dimension and the comparison below fails.
  const std::string out = bridgetest::RunPython(
      "import ezdxf\n"
      "doc = ezdxf.readfile(\"" +
      path +
      "\")\n"
      "auditor = doc.audit()\n"
      "assert not auditor.has_errors and not auditor.fixes\n"
      "for e in doc.modelspace().query(\"LARGE_RADIAL_DIMENSION\"):\n"
      "    d = e.dxf\n"
      "    print(d.geometry, d.text, tuple(d.defpoint), tuple(d.chord_point),\n"
      "          tuple(d.override_center), tuple(d.jog_point), d.unknown2, "
      "tuple(d.text_midpoint))\n");
  // The fields are printed in a fixed order: block, text, centre, chord point, override centre,
  // jog point, angle and text position. The 0.75 is the jog angle set above, which ezdxf hands out
  // under the name unknown2.
  EXPECT_EQ(out,
            "*D1 R<> (1.0, 2.0, 0.0) (6.0, 2.0, 0.0) (8.0, 8.0, 0.0) (7.0, 5.0, 0.0) 0.75 "
            "(7.5, 6.0, 0.0)\n");
}

}  // namespace
