// The API's modal dialog base: the main frame disabled while it runs, the pick phase of the
// editor-command calls, the caption and the icons; dialogs answered by the dialog script.
#include "cadapi/global/CMdUiDialog.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "cadapi/global/KvGlobalMisc.h"
#include "kernel/desktop/KvKernelSettings.h"
#include "platform/ui/CWinApp.h"

namespace {

// Both templates are registered in SetUp and dropped in TearDown. No template has the number
// kSettings + 100, which the case for failures uses.
constexpr UINT kSettings = 9101;
constexpr UINT kUntitled = 9102;

// Makes the editor-command calls callable from the tests and inherits the constructors. It adds no
// data and no behaviour.
class PickDialog : public CMdUiDialog {
 public:
  using CMdUiDialog::BeginEditorCommand;
  using CMdUiDialog::CancelEditorCommand;
  using CMdUiDialog::CMdUiDialog;
  using CMdUiDialog::CompleteEditorCommand;
};

// The frame is the application's main window, and the view is its child and the parent of the
// dialogs. A modal dialog has to deal with both.
class MdUiDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    UiRegisterDialogTemplate(nullptr, kSettings, _T("Settings"));
    UiRegisterDialogTemplate(nullptr, kUntitled, CString());
    Kv::LoadKvIcon();
    // The build name is shared by the whole program. It is saved before the first ASSERT, because
    // TearDown also runs after a failed SetUp and puts this value back.
    previousName = Kv::GetBulidName();
    Kv::SetBulidName(_T("B"));
    ASSERT_TRUE(
        frame.CreateEx(0, nullptr, _T("frame"), WS_VISIBLE, RECT{0, 0, 1000, 800}, nullptr, 0));
    ASSERT_TRUE(view.CreateEx(0, nullptr, _T("view"), WS_VISIBLE | WS_CHILD, RECT{0, 0, 800, 600},
                              &frame, 0));
    Kv::SetMainWnd(&frame);
  }
  void TearDown() override {
    // The frame is a member and is destroyed after TearDown, so the main window must be cleared
    // first or it would point to a dead frame.
    Kv::SetMainWnd(nullptr);
    Kv::SetBulidName(previousName);
    UiResetDialogTemplates();
  }
  CFrameWnd frame;
  CWnd view;
  CString previousName;
};

TEST_F(MdUiDialog, CaptionTakesTheBuildNameAndTheIconsTheApisIcon) {
  // Without this check the comparisons below could pass with null on both sides, since big and
  // small start as null.
  ASSERT_NE(Kv::GetKvIcon(), nullptr);
  EXPECT_EQ(UiIconImage(Kv::GetKvIcon())->width, UI_DEFAULT_ICON_SIZE);
  struct Case {
    UINT id;
    const TCHAR* caption;
  };
  // A template without a caption gives the bare build name, with no dash or empty brackets.
  const Case cases[] = {{kSettings, _T("B-[Settings]")}, {kUntitled, _T("B")}};
  for (const Case& c : cases) {
    UiDialogScript script;
    CString caption;
    HICON big = nullptr, small = nullptr;
    // The step runs inside DoModal. It copies what it sees into locals, because the dialog's
    // window is gone once DoModal returns.
    script.Then([&](CDialog& d) {
      d.GetWindowText(caption);
      big = d.GetIcon(TRUE);
      small = d.GetIcon(FALSE);
      d.EndDialog(IDOK);
    });
    PickDialog dialog(c.id, &view);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(caption, CString(c.caption));
    EXPECT_EQ(big, Kv::GetKvIcon());
    EXPECT_EQ(small, Kv::GetKvIcon());
  }
}

TEST_F(MdUiDialog, TheMainFrameAndTheParentAreDisabledWhileItRuns) {
  UiDialogScript script;
  // Both start as true, so the checks for false also prove that the step ran.
  bool frameEnabled = true, viewEnabled = true;
  script.Then([&](CDialog& d) {
    frameEnabled = frame.IsWindowEnabled() != FALSE;
    viewEnabled = view.IsWindowEnabled() != FALSE;
    d.EndDialog(IDOK);
  });
  PickDialog dialog(kSettings, &view);
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_FALSE(frameEnabled);
  EXPECT_FALSE(viewEnabled);
  EXPECT_TRUE(frame.IsWindowEnabled());
  EXPECT_TRUE(view.IsWindowEnabled());
}

// Covers two things the dialog must not touch: a main window that is not a CFrameWnd stays
// enabled, and a parent that was disabled beforehand is not enabled at the end.
TEST_F(MdUiDialog, WindowsDisabledBeforeAndMainWindowsThatAreNoFramesStayAsTheyWere) {
  CWnd plain;
  ASSERT_TRUE(plain.CreateEx(0, nullptr, nullptr, WS_VISIBLE, RECT{0, 0, 10, 10}, nullptr, 0));
  Kv::SetMainWnd(&plain);
  view.EnableWindow(FALSE);
  UiDialogScript script;
  // Starts as false for the same reason that the flags above start as true: only the step can
  // change it.
  bool plainEnabled = false;
  script.Then([&](CDialog& d) {
    plainEnabled = plain.IsWindowEnabled() != FALSE;
    d.EndDialog(IDOK);
  });
  PickDialog dialog(kSettings, &view);
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_TRUE(plainEnabled);
  EXPECT_FALSE(view.IsWindowEnabled());
}

TEST_F(MdUiDialog, ThePickPhaseGivesTheDrawingBackAndReturns) {
  CWinApp app;
  UiDialogScript script;
  struct Seen {
    bool visible, viewEnabled, frameEnabled, modeless;
  };
  Seen picking{}, back{};
  // Takes the same four readings during the pick and after it, so that the two states can be
  // compared field by field.
  auto look = [&](CDialog& d) {
    return Seen{d.IsWindowVisible() != FALSE, view.IsWindowEnabled() != FALSE,
                frame.IsWindowEnabled() != FALSE, app.IsModelessEnabled()};
  };
  script.Then([&](CDialog& d) {
    auto& dialog = static_cast<PickDialog&>(d);
    // Turned off first, so that the pick phase has something to switch on and something to
    // restore.
    app.EnableModeless(FALSE);
    dialog.BeginEditorCommand();
    picking = look(d);
    // A nonzero argument brings the dialog back and lets it run on. Zero would end it with IDOK.
    dialog.CompleteEditorCommand(TRUE);
    back = look(d);
  });
  // The first step leaves the dialog running, so a second one is needed to end it.
  script.End(IDCANCEL);
  PickDialog dialog(kSettings, &view);
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_FALSE(picking.visible);
  EXPECT_TRUE(picking.viewEnabled);
  EXPECT_TRUE(picking.frameEnabled);
  EXPECT_TRUE(picking.modeless);
  EXPECT_TRUE(back.visible);
  EXPECT_FALSE(back.viewEnabled);
  EXPECT_FALSE(back.frameEnabled);
  EXPECT_FALSE(back.modeless);
  EXPECT_TRUE(view.IsWindowEnabled());
  EXPECT_TRUE(frame.IsWindowEnabled());
}

// Neither way calls EndDialog itself: completing with 0 has to give IDOK and cancelling IDCANCEL,
// with both windows enabled again although the dialog was hidden at the time.
TEST_F(MdUiDialog, EndingThePickPhaseEndsTheDialog) {
  struct Case {
    int how;  // 0: complete without restoring, 1: cancel
    INT_PTR result;
  };
  for (const Case& c : {Case{0, IDOK}, Case{1, IDCANCEL}}) {
    UiDialogScript script;
    script.Then([&](CDialog& d) {
      auto& dialog = static_cast<PickDialog&>(d);
      dialog.BeginEditorCommand();
      if (c.how == 0)
        dialog.CompleteEditorCommand(0);
      else
        dialog.CancelEditorCommand();
    });
    PickDialog dialog(kSettings, &view);
    EXPECT_EQ(dialog.DoModal(), c.result) << c.how;
    EXPECT_EQ(script.Unexpected(), 0u);
    EXPECT_TRUE(view.IsWindowEnabled());
    EXPECT_TRUE(frame.IsWindowEnabled());
  }
}

// A missing template and an exception thrown inside the dialog both come out of DoModal as -1. The
// exception does not reach the caller, and the windows disabled for the dialog are enabled again.
TEST_F(MdUiDialog, FailuresAnswerMinusOne) {
  UiDialogScript script;
  PickDialog missing(kSettings + 100, &view);
  EXPECT_EQ(missing.DoModal(), -1);
  script.Then([](CDialog&) { throw std::runtime_error("fault in the dialog"); });
  PickDialog failing(kSettings, &view);
  EXPECT_EQ(failing.DoModal(), -1);
  EXPECT_TRUE(view.IsWindowEnabled());
  EXPECT_TRUE(frame.IsWindowEnabled());
}

TEST(MdUiDialogClass, IsFoundByItsClassNameAsADialog) {
  CRuntimeClass* found = CRuntimeClass::FromName("CMdUiDialog");
  ASSERT_EQ(found, RUNTIME_CLASS(CMdUiDialog));
  EXPECT_EQ(CRuntimeClass::FromName(L"CMdUiDialog"), found);
  EXPECT_EQ(found->m_pBaseClass, RUNTIME_CLASS(CDialog));
  EXPECT_EQ(found->m_nObjectSize, static_cast<int>(sizeof(CMdUiDialog)));
  // Made only through its constructor, which takes a template.
  EXPECT_EQ(found->CreateObject(), nullptr);
  PickDialog dialog(kSettings);
  // PickDialog declares no run-time class of its own, so it answers with that of its base.
  EXPECT_EQ(dialog.GetRuntimeClass(), found);
  EXPECT_TRUE(dialog.IsKindOf(RUNTIME_CLASS(CDialog)));
  EXPECT_TRUE(dialog.IsKindOf(RUNTIME_CLASS(CWnd)));
  EXPECT_FALSE(dialog.IsKindOf(RUNTIME_CLASS(CFrameWnd)));
}

// The dialog is opened with Create and not with DoModal, so there is no modal loop to suspend or
// end. Each call must leave it visible, the cancel included.
TEST_F(MdUiDialog, EditorCommandsOfAModelessDialogDoNothing) {
  PickDialog dialog(kSettings, &view);
  ASSERT_TRUE(dialog.Create(kSettings, &view));
  dialog.ShowWindow(SW_SHOW);
  dialog.BeginEditorCommand();
  EXPECT_TRUE(dialog.IsWindowVisible());
  dialog.CompleteEditorCommand(0);
  EXPECT_TRUE(dialog.IsWindowVisible());
  dialog.CancelEditorCommand();
  EXPECT_TRUE(dialog.IsWindowVisible());
  EXPECT_TRUE(view.IsWindowEnabled());
}

}  // namespace
