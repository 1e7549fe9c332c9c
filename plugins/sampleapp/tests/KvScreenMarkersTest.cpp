// The screen markers of a started control as its view's picture shows them: the flags' red
// strokes from 15 pixels before to 16 after the point, hidden and shown again, numbered for
// the process across documents; the fixed rectangle's outline at its truncated pixels, the
// same for reversed corners; the items refused; and a closed document taking its markers
// along.
#include <gtest/gtest.h>

#include <cmath>

#include "cadapi/editor/KvDocArx.h"
#include "cadapi/editor/QyApDocManager.h"
#include "cadapi/editor/QyApDocument.h"
#include "cadapi/editor/QyEditor.h"
#include "cadapi/runtime/KvResbuf.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/control/tests/ControlTestSupport.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/view/KvViewData.h"
#include "platform/ui/CDC.h"
#include "plugins/sampleapp/CDrawFixRectContainer.h"
#include "plugins/sampleapp/CDrawFlagContainer.h"
#include "plugins/sampleapp/KvScreenMarkers.h"

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);

// The functions are called directly, on the markers of these objects: the plug-in's module,
// which the drawing system may load at its start, keeps markers of its own.
class ScreenMarkers : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    control = Open();
    ASSERT_NE(control, nullptr);
  }
  // A new control, current, whose view is black and shows a drawing unit a pixel.
  COcxDlg* Open() {
    COcxDlg* made = Make(RECT{0, 0, 400, 300});
    if (made == nullptr) return nullptr;
    KvDraw::SetCurOcxHandle(made);
    KvDocArx* document = made->GetDocument();
    document->SetViewBkColor(kBlack);
    KvViewData* view = KvDisplay::ViewData(document->DisplayHandle());
    view->SetBkColor(kBlack);
    bool recomputed = false;
    view->ZoomW(QyGePoint3d(0, 0, 0), QyGePoint3d(view->GetVxlong(), view->GetVylong(), 0),
                recomputed);
    KvDraw::UpdateDisplay(made);
    return made;
  }
  CDC* Picture() const { return control->GetDocument()->GetViewDC(); }
  bool Red(int x, int y) const { return Picture()->GetPixel(x, y) == kRed; }
  int RedCount() const {
    int n = 0;
    for (int y = 0; y < 300; ++y)
      for (int x = 0; x < 400; ++x) n += Red(x, y) ? 1 : 0;
    return n;
  }
  int32_t AddFlag(double x, double y) {
    KvResbuf in, out;
    in.AddPoint(QyGePoint3d(x, y, 0));
    if (!sampleapp::AddFlagFunction(&in, &out)) return -1;
    int32_t number = -1;
    EXPECT_TRUE(out.AtLong(0, number));
    return number;
  }
  bool ShowFlag(int32_t number, const int32_t* show) {
    KvResbuf in;
    in.AddLong(number);
    if (show != nullptr) in.AddLong(*show);
    return sampleapp::ShowFlagFunction(&in, nullptr);
  }
  bool FixRect(double x1, double y1, double x2, double y2) {
    KvResbuf in;
    for (double v : {x1, y1, x2, y2}) in.AddDouble(v);
    return sampleapp::DrawFixRectFunction(&in, nullptr);
  }
  // Whether the flag's two strokes show at the point's pixel, exactly from 15 pixels before
  // to 16 after it (the last pixel of a line is not drawn).
  void ExpectFlagAt(const CPoint& p) {
    for (int d = -15; d <= 15; ++d) {
      EXPECT_TRUE(Red(p.x + d, p.y + d)) << d;
      EXPECT_TRUE(Red(p.x + d, p.y - d)) << d;
    }
    for (int d : {-16, 16, 17}) {
      EXPECT_FALSE(Red(p.x + d, p.y + d)) << d;
      EXPECT_FALSE(Red(p.x + d, p.y - d)) << d;
    }
  }

  COcxDlg* control = nullptr;
};

TEST_F(ScreenMarkers, FlagsShowAsRedCrossesUntilHiddenAndAreNumberedForTheProcess) {
  const int32_t first = AddFlag(100, 100);
  ASSERT_GT(first, 0);
  const CPoint at = KvDraw::DocToViewCoord(control, QyGePoint3d(100, 100, 0));
  ExpectFlagAt(at);
  EXPECT_EQ(RedCount(), 2 * 31 - 1) << "two strokes of 31 pixels crossing at one";
  // Hidden without item 1 or with 0, shown again with any other number; the flag keeps its
  // number.
  const struct {
    bool given;
    int32_t show;
    bool shown;
  } cases[] = {{false, 0, false}, {true, 5, true}, {true, 0, false}, {true, -1, true}};
  for (const auto& c : cases) {
    ASSERT_TRUE(ShowFlag(first, c.given ? &c.show : nullptr)) << c.show;
    EXPECT_EQ(Red(at.x, at.y), c.shown) << c.given << " " << c.show;
  }
  // The next flag, even in another document, takes the next number; each document keeps its
  // own flags.
  const int32_t second = AddFlag(200, 150);
  EXPECT_EQ(second, first + 1);
  COcxDlg* mine = control;
  control = Open();
  ASSERT_NE(control, nullptr);
  EXPECT_EQ(AddFlag(50, 50), first + 2);
  EXPECT_FALSE(ShowFlag(first, nullptr)) << "another document's flag";
  KvDraw::SetCurOcxHandle(mine);
  EXPECT_TRUE(ShowFlag(second, nullptr));
  EXPECT_FALSE(ShowFlag(first + 2, nullptr));
}

// Items 10.9, 20, 0.2, 40: width 10, height 20 and centre (5.55, 30); the outline runs at x 0
// and 10 and at y 20 and 40. Reversed corners give the same rectangle; a second call replaces
// the first.
TEST_F(ScreenMarkers, TheFixedRectangleIsOutlinedAtItsTruncatedPixels) {
  for (const bool reversed : {false, true}) {
    ASSERT_TRUE(reversed ? FixRect(0.2, 40, 10.9, 20) : FixRect(10.9, 20, 0.2, 40));
    const CDrawFixRect* rectangle =
        sampleapp::FixRects().ForDocument(Kv::qyDocManager()->curDocument());
    EXPECT_EQ(rectangle->m_width, 10);
    EXPECT_EQ(rectangle->m_height, 20);
    EXPECT_DOUBLE_EQ(rectangle->m_centre.x, 5.55);
    EXPECT_DOUBLE_EQ(rectangle->m_centre.y, 30);
    for (int y = 20; y <= 40; ++y) {
      EXPECT_TRUE(Red(0, y) && Red(10, y)) << y;
      EXPECT_EQ(Red(5, y), y == 20 || y == 40) << y;
    }
    for (int x = 0; x <= 10; ++x) EXPECT_TRUE(Red(x, 20) && Red(x, 40)) << x;
    EXPECT_FALSE(Red(11, 30) || Red(5, 19) || Red(5, 41));
    EXPECT_EQ(RedCount(), 2 * 21 + 2 * 9);
  }
  ASSERT_TRUE(FixRect(100, 100, 120, 110));
  EXPECT_FALSE(Red(0, 30)) << "replaced";
  EXPECT_TRUE(Red(100, 105) && Red(120, 105));
  // The view pans: the rectangle stays at its pixels.
  KvViewData* view = KvDisplay::ViewData(control->GetDocument()->DisplayHandle());
  bool recomputed = false;
  view->ZoomW(QyGePoint3d(-500, -500, 0), QyGePoint3d(500, 500, 0), recomputed);
  KvDraw::UpdateDisplay(control);
  EXPECT_TRUE(Red(100, 105) && Red(120, 105));
}

// Missing or wrong items, or no current control, fail and change nothing.
TEST_F(ScreenMarkers, BadItemsAreRefused) {
  KvResbuf empty, text, three;
  text.AddString(_T("1"));
  for (double v : {1.0, 2.0, 3.0}) three.AddDouble(v);
  for (auto* function : {&sampleapp::AddFlagFunction, &sampleapp::ShowFlagFunction,
                         &sampleapp::DrawFixRectFunction}) {
    EXPECT_FALSE(function(&empty, nullptr));
    EXPECT_FALSE(function(&text, nullptr));
    EXPECT_FALSE(function(nullptr, nullptr));
  }
  EXPECT_FALSE(sampleapp::DrawFixRectFunction(&three, nullptr));
  EXPECT_FALSE(ShowFlag(2147483647, nullptr)) << "no such flag";
  // Corners far beyond any view, or not numbers, are held at a far pixel: nothing shows.
  EXPECT_TRUE(FixRect(1e300, -1e300, std::nan(""), 5));
  EXPECT_TRUE(FixRect(-1e300, 1e300, 1e300, -1e300));
  EXPECT_EQ(RedCount(), 0);
  KvDraw::SetCurOcxHandle(nullptr);
  if (KvDraw::GetCurOcxHandle() == nullptr) {
    EXPECT_FALSE(FixRect(0, 0, 10, 10));
  }
}

// A closed document takes its markers along; a new one starts with no flags and a rectangle
// that is not shown.
TEST_F(ScreenMarkers, AClosedDocumentTakesItsMarkersAlong) {
  const int32_t flag = AddFlag(100, 100);
  ASSERT_TRUE(FixRect(10, 10, 30, 30));
  QyApDocument* document = Kv::qyDocManager()->curDocument();
  ASSERT_NE(document, nullptr);
  ASSERT_TRUE(sampleapp::Flags().hasData(document));
  ASSERT_EQ(KvDraw::FreeKvDrawMem(control), 1);
  EXPECT_FALSE(sampleapp::Flags().hasData(document));
  EXPECT_FALSE(sampleapp::FixRects().hasData(document));
  control = Open();
  ASSERT_NE(control, nullptr);
  QyApDocument* fresh = Kv::qyDocManager()->curDocument();
  EXPECT_FALSE(ShowFlag(flag, nullptr));
  EXPECT_TRUE(sampleapp::Flags().ForDocument(fresh)->m_flags.empty());
  EXPECT_FALSE(sampleapp::FixRects().ForDocument(fresh)->m_visible);
  EXPECT_EQ(RedCount(), 0);
}

}  // namespace
