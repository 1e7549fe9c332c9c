/*
 * Draws command bars, status bars and docking panes flat with cairo, and offers the icon painter
 * that the popup menus use too. UiPlainLookDrawsBars and UiPlainLookDrawBars test for the same
 * three types, and a window of another type is left undrawn. Each painter first fills the client
 * area, then lays the parts over it, at rectangles mostly asked from the controls. Text has no
 * colour of its own but takes the one last set in the context, so the colour must be chosen just
 * before it.
 */
#include "platform/present/PlainLookBars.h"

#include <cairo/cairo.h>

#include <algorithm>
#include <vector>

#include "platform/present/PlainLook.h"
#include "platform/ui/CDC.h"
#include "platform/ui/CXTPCommandBar.h"
#include "platform/ui/CXTPDockingPane.h"
#include "platform/ui/CXTPImageManager.h"
#include "platform/ui/CXTPMenuBar.h"
#include "platform/ui/CXTPStatusBar.h"
#include "platform/ui/WinMessage.h"

namespace {

void Colour(cairo_t* cr, int r, int g, int b) {
  cairo_set_source_rgb(cr, r / 255.0, g / 255.0, b / 255.0);
}

void ColourRef(cairo_t* cr, COLORREF c) { Colour(cr, GetRValue(c), GetGValue(c), GetBValue(c)); }

void Fill(cairo_t* cr, const RECT& r) {
  cairo_rectangle(cr, r.left, r.top, r.right - r.left, r.bottom - r.top);
  cairo_fill(cr);
}

// The half-unit inset keeps the line inside the rectangle and sharp: edges at 10 and 30 give a
// path from 10.5 to 29.5.
void Outline(cairo_t* cr, const RECT& r) {
  cairo_set_line_width(cr, 1.0);
  cairo_rectangle(cr, r.left + 0.5, r.top + 0.5, r.right - r.left - 1, r.bottom - r.top - 1);
  cairo_stroke(cr);
}

// The text with its left edge at x, centred across the rectangle's height.
void Text(cairo_t* cr, const CString& text, double x, const RECT& box) {
  UiReleaseFontsAtExit();
  cairo_select_font_face(cr, "WenQuanYi Micro Hei", CAIRO_FONT_SLANT_NORMAL,
                         CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, 12.0);
  cairo_font_extents_t fe;
  cairo_font_extents(cr, &fe);
  // Works on a copy, since Remove changes the string. Every "&" is dropped, the marks of access
  // keys as well as any in a title or pane text: "&File" is shown as "File".
  CString shown = text;
  shown.Remove(_T('&'));
  cairo_move_to(cr, x, box.top + (box.bottom - box.top - fe.height) / 2 + fe.ascent);
  cairo_show_text(cr, UiPlainLookUtf8(shown).c_str());
}

}  // namespace

// Copies the picture into a temporary cairo surface and paints that with its top left corner at x,
// y. A faded picture is painted at 35 percent.
void UiPlainLookDrawIcon(cairo_t* cr, const UiImage& image, double x, double y, bool faded) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.width, image.height);
  // cairo reports failure through the surface's status and not by a null pointer, so even a failed
  // surface is destroyed. The icon is then simply not drawn.
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(s);
    return;
  }
  // Direct access to the pixels needs the flush before it and the mark_dirty after it, or cairo
  // may work with stale contents.
  cairo_surface_flush(s);
  unsigned char* data = cairo_image_surface_get_data(s);
  // The stride is in bytes and may be larger than four times the width, so rows are found through
  // it.
  const int stride = cairo_image_surface_get_stride(s);
  for (int row = 0; row < image.height; ++row) {
    auto* out = reinterpret_cast<uint32_t*>(data + row * stride);
    for (int col = 0; col < image.width; ++col) {
      // Cairo wants the colour premultiplied by its alpha.
      const uint32_t p = image.At(col, row);
      const uint32_t a = p >> 24;
      // Adding 127 before the division rounds to the nearest value: 200 at alpha 128 becomes 25727
      // / 255 = 100. Alpha 255 leaves a colour as it is, and alpha 0 makes it 0.
      const auto pre = [a](uint32_t c) { return (c * a + 127) / 255; };
      out[col] =
          (a << 24) | (pre((p >> 16) & 0xFF) << 16) | (pre((p >> 8) & 0xFF) << 8) | pre(p & 0xFF);
    }
  }
  cairo_surface_mark_dirty(s);
  cairo_save(cr);
  cairo_set_source_surface(cr, s, x, y);
  cairo_paint_with_alpha(cr, faded ? 0.35 : 1.0);
  // Also lets go of the surface as the context's source, so that the destroy below frees it.
  cairo_restore(cr);
  cairo_surface_destroy(s);
}

namespace {

// Whether the pointer is over the bar now: a button lit by an earlier move stays dark once the
// pointer has left the bar, which tells the bar nothing.
bool PointerOver(const CXTPCommandBar& bar) {
  // Both the pointer and the window's rectangle are in screen coordinates. The right and bottom
  // edges are outside, and a position that can't be read counts as not over the bar.
  POINT at{};
  RECT r{};
  if (!GetCursorPos(&at)) return false;
  bar.GetWindowRect(&r);
  return at.x >= r.left && at.x < r.right && at.y >= r.top && at.y < r.bottom;
}

void DrawControl(cairo_t* cr, const CXTPCommandBar& bar, const CXTPControl& control,
                 bool horizontal, bool previousShown) {
  using namespace XTPBarMetrics;
  const CRect r = control.GetRect();
  // The line stands in the gap before the control and needs a visible control ahead of it, so a
  // bar never opens with one. It is drawn before the custom controls leave, so they get theirs
  // too.
  if (control.GetBeginGroup() && previousShown) {
    Colour(cr, 190, 190, 190);
    if (horizontal)
      Fill(cr, RECT{r.left - kSeparatorWidth / 2, r.top + 2, r.left - kSeparatorWidth / 2 + 1,
                    r.bottom - 2});
    else
      Fill(cr, RECT{r.left + 2, r.top - kSeparatorWidth / 2, r.right - 2,
                    r.top - kSeparatorWidth / 2 + 1});
  }
  // A custom control's window draws itself.
  if (control.GetType() == xtpControlCustom) return;
  const bool enabled = control.GetEnabled() != FALSE;
  // Checked is tested first: a checked button keeps its look under the pointer, and also when
  // disabled.
  if (control.GetChecked()) {
    Colour(cr, 204, 228, 247);
    Fill(cr, r);
    Colour(cr, 0, 120, 215);
    Outline(cr, r);
  } else if (enabled && bar.GetHotControl() == &control && PointerOver(bar)) {
    Colour(cr, 229, 241, 251);
    Fill(cr, r);
    Colour(cr, 153, 209, 255);
    Outline(cr, r);
  }
  double x = r.left + 4;
  if (control.ShowsIcon()) {
    if (const CXTPImageManagerIcon* icon =
            XTPImageManager()->GetImage(static_cast<UINT>(control.GetID()), kIconSize)) {
      const XTPImageState state = enabled ? xtpImageNormal : xtpImageDisabled;
      // Equal pointers for both states mean there is no separate disabled picture, so the normal
      // one is faded. A picture made for the disabled state is drawn at full strength.
      if (const UiImage* image = icon->GetImage(state))
        UiPlainLookDrawIcon(
            cr, *image, x, r.top + (r.Height() - image->height) / 2.0,
            !enabled && icon->GetImage(xtpImageDisabled) == icon->GetImage(xtpImageNormal));
    }
    // The place of the icon is left free even when no image was found.
    x += kIconSize + kIconCaptionGap;
  } else {
    x = r.left + kCaptionPadding / 2;
  }
  if (control.ShowsCaption()) {
    enabled ? Colour(cr, 0, 0, 0) : Colour(cr, 150, 150, 150);
    Text(cr, control.GetCaption(), x, r);
  }
}

void DrawCommandBar(cairo_t* cr, const CXTPCommandBar& bar) {
  RECT client;
  bar.GetClientRect(&client);
  Colour(cr, 240, 240, 240);
  Fill(cr, client);
  Colour(cr, 218, 218, 218);
  Fill(cr, RECT{0, client.bottom - 1, client.right, client.bottom});
  // Top, bottom and every position value after xtpBarRight count as lying flat; this decides only
  // which way the separators run.
  const bool horizontal = bar.GetPosition() == xtpBarTop || bar.GetPosition() == xtpBarBottom ||
                          bar.GetPosition() > xtpBarRight;
  const CXTPControls& controls = *bar.GetControls();
  bool previousShown = false;
  for (int i = 0; i < controls.GetCount(); ++i) {
    const CXTPControl* control = controls.GetAt(i);
    if (!control->IsVisible()) continue;
    DrawControl(cr, bar, *control, horizontal, previousShown);
    // Set only by visible controls, so a group that follows nothing but hidden ones gets no
    // separator.
    previousShown = true;
  }
}

void DrawStatusBar(cairo_t* cr, const CXTPStatusBar& status) {
  RECT client;
  status.GetClientRect(&client);
  Colour(cr, 240, 240, 240);
  Fill(cr, client);
  Colour(cr, 218, 218, 218);
  Fill(cr, RECT{0, 0, client.right, 1});
  for (int i = 0; i < status.GetPaneCount(); ++i) {
    const CXTPStatusBarPane* pane = status.GetPane(i);
    if (!pane->IsVisible()) continue;
    const CRect r = pane->GetRect();
    // Leaves a small margin within the pane, so that the frames of neighbours do not touch.
    const CRect inner(r.left + 1, r.top + 2, r.right - 1, r.bottom - 1);
    if (pane->IsButton() && pane->IsChecked()) {
      Colour(cr, 204, 228, 247);
      Fill(cr, inner);
      Colour(cr, 0, 120, 215);
      Outline(cr, inner);
    } else if (!(pane->GetStyle() & SBPS_NOBORDERS)) {
      Colour(cr, 200, 200, 200);
      Outline(cr, inner);
    }
    // Disabled grey goes before the pane's own colour, and black is used when neither applies.
    if (!pane->IsEnabled() || (pane->GetStyle() & SBPS_DISABLED))
      Colour(cr, 150, 150, 150);
    else if (pane->GetTextColor() != XTP_PANE_DEFAULT_COLOR)
      ColourRef(cr, pane->GetTextColor());
    else
      Colour(cr, 0, 0, 0);
    // The clip cuts long text at the pane's edge. A clip can only shrink, so without the restore
    // the next pane's text would be cut by this one as well.
    cairo_save(cr);
    cairo_rectangle(cr, inner.left, inner.top, inner.Width(), inner.Height());
    cairo_clip(cr);
    Text(cr, pane->GetText(), inner.left + XTPBarMetrics::kPanePadding / 2.0 - 1, inner);
    cairo_restore(cr);
  }
}

void DrawDockingPane(cairo_t* cr, const CXTPDockingPane& pane) {
  RECT client;
  pane.GetClientRect(&client);
  Colour(cr, 240, 240, 240);
  Fill(cr, client);
  const RECT caption{0, 0, client.right, XTPBarMetrics::kPaneCaptionHeight};
  Colour(cr, 210, 218, 230);
  Fill(cr, caption);
  Colour(cr, 0, 0, 0);
  Text(cr, pane.GetTitle(), 6, caption);
  // The close button: a small cross in the caption's right square.
  const CRect close = pane.GetCloseButtonRect();
  const double cx = (close.left + close.right) / 2.0, cy = (close.top + close.bottom) / 2.0;
  cairo_set_line_width(cr, 1.5);
  cairo_move_to(cr, cx - 4, cy - 4);
  cairo_line_to(cr, cx + 4, cy + 4);
  cairo_move_to(cr, cx + 4, cy - 4);
  cairo_line_to(cr, cx - 4, cy + 4);
  cairo_stroke(cr);
  // The outline comes last, because the caption's fill would cover its top edge.
  Colour(cr, 160, 160, 160);
  Outline(cr, client);
}

}  // namespace

bool UiPlainLookDrawsBars(const CWnd& window) {
  return dynamic_cast<const CXTPCommandBar*>(&window) != nullptr ||
         dynamic_cast<const CXTPStatusBar*>(&window) != nullptr ||
         dynamic_cast<const CXTPDockingPane*>(&window) != nullptr;
}

void UiPlainLookDrawBars(cairo_t* cr, const CWnd& window) {
  if (const auto* bar = dynamic_cast<const CXTPCommandBar*>(&window)) {
    DrawCommandBar(cr, *bar);
  } else if (const auto* status = dynamic_cast<const CXTPStatusBar*>(&window)) {
    DrawStatusBar(cr, *status);
  } else if (const auto* pane = dynamic_cast<const CXTPDockingPane*>(&window)) {
    DrawDockingPane(cr, *pane);
  }
}
