// Layouts and the layout manager: the model layout's names, the dictionary, the current
// layout, the viewport set made once per layout, and the layout part filed on every road that
// copies or restores a layout.
#include <gtest/gtest.h>

#include <ios>
#include <vector>

#include "cadapi/database/QyDbDictionary.h"
#include "cadapi/database/QyDbLayout.h"
#include "cadapi/database/tests/UndoTestSupport.h"
#include "cadapi/layout/QyDbLayoutBackground.h"
#include "cadapi/layout/tests/LayoutTestSupport.h"
#include "cadapi/runtime/QyDbDwgFiler.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/runtime/tests/FiledItemsSupport.h"

namespace {

class LayoutObjectTest : public LayoutTest {};

TEST_F(LayoutObjectTest, OnlyModelInAnyCaseOrItsChineseNameIsTheModelLayout) {
  const struct {
    const TCHAR* name;
    bool model;
  } cases[] = {{_T("Model"), true}, {_T("MODEL"), true},   {_T("model"), true},
               {_T("模型"), true},  {_T("Model1"), false}, {_T("模型1"), false},
               {_T(""), false},     {_T(" Model"), false}, {_T("Layout1"), false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(CStringA(c.name).GetString());
    QyDbLayout layout;
    // The layout is in no database and has no block here, so the name alone decides. The whole
    // name has to match: a leading space or a digit at the end makes it an ordinary layout.
    layout.setLayoutName(c.name);
    EXPECT_EQ(layout.IsModelSpace(), c.model);
  }
}

TEST_F(LayoutObjectTest, AddingToTheDictionaryNeedsANameAndANewLayout) {
  QyDbObjectId block;
  const QyDbObjectId id = AddPaperLayout(_T("Sheet1"), &block);
  {
    // The braces end this read of the dictionary before addToLayoutDict is called on the same
    // dictionary below. The name is looked up in capitals to show that the key ignores case.
    QyDbObjectPointer<QyDbDictionary> layouts(db->layoutDictionaryId(), QyDb::kForRead);
    QyDbObjectId found;
    ASSERT_EQ(layouts->getAt(_T("SHEET1"), found), Qycore::eOk);
    EXPECT_EQ(found, id);
  }
  QyDbObjectPointer<QyDbLayout> layout(id, QyDb::kForWrite);
  ASSERT_EQ(layout.openStatus(), Qycore::eOk);
  EXPECT_EQ(layout->getBlockTableRecordId(), block);
  // A resident layout is refused with 26, its block record untouched.
  EXPECT_EQ(layout->addToLayoutDict(db.get(), db->modelSpace()), Qycore::eDuplicateKey);
  EXPECT_EQ(layout->getBlockTableRecordId(), block);
  // Without a name the layout is refused before it gets an id, so this local never becomes an
  // object of the database.
  QyDbLayout unnamed;
  EXPECT_EQ(unnamed.addToLayoutDict(db.get(), block), Qycore::eInvalidInput);
  EXPECT_TRUE(unnamed.objectId().isNull());
}

// Counts the two events of the current layout's name and passes over other header variables, so a
// count of 1 means that one switch was announced once.
class LayoutEvents : public QyDbDatabaseReactor {
 public:
  void headerSysVarWillChange(const QyDbDatabase*, LPCTSTR name) override {
    if (CString(name) == CString(_T("CLAYOUTNAME"))) ++willChange;
  }
  void headerSysVarChanged(const QyDbDatabase*, LPCTSTR name, bool) override {
    if (CString(name) == CString(_T("CLAYOUTNAME"))) ++changed;
  }
  int willChange = 0;
  int changed = 0;
};

TEST_F(LayoutObjectTest, TheManagerSetsTheCurrentLayoutByNameIgnoringCase) {
  const QyDbObjectId sheet = AddPaperLayout(_T("Sheet1"));
  QyDbLayoutManager manager;
  // Until setDatabase is called the manager has no current layout and refuses an id as well as a
  // name, even though the sheet exists.
  EXPECT_TRUE(manager.currentLayoutId().isNull());
  EXPECT_EQ(manager.setCurrentLayoutId(sheet), Qycore::eInvalidInput);
  EXPECT_EQ(manager.setCurrentLayout(_T("Sheet1")), Qycore::eInvalidInput);
  manager.setDatabase(db.get());
  const QyDbObjectId model = manager.currentLayoutId();
  EXPECT_EQ(model, ModelLayout());
  LayoutEvents events;
  // Added after the first look at the current layout, so the counts start at 0 and cover the
  // switches alone.
  db->addReactor(&events);
  EXPECT_EQ(manager.setCurrentLayout(_T("sHEET1")), Qycore::eOk);
  EXPECT_EQ(manager.currentLayoutId(), sheet);
  EXPECT_EQ(events.willChange, 1);
  EXPECT_EQ(events.changed, 1);
  // An unknown name has to fail before anything moves: the sheet stays current and no further
  // change is announced.
  EXPECT_EQ(manager.setCurrentLayout(_T("Sheet2")), Qycore::eInvalidInput);
  EXPECT_EQ(manager.currentLayoutId(), sheet);
  EXPECT_EQ(events.changed, 1);
  EXPECT_EQ(manager.setCurrentLayout(_T("model")), Qycore::eOk);
  EXPECT_EQ(manager.currentLayoutId(), model);
  // The reactor is a local while the database lives on until TearDown, so it has to be taken off
  // here.
  db->removeReactor(&events);
}

TEST_F(LayoutObjectTest, SomeSettersWorkOnALayoutOpenForRead) {
  QyDbObjectPointer<QyDbLayout> layout(ModelLayout(), QyDb::kForRead);
  ASSERT_EQ(layout.openStatus(), Qycore::eOk);
  // These setters must accept a layout that is open just for read; asking for write access in one
  // of them would make this test fail.
  layout->setTabSelected(true);
  EXPECT_TRUE(layout->getTabSelected());
  EXPECT_EQ(layout->setAnnoAllVisible(true), Qycore::eOk);
  layout->setLIMMIN(QyGePoint2d(-5, -6));
  EXPECT_EQ(layout->getLIMMIN().x, -5);
  // The tab order, in contrast, needs the layout open for write and throws here.
  EXPECT_ANY_THROW(layout->setTabOrder(3));
  EXPECT_EQ(layout->getViewportArray().length(), 0);
}

TEST_F(LayoutObjectTest, TheViewportSetIsMadeOnceAndNotForTheModelLayoutsPlot) {
  const QyDbObjectId sheet = AddPaperLayout(_T("Sheet1"));
  // The implementation is reached without opening the layout, so it can be asked before, during
  // and after the read below.
  QyDbLayoutImp* model = ImpOf(ModelLayout());
  ASSERT_NE(model, nullptr);
  {
    QyDbObjectPointer<QyDbLayout> layout(ModelLayout(), QyDb::kForRead);
    ASSERT_EQ(layout.openStatus(), Qycore::eOk);
#ifndef KV_SERVER_FAMILY
    layout->updatePlot();
#endif
  }
  // Peek only looks, whereas GetViewprotComponent makes the set on its first call; asking with the
  // latter would create the very thing that must not be there yet.
  EXPECT_EQ(model->PeekViewprotComponent(), nullptr);
  KvLayoutViewportComponent* first = QyDbLayoutImp::GetViewprotComponent(sheet);
  ASSERT_NE(first, nullptr);
  // A second call has to hand back the same set, otherwise the ids of the view record and the
  // background taken from it would no longer agree.
  EXPECT_EQ(QyDbLayoutImp::GetViewprotComponent(sheet), first);
  EXPECT_EQ(first->GeLayoutId(), sheet);
  EXPECT_FALSE(first->ActiveViewRecordId().isNull());
  EXPECT_EQ(QyDbLayoutImp::GetActiveViewportId(sheet), first->ActiveViewRecordId());
  EXPECT_FALSE(first->LayoutBackgroundId().isNull());
  // A null id is answered with null, or with a null id, rather than an error.
  EXPECT_EQ(QyDbLayoutImp::GetViewprotComponent(QyDbObjectId()), nullptr);
  EXPECT_TRUE(QyDbLayoutImp::GetActiveViewportId(QyDbObjectId()).isNull());
  // Each layout has its own set; a layout in no database gets none.
  EXPECT_NE(model->GetViewprotComponent(), first);
  QyDbLayout loose;
  EXPECT_EQ(loose.layoutImp()->GetViewprotComponent(), nullptr);
  EXPECT_TRUE(loose.activeViewportId().isNull());
}

TEST_F(LayoutObjectTest, TheViewportSetTakesNoHandleAFileMayBring) {
  // A layout shows its set before a file is read into the database: the file's objects must
  // find their handles free, as they would without the set.
  QyDbLayoutImp* model = ImpOf(ModelLayout());
  ASSERT_NE(model, nullptr);
  // The set must not exist yet; if it did, the two handle readings below would agree whatever
  // making it does.
  ASSERT_EQ(model->PeekViewprotComponent(), nullptr);
  uint32_t low[2] = {};
  uint32_t high[2] = {};
  // The highest handle is read as a low and a high half, before and after the set is made. Equal
  // pairs show that the set drew nothing from the range that ordinary objects use.
  db->imp()->GetCurrentMaxHandle(low[0], high[0]);
  KvLayoutViewportComponent* set = model->GetViewprotComponent();
  ASSERT_NE(set, nullptr);
  db->imp()->GetCurrentMaxHandle(low[1], high[1]);
  EXPECT_EQ(low[1], low[0]);
  EXPECT_EQ(high[1], high[0]);
  for (const QyDbObjectId& id : {set->ActiveViewRecordId(), set->LayoutBackgroundId()}) {
    ASSERT_FALSE(id.isNull());
    // The set's own objects carry 15 in the high half of their handles, which keeps them far above
    // handles counted up from the low end.
    EXPECT_EQ(id.handle().high(), 15u) << std::hex << id.handle().low();
  }
}

TEST_F(LayoutObjectTest, UpdatePlotPlacesTheSheetFromThePlotSettings) {
  const QyDbObjectId sheet = AddPaperLayout(_T("Sheet1"));
  {
    QyDbObjectPointer<QyDbLayout> layout(sheet, QyDb::kForWrite);
    layout->setPlotPaperSize(297, 210);
    layout->setPlotPaperMargins(10, 20, 30, 40);
    layout->setPlotWindowArea(100, 100, 500, 400);
    // Called on the implementation, since this test runs in both families while the call on
    // QyDbLayout itself stands under a guard above. The scope then closes the layout before its
    // set is fetched.
    layout->layoutImp()->updatePlot();
  }
  KvLayoutViewportComponent* set = QyDbLayoutImp::GetViewprotComponent(sheet);
  ASSERT_NE(set, nullptr);
  QyDbObjectPointer<QyDbLayoutBackground> background(set->LayoutBackgroundId(), QyDb::kForRead);
  ASSERT_EQ(background.openStatus(), Qycore::eOk);
  const QyDbLayoutBackground::Placement& p = background->placement();
  // The window's first corner is the target: 100 less the left margin 10 gives 90, and 100 less
  // the bottom margin 20 gives 80. The second corner does not size the sheet, whose width stays at
  // the paper's 297.
  EXPECT_DOUBLE_EQ(p.origin.x, 90);
  EXPECT_DOUBLE_EQ(p.origin.y, 80);
  EXPECT_DOUBLE_EQ(p.width, 297);
  EXPECT_DOUBLE_EQ(p.bottomMargin, 20);
}

// Sets every layout field to a value that differs from the default.
void SetLayoutFields(QyDbLayout& layout) {
  layout.setLayoutName(_T("Sheet 7"));
  layout.setTabOrder(7);
  layout.setTabSelected(true);
  layout.setAnnoAllVisible(true);
  layout.setLIMMIN(QyGePoint2d(-1, -2));
  layout.setLIMMAX(QyGePoint2d(420, 297));
  layout.setEXTMIN(QyGePoint3d(1, 2, 3));
  layout.setEXTMAX(QyGePoint3d(4, 5, 6));
  layout.setINSBASE(QyGePoint3d(7, 8, 9));
  layout.setLIMCHECK(true);
  layout.setPSLTSCALE(true);
  layout.setPlotPaperSize(420, 297);
}

TEST_F(LayoutObjectTest, CopiesUndoAndClonesKeepTheLayoutFields) {
  QyDbLayout source;
  SetLayoutFields(source);
  for (QyDb::FilerType type : {QyDb::kFileFiler, QyDb::kCopyFiler, QyDb::kUndoFiler,
                               QyDb::kDeepCloneFiler, QyDb::kArchiveFiler}) {
    SCOPED_TRACE(type);
    QyDbDwgFiler filer(type, QyDb::kCurrentEntityVersion);
    ASSERT_EQ(source.dwgOutFields(&filer), Qycore::eOk);
    // One filer serves for writing and reading, so it has to go back to its first item in between.
    filer.Rewind();
    // A fresh layout in each round, so that a value found in it can only have come through the
    // filer and not from the round before.
    QyDbLayout back;
    ASSERT_EQ(back.dwgInFields(&filer), Qycore::eOk);
    const TCHAR* name = nullptr;
    back.getLayoutName(name);
    EXPECT_EQ(CString(name), CString(_T("Sheet 7")));
    EXPECT_EQ(back.getTabOrder(), 7);
    EXPECT_TRUE(back.getTabSelected());
    EXPECT_TRUE(back.annoAllVisible());
    // One coordinate is checked for each point, and the expected values -2, 420, 3, 5 and 7 all
    // differ, so points filed in the wrong order would show.
    EXPECT_EQ(back.getLIMMIN().y, -2);
    EXPECT_EQ(back.getLIMMAX().x, 420);
    EXPECT_EQ(back.getEXTMIN().z, 3);
    EXPECT_EQ(back.getEXTMAX().y, 5);
    EXPECT_EQ(back.getINSBASE().x, 7);
    EXPECT_TRUE(back.getLIMCHECK());
    EXPECT_TRUE(back.getPSLTSCALE());
    double w = 0, h = 0;
    back.getPlotPaperSize(w, h);
    EXPECT_EQ(w, 420);
    // The block record and the viewport set are never filed.
    EXPECT_TRUE(back.getBlockTableRecordId().isNull());
  }
  // The custom-entity road carries the plot settings alone.
  QyDbDwgFiler filer(QyDb::kCustomEntityFiler, QyDb::kCurrentEntityVersion);
  ASSERT_EQ(source.dwgOutFields(&filer), Qycore::eOk);
  filer.Rewind();
  QyDbLayout back;
  ASSERT_EQ(back.dwgInFields(&filer), Qycore::eOk);
  // The source holds 7; the 0 is the new layout's default and shows that the layout part was left
  // out, while the paper width below did come across.
  EXPECT_EQ(back.getTabOrder(), 0);
  double w = 0, h = 0;
  back.getPlotPaperSize(w, h);
  EXPECT_EQ(w, 420);
}

// Takes its database, the undo record and the command helpers from UndoDatabaseTest, not from
// LayoutTest, so the model layout is the one at hand.
class LayoutUndoTest : public UndoDatabaseTest {};

TEST_F(LayoutUndoTest, UndoingARenameBringsTheOldNameAndTabOrderBack) {
  const QyDbObjectId id = db->currentLayoutId();
  // Drops what setting up the database recorded, so that the undo below concerns the rename alone.
  undo->Clear();
  Command(_T("RENAME"));
  {
    // The scope closes the layout before Undo() runs, which has to restore that same object.
    QyDbObjectPointer<QyDbLayout> layout(id, QyDb::kForWrite);
    ASSERT_EQ(layout.openStatus(), Qycore::eOk);
    layout->setLayoutName(_T("Renamed"));
    layout->setTabOrder(4);
  }
  Undo();
  // Opened anew after the undo, so the checks read the state of the resident layout and not a
  // pointer kept from before.
  QyDbObjectPointer<QyDbLayout> layout(id, QyDb::kForRead);
  ASSERT_EQ(layout.openStatus(), Qycore::eOk);
  const TCHAR* name = nullptr;
  layout->getLayoutName(name);
  EXPECT_EQ(CString(name), CString(_T("Model")));
  EXPECT_EQ(layout->getTabOrder(), 0);
}

// Every field of the layout part with a value of its own, filed after the plot settings in the
// order and kinds that drawings written before hold, and read back whole.
TEST_F(LayoutObjectTest, TheFilingFormatStaysAsDrawingsHoldIt) {
  QyDbLayout layout;
  QyDbLayoutImp& l = *layout.layoutImp();
  l.setLayoutName(_T("Pinned"));
  l.setTabOrder(3);
  // Flags filed side by side get opposite values, here and for LIMCHECK and PSLTSCALE, so a
  // swapped pair changes the text.
  l.setTabSelected(true);
  l.setAnnoAllVisible(false);
  l.setLIMMIN(QyGePoint2d(1, 2));
  l.setLIMMAX(QyGePoint2d(3, 4));
  l.setEXTMIN(QyGePoint3d(5, 6, 7));
  l.setEXTMAX(QyGePoint3d(8, 9, 10));
  l.setINSBASE(QyGePoint3d(11, 12, 13));
  l.setLIMCHECK(true);
  l.setPSLTSCALE(false);
  std::string again;
  // The layout part begins at \"Pinned\": s3 is the tab order, s1 and s0 are the tab and
  // annotation flags, then come the limits, the extents and the base point, and the last s1 and s0
  // are LIMCHECK and PSLTSCALE. The limits are set as 2D points but filed with a third coordinate
  // of 0, so 1,2 becomes p(1,2,0). What precedes the name belongs to the plot settings, which keep
  // their defaults here.
  EXPECT_EQ(KvTest::FiledItemsOf(layout, 4, &again),
            "s1 t\"DefaultPlotSetting\" t\"DefaultPlotCfgName\" r0 r0 r0 r0 r1 r1 "
            "t\"DefaultCanonicalMediaName\" p(0,0,0) s1 s0 s0 s0 s0 s0 s0 s0 s0 s0 "
            "s0 p(0,0,0) p(100,100,0) t\"DefaultPlotViewName\" s1 r0 r0 t\"\" s0 r1 s0 "
            "s0 s0 s0 t\"Pinned\" s3 s1 s0 p(1,2,0) p(3,4,0) p(5,6,7) p(8,9,10) "
            "p(11,12,13) s1 s0");
  EXPECT_EQ(again, KvTest::FiledItemsOf(layout, 4));
}

}  // namespace
