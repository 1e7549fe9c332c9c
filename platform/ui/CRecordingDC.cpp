#include "platform/ui/CRecordingDC.h"

#include <cstdlib>

int CRecordingDC::CellHeight(const LOGFONT& font) {
  return font.lfHeight == 0 ? 16 : std::abs(font.lfHeight);
}

int CRecordingDC::CharWidth(const LOGFONT& font) {
  return CellHeight(font) / 2 + (font.lfWeight >= 600 ? 1 : 0);
}

UiDrawRecord CRecordingDC::Stamp(UiDrawRecord::Kind kind) const {
  UiDrawRecord r;
  r.kind = kind;
  r.color = GetCurrentPen()->m_color;
  r.penStyle = GetCurrentPen()->m_style;
  r.brushColor = GetCurrentBrush()->m_color;
  r.hollow = GetCurrentBrush()->m_hollow;
  r.bkColor = GetBkColor();
  r.bkMode = GetBkMode();
  r.rop2 = GetROP2();
  r.font = CurrentLogFont();
  return r;
}

BOOL CRecordingDC::LineTo(int x, int y) {
  // The start is the current position, which MoveTo sets and LineTo moves on: ask the base by
  // moving there again.
  const POINT from = MoveTo(x, y);
  MoveTo(from.x, from.y);
  UiDrawRecord r = Stamp(UiDrawRecord::kLine);
  r.x = from.x;
  r.y = from.y;
  r.x2 = x;
  r.y2 = y;
  if (r.penStyle != PS_NULL) m_records.push_back(r);
  return CDC::LineTo(x, y);
}

BOOL CRecordingDC::PolylineTo(const POINT* points, int count) {
  if (points == nullptr || count <= 0) return FALSE;
  BOOL drawn = TRUE;
  for (int i = 0; i < count; ++i) drawn = LineTo(points[i].x, points[i].y);
  return drawn;
}

BOOL CRecordingDC::Polygon(const POINT* points, int count) {
  if (points != nullptr && count >= 2) {
    UiDrawRecord r = Stamp(UiDrawRecord::kPolygon);
    r.points.assign(points, points + count);
    m_records.push_back(r);
  }
  // The base outlines through LineTo; those lines belong to the polygon, not to the record.
  const size_t mark = m_records.size();
  const BOOL done = CDC::Polygon(points, count);
  m_records.resize(mark);
  return done;
}

void CRecordingDC::FillSolidRect(int x, int y, int width, int height, COLORREF color) {
  UiDrawRecord r = Stamp(UiDrawRecord::kFillRect);
  r.x = x;
  r.y = y;
  r.x2 = x + width;
  r.y2 = y + height;
  r.color = color;
  m_records.push_back(r);
  CDC::FillSolidRect(x, y, width, height, color);
}

void CRecordingDC::RecordImage(int x, int y, int width, int height) {
  UiDrawRecord r = Stamp(UiDrawRecord::kImage);
  r.x = x;
  r.y = y;
  r.x2 = x + width;
  r.y2 = y + height;
  m_records.push_back(r);
}

BOOL CRecordingDC::BitBlt(int x, int y, int width, int height, CDC* source, int xSrc, int ySrc,
                          DWORD rop) {
  RecordImage(x, y, width, height);
  // Without a bitmap here there is nothing to copy into; the record is what counts.
  if (GetCurrentBitmap() == nullptr) return TRUE;
  return CDC::BitBlt(x, y, width, height, source, xSrc, ySrc, rop);
}

BOOL CRecordingDC::StretchBlt(int x, int y, int width, int height, CDC* source, int xSrc, int ySrc,
                              int srcWidth, int srcHeight, DWORD rop) {
  RecordImage(x, y, width, height);
  if (GetCurrentBitmap() == nullptr) return TRUE;
  return CDC::StretchBlt(x, y, width, height, source, xSrc, ySrc, srcWidth, srcHeight, rop);
}

BOOL CRecordingDC::DrawState(CPoint point, CSize size, HICON icon, UINT flags, CBrush* brush) {
  const UiImage* picture = UiIconImage(icon);
  if (picture == nullptr || (flags & 0x000F) != DST_ICON) return FALSE;
  RecordImage(point.x, point.y, size.cx > 0 ? size.cx : picture->width,
              size.cy > 0 ? size.cy : picture->height);
  if (GetCurrentBitmap() == nullptr) return TRUE;
  return CDC::DrawState(point, size, icon, flags, brush);
}

BOOL CRecordingDC::TextOut(int x, int y, LPCTSTR text, int count) {
  if (text == nullptr || count < 0) return FALSE;
  UiDrawRecord r = Stamp(UiDrawRecord::kText);
  r.x = x;
  r.y = y;
  r.text = CString(text, count);
  r.color = GetTextColor();
  m_records.push_back(r);
  return TRUE;
}

CSize CRecordingDC::GetTextExtent(LPCTSTR text, int count) const {
  const LOGFONT& font = CurrentLogFont();
  const int n = text == nullptr || count < 0 ? 0 : count;
  return CSize(n * CharWidth(font), CellHeight(font));
}

BOOL CRecordingDC::GetTextMetrics(TEXTMETRIC* metrics) const {
  if (metrics == nullptr) return FALSE;
  const LOGFONT& font = CurrentLogFont();
  const int h = CellHeight(font);
  *metrics = TEXTMETRIC{};
  metrics->tmHeight = h;
  metrics->tmAscent = h - h / 4;
  metrics->tmDescent = h / 4;
  metrics->tmAveCharWidth = CharWidth(font);
  metrics->tmMaxCharWidth = CharWidth(font);
  metrics->tmWeight = font.lfWeight;
  return TRUE;
}

std::vector<UiDrawRecord> CRecordingDC::RecordsOf(UiDrawRecord::Kind kind) const {
  std::vector<UiDrawRecord> out;
  for (const UiDrawRecord& r : m_records)
    if (r.kind == kind) out.push_back(r);
  return out;
}
