// The report list as a person meets it: a dialog with a three-column list on a private Xvfb
// display through the presenter, driven with xdotool's real X input and read back over the
// test's own connection.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "drawcore/grid/CCheckComboBox.h"
#include "drawcore/grid/CGridCellCheckCombo.h"
#include "drawcore/grid/CMyListCtrl.h"
#include "drawcore/grid/CWndHook.h"
#include "platform/present/UiPresenter.h"
#include "platform/testing/TempFolder.h"
#include "platform/testing/XWindowPixels.h"
#include "platform/testing/XvfbDisplay.h"
#include "platform/ui/CWnd.h"
#include "platform/win/Profile.h"

namespace {

constexpr UINT kListId = 500;

// The dialog that holds the list: it keeps the kind of every event the list sends it.
class ListDialog : public CWnd {
 public:
  std::vector<int> kinds;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == kListEventMessage) kinds.push_back(reinterpret_cast<MyListEvent*>(wParam)->kind);
    return CWnd::WindowProc(message, wParam, lParam);
  }
  bool Heard(int kind) const { return std::find(kinds.begin(), kinds.end(), kind) != kinds.end(); }
  // The editing events only, in the order they came.
  std::vector<int> EditingKinds() const {
    std::vector<int> editing;
    for (int kind : kinds)
      if (kind == MyListEvent::kDoubleClick || kind == MyListEvent::kBeginEdit ||
          kind == MyListEvent::kEndEdit)
        editing.push_back(kind);
    return editing;
  }
};

// Whether two colours differ plainly (more than anti-aliasing noise on a flat background).
bool Differs(uint32_t a, uint32_t b) {
  int sum = 0;
  for (int shift : {0, 8, 16})
    sum += std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF));
  return sum > 120;
}

class GridListShown : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { s_xvfb = new kvtest::XvfbDisplay; }
  static void TearDownTestSuite() {
    delete s_xvfb;
    s_xvfb = nullptr;
  }
  void SetUp() override {
    // A missing Xvfb is a set-up fault: the case fails.
    ASSERT_TRUE(s_xvfb->Running()) << s_xvfb->Error();
    presenter = std::make_unique<UiPresenter>(s_xvfb->Name().c_str());
    ASSERT_TRUE(presenter->Connected());
    presenter->Install();
    WinSetProfilePath(folder.File("profile.ini"));
    ASSERT_TRUE(dialog.CreateEx(0, _T("KvGridListDialog"), _T("grid list"), WS_VISIBLE,
                                RECT{100, 100, 520, 400}, nullptr, 0));
    list = std::make_unique<CMyListCtrl>(nullptr, nullptr, 3);
    ASSERT_TRUE(list->Create(RECT{10, 10, 410, 250}, &dialog, kListId));
    const wchar_t* heads[] = {L"Name", L"Note", L"Marks"};
    for (int c = 0; c < 3; ++c) list->SetColumn(c, heads[c], 130, FALSE);
    list->InsertItem(L"first", -1);
    list->InsertItem(L"second", -1);
    ASSERT_NE(list->ShowEdit(0, 1, TRUE), nullptr);
    auto* marks =
        dynamic_cast<CGridCellCheckCombo*>(list->Show(0, 2, RUNTIME_CLASS(CGridCellCheckCombo)));
    ASSERT_NE(marks, nullptr);
    CStringArray options;
    for (LPCTSTR option : {_T("A"), _T("B"), _T("C")}) options.Add(option);
    marks->SetOptions(options);
    presenter->Present();
    window = presenter->XWindowOf(dialog.GetSafeHwnd());
    ASSERT_NE(window, 0u);
    ASSERT_TRUE(PumpUntil([&] { return Pixels().width > 0; }));
  }
  void TearDown() override {
    // An ended editor closes itself through a posted message: it is handled before the queue
    // is reset, so that the editor is freed.
    MSG msg{};
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
    list.reset();
    if (dialog.GetSafeHwnd() != nullptr) dialog.DestroyWindow();
    CWndHook::FreeAllMem();
    presenter.reset();
    WinSetProfilePath("");
    UiSetVirtualScreen(1920, 1080);
    UiResetThreadQueue();
    UiResetKeyState();
  }

  int Xdotool(const std::vector<std::string>& args) const {
    std::vector<std::string> argv{"xdotool"};
    argv.insert(argv.end(), args.begin(), args.end());
    return kvtest::RunWithDisplay(s_xvfb->Name(), argv);
  }
  // The messages are pumped (the presenter's waits bounded by a thread timer) until `done` holds.
  bool PumpUntil(const std::function<bool()>& done, int limitMs = 5000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    const UINT_PTR tick = SetTimer(nullptr, 0, 100, nullptr);
    MSG msg{};
    while (!done() && std::chrono::steady_clock::now() < end) {
      if (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (!UiPreTranslateMessage(&msg)) DispatchMessage(&msg);
        continue;
      }
      presenter->Present();
      if (!UiGetThreadInputSource()->ApplyNextStep()) break;
    }
    KillTimer(nullptr, tick);
    presenter->Present();
    return done();
  }
  // The cell's rectangle in the dialog's client area, and its centre on the screen.
  CRect CellInDialog(int item, int col) {
    CRect cell;
    list->GetGridCtrl().GetCellRect(item + 1, col, &cell);
    POINT corners[2] = {{cell.left, cell.top}, {cell.right, cell.bottom}};
    for (POINT& corner : corners) {
      ::ClientToScreen(list->GetGridCtrl().GetSafeHwnd(), &corner);
      ::ScreenToClient(dialog.GetSafeHwnd(), &corner);
    }
    return CRect(corners[0].x, corners[0].y, corners[1].x, corners[1].y);
  }
  POINT CellOnScreen(int item, int col) {
    CRect cell;
    list->GetGridCtrl().GetCellRect(item + 1, col, &cell);
    POINT centre{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2};
    ::ClientToScreen(list->GetGridCtrl().GetSafeHwnd(), &centre);
    return centre;
  }
  int DoubleClick(POINT at) {
    return Xdotool({"mousemove", std::to_string(at.x), std::to_string(at.y), "click", "--repeat",
                    "2", "--delay", "50", "1"});
  }
  kvtest::XWindowPixels Pixels() const { return kvtest::ReadXWindow(s_xvfb->Name(), window); }
  // The pixels inside the cell, its lines left out, that stand out from the cell's background
  // (read at its right end, where a short text never reaches): its text's strokes, whichever
  // colours the row's selection gives them.
  int InkIn(const kvtest::XWindowPixels& pixels, const CRect& cell) const {
    const uint32_t background = pixels.At(cell.right - 4, (cell.top + cell.bottom) / 2);
    int ink = 0;
    for (int y = cell.top + 3; y < cell.bottom - 3; ++y)
      for (int x = cell.left + 3; x < cell.right - 3; ++x)
        ink += Differs(pixels.At(x, y), background) ? 1 : 0;
    return ink;
  }
  void Keep(const kvtest::XWindowPixels& pixels, const std::string& name) const {
    if (!::testing::Test::HasFailure()) return;
    pixels.WritePng(::testing::TempDir() + "gridlist_" + name + ".png");
  }

  static kvtest::XvfbDisplay* s_xvfb;
  std::unique_ptr<UiPresenter> presenter;
  kvtest::TempFolder folder{"kvgridshown"};
  ListDialog dialog;
  std::unique_ptr<CMyListCtrl> list;
  uint32_t window = 0;
};

kvtest::XvfbDisplay* GridListShown::s_xvfb = nullptr;

TEST_F(GridListShown, ADoubleClickedCellTakesTypedTextEndedByReturnAndShowsIt) {
  const CRect cell = CellInDialog(0, 1);
  const int inkBefore = InkIn(Pixels(), cell);
  ASSERT_EQ(DoubleClick(CellOnScreen(0, 1)), 0);
  ASSERT_TRUE(PumpUntil([&] { return dialog.Heard(MyListEvent::kBeginEdit); }));
  CGridCellBase* editing = list->GetGridCtrl().GetCell(1, 1);
  ASSERT_NE(editing, nullptr);
  EXPECT_TRUE(editing->IsEditing());
  ASSERT_NE(editing->GetEditWnd(), nullptr);
  const HWND editor = editing->GetEditWnd()->GetSafeHwnd();
  ASSERT_EQ(Xdotool({"type", "--delay", "20", "Hello"}), 0);
  ASSERT_EQ(Xdotool({"key", "Return"}), 0);
  ASSERT_TRUE(PumpUntil([&] { return dialog.Heard(MyListEvent::kEndEdit); }));
  EXPECT_FALSE(editing->IsEditing());
  EXPECT_EQ(list->GetItemText(0, 1), CString(L"Hello"));
  EXPECT_EQ(dialog.EditingKinds(),
            (std::vector<int>{MyListEvent::kDoubleClick, MyListEvent::kBeginEdit,
                              MyListEvent::kEndEdit}));
  // The written text is drawn by the cell itself once its editor has gone: strokes where the
  // cell was blank.
  kvtest::XWindowPixels after;
  const bool drawn = PumpUntil([&] {
    if (::IsWindow(editor)) return false;
    after = Pixels();
    return InkIn(after, cell) > inkBefore + 20;
  });
  if (!drawn) Keep(after, "edited");
  EXPECT_TRUE(drawn) << "ink before " << inkBefore << ", after " << InkIn(after, cell);
}

TEST_F(GridListShown, ACheckComboCellTickedByTwoClicksReadsBothOptions) {
  ASSERT_EQ(DoubleClick(CellOnScreen(0, 2)), 0);
  ASSERT_TRUE(PumpUntil([] {
    return CCheckComboBox::Current() != nullptr && CCheckComboBox::Current()->GetDroppedState();
  }));
  CCheckComboBox* combo = CCheckComboBox::Current();
  const HWND drop = combo->UiDropListWindow();
  ASSERT_NE(drop, nullptr);
  for (int index : {0, 2}) {
    SCOPED_TRACE(index);
    RECT item{}, listRect{};
    ::SendMessage(drop, LB_GETITEMRECT, static_cast<WPARAM>(index),
                  reinterpret_cast<LPARAM>(&item));
    ::GetWindowRect(drop, &listRect);
    const int x = listRect.left + item.left + 30;
    const int y = listRect.top + (item.top + item.bottom) / 2;
    ASSERT_EQ(Xdotool({"mousemove", std::to_string(x), std::to_string(y), "click", "1"}), 0);
    ASSERT_TRUE(PumpUntil([&] { return combo->GetCheck(index) != 0; }));
  }
  EXPECT_TRUE(combo->GetDroppedState());
  EXPECT_EQ(combo->GetCheck(1), 0);
  ASSERT_EQ(Xdotool({"key", "Return"}), 0);
  ASSERT_TRUE(PumpUntil([&] { return dialog.Heard(MyListEvent::kEndEdit); }));
  EXPECT_EQ(list->GetItemText(0, 2), CString(L"A, C"));
}

}  // namespace
