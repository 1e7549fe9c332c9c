// The window hook and the grid that hooks its parent: one hook per window, a refused hook left
// to its owner, a hook that hides messages, the hook's end at WM_NCDESTROY, and the focus that
// selects its row.
#include <gtest/gtest.h>

#include <vector>

#include "drawcore/grid/CGridCtrlEx.h"
#include "drawcore/grid/CGridCtrlExWndHook.h"
#include "drawcore/grid/tests/GridTestSupport.h"

namespace {

constexpr UINT kPing = WM_USER + 5;
constexpr UINT kHidden = WM_USER + 6;

// A raw window whose procedure records what reaches it, and what the hook had done by then.
struct Seen {
  UINT message;
  bool hookGone;
  bool propertyGone;
  bool procedureBack;
};
std::vector<Seen> g_seen;
bool g_hookDeleted = false;

LRESULT RawProcedure(HWND window, UINT message, WPARAM, LPARAM) {
  g_seen.push_back(
      Seen{message, g_hookDeleted, ::GetProp(window, _T("WndHock_OldProc")) == nullptr,
           ::GetWindowLongPtr(window, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&RawProcedure)});
  return message == kPing ? 7 : 0;
}

class RecordingHook : public CWndHook {
 public:
  using CWndHook::CWndHook;
  std::vector<UINT> heard;
  ~RecordingHook() override { g_hookDeleted = true; }
  LRESULT CallWndProc(MSG* msg, BOOL& cont) override {
    heard.push_back(msg->message);
    if (msg->message == kHidden) {
      cont = FALSE;
      return 42;
    }
    return CWndHook::CallWndProc(msg, cont);
  }
};

class ListeningGrid : public CGridCtrlEx {
 public:
  using CGridCtrlEx::CGridCtrlEx;
  std::vector<UINT> parentMessages;
  bool createdBeforeInit = false;
  bool created = false;
  LRESULT ParentWndWndProc(MSG* msg, BOOL& cont) override {
    parentMessages.push_back(msg->message);
    return CGridCtrlEx::ParentWndWndProc(msg, cont);
  }
  void OnInit() override {
    createdBeforeInit = created;
    CGridCtrlEx::OnInit();
  }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == kGridCreatedMessage) created = true;
    return CGridCtrlEx::WindowProc(message, wParam, lParam);
  }
};

class WindowHook : public ::testing::Test {
 protected:
  void SetUp() override {
    UiResetThreadQueue();
    g_seen.clear();
    g_hookDeleted = false;
    window = CreateWindowRecord(&RawProcedure, RECT{0, 0, 100, 100});
  }
  void TearDown() override {
    if (IsWindow(window)) DestroyWindow(window);
    CWndHook::FreeAllMem();
    UiResetThreadQueue();
  }
  HWND window = nullptr;
};

TEST_F(WindowHook, AHookSeesMessagesFirstAndMayHideThemFromThePreviousProcedure) {
  auto* hook = new RecordingHook(window);
  ASSERT_TRUE(CWndHook::AddWndHook(hook));
  EXPECT_EQ(CWndHook::GetWndHook(window), hook);
  EXPECT_EQ(hook->GetHookHWnd(), window);
  EXPECT_EQ(SendMessage(window, kPing, 0, 0), 7);
  EXPECT_EQ(SendMessage(window, kHidden, 0, 0), 42);
  ASSERT_EQ(hook->heard.size(), 2u);
  ASSERT_EQ(g_seen.size(), 1u);  // the hidden message never reached the window's procedure
  EXPECT_EQ(g_seen[0].message, kPing);
}

// Mended: a second hook on a hooked window is refused, so that its owner frees it, and freeing
// it leaves the first hook in place.
TEST_F(WindowHook, ASecondHookIsRefusedAndFreeingItKeepsTheFirst) {
  auto* first = new RecordingHook(window);
  ASSERT_TRUE(CWndHook::AddWndHook(first));
  auto* second = new CWndHook(window);
  EXPECT_FALSE(CWndHook::AddWndHook(second));
  delete second;
  EXPECT_EQ(CWndHook::GetWndHook(window), first);
  EXPECT_EQ(::GetWindowLongPtr(window, GWLP_WNDPROC),
            reinterpret_cast<LONG_PTR>(&CWndHook::WndProc));
  EXPECT_NE(::GetProp(window, _T("WndHock_OldProc")), nullptr);
  SendMessage(window, kPing, 0, 0);
  EXPECT_EQ(first->heard.size(), 1u);
  EXPECT_FALSE(CWndHook::AddWndHook(nullptr));
}

TEST_F(WindowHook, AtNcDestroyTheHookRunsIsDeletedAndTheMessageReachesTheOldProcedure) {
  auto* hook = new RecordingHook(window);
  ASSERT_TRUE(CWndHook::AddWndHook(hook));
  DestroyWindow(window);
  ASSERT_EQ(g_seen.size(), 2u);
  EXPECT_EQ(g_seen[0].message, static_cast<UINT>(WM_DESTROY));
  EXPECT_FALSE(g_seen[0].hookGone);
  EXPECT_EQ(g_seen[1].message, static_cast<UINT>(WM_NCDESTROY));
  EXPECT_TRUE(g_seen[1].hookGone);
  EXPECT_TRUE(g_seen[1].propertyGone);
  EXPECT_TRUE(g_seen[1].procedureBack);
  EXPECT_EQ(CWndHook::GetWndHook(window), nullptr);
  EXPECT_TRUE(CWndHook::m_wndMenuMap.empty());
}

TEST_F(WindowHook, FreeingAllHooksPutsEveryProcedureBack) {
  HWND other = CreateWindowRecord(&RawProcedure, RECT{0, 0, 10, 10});
  ASSERT_TRUE(CWndHook::AddWndHook(new CWndHook(window)));
  ASSERT_TRUE(CWndHook::AddWndHook(new CWndHook(other)));
  CWndHook::FreeAllMem();
  for (HWND w : {window, other}) {
    EXPECT_EQ(::GetWindowLongPtr(w, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(&RawProcedure));
    EXPECT_EQ(::GetProp(w, _T("WndHock_OldProc")), nullptr);
    EXPECT_EQ(CWndHook::GetWndHook(w), nullptr);
  }
  DestroyWindow(other);
}

class GridParentHook : public ::testing::Test {
 protected:
  void SetUp() override {
    UiResetThreadQueue();
    ASSERT_TRUE(parent.CreateEx(0, _T("Parent"), _T(""), WS_POPUP | WS_VISIBLE,
                                RECT{0, 0, 500, 400}, nullptr, 0));
  }
  void TearDown() override {
    parent.DestroyWindow();
    CWndHook::FreeAllMem();
    UiResetThreadQueue();
  }
  gridtest::NoticeParent parent;
};

TEST_F(GridParentHook, OfTwoGridsOnOneParentOnlyTheFirstHearsTheParent) {
  ListeningGrid first(3, 3, 1, 0), second(3, 3, 1, 0);
  ASSERT_TRUE(first.Create(RECT{0, 0, 200, 100}, &parent, 1));
  ASSERT_TRUE(second.Create(RECT{0, 100, 200, 200}, &parent, 2));
  EXPECT_TRUE(first.createdBeforeInit);
  auto* hook = dynamic_cast<CGridCtrlExWndHook*>(CWndHook::GetWndHook(parent.GetSafeHwnd()));
  ASSERT_NE(hook, nullptr);
  EXPECT_EQ(hook->GetGrid(), &first);
  parent.SendMessage(kPing);
  EXPECT_EQ(first.parentMessages, std::vector<UINT>{kPing});
  EXPECT_TRUE(second.parentMessages.empty());
  // The grid's own notices to the parent pass its hook too.
  second.SetFocusCell(1, 1);
  EXPECT_EQ(first.parentMessages.back(), static_cast<UINT>(WM_NOTIFY));
  // A grid that goes before its parent is no longer reached.
  first.DestroyWindow();
}

TEST_F(GridParentHook, TheFocusSelectsItsRowInListModeAndComesIntoView) {
  struct Case {
    BOOL listMode;
    int minCol, maxCol;
  };
  const Case cases[] = {{TRUE, 1, 4}, {FALSE, 2, 2}};
  for (const Case& c : cases) {
    CGridCtrlEx grid(40, 5, 1, 1);
    ASSERT_TRUE(grid.Create(RECT{0, 0, 400, 100}, &parent, 3));
    grid.SetListMode(c.listMode);
    grid.SetFocusCell(3, 2);
    const CCellRange range = grid.GetSelectedRange();
    EXPECT_EQ(range.GetMinRow(), 3);
    EXPECT_EQ(range.GetMaxRow(), 3);
    EXPECT_EQ(range.GetMinCol(), c.minCol);
    EXPECT_EQ(range.GetMaxCol(), c.maxCol);
    EXPECT_EQ(grid.GetFocusCell(), CCellID(3, 2));
    EXPECT_FALSE(grid.IsCellSelected(3, 0));
    grid.SetFocusCell(30, 2);
    EXPECT_TRUE(grid.IsCellVisible(30, 2));
    grid.DestroyWindow();
  }
}

TEST_F(GridParentHook, TheItemHooksAnswerTheirDefaults) {
  CGridCtrlEx grid(2, 2, 1, 0);
  CString text;
  EXPECT_TRUE(grid.OnBeginNewItem(text));
  EXPECT_EQ(text, CString(_T("新插入项")));
  EXPECT_TRUE(grid.OnBeginDelItem(0));
}

}  // namespace
