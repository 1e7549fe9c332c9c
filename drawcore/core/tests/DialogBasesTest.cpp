// The dialog bases of the control: titles and icons, anchored child windows, the minimum and
// remembered sizes, the size grip, the resource scope and the panel key filter, each driven
// through the dialog script and the injector.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cadapi/global/KvGlobalMisc.h"
#include "drawcore/core/CKvDrawDialog.h"
#include "drawcore/core/CKvDrawLocalResource.h"
#include "drawcore/core/KvDrawPanelKeys.h"
#include "drawcore/core/KvDrawResizingDialog.h"
#include "kernel/desktop/KvKernelSettings.h"
#include "platform/testing/TempFolder.h"
#include "platform/ui/CEdit.h"
#include "platform/ui/CWinApp.h"
#include "platform/ui/InputInjector.h"
#include "platform/win/Profile.h"

namespace {

constexpr UINT kTitled = 4201;
constexpr UINT kUntitled = 4202;
constexpr UINT kResizing = 0x4A2;
constexpr UINT kEdit = 300;

// The flags each item of the resizing template is registered with, its id 100 + index.
const unsigned short kFlags[] = {0, 1, 2, 4, 5, 8, 10, 12};

class Anchored : public KvDrawResizingDialog {
 public:
  Anchored() : KvDrawResizingDialog(kResizing, nullptr) {}
  BOOL OnInitDialog() override {
    const BOOL result = KvDrawResizingDialog::OnInitDialog();
    for (size_t i = 0; i < std::size(kFlags); ++i)
      SetControlInfo(static_cast<unsigned short>(100 + i), kFlags[i]);
    return result;
  }
  size_t Entries() const { return m_controls.size(); }
  void ShowSizeGrip() { m_showSizeGrip = 1; }
  RECT ItemRect(int id) const {
    RECT r{};
    GetDlgItem(id)->GetWindowRect(&r);
    ScreenToClient(&r);
    return r;
  }
  std::vector<RECT> ItemRects() const {
    std::vector<RECT> rects;
    for (size_t i = 0; i < std::size(kFlags); ++i) rects.push_back(ItemRect(100 + int(i)));
    return rects;
  }
  void Resize(int width, int height) {
    SetWindowPos(nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER);
  }
  CSize Size() const {
    RECT r;
    GetWindowRect(&r);
    return CSize(r.right - r.left, r.bottom - r.top);
  }
};

class Panel : public CKvDrawDialog {
 public:
  using CKvDrawDialog::CKvDrawDialog;
  BOOL PreTranslateMessage(MSG* msg) override {
    return KvDrawPanelKeys::PreTranslateMessage(*this, msg);
  }
};

class DialogBases : public ::testing::Test {
 protected:
  void SetUp() override {
    UiResetThreadQueue();
    UiRegisterDialogTemplate(nullptr, kTitled, _T("Settings"));
    UiRegisterDialogTemplate(nullptr, kUntitled, CString());
    UiDialogTemplate t;
    t.id = kResizing;
    t.caption = _T("Resizing");
    t.cx = 200;
    t.cy = 150;
    for (size_t i = 0; i < std::size(kFlags); ++i) {
      const short x = static_cast<short>(10 + 20 * i);
      t.items.push_back(
          {_T("STATIC"), static_cast<UINT>(100 + i), _T("item"), WS_VISIBLE, x, 10, 16, 20});
    }
    t.items.push_back({_T("EDIT"), kEdit, _T(""), WS_VISIBLE | WS_TABSTOP, 10, 40, 60, 12});
    UiRegisterDialogTemplate(nullptr, t);
    Kv::LoadKvIcon();
    previousName = Kv::GetBulidName();
    Kv::SetBulidName(_T("B"));
    WinSetProfilePath(folder.File("profile.ini"));
  }
  void TearDown() override {
    WinSetProfilePath(std::string());
    Kv::SetBulidName(previousName);
    UiResetDialogTemplates();
    UiResetThreadQueue();
  }
  CString previousName;
  kvtest::TempFolder folder{"kvdialogbases"};
};

TEST_F(DialogBases, TitleCarriesTheBuildNameAndTheIconsTheApis) {
  struct Case {
    UINT id;
    const TCHAR* title;
  };
  const Case cases[] = {{kTitled, _T("B-[Settings]")}, {kUntitled, _T("B")}};
  for (const Case& c : cases) {
    UiDialogScript script;
    CString title;
    HICON big = nullptr, small = nullptr;
    script.Then([&](CDialog& d) {
      title = d.GetWindowText();
      big = d.GetIcon(TRUE);
      small = d.GetIcon(FALSE);
      d.EndDialog(IDOK);
    });
    CKvDrawDialog dialog(c.id);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(title, CString(c.title));
    ASSERT_NE(Kv::GetKvIcon(), nullptr);
    EXPECT_EQ(big, Kv::GetKvIcon());
    EXPECT_EQ(small, Kv::GetKvIcon());
  }
}

TEST_F(DialogBases, AnchoredWindowsFollowTheSizeByTheirFlags) {
  Anchored dialog;
  ASSERT_TRUE(dialog.Create(kResizing, static_cast<CWnd*>(nullptr)));
  EXPECT_EQ(dialog.Entries(), std::size(kFlags) - 1) << "flags 0 register nothing";
  const std::vector<RECT> before = dialog.ItemRects();
  const CSize size = dialog.Size();
  dialog.Resize(size.cx + 40, size.cy + 30);
  const std::vector<RECT> after = dialog.ItemRects();
  // dx = 40, dy = 30: (left, top, right, bottom) moves of each item.
  struct Move {
    int left, top, right, bottom;
  };
  const Move moves[] = {{0, 0, 0, 0},     // 0: not registered
                        {40, 0, 40, 0},   // 1: moves right
                        {0, 30, 0, 30},   // 2: moves down
                        {0, 0, 40, 0},    // 4: right edge
                        {0, 0, 40, 0},    // 5: stretched, not moved
                        {0, 0, 0, 30},    // 8: bottom edge
                        {0, 0, 0, 30},    // 10: stretched vertically only
                        {0, 0, 40, 30}};  // 12: both
  for (size_t i = 0; i < std::size(kFlags); ++i) {
    SCOPED_TRACE(kFlags[i]);
    EXPECT_EQ(after[i].left - before[i].left, moves[i].left);
    EXPECT_EQ(after[i].top - before[i].top, moves[i].top);
    EXPECT_EQ(after[i].right - before[i].right, moves[i].right);
    EXPECT_EQ(after[i].bottom - before[i].bottom, moves[i].bottom);
  }
  // The same size again moves nothing.
  dialog.SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(size.cx + 40, size.cy + 30));
  const std::vector<RECT> again = dialog.ItemRects();
  for (size_t i = 0; i < std::size(kFlags); ++i) EXPECT_EQ(again[i].right, after[i].right);
  dialog.DestroyWindow();
}

TEST_F(DialogBases, AMinimiseIsIgnoredAndTheRestoreMovesAgainstTheSizeBeforeIt) {
  Anchored dialog;
  ASSERT_TRUE(dialog.Create(kResizing, static_cast<CWnd*>(nullptr)));
  const RECT before = dialog.ItemRect(101);  // flags 1
  const CSize size = dialog.Size();
  dialog.SendMessage(WM_SIZE, SIZE_MINIMIZED, MAKELPARAM(0, 0));
  EXPECT_EQ(dialog.ItemRect(101).left, before.left);
  dialog.Resize(size.cx + 25, size.cy);
  EXPECT_EQ(dialog.ItemRect(101).left, before.left + 25);
  // A window that is gone and an id no item has are skipped.
  dialog.SetControlInfo(static_cast<unsigned short>(999), 1);
  dialog.Resize(size.cx + 30, size.cy);
  EXPECT_EQ(dialog.ItemRect(101).left, before.left + 30);
  // Made again, the dialog starts from its creation size.
  dialog.DestroyWindow();
  ASSERT_TRUE(dialog.Create(kResizing, static_cast<CWnd*>(nullptr)));
  const RECT fresh = dialog.ItemRect(101);
  EXPECT_EQ(fresh.left, before.left);
  dialog.DestroyWindow();
}

TEST_F(DialogBases, TheCreationSizeIsTheMinimumAndTheGripAnswersTheCorner) {
  Anchored dialog;
  ASSERT_TRUE(dialog.Create(kResizing, static_cast<CWnd*>(nullptr)));
  const CSize size = dialog.Size();
  MINMAXINFO info{};
  info.ptMinTrackSize = POINT{1, 1};
  dialog.SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
  EXPECT_EQ(info.ptMinTrackSize.x, size.cx);
  EXPECT_EQ(info.ptMinTrackSize.y, size.cy);
  RECT window;
  dialog.GetWindowRect(&window);
  const LPARAM corner = MAKELPARAM(window.right - 3, window.bottom - 3);
  const LPARAM middle = MAKELPARAM(window.left + 20, window.top + 20);
  EXPECT_EQ(dialog.SendMessage(WM_NCHITTEST, 0, corner), HTCLIENT);
  dialog.ShowSizeGrip();
  EXPECT_EQ(dialog.SendMessage(WM_NCHITTEST, 0, corner), HTBOTTOMRIGHT);
  EXPECT_EQ(dialog.SendMessage(WM_NCHITTEST, 0, middle), HTCLIENT);
  dialog.DestroyWindow();
}

TEST_F(DialogBases, TheRememberedSizeIsSavedAfterAResizeAndTakenOnlyWhenComplete) {
  CWinApp app;
  const std::wstring section = L"4a2";
  struct Case {
    const char* name;
    int remember;
    int storedCx, storedCy;  // 0: not stored
    bool taken;
  };
  const Case cases[] = {{"both stored", 1, 700, 500, true},
                        {"only CX", 1, 700, 0, false},
                        {"remembering off", 0, 700, 500, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WinWriteProfileString(section, L"CX", L"");
    WinWriteProfileString(section, L"CY", L"");
    if (c.storedCx) WinWriteProfileInt(section, L"CX", c.storedCx);
    if (c.storedCy) WinWriteProfileInt(section, L"CY", c.storedCy);
    Anchored dialog;
    dialog.SetRememberSize(c.remember);
    EXPECT_EQ(dialog.GetRememberSize(), c.remember);
    ASSERT_TRUE(dialog.Create(kResizing, static_cast<CWnd*>(nullptr)));
    const CSize made = dialog.Size();
    dialog.LoadPrvPostion();
    const CSize expected = c.taken ? CSize(c.storedCx, c.storedCy) : made;
    EXPECT_EQ(dialog.Size().cx, expected.cx);
    EXPECT_EQ(dialog.Size().cy, expected.cy);
    dialog.DestroyWindow();
  }
  // Not resized since it was made: nothing is written.
  WinWriteProfileString(section, L"CX", L"");
  WinWriteProfileString(section, L"CY", L"");
  Anchored unsized;
  unsized.SetRememberSize(1);
  ASSERT_TRUE(unsized.Create(kResizing, static_cast<CWnd*>(nullptr)));
  unsized.DestroyWindow();
  EXPECT_EQ(WinGetProfileInt(section, L"CX", -1), -1);
  // Resized: the outer size is written when it is destroyed.
  Anchored sized;
  sized.SetRememberSize(1);
  ASSERT_TRUE(sized.Create(kResizing, static_cast<CWnd*>(nullptr)));
  sized.Resize(640, 480);
  sized.DestroyWindow();
  EXPECT_EQ(WinGetProfileInt(section, L"CX", 0), 640);
  EXPECT_EQ(WinGetProfileInt(section, L"CY", 0), 480);
}

TEST_F(DialogBases, TheResourceScopeMakesTheControlsTemplatesFound) {
  HINSTANCE host = reinterpret_cast<HINSTANCE>(0x1234);
  UiRegisterDialogTemplate(CKvDrawLocalResource::ControlResources(), kUntitled + 100, _T("Own"));
  AfxSetResourceHandle(host);
  UiDialogScript script;
  script.End(IDOK).End(IDOK);
  {
    CKvDrawDialog outside(kUntitled + 100);
    EXPECT_EQ(outside.DoModal(), -1) << "the host's resources do not hold it";
  }
  {
    CKvDrawLocalResource scope;
    EXPECT_EQ(AfxGetResourceHandle(), CKvDrawLocalResource::ControlResources());
    CKvDrawDialog inside(kUntitled + 100);
    EXPECT_EQ(inside.DoModal(), IDOK);
  }
  EXPECT_EQ(AfxGetResourceHandle(), host);
  ASSERT_EQ(script.Dialogs().size(), 1u);
  EXPECT_EQ(script.Dialogs()[0].caption, CString(_T("B-[Own]")));
  AfxSetResourceHandle(nullptr);
}

TEST_F(DialogBases, EscAndEnterNeverClosePanelDialogs) {
  struct Case {
    bool panel;
    int key;
    INT_PTR result;  // IDOK: still open for the script's last step
  };
  const Case cases[] = {{true, VK_ESCAPE, IDOK},
                        {true, VK_RETURN, IDOK},
                        {false, VK_ESCAPE, IDCANCEL},
                        {false, VK_RETURN, IDOK + 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    UiDialogScript script;
    InputInjector input;
    bool typed = false;
    script
        .Then([&](CDialog& d) {
          d.GetDlgItem(kEdit)->SetFocus();
          input.Key(c.key).Text(L"x");
          input.ApplyNextStep();
        })
        .Then([&](CDialog& d) {
          input.ApplyNextStep();
          typed = true;
          d.EndDialog(IDOK);
        });
    std::unique_ptr<CDialog> dialog;
    if (c.panel)
      dialog = std::make_unique<Panel>(kResizing);
    else
      dialog = std::make_unique<CKvDrawDialog>(kResizing);
    const INT_PTR result = dialog->DoModal();
    // A plain dialog takes Enter as OK.
    EXPECT_EQ(result, c.result == IDOK + 100 ? IDOK : c.result);
    EXPECT_EQ(typed, c.result == IDOK);
  }
}

}  // namespace
