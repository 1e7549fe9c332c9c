// The controls a dialog template holds: made with the dialog as children of their class, and
// answering clicks and drags that come through the injector while the dialog runs.
#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/CButton.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CEdit.h"
#include "platform/ui/CScrollBar.h"
#include "platform/ui/CStatic.h"
#include "platform/ui/UiResources.h"
#include "platform/ui/InputInjector.h"

namespace {

// SetUp registers the template under this id and the tests build Recording with the same one, so
// the two must stay equal for DoModal to find the controls.
constexpr UINT kTemplate = 4800;
// The ids run on from kLabel at 10 to kPlainRadio at 17, clear of IDOK and IDCANCEL, which
// Recording leaves out.
enum : UINT { kLabel = 10, kGroup, kPush, kCheck, kEdit, kBar, kRadio, kPlainRadio };

// Records the commands and scroll messages its controls send.
class Recording : public CDialog {
 public:
  using CDialog::CDialog;
  // For WM_COMMAND, code is the notification code and pos is 0; for WM_VSCROLL, code is the scroll
  // code and pos the thumb position.
  struct Heard {
    UINT message;
    int id;
    int code;
    int pos;
  };
  std::vector<Heard> heard;
  // Records first and then passes the message on, so the list keeps the order of arrival and the
  // dialog still does its normal handling.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_COMMAND && LOWORD(wParam) != IDOK && LOWORD(wParam) != IDCANCEL)
      heard.push_back({message, LOWORD(wParam), HIWORD(wParam), 0});
    if (message == WM_VSCROLL) {
      // A scroll message carries the bar's handle and no id, so the id is asked of the window. The
      // sender must have a permanent CWnd, because the result is used without a null check.
      const int id = CWnd::FromHandlePermanent(reinterpret_cast<HWND>(lParam))->GetDlgCtrlID();
      heard.push_back({message, id, LOWORD(wParam), static_cast<int>(HIWORD(wParam))});
    }
    return CDialog::WindowProc(message, wParam, lParam);
  }
};

class DialogControls : public ::testing::Test {
 protected:
  void SetUp() override {
    UiResetThreadQueue();
    UiDialogTemplate t;
    t.id = kTemplate;
    t.caption = _T("Controls");
    t.cx = 200;
    t.cy = 160;
    // Positions and sizes are in dialog units. The group box ends at x 4 + 120 = 124 and the bar
    // starts at x 185, y 0; the first test relies on that gap and on that top edge.
    t.items = {
        {_T("STATIC"), kLabel, _T("Name:"), WS_VISIBLE, 4, 4, 40, 10},
        {_T("BUTTON"), kGroup, _T("Group"), WS_VISIBLE | BS_GROUPBOX, 4, 20, 120, 60},
        {_T("BUTTON"), kPush, _T("Use"), WS_VISIBLE | WS_TABSTOP, 130, 20, 50, 14},
        {_T("BUTTON"), kCheck, _T("Keep"), WS_VISIBLE | BS_AUTOCHECKBOX, 130, 40, 50, 14},
        {_T("EDIT"), kEdit, _T("text"), WS_VISIBLE | WS_TABSTOP, 50, 4, 60, 12},
        {_T("SCROLLBAR"), kBar, _T(""), WS_VISIBLE | SBS_VERT, 185, 0, 10, 150},
        {_T("BUTTON"), kRadio, _T("One"), WS_VISIBLE | BS_AUTORADIOBUTTON, 130, 60, 50, 14},
        {_T("BUTTON"), kPlainRadio, _T("Two"), WS_VISIBLE | BS_RADIOBUTTON, 130, 80, 50, 14},
    };
    UiRegisterDialogTemplate(nullptr, t);
  }
  void TearDown() override {
    UiResetDialogTemplates();
    UiResetThreadQueue();
  }
};

// The checks run inside a script step because the child windows exist only while DoModal is
// running.
TEST_F(DialogControls, TemplateItemsAreChildrenOfTheirClassUntilTheDialogGoes) {
  UiDialogScript script;
  struct Case {
    UINT id;
    const TCHAR* className;
    const TCHAR* text;
  };
  const Case cases[] = {{kLabel, _T("STATIC"), _T("Name:")},
                        {kGroup, _T("BUTTON"), _T("Group")},
                        {kEdit, _T("EDIT"), _T("text")},
                        {kBar, _T("SCROLLBAR"), _T("")}};
  // A handle is kept instead of the CEdit pointer, since IsWindow can still be asked about a
  // handle after the window has gone.
  HWND edit = nullptr;
  script
      .Then([&](CDialog& d) {
        for (const Case& c : cases) {
          SCOPED_TRACE(c.id);
          CWnd* item = d.GetDlgItem(static_cast<int>(c.id));
          // A fatal assertion in a lambda leaves the lambda, not the test. The dialog still ends,
          // edit stays null and the check after DoModal fails as well.
          ASSERT_NE(item, nullptr);
          EXPECT_EQ(item->GetClassName(), CString(c.className));
          EXPECT_EQ(item->GetWindowText(), CString(c.text));
          EXPECT_EQ(item->GetParent(), &d);
        }
        EXPECT_NE(dynamic_cast<CStatic*>(d.GetDlgItem(kLabel)), nullptr);
        // A label paints its text on the window colour, not on a picture left unpainted.
        CWnd* label = d.GetDlgItem(kLabel);
        // Paints now, so that the picture read next holds the finished label.
        label->RedrawWindow();
        const UiImage shown = label->WindowPicture()->ToImage();
        ASSERT_GT(shown.width, 0);
        int face = 0, dark = 0;
        for (uint32_t pixel : shown.pixels) {
          // Both counts are needed. A pixel of value 0 would pass as dark but not as face, while a
          // face pixel has the low byte 0xF0, above the 0x80 limit, and never counts as dark.
          face += pixel == 0xFFF0F0F0u ? 1 : 0;
          dark += (pixel & 0xFFu) < 0x80u ? 1 : 0;
        }
        EXPECT_GT(face, static_cast<int>(shown.pixels.size()) / 2);
        EXPECT_GT(dark, 0) << "the text";
        EXPECT_NE(dynamic_cast<CButton*>(d.GetDlgItem(kGroup)), nullptr);
        EXPECT_NE(dynamic_cast<CScrollBar*>(d.GetDlgItem(kBar)), nullptr);
        auto* e = dynamic_cast<CEdit*>(d.GetDlgItem(kEdit));
        ASSERT_NE(e, nullptr);
        edit = e->GetSafeHwnd();
        // Placed in dialog units from the dialog's client origin.
        RECT bar;
        // GetWindowRect answers in screen coordinates, so both rectangles are converted before
        // they are compared with the dialog's client origin.
        d.GetDlgItem(kBar)->GetWindowRect(&bar);
        d.ScreenToClient(&bar);
        RECT group;
        d.GetDlgItem(kGroup)->GetWindowRect(&group);
        d.ScreenToClient(&group);
        // Compares 185 with 124 dialog units after scaling to pixels, so it holds whatever the
        // size of a unit.
        EXPECT_GT(bar.left, group.right);
        EXPECT_EQ(bar.top, 0);
      })
      .End(IDOK);
  Recording dialog(kTemplate);
  EXPECT_EQ(dialog.DoModal(), IDOK);
  // Needed before the next check: IsWindow is false for a null handle too, so that check alone
  // would pass if the step had never reached the edit control.
  EXPECT_NE(edit, nullptr);
  EXPECT_FALSE(IsWindow(edit));
}

// Five clicks give three commands: push, check, check. The group box and the disabled push button
// add nothing.
TEST_F(DialogControls, ClicksReachTheParentExceptAGroupBoxOrADisabledButton) {
  UiDialogScript script;
  InputInjector input;
  // Each step clicks one button through the injector; the loop handles the clicks.
  auto clickOn = [&](UINT id) {
    // The id is copied because clickOn has returned by the time the step runs. The injector is
    // held by reference and so must outlive DoModal.
    return [&input, id](CDialog& d) {
      input.SetView(d.GetDlgItem(static_cast<int>(id))->GetSafeHwnd());
      input.LClick(3, 3);
      input.ApplyNextStep();
    };
  };
  // Starts at a value that is no check state, so a step that never ran cannot look like a result.
  int checkAfter = -1;
  script.Then(clickOn(kPush))
      .Then(clickOn(kGroup))
      .Then(clickOn(kCheck))
      .Then([&](CDialog& d) {
        // Read between the two clicks on the check box, because the later BM_CLICK toggles it
        // again.
        checkAfter = static_cast<CButton*>(d.GetDlgItem(kCheck))->GetCheck();
        d.GetDlgItem(kPush)->EnableWindow(FALSE);
      })
      .Then(clickOn(kPush))
      .Then([](CDialog& d) { d.GetDlgItem(kCheck)->SendMessage(BM_CLICK); })
      .End(IDOK);
  Recording dialog(kTemplate);
  EXPECT_EQ(dialog.DoModal(), IDOK);
  ASSERT_EQ(dialog.heard.size(), 3u);
  EXPECT_EQ(dialog.heard[0].id, static_cast<int>(kPush));
  EXPECT_EQ(dialog.heard[0].code, BN_CLICKED);
  EXPECT_EQ(dialog.heard[1].id, static_cast<int>(kCheck));
  EXPECT_EQ(dialog.heard[2].id, static_cast<int>(kCheck));
  EXPECT_EQ(checkAfter, BST_CHECKED);
  EXPECT_EQ(script.Unexpected(), 0u);
}

// An automatic radio button checks itself on a click (the parent clears the rest of its
// group); a plain one only tells the parent. Both take a check set on them.
TEST_F(DialogControls, RadioButtonsTakeTheirCheck) {
  Recording dialog(kTemplate);
  int automatic = -1, plain = -1, set = -1;
  UiDialogScript script;
  script.Then([&](CDialog& d) {
    auto* one = static_cast<CButton*>(d.GetDlgItem(kRadio));
    auto* two = static_cast<CButton*>(d.GetDlgItem(kPlainRadio));
    // The second click shows that an automatic radio button stays checked where a check box would
    // toggle. Both clicks are reported, which puts the plain button's command at index 2.
    one->SendMessage(BM_CLICK);
    one->SendMessage(BM_CLICK);
    two->SendMessage(BM_CLICK);
    automatic = one->GetCheck();
    // Taken before SetCheck, so it shows what the click alone did to the plain button.
    plain = two->GetCheck();
    two->SetCheck(BST_CHECKED);
    set = two->GetCheck();
    d.EndDialog(IDOK);
  });
  (void)dialog.DoModal();
  EXPECT_EQ(automatic, BST_CHECKED);
  EXPECT_EQ(plain, BST_UNCHECKED);
  EXPECT_EQ(set, BST_CHECKED);
  ASSERT_EQ(dialog.heard.size(), 3u);
  EXPECT_EQ(dialog.heard[2].id, static_cast<int>(kPlainRadio));
}

TEST_F(DialogControls, AScrollBarDragTellsTheParentTheThumbPositions) {
  UiDialogScript script;
  InputInjector input;
  int width = 0, height = 0;
  script
      .Then([&](CDialog& d) {
        auto* bar = static_cast<CScrollBar*>(d.GetDlgItem(kBar));
        // With a range of 0 to 100 the thumb position equals the percentage of the track covered.
        bar->SetScrollRange(0, 100);
        RECT r;
        bar->GetClientRect(&r);
        width = r.right;
        height = r.bottom;
        input.SetView(bar->GetSafeHwnd());
        // The track is what remains between the two arrow buttons, each as tall as the bar is
        // wide.
        const int track = height - 2 * width;
        // The press at a quarter of the track already reports 25, the move to the middle 50, and
        // the release at the end 100. The clicks at y 1 and height - 1 then land on the upper and
        // lower arrows.
        input.LButtonDown(2, width + track / 4)
            .Move(2, width + track / 2)
            .LButtonUp(2, width + track)
            .LClick(2, 1)
            .LClick(2, height - 1);
        while (input.Remaining() > 0) input.ApplyNextStep();
      })
      .End(IDOK);
  Recording dialog(kTemplate);
  EXPECT_EQ(dialog.DoModal(), IDOK);
  // Fails when the track has no length, and also when the step never ran, since both values would
  // still be 0.
  ASSERT_GT(height, 2 * width);
  struct Expect {
    int code;
    int pos;
  };
  // The drag gives four messages and each arrow click two, a line code and SB_ENDSCROLL. Codes
  // other than the thumb ones carry position 0.
  const Expect expected[] = {{SB_THUMBTRACK, 25}, {SB_THUMBTRACK, 50}, {SB_THUMBPOSITION, 100},
                             {SB_ENDSCROLL, 0},   {SB_LINEUP, 0},      {SB_ENDSCROLL, 0},
                             {SB_LINEDOWN, 0},    {SB_ENDSCROLL, 0}};
  ASSERT_EQ(dialog.heard.size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(dialog.heard[i].message, WM_VSCROLL);
    EXPECT_EQ(dialog.heard[i].code, expected[i].code);
    // Allows one unit of difference, because track / 4 and track / 2 are whole-number divisions
    // and drop the remainder.
    EXPECT_NEAR(dialog.heard[i].pos, expected[i].pos, 1);
  }
}

}  // namespace
