// The recording device context: fixed text metrics and records of what is drawn, with the
// state it was drawn in.
#include "platform/ui/CRecordingDC.h"

#include <gtest/gtest.h>

#include "platform/ui/CRgn.h"

namespace {

// Starts from the default description, so height and weight are the only fields that differ
// between the cases.
LOGFONT Font(LONG height, LONG weight) {
  LOGFONT f = UiDefaultLogFont();
  f.lfHeight = height;
  f.lfWeight = weight;
  return f;
}

TEST(CRecordingDC, MeasuresWithFixedMetricsOfTheSelectedFont) {
  struct Case {
    LONG height;
    LONG weight;
    int charWidth;
    int cell;
  };
  // The cell is the height without its sign, and a height of 0 gives 16. A character is half the
  // cell wide, plus one from weight 600 up: -12 normal gives 6, 12 bold gives 6 + 1 = 7, and -20
  // at weight 600 gives 10 + 1 = 11.
  const Case cases[] = {
      {-12, FW_NORMAL, 6, 12}, {12, FW_BOLD, 7, 12}, {0, FW_NORMAL, 8, 16}, {-20, 600, 11, 20}};
  for (const Case& c : cases) {
    CRecordingDC dc;
    CFont font;
    const LOGFONT lf = Font(c.height, c.weight);
    ASSERT_TRUE(font.CreateFontIndirect(&lf));
    CFont* old = dc.SelectObject(&font);
    ASSERT_NE(old, nullptr);
    const CSize size = dc.GetTextExtent(_T("abc"), 3);
    EXPECT_EQ(size.cx, 3 * c.charWidth) << c.height;
    EXPECT_EQ(size.cy, c.cell) << c.height;
    TEXTMETRIC tm;
    ASSERT_TRUE(dc.GetTextMetrics(&tm));
    EXPECT_EQ(tm.tmHeight, c.cell);
    EXPECT_EQ(tm.tmAveCharWidth, c.charWidth);
    // The font is declared after the DC and so is destroyed first; selecting the old one back
    // keeps the DC from holding a font that is gone.
    dc.SelectObject(old);
  }
}

TEST(CRecordingDC, RecordsTextLinesAndFillsWithTheirState) {
  CRecordingDC dc;
  CFont font;
  const LOGFONT lf = Font(-10, FW_BOLD);
  font.CreateFontIndirect(&lf);
  dc.SelectObject(&font);
  dc.SetTextColor(RGB(1, 2, 3));
  dc.SetBkMode(TRANSPARENT);
  // The count of 4 is shorter than the text, so the record must hold "hell" and not the whole
  // word.
  dc.TextOut(5, 6, _T("hello"), 4);
  CPen pen(PS_SOLID, 1, RGB(9, 9, 9));
  dc.SelectObject(&pen);
  dc.MoveTo(1, 2);
  dc.LineTo(30, 2);
  dc.FillSolidRect(0, 0, 4, 5, RGB(7, 7, 7));
  CRgn region;
  region.CreateRectRgn(0, 0, 10, 10);
  CBrush brush(RGB(4, 4, 4));
  dc.FillRgn(&region, &brush);

  const auto& r = dc.Records();
  // Text, line, solid fill and region fill make one record each; selecting objects, setting
  // colours and MoveTo add none.
  ASSERT_EQ(r.size(), 4u);
  EXPECT_EQ(r[0].kind, UiDrawRecord::kText);
  EXPECT_EQ(r[0].text, CString(_T("hell")));
  EXPECT_EQ(r[0].x, 5);
  EXPECT_EQ(r[0].y, 6);
  EXPECT_EQ(r[0].color, RGB(1, 2, 3));
  EXPECT_EQ(r[0].bkMode, TRANSPARENT);
  EXPECT_EQ(r[0].font.lfWeight, FW_BOLD);
  EXPECT_EQ(r[1].kind, UiDrawRecord::kLine);
  EXPECT_EQ(r[1].x, 1);
  EXPECT_EQ(r[1].x2, 30);
  // A line takes the pen's colour, not the text colour set before it.
  EXPECT_EQ(r[1].color, RGB(9, 9, 9));
  EXPECT_EQ(r[2].kind, UiDrawRecord::kFillRect);
  EXPECT_EQ(r[2].x2, 4);
  EXPECT_EQ(r[2].y2, 5);
  // A region fill is its polygons filled with the brush; the outline is not a line of its own,
  // and the DC's pen is back afterwards.
  EXPECT_EQ(r[3].kind, UiDrawRecord::kPolygon);
  EXPECT_EQ(r[3].points.size(), 4u);
  EXPECT_EQ(r[3].brushColor, RGB(4, 4, 4));
  EXPECT_EQ(dc.GetCurrentPen(), &pen);
}

TEST(CRgn, UnionOffsetAndHitTest) {
  CRgn body, arrow, both;
  body.CreateRoundRectRgn(0, 0, 40, 20, 8, 8);
  // The base of the triangle lies on the body's bottom edge at y 20 and its tip is at y 30, so the
  // union is 30 high.
  const POINT tip[] = {{5, 30}, {10, 20}, {20, 20}};
  ASSERT_TRUE(arrow.CreatePolygonRgn(tip, 3, ALTERNATE));
  ASSERT_EQ(both.CombineRgn(&body, &arrow, RGN_OR), COMPLEXREGION);
  EXPECT_TRUE(both.PtInRegion(20, 10));
  // At y 24 the triangle runs from about x 8 to x 14, so 10 is inside it, while the body has ended
  // at 20.
  EXPECT_TRUE(both.PtInRegion(10, 24));
  EXPECT_FALSE(both.PtInRegion(0, 0));  // cut off by the rounded corner
  EXPECT_FALSE(both.PtInRegion(30, 25));
  both.OffsetRgn(100, 50);
  EXPECT_TRUE(both.PtInRegion(120, 60));
  RECT box;
  both.GetRgnBox(&box);
  EXPECT_EQ(box.left, 100);
  EXPECT_EQ(box.top, 50);
  EXPECT_EQ(box.right, 140);
  EXPECT_EQ(box.bottom, 80);
  CRgn empty;
  // With no second region there is nothing to combine, and the result is 0 rather than a region
  // kind.
  EXPECT_EQ(empty.CombineRgn(&body, nullptr, RGN_OR), 0);
}

TEST(CDCText, DrawsTextInTheTextColourOverAnOpaqueBox) {
  CBitmap bitmap;
  ASSERT_TRUE(bitmap.CreateCompatibleBitmap(nullptr, 120, 40));
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  dc.SelectObject(&bitmap);
  dc.FillSolidRect(0, 0, 120, 40, RGB(255, 255, 255));
  dc.SetTextColor(RGB(255, 0, 0));
  dc.SetBkColor(RGB(0, 0, 255));
  const CSize size = dc.GetTextExtent(_T("HH"), 2);
  ASSERT_GT(size.cx, 0);
  ASSERT_GT(size.cy, 0);
  dc.TextOut(2, 2, _T("HH"), 2);
  int red = 0, blue = 0, outside = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 120; ++x) {
      const COLORREF c = dc.GetPixel(x, y);
      // The right and bottom edges are exclusive, so the box is exactly the measured size from (2,
      // 2).
      const bool inBox = x >= 2 && x < 2 + size.cx && y >= 2 && y < 2 + size.cy;
      if (c == RGB(255, 0, 0)) ++red;
      if (c == RGB(0, 0, 255)) ++blue;
      if (!inBox && c != RGB(255, 255, 255)) ++outside;
    }
  EXPECT_GT(red, 10);
  EXPECT_GT(blue, 10);
  // The colour counts above are loose because glyph shapes may vary, but not one pixel may change
  // outside the measured box.
  EXPECT_EQ(outside, 0);
}

}  // namespace
