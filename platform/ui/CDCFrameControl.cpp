// The device context's drawing of standard control parts and of text in a rectangle.
#include <cairo.h>

#include <algorithm>
#include <string>

#include "platform/ui/CDC.h"

namespace {

constexpr COLORREF kShadow = RGB(160, 160, 160);
constexpr COLORREF kFace = RGB(240, 240, 240);
constexpr COLORREF kLight = RGB(255, 255, 255);

}  // namespace

void CDC::DrawRaisedFrame(const RECT& rect) {
  const int w = rect.right - rect.left, h = rect.bottom - rect.top;
  // FillSolidRect leaves its fill colour behind as the device context's background colour, so the
  // old one is saved and put back. Without this, text drawn later would get the face colour behind
  // it.
  const COLORREF bk = m_bkColor;
  FillSolidRect(rect.left, rect.top, w, h, kFace);
  m_bkColor = bk;
  // Light on the top and left with shadow on the bottom and right looks raised. DrawCheckFrame
  // passes the two colours the other way round to look sunken.
  Draw3dRect(&rect, kLight, kShadow);
}

BOOL CDC::DrawCheckFrame(const RECT& rect, UINT state) {
  const int w = rect.right - rect.left, h = rect.bottom - rect.top;
  if (w <= 0 || h <= 0) return FALSE;
  if (state & DFCS_BUTTONPUSH) {
    DrawRaisedFrame(rect);
    return TRUE;
  }
  // The box is a square as large as fits, centred in the rectangle.
  const int n = w < h ? w : h;
  // In a rectangle 20 wide and 13 high at the origin, n is 13 and the left offset is (20 - 13) / 2
  // = 3, so the box spans x 3 to 16 and y 0 to 13.
  const RECT box{rect.left + (w - n) / 2, rect.top + (h - n) / 2, rect.left + (w - n) / 2 + n,
                 rect.top + (h - n) / 2 + n};
  const COLORREF bk = m_bkColor;
  FillSolidRect(box.left, box.top, n, n, kLight);
  m_bkColor = bk;
  Draw3dRect(&box, kShadow, kLight);
  if (state & DFCS_CHECKED) {
    // A tick of two strokes, three pixels thick, inside the frame.
    const int x0 = box.left + n / 5, y0 = box.top + n / 2;
    const int x1 = box.left + n * 2 / 5, y1 = box.bottom - n / 4 - 1;
    const int x2 = box.right - n / 5 - 1, y2 = box.top + n / 4;
    // For a box of 13 at the origin the strokes run (2,6) to (5,9) to (10,3). The three passes
    // shift them by -1, 0 and 1 pixel vertically, which gives the thickness.
    for (int t = 0; t < 3; ++t) {
      ThinLine(x0, y0 + t - 1, x1, y1 + t - 1, RGB(0, 0, 0), false);
      ThinLine(x1, y1 + t - 1, x2, y2 + t - 1, RGB(0, 0, 0), false);
    }
  }
  return TRUE;
}

BOOL CDC::DrawArrowButtonFrame(const RECT& rect) {
  const int w = rect.right - rect.left, h = rect.bottom - rect.top;
  if (w <= 0 || h <= 0) return FALSE;
  DrawRaisedFrame(rect);
  // A filled triangle pointing down, its rows one pixel shorter at each end than the row above.
  const int half = std::max(1, std::min(w, h) / 4);
  const int cx = rect.left + w / 2, top = rect.top + (h - half) / 2;
  // For a 16 by 16 button half is 4, cx is 8 and top is 6: the first row covers x 4 to 12, the
  // last x 7 to 9.
  for (int row = 0; row < half; ++row) {
    const int span = half - row;
    const COLORREF bk = m_bkColor;
    FillSolidRect(cx - span, top + row, 2 * span, 1, RGB(0, 0, 0));
    m_bkColor = bk;
  }
  return TRUE;
}

int CDC::DrawText(LPCTSTR text, int count, const RECT* rect, UINT format) {
  if (text == nullptr || rect == nullptr) return 0;
  // A negative count means the text ends at its terminator. Any other count is taken as given, so
  // it must not exceed the characters available.
  if (count < 0) count = static_cast<int>(std::char_traits<TCHAR>::length(text));
  std::basic_string<TCHAR> shown(text, static_cast<size_t>(count));
  const int width = rect->right - rect->left;
  CSize size = GetTextExtent(shown.c_str(), static_cast<int>(shown.size()));
  if ((format & DT_END_ELLIPSIS) && size.cx > width) {
    // Characters go from the end until the rest with the ellipsis fits, or none is left.
    const std::basic_string<TCHAR> dots(3, TCHAR('.'));
    while (!shown.empty()) {
      shown.pop_back();
      const std::basic_string<TCHAR> candidate = shown + dots;
      size = GetTextExtent(candidate.c_str(), static_cast<int>(candidate.size()));
      if (size.cx <= width) break;
    }
    // The loop only tried candidates, so the dots are appended here. When not even one character
    // fitted, the dots stand alone and the clip below cuts what is too wide.
    shown += dots;
    size = GetTextExtent(shown.c_str(), static_cast<int>(shown.size()));
  }
  int x = rect->left;
  if (format & DT_CENTER)
    x = rect->left + (width - size.cx) / 2;
  else if (format & DT_RIGHT)
    x = rect->right - size.cx;
  int y = rect->top;
  if ((format & DT_SINGLELINE) && (format & DT_VCENTER))
    y = rect->top + (rect->bottom - rect->top - size.cy) / 2;
  else if ((format & DT_SINGLELINE) && (format & DT_BOTTOM))
    y = rect->bottom - size.cy;
  // The save and restore pair confines the clip to this call. The height is returned even when an
  // empty rectangle or a null context means nothing is drawn.
  if (m_cr != nullptr && width > 0 && rect->bottom > rect->top) {
    cairo_save(m_cr);
    cairo_rectangle(m_cr, rect->left, rect->top, width, rect->bottom - rect->top);
    cairo_clip(m_cr);
    TextOut(x, y, shown.c_str(), static_cast<int>(shown.size()));
    cairo_restore(m_cr);
  }
  return size.cy;
}

void CDC::DrawFocusRect(const RECT* rect) {
  if (rect == nullptr) return;
  const int w = rect->right - rect->left, h = rect->bottom - rect->top;
  // Every second pixel is set, at offsets 0, 2 and 4 for a width of 5. Right and bottom are
  // exclusive, hence the - 1 on those edges.
  for (int i = 0; i < w; i += 2) {
    SetPixel(rect->left + i, rect->top, RGB(0, 0, 0));
    SetPixel(rect->left + i, rect->bottom - 1, RGB(0, 0, 0));
  }
  for (int i = 0; i < h; i += 2) {
    SetPixel(rect->left, rect->top + i, RGB(0, 0, 0));
    SetPixel(rect->right - 1, rect->top + i, RGB(0, 0, 0));
  }
}
