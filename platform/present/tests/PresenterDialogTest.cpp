// A modal dialog a person answers under the presenter, opened while a box of its owner holds the
// keyboard (as the program's command line does): the dialog takes the keys, a click moves them
// to another of its edits, and its labels show their text on its face; when it ends the owner's
// box has the keyboard again, also after a dialog that took it in its OnInitDialog.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "platform/present/tests/PresenterTestSupport.h"
#include "platform/testing/XWindowPixels.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CEdit.h"
#include "platform/ui/CStatic.h"

namespace {

constexpr UINT kTemplate = 7101, kFirst = 7102, kSecond = 7103, kGroup = 7104;
constexpr const wchar_t* kLabelText = L"输入文件:";

bool IsInk(uint32_t p) {
  return (p >> 16 & 0xFF) < 110 && (p >> 8 & 0xFF) < 110 && (p & 0xFF) < 110;
}
bool IsFace(uint32_t p) {
  return (p >> 16 & 0xFF) >= 232 && (p >> 8 & 0xFF) >= 232 && (p & 0xFF) >= 232;
}

// The dialog's controls in its own coordinates and its place on the screen, kept at its start;
// the edits' texts kept at OK.
class PersonDialog : public CDialog {
 public:
  explicit PersonDialog(CWnd* owner) : CDialog(kTemplate, owner) {}
  BOOL OnInitDialog() override {
    GetWindowRect(&window);
    for (CWnd* child : UiChildren()) {
      RECT r;
      child->GetWindowRect(&r);
      r = RECT{r.left - window.left, r.top - window.top, r.right - window.left,
               r.bottom - window.top};
      if (dynamic_cast<CStatic*>(child) != nullptr) label = r;
      if (child->GetDlgCtrlID() == static_cast<int>(kGroup)) group = r;
      if (child->GetDlgCtrlID() == static_cast<int>(kSecond)) second = r;
    }
    handle.store(GetSafeHwnd());
    ready.store(true, std::memory_order_release);
    CDialog::OnInitDialog();
    if (!focusSecond) return TRUE;
    GetDlgItem(kSecond)->SetFocus();
    return FALSE;
  }
  void OnOK() override {
    GetDlgItem(kFirst)->GetWindowText(firstText);
    GetDlgItem(kSecond)->GetWindowText(secondText);
    CDialog::OnOK();
  }
  // Whether OnInitDialog puts the keyboard into the second edit itself.
  bool focusSecond = false;
  std::atomic<bool> ready{false};
  std::atomic<HWND> handle{nullptr};
  RECT window{}, label{}, group{}, second{};
  CString firstText, secondText;
};

class PresenterDialog : public PresenterTest {
 protected:
  void SetUp() override {
    PresenterTest::SetUp();
    // The program's dialogs name a face the machine may not have, in 9 points.
    UiDialogTemplate t;
    t.id = kTemplate;
    t.caption = _T("Person dialog");
    t.style = DS_SETFONT;
    t.face = _T("宋体");
    t.pointSize = 9;
    t.cx = 200;
    t.cy = 110;
    constexpr DWORD kEdit = WS_VISIBLE | WS_TABSTOP | WS_BORDER;
    t.items = {
        {_T("STATIC"), 0xFFFF, kLabelText, WS_VISIBLE, 7, 9, 60, 10},
        {_T("EDIT"), kFirst, _T(""), kEdit, 70, 7, 120, 12},
        {_T("EDIT"), kSecond, _T(""), kEdit, 70, 27, 120, 12},
        // The same text as a group box's caption, which the look draws on the same face.
        {_T("BUTTON"), kGroup, kLabelText, WS_VISIBLE | BS_GROUPBOX, 7, 45, 186, 40},
        {_T("BUTTON"), IDOK, _T("OK"), WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 140, 92, 50, 12},
    };
    UiRegisterDialogTemplate(nullptr, t);
    ASSERT_TRUE(frame.CreateEx(0, _T("KvPresentFrame"), _T("dialog owner"), WS_VISIBLE,
                               RECT{100, 100, 700, 500}, nullptr, 0));
    ASSERT_TRUE(line.CreateEx(0, _T("EDIT"), _T(""), WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                              RECT{110, 460, 690, 480}, &frame, 1));
    presenter->Present();
    line.SetFocus();
  }
  void TearDown() override {
    line.DestroyWindow();
    frame.DestroyWindow();
    UiResetDialogTemplates();
    PresenterTest::TearDown();
  }
  CWnd frame;
  CEdit line;
};

}  // namespace

TEST_F(PresenterDialog, APersonTypesIntoTheEditsAndSeesTheLabelsText) {
  PersonDialog dialog(&frame);
  kvtest::XWindowPixels shown;
  std::atomic<bool> ended{false};
  std::thread person([&] {
    for (int i = 0; i < 200 && !dialog.ready.load(std::memory_order_acquire); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::string found;
    if (Xdotool({"search", "--sync", "--onlyvisible", "--name", "Person dialog"}, &found) != 0)
      return;
    const auto xid = static_cast<uint32_t>(std::stoul(found));
    // Once drawn: the group box's caption has its ink.
    for (int i = 0; i < 100; ++i) {
      shown = kvtest::ReadXWindow(Display(), xid);
      int ink = 0;
      for (int y = dialog.group.top; y < dialog.group.top + 12; ++y)
        for (int x = dialog.group.left + 8; x < dialog.group.left + 40; ++x)
          ink += IsInk(shown.At(x, y)) ? 1 : 0;
      if (ink > 10) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // Typed at once, then into the second edit after a click on it; Enter is the OK button.
    const int x = dialog.window.left + (dialog.second.left + dialog.second.right) / 2;
    const int y = dialog.window.top + (dialog.second.top + dialog.second.bottom) / 2;
    Xdotool({"type", "x1"});
    Xdotool({"mousemove", std::to_string(x), std::to_string(y), "click", "1"});
    Xdotool({"type", "abc"});
    Xdotool({"key", "Return"});
    // Keys that never arrive must fail the case, not hang it: the dialog is cancelled.
    for (int i = 0; i < 100 && !ended.load(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (!ended.load()) PostMessage(dialog.handle.load(), WM_COMMAND, IDCANCEL, 0);
  });
  const INT_PTR answer = dialog.DoModal();
  ended.store(true);
  person.join();
  EXPECT_EQ(answer, IDOK);
  EXPECT_EQ(CStringW(dialog.firstText), CStringW(L"x1"));
  EXPECT_EQ(CStringW(dialog.secondText), CStringW(L"abc"));
  // The owner's box got none of it, and has the keyboard again.
  EXPECT_EQ(line.GetWindowText().GetLength(), 0);
  EXPECT_EQ(CWnd::GetFocus(), &line);

  ASSERT_GT(shown.width, 0);
  if (::testing::Test::HasFailure()) shown.WritePng(::testing::TempDir() + "presenter_dialog.png");
  const RECT& l = dialog.label;
  int ink = 0, face = 0, right = l.left;
  for (int y = l.top; y < l.bottom; ++y)
    for (int x = l.left; x < l.right; ++x) {
      const uint32_t p = shown.At(x, y);
      ink += IsInk(p) ? 1 : 0;
      face += IsFace(p) ? 1 : 0;
      if (IsInk(p)) right = std::max(right, x + 1);
    }
  const int area = (l.right - l.left) * (l.bottom - l.top);
  EXPECT_GT(ink, 40) << "the label's text";
  EXPECT_GT(face, area * 2 / 3) << "the label stands on the dialog's face, not on a black box";
  // Its glyphs are those of the caption with the same text, not boxes of a face without them.
  int differ = 0;
  for (int dy = 0; dy < l.bottom - l.top; ++dy)
    for (int dx = 0; dx < right - l.left; ++dx)
      differ += IsInk(shown.At(l.left + dx, l.top + dy)) !=
                        IsInk(shown.At(dialog.group.left + 8 + dx, dialog.group.top + dy))
                    ? 1
                    : 0;
  EXPECT_LE(differ, ink / 20);
}

// A dialog that gives the keyboard to one of its edits while it is being made: the typed keys
// go there, and once Return ends it the owner's box has them again (else every key after the
// dialog would be lost).
TEST_F(PresenterDialog, TheOwnersBoxHasTheKeysAgainAfterADialogThatTookThemWhileMade) {
  PersonDialog dialog(&frame);
  dialog.focusSecond = true;
  std::atomic<bool> ended{false};
  std::thread person([&] {
    for (int i = 0; i < 200 && !dialog.ready.load(std::memory_order_acquire); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (Xdotool({"search", "--sync", "--onlyvisible", "--name", "Person dialog"}) != 0) return;
    Xdotool({"type", "xy"});
    Xdotool({"key", "Return"});
    for (int i = 0; i < 100 && !ended.load(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (!ended.load()) PostMessage(dialog.handle.load(), WM_COMMAND, IDCANCEL, 0);
  });
  const INT_PTR answer = dialog.DoModal();
  ended.store(true);
  person.join();
  EXPECT_EQ(answer, IDOK);
  EXPECT_EQ(CStringW(dialog.secondText), CStringW(L"xy"));
  EXPECT_EQ(CWnd::GetFocus(), &line);
}
