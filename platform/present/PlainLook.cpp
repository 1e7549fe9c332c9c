/*
 * Draws the standard controls with cairo from the state their objects hold, choosing the painter
 * by the window's dynamic type. UiPlainLookDraws says whether a window belongs to the look, and
 * UiPlainLookDraw then paints it; the two tell the same set of types apart and must change
 * together. Painters for grids, tabs, bars, statics and combo boxes live in sibling files, while
 * buttons, edit boxes, scroll bars and popup menus are painted here. The local painters share one
 * context whose colour, line width and font stay set from one call to the next, so the order of
 * calls matters within them.
 */
#include "platform/present/PlainLook.h"

#include "platform/present/PlainLookBars.h"
#include "platform/present/PlainLookCombo.h"
#include "platform/present/PlainLookGrid.h"
#include "platform/present/PlainLookStatic.h"
#include "platform/present/PlainLookTabs.h"

#include <cairo/cairo.h>

#include <algorithm>
#include <vector>

#include "platform/ui/CButton.h"
#include "platform/ui/CDC.h"
#include "platform/ui/CEdit.h"
#include "platform/ui/CRichEditCtrl.h"
#include "platform/ui/CScrollBar.h"
#include "platform/ui/CWnd.h"
#include "platform/ui/CXTPImageManager.h"
#include "platform/ui/UiPopupMenuWindow.h"
#include "platform/win/CodePage.h"

namespace {

constexpr double kFontSize = 12.0;
// The face that has the Chinese texts as well as the Latin ones; cairo falls back to another
// sans face where it is missing.
constexpr const char* kFace = "WenQuanYi Micro Hei";
// A whole turn, in radians, for the round marks.
constexpr double kTurn = 6.283185307179586;

// Takes parts from 0 to 255 and scales them to cairo's 0 to 1. The colour stays the source for all
// later fills, strokes and text until the next call.
void Colour(cairo_t* cr, int r, int g, int b) {
  cairo_set_source_rgb(cr, r / 255.0, g / 255.0, b / 255.0);
}

// The half-unit inset puts a line of width 1 exactly on the outermost pixels: with w = 100 the
// path runs from 0.5 to 99.5 and covers 0 to 1 and 99 to 100. On whole numbers the line would be
// smeared over two pixels. The width of 1 stays set afterwards.
void Frame(cairo_t* cr, double w, double h) {
  cairo_set_line_width(cr, 1.0);
  cairo_rectangle(cr, 0.5, 0.5, w - 1, h - 1);
  cairo_stroke(cr);
}

// Has to run before text is measured or shown, since both use the font selected in the context.
void Font(cairo_t* cr) {
  UiReleaseFontsAtExit();
  cairo_select_font_face(cr, kFace, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, kFontSize);
}

// The advance, not the width of the ink, so that spaces count and the result is where the next
// text would start.
double TextWidth(cairo_t* cr, const std::string& text) {
  cairo_text_extents_t e;
  cairo_text_extents(cr, text.c_str(), &e);
  return e.x_advance;
}

// A client rectangle starts at 0, 0, so the painters take its right and bottom as width and
// height.
RECT Client(const CWnd& w) {
  RECT r;
  w.GetClientRect(&r);
  return r;
}

// Group boxes, check boxes and radio buttons are each finished in a block of their own that
// returns; every other style falls through to the push button at the end.
void DrawButton(cairo_t* cr, const CButton& button) {
  const RECT r = Client(button);
  const double w = r.right, h = r.bottom;
  const std::string text = UiPlainLookUtf8(button.GetWindowText());
  Font(cr);
  cairo_font_extents_t fe;
  cairo_font_extents(cr, &fe);
  const DWORD kind = button.GetButtonStyle();
  if (kind == BS_GROUPBOX) {
    // The frame's top edge runs through the middle of the caption's height. With a font height of
    // 14 it lies at 7.5, and the bottom edge at h - 0.5.
    const double top = fe.height / 2;
    Colour(cr, 160, 160, 160);
    cairo_rectangle(cr, 0.5, top + 0.5, w - 1, h - top - 1);
    cairo_stroke(cr);
    if (!text.empty()) {
      // A patch in the background grey breaks the frame behind the caption, with 2 units to spare
      // on either side of the text. It must come after the frame and before the text.
      Colour(cr, 240, 240, 240);
      cairo_rectangle(cr, 6, 0, TextWidth(cr, text) + 4, fe.height);
      cairo_fill(cr);
      Colour(cr, 0, 0, 0);
      cairo_move_to(cr, 8, fe.ascent);
      cairo_show_text(cr, text.c_str());
    }
    return;
  }
  const bool enabled = button.IsWindowEnabled() != FALSE;
  if (kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX) {
    // The box is 13 units, or less in a low control, and is centred: h = 20 gives 13 at y = 3.5, h
    // = 10 gives 8 at y = 1.
    const double box = std::min(13.0, h - 2);
    const double y = (h - box) / 2;
    Colour(cr, 255, 255, 255);
    cairo_rectangle(cr, 1, y, box, box);
    // Filling with preserve keeps the path, so the stroke below outlines the same square.
    cairo_fill_preserve(cr);
    Colour(cr, 96, 96, 96);
    cairo_stroke(cr);
    if (button.GetCheck() == BST_CHECKED) {
      // The tick uses the outline's grey, still set. For a box of 13 at y = 3.5 it goes from (3,
      // 10) down to (6.2, 13.5) and up to (12, 6.5).
      cairo_move_to(cr, 3, y + box / 2);
      cairo_line_to(cr, 1 + box / 2.5, y + box - 3);
      cairo_line_to(cr, box - 1, y + 3);
      cairo_stroke(cr);
    }
    enabled ? Colour(cr, 0, 0, 0) : Colour(cr, 128, 128, 128);
    // cairo places text by its baseline, so the ascent is added to the top of the centred line: h
    // = 20, height 14 and ascent 11 give 3 + 11 = 14.
    cairo_move_to(cr, box + 6, (h - fe.height) / 2 + fe.ascent);
    cairo_show_text(cr, text.c_str());
    return;
  }
  if (kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON) {
    // A round mark, a dot in it when checked, and the caption beside it.
    const double box = std::min(13.0, h - 2);
    const double cx = 1 + box / 2, cy = h / 2;
    Colour(cr, 255, 255, 255);
    cairo_arc(cr, cx, cy, box / 2, 0, kTurn);
    cairo_fill_preserve(cr);
    Colour(cr, 96, 96, 96);
    cairo_stroke(cr);
    if (button.GetCheck() == BST_CHECKED) {
      Colour(cr, 0, 0, 0);
      // The dot's radius is under half the ring's: about 2.9 against 6.5 for a full-sized mark.
      cairo_arc(cr, cx, cy, box / 4.5, 0, kTurn);
      cairo_fill(cr);
    }
    enabled ? Colour(cr, 0, 0, 0) : Colour(cr, 128, 128, 128);
    cairo_move_to(cr, box + 6, (h - fe.height) / 2 + fe.ascent);
    cairo_show_text(cr, text.c_str());
    return;
  }
  Colour(cr, 225, 225, 225);
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_fill(cr);
  // Only the frame's colour sets the default button apart.
  kind == BS_DEFPUSHBUTTON ? Colour(cr, 0, 120, 215) : Colour(cr, 173, 173, 173);
  Frame(cr, w, h);
  enabled ? Colour(cr, 0, 0, 0) : Colour(cr, 128, 128, 128);
  // A caption wider than the button gets a negative start and so runs over equally at both ends.
  cairo_move_to(cr, (w - TextWidth(cr, text)) / 2, (h - fe.height) / 2 + fe.ascent);
  cairo_show_text(cr, text.c_str());
}

// One line of text from the character `first` on, its selection [selStart, selEnd) drawn
// inverted and the caret before the character `caret` (-1: none).
void DrawLine(cairo_t* cr, const std::wstring& line, int first, int selStart, int selEnd, int caret,
              double x0, double baseline, double lineHeight, double ascent) {
  // Characters are placed one by one, because the caret and the edges of the selection need the x
  // of each. The loop also visits the position after the last character, where only the caret can
  // be drawn: for "abc" a caret of 3 appears at i = 3.
  double x = x0;
  for (int i = first; i <= static_cast<int>(line.size()); ++i) {
    if (i == caret) {
      Colour(cr, 0, 0, 0);
      cairo_rectangle(cr, x, baseline - ascent, 1, lineHeight);
      cairo_fill(cr);
    }
    if (i == static_cast<int>(line.size())) break;
    const std::string ch = UiPlainLookUtf8(CString(line.substr(static_cast<size_t>(i), 1).c_str()));
    const double advance = TextWidth(cr, ch);
    // The bounds may lie outside the line. With a selection from 2 to 8 and a line starting at 5,
    // the caller passes -3 and 3, and the line's first three characters are inverted.
    const bool selected = i >= selStart && i < selEnd;
    if (selected) {
      Colour(cr, 0, 120, 215);
      cairo_rectangle(cr, x, baseline - ascent, advance, lineHeight);
      cairo_fill(cr);
      Colour(cr, 255, 255, 255);
    } else {
      Colour(cr, 0, 0, 0);
    }
    cairo_move_to(cr, x, baseline);
    cairo_show_text(cr, ch.c_str());
    x += advance;
  }
}

void DrawEditBox(cairo_t* cr, const CWnd& edit, int selStart, int selEnd, int caret, int firstChar,
                 int firstLine) {
  const RECT r = Client(edit);
  Colour(cr, 255, 255, 255);
  cairo_rectangle(cr, 0, 0, r.right, r.bottom);
  cairo_fill(cr);
  Colour(cr, 122, 122, 122);
  Frame(cr, r.right, r.bottom);
  Font(cr);
  cairo_font_extents_t fe;
  cairo_font_extents(cr, &fe);
  const CString text = edit.GetWindowText();
  // The walk is over wide characters, so positions count characters and not bytes, whatever the
  // build's own character type.
  const std::wstring all(CStringW(text).GetString());
  // Lines end at CR, LF or CR LF; positions count every character, as the models do.
  int start = 0, lineNo = 0;
  const bool focused = CWnd::GetFocus() == &edit;
  double baseline = 2 + fe.ascent;
  // The end of the text closes the last line as a break does, so an empty text still yields one
  // empty line for the caret. The test on the size comes first and keeps the index within the
  // text.
  for (size_t i = 0; i <= all.size(); ++i) {
    if (i < all.size() && all[i] != L'\r' && all[i] != L'\n') continue;
    if (lineNo >= firstLine) {
      const std::wstring line =
          all.substr(static_cast<size_t>(start), i - static_cast<size_t>(start));
      // The horizontal scroll applies to the first line of a box that is not scrolled down; all
      // other lines are drawn from their start.
      const int local = lineNo == firstLine && firstLine == 0 ? firstChar : 0;
      // Positions in the whole text become positions in the line by subtracting its start. In
      // "ab", CR LF, "cd" the second line starts at 4, so a caret of 5 stands before "d". Without
      // the focus -1 is passed, which matches no character.
      DrawLine(cr, line, std::min<int>(local, static_cast<int>(line.size())), selStart - start,
               selEnd - start, focused ? caret - start : -1, 3, baseline, fe.height, fe.ascent);
      baseline += fe.height;
      // Stops once the next line would begin below the box; a line that begins inside it is still
      // drawn, even if it does not fit whole.
      if (baseline - fe.ascent > r.bottom) break;
    }
    // Steps over the LF of a CR LF pair. Otherwise the pair would count as two breaks and put an
    // empty line between.
    if (i + 1 < all.size() && all[i] == L'\r' && all[i + 1] == L'\n') ++i;
    start = static_cast<int>(i) + 1;
    ++lineNo;
  }
}

void DrawScrollBar(cairo_t* cr, const CScrollBar& bar) {
  const RECT r = Client(bar);
  const double w = r.right, h = r.bottom;
  const bool vertical = (bar.GetStyle() & SBS_VERT) != 0;
  Colour(cr, 240, 240, 240);
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_fill(cr);
  // The arrow fields are as long as the bar is thick, but at most half its length, so the track
  // between them is never negative.
  const double arrow = vertical ? std::min(w, h / 2) : std::min(h, w / 2);
  const double track = (vertical ? h : w) - 2 * arrow;
  int lo = 0, hi = 0;
  bar.GetScrollRange(&lo, &hi);
  // At least 1, so that an empty range does not divide by zero.
  const double span = std::max(1, hi - lo);
  // The thumb is an eighth of the track, with a minimum of 8, and does not reflect a page size. A
  // vertical bar of 16 by 100 has a track of 68 and a thumb of 8.5; at position 50 of 0 to 100 it
  // starts at 16 + 59.5 / 2 = 45.75.
  const double thumb = std::max(8.0, std::min(track, track / 8));
  const double at = arrow + (track - thumb) * (bar.GetScrollPos() - lo) / span;
  Colour(cr, 205, 205, 205);
  if (vertical)
    cairo_rectangle(cr, 2, at, w - 4, thumb);
  else
    cairo_rectangle(cr, at, 2, thumb, h - 4);
  cairo_fill(cr);
  // The two arrows as small triangles.
  Colour(cr, 96, 96, 96);
  for (int end = 0; end < 2; ++end) {
    const double c = end == 0 ? arrow / 2 : (vertical ? h : w) - arrow / 2;
    // The sign turns the triangle: -1 points it to the start of the bar, 1 to its end.
    const double s = end == 0 ? -1 : 1;
    if (vertical) {
      cairo_move_to(cr, w / 2 - 4, c - 2 * s);
      cairo_line_to(cr, w / 2 + 4, c - 2 * s);
      cairo_line_to(cr, w / 2, c + 2 * s);
    } else {
      cairo_move_to(cr, c - 2 * s, h / 2 - 4);
      cairo_line_to(cr, c - 2 * s, h / 2 + 4);
      cairo_line_to(cr, c + 2 * s, h / 2);
    }
    cairo_close_path(cr);
    cairo_fill(cr);
  }
}

// Left of an item's text: its check mark, else the kit's icon for its id; at its right end the
// arrow of an item that opens a sub-menu.
void DrawPopupMark(cairo_t* cr, const CMenu& menu, int i, const RECT& item, bool lit) {
  const double mid = (item.top + item.bottom) / 2.0;
  // The check mark has no colour of its own: it takes the source left by the caller, which is the
  // item's text colour. A checked item shows no icon.
  if (menu.IsChecked(i)) {
    cairo_set_line_width(cr, 1.5);
    cairo_move_to(cr, item.left + 5, mid);
    cairo_line_to(cr, item.left + 8, mid + 4);
    cairo_line_to(cr, item.left + 14, mid - 4);
    cairo_stroke(cr);
  } else if (const CXTPImageManagerIcon* icon =
                 XTPImageManager()->GetImage(menu.GetMenuItemID(i))) {
    // An image more than 20 units high is left out, not scaled down.
    if (const UiImage* image = icon->GetImage(); image != nullptr && image->height <= 20)
      UiPlainLookDrawIcon(cr, *image, item.left + 2, mid - image->height / 2.0, false);
  }
  if (menu.IsPopup(i)) {
    lit ? Colour(cr, 255, 255, 255) : Colour(cr, 64, 64, 64);
    cairo_move_to(cr, item.right - 12, mid - 4);
    cairo_line_to(cr, item.right - 8, mid);
    cairo_line_to(cr, item.right - 12, mid + 4);
    cairo_close_path(cr);
    cairo_fill(cr);
  }
}

void DrawPopupMenu(cairo_t* cr, const UiPopupMenuWindow& popup) {
  const RECT r = Client(popup);
  Colour(cr, 249, 249, 249);
  cairo_rectangle(cr, 0, 0, r.right, r.bottom);
  cairo_fill(cr);
  Colour(cr, 160, 160, 160);
  Frame(cr, r.right, r.bottom);
  Font(cr);
  cairo_font_extents_t fe;
  cairo_font_extents(cr, &fe);
  const CMenu& menu = popup.Menu();
  for (int i = 0; i < menu.GetMenuItemCount(); ++i) {
    // The rows come from the window itself, so the drawing keeps no layout of its own.
    const RECT item = popup.ItemRect(i);
    if (menu.IsSeparator(i)) {
      Colour(cr, 210, 210, 210);
      // Whole-number division keeps the line on a pixel row: an item from 10 to 17 has it at 13.
      cairo_rectangle(cr, item.left + 4, (item.top + item.bottom) / 2, item.right - item.left - 8,
                      1);
      cairo_fill(cr);
      continue;
    }
    const bool lit = i == popup.Highlight();
    if (lit) {
      Colour(cr, 0, 120, 215);
      cairo_rectangle(cr, item.left, item.top, item.right - item.left, item.bottom - item.top);
      cairo_fill(cr);
    }
    // Being disabled is tested first, so a disabled item stays grey even under the highlight.
    if (!popup.IsEnabledItem(i))
      Colour(cr, 150, 150, 150);
    else if (lit)
      Colour(cr, 255, 255, 255);
    else
      Colour(cr, 0, 0, 0);
    const double baseline = item.top + (item.bottom - item.top - fe.height) / 2 + fe.ascent;
    // The text starts 20 units in, which leaves the column before it to the check mark or icon.
    cairo_move_to(cr, item.left + 20, baseline);
    cairo_show_text(cr, UiPlainLookUtf8(CString(menu.GetMenuString(i))).c_str());
    // Called while the text colour is still set, since the check mark is stroked with it.
    DrawPopupMark(cr, menu, i, item, lit);
  }
}

}  // namespace

std::string UiPlainLookUtf8(const CString& text) {
  const CStringW wide(text);
  // An empty text is settled here, because the conversion treats a length of 0 as an error.
  if (wide.IsEmpty()) return std::string();
  // The first call only measures and the second writes into a string of exactly that size. The
  // length is passed explicitly, so no closing zero is counted: one Chinese character such as
  // U+4E2D gives n = 3.
  const int n = WideCharToMultiByte(CP_UTF8, 0, wide.GetString(), wide.GetLength(), nullptr, 0,
                                    nullptr, nullptr);
  if (n <= 0) return std::string();
  std::string out(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.GetString(), wide.GetLength(), out.data(), n, nullptr,
                      nullptr);
  return out;
}

bool UiPlainLookDraws(const CWnd& window) {
  return dynamic_cast<const CButton*>(&window) || dynamic_cast<const CEdit*>(&window) ||
         dynamic_cast<const UiPopupMenuWindow*>(&window) ||
         dynamic_cast<const CRichEditCtrl*>(&window) || dynamic_cast<const CScrollBar*>(&window) ||
         UiPlainLookDrawsCombo(window) || UiPlainLookDrawsTabs(window) ||
         UiPlainLookDrawsBars(window) || UiPlainLookDrawsGrid(window) ||
         UiPlainLookDrawsStatic(window);
}

// Expects a window for which UiPlainLookDraws is true. Nothing is checked again: whatever matches
// no earlier branch is handed to the combo painter.
void UiPlainLookDraw(_cairo* cr, const CWnd& window) {
  // Keeps the painters' colours, fonts and line widths from reaching the next window drawn on this
  // context.
  cairo_save(cr);
  // Picture buttons are buttons too: their own look goes first.
  if (UiPlainLookDrawsGrid(window)) {
    UiPlainLookDrawGrid(cr, window);
  } else if (const auto* button = dynamic_cast<const CButton*>(&window)) {
    DrawButton(cr, *button);
  } else if (const auto* edit = dynamic_cast<const CEdit*>(&window)) {
    int a = 0, b = 0;
    edit->GetSel(a, b);
    // A negative end means up to the end of the text: (0, -1) in a text of 5 becomes 0 to 5. It
    // must be resolved before min and max put the two ends in order.
    if (b < 0) b = edit->GetWindowText().GetLength();
    DrawEditBox(cr, *edit, std::min(a, b), std::max(a, b), edit->GetCaret(),
                edit->GetFirstVisibleChar(), 0);
  } else if (const auto* rich = dynamic_cast<const CRichEditCtrl*>(&window)) {
    LONG a = 0, b = 0;
    rich->GetSel(a, b);
    if (b < 0) b = rich->GetWindowTextLength();
    // The caret is put at the selection's second end, as read and before ordering. This box
    // scrolls by lines, so the first character is always 0.
    DrawEditBox(cr, *rich, static_cast<int>(std::min(a, b)), static_cast<int>(std::max(a, b)),
                static_cast<int>(b), 0, rich->GetFirstVisibleLine());
  } else if (const auto* bar = dynamic_cast<const CScrollBar*>(&window)) {
    DrawScrollBar(cr, *bar);
  } else if (const auto* popup = dynamic_cast<const UiPopupMenuWindow*>(&window)) {
    DrawPopupMenu(cr, *popup);
  } else if (UiPlainLookDrawsTabs(window)) {
    UiPlainLookDrawTabs(cr, window);
  } else if (UiPlainLookDrawsBars(window)) {
    UiPlainLookDrawBars(cr, window);
  } else if (UiPlainLookDrawsStatic(window)) {
    UiPlainLookDrawStatic(cr, window);
  } else {
    UiPlainLookDrawCombo(cr, window);
  }
  cairo_restore(cr);
}
