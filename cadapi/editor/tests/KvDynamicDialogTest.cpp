// The base of the windows that follow the mouse: Enter and Esc never end it, every other
// message takes the dialog's normal road, the whole window is a caption to drag it by, and it
// is found among the window classes by its name.
#include <gtest/gtest.h>

#include "cadapi/editor/KvDynamicWindow.h"
#include "platform/ui/CEdit.h"

namespace {

// Counts the ends the dialog base would make of a key.
class CountingDialog : public KvDynamicDialog {
 public:
  void OnOK() override {
    ++oks;
    KvDynamicDialog::OnOK();
  }
  void OnCancel() override {
    ++cancels;
    KvDynamicDialog::OnCancel();
  }
  int oks = 0;
  int cancels = 0;
};

class DynamicDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dialog.CreateFromLibrary(nullptr));
    dialog.ShowWindow(SW_SHOW);
    // Two controls that take the focus in turn with Tab.
    const RECT box{0, 0, 4, 4};
    ASSERT_TRUE(first.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, box, &dialog, 1));
    ASSERT_TRUE(second.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, box, &dialog, 2));
  }
  void TearDown() override {
    first.DestroyWindow();
    second.DestroyWindow();
    dialog.DestroyWindow();
  }
  MSG Message(UINT message, WPARAM key, HWND to = nullptr) const {
    MSG msg{};
    msg.hwnd = to != nullptr ? to : dialog.m_hWnd;
    msg.message = message;
    msg.wParam = key;
    return msg;
  }

  CountingDialog dialog;
  CEdit first;
  CEdit second;
};

TEST_F(DynamicDialog, EnterAndEscKeyDownsDoNotEndIt) {
  for (const WPARAM key : {WPARAM{VK_ESCAPE}, WPARAM{VK_RETURN}}) {
    for (HWND to : {dialog.m_hWnd, first.m_hWnd}) {
      MSG msg = Message(WM_KEYDOWN, key, to);
      EXPECT_FALSE(dialog.PreTranslateMessage(&msg)) << key;
    }
  }
  EXPECT_EQ(dialog.oks, 0);
  EXPECT_EQ(dialog.cancels, 0);
  EXPECT_TRUE(dialog.IsWindowVisible());

  // A plain dialog ends on the same key.
  CDialog plain;
  const HINSTANCE saved = AfxGetResourceHandle();
  AfxSetResourceHandle(KvDynamicDialog::ResourceModule());
  const BOOL created = plain.Create(KvDynamicDialog::kTemplateId, nullptr);
  AfxSetResourceHandle(saved);
  ASSERT_TRUE(created);
  plain.ShowWindow(SW_SHOW);
  MSG esc = Message(WM_KEYDOWN, VK_ESCAPE, plain.m_hWnd);
  EXPECT_TRUE(plain.PreTranslateMessage(&esc));
  EXPECT_FALSE(plain.IsWindowVisible());
  plain.DestroyWindow();
}

TEST_F(DynamicDialog, EveryOtherMessageTakesTheDialogsRoad) {
  // Tab moves the focus as in any dialog.
  first.SetFocus();
  MSG tab = Message(WM_KEYDOWN, VK_TAB, first.m_hWnd);
  EXPECT_TRUE(dialog.PreTranslateMessage(&tab));
  EXPECT_EQ(CWnd::GetFocus(), &second);
  // Other keys, and Esc or Enter that are no key-downs, are not taken.
  for (const MSG& other : {Message(WM_KEYDOWN, 'A'), Message(WM_KEYUP, VK_ESCAPE),
                           Message(WM_CHAR, VK_RETURN), Message(WM_KEYUP, VK_RETURN)}) {
    MSG msg = other;
    EXPECT_FALSE(dialog.PreTranslateMessage(&msg)) << other.message << " " << other.wParam;
  }
  EXPECT_FALSE(dialog.PreTranslateMessage(nullptr));
  // Commands still reach the dialog's handlers.
  dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), 0);
  EXPECT_EQ(dialog.cancels, 1);
  EXPECT_FALSE(dialog.IsWindowVisible());
}

TEST_F(DynamicDialog, EveryPointIsACaptionAndItIsFoundByName) {
  for (const LPARAM at : {MAKELPARAM(0, 0), MAKELPARAM(2, 3), MAKELPARAM(5000, 5000)})
    EXPECT_EQ(dialog.SendMessage(WM_NCHITTEST, 0, at), HTCAPTION);
  EXPECT_TRUE(dialog.OnInitDialog());

  CRuntimeClass* record = RUNTIME_CLASS(KvDynamicDialog);
  EXPECT_STREQ(record->m_lpszClassName, "KvDynamicDialog");
  EXPECT_EQ(record->m_pBaseClass, RUNTIME_CLASS(CDialog));
  EXPECT_EQ(CRuntimeClass::FromName("KvDynamicDialog"), record);
  EXPECT_EQ(CRuntimeClass::FromName(L"KvDynamicDialog"), record);
  EXPECT_EQ(record->CreateObject(), nullptr);
  EXPECT_EQ(dialog.GetRuntimeClass(), record);
  EXPECT_TRUE(dialog.IsKindOf(RUNTIME_CLASS(CDialog)));
  EXPECT_TRUE(dialog.IsKindOf(RUNTIME_CLASS(CWnd)));
  // The windows built on it answer the same record.
  KvDynamicTipWindow tip(nullptr);
  EXPECT_TRUE(tip.IsKindOf(record));
}

}  // namespace
