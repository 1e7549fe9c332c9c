// The page header on a device of a printer's resolution: where each item goes, the point font
// it is drawn in, and what an empty header does. A recording device context measures text with
// fixed metrics (half the font's height a character), so the places are exact.
#include <gtest/gtest.h>

#include "drawcore/output/CKvPrintPageHeader.h"
#include "platform/ui/CRecordingDC.h"

namespace {

// A4 at 600 dots an inch, as a printer answers.
class PrinterLikeDC : public CRecordingDC {
 public:
  int GetDeviceCaps(int index) const override {
    switch (index) {
      case HORZRES:
        return 4960;
      case VERTRES:
        return 7015;
      case LOGPIXELSX:
      case LOGPIXELSY:
        return 600;
      default:
        return 0;
    }
  }
};

class PageHeader : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_dc.CreateCompatibleDC(nullptr));
    ASSERT_TRUE(m_bitmap.CreateCompatibleBitmap(&m_dc, 16, 16));
    m_dc.SelectObject(&m_bitmap);
  }
  PrinterLikeDC m_dc;
  CBitmap m_bitmap;
};

TEST_F(PageHeader, ItemsGoToTheirEdgeOneMillimetreIn) {
  // Size 5 at 23.62 pixels a millimetre: 118 pixels high, a font of 118 tenths of a point, which
  // is 98 pixels at 600 dpi; a character is 49 pixels wide, "Plan" 196.
  const double k = 23.62;
  struct Case {
    CKvPrintPageHeader::Pos pos;
    int left, top, right, bottom;
  };
  const Case cases[] = {
      {CKvPrintPageHeader::TopLeft, 23, 23, 23 + 196, 141},
      {CKvPrintPageHeader::TopCenter, 2480 - 98, 23, 2480 + 98, 141},
      {CKvPrintPageHeader::TopRight, 4960 - 23 - 196, 23, 4960 - 23, 141},
      {CKvPrintPageHeader::BottomLeft, 23, 7015 - 23 - 118, 23 + 196, 7015 - 23},
      {CKvPrintPageHeader::BottomCenter, 2480 - 98, 7015 - 141, 2480 + 98, 7015 - 23},
      {CKvPrintPageHeader::BottomRight, 4960 - 219, 7015 - 141, 4960 - 23, 7015 - 23},
      {static_cast<CKvPrintPageHeader::Pos>(9), 2480 - 98, 7015 - 141, 2480 + 98, 7015 - 23},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.pos));
    CKvPrintPageHeader header;
    header.Add(L"Plan", L"DejaVu Sans", 5.0, c.pos);
    m_dc.Clear();
    m_dc.SetBkMode(OPAQUE);
    header.DoPrint(&m_dc, k);
    const auto texts = m_dc.RecordsOf(UiDrawRecord::kText);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, CString(L"Plan"));
    EXPECT_EQ(texts[0].font.lfHeight, -98);
    EXPECT_STREQ(texts[0].font.lfFaceName, L"DejaVu Sans");
    EXPECT_EQ(texts[0].bkMode, TRANSPARENT);
    // Centred in its rectangle both ways: the text is as wide as the rectangle.
    EXPECT_EQ(texts[0].x, c.left);
    EXPECT_EQ(texts[0].y, c.top + (118 - 98) / 2);
    EXPECT_EQ(c.right - c.left, 196);
    EXPECT_EQ(c.bottom - c.top, 118);
    // The device's background mode is put back.
    EXPECT_EQ(m_dc.GetBkMode(), OPAQUE);
  }
}

TEST_F(PageHeader, EmptyHeaderDrawsNothingAndItemsDrawInTheirOrderOverEachOther) {
  CKvPrintPageHeader empty;
  empty.DoPrint(&m_dc, 23.62);
  EXPECT_TRUE(m_dc.Records().empty());

  CKvPrintPageHeader header;
  header.Add(L"first", L"DejaVu Sans", 5.0, CKvPrintPageHeader::TopCenter);
  header.Add(L"other", L"DejaVu Sans", 5.0, CKvPrintPageHeader::TopCenter);
  // A copy prints the same.
  CKvPrintPageHeader copy(header);
  copy.DoPrint(&m_dc, 23.62);
  const auto texts = m_dc.RecordsOf(UiDrawRecord::kText);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].text, CString(L"first"));
  EXPECT_EQ(texts[1].text, CString(L"other"));
  EXPECT_EQ(texts[0].x, texts[1].x);
  EXPECT_EQ(texts[0].y, texts[1].y);
}

TEST_F(PageHeader, TextWiderThanThePaperKeepsItsMeasuredRectanglePastTheEdge) {
  // 120 characters of 49 pixels: 5880 pixels, wider than the page; at the right its rectangle
  // starts left of the paper.
  CKvPrintPageHeader header;
  header.Add(CString(std::wstring(120, L'x').c_str()), L"DejaVu Sans", 5.0,
             CKvPrintPageHeader::BottomRight);
  header.DoPrint(&m_dc, 23.62);
  const auto texts = m_dc.RecordsOf(UiDrawRecord::kText);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].x, 4960 - 23 - 5880);
  EXPECT_EQ(texts[0].text.GetLength(), 120);
}

}  // namespace
