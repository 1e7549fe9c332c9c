/*
 * Draws a property grid or a picture button onto a cairo context, picked by the window's dynamic
 * type. The grid's rows come ready painted from its window picture, while a button is built up
 * here from face, frame, and then either picture or text. The draw call saves and restores the
 * context, and a window of neither type leaves it unpainted.
 */
#include "platform/present/PlainLookGrid.h"

#include <cairo/cairo.h>

#include "platform/present/PlainLook.h"
#include "platform/ui/CButtonST.h"
#include "platform/ui/CMFCPropertyGridCtrl.h"
#include "platform/ui/UiPictureUse.h"
#include "platform/ui/UiResources.h"

namespace {

void Colour(cairo_t* cr, int r, int g, int b) {
  cairo_set_source_rgb(cr, r / 255.0, g / 255.0, b / 255.0);
}

void DrawGrid(cairo_t* cr, const CMFCPropertyGridCtrl& grid) {
  RECT client;
  grid.GetClientRect(&client);
  CBitmap* picture = const_cast<CMFCPropertyGridCtrl&>(grid).WindowPicture();
  if (picture != nullptr && picture->CairoSurface() != nullptr &&
      UiSurfaceEverSelected(picture->CairoSurface())) {
    cairo_set_source_surface(cr, picture->CairoSurface(), 0, 0);
    cairo_paint(cr);
  } else {
    // Without a picture that was ever selected the grid shows as an empty white area, still framed
    // below.
    Colour(cr, 255, 255, 255);
    cairo_paint(cr);
  }
  Colour(cr, 160, 160, 160);
  cairo_set_line_width(cr, 1.0);
  cairo_rectangle(cr, 0.5, 0.5, client.right - 1, client.bottom - 1);
  cairo_stroke(cr);
}

void DrawPicture(cairo_t* cr, const UiImage& image, COLORREF transparent, double x, double y) {
  // A COLORREF keeps red in its low byte, while the image's pixels keep it in bits 16 to 23, so
  // the channels are swapped before comparing. RGB(255, 0, 128) is 0x8000FF as a COLORREF and
  // becomes 0xFF0080.
  const uint32_t skip = (static_cast<uint32_t>(GetRValue(transparent)) << 16) |
                        (static_cast<uint32_t>(GetGValue(transparent)) << 8) |
                        GetBValue(transparent);
  for (int py = 0; py < image.height; ++py) {
    for (int px = 0; px < image.width; ++px) {
      const uint32_t p = image.At(px, py);
      // Only a zero alpha leaves a pixel out; any other alpha is painted at full strength, since
      // Colour sets no alpha.
      if ((p >> 24) == 0 || (p & 0xFFFFFF) == skip) continue;
      Colour(cr, (p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
      cairo_rectangle(cr, x + px, y + py, 1, 1);
      cairo_fill(cr);
    }
  }
}

void DrawPictureButton(cairo_t* cr, const CButtonST& button) {
  RECT client;
  button.GetClientRect(&client);
  const double w = client.right, h = client.bottom;
  const bool pressed = button.IsCheckBox() && button.GetCheck() == BST_CHECKED;
  pressed ? Colour(cr, 204, 228, 247) : Colour(cr, 240, 240, 240);
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_fill(cr);
  // A checked toggle is framed even when the button is flat or has its border turned off.
  if (pressed || (!button.IsFlat() && button.IsBorderDrawn())) {
    pressed ? Colour(cr, 0, 120, 215) : Colour(cr, 173, 173, 173);
    cairo_set_line_width(cr, 1.0);
    cairo_rectangle(cr, 0.5, 0.5, w - 1, h - 1);
    cairo_stroke(cr);
  }
  if (const CBitmap* picture = button.UiPicture()) {
    const UiImage image = picture->ToImage();
    // The offset is cut to whole pixels because DrawPicture fills unit squares, which would blur
    // at half positions: a 16 wide picture in a 25 wide button starts at 4, not 4.5.
    DrawPicture(cr, image, button.UiTransparentColor(), static_cast<int>((w - image.width) / 2),
                static_cast<int>((h - image.height) / 2));
    return;
  }
  const std::string text = UiPlainLookUtf8(button.GetWindowText());
  UiReleaseFontsAtExit();
  cairo_select_font_face(cr, "WenQuanYi Micro Hei", CAIRO_FONT_SLANT_NORMAL,
                         CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, 12.0);
  cairo_text_extents_t te;
  cairo_text_extents(cr, text.c_str(), &te);
  cairo_font_extents_t fe;
  cairo_font_extents(cr, &fe);
  // The enabled state shows only in the text's colour; a button with a picture has returned by
  // now.
  button.IsWindowEnabled() ? Colour(cr, 0, 0, 0) : Colour(cr, 128, 128, 128);
  cairo_move_to(cr, (w - te.x_advance) / 2, (h - fe.height) / 2 + fe.ascent);
  cairo_show_text(cr, text.c_str());
}

}  // namespace

bool UiPlainLookDrawsGrid(const CWnd& window) {
  return dynamic_cast<const CMFCPropertyGridCtrl*>(&window) != nullptr ||
         dynamic_cast<const CButtonST*>(&window) != nullptr;
}

void UiPlainLookDrawGrid(_cairo* cr, const CWnd& window) {
  cairo_save(cr);
  if (const auto* grid = dynamic_cast<const CMFCPropertyGridCtrl*>(&window))
    DrawGrid(cr, *grid);
  else if (const auto* button = dynamic_cast<const CButtonST*>(&window))
    DrawPictureButton(cr, *button);
  cairo_restore(cr);
}
