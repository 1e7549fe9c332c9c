// Layouts and plot settings of the SDK stand-in: layouts made with their own paper-space
// blocks, names kept as given and compared without case, the validator keeping what it is
// handed, the group list and its write-back, and every plot setting and layout field through
// a DXF round trip.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "dwgbridge/sdk/OdDbHostAppServices.h"
#include "dwgbridge/sdk/OdDbGroupList.h"
#include "dwgbridge/sdk/OdDbLayout.h"

namespace {

// Turns the error a call throws into its code, so tables of cases can hold successes and failures
// alike. Exceptions other than OdError pass through and fail the test.
template <class F>
OdResult CodeOf(F&& f) {
  try {
    f();
  } catch (const OdError& e) {
    return e.code();
  }
  return eOk;
}

class SdkLayout : public ::testing::Test {
 protected:
  ExHostAppServices services;
  // Declared after services because its initialiser uses them. Members are destroyed in reverse
  // order, so the database also goes first.
  OdDbDatabasePtr db = services.createDatabase();

  // Opened with true because the tests call setters on the layout they get.
  OdDbLayoutPtr open(OdDbObjectId id) { return OdDbLayoutPtr(id.safeOpenObject(true)); }
  OdString blockName(OdDbObjectId id) {
    OdDbObjectPtr obj = id.safeOpenObject();
    // The cast is unchecked, so the id has to be that of a block table record.
    return static_cast<OdDbBlockTableRecord*>(obj.get())->getName();
  }
};

TEST_F(SdkLayout, CreatedLayoutsKeepTheirCaseAndGetPaperBlocksOfTheirOwn) {
  // A new database has a layout for each of its spaces.
  for (const auto& [name, block] :
       {std::pair<const char*, const char*>{"Model", "*Model_Space"},
        std::pair<const char*, const char*>{"Layout1", "*Paper_Space"}}) {
    OdDbObjectId id = db->findLayoutNamed(name);
    ASSERT_FALSE(id.isNull()) << name;
    EXPECT_EQ(blockName(open(id)->getBlockTableRecordId()), OdString(block));
    EXPECT_EQ(open(id)->modelType(), std::string(name) == "Model");
  }
  OdDbObjectId firstBlock, secondBlock;
  OdDbObjectId first = db->createLayout("Plan A", &firstBlock);
  // The second layout is made through the layout manager, which must number blocks and link them
  // just as the database's own call does.
  OdDbObjectId second = services.layoutManager()->createLayout("Plan B", &secondBlock, db.get());
  EXPECT_EQ(open(first)->getLayoutName(), OdString("Plan A"));
  // The first paper space has no number in its name, so the blocks made after it start at 0.
  EXPECT_EQ(blockName(firstBlock), OdString("*Paper_Space0"));
  EXPECT_EQ(blockName(secondBlock), OdString("*Paper_Space1"));
  EXPECT_EQ(open(second)->getBlockTableRecordId(), secondBlock);
  OdDbObjectPtr rec = secondBlock.safeOpenObject();
  // Layout and block point at each other, and both directions have to be set when a layout is
  // made.
  EXPECT_EQ(static_cast<OdDbBlockTableRecord*>(rec.get())->getLayoutId(), second);
  EXPECT_EQ(db->findLayoutNamed("plan a"), first);
  EXPECT_EQ(db->findLayoutNamed("PLAN B"), second);
  EXPECT_TRUE(db->findLayoutNamed("Plan C").isNull());
  OdDbObjectPtr dict = db->getLayoutDictionaryId(false).safeOpenObject();
  // The dictionary keeps the name as it was typed, although the lookups above ignore case.
  EXPECT_EQ(static_cast<OdDbDictionary*>(dict.get())->nameAt(first), OdString("Plan A"));
}

TEST_F(SdkLayout, NamesALayoutMayNotHaveAreRefused) {
  // Gives "PLAN a" in the table a name to clash with.
  db->createLayout("Plan A");
  struct Case {
    const char* name;
    OdResult code;
  } cases[] = {
      {"", eInvalidName},       {"a<b", eInvalidName},
      {"*Paper", eInvalidName}, {"PLAN a", eDuplicateRecordName},
      {"Plan A2", eOk},
  };
  // The cases share one database and run in order; the last one makes the "Plan A2" that is
  // renamed below.
  for (const auto& c : cases)
    EXPECT_EQ(CodeOf([&] { db->createLayout(c.name); }), c.code) << c.name;
  OdDbLayoutPtr other = open(db->findLayoutNamed("Plan A2"));
  // A taken name gives eInvalidName here, while createLayout reports the same clash as
  // eDuplicateRecordName.
  EXPECT_EQ(CodeOf([&] { other->setLayoutName("plan a"); }), eInvalidName);
  // Only the case changes. The check for duplicates must leave out the layout being renamed, or it
  // would clash with its own name.
  EXPECT_EQ(CodeOf([&] { other->setLayoutName("Plan a2"); }), eOk);
  EXPECT_EQ(other->getLayoutName(), OdString("Plan a2"));
}

TEST_F(SdkLayout, TheGroupListSetsWhatTheSettersRefuseButNotWhatSymbolNamesRefuse) {
  OdDbLayoutPtr layout = open(db->createLayout("Plan A"));
  OdResBufPtr groups = oddbEntGet(layout.get());
  ASSERT_FALSE(groups.isNull());
  EXPECT_EQ(groups->getString(), OdString("LAYOUT"));
  std::vector<std::string> markers;
  OdResBufPtr name;
  for (OdResBufPtr rb = groups; !rb.isNull(); rb = rb->next()) {
    // The marker is stored before the next test looks at it, so the two lines must keep this
    // order.
    if (rb->restype() == 100) markers.push_back(rb->getString().utf8());
    // Group 1 is taken only once the AcDbLayout marker has passed, so one in the plot settings
    // part is not mistaken for the layout's name.
    if (!markers.empty() && markers.back() == "AcDbLayout" && rb->restype() == 1) name = rb;
    // Changes the list alone; the layout keeps its tab order until the list is written back by
    // oddbEntMod.
    if (rb->restype() == 71) rb->setInt16(9);
  }
  EXPECT_EQ(markers, (std::vector<std::string>{"AcDbPlotSettings", "AcDbLayout"}));
  ASSERT_FALSE(name.isNull());
  EXPECT_EQ(name->getString(), OdString("Plan A"));
  struct Case {
    const char* name;
    OdResult code;
    const char* kept;
  } cases[] = {{"a<b", eInvalidName, "Plan A"}, {"*Plan", eOk, "*Plan"}};
  // name points into the list, so setting it changes what oddbEntMod receives. "a<b" is refused
  // and the old name stays; "*Plan" is accepted although createLayout refuses a leading star.
  for (const auto& c : cases) {
    name->setString(OdString(c.name));
    EXPECT_EQ(CodeOf([&] { oddbEntMod(layout.get(), groups.get()); }), c.code) << c.name;
    EXPECT_EQ(layout->getLayoutName(), OdString(c.kept)) << c.name;
  }
  EXPECT_EQ(layout->getTabOrder(), 9);
}

TEST_F(SdkLayout, EveryPlotSettingAndLayoutFieldSurvivesTheFile) {
  // The name is not plain ASCII, so the round trip also covers how text is encoded in the file.
  OdDbLayoutPtr layout = open(db->createLayout("布局1"));
  OdDbPlotSettingsValidator* v = services.plotSettingsValidator();
  ASSERT_NE(v, nullptr);
  v->setPlotCfgName(layout.get(), "DWG To PDF.pc3", "");
  v->setCanonicalMediaName(layout.get(), "ISO_A3_(420.00_x_297.00_MM)");
  v->setPlotViewName(layout.get(), "v1");
  v->setCurrentStyleSheet(layout.get(), "mono.ctb");
  v->setPlotOrigin(layout.get(), 1.5, -2);
  v->setPlotWindowArea(layout.get(), 1, 2, 30, 40);
  v->setPlotRotation(layout.get(), OdDbPlotSettingsEnums::k90degrees);
  v->setPlotType(layout.get(), OdDbPlotSettingsEnums::kWindow);
  // The size goes in as 420 by 297 millimetres and is read back as the paper size. The media name
  // set earlier must not change.
  v->setClosestMediaName(layout.get(), 420, 297, OdDbPlotSettingsEnums::kMillimeters, false);
  // A custom scale also has to leave the standard scale off, which is checked after reading.
  v->setCustomPrintScale(layout.get(), 1, 50);
  v->setPlotCentered(layout.get(), true);
  v->setPaperMargins(layout.get(), 1.5, 2, 2.5, 3);
  layout->setPlotHidden(true);
  layout->setPrintLineweights(false);
  layout->setPSLTSCALE(false);
  layout->setLIMCHECK(true);
  layout->setLIMMAX(OdGePoint2d(420, 297));
  layout->setINSBASE(OdGePoint3d(1, 2, 3));
  layout->setTabOrder(4);
  // An object id belongs to its own database, while the handle is written to the file, so the
  // handle finds the same layout in the copy.
  const OdDbHandle handle = layout->handle();
  // Lets go of the layout opened for changes before the database is written.
  layout = nullptr;

  OdMemoryStreamPtr out = OdMemoryStream::createNew();
  db->writeFile(out.get(), OdDb::kDxf, OdDb::kDHL_1027);
  out->seek(0);
  OdDbDatabasePtr back = services.readFile(out.get());
  OdDbLayoutPtr read(back->getOdDbObjectId(handle).safeOpenObject());
  EXPECT_EQ(read->getLayoutName(), OdString("布局1"));
  EXPECT_EQ(read->getPlotCfgName(), OdString("DWG To PDF.pc3"));
  EXPECT_EQ(read->getCanonicalMediaName(), OdString("ISO_A3_(420.00_x_297.00_MM)"));
  EXPECT_EQ(read->getPlotViewName(), OdString("v1"));
  EXPECT_EQ(read->getCurrentStyleSheet(), OdString("mono.ctb"));
  double a, b, c, d;
  read->getPlotPaperMargins(a, b, c, d);
  // The four margins all differ, so two of them swapped in the file would show. The window and
  // origin values are picked the same way.
  EXPECT_EQ((std::vector<double>{a, b, c, d}), (std::vector<double>{1.5, 2, 2.5, 3}));
  read->getPlotWindowArea(a, b, c, d);
  EXPECT_EQ((std::vector<double>{a, b, c, d}), (std::vector<double>{1, 2, 30, 40}));
  read->getPlotOrigin(a, b);
  read->getPlotPaperSize(c, d);
  // The variables are used again: a and b hold the origin, c and d the paper size.
  EXPECT_EQ((std::vector<double>{a, b, c, d}), (std::vector<double>{1.5, -2, 420, 297}));
  read->getCustomPrintScale(a, b);
  EXPECT_EQ((std::vector<double>{a, b}), (std::vector<double>{1, 50}));
  EXPECT_EQ(read->plotRotation(), OdDbPlotSettingsEnums::k90degrees);
  EXPECT_EQ(read->plotType(), OdDbPlotSettingsEnums::kWindow);
  EXPECT_EQ(read->plotPaperUnits(), OdDbPlotSettingsEnums::kMillimeters);
  EXPECT_TRUE(read->plotCentered());
  EXPECT_TRUE(read->plotHidden());
  EXPECT_FALSE(read->printLineweights());
  EXPECT_FALSE(read->useStandardScale());
  EXPECT_FALSE(read->getPSLTSCALE());
  EXPECT_TRUE(read->getLIMCHECK());
  EXPECT_EQ((std::vector<double>{read->getLIMMAX().x, read->getLIMMAX().y}),
            (std::vector<double>{420, 297}));
  EXPECT_EQ(read->getINSBASE().z, 3);
  EXPECT_EQ(read->getTabOrder(), 4);
  EXPECT_EQ(blockName(read->getBlockTableRecordId()), OdString("*Paper_Space0"));
}

}  // namespace

namespace {

// The ezdxf view of a DXF file's active layout, or empty without ezdxf.
std::string EzdxfActiveLayout(const std::string& path) {
  // The path stands in single quotes in the shell command, so it must not contain one itself.
  // Error output is dropped so that a missing ezdxf leaves no noise.
  const std::string command =
      "/usr/bin/python3 -c 'import sys, ezdxf; "
      "print(ezdxf.readfile(sys.argv[1]).layouts.active_layout().name)' '" +
      path + "' 2>/dev/null";
  std::string out;
  // If the pipe cannot be opened, or Python prints nothing, out stays empty and the caller skips
  // its comparison.
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[256];
    while (fgets(buffer, sizeof buffer, pipe)) out += buffer;
    pclose(pipe);
  }
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  return out;
}

}  // namespace

// The current layout is the model while TILEMODE is on, else the layout whose block is
// "*Paper_Space": making another paper layout current swaps the two blocks' names, so their
// entities and layouts go with them, and the file says the same.
TEST_F(SdkLayout, MakingALayoutCurrentMovesThePaperSpaceName) {
  OdDbObjectId secondBlock;
  const OdDbObjectId second = db->createLayout("Layout2", &secondBlock);
  const OdDbObjectId first = db->findLayoutNamed("Layout1");
  const OdDbObjectId firstBlock = open(first)->getBlockTableRecordId();
  EXPECT_EQ(db->getActiveLayoutBTRId(), db->getModelSpaceId());

  // The blocks trade names: the second goes from "*Paper_Space0" to "*Paper_Space" and the first
  // takes the number. Their ids stay the same, which is why the tests can follow them.
  db->setCurrentLayout(second);
  EXPECT_EQ(db->getHeaderInt("TILEMODE"), 0);
  EXPECT_EQ(db->getActiveLayoutBTRId(), secondBlock);
  EXPECT_EQ(blockName(secondBlock), OdString("*Paper_Space"));
  EXPECT_EQ(blockName(firstBlock), OdString("*Paper_Space0"));
  EXPECT_EQ(db->getPaperSpaceId(), secondBlock);

  db->setCurrentLayout(first);  // and back
  EXPECT_EQ(blockName(firstBlock), OdString("*Paper_Space"));
  EXPECT_EQ(blockName(secondBlock), OdString("*Paper_Space0"));
  // Going to the model only changes which space is active; no block is renamed, so the last paper
  // layout is still the one behind "*Paper_Space".
  db->setCurrentLayout(db->findLayoutNamed("Model"));
  EXPECT_EQ(db->getActiveLayoutBTRId(), db->getModelSpaceId());
  EXPECT_EQ(blockName(firstBlock), OdString("*Paper_Space")) << "the paper space stays";

  // The id of a layer and a null id are both refused, as neither names a layout.
  EXPECT_EQ(CodeOf([&] { db->setCurrentLayout(db->getLayerZeroId()); }), eInvalidInput);
  EXPECT_EQ(CodeOf([&] { db->setCurrentLayout(OdDbObjectId()); }), eInvalidInput);

  // Leaves the model again, so the file is written with a paper layout current that is not the one
  // a new database starts with.
  db->setCurrentLayout(second);
  const std::string path = ::testing::TempDir() + "kv_current_layout.dxf";
  db->writeFile(OdString(path), OdDb::kDxf, OdDb::kDHL_1027);
  OdDbDatabasePtr back = services.readFile(OdString(path));
  EXPECT_EQ(back->getHeaderInt("TILEMODE"), 0);
  // Goes from the active block to its layout, so the test also needs the link between the two to
  // survive the file.
  OdDbObjectPtr record = back->getActiveLayoutBTRId().safeOpenObject();
  OdDbObjectId layout = static_cast<OdDbBlockTableRecord*>(record.get())->getLayoutId();
  EXPECT_EQ(open(layout)->getLayoutName(), OdString("Layout2"));
  const std::string active = EzdxfActiveLayout(path);
  // An empty answer means ezdxf gave no name, and the test then rests on the kit's own reading
  // above.
  if (!active.empty()) {
    EXPECT_EQ(active, "Layout2");
  }
  std::remove(path.c_str());
}
