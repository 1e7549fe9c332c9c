// The control's custom functions, called by name as hosts and plug-ins call them.
#include <gtest/gtest.h>

#include <vector>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/editor/QyEdCommandStack.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/global/KvInitArx.h"
#include "kernel/core/KvKernel.h"
#include "platform/win/Debug.h"
#include "platform/win/Module.h"
#include "cadapi/runtime/KvResbuf.h"
#include "cadapi/runtime/KvServices.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/control/tests/ControlTestSupport.h"
#include "drawcore/core/CKvDrawLocalResource.h"
#include "drawcore/core/KvDrawData.h"
#include "drawcore/core/KvDrawServices.h"
#include "drawcore/ui/CDrawSetDialog.h"
#include "drawcore/ui/KvDrawSetTemplates.h"

namespace {

// Records each time the dialog is asked for, instead of showing it.
class RecordingDialog : public KvDraftingSettingsDialog {
 public:
  // One call as the dialog received it. The resource handle is read during the call, since its
  // value afterwards would not show what was set while the dialog was up.
  struct Shown {
    int page;
    KvDocArx* document;
    COcxDlg* control;
    HINSTANCE resources;
  };
  // Returns at once with 1, the value of IDOK, so the calling function goes on as after a dialog
  // closed with OK.
  int DoModal(int page, KvDocArx* document, COcxDlg* control) override {
    shown.push_back({page, document, control, AfxGetResourceHandle()});
    return 1;
  }
  std::vector<Shown> shown;
};

// Gives each test one fresh control, whose document is the active one the named functions work on.
// A test that needs no active document clears it itself with SetActiveDoc(nullptr).
class CustomFunctions : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    control = Make();
    // A fatal failure in SetUp makes gtest skip the test body, so the tests may use control
    // without checking it.
    ASSERT_NE(control, nullptr);
  }
  void TearDown() override {
    // KvDrawData is shared beyond a single fixture, so both pan flags are put back before the next
    // test can see them.
    KvDrawData::Get().panRunning = false;
    KvDrawData::Get().panExitNotify = false;
    ControlTest::TearDown();
  }
  QyDbDatabase* Database() { return control->GetDocument()->GetDatabase(); }
  // Adds parallel lines at x = 0, 1, 2 and so on, each 10 long, and returns their ids in that
  // order, so that tests can name a line by its index.
  std::vector<QyDbObjectId> AddLines(int count) {
    std::vector<QyDbObjectId> ids;
    QyDbObjectPointer<QyDbBlockTableRecord> space(Database()->modelSpace(), QyDb::kForWrite);
    for (int i = 0; i < count; ++i) {
      auto* line = new QyDbLine(QyGePoint3d(i, 0, 0), QyGePoint3d(i, 10, 0));
      QyDbObjectId id;
      EXPECT_EQ(space->appendAcDbEntity(id, line), Qycore::eOk);
      // After the append the database owns the line; close ends the open state, and deleting it
      // here would be wrong.
      line->close();
      ids.push_back(id);
    }
    return ids;
  }
  static std::vector<bool> Visible(const std::vector<QyDbObjectId>& ids) {
    std::vector<bool> visible;
    for (const QyDbObjectId& id : ids) {
      QyDbObjectPointer<QyDbEntity> entity(id, QyDb::kForRead);
      EXPECT_EQ(entity.openStatus(), Qycore::eOk);
      // An entity that cannot be opened counts as not visible, and the first operand keeps the
      // pointer from being used in that case.
      visible.push_back(entity.openStatus() == Qycore::eOk &&
                        entity->visibility() == QyDb::kVisible);
    }
    return visible;
  }

  COcxDlg* control = nullptr;
  RecordingDialog dialog;
};

TEST_F(CustomFunctions, TheSettingsDialogOpensOnTheAskedPageForTheActiveDocument) {
  // While this object lives the named functions reach the recording dialog instead of the one the
  // control installed.
  const KvScopedService<KvDraftingSettingsDialog> installed{&dialog};
  // Were the two handles equal already, the resource check in the loop would pass without any
  // switch being made.
  ASSERT_NE(AfxGetResourceHandle(), CKvDrawLocalResource::ControlResources());
  KvResbuf page3, text, none;
  page3.AddLong(3);
  // The text "3" is not converted: only a long item chooses the page, and anything else gives page
  // 0.
  text.AddString(_T("3"));
  const struct {
    const char* what;
    const TCHAR* name;
    KvResbuf* input;
    int page;
  } cases[] = {{"page 3", _T("Kv_ShowDrawSetDialog"), &page3, 3},
               {"a text item", _T("Kv_ShowDrawSetDialog"), &text, 0},
               {"an empty input", _T("Kv_ShowDrawSetDialog"), &none, 0},
               {"no input", _T("Kv_ShowDrawSetDialog"), nullptr, 0},
               {"the snap dialog, whatever the input", _T("Kv_ShowOsmodeDialog"), &page3, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    dialog.shown.clear();
    KvResbuf output;
    EXPECT_TRUE(Kv::CallCustomFunction(c.name, c.input, &output));
    ASSERT_EQ(dialog.shown.size(), 1u);
    EXPECT_EQ(dialog.shown[0].page, c.page);
    EXPECT_EQ(dialog.shown[0].document, Kv::ActiveArxDoc());
    EXPECT_EQ(dialog.shown[0].control, control);
    // The dialog's template is looked for among the control library's resources.
    EXPECT_EQ(dialog.shown[0].resources, CKvDrawLocalResource::ControlResources());
    EXPECT_EQ(output.GetCount(), 0);
  }
  // Without an active document nothing is shown.
  Kv::SetActiveDoc(nullptr);
  dialog.shown.clear();
  // Without an active document both functions return false, unlike the case of a missing dialog,
  // where the call still returns true.
  EXPECT_FALSE(Kv::CallCustomFunction(_T("Kv_ShowOsmodeDialog"), nullptr, nullptr));
  EXPECT_FALSE(Kv::CallCustomFunction(_T("Kv_ShowDrawSetDialog"), &page3, nullptr));
  EXPECT_TRUE(dialog.shown.empty());
}

TEST_F(CustomFunctions, TheStartedControlShowsItsDraftingSettingsDialogOnTheAskedPage) {
  UiDialogScript script;
  // Stays -1 if the scripted step never runs, so the comparison with page 2 fails then too.
  int active = -1;
  // The step is queued before the call because the dialog is modal: the call returns only once
  // EndDialog has been run from inside it.
  script.Then([&](CDialog& d) {
    active = static_cast<CDrawSetDialog&>(d).Sheet().GetActiveIndex();
    d.EndDialog(IDCANCEL);
  });
  KvResbuf page2;
  page2.AddLong(2);
  EXPECT_TRUE(Kv::CallCustomFunction(_T("Kv_ShowDrawSetDialog"), &page2, nullptr));
  ASSERT_EQ(script.Dialogs().size(), 1u);
  EXPECT_EQ(script.Dialogs()[0].templateId, IDD_DRAWSET_DIALOG);
  EXPECT_EQ(active, 2);
}

TEST_F(CustomFunctions, WithoutTheDialogNothingIsShownAndOneLineSaysSo) {
  const KvScopedService<KvDraftingSettingsDialog> none{nullptr};
  // Must exist before the call, as it is to catch the debug line written during it.
  WinDebugCapture debug;
  EXPECT_TRUE(Kv::CallCustomFunction(_T("Kv_ShowOsmodeDialog"), nullptr, nullptr));
  EXPECT_TRUE(debug.Contains("no drafting settings dialog")) << debug.Text();
}

TEST_F(CustomFunctions, ThePanStateReadsAndItsEndNoticeSets) {
  for (const bool running : {true, false}) {
    KvDrawData::Get().panRunning = running;
    KvResbuf output;
    ASSERT_TRUE(Kv::CallCustomFunction(_T("Kv_GetPanRunning"), nullptr, &output));
    ASSERT_EQ(output.GetCount(), 1);
    // Starts at a value that is neither 0 nor 1, so an item left unread shows.
    int32_t value = -1;
    EXPECT_TRUE(output.AtLong(0, value));
    EXPECT_EQ(value, running ? 1 : 0);
  }
  // The notice is on by default: a missing or empty input sets it, and so does a long other than
  // 0. A long 0 clears it, and so does a text item, even the text "1".
  const struct {
    const char* what;
    int kind;  // 0 none, 1 empty, 2 long, 3 text
    int32_t value;
    bool notify;
  } cases[] = {{"item 0 equal to 0", 2, 0, false},
               {"no input", 0, 0, true},
               {"an empty input", 1, 0, true},
               {"item 0 equal to 5", 2, 5, true},
               {"a text item", 3, 0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The flag starts as the opposite of the expected value, so a call that leaves it alone fails
    // in every case.
    KvDrawData::Get().panExitNotify = !c.notify;
    KvResbuf input;
    if (c.kind == 2) input.AddLong(c.value);
    if (c.kind == 3) input.AddString(_T("1"));
    // Kind 0 passes a null pointer, kind 1 a list without items; the two reach the function as
    // different inputs.
    EXPECT_TRUE(
        Kv::CallCustomFunction(_T("Kv_SetPanExitNofity"), c.kind == 0 ? nullptr : &input, nullptr));
    EXPECT_EQ(KvDrawData::Get().panExitNotify, c.notify);
  }
}

TEST_F(CustomFunctions, HidingKeepsOnlyThePickFirstSelectionVisible) {
  const std::vector<QyDbObjectId> ids = AddLines(4);
  const struct {
    const char* what;
    std::vector<int> selected;
    std::vector<bool> visible;
  } cases[] = {{"nothing selected", {}, {false, false, false, false}},
               {"everything selected", {0, 1, 2, 3}, {true, true, true, true}},
               {"two selected", {1, 3}, {false, true, false, true}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The case before has hidden some lines, so all are shown again; each entity closes at the end
    // of its pass, before the function has to open it.
    for (const QyDbObjectId& id : ids) {
      QyDbObjectPointer<QyDbEntity> entity(id, QyDb::kForWrite);
      ASSERT_EQ(entity.openStatus(), Qycore::eOk);
      entity->setVisibility(QyDb::kVisible);
    }
    KvDraw::ClearCurrentSelect(control, 0);
    QyArray<QyDbObjectId> picked;
    for (int i : c.selected) picked.append(ids[i]);
    if (!c.selected.empty()) {
      ASSERT_EQ(KvDraw::AddCurrentSelect(control, picked, 0, 0), 1);
    }
    EXPECT_TRUE(Kv::CallCustomFunction(_T("sampleapp_HideEntitys"), nullptr, nullptr));
    EXPECT_EQ(Visible(ids), c.visible);
  }
}

TEST_F(CustomFunctions, HidingWithoutAWorkingDatabaseFails) {
  // Clearing the active document leaves the function no working database, and it reports this by
  // returning false.
  Kv::SetActiveDoc(nullptr);
  EXPECT_FALSE(Kv::CallCustomFunction(_T("sampleapp_HideEntitys"), nullptr, nullptr));
}

}  // namespace
