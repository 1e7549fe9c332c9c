/*
 * Draws a combo box or its open drop list onto a cairo context, picked by the window's dynamic
 * type. The draw call wraps its painter in a save and restore, so the caller gets its source
 * colour, line width and font back. Both painters start with a white background, and owner-drawn
 * content is copied from the window's own picture in place of text. Text uses whatever source
 * colour is current, so the colour has to be set before it is called.
 */
#include "platform/present/PlainLookCombo.h"

#include <cairo/cairo.h>

#include "platform/present/PlainLook.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/SystemParameters.h"
#include "platform/ui/UiComboDropList.h"
#include "platform/ui/UiPictureUse.h"

namespace {

void Colour(cairo_t* cr, int r, int g, int b) {
  cairo_set_source_rgb(cr, r / 255.0, g / 255.0, b / 255.0);
}

void Text(cairo_t* cr, const CString& text, double x, double top, double height) {
  UiReleaseFontsAtExit();
  cairo_select_font_face(cr, "WenQuanYi Micro Hei", CAIRO_FONT_SLANT_NORMAL,
                         CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, 12.0);
  cairo_font_extents_t fe;
  cairo_font_extents(cr, &fe);
  // Cairo places text by its baseline, so the line is centred by its height and then lowered by
  // the ascent. With top 3, height 20, font height 16 and ascent 12, the baseline is 3 + 2 + 12 =
  // 17.
  cairo_move_to(cr, x, top + (height - fe.height) / 2 + fe.ascent);
  cairo_show_text(cr, UiPlainLookUtf8(text).c_str());
}

// The part of the window's own picture inside the rectangle: what an owner drew there.
void OwnPicture(cairo_t* cr, const CWnd& window, const RECT& part) {
  CBitmap* picture = const_cast<CWnd&>(window).WindowPicture();
  if (picture == nullptr || picture->CairoSurface() == nullptr ||
      !UiSurfaceEverSelected(picture->CairoSurface()))
    return;
  cairo_save(cr);
  cairo_rectangle(cr, part.left, part.top, part.right - part.left, part.bottom - part.top);
  cairo_clip(cr);
  // The picture's origin stays at the window's origin, so the clip picks out the same rectangle in
  // both. Passing part.left and part.top here would shift the owner's drawing.
  cairo_set_source_surface(cr, picture->CairoSurface(), 0, 0);
  cairo_paint(cr);
  cairo_restore(cr);
}

void DrawField(cairo_t* cr, const CComboBox& combo) {
  RECT client;
  combo.GetClientRect(&client);
  const RECT field = combo.UiFieldRect();
  // The frame's height follows from the field, not from the client area: a field ending at 20
  // gives a frame 23 high, and nothing below that is painted.
  const double h = field.bottom + 3.0;
  Colour(cr, 255, 255, 255);
  cairo_rectangle(cr, 0, 0, client.right, h);
  cairo_fill(cr);
  Colour(cr, 122, 122, 122);
  cairo_set_line_width(cr, 1.0);
  // A line of width 1 centred on a half coordinate fills exactly one row of pixels; on whole
  // coordinates it would blur over two.
  cairo_rectangle(cr, 0.5, 0.5, client.right - 1, h - 1);
  cairo_stroke(cr);
  // The drop arrow in its button at the right.
  const double arrowLeft = field.right;
  Colour(cr, 240, 240, 240);
  cairo_rectangle(cr, arrowLeft, 1, client.right - 1 - arrowLeft, h - 2);
  cairo_fill(cr);
  Colour(cr, 0, 0, 0);
  const double cx = (arrowLeft + client.right) / 2.0, cy = h / 2.0;
  cairo_move_to(cr, cx - 4, cy - 2);
  cairo_line_to(cr, cx + 4, cy - 2);
  cairo_line_to(cr, cx, cy + 2);
  cairo_close_path(cr);
  cairo_fill(cr);
  // The style is compared with the whole mask because CBS_DROPDOWNLIST (3) shares its bits with
  // CBS_SIMPLE (1) and CBS_DROPDOWN (2). For those two no text is drawn here.
  if (combo.UiIsOwnerDrawn())
    OwnPicture(cr, combo, field);
  else if ((combo.GetStyle() & CBS_DROPDOWNLIST) == CBS_DROPDOWNLIST)
    Text(cr, combo.GetWindowText(), field.left + 2, field.top, field.bottom - field.top);
}

void DrawList(cairo_t* cr, const UiComboDropList& list) {
  RECT client;
  list.GetClientRect(&client);
  Colour(cr, 255, 255, 255);
  cairo_rectangle(cr, 0, 0, client.right, client.bottom);
  cairo_fill(cr);
  const CComboBox& combo = list.Combo();
  // An owner-drawn list's items are the owner's pictures.
  if (combo.UiIsOwnerDrawn()) OwnPicture(cr, list, client);
  for (int i = 0; i < combo.GetCount() && !combo.UiIsOwnerDrawn(); ++i) {
    const RECT item = combo.UiListItemRect(i);
    if (i == list.Selection()) {
      Colour(cr, 0, 120, 215);
      cairo_rectangle(cr, item.left, item.top, item.right - item.left, item.bottom - item.top);
      cairo_fill(cr);
      Colour(cr, 255, 255, 255);
    } else {
      Colour(cr, 0, 0, 0);
    }
    CString text;
    combo.GetLBText(i, text);
    Text(cr, text, item.left + 3, item.top, item.bottom - item.top);
  }
  // The frame comes last, so that neither the selection bar nor an owner's picture covers it.
  Colour(cr, 122, 122, 122);
  cairo_set_line_width(cr, 1.0);
  cairo_rectangle(cr, 0.5, 0.5, client.right - 1, client.bottom - 1);
  cairo_stroke(cr);
}

}  // namespace

bool UiPlainLookDrawsCombo(const CWnd& window) {
  return dynamic_cast<const CComboBox*>(&window) != nullptr ||
         dynamic_cast<const UiComboDropList*>(&window) != nullptr;
}

void UiPlainLookDrawCombo(_cairo* cr, const CWnd& window) {
  if (!UiPlainLookDrawsCombo(window)) return;
  cairo_save(cr);
  if (const auto* combo = dynamic_cast<const CComboBox*>(&window))
    DrawField(cr, *combo);
  else if (const auto* list = dynamic_cast<const UiComboDropList*>(&window))
    DrawList(cr, *list);
  cairo_restore(cr);
}
