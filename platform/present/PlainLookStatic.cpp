/*
 * Draws a plain text label: the face, then its text broken into lines that fit the client width.
 * TakeLine cuts one line after another off the front of the remaining text, and the draw loop
 * places each by the label's alignment. The font has to be selected before any measuring, as
 * Advance measures with the context's current font.
 */
#include "platform/present/PlainLookStatic.h"

#include <cairo/cairo.h>

#include <string>
#include <typeinfo>

#include "platform/present/PlainLook.h"
#include "platform/ui/CDC.h"
#include "platform/ui/CStatic.h"

namespace {

// The low five bits hold one number, not flags: SS_ICON is 3, which bit tests would take for both
// centred and right-aligned.
constexpr DWORD kKindMask = 0x1F;
constexpr DWORD kCenter = 0x0001;  // SS_CENTER
constexpr DWORD kRight = 0x0002;   // SS_RIGHT

double Advance(cairo_t* cr, const std::string& text) {
  cairo_text_extents_t e;
  cairo_text_extents(cr, text.c_str(), &e);
  return e.x_advance;
}

// One line at a time: at a line break, else before the character that would pass the width
// (at the last space when the line has one, since Latin words are not cut).
std::wstring TakeLine(cairo_t* cr, std::wstring& rest, double width) {
  size_t end = 0, space = std::wstring::npos;
  while (end < rest.size() && rest[end] != L'\n') {
    const std::wstring probe = rest.substr(0, end + 1);
    // The first character is taken even if it is wider than the label; otherwise the line would
    // stay empty and the draw loop would not move on.
    if (end > 0 && Advance(cr, UiPlainLookUtf8(CString(probe.c_str()))) > width) break;
    if (rest[end] == L' ') space = end;
    ++end;
  }
  const bool broken = end < rest.size() && rest[end] != L'\n';
  // If "ab cd" fits only up to "ab c", the loop stops at 4 with the space at 2: the line is "ab",
  // the space is dropped and "cd" remains.
  if (broken && space != std::wstring::npos && space > 0) end = space;
  std::wstring line = rest.substr(0, end);
  if (!line.empty() && line.back() == L'\r') line.pop_back();
  const bool skip = end < rest.size() && (rest[end] == L'\n' || rest[end] == L' ');
  rest.erase(0, end + (skip ? 1 : 0));
  return line;
}

}  // namespace

bool UiPlainLookDrawsStatic(const CWnd& window) {
  // Only the plain control: a class that derives from it paints its own picture.
  if (typeid(window) != typeid(CStatic)) return false;
  const DWORD kind = window.GetStyle() & kKindMask;
  return kind == SS_LEFT || kind == kCenter || kind == kRight;
}

void UiPlainLookDrawStatic(_cairo* cr, const CWnd& window) {
  RECT r;
  window.GetClientRect(&r);
  cairo_set_source_rgb(cr, 240 / 255.0, 240 / 255.0, 240 / 255.0);
  cairo_rectangle(cr, 0, 0, r.right, r.bottom);
  cairo_fill(cr);
  std::wstring rest(CStringW(window.GetWindowText()).GetString());
  if (rest.empty()) return;
  UiReleaseFontsAtExit();
  cairo_select_font_face(cr, "WenQuanYi Micro Hei", CAIRO_FONT_SLANT_NORMAL,
                         CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, 12.0);
  cairo_font_extents_t fe;
  cairo_font_extents(cr, &fe);
  const double grey = window.IsWindowEnabled() ? 0.0 : 128 / 255.0;
  cairo_set_source_rgb(cr, grey, grey, grey);
  const DWORD kind = window.GetStyle() & kKindMask;
  // An empty line still moves down by one line height.
  for (double top = 0; !rest.empty() && top < r.bottom; top += fe.height) {
    const std::string line = UiPlainLookUtf8(CString(TakeLine(cr, rest, r.right).c_str()));
    const double w = Advance(cr, line);
    const double x = kind == kCenter ? (r.right - w) / 2 : kind == kRight ? r.right - w : 0;
    cairo_move_to(cr, x, top + fe.ascent);
    cairo_show_text(cr, line.c_str());
  }
}
