// The scale bar: a bar of seven rounded lengths split into strips of one, two and four of them,
// alternately filled in the lower and upper half, with the distances at the strips' ends.
#include <cmath>
#include <cstdio>
#include <string>

#include "base/core/KvNumeric.h"
#include "drawcore/commands/KvRulerManager.h"
#include "drawcore/output/KvViewOverlayCallbacks.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/view/KvViewData.h"
#include "platform/ui/CDC.h"
#include "platform/win/CString.h"

namespace {

// A distance as "%lf" writes it, without its trailing zeros and then without a bare decimal
// point: 25.000000 is "25", 2.500000 is "2.5".
CString LabelText(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%lf", value);
  std::string text(buffer);
  if (text.find('.') != std::string::npos) {
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
  }
  return CString(text.c_str());
}

// A label in a box 60 pixels wide centred on x, on one line, at the box's top or bottom.
void Label(CDC* dc, double value, int x, int top, int bottom, bool atBottom) {
  const CString text = LabelText(value);
  RECT box{x - 30, top, x + 30, bottom};
  const UINT format = DT_CENTER | DT_SINGLELINE | (atBottom ? DT_BOTTOM : DT_TOP);
  dc->DrawText(text, text.GetLength(), &box, format);
}

// The labels' font: 8 points "Arial" on the view's 96 pixels an inch, 11 pixels high.
LOGFONT LabelFont() {
  LOGFONT font{};
  font.lfHeight = -((80 * 96 + 360) / 720);
  font.lfWeight = FW_NORMAL;
  const CString face(_T("Arial"));
  for (int i = 0; i < face.GetLength() && i < LF_FACESIZE - 1; ++i) font.lfFaceName[i] = face[i];
  return font;
}

// Whole pixels of a length, truncated; a quotient that misses a whole number only by the noise
// of the view's scale (1 / 0.04 giving 24.999...) counts as that number.
int WholePixels(double length, double perPixel) {
  return static_cast<int>(std::floor(length / perPixel * (1.0 + 1e-9)));
}

}  // namespace

bool DrawScaleBarCallback(CDC* dc, void* display) {
  if (dc == nullptr) return false;
  KvViewData* view = display != nullptr ? KvDisplay::ViewData(display) : nullptr;
  if (view == nullptr) return false;
  if (view->IsPrintPreview()) return true;
  const double perPixel = view->getPointSize();
  double a = 30.0 * perPixel;
  if (!std::isfinite(a) || std::fabs(a) <= KvBase::kDblEpsilon) return false;
  if (!KvRulerManager::CalcTickStep(a)) return false;
  const int h = WholePixels(a, perPixel);
  const int l = WholePixels(2.0 * a, perPixel);
  const int d = WholePixels(4.0 * a, perPixel);
  const int width = static_cast<int>(view->GetVxlong());
  const int height = static_cast<int>(view->GetVylong());
  const int right = width - 30, bottom = height - 30, top = height - 38, middle = height - 34;
  const int x0 = right - d - l - h;

  const bool white =
      (static_cast<COLORREF>(view->GetBkColor()) & 0x00FFFFFFu) == RGB(255, 255, 255);
  const COLORREF colour = white ? RGB(60, 60, 60) : RGB(100, 100, 100);
  CPen pen(PS_SOLID, 1, colour);
  CPen* previousPen = dc->SelectObject(&pen);
  dc->MoveTo(x0, bottom);
  dc->LineTo(x0, top);
  dc->LineTo(right, top);
  dc->LineTo(right, bottom);
  dc->LineTo(x0, bottom);
  dc->FillSolidRect(x0, middle, h, 4, colour);
  dc->FillSolidRect(x0 + h, top, l, 4, colour);
  dc->FillSolidRect(x0 + h + l, middle, right - (x0 + h + l), 4, colour);

  const LOGFONT description = LabelFont();
  CFont font;
  font.CreateFontIndirect(&description);
  CFont* previousFont = dc->SelectObject(&font);
  const int previousMode = dc->SetBkMode(TRANSPARENT);
  const COLORREF previousText = dc->SetTextColor(colour);
  Label(dc, 0.0, x0, bottom, height - 10, false);
  Label(dc, a, x0 + h, height - 58, top, true);
  Label(dc, 3.0 * a, x0 + h + l, bottom, height - 10, false);
  Label(dc, 7.0 * a, right, height - 58, top, true);
  dc->SetTextColor(previousText);
  dc->SetBkMode(previousMode);
  dc->SelectObject(previousFont);
  dc->SelectObject(previousPen);
  font.DeleteObject();
  return true;
}
