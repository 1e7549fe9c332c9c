// Header variables between the kit and the QyDb table: every variable of the list known to
// the kit's table, reals that stay reals, ids through the maps (DIMSTYLE written), LUPREC's
// fallback, a refused value that costs no other variable, PLIMCHECK from LIMCHECK, and the
// kit's typed access and code-page table.
#include "dwgbridge/tables/KvOptSysVar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <set>
#include <utility>
#include <string>
#include <vector>

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/runtime/KvDabebaseSystemVariable.h"
#include "dwgbridge/converter/KvOptDatabase.h"
#include "dwgbridge/sdk/OdDbDatabase.h"
#include "dwgbridge/sdk/OdDbLayout.h"
#include "dwgbridge/sdk/OdDbSymbolTables.h"
#include "dwgbridge/sdk/OdDbWipeoutVariables.h"
#include "dwgbridge/sdk/OdStreamBuf.h"
#include "dwgbridge/tests/BridgeTestSupport.h"
#include "dwgbridge/values/KvOdText.h"
#include "platform/testing/TempFolder.h"
#include "platform/win/Debug.h"

namespace {

using bridgetest::BridgeTest;

class SysVarTransfer : public BridgeTest {
 protected:
  KvDabebaseSystemVariable& qyVars() { return qyDb->imp()->SysVar(); }
};

TEST(SysVarList, EveryVariableIsInTheKitsTableOnce) {
  int count = 0;
  const KvOptSysVar::Variable* rows = KvOptSysVar::variables(count);
  std::size_t kitCount = 0;
  const OdDbHeaderVarDef* kit = OdDbHeaderVars::all(kitCount);
  // The kit's table lists the same variables in the transfer order; CTAB is the one the kit
  // keeps as its current layout, not as a header variable.
  ASSERT_EQ(static_cast<std::size_t>(count), kitCount + 1);
  EXPECT_GT(count, 200);
  std::set<std::string> names;
  std::size_t k = 0;
  for (int i = 0; i < count; ++i) {
    EXPECT_TRUE(names.insert(rows[i].name).second) << rows[i].name;
    if (rows[i].kind == KvOptSysVar::Kind::kCurrentLayout) {
      EXPECT_EQ(std::string(rows[i].name), "CTAB");
      EXPECT_EQ(OdDbHeaderVars::find(rows[i].name), nullptr);
      continue;
    }
    ASSERT_LT(k, kitCount);
    EXPECT_EQ(std::string(rows[i].name), kit[k++].name);
    EXPECT_NE(OdDbHeaderVars::find(rows[i].name), nullptr) << rows[i].name;
  }
}

TEST(SysVarList, KitAccessByNameChecksKindAndRange) {
  OdDbDatabasePtr db(new OdDbDatabase(&bridgetest::Services()));
  EXPECT_EQ(db->getHeaderInt("dimtad"), 1);  // the table's default, case not minded
  db->setHeaderInt("DIMTAD", 3);
  EXPECT_EQ(db->getSysVar("$DIMTAD")->getInt16(), 3);
  EXPECT_THROW(db->setHeaderInt("DIMTAD", 9), OdError);
  EXPECT_EQ(db->getHeaderInt("DIMTAD"), 3);
  EXPECT_THROW(db->setHeaderReal("DIMTAD", 1.0), OdError);  // another kind
  EXPECT_THROW(db->getHeaderInt("NOSUCHVAR"), OdError);
  EXPECT_THROW(db->setHeaderReal("DIMSCALE", std::nan("")), OdError);
  // The kit-only variables have no DXF name and stay out of the header chains.
  db->setHeaderReal("FACETRES", 2.5);
  EXPECT_EQ(db->getHeaderReal("FACETRES"), 2.5);
  EXPECT_TRUE(db->getSysVar("$FACETRES").isNull());
  db->setHeaderPoint("P_EXTMIN", OdGePoint3d(1, 2, 3));
  EXPECT_EQ(db->getSysVar("$PEXTMIN")->getPoint3d().z, 3.0);
  // Names resolve to records; a record of another table is refused.
  db->setHeaderId("CLAYER", db->getLayerZeroId());
  EXPECT_EQ(db->getHeaderText("CLAYER").utf8(), "0");
  EXPECT_EQ(db->getHeaderId("CLAYER"), db->getLayerZeroId());
  EXPECT_THROW(db->setHeaderId("CELTYPE", db->getLayerZeroId()), OdError);
}

TEST(SysVarList, AFileValueOfAnotherKindReadsAsTheDefault) {
  const std::string dxf =
      "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n"
      "  9\n$DIMTAD\n  1\nabove\n  9\n$LIMMAX\n 40\n3.5\n  9\n$PROJECTNAME\n 70\n4\n"
      "  9\n$DIMSCALE\n 40\n2.5\n  0\nENDSEC\n  0\nEOF\n";
  OdDbDatabasePtr db = bridgetest::ReadDxf(dxf);
  EXPECT_EQ(db->getHeaderInt("DIMTAD"), 1);
  EXPECT_EQ(db->getHeaderPoint("LIMMAX").x, 420.0);
  EXPECT_EQ(db->getHeaderText("PROJECTNAME").utf8(), "");
  EXPECT_EQ(db->getHeaderReal("DIMSCALE"), 2.5);
}

TEST(SysVarList, CodePageNamesGoBothWaysAndAnUnknownOneIsTheFirstEntry) {
  std::size_t count = 0;
  const OdCodePageEntry* entries = OdCodePageTable::all(count);
  ASSERT_GT(count, 1u);
  for (std::size_t i = 0; i < count; ++i)
    EXPECT_EQ(OdCodePageTable::fromName(OdCodePageTable::nameOf(entries[i].codePage)),
              entries[i].codePage);
  EXPECT_EQ(OdCodePageTable::fromName("ansi_936"), 936);
  EXPECT_EQ(OdCodePageTable::fromName("KLINGON"), entries[0].codePage);
  OdDbDatabasePtr db(new OdDbDatabase(&bridgetest::Services()));
  db->setHeaderText("DWGCODEPAGE", "Ansi_950");
  EXPECT_EQ(db->getDWGCODEPAGE(), 950);
  EXPECT_EQ(db->getHeaderText("DWGCODEPAGE").utf8(), "ANSI_950");
}

TEST_F(SysVarTransfer, ValuesOffTheirDefaultsArriveAndGoBack) {
  odDb->setHeaderReal("DIMFXL", 2.75);
  odDb->setHeaderReal("3DDWFPREC", 4.5);
  odDb->setHeaderInt("DIMTAD", 3);
  odDb->setHeaderInt("DIMALTTZ", 3);
  odDb->setHeaderInt("LWDISPLAY", 1);
  odDb->setHeaderInt("USERI5", -7);
  odDb->setHeaderReal("USERR5", 0.125);
  odDb->setHeaderPoint("LIMMAX", OdGePoint3d(100, 50, 0));
  odDb->setHeaderPoint("UCSXDIR", OdGePoint3d(0, 1, 0));
  odDb->setHeaderText("PROJECTNAME", "site");
  odDb->setHeaderInt("PLIMCHECK", 1);
  odDb->setHeaderInt("LIMCHECK", 0);
  KvOptDatabase converter(odDb.get(), qyDb.get());
  ASSERT_TRUE(KvOptSysVar(&converter, &qyVars()).Od2Qy());

  double real = 0;
  ASSERT_TRUE(qyVars().GetSysVar(_T("DIMFXL"), real));
  EXPECT_EQ(real, 2.75);
  ASSERT_TRUE(qyVars().GetSysVar(_T("3DDWFPREC"), real));
  EXPECT_EQ(real, 4.5);
  int value = 0;
  ASSERT_TRUE(qyVars().GetSysVar(_T("DIMTAD"), value));
  EXPECT_EQ(value, 3);
  ASSERT_TRUE(qyVars().GetSysVar(_T("USERI5"), value));
  EXPECT_EQ(value, -7);
  ASSERT_TRUE(qyVars().GetSysVar(_T("LIMCHECK"), value));
  EXPECT_EQ(value, 0);  // the model space's check, not the paper space's
  EXPECT_EQ(CString(qyVars().GetStringSysVar(_T("PROJECTNAME"))), CString(_T("site")));

  // Back into a fresh kit database.
  OdDbDatabasePtr back(new OdDbDatabase(&bridgetest::Services()));
  KvOptDatabase writer(back.get(), qyDb.get());
  writer.setWriting();
  ASSERT_TRUE(KvOptSysVar(&writer, &qyVars()).Qy2Od());
  EXPECT_EQ(back->getHeaderReal("DIMFXL"), 2.75);
  EXPECT_EQ(back->getHeaderReal("3DDWFPREC"), 4.5);
  EXPECT_EQ(back->getHeaderInt("DIMTAD"), 3);
  EXPECT_EQ(back->getHeaderInt("DIMALTTZ"), 3);
  EXPECT_EQ(back->getHeaderInt("LWDISPLAY"), 1);
  EXPECT_EQ(back->getHeaderInt("USERI5"), -7);
  EXPECT_EQ(back->getHeaderReal("USERR5"), 0.125);
  EXPECT_EQ(back->getHeaderPoint("LIMMAX").x, 100.0);
  EXPECT_EQ(back->getHeaderPoint("UCSXDIR").y, 1.0);
  EXPECT_EQ(back->getHeaderText("PROJECTNAME").utf8(), "site");
  EXPECT_EQ(back->getHeaderInt("PLIMCHECK"), 0);  // follows LIMCHECK
}

TEST_F(SysVarTransfer, LuprecOutsideZeroToSevenOrMissingWritesOne) {
  struct Case {
    bool present;
    int value;
    int expected;
  } cases[] = {{true, 8, 1}, {true, -1, 1}, {false, 0, 1}, {true, 0, 0}, {true, 7, 7}};
  for (const Case& c : cases) {
    auto qy = std::make_unique<QyDbDatabase>();
    KvDabebaseSystemVariable& vars = qy->imp()->SysVar();
    {
      KvDabebaseSystemVariableAutoCreateSysVar create(&vars);
      if (c.present) vars.SetSysVar(_T("LUPREC"), int32_t{c.value}, false);
    }
    OdDbDatabasePtr od(new OdDbDatabase(&bridgetest::Services()));
    KvOptDatabase writer(od.get(), qy.get());
    writer.setWriting();
    ASSERT_TRUE(KvOptSysVar(&writer, &vars).Qy2Od());
    EXPECT_EQ(od->getHeaderInt("LUPREC"), c.expected) << c.value;
  }
}

TEST_F(SysVarTransfer, ARefusedValueIsReportedAndTheOthersAreStillWritten) {
  {
    KvDabebaseSystemVariableAutoCreateSysVar create(&qyVars());
    qyVars().SetSysVar(_T("DIMTAD"), int32_t{12}, false);  // outside 0 to 4
    qyVars().SetSysVar(_T("TSTACKALIGN"), int32_t{2}, false);
    qyVars().SetSysVar(_T("DIMTXT"), -1.0);  // negative: refused
    qyVars().SetSysVar(_T("USERR5"), 5.5);
    qyVars().SetSysVar(_T("DIMLWD"), int32_t{25}, false);
  }
  KvOptDatabase writer(odDb.get(), qyDb.get());
  writer.setWriting();
  WinDebugCapture capture;
  ASSERT_TRUE(KvOptSysVar(&writer, &qyVars()).Qy2Od());
  const std::vector<std::string> lines = capture.Lines();
  auto follows = [&](const char* name) {
    for (std::size_t i = 0; i + 1 < lines.size(); ++i)
      if (lines[i] == "SetSysVar Error!" && lines[i + 1] == name) return true;
    return false;
  };
  EXPECT_TRUE(follows("DIMTAD"));
  EXPECT_TRUE(follows("DIMTXT"));
  EXPECT_EQ(odDb->getHeaderInt("DIMTAD"), 1);  // unchanged
  EXPECT_EQ(odDb->getHeaderInt("TSTACKALIGN"), 2);
  EXPECT_EQ(odDb->getHeaderReal("USERR5"), 5.5);
  EXPECT_EQ(odDb->getHeaderInt("DIMLWD"), 25);
}

TEST_F(SysVarTransfer, RecordVariablesTravelThroughTheMapsAndDimstyleIsWritten) {
  const OdDbObjectId odStyle = odDb->findRecord(odDb->getDimStyleTableId(), "Standard");
  const OdDbObjectId odBlock = odDb->getModelSpaceId();
  odDb->setHeaderId("DIMSTYLE", odStyle);
  odDb->setHeaderId("DIMBLK", odBlock);
  KvOptDatabase reader(odDb.get(), qyDb.get());
  // Only the dimension style is mapped: the block stays a null id on the QyDb side.
  const QyDbObjectId qyStyle = qyDb->imp()->dimStyleTableId();
  reader.dimStyles().recordOd2Qy(odStyle, qyStyle);
  ASSERT_TRUE(KvOptSysVar(&reader, &qyVars()).Od2Qy());
  QyDbObjectId id;
  ASSERT_TRUE(qyVars().GetSysVar(_T("DIMSTYLE"), id));
  EXPECT_EQ(id, qyStyle);
  EXPECT_TRUE(!qyVars().GetSysVar(_T("DIMBLK"), id) || id.isNull());

  OdDbDatabasePtr back(new OdDbDatabase(&bridgetest::Services()));
  const OdDbObjectId backStyle = back->findRecord(back->getDimStyleTableId(), "Standard");
  OdDbDimStyleTablePtr styles = back->getDimStyleTableId().safeOpenObject(true);
  OdDbDimStyleTableRecordPtr other = OdDbDimStyleTableRecord::createObject();
  other->setName("Other");
  const OdDbObjectId otherId = styles->add(other.get());
  KvOptDatabase writer(back.get(), qyDb.get());
  writer.setWriting();
  writer.dimStyles().recordQy2Od(qyStyle, otherId);
  ASSERT_TRUE(KvOptSysVar(&writer, &qyVars()).Qy2Od());
  EXPECT_EQ(back->getHeaderId("DIMSTYLE"), otherId);
  EXPECT_NE(back->getHeaderId("DIMSTYLE"), backStyle);
  EXPECT_TRUE(back->getHeaderId("DIMBLK").isNull());  // unchanged
}

// The wipeout frame goes to the header variable and to the wipeout variables object (made
// when missing); reads from version 31 on take the object's flag, older ones the variable.
TEST_F(SysVarTransfer, WipeoutFrameTravelsThroughTheWipeoutVariablesFromVersion31On) {
  {
    KvDabebaseSystemVariableAutoCreateSysVar create(&qyVars());
    qyVars().SetSysVar(_T("WIPEOUTFRAME"), int32_t{0}, false);
  }
  ASSERT_TRUE(OdDbWipeoutVariables::find(odDb.get()).isNull());
  KvOptDatabase writer(odDb.get(), qyDb.get());
  writer.setWriting();
  WinDebugCapture capture;
  ASSERT_TRUE(KvOptSysVar(&writer, &qyVars()).Qy2Od());
  EXPECT_EQ(capture.Text(), "");
  EXPECT_EQ(odDb->getHeaderInt("WIPEOUTFRAME"), 0);
  const OdDbObjectId varsId = OdDbWipeoutVariables::find(odDb.get());
  ASSERT_FALSE(varsId.isNull());
  EXPECT_FALSE(OdDbWipeoutVariablesPtr(varsId.safeOpenObject())->showFrame());

  struct Case {
    int version;
    int expected;
  } cases[] = {{31, 0}, {29, 1}, {23, 1}};
  for (const Case& c : cases) {
    OdMemoryStreamPtr text = OdMemoryStream::createNew();
    odDb->writeFile(text.get(), OdDb::kDxf, c.version);
    const std::string dxf(reinterpret_cast<const char*>(text->data().data()), text->data().size());
    OdDbDatabasePtr read = bridgetest::ReadDxf(dxf);
    ASSERT_FALSE(OdDbWipeoutVariables::find(read.get()).isNull()) << c.version;
    auto qy = std::make_unique<QyDbDatabase>();
    KvOptDatabase reader(read.get(), qy.get());
    ASSERT_TRUE(KvOptSysVar(&reader, &qy->imp()->SysVar()).Od2Qy());
    int value = -1;
    ASSERT_TRUE(qy->imp()->SysVar().GetSysVar(_T("WIPEOUTFRAME"), value));
    EXPECT_EQ(value, c.expected) << c.version;
  }
}

// CTAB is the kit's current layout: read as its translated name, written by making the layout
// of that name current; a name the kit has no layout of changes nothing.
TEST_F(SysVarTransfer, CtabIsTheKitsCurrentLayout) {
  odDb->createLayout("布局2");
  odDb->setCurrentLayout(odDb->findLayoutNamed("布局2"));
  {
    KvOptDatabase reader(odDb.get(), qyDb.get());
    ASSERT_TRUE(KvOptSysVar(&reader, &qyVars()).Od2Qy());
  }
  ASSERT_NE(qyVars().GetStringSysVar(_T("CTAB")), nullptr);
  EXPECT_EQ(CString(qyVars().GetStringSysVar(_T("CTAB"))), CString(_T("Layout2")));

  struct Case {
    const TCHAR* ctab;
    const char* current;  // the kit's current layout afterwards
  } cases[] = {{_T("Layout2"), "Layout2"},
               {_T("Missing"), "Layout2"},
               {_T("Model"), "Model"},
               {_T("Layout1"), "Layout1"}};
  OdDbDatabasePtr out = bridgetest::Services().createDatabase(true);
  out->createLayout("Layout2");
  for (const Case& c : cases) {
    qyVars().SetSysVar(_T("CTAB"), c.ctab);
    KvOptDatabase writer(out.get(), qyDb.get());
    writer.setWriting();
    WinDebugCapture capture;
    ASSERT_TRUE(KvOptSysVar(&writer, &qyVars()).Qy2Od());
    EXPECT_EQ(capture.Text(), "");
    OdDbObjectPtr block = out->getActiveLayoutBTRId().safeOpenObject();
    OdDbObjectPtr layout =
        static_cast<OdDbBlockTableRecord*>(block.get())->getLayoutId().safeOpenObject();
    EXPECT_EQ(static_cast<OdDbLayout*>(layout.get())->getLayoutName().utf8(), c.current)
        << KvOdText::FromCString(c.ctab).utf8();
  }
}

// Drawings made by ezdxf with each variable of the list it knows off its default, read by the
// kit, carried into the QyDb table and back into a new kit database and written: ezdxf finds
// the same values, PLIMCHECK excepted (it follows LIMCHECK).
class SysVarRoundTrip : public SysVarTransfer,
                        public ::testing::WithParamInterface<std::pair<const char*, int>> {};

TEST_P(SysVarRoundTrip, EzdxfFindsTheVariablesItWrote) {
  if (!bridgetest::HaveEzdxf())
    GTEST_SKIP() << "python3-ezdxf is not installed (scripts/setup.sh installs it)";
  const char* dir = std::getenv("KV_TEST_SOURCE_DIR");
  const std::string script = std::string(dir ? dir : ".") + "/dwgbridge/tests/header_vars.py";
  kvtest::TempFolder folder("sysvars");
  const std::string original = folder / "original.dxf";
  const std::string written = folder / "written.dxf";
  bridgetest::RunPythonFile(script, {"make", original, GetParam().first});
  OdDbDatabasePtr read = bridgetest::Services().readFile(OdString(original));
  {
    KvOptDatabase reader(read.get(), qyDb.get());
    ASSERT_TRUE(KvOptSysVar(&reader, &qyVars()).Od2Qy());
  }
  OdDbDatabasePtr out = bridgetest::Services().createDatabase(true);
  {
    KvOptDatabase writer(out.get(), qyDb.get());
    writer.setWriting();
    WinDebugCapture capture;
    ASSERT_TRUE(KvOptSysVar(&writer, &qyVars()).Qy2Od());
    EXPECT_EQ(capture.Text(), "");
  }
  out->writeFile(OdString(written), OdDb::kDxf, GetParam().second);
  const std::string report = bridgetest::RunPythonFile(script, {"compare", original, written});
  ASSERT_EQ(report.rfind("same (", 0), 0u) << report;
  // R2000 knows the fewest; every fixture sets well over a hundred.
  EXPECT_GE(std::atoi(report.c_str() + 6), 120) << report;
}

INSTANTIATE_TEST_SUITE_P(Fixtures, SysVarRoundTrip,
                         ::testing::Values(std::make_pair("R2000", 23), std::make_pair("R2013", 31),
                                           std::make_pair("R2018", 31)),
                         [](const auto& info) { return std::string(info.param.first); });

// The variables that name records (current layer, linetype and text style, the dimension
// style, the dimension text style and linetypes) through the whole conversion both ways: they
// name the same records after the table converters have mapped them.
TEST_P(SysVarRoundTrip, TheVariablesNamingRecordsNameTheSameRecordsThroughTheConversion) {
  if (!bridgetest::HaveEzdxf())
    GTEST_SKIP() << "python3-ezdxf is not installed (scripts/setup.sh installs it)";
  const char* dir = std::getenv("KV_TEST_SOURCE_DIR");
  const std::string script = std::string(dir ? dir : ".") + "/dwgbridge/tests/header_vars.py";
  kvtest::TempFolder folder("sysvarnames");
  const std::string original = folder / "original.dxf";
  const std::string written = folder / "written.dxf";
  bridgetest::RunPythonFile(script, {"names", original, GetParam().first});
  bridgetest::FontManagerScope fonts;
  OdDbDatabasePtr read = bridgetest::Services().readFile(OdString(original));
  {
    KvOptDatabase reader(read.get(), qyDb.get());
    KvOptDatabase::VisitedDrawings visited;
    ASSERT_TRUE(reader.Od2Qy(visited, KvOptDatabase::defaultReadFlags()));
  }
  OdDbDatabasePtr out = bridgetest::Services().createDatabase(true);
  {
    KvOptDatabase writer(out.get(), qyDb.get());
    ASSERT_TRUE(writer.Qy2Od());
  }
  out->writeFile(OdString(written), OdDb::kDxf, GetParam().second);
  const std::string report =
      bridgetest::RunPythonFile(script, {"compare-names", original, written});
  ASSERT_EQ(report.rfind("same (", 0), 0u) << report;
}

}  // namespace
