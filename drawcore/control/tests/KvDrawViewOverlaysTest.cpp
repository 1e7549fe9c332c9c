// The overlays over a control's view: the control's paint hands the view's switches to the
// overlay painters, and the coordinate icon follows the drawing's user coordinate system.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <tuple>
#include <vector>

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/runtime/KvServices.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/control/KernelInterface.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/control/tests/ControlTestSupport.h"
#include "drawcore/core/KvDrawServices.h"
#include "drawcore/output/KvViewOverlayCallbacks.h"
#include "kernel/desktop/KvViewDataServices.h"
#include "kernel/view/KvViewData.h"
#include "platform/ui/CRecordingDC.h"
#include "platform/ui/WinMessage.h"

namespace {

// Records what the painters were asked.
class RecordedOverlays : public KvViewOverlays {
 public:
  struct Call {
    bool icon;
    void* display;
    bool reverse, atOrigin, withDc;
    bool operator==(const Call&) const = default;
  };
  bool PaintCoordIcon(CDC* dc, void* display, bool reverseLetters, bool atOrigin) override {
    calls.push_back({true, display, reverseLetters, atOrigin, dc != nullptr});
    return true;
  }
  bool PaintScaleBar(CDC* dc, void* display) override {
    calls.push_back({false, display, false, false, dc != nullptr});
    return true;
  }
  std::vector<Call> calls;
};

using ViewOverlays = ControlTest;
TEST_F(ViewOverlays, TheControlsPaintDrawsTheOverlaysItsViewShows) {
  RecordedOverlays overlays;
  const KvScopedService<KvViewOverlays> installed{&overlays};
  COcxDlg* control = Make();
  ASSERT_NE(control, nullptr);
  COcxDoc* document = control->GetDocument();
  void* display = document->DisplayHandle();
  ASSERT_NE(display, nullptr);
  using Call = RecordedOverlays::Call;
  struct Case {
    COcxDoc::CoordinateIcon icon;
    std::vector<Call> want;
  };
  const Case cases[] = {
      {{false, true, true, false}, {}},
      {{true, false, true, false}, {{true, display, true, false, true}}},
      {{true, true, false, false}, {{true, display, false, true, true}}},
      {{false, false, false, true}, {{false, display, false, false, true}}},
      {{true, true, true, true},
       {{true, display, true, true, true}, {false, display, false, false, true}}},
  };
  for (const Case& c : cases) {
    document->Icon() = c.icon;
    overlays.calls.clear();
    control->SendMessage(WM_PAINT, 0, 0);
    EXPECT_EQ(overlays.calls, c.want);
  }
  // The kernel's slots paint nothing for a display that is no control's, or without a DC.
  overlays.calls.clear();
  KernelInterface kernel;
  CRecordingDC dc;
  EXPECT_FALSE(kernel.PaintUcsIcon(nullptr, &dc));
  EXPECT_FALSE(kernel.PaintScaleBar(nullptr, &dc));
  EXPECT_FALSE(kernel.PaintScaleBar(static_cast<KvDisplay*>(display), nullptr));
  EXPECT_TRUE(kernel.PaintScaleBar(static_cast<KvDisplay*>(display), &dc));
  EXPECT_EQ(overlays.calls, (std::vector<Call>{{false, display, false, false, true}}));
}

// A line's ends in pixels before rounding: a whole pixel must be met exactly, a half one
// (the letter Y's fork) by either neighbour.
using Segment = std::tuple<double, double, double, double>;

void ExpectLines(const CRecordingDC& dc, const std::vector<Segment>& want) {
  const std::vector<UiDrawRecord> lines = dc.RecordsOf(UiDrawRecord::kLine);
  ASSERT_EQ(lines.size(), want.size());
  auto near = [](int got, double nominal) { return std::fabs(got - nominal) <= 0.5 + 1e-6; };
  for (size_t i = 0; i < want.size(); ++i) {
    const UiDrawRecord& r = lines[i];
    const auto [x, y, x2, y2] = want[i];
    EXPECT_TRUE(near(r.x, x) && near(r.y, y) && near(r.x2, x2) && near(r.y2, y2))
        << "line " << i << ": (" << r.x << ", " << r.y << ") - (" << r.x2 << ", " << r.y2
        << "), want (" << x << ", " << y << ") - (" << x2 << ", " << y2 << ")";
  }
}

struct IconPoint {
  double x, y;
};

// The icon point (ax, ay) lies on the DC pixel (px, py); a turned system turns the icon a
// quarter to the left, its x axis pointing up the view.
class ExpectedIcon {
 public:
  ExpectedIcon(double ax, double ay, int px, int py, bool turned)
      : m_ax(ax), m_ay(ay), m_px(px), m_py(py), m_turned(turned) {}
  void Add(std::initializer_list<IconPoint> points) {
    const IconPoint* previous = nullptr;
    for (const IconPoint& p : points) {
      if (previous != nullptr) m_lines.push_back(Pixels(*previous, p));
      previous = &p;
    }
  }
  const std::vector<Segment>& Lines() const { return m_lines; }

 private:
  Segment Pixels(const IconPoint& a, const IconPoint& b) const {
    auto x = [&](const IconPoint& p) { return m_turned ? m_px - (p.y - m_ay) : m_px + p.x - m_ax; };
    auto y = [&](const IconPoint& p) {
      return m_turned ? m_py - (p.x - m_ax) : m_py - (p.y - m_ay);
    };
    return {x(a), y(a), x(b), y(b)};
  }
  double m_ax, m_ay;
  int m_px, m_py;
  bool m_turned;
  std::vector<Segment> m_lines;
};

// A user system's icon has no square; its axes start at `start`.
std::vector<Segment> UserIcon(ExpectedIcon icon, double start) {
  icon.Add({{start, 4}, {43, 4}});
  icon.Add({{43, 0}, {43, 8}, {54, 4}, {43, 0}});
  icon.Add({{4, start}, {4, 43}});
  icon.Add({{0, 43}, {8, 43}, {4, 54}, {0, 43}});
  icon.Add({{64, 0}, {73, 10}});
  icon.Add({{64, 9}, {73, -1}});
  icon.Add({{4, 63}, {4, 68.5}, {-1, 73}});
  icon.Add({{4, 68.5}, {10, 73}});
  icon.Add({{43, 2}, {54, 4}, {43, 6}});
  icon.Add({{2, 43}, {4, 54}, {6, 43}});
  return icon.Lines();
}

// The drawing's user system moves the origin to (50, 30) (and turns it in half the cases); the
// view shows 0.5 units a pixel with the user origin on a chosen pixel. The icon stands on the
// user origin when that lies 8 pixels or more inside the view, else in the lower left corner.
TEST_F(ViewOverlays, TheIconFollowsTheUserSystemOnItsOriginOrInTheCorner) {
  COcxDlg* control = Make();
  ASSERT_NE(control, nullptr);
  COcxDoc* document = control->GetDocument();
  QyDbDatabase* database = document->DataBase();
  void* display = document->DisplayHandle();
  KvViewData* view = document->ViewData();
  ASSERT_TRUE(database != nullptr && display != nullptr && view != nullptr);
  const int width = static_cast<int>(view->GetVxlong());
  const int height = static_cast<int>(view->GetVylong());
  ASSERT_GT(width, 100);
  ASSERT_GT(height, 100);
  const QyGeMatrix3d before = database->getUcsMatrix();
  struct Case {
    int originX, originY;  // the user origin's DC pixel
    bool turned, onOrigin;
  };
  const Case cases[] = {{60, 70, false, true},
                        {60, 70, true, true},
                        {5, 70, false, false},  // 5 pixels from the left edge
                        {60, height - 7, true, false}};
  const double u = 0.5;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.originX << ", " << c.originY << " turned " << c.turned);
    QyGeMatrix3d ucs = QyGeMatrix3d::translation(QyGeVector3d(50, 30, 0));
    if (c.turned) ucs = ucs * QyGeMatrix3d::rotation(std::acos(0.0), QyGeVector3d(0, 0, 1));
    KvDraw::SetUcsMatrix(control, ucs);
    const double left = 50 - c.originX * u, bottom = 30 - (height - c.originY) * u;
    ASSERT_TRUE(KvViewDataServices::ZoomW(*view, left, bottom, left + width * u,
                                          bottom + height * u, nullptr));
    CRecordingDC dc;
    EXPECT_TRUE(DrawCoordIconCallback(&dc, display, false, true));
    ExpectLines(dc, c.onOrigin ? UserIcon(ExpectedIcon(4, 4, c.originX, c.originY, c.turned), 0)
                               : UserIcon(ExpectedIcon(45, 45, 64, height - 64, c.turned), 4));
  }
  KvDraw::SetUcsMatrix(control, before);
}

}  // namespace
