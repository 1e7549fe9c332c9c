// The plain look of radio buttons: a round mark with a dot while checked and the caption beside
// it, on the dialog's face, never the filled face and frame of a push button.
#include <gtest/gtest.h>

#include <cairo/cairo.h>

#include <string>

#include "platform/present/PlainLook.h"
#include "platform/ui/CButton.h"

namespace {

constexpr uint32_t kFace = 0xF0F0F0;
constexpr uint32_t kPushFace = 0xE1E1E1;

uint32_t Pixel(cairo_surface_t* s, int x, int y) {
  cairo_surface_flush(s);
  const auto* row = cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s);
  return reinterpret_cast<const uint32_t*>(row)[x] & 0xFFFFFF;
}

bool Dark(uint32_t p) {
  return (p >> 16 & 0xFF) < 0x80 && (p >> 8 & 0xFF) < 0x80 && (p & 0xFF) < 0x80;
}

struct RadioCase {
  DWORD style;
  bool checked;
};

class PlainLookRadio : public ::testing::TestWithParam<RadioCase> {};

TEST_P(PlainLookRadio, ShowsARoundMarkDottedWhenCheckedAndTheCaptionBeside) {
  const RadioCase c = GetParam();
  UiResetThreadQueue();
  CWnd parent;
  ASSERT_TRUE(
      parent.CreateEx(0, _T("P"), _T(""), WS_POPUP | WS_VISIBLE, RECT{0, 0, 200, 60}, nullptr, 0));
  CButton radio;
  constexpr int kWidth = 120, kHeight = 17;
  ASSERT_TRUE(
      radio.Create(_T("显示区域"), WS_VISIBLE | c.style, RECT{0, 0, kWidth, kHeight}, &parent, 5));
  radio.SetCheck(c.checked ? BST_CHECKED : BST_UNCHECKED);
  ASSERT_TRUE(UiPlainLookDraws(radio));
  cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
  cairo_t* cr = cairo_create(image);
  cairo_set_source_rgb(cr, 0xF0 / 255.0, 0xF0 / 255.0, 0xF0 / 255.0);
  cairo_paint(cr);
  UiPlainLookDraw(cr, radio);

  // The mark: 13 pixels across at the left, centred on the height.
  const int cx = 7, cy = kHeight / 2;
  EXPECT_EQ(Dark(Pixel(image, cx, cy)), c.checked) << std::hex << Pixel(image, cx, cy);
  EXPECT_EQ(Pixel(image, cx + 4, cy), 0xFFFFFFu) << "white inside the ring, around the dot";
  EXPECT_NE(Pixel(image, cx, cy - 6) & 0xFF, 0xF0u) << "the ring at its top";
  EXPECT_NE(Pixel(image, cx - 6, cy), kFace) << "the ring at its left";
  // Round: the corners of the mark's square keep the face.
  for (const auto& [x, y] :
       {std::pair{1, cy - 6}, std::pair{13, cy - 6}, std::pair{1, cy + 6}, std::pair{13, cy + 6}})
    EXPECT_EQ(Pixel(image, x, y), kFace) << x << ", " << y;
  // The caption right of the mark, and no push button's face or frame anywhere.
  int caption = 0, pushFace = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      caption += x > 18 && Dark(Pixel(image, x, y));
      pushFace += Pixel(image, x, y) == kPushFace;
    }
  EXPECT_GT(caption, 30);
  EXPECT_LT(pushFace, 10) << "a push button's face fills the whole rectangle";
  EXPECT_EQ(Pixel(image, kWidth - 1, 0), kFace);
  EXPECT_EQ(Pixel(image, kWidth - 1, kHeight - 1), kFace);
  if (HasFailure())
    cairo_surface_write_to_png(image, (::testing::TempDir() + "plainlook_radio.png").c_str());
  cairo_destroy(cr);
  cairo_surface_destroy(image);
  radio.DestroyWindow();
  parent.DestroyWindow();
  UiResetThreadQueue();
}

INSTANTIATE_TEST_SUITE_P(Styles, PlainLookRadio,
                         ::testing::Values(RadioCase{BS_AUTORADIOBUTTON, false},
                                           RadioCase{BS_AUTORADIOBUTTON, true},
                                           RadioCase{BS_RADIOBUTTON, true}),
                         [](const ::testing::TestParamInfo<RadioCase>& info) {
                           return std::string(info.param.style == BS_RADIOBUTTON ? "Plain"
                                                                                 : "Auto") +
                                  (info.param.checked ? "Checked" : "Clear");
                         });

}  // namespace
