/*
 * Draws a tab control or an MDI tab strip onto a cairo context, picked by the window's dynamic
 * type. Each goes from back to front: grey ground, then for each tab its fill, its outline and its
 * text. The tab control's page frame is drawn before the tabs, so that they can cover part of it.
 * The context is not saved, so the colour, line width and font set here stay with the caller.
 */
#include "platform/present/PlainLookTabs.h"

#include <cairo/cairo.h>

#include "platform/present/PlainLook.h"
#include "platform/ui/CTabCtrl.h"
#include "platform/ui/CXTPTabClientWnd.h"
#include "platform/ui/SystemParameters.h"

namespace {

void Colour(cairo_t* cr, int r, int g, int b) {
  cairo_set_source_rgb(cr, r / 255.0, g / 255.0, b / 255.0);
}

void Text(cairo_t* cr, const CString& text, const RECT& box) {
  UiReleaseFontsAtExit();
  cairo_select_font_face(cr, "WenQuanYi Micro Hei", CAIRO_FONT_SLANT_NORMAL,
                         CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, 12.0);
  cairo_font_extents_t fe;
  cairo_font_extents(cr, &fe);
  cairo_move_to(cr, box.left + 6, box.top + (box.bottom - box.top - fe.height) / 2 + fe.ascent);
  cairo_show_text(cr, UiPlainLookUtf8(text).c_str());
}

// Fetches the caption through a local buffer of 260 characters, terminator included; a failed
// GetItem gives an empty string, so the tab is still drawn, without text.
CString TabText(const CTabCtrl& tabs, int index) {
  TCHAR text[260] = {};
  TCITEM item;
  item.mask = TCIF_TEXT;
  item.pszText = text;
  item.cchTextMax = 260;
  return tabs.GetItem(index, &item) ? CString(text) : CString();
}

// The MDI frame's tab strip: the tabs on the strip's grey, the active child's white.
void DrawTabClient(cairo_t* cr, const CXTPTabClientWnd& tabs) {
  RECT client;
  tabs.GetClientRect(&client);
  Colour(cr, 240, 240, 240);
  cairo_rectangle(cr, 0, 0, client.right, client.bottom);
  cairo_fill(cr);
  cairo_set_line_width(cr, 1.0);
  for (int i = 0; i < tabs.GetItemCount(); ++i) {
    const CXTPTabClientWnd::Item& item = tabs.UiItem(i);
    const RECT& r = item.rect;
    const int shade = i == tabs.GetSelectedIndex() ? 255 : 225;
    Colour(cr, shade, shade, shade);
    cairo_rectangle(cr, r.left, r.top, r.right - r.left, r.bottom - r.top);
    cairo_fill(cr);
    Colour(cr, 122, 122, 122);
    // The half pixel shift and the size less 1 keep the one pixel outline inside the tab's own
    // rectangle.
    cairo_rectangle(cr, r.left + 0.5, r.top + 0.5, r.right - r.left - 1, r.bottom - r.top - 1);
    cairo_stroke(cr);
    Colour(cr, 0, 0, 0);
    Text(cr, item.text, r);
  }
}

}  // namespace

bool UiPlainLookDrawsTabs(const CWnd& window) {
  return dynamic_cast<const CTabCtrl*>(&window) != nullptr ||
         dynamic_cast<const CXTPTabClientWnd*>(&window) != nullptr;
}

void UiPlainLookDrawTabs(cairo_t* cr, const CWnd& window) {
  if (const auto* client = dynamic_cast<const CXTPTabClientWnd*>(&window)) {
    DrawTabClient(cr, *client);
    return;
  }
  const auto* tabs = dynamic_cast<const CTabCtrl*>(&window);
  // Any other window leaves the context untouched.
  if (tabs == nullptr) return;
  RECT client;
  tabs->GetClientRect(&client);
  Colour(cr, 240, 240, 240);
  cairo_rectangle(cr, 0, 0, client.right, client.bottom);
  cairo_fill(cr);
  const double top = tabs->UiTabHeight();
  // The pages' area, framed below the row of tabs.
  Colour(cr, 122, 122, 122);
  cairo_set_line_width(cr, 1.0);
  cairo_rectangle(cr, 0.5, top + 0.5, client.right - 1, client.bottom - top - 1);
  cairo_stroke(cr);
  for (int i = 0; i < tabs->GetItemCount(); ++i) {
    RECT r;
    tabs->GetItemRect(i, &r);
    const bool selected = i == tabs->GetCurSel();
    const double lift = selected ? 2.0 : 0.0;
    Colour(cr, selected ? 255 : 225, selected ? 255 : 225, selected ? 255 : 225);
    // The selected tab begins 2 pixels higher, and each fill runs one row past r.bottom. With top
    // 2 and bottom 20, the selected tab covers 0 to 21 and another one 2 to 21.
    cairo_rectangle(cr, r.left, r.top - lift, r.right - r.left, r.bottom - r.top + lift + 1);
    cairo_fill(cr);
    Colour(cr, 122, 122, 122);
    // The outline is an open path, up the left side, across and down the right, so no line
    // separates the tab from the area below it.
    cairo_move_to(cr, r.left + 0.5, r.bottom + 0.5);
    cairo_line_to(cr, r.left + 0.5, r.top - lift + 0.5);
    cairo_line_to(cr, r.right - 0.5, r.top - lift + 0.5);
    cairo_line_to(cr, r.right - 0.5, r.bottom + 0.5);
    cairo_stroke(cr);
    Colour(cr, 0, 0, 0);
    // The text is placed in the tab's unlifted rectangle, so a caption does not jump when its tab
    // is selected.
    Text(cr, TabText(*tabs, i), r);
  }
}
