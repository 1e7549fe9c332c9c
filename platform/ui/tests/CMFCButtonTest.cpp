// The picture button: which pictures it keeps and owns, and that it clicks as a button does.
#include "platform/ui/CMFCButton.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

std::unique_ptr<CBitmap> Picture() {
  auto picture = std::make_unique<CBitmap>();
  EXPECT_TRUE(picture->CreateCompatibleBitmap(nullptr, 16, 16));
  return picture;
}

// Owned pictures go with the button or with the next SetImage, a picture serving two looks
// once (the sanitizer build fails on a second delete); pictures not owned stay the caller's.
TEST(PictureButton, OwnsItsPicturesOnlyWhenAsked) {
  std::unique_ptr<CBitmap> kept = Picture();
  {
    CMFCButton button;
    CBitmap* shared = Picture().release();
    button.SetImage(shared, true, shared, TRUE, Picture().release());
    EXPECT_EQ(button.GetImage(), shared);
    EXPECT_EQ(button.GetHotImage(), shared);
    EXPECT_TRUE(button.IsAutoDestroyImage());
    EXPECT_TRUE(button.IsMap3dColors());
    button.SetImage(kept.get(), false, nullptr, FALSE, nullptr);
    EXPECT_EQ(button.GetImage(), kept.get());
    EXPECT_EQ(button.GetHotImage(), nullptr);
    EXPECT_EQ(button.GetDisabledImage(), nullptr);
    EXPECT_FALSE(button.IsAutoDestroyImage());
  }
  EXPECT_EQ(kept->Width(), 16);
  // Made from its run-time class it is a button of its own kind.
  CObject* made = RUNTIME_CLASS(CMFCButton)->CreateObject();
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(CMFCButton)));
  delete made;
}

class Parent : public CWnd {
 public:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_COMMAND) commands.push_back(wParam);
    return CWnd::WindowProc(message, wParam, lParam);
  }
  std::vector<WPARAM> commands;
};

TEST(PictureButton, AClickTellsTheParent) {
  Parent parent;
  ASSERT_TRUE(parent.CreateEx(0, nullptr, _T("parent"), WS_POPUP | WS_VISIBLE, RECT{0, 0, 200, 100},
                              nullptr, 0));
  CMFCButton button;
  ASSERT_TRUE(button.Create(_T(""), WS_CHILD | WS_VISIBLE, RECT{10, 10, 40, 40}, &parent, 77));
  button.SendMessage(BM_CLICK);
  ASSERT_EQ(parent.commands.size(), 1u);
  EXPECT_EQ(LOWORD(parent.commands[0]), 77);
  EXPECT_EQ(HIWORD(parent.commands[0]), BN_CLICKED);
  button.DestroyWindow();
  parent.DestroyWindow();
}

}  // namespace
