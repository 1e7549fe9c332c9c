// The coordinate icon and the scale bar drawn over an off-screen display's view (the world
// coordinate system), read back as the line, fill and text records of a recording DC.
#include "drawcore/output/KvViewOverlayCallbacks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <tuple>
#include <vector>

#include "cadapi/draw/KvLineGraphProperty.h"
#include "kernel/desktop/KvViewDataServices.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/view/KvViewData.h"
#include "platform/ui/CRecordingDC.h"

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kDark = RGB(0, 0, 40);

// An off-screen display of 800 x 600 pixels at the given drawing units per pixel, its lower
// left corner at the drawing point `corner`, and a recording DC with a picture of that size
// (text reaches the records only through a DC that draws somewhere).
class OverlayView : public testing::Test {
 protected:
  void SetUp() override {
    m_display = KvDisplay::InitDisplay(nullptr, nullptr);
    ASSERT_NE(m_display, nullptr);
    ASSERT_TRUE(m_bitmap.CreateCompatibleBitmap(&m_dc, kWidth, kHeight));
    m_dc.SelectObject(&m_bitmap);
  }
  void TearDown() override {
    KvDisplay::Release(m_display);
    GraphUnitPropertyManage::ReleaseDisplay(m_display);
  }

  KvViewData& View() { return *KvDisplay::ViewData(m_display); }

  void Show(double perPixel, COLORREF background, double cornerX = 0.0, double cornerY = 0.0) {
    ASSERT_TRUE(KvViewDataServices::SetViewSize(View(), kWidth, kHeight, true));
    ASSERT_TRUE(KvViewDataServices::ZoomW(View(), cornerX, cornerY, cornerX + kWidth * perPixel,
                                          cornerY + kHeight * perPixel, nullptr));
    ASSERT_NEAR(View().getPointSize(), perPixel, perPixel * 1e-9);
    View().SetBkColor(background);
    m_dc.Clear();
  }

  void* m_display = nullptr;
  CBitmap m_bitmap;
  CRecordingDC m_dc;
};

using Segment = std::tuple<int, int, int, int, COLORREF>;

std::vector<Segment> Lines(const CRecordingDC& dc) {
  std::vector<Segment> lines;
  for (const UiDrawRecord& r : dc.RecordsOf(UiDrawRecord::kLine))
    lines.emplace_back(r.x, r.y, r.x2, r.y2, r.color);
  return lines;
}

// A line's ends in pixels before rounding: a whole pixel must be met exactly, a half one
// (the letter Y's fork) by either neighbour.
struct ExactLine {
  double x, y, x2, y2;
  COLORREF colour;
};

void ExpectLines(const CRecordingDC& dc, const std::vector<ExactLine>& want) {
  const std::vector<UiDrawRecord> lines = dc.RecordsOf(UiDrawRecord::kLine);
  ASSERT_EQ(lines.size(), want.size());
  auto near = [](int got, double nominal) { return std::fabs(got - nominal) <= 0.5 + 1e-6; };
  for (size_t i = 0; i < want.size(); ++i) {
    const UiDrawRecord& r = lines[i];
    const ExactLine& w = want[i];
    EXPECT_TRUE(near(r.x, w.x) && near(r.y, w.y) && near(r.x2, w.x2) && near(r.y2, w.y2))
        << "line " << i << ": (" << r.x << ", " << r.y << ") - (" << r.x2 << ", " << r.y2
        << "), want (" << w.x << ", " << w.y << ") - (" << w.x2 << ", " << w.y2 << ")";
    EXPECT_EQ(r.color, w.colour) << "line " << i;
  }
}

struct IconPoint {
  double x, y;
};

// The icon's polylines in icon pixels (y up), as segments in DC pixels when the icon point
// (ax, ay) lies on the DC pixel (px, py).
class ExpectedIcon {
 public:
  ExpectedIcon(double ax, double ay, int px, int py) : m_ax(ax), m_ay(ay), m_px(px), m_py(py) {}
  void Add(std::initializer_list<IconPoint> points, COLORREF colour) {
    const IconPoint* previous = nullptr;
    for (const IconPoint& p : points) {
      if (previous != nullptr) m_lines.push_back({X(*previous), Y(*previous), X(p), Y(p), colour});
      previous = &p;
    }
  }
  const std::vector<ExactLine>& Lines() const { return m_lines; }

 private:
  double X(const IconPoint& p) const { return m_px + p.x - m_ax; }
  double Y(const IconPoint& p) const { return m_py - (p.y - m_ay); }
  double m_ax, m_ay;
  int m_px, m_py;
  std::vector<ExactLine> m_lines;
};

// The world system's icon: the square, the axes from `start`, the arrows, the letters (normal
// or reversed) and the grey inner lines of the arrows.
ExpectedIcon WorldIcon(ExpectedIcon icon, double start, bool reverse, COLORREF pen) {
  const COLORREF grey = RGB(155, 155, 155);
  icon.Add({{0, 0}, {0, 8}, {8, 8}, {8, 0}, {0, 0}}, pen);
  icon.Add({{start, 4}, {43, 4}}, pen);
  icon.Add({{43, 0}, {43, 8}, {54, 4}, {43, 0}}, pen);
  icon.Add({{4, start}, {4, 43}}, pen);
  icon.Add({{0, 43}, {8, 43}, {4, 54}, {0, 43}}, pen);
  if (reverse) {
    icon.Add({{0, 64}, {10, 73}}, pen);
    icon.Add({{9, 64}, {-1, 73}}, pen);
    icon.Add({{68.5, 0}, {68.5, 5.5}, {74, 10}}, pen);
    icon.Add({{68.5, 5.5}, {63, 10}}, pen);
  } else {
    icon.Add({{64, 0}, {73, 10}}, pen);
    icon.Add({{64, 9}, {73, -1}}, pen);
    icon.Add({{4, 63}, {4, 68.5}, {-1, 73}}, pen);
    icon.Add({{4, 68.5}, {10, 73}}, pen);
  }
  icon.Add({{43, 2}, {54, 4}, {43, 6}}, grey);
  icon.Add({{2, 43}, {4, 54}, {6, 43}}, grey);
  return icon;
}

// In the corner the icon point (45, 45) lies on the pixel (64, height - 64) whatever the scale;
// the pen is black on white and white on anything else, and the previous pen comes back.
using CoordIcon = OverlayView;
TEST_F(CoordIcon, InTheCornerTheWorldIconHasItsLinesAtEveryScaleAndBackground) {
  struct Case {
    double perPixel;
    COLORREF background, pen;
    bool reverse;
  };
  const Case cases[] = {{0.04, kWhite, RGB(0, 0, 0), false},
                        {0.04, kDark, RGB(255, 255, 255), true},
                        {7.0, kWhite, RGB(0, 0, 0), true},
                        {7.0, RGB(255, 255, 254), RGB(255, 255, 255), false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.perPixel << " units a pixel, reverse " << c.reverse);
    // The origin stands outside the view: the icon goes into the corner even at the origin.
    Show(c.perPixel, c.background, -100 * c.perPixel, -100 * c.perPixel);
    CPen* before = m_dc.GetCurrentPen();
    EXPECT_TRUE(DrawCoordIconCallback(&m_dc, m_display, c.reverse, false));
    const ExpectedIcon want =
        WorldIcon(ExpectedIcon(45, 45, 64, kHeight - 64), 8, c.reverse, c.pen);
    ExpectLines(m_dc, want.Lines());
    EXPECT_EQ(m_dc.GetCurrentPen(), before);
  }
}

// At the origin the axes cross on the origin's pixel and start at the icon's edge; an origin
// fewer than 8 pixels inside an edge sends the icon to the corner instead.
TEST_F(CoordIcon, AtTheOriginTheAxesCrossOnItUnlessItLiesNearAnEdge) {
  struct Case {
    int originX, originY;  // the origin's DC pixel
    bool onOrigin;
  };
  const Case cases[] = {{200, 300, true},  {8, 300, true}, {5, 300, false},
                        {400, 595, false}, {792, 8, true}, {793, 300, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "origin at " << c.originX << ", " << c.originY);
    const double u = 0.04;
    Show(u, kWhite, -c.originX * u, -(kHeight - c.originY) * u);
    EXPECT_TRUE(DrawCoordIconCallback(&m_dc, m_display, false, true));
    const ExpectedIcon want =
        c.onOrigin ? WorldIcon(ExpectedIcon(4, 4, c.originX, c.originY), 0, false, RGB(0, 0, 0))
                   : WorldIcon(ExpectedIcon(45, 45, 64, kHeight - 64), 8, false, RGB(0, 0, 0));
    ExpectLines(m_dc, want.Lines());
  }
}

struct Strip {
  int left, top, right, bottom;
  bool operator==(const Strip&) const = default;
};

struct LabelAt {
  CString text;
  int x, y;
  bool operator==(const LabelAt&) const = default;
};

// The bar of 7 rounded lengths in the lower right corner: the outline, the three strips of 1, 2
// and 4 lengths, and the four labels, centred in 60-pixel boxes below and above the bar.
using ScaleBar = OverlayView;
TEST_F(ScaleBar, TheBarShowsOneTwoAndFourRoundedLengthsWithTheirDistances) {
  struct Case {
    double perPixel;
    COLORREF background, colour;
    int h, l, d;
    const TCHAR* labels[4];
  };
  const Case cases[] = {
      // 1.2 drawing units round to 1: 25, 50 and 100 pixels.
      {0.04, kWhite, RGB(60, 60, 60), 25, 50, 100, {_T("0"), _T("1"), _T("3"), _T("7")}},
      // 210 rounds to 200: 28.6, 57.1 and 114.3 pixels, truncated.
      {7.0, kDark, RGB(100, 100, 100), 28, 57, 114, {_T("0"), _T("200"), _T("600"), _T("1400")}},
      // 2.5 stays 2.5, written without its zeros.
      {2.5 / 30, kWhite, RGB(60, 60, 60), 30, 60, 120, {_T("0"), _T("2.5"), _T("7.5"), _T("17.5")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.perPixel << " units a pixel");
    Show(c.perPixel, c.background);
    CPen* pen = m_dc.GetCurrentPen();
    const LOGFONT font = m_dc.CurrentLogFont();
    ASSERT_TRUE(DrawScaleBarCallback(&m_dc, m_display));

    const int right = kWidth - 30, x0 = right - c.d - c.l - c.h;
    const int bottom = kHeight - 30, top = kHeight - 38;
    const std::vector<Segment> outline = {{x0, bottom, x0, top, c.colour},
                                          {x0, top, right, top, c.colour},
                                          {right, top, right, bottom, c.colour},
                                          {right, bottom, x0, bottom, c.colour}};
    EXPECT_EQ(Lines(m_dc), outline);

    std::vector<Strip> strips;
    for (const UiDrawRecord& r : m_dc.RecordsOf(UiDrawRecord::kFillRect)) {
      EXPECT_EQ(r.color, c.colour);
      strips.push_back({r.x, r.y, r.x2, r.y2});
    }
    const std::vector<Strip> wantStrips = {{x0, kHeight - 34, x0 + c.h, bottom},
                                           {x0 + c.h, top, x0 + c.h + c.l, kHeight - 34},
                                           {x0 + c.h + c.l, kHeight - 34, right, bottom}};
    EXPECT_EQ(strips, wantStrips);

    // The fixed metrics: 11-pixel cells, 5 pixels a character.
    std::vector<LabelAt> labels;
    for (const UiDrawRecord& r : m_dc.RecordsOf(UiDrawRecord::kText)) {
      EXPECT_EQ(r.color, c.colour);
      EXPECT_EQ(r.bkMode, TRANSPARENT);
      EXPECT_EQ(r.font.lfHeight, -11);
      EXPECT_EQ(CString(r.font.lfFaceName), CString(_T("Arial")));
      labels.push_back({r.text, r.x, r.y});
    }
    const int xs[4] = {x0, x0 + c.h, x0 + c.h + c.l, right};
    const int ys[4] = {bottom, top - 11, bottom, top - 11};
    std::vector<LabelAt> wantLabels;
    for (int i = 0; i < 4; ++i) {
      const CString text(c.labels[i]);
      wantLabels.push_back({text, xs[i] - 30 + (60 - 5 * text.GetLength()) / 2, ys[i]});
    }
    EXPECT_EQ(labels, wantLabels);
    EXPECT_EQ(m_dc.GetCurrentPen(), pen);
    EXPECT_EQ(CString(m_dc.CurrentLogFont().lfFaceName), CString(font.lfFaceName));
  }
}

// In the print preview both overlays draw nothing and succeed; a display without view data or
// a null DC draws nothing either, and no scale bar is sized for it.
TEST_F(OverlayView, ThePrintPreviewAndMissingInputsDrawNothing) {
  Show(0.04, kWhite);
  View().SetPrintPreview(true);
  EXPECT_TRUE(DrawCoordIconCallback(&m_dc, m_display, false, true));
  EXPECT_TRUE(DrawScaleBarCallback(&m_dc, m_display));
  EXPECT_TRUE(m_dc.Records().empty());

  EXPECT_TRUE(DrawCoordIconCallback(&m_dc, nullptr, false, false));
  EXPECT_FALSE(DrawScaleBarCallback(&m_dc, nullptr));
  EXPECT_FALSE(DrawCoordIconCallback(nullptr, m_display, false, false));
  EXPECT_FALSE(DrawScaleBarCallback(nullptr, m_display));
  EXPECT_TRUE(m_dc.Records().empty());
}

}  // namespace
