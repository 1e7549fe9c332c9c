// The layout tabs of a control and the layouts and viewports made through the static face: the
// captions in the default language, the tabs following the current layout both ways (a picked
// tab switches the layout once; a layout made current by code selects its tab without a
// switch), and the failures that leave the drawing as it was.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbDictionary.h"
#include "cadapi/database/QyDbHostApplicationServices.h"
#include "cadapi/database/QyDbLayout.h"
#include "cadapi/database/QyDbViewTable.h"
#include "cadapi/editor/KvViewArx.h"
#include "cadapi/layout/QyDbViewport.h"
#include "cadapi/runtime/KplDbgUtils.h"
#include "cadapi/runtime/KvDabebaseSystemVariable.h"
#include "cadapi/runtime/KvResbuf.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "drawcore/commands/CLayoutControl.h"
#include "drawcore/commands/CMyKvFlatTabCtrl.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/control/tests/ControlTestSupport.h"
#include "drawcore/core/IKvDrawCustomEventBase.h"
#include "kernel/desktop/CCmdFace.h"
#include "kernel/view/KvViewData.h"
#include "platform/win/Time.h"

namespace {

// Advances the test clock by 1000 before reading the queue, so work waiting on clock time of up to
// that much can come due, then dispatches until nothing is queued. Tests call it after a tab pick
// or a layout change and before they look at the result.
void Pump() {
  WinTestClockAdvance(1000);
  MSG m;
  while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&m);
}

// Registers itself as the receiver of custom events for its own lifetime and records the layout
// names that tab changes report. Declare it after the set-up steps whose events should not be
// counted.
class LayoutEvents : public IKvDrawCustomEventBase {
 public:
  LayoutEvents() { InitCallCustomEvent(this); }
  // The object lives on a test's stack, so the registered pointer must be cleared before it
  // dangles.
  ~LayoutEvents() override { InitCallCustomEvent(nullptr); }
  bool OnCustomEvent(COcxDlg*, const CString& name, KvResbuf* arguments, CString&) override {
    // An event without arguments is recorded as an empty name, so it still adds to the count a
    // test compares.
    if (name == _T("Kv_LayoutTablSelChange"))
      names.push_back(arguments != nullptr ? arguments->AtString(0) : CString());
    return true;
  }
  std::vector<CString> names;
};

// Makes one control per test on a clock that the test moves itself, and offers readers that look
// at the database directly, so that what the tabs show can be checked against what is stored.
class Layouts : public ControlTest {
 protected:
  void SetUp() override {
    // The clock is set before the base set-up and before the control is made, so neither starts on
    // another time base.
    WinTestClockSet(1000000);
    ControlTest::SetUp();
    control = Make();
    ASSERT_NE(control, nullptr);
    // Messages left by the control's creation are dispatched here, so a test's first pump handles
    // what the test itself caused.
    Pump();
    tabs = static_cast<CMyKvFlatTabCtrl*>(control->TabControl());
    ASSERT_NE(tabs, nullptr);
  }
  void TearDown() override {
    // The base is torn down while the test clock is still in force; the clock is given back last.
    ControlTest::TearDown();
    WinTestClockReset();
  }
  QyDbDatabase* Database() { return control->GetDocument()->DataBase(); }
  std::vector<CString> Captions() {
    std::vector<CString> captions;
    for (int i = 0; i < tabs->GetItemCount(); ++i) captions.push_back(tabs->GetItemText(i));
    return captions;
  }
  // Gives the stored name, such as Model, and not the tab's translated caption. A layout that
  // can't be opened gives an empty string, so the comparison with an expected name fails.
  CString CurrentLayout() {
    QyDbObjectPointer<QyDbLayout> layout(Database()->currentLayoutId(), QyDb::kForRead);
    return layout.openStatus() == Qycore::eOk ? CString(layout->getLayoutConstName()) : CString();
  }
  int LayoutCount() {
    QyDbObjectPointer<QyDbDictionary> layouts(Database()->layoutDictionaryId(), QyDb::kForRead);
    int count = 0;
    QyDbDictionaryIterator* walk = layouts->newIterator();
    for (; !walk->done(); walk->next()) ++count;
    // The dictionary hands its iterator over to the caller, who has to delete it.
    delete walk;
    return count;
  }
  // The paper-space entities of the layout's record.
  int EntitiesOf(const CString& layoutName) {
    // Goes from the name to the layout, then to its block table record, and counts what that
    // holds. The inner scope closes the layout before the record is opened. A failure on the way
    // gives -1, which stays distinct from the 0 of an empty record.
    QyDbObjectId recordId;
    {
      QyDbObjectPointer<QyDbLayout> layout(KplDbgUtils::getLayoutId(Database(), layoutName),
                                           QyDb::kForRead);
      if (layout.openStatus() != Qycore::eOk) return -1;
      recordId = layout->getBlockTableRecordId();
    }
    QyDbObjectPointer<QyDbBlockTableRecord> record(recordId, QyDb::kForRead);
    QyDbBlockTableRecordIterator* walk = nullptr;
    // The status is tested first, so a record that did not open is not dereferenced.
    if (record.openStatus() != Qycore::eOk || record->newIterator(walk) != Qycore::eOk) return -1;
    int count = 0;
    for (walk->start(); !walk->done(); walk->step()) ++count;
    delete walk;
    return count;
  }
  // Changes the layout through the layout manager and leaves the tab control untouched, which lets
  // a test see whether the tabs follow.
  void MakeCurrentByCode(const CString& name) {
    control->GetDocument()->HostApplicationServices()->layoutManager()->setCurrentLayout(
        name.GetString());
  }

  COcxDlg* control = nullptr;
  CMyKvFlatTabCtrl* tabs = nullptr;
};

// The word Layout is matched without regard to case and only at the start, and what follows is
// kept: layout12 becomes 布局12 and LAYOUT becomes 布局. Layou is too short and MyLayout1 starts
// otherwise, so both stay as they are.
TEST(LayoutTabCaption, StandardNamesTakeTheDefaultTexts) {
  const struct {
    const wchar_t* name;
    const wchar_t* caption;
  } cases[] = {
      {L"Model", L"模型"},      {L"MODEL", L"模型"},  {L"Layout1", L"布局1"},
      {L"layout12", L"布局12"}, {L"LAYOUT", L"布局"}, {L"Layou", L"Layou"},
      {L"Plan", L"Plan"},       {L"布局1", L"布局1"}, {L"MyLayout1", L"MyLayout1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(CStringA(c.name).GetString());
    EXPECT_EQ(CLayoutControl::LayoutTabCaption(c.name), CString(c.caption));
  }
}

TEST_F(Layouts, TabsShowModelFirstThenTheLayoutsInDictionaryOrder) {
  const std::vector<CString> before = Captions();
  ASSERT_FALSE(before.empty());
  EXPECT_EQ(before.front(), CString(L"模型"));
  EXPECT_EQ(tabs->GetCurSel(), 0);
  for (const wchar_t* name : {L"Layout1", L"Layout2"}) {
    // A new drawing may already hold one of these layouts, so just the missing ones are made.
    if (KplDbgUtils::getLayoutId(Database(), name).isNull()) {
      EXPECT_FALSE(KvDraw::CreateLayout(control, name).isNull());
    }
  }
  EXPECT_EQ(Captions(), (std::vector<CString>{L"模型", L"布局1", L"布局2"}));
  // The tab keeps the layout's real name beside its caption: the item shown as 布局2 still answers
  // Layout2.
  EXPECT_EQ(tabs->LayoutNameAt(2), CString(L"Layout2"));
  EXPECT_EQ(tabs->GetCurSel(), 0);
}

// A translated Layout1 would look like the layout named 布局1: both keep their names.
TEST_F(Layouts, ALayoutNamedWithTheDefaultTextKeepsEveryNameUntranslated) {
  // Layout1 is removed first if the drawing came with it, so that both layouts are made here, the
  // one named 布局1 before the other.
  if (!KplDbgUtils::getLayoutId(Database(), _T("Layout1")).isNull()) {
    ASSERT_TRUE(KvDraw::DeleteLayout(control, _T("Layout1")));
  }
  ASSERT_FALSE(KvDraw::CreateLayout(control, L"布局1").isNull());
  ASSERT_FALSE(KvDraw::CreateLayout(control, L"Layout1").isNull());
  // The dictionary keeps its entries in the order of their names.
  EXPECT_EQ(Captions(), (std::vector<CString>{L"模型", L"Layout1", L"布局1"}));
}

// A picked tab switches the layout through the switch command, once; the host hears its name.
// A layout made current by code selects its tab and sends no switch.
TEST_F(Layouts, TabsAndTheCurrentLayoutFollowEachOther) {
  const QyDbObjectId paper = KvDraw::CreateLayout(control, _T("Sheet"));
  ASSERT_FALSE(paper.isNull());
  // The next step picks the last tab, so this makes sure that it is the Sheet tab.
  ASSERT_EQ(tabs->LayoutNameAt(tabs->GetItemCount() - 1), CString(_T("Sheet")));
  LayoutEvents events;
  CCmdFace* face = control->GetDocument()->GetCmdFace();
  // Earlier output is dropped, so the texts searched for below come from this switch.
  face->ClearOutput();
  tabs->SetCurSel(tabs->GetItemCount() - 1);
  Pump();
  const CString said = face->GetOutput();
  const int regenerating = said.Find(L"正在重新生成图形...");
  // Find gives -1 for a missing text, and any position is greater than -1. Without this check the
  // order test below would pass with the first text absent.
  EXPECT_NE(regenerating, -1) << CStringA(said).GetString();
  EXPECT_GT(said.Find(L"重新生成图形完成"), regenerating) << CStringA(said).GetString();
  EXPECT_EQ(CurrentLayout(), CString(_T("Sheet")));
  // An empty pending name shows that the requested switch has been carried out and none is
  // waiting.
  EXPECT_TRUE(control->GetDocument()->LayoutControl()->PendingLayoutName().IsEmpty());
  EXPECT_EQ(events.names, (std::vector<CString>{_T("Sheet")}));
  const resbuf* ctab = Database()->imp()->SysVar().GetSysVar(KvDabebaseSystemVariable::kCTAB);
  ASSERT_NE(ctab, nullptr);
  EXPECT_EQ(CString(ctab->resval.rstring), CString(_T("Sheet")));

  MakeCurrentByCode(_T("Model"));
  Pump();
  EXPECT_EQ(tabs->GetCurSel(), 0);
  // The count is still the 1 from the pick: the tab moved back to Model without another event.
  EXPECT_EQ(events.names.size(), 1u);
  EXPECT_TRUE(control->GetDocument()->LayoutControl()->PendingLayoutName().IsEmpty());
  EXPECT_EQ(
      CString(
          Database()->imp()->SysVar().GetSysVar(KvDabebaseSystemVariable::kCTAB)->resval.rstring),
      CString(_T("Model")));
}

// A layout's view made for another size is fitted to the view window as the current layout
// changes: its centre and its scale stay, and the active view record takes the new window.
TEST_F(Layouts, ALayoutBecomingCurrentFitsItsViewToTheWindow) {
  ASSERT_FALSE(KvDraw::CreateLayout(control, _T("Sheet")).isNull());
  MakeCurrentByCode(_T("Sheet"));
  Pump();
  KvViewData* view = control->GetDocument()->ViewData();
  ASSERT_NE(view, nullptr);
  RECT client{};
  control->GetDocument()->GetViewArx()->GetClientRect(&client);
  const double width = client.right - client.left, height = client.bottom - client.top;
  // The window has to be wider than the 100 given to the view below, or there would be nothing to
  // fit.
  ASSERT_GT(width, 100);
  bool recomputed = false;
  ASSERT_TRUE(view->setViewSize(100, 50, true, recomputed));
  // (50, 25) is the middle of the 100 x 50 view. After the fit, the same drawing point must lie at
  // the middle of the window, (width / 2, height / 2).
  const QyGePoint3d centre = view->VToD(QyGePoint3d(50, 25, 0));
  const double scale = view->getPointSize();
  // Sheet is current already, so the notification is called directly instead of switching layouts
  // again.
  control->GetDocument()->LayoutControl()->headerSysVarChanged(
      Database(), KvDabebaseSystemVariable::kCLAYOUTNAME, true);
  // The view must be resized in place; the checks below go on using the pointer taken before.
  ASSERT_EQ(control->GetDocument()->ViewData(), view);
  EXPECT_DOUBLE_EQ(view->GetVxlong(), width);
  EXPECT_DOUBLE_EQ(view->GetVylong(), height);
  // The scale is drawing units per pixel, so the tolerances are fractions of a pixel whatever the
  // zoom.
  EXPECT_NEAR(view->getPointSize(), scale, scale * 1e-9);
  const QyGePoint3d now = view->VToD(QyGePoint3d(width / 2, height / 2, 0));
  EXPECT_NEAR(now.x, centre.x, scale * 1e-6);
  EXPECT_NEAR(now.y, centre.y, scale * 1e-6);
  QyDbObjectPointer<QyDbAbstractViewTableRecord> record(
      control->GetDocument()->GetAcitveViewportId(), QyDb::kForRead);
  ASSERT_EQ(record.openStatus(), Qycore::eOk);
  // The record holds drawing units where the view holds pixels: 800 pixels at a scale of 0.5 would
  // be a width of 400.
  EXPECT_NEAR(record->width(), width * scale, scale * 1e-6);
  EXPECT_NEAR(record->height(), height * scale, scale * 1e-6);
  EXPECT_NEAR(record->centerPoint().x, centre.x, scale * 1e-6);
}

TEST_F(Layouts, CreatingAnExistingLayoutAnswersItAndChangesNothing) {
  const QyDbObjectId made = KvDraw::CreateLayout(control, _T("Sheet"));
  ASSERT_FALSE(made.isNull());
  // The new layout's sheet has its one viewport, off and not valid.
  EXPECT_EQ(EntitiesOf(_T("Sheet")), 1);
  const int layouts = LayoutCount();
  const size_t tabCount = Captions().size();
  // The same id comes back, so a caller can't tell from the result whether the layout was new.
  EXPECT_EQ(KvDraw::CreateLayout(control, _T("Sheet")), made);
  EXPECT_EQ(LayoutCount(), layouts);
  EXPECT_EQ(Captions().size(), tabCount);
  EXPECT_TRUE(KvDraw::CreateLayout(control, CString()).isNull());
}

TEST_F(Layouts, DeletingTheCurrentLayoutMakesModelSpaceCurrent) {
  ASSERT_FALSE(KvDraw::CreateLayout(control, _T("Sheet")).isNull());
  MakeCurrentByCode(_T("Sheet"));
  Pump();
  ASSERT_EQ(CurrentLayout(), CString(_T("Sheet")));
  const int layouts = LayoutCount();
  EXPECT_TRUE(KvDraw::DeleteLayout(control, _T("Sheet")));
  EXPECT_EQ(LayoutCount(), layouts - 1);
  EXPECT_TRUE(KplDbgUtils::getLayoutId(Database(), _T("Sheet")).isNull());
  EXPECT_EQ(CurrentLayout().CompareNoCase(_T("Model")), 0);
  // There is no pump after the deletion, so the tabs have to be right by the time DeleteLayout
  // returns.
  EXPECT_EQ(tabs->GetCurSel(), 0);
  for (const CString& caption : Captions()) EXPECT_NE(caption, CString(_T("Sheet")));
  // Model space can't be deleted, and an unknown name is refused as well; the count below shows
  // that neither call removed anything.
  EXPECT_FALSE(KvDraw::DeleteLayout(control, _T("Model")));
  EXPECT_FALSE(KvDraw::DeleteLayout(control, _T("Nowhere")));
  EXPECT_EQ(LayoutCount(), layouts - 1);
}

TEST_F(Layouts, ViewportsWithoutExtentOrPaperSpaceAreRefused) {
  ASSERT_FALSE(KvDraw::CreateLayout(control, _T("Sheet")).isNull());
  const QyGePoint3d o(0, 0, 0), p(10, 10, 0);
  // Model space is shown: without a record there is no paper to place into.
  EXPECT_TRUE(KvDraw::CreateViewport1(o, p, o, p, nullptr).isNull());
  MakeCurrentByCode(_T("Sheet"));
  Pump();
  // Taken before the refused calls, to show that none of them leaves an entity behind on the
  // sheet.
  const int before = EntitiesOf(_T("Sheet"));
  // Each case flattens one side of one rectangle, whose other corner is the origin. The width of
  // 1e-9 shows that an extent close to zero is refused like zero itself.
  const struct {
    const char* what;
    QyGePoint3d paper2, model2;
  } flat[] = {
      {"paper without width", QyGePoint3d(0, 10, 0), p},
      {"paper without height", QyGePoint3d(10, 0, 0), p},
      {"model without width", p, QyGePoint3d(1e-9, 10, 0)},
      {"model without height", p, QyGePoint3d(10, 0, 0)},
  };
  for (const auto& c : flat) {
    SCOPED_TRACE(c.what);
    EXPECT_TRUE(KvDraw::CreateViewport1(o, c.paper2, o, c.model2, nullptr).isNull());
  }
  // The last three corners coincide at (10, 0, 0), so the model rectangle has no height.
  EXPECT_TRUE(KvDraw::CreateViewport2(o, 10, o, QyGePoint3d(10, 0, 0), QyGePoint3d(10, 0, 0),
                                      QyGePoint3d(10, 0, 0), nullptr)
                  .isNull());
  EXPECT_EQ(EntitiesOf(_T("Sheet")), before);
  // Paper 20 x 10 (wider than the 10 x 10 model): the model height is the view height.
  const QyDbObjectId made = KvDraw::CreateViewport1(o, QyGePoint3d(20, 10, 0), o, p, nullptr);
  ASSERT_FALSE(made.isNull());
  EXPECT_EQ(EntitiesOf(_T("Sheet")), before + 1);
  QyDbObjectPointer<QyDbViewport> viewport(made, QyDb::kForRead);
  ASSERT_EQ(viewport.openStatus(), Qycore::eOk);
  EXPECT_DOUBLE_EQ(viewport->width(), 20);
  EXPECT_DOUBLE_EQ(viewport->height(), 10);
  EXPECT_DOUBLE_EQ(viewport->viewHeight(), 10);
  // The paper rectangle's middle is (0 + 20) / 2 = 10 in x, and the view looks at the model
  // rectangle's middle, (0 + 10) / 2 = 5 in y.
  EXPECT_DOUBLE_EQ(viewport->centerPoint().x, 10);
  EXPECT_DOUBLE_EQ(viewport->viewTarget().y, 5);
  EXPECT_TRUE(viewport->isOn());
}

TEST_F(Layouts, TurnedViewportsTakeTheTurnOfTheirModelRectangle) {
  ASSERT_FALSE(KvDraw::CreateLayout(control, _T("Sheet")).isNull());
  MakeCurrentByCode(_T("Sheet"));
  Pump();
  const double pi = std::acos(-1.0);
  // The paper width is given as 10 and the height follows from the model rectangle's proportions.
  // Both rectangles are 8 along p1 to p4 and 4 along p1 to p2, so the height is 10 * 4 / 8 = 5.
  // The twist is the negative of the angle of p4 - p1: a side pointing along +y, a quarter turn,
  // gives -pi / 2.
  const struct {
    const char* what;
    QyGePoint3d p1, p2, p3, p4;
    double twist, viewHeight, height;
  } cases[] = {
      // p4 - p1 along +x: no turn, the y extent of p1 and p3 is the view height.
      {"upright", {0, 0, 0}, {0, 4, 0}, {8, 4, 0}, {8, 0, 0}, 0, 4, 5},
      // The rectangle turned a quarter: p4 - p1 along +y.
      {"a quarter turn", {0, 0, 0}, {-4, 0, 0}, {-4, 8, 0}, {0, 8, 0}, -pi / 2, 4, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QyDbObjectId made =
        KvDraw::CreateViewport2(QyGePoint3d(50, 50, 0), 10, c.p1, c.p2, c.p3, c.p4, nullptr);
    ASSERT_FALSE(made.isNull());
    QyDbObjectPointer<QyDbViewport> viewport(made, QyDb::kForRead);
    ASSERT_EQ(viewport.openStatus(), Qycore::eOk);
    // Angles a full turn apart count as equal: a stored 3 * pi / 2 against -pi / 2 differs by 2 *
    // pi, whose remainder is 0.
    const double twist = std::remainder(viewport->twistAngle() - c.twist, 2 * pi);
    EXPECT_NEAR(twist, 0, 1e-9);
    EXPECT_NEAR(viewport->viewHeight(), c.viewHeight, 1e-9);
    EXPECT_NEAR(viewport->width(), 10, 1e-9);
    EXPECT_NEAR(viewport->height(), c.height, 1e-9);
    // The target is the middle of the diagonal from p1 to p3: x is 4 for the upright case and -2
    // for the turned one.
    EXPECT_NEAR(viewport->viewTarget().x, (c.p1.x + c.p3.x) / 2, 1e-9);
  }
}

}  // namespace
