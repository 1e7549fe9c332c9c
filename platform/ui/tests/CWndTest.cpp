#include "platform/ui/CWnd.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/CDialog.h"
#include "platform/ui/InputInjector.h"
#include "platform/ui/SystemParameters.h"

namespace {

// A window that records the messages it gets.
class Recorder : public CWnd {
 public:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    seen.push_back(MSG{m_hWnd, message, wParam, lParam, 0, POINT{0, 0}});
    return CWnd::WindowProc(message, wParam, lParam);
  }
  size_t Count(UINT message) const {
    size_t n = 0;
    for (const MSG& m : seen) n += m.message == message ? 1 : 0;
    return n;
  }
  const MSG* Last(UINT message) const {
    for (auto it = seen.rbegin(); it != seen.rend(); ++it)
      if (it->message == message) return &*it;
    return nullptr;
  }
  std::vector<MSG> seen;
};

// A dialog that records its commands.
class Dialog : public CDialog {
 public:
  BOOL OnInitDialog() override {
    ++inits;
    return CDialog::OnInitDialog();
  }
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    commands.push_back(static_cast<int>(wParam));
    return CDialog::OnCommand(wParam, lParam);
  }
  int inits = 0;
  std::vector<int> commands;
};

RECT Rect(const CWnd& w) {
  RECT r;
  w.GetWindowRect(&r);
  return r;
}

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

int g_module;  // stands for this test's module in the template table

class WindowModel : public ::testing::Test {
 protected:
  void SetUp() override {
    UiResetThreadQueue();
    ASSERT_TRUE(view.CreateEx(0, nullptr, nullptr, WS_VISIBLE, RECT{100, 50, 500, 350},
                              static_cast<CWnd*>(nullptr), 0));
    UiDialogTemplate t;
    t.id = 4001;
    t.exStyle = WS_EX_TOOLWINDOW;
    t.style = WS_POPUP | WS_DISABLED | DS_SETFONT;
    t.cx = t.cy = 5;
    t.pointSize = 9;
    t.weight = 400;
    t.face = CString(L"宋体");
    UiRegisterDialogTemplate(&g_module, t);
    saved = AfxGetResourceHandle();
    AfxSetResourceHandle(&g_module);
  }
  void TearDown() override {
    AfxSetResourceHandle(saved);
    ReleaseCapture();
    SetFocus(nullptr);
    UiResetNonClientMetrics();
    UiResetThreadQueue();
  }
  Recorder view;
  HINSTANCE saved = nullptr;
};

TEST_F(WindowModel, ChildrenMoveWithTheirParentAndSizeChangesAreTold) {
  Recorder child;
  ASSERT_TRUE(
      child.CreateEx(0, nullptr, nullptr, WS_CHILD | WS_VISIBLE, RECT{10, 20, 40, 30}, &view, 7));
  EXPECT_EQ(child.Count(WM_CREATE), 1u);
  EXPECT_TRUE(SameRect(Rect(child), RECT{110, 70, 140, 80}));
  EXPECT_EQ(view.GetDlgItem(7), &child);
  EXPECT_EQ(view.GetDlgItem(8), nullptr);
  child.seen.clear();
  view.SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  EXPECT_TRUE(SameRect(Rect(child), RECT{10, 20, 40, 30}));
  EXPECT_EQ(child.Count(WM_SIZE), 0u);  // a move alone is no change of size
  // A child's position is in its parent's client coordinates.
  child.SetWindowPos(nullptr, 5, 6, 50, 25, SWP_NOZORDER);
  EXPECT_TRUE(SameRect(Rect(child), RECT{5, 6, 55, 31}));
  ASSERT_NE(child.Last(WM_SIZE), nullptr);
  EXPECT_EQ(child.Last(WM_SIZE)->lParam, MAKELPARAM(50, 25));
}

// A window that lays its child out on its own WM_SIZE: the child stays where the layout put
// it when the window moves and sizes at once, instead of going along a second time.
TEST_F(WindowModel, AChildPlacedByItsParentsSizeHandlerIsNotMovedAgain) {
  struct Laying : CWnd {
    CWnd* child = nullptr;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
      if (message == WM_SIZE && child != nullptr && child->GetSafeHwnd() != nullptr)
        child->MoveWindow(10, HIWORD(static_cast<uintptr_t>(lParam)) - 20, 30, 20, FALSE);
      return CWnd::WindowProc(message, wParam, lParam);
    }
  } parent;
  ASSERT_TRUE(parent.CreateEx(0, nullptr, nullptr, WS_VISIBLE, RECT{0, 0, 200, 100}, nullptr, 0));
  CWnd laid, kept;
  ASSERT_TRUE(
      laid.CreateEx(0, nullptr, nullptr, WS_CHILD | WS_VISIBLE, RECT{0, 0, 30, 20}, &parent, 1));
  ASSERT_TRUE(
      kept.CreateEx(0, nullptr, nullptr, WS_CHILD | WS_VISIBLE, RECT{5, 5, 15, 15}, &parent, 2));
  parent.child = &laid;
  parent.SetWindowPos(nullptr, 300, 400, 200, 150, SWP_NOZORDER);
  EXPECT_TRUE(SameRect(Rect(laid), RECT{310, 530, 340, 550}));
  EXPECT_TRUE(SameRect(Rect(kept), RECT{305, 405, 315, 415}));
  kept.DestroyWindow();
  laid.DestroyWindow();
  parent.DestroyWindow();
}

// A message to the descendants reaches each child in creation order and, when deep, each
// child's own children after it; a child that destroys itself on it leaves the walk safe.
TEST_F(WindowModel, MessagesToDescendantsReachChildrenBeforeTheirOwnChildren) {
  // Each window notes its id in the one log; the one with `leaves` set destroys itself.
  class Listed : public CWnd {
   public:
    Listed(std::vector<int>& log, bool leaves = false) : m_log(log), m_leaves(leaves) {}
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
      if (message != WM_IDLEUPDATECMDUI) return CWnd::WindowProc(message, wParam, lParam);
      m_log.push_back(GetDlgCtrlID() * (wParam == TRUE ? 1 : -1));
      if (m_leaves) DestroyWindow();
      return 0;
    }

   private:
    std::vector<int>& m_log;
    bool m_leaves;
  };
  std::vector<int> log;
  Listed first(log), leaver(log, true), second(log), grandchild(log);
  ASSERT_TRUE(first.CreateEx(0, nullptr, nullptr, WS_CHILD, RECT{0, 0, 9, 9}, &view, 1));
  ASSERT_TRUE(leaver.CreateEx(0, nullptr, nullptr, WS_CHILD, RECT{0, 0, 9, 9}, &view, 2));
  ASSERT_TRUE(second.CreateEx(0, nullptr, nullptr, WS_CHILD, RECT{0, 0, 9, 9}, &view, 3));
  ASSERT_TRUE(grandchild.CreateEx(0, nullptr, nullptr, WS_CHILD, RECT{0, 0, 9, 9}, &first, 4));
  view.SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, FALSE);
  EXPECT_EQ(log, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(leaver.GetSafeHwnd(), nullptr);
  log.clear();
  view.SendMessageToDescendants(WM_IDLEUPDATECMDUI, FALSE, 0);
  EXPECT_EQ(log, (std::vector<int>{-1, -4, -3}));
}

// The styles live in the window record: a window's object and a caller holding only the handle
// read and change the same bits, after the window was made too.
TEST_F(WindowModel, StylesLiveInTheRecordAndChangeAfterCreation) {
  Recorder child;
  ASSERT_TRUE(child.CreateEx(WS_EX_TOOLWINDOW, nullptr, nullptr, WS_CHILD | WS_BORDER,
                             RECT{0, 0, 10, 10}, &view, 3));
  EXPECT_EQ(GetWindowLongPtr(child.m_hWnd, GWL_STYLE), LONG_PTR{WS_CHILD | WS_BORDER});
  EXPECT_EQ(GetWindowLongPtr(child.m_hWnd, GWL_EXSTYLE), LONG_PTR{WS_EX_TOOLWINDOW});
  const struct {
    DWORD remove;
    DWORD add;
    BOOL changed;
    DWORD after;
  } cases[] = {
      {WS_BORDER, 0, TRUE, WS_CHILD},
      {WS_BORDER, 0, FALSE, WS_CHILD},  // nothing left to take out
      {0, WS_TABSTOP, TRUE, WS_CHILD | WS_TABSTOP},
      {WS_TABSTOP, WS_BORDER, TRUE, WS_CHILD | WS_BORDER},
      {0, WS_CHILD, FALSE, WS_CHILD | WS_BORDER},  // there already
  };
  for (const auto& c : cases) {
    EXPECT_EQ(child.ModifyStyle(c.remove, c.add), c.changed) << c.remove << " " << c.add;
    EXPECT_EQ(child.GetStyle(), c.after) << c.remove << " " << c.add;
  }
  EXPECT_EQ(SetWindowLongPtr(child.m_hWnd, GWL_STYLE, WS_CHILD), LONG_PTR{WS_CHILD | WS_BORDER});
  EXPECT_EQ(child.GetStyle(), WS_CHILD);
  EXPECT_EQ(child.GetExStyle(), WS_EX_TOOLWINDOW);
  // Visibility is the record's own state, not a style bit that changes it.
  EXPECT_FALSE(child.IsWindowVisible());
  // Another index, and a window that is gone, have no value.
  EXPECT_EQ(GetWindowLongPtr(child.m_hWnd, -21), 0);
  const HWND gone = child.m_hWnd;
  child.DestroyWindow();
  EXPECT_EQ(GetWindowLongPtr(gone, GWL_STYLE), 0);
  EXPECT_EQ(SetWindowLongPtr(gone, GWL_STYLE, WS_CHILD), 0);
  EXPECT_EQ(child.GetStyle(), 0u);
  EXPECT_FALSE(child.ModifyStyle(0, WS_BORDER));
}

TEST_F(WindowModel, DeferredMovesHappenTogetherAtTheEnd) {
  Recorder a, b;
  ASSERT_TRUE(a.CreateEx(0, nullptr, nullptr, WS_POPUP, RECT{0, 0, 10, 10}, &view, 0));
  ASSERT_TRUE(b.CreateEx(0, nullptr, nullptr, WS_POPUP, RECT{0, 0, 10, 10}, &view, 0));
  HDWP batch = BeginDeferWindowPos(2);
  batch = DeferWindowPos(batch, a.m_hWnd, nullptr, 30, 40, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
  batch = DeferWindowPos(batch, b.m_hWnd, nullptr, 50, 60, 20, 5, 0);
  EXPECT_TRUE(SameRect(Rect(a), RECT{0, 0, 10, 10}));  // nothing moved yet
  EXPECT_FALSE(a.IsWindowVisible());
  EXPECT_TRUE(EndDeferWindowPos(batch));
  EXPECT_TRUE(SameRect(Rect(a), RECT{30, 40, 40, 50}));
  EXPECT_TRUE(a.IsWindowVisible());
  EXPECT_TRUE(SameRect(Rect(b), RECT{50, 60, 70, 65}));
  // A gone window ends the batch.
  HWND gone = b.m_hWnd;
  b.DestroyWindow();
  batch = BeginDeferWindowPos(1);
  EXPECT_EQ(DeferWindowPos(batch, gone, nullptr, 0, 0, 0, 0, 0), nullptr);
  EXPECT_FALSE(EndDeferWindowPos(nullptr));
}

TEST_F(WindowModel, FocusAndCaptureTellTheWindowsAndSteerTheInjectedInput) {
  Recorder a, b;
  ASSERT_TRUE(a.CreateEx(0, nullptr, nullptr, WS_POPUP, RECT{200, 100, 260, 120}, &view, 0));
  ASSERT_TRUE(b.CreateEx(0, nullptr, nullptr, WS_POPUP, RECT{0, 0, 10, 10}, &view, 0));
  a.SetFocus();
  b.SetFocus();
  ASSERT_NE(a.Last(WM_KILLFOCUS), nullptr);
  EXPECT_EQ(a.Last(WM_KILLFOCUS)->wParam, reinterpret_cast<WPARAM>(b.m_hWnd));
  ASSERT_NE(b.Last(WM_SETFOCUS), nullptr);
  EXPECT_EQ(b.Last(WM_SETFOCUS)->wParam, reinterpret_cast<WPARAM>(a.m_hWnd));
  EXPECT_EQ(CWnd::GetFocus(), &b);

  a.SetCapture();
  {
    InputInjector input(view.m_hWnd);
    input.Key('7').LClick(110, 55);
    std::vector<MSG> got;
    MSG m;
    while (input.Remaining() > 0 || PeekMessage(&m, nullptr, 0, 0, PM_NOREMOVE)) {
      if (!PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
        input.ApplyNextStep();
        continue;
      }
      got.push_back(m);
    }
    ASSERT_GE(got.size(), 4u);
    // Keys go to the focus, the mouse to the capture in its own client coordinates.
    EXPECT_EQ(got[0].hwnd, b.m_hWnd);
    EXPECT_EQ(got[0].message, WM_KEYDOWN);
    const MSG& click = got[got.size() - 2];
    EXPECT_EQ(click.message, WM_LBUTTONDOWN);
    EXPECT_EQ(click.hwnd, a.m_hWnd);
    EXPECT_EQ(click.lParam, MAKELPARAM(210 - 200, 105 - 100));
  }
  // A destroyed window gives up focus and capture.
  a.DestroyWindow();
  EXPECT_EQ(GetCapture(), nullptr);
  b.DestroyWindow();
  EXPECT_EQ(GetFocus(), nullptr);
}

TEST_F(WindowModel, ModelessDialogsComeFromTheTemplatesOfTheResourceHandle) {
  Dialog dialog;
  {
    int other;
    AfxSetResourceHandle(&other);  // a module without the template
    EXPECT_FALSE(dialog.Create(4001, view.m_hWnd));
    AfxSetResourceHandle(&g_module);
  }
  EXPECT_FALSE(dialog.Create(4002, view.m_hWnd));
  ASSERT_TRUE(dialog.Create(4001, view.m_hWnd));
  EXPECT_EQ(dialog.inits, 1);
  EXPECT_FALSE(dialog.IsWindowVisible());  // the template has no WS_VISIBLE
  EXPECT_FALSE(dialog.IsWindowEnabled());
  EXPECT_EQ(dialog.GetExStyle(), WS_EX_TOOLWINDOW);
  ASSERT_NE(dialog.GetFont(), nullptr);
  EXPECT_EQ(dialog.GetFont()->LogFont().lfHeight, -12);  // 9 points at 96 pixels an inch
  const RECT r = Rect(dialog);
  // 5 by 5 dialog units, placed at the owner's client origin.
  EXPECT_EQ(r.left, 100);
  EXPECT_EQ(r.top, 50);
  EXPECT_GT(r.right - r.left, 3);
  EXPECT_GT(r.bottom - r.top, 3);
  EXPECT_EQ(dialog.SendMessage(WM_NCHITTEST), HTCLIENT);
}

TEST_F(WindowModel, DialogsPreTranslateEnterEscAndTabOfTheirControls) {
  Dialog dialog;
  ASSERT_TRUE(dialog.Create(4001, view.m_hWnd));
  dialog.ShowWindow(SW_SHOW);
  Recorder first, second, skipped;
  ASSERT_TRUE(first.CreateEx(0, nullptr, nullptr, WS_CHILD | WS_TABSTOP | WS_VISIBLE,
                             RECT{0, 0, 5, 5}, &dialog, 10));
  ASSERT_TRUE(
      skipped.CreateEx(0, nullptr, nullptr, WS_CHILD | WS_VISIBLE, RECT{0, 0, 5, 5}, &dialog, 11));
  ASSERT_TRUE(second.CreateEx(0, nullptr, nullptr, WS_CHILD | WS_TABSTOP | WS_VISIBLE,
                              RECT{0, 0, 5, 5}, &dialog, 12));
  first.SetFocus();
  MSG tab{first.m_hWnd, WM_KEYDOWN, VK_TAB, 1, 0, POINT{0, 0}};
  EXPECT_TRUE(UiPreTranslateMessage(&tab));  // asked through the control's parent
  EXPECT_EQ(CWnd::GetFocus(), &second);
  EXPECT_TRUE(UiPreTranslateMessage(&tab));
  EXPECT_EQ(CWnd::GetFocus(), &first);  // round again, past the control without a tab stop
  MSG letter{second.m_hWnd, WM_KEYDOWN, 'A', 1, 0, POINT{0, 0}};
  EXPECT_FALSE(UiPreTranslateMessage(&letter));
  MSG enter{second.m_hWnd, WM_KEYDOWN, VK_RETURN, 1, 0, POINT{0, 0}};
  EXPECT_TRUE(UiPreTranslateMessage(&enter));
  EXPECT_EQ(dialog.commands, std::vector<int>{IDOK});
  EXPECT_FALSE(dialog.IsWindowVisible());  // a modeless dialog ends by hiding
  // Keys of other windows are not the dialog's.
  MSG foreign{view.m_hWnd, WM_KEYDOWN, VK_ESCAPE, 1, 0, POINT{0, 0}};
  EXPECT_FALSE(UiPreTranslateMessage(&foreign));
}

TEST_F(WindowModel, NonClientMetricsNeedTheStructureSizeAndCanBeMadeToFail) {
  NONCLIENTMETRICS m{};
  m.cbSize = sizeof(m) - 4;
  EXPECT_FALSE(SystemParametersInfo(SPI_GETNONCLIENTMETRICS, m.cbSize, &m, 0));
  m.cbSize = sizeof(m);
  ASSERT_TRUE(SystemParametersInfo(SPI_GETNONCLIENTMETRICS, m.cbSize, &m, 0));
  EXPECT_EQ(m.lfStatusFont.lfHeight, -12);
  m.lfStatusFont.lfHeight = -20;
  UiSetNonClientMetrics(&m);
  NONCLIENTMETRICS read{};
  read.cbSize = sizeof(read);
  ASSERT_TRUE(SystemParametersInfo(SPI_GETNONCLIENTMETRICS, read.cbSize, &read, 0));
  EXPECT_EQ(read.lfStatusFont.lfHeight, -20);
  UiSetNonClientMetrics(nullptr);
  EXPECT_FALSE(SystemParametersInfo(SPI_GETNONCLIENTMETRICS, read.cbSize, &read, 0));
  EXPECT_FALSE(SystemParametersInfo(SPI_GETNONCLIENTMETRICS, 0, nullptr, 0));
}

}  // namespace
