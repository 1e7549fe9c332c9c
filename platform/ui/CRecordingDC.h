#pragma once
// A device context for tests that records what is drawn into it (text runs, lines, polygons and
// filled rectangles, with the state they were drawn in) and measures text with fixed metrics,
// so that layouts can be checked to the pixel whatever fonts the machine has. Lines, polygons
// and fills still reach the selected bitmap, if any; text only is recorded.
//
// The fixed metrics: a font of height h (|lfHeight|, 16 for 0) has cells h pixels high, an
// ascent of h - h / 4, and every character h / 2 pixels wide, one more when the weight is 600 or
// above, so that bold text measures wider.
#include <vector>

#include "platform/ui/CDC.h"
#include "platform/win/CString.h"

struct UiDrawRecord {
  enum Kind { kText, kLine, kPolygon, kFillRect, kImage };
  Kind kind = kText;
  // Text: the cell's top-left corner; line: the two ends; fill and image (a copied block or an
  // icon): left, top, right, bottom of where it went.
  int x = 0, y = 0, x2 = 0, y2 = 0;
  std::vector<POINT> points;  // polygon
  CString text;
  // The text colour (text), the pen's colour (line, polygon outline) or the fill colour.
  COLORREF color = 0;
  COLORREF brushColor = 0;  // polygon: the brush's colour (when not hollow)
  bool hollow = false;
  int penStyle = PS_SOLID;
  COLORREF bkColor = 0;
  int bkMode = OPAQUE;
  int rop2 = R2_COPYPEN;
  LOGFONT font{};
};

class CRecordingDC : public CDC {
 public:
  CRecordingDC() = default;

  BOOL LineTo(int x, int y) override;
  // One line record a point, as LineTo makes them.
  BOOL PolylineTo(const POINT* points, int count) override;
  BOOL Polygon(const POINT* points, int count) override;
  void FillSolidRect(int x, int y, int width, int height, COLORREF color) override;
  BOOL TextOut(int x, int y, LPCTSTR text, int count) override;
  CSize GetTextExtent(LPCTSTR text, int count) const override;
  BOOL GetTextMetrics(TEXTMETRIC* metrics) const override;
  BOOL BitBlt(int x, int y, int width, int height, CDC* source, int xSrc, int ySrc,
              DWORD rop) override;
  BOOL StretchBlt(int x, int y, int width, int height, CDC* source, int xSrc, int ySrc,
                  int srcWidth, int srcHeight, DWORD rop) override;
  BOOL DrawState(CPoint point, CSize size, HICON icon, UINT flags,
                 CBrush* brush = nullptr) override;

  const std::vector<UiDrawRecord>& Records() const { return m_records; }
  // The records of one kind, in order.
  std::vector<UiDrawRecord> RecordsOf(UiDrawRecord::Kind kind) const;
  void Clear() { m_records.clear(); }

  // The fixed metrics of a font description.
  static int CellHeight(const LOGFONT& font);
  static int CharWidth(const LOGFONT& font);

 private:
  UiDrawRecord Stamp(UiDrawRecord::Kind kind) const;
  void RecordImage(int x, int y, int width, int height);
  std::vector<UiDrawRecord> m_records;
  POINT m_from{0, 0};
};
