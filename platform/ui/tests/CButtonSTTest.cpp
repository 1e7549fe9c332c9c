#include "platform/ui/CButtonST.h"

#include <gtest/gtest.h>

#include "platform/ui/InputInjector.h"
#include "platform/ui/UiResources.h"
#include "platform/win/Module.h"

namespace {

UiImage Filled(int width, int height, uint32_t pixel) {
  UiImage image;
  image.width = width;
  image.height = height;
  image.pixels.assign(static_cast<size_t>(width) * height, pixel);
  return image;
}

// A window counting its buttons' clicks.
class Parent : public CWnd {
 public:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) ++clicks;
    return CWnd::WindowProc(message, wParam, lParam);
  }
  int clicks = 0;
};

// A button made from an automatic check box is a toggle: each click turns it and tells the
// parent, and it shows its pressed picture while checked; a push button stays a push button.
TEST(CButtonSTTest, ACheckBoxButtonTogglesAndShowsItsPressedPicture) {
  const HINSTANCE module = reinterpret_cast<HINSTANCE>(uintptr_t{0x5171});
  ASSERT_TRUE(UiAddBitmapResource(module, 2005, Filled(16, 15, 0xFF00FF00u)));
  ASSERT_TRUE(UiAddBitmapResource(module, 2006, Filled(16, 15, 0xFF0000FFu)));
  const HINSTANCE previous = AfxGetResourceHandle();
  AfxSetResourceHandle(module);
  Parent parent;
  ASSERT_TRUE(parent.CreateEx(0, nullptr, nullptr, WS_POPUP | WS_VISIBLE, RECT{0, 0, 100, 100},
                              static_cast<CWnd*>(nullptr), 0));
  CButtonST bold;
  ASSERT_TRUE(bold.Create(_T(""), WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, RECT{4, 4, 28, 28},
                          &parent, 2012));
  EXPECT_EQ(bold.SetBitmaps(2005, RGB(0, 255, 0), 2006, RGB(0, 0, 255)), 0u);
  EXPECT_TRUE(bold.IsCheckBox());
  ASSERT_NE(bold.UiPicture(), nullptr);
  EXPECT_EQ(bold.UiTransparentColor(), RGB(0, 0, 255));
  InputInjector input(bold.GetSafeHwnd());
  input.LClick(5, 5);
  input.RunToEnd();
  EXPECT_EQ(bold.GetCheck(), BST_CHECKED);
  EXPECT_EQ(bold.UiTransparentColor(), RGB(0, 255, 0));
  input.LClick(5, 5);
  input.RunToEnd();
  EXPECT_EQ(bold.GetCheck(), BST_UNCHECKED);
  EXPECT_EQ(parent.clicks, 2);

  // A missing picture leaves the button without one.
  CButtonST close;
  ASSERT_TRUE(close.Create(_T("x"), WS_CHILD | WS_VISIBLE, RECT{40, 4, 60, 20}, &parent, 2004));
  EXPECT_EQ(close.SetBitmaps(2099, 0), 1u);
  EXPECT_EQ(close.UiPicture(), nullptr);
  EXPECT_FALSE(close.IsCheckBox());
  close.SetTooltipText(_T("关闭"));
  EXPECT_EQ(close.GetTooltipText(), CString(_T("关闭")));
  EXPECT_TRUE(close.IsTooltipActive());
  close.DestroyWindow();
  bold.DestroyWindow();
  parent.DestroyWindow();
  AfxSetResourceHandle(previous);
  UiRemoveModuleResources(module);
}

}  // namespace
