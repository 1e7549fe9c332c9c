// The tooltip window: placement in the work area, hiding, the hide timer, the mouse hook and
// painting, with text measured by fixed metrics (the tip "abcd" is 24 x 12, so its window is
// 52 x 56 with margins, arrow and shadow, and 54 x 58 on screen).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "base/core/KvToolkitUtil.h"
#include "cadapi/editor/CPPToolTip.h"
#include "platform/ui/CRecordingDC.h"
#include "platform/win/Time.h"

namespace {

// A recording DC that leaves its records behind when it goes.
class KeptDC : public CRecordingDC {
 public:
  explicit KeptDC(std::vector<UiDrawRecord>* out) : m_out(out) {}
  ~KeptDC() override { *m_out = Records(); }

 private:
  std::vector<UiDrawRecord>* m_out;
};

class RecordingTip : public CPPToolTip {
 public:
  std::vector<UiDrawRecord> painted;
  int paints = 0;

 protected:
  std::unique_ptr<CDC> MakeMeasureDC() override { return std::make_unique<CRecordingDC>(); }
  std::unique_ptr<CDC> MakePaintDC() override {
    ++paints;
    return std::make_unique<KeptDC>(&painted);
  }
};

class ToolTip : public ::testing::Test {
 protected:
  void SetUp() override { Prepare(RECT{0, 0, 1920, 1080}); }
  void Prepare(const RECT& area) {
    UiResetThreadQueue();
    WinTestClockSet(1000000);
    CMyMultiMonitor::SetWorkArea(area);
    parent = std::make_unique<CWnd>();
    ASSERT_TRUE(parent->CreateEx(0, nullptr, _T("view"), WS_VISIBLE, area, nullptr, 0));
    parent->SetActiveWindow();
    tip = std::make_unique<RecordingTip>();
    ASSERT_TRUE(tip->Create(parent.get(), TRUE));
  }
  void TearDown() override {
    tip.reset();
    parent.reset();
    CMyMultiMonitor::SetWorkArea(RECT{0, 0, 1920, 1080});
    UiResetThreadQueue();
    WinTestClockReset();
  }
  // Shows "abcd" at a screen point.
  void ShowAt(POINT screen) {
    CPoint point(screen);
    parent->ScreenToClient(&point);
    tip->ShowTextAt(point, _T("abcd"), true);
  }
  RECT TipRect() const {
    RECT r{};
    tip->GetWindowRect(&r);
    return r;
  }
  // Dispatches what waits in the queue.
  void Pump() {
    MSG m;
    while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&m);
  }
  std::unique_ptr<CWnd> parent;
  std::unique_ptr<RecordingTip> tip;
};

TEST_F(ToolTip, FlipsNearTheWorkAreasRightAndBottom) {
  struct Case {
    RECT area;
    POINT target;
    uint32_t direction;  // after placement
    POINT topLeft;
  };
  const Case cases[] = {
      // Below and to the right of the point, the arrow 16 pixels in from the left.
      {{0, 0, 1920, 1080}, {500, 500}, 3, {484, 500}},
      // Near the right edge: to the left of the point (the shadow then shifts it by 4, 4).
      {{0, 0, 1920, 1080}, {1900, 500}, 2, {1868, 504}},
      // Near the bottom: above the point.
      {{0, 0, 1920, 1080}, {500, 1060}, 1, {484, 1004}},
      {{0, 0, 1920, 1080}, {1900, 1060}, 0, {1868, 1008}},
      // Close to the left edge the tip starts at the edge.
      {{0, 0, 1920, 1080}, {5, 500}, 3, {0, 500}},
      // A work area left of and above the primary monitor keeps the tip beside the point.
      {{-1920, -1080, 0, 0}, {-1000, -500}, 3, {-1016, -500}},
      {{-1920, -1080, 0, 0}, {-1910, -500}, 3, {-1920, -500}},
      {{-1920, -1080, 0, 0}, {-10, -10}, 0, {-48, -62}},
      // A work area narrower than 10 pixels stands for an unknown one: the screen bounds the tip.
      {{0, 0, 5, 1080}, {1900, 500}, 2, {1868, 504}},
      // Fits on neither side: the work area's left edge.
      {{100, 0, 140, 1080}, {120, 500}, 3, {100, 500}},
  };
  for (const Case& c : cases) {
    tip.reset();
    parent.reset();
    Prepare(c.area);
    ShowAt(c.target);
    EXPECT_TRUE(tip->IsWindowVisible()) << c.target.x << "," << c.target.y;
    EXPECT_EQ(tip->GetCurrentDirection(), c.direction) << c.target.x << "," << c.target.y;
    const RECT r = TipRect();
    EXPECT_EQ(r.left, c.topLeft.x) << c.target.x << "," << c.target.y;
    EXPECT_EQ(r.top, c.topLeft.y) << c.target.x << "," << c.target.y;
    EXPECT_EQ(r.right - r.left, 54);
    EXPECT_EQ(r.bottom - r.top, 58);
  }
}

TEST_F(ToolTip, ItsShapeIsTheBodyWithAnArrowToThePointAndTheShadow) {
  ShowAt(POINT{500, 500});
  const CRgn* shape = tip->GetWindowShape();
  ASSERT_NE(shape, nullptr);
  // The arrow reaches the target (client 16, 0); the body starts below the arrow.
  EXPECT_TRUE(shape->PtInRegion(16, 1));
  EXPECT_FALSE(shape->PtInRegion(40, 5));
  EXPECT_TRUE(shape->PtInRegion(30, 30));
  // The shadow lies 4 pixels right and down of the body.
  EXPECT_TRUE(shape->PtInRegion(51, 40));
  EXPECT_FALSE(tip->GetBodyRegion().PtInRegion(51, 40));
}

TEST_F(ToolTip, KeysClicksAndMovesElsewhereHideIt) {
  struct Case {
    UINT message;
    POINT pt;
    bool hides;
  };
  const Case cases[] = {
      {WM_KEYDOWN, {500, 500}, true},     {WM_SYSKEYDOWN, {500, 500}, true},
      {WM_LBUTTONDOWN, {500, 500}, true}, {WM_RBUTTONDBLCLK, {500, 500}, true},
      {WM_MBUTTONDOWN, {500, 500}, true}, {WM_NCLBUTTONDOWN, {500, 500}, true},
      {WM_SYSCOMMAND, {500, 500}, true},  {WM_MOUSEMOVE, {600, 500}, true},
      {WM_MOUSEMOVE, {500, 500}, false},  {WM_LBUTTONUP, {500, 500}, false},
      {WM_CHAR, {500, 500}, false},
  };
  tip->SetHideOnMove(true);
  for (const Case& c : cases) {
    ShowAt(POINT{500, 500});
    ASSERT_TRUE(tip->IsWindowVisible());
    MSG msg{parent->GetSafeHwnd(), c.message, 0, 0, 0, c.pt};
    tip->RelayMessage(&msg);
    EXPECT_EQ(tip->IsWindowVisible() == FALSE, c.hides) << std::hex << c.message;
    if (c.hides && c.message == WM_MOUSEMOVE) {
      EXPECT_EQ(tip->GetPendingIndex(), -1);
      EXPECT_EQ(tip->GetCurrentIndex(), -1);
    }
  }
}

TEST_F(ToolTip, WithoutHideOnMoveAPendingTipIgnoresMoves) {
  ShowAt(POINT{500, 500});
  MSG move{parent->GetSafeHwnd(), WM_MOUSEMOVE, 0, 0, 0, POINT{600, 600}};
  tip->RelayMessage(&move);
  EXPECT_TRUE(tip->IsWindowVisible());
  // Once painted the tip is the dynamic one (-2) and still ignores moves.
  Pump();
  EXPECT_EQ(tip->GetCurrentIndex(), -2);
  tip->RelayMessage(&move);
  EXPECT_TRUE(tip->IsWindowVisible());
}

TEST_F(ToolTip, TheMouseHookHidesItOnAMoveTakenFromTheQueue) {
  tip->SetHideOnMove(true);
  ShowAt(POINT{500, 500});
  EXPECT_TRUE(tip->OwnsMouseHook());
  Pump();  // the paint
  SetCursorPos(500, 500);
  PostMessage(parent->GetSafeHwnd(), WM_MOUSEMOVE, 0, 0);
  Pump();
  EXPECT_TRUE(tip->IsWindowVisible());  // reported at the same position
  SetCursorPos(520, 510);
  PostMessage(parent->GetSafeHwnd(), WM_MOUSEMOVE, 0, 0);
  Pump();
  EXPECT_FALSE(tip->IsWindowVisible());
  EXPECT_FALSE(tip->OwnsMouseHook());
  // A show at a point the view was given may leave the hook out once.
  tip->SetHookOnShow(false);
  ShowAt(POINT{500, 500});
  EXPECT_FALSE(tip->OwnsMouseHook());
  ShowAt(POINT{500, 500});
  EXPECT_TRUE(tip->OwnsMouseHook());
}

TEST_F(ToolTip, TheHideTimeEndsTheTipUnlessItIsZero) {
  ShowAt(POINT{500, 500});
  WinTestClockAdvance(4999);
  Pump();
  EXPECT_TRUE(tip->IsWindowVisible());
  WinTestClockAdvance(1);
  Pump();
  EXPECT_FALSE(tip->IsWindowVisible());

  tip->SetHideTime(0);
  ShowAt(POINT{500, 500});
  WinTestClockAdvance(100000);
  Pump();
  EXPECT_TRUE(tip->IsWindowVisible());
  MSG key{parent->GetSafeHwnd(), WM_KEYDOWN, 0, 0, 0, POINT{500, 500}};
  tip->RelayMessage(&key);
  EXPECT_FALSE(tip->IsWindowVisible());
}

TEST_F(ToolTip, EmptyTextShowsNothing) {
  ShowAt(POINT{500, 500});
  CPoint point(10, 10);
  tip->ShowTextAt(point, CString(), true);
  EXPECT_FALSE(tip->IsWindowVisible());
}

TEST_F(ToolTip, ThePointComesFromTheCursorWhenNotGiven) {
  tip->SetHideOnMove(true);
  SetCursorPos(300, 200);
  CPoint point(5, 5);
  tip->ShowTextAt(point, _T("abcd"), false);
  EXPECT_EQ(point, CPoint(300, 200));
  EXPECT_EQ(tip->GetLastPointerPosition(), CPoint(300, 200));
}

TEST_F(ToolTip, PaintDrawsTheTextInsideMarginsBelowTheArrow) {
  ShowAt(POINT{500, 500});
  EXPECT_EQ(tip->GetPendingIndex(), -2);
  Pump();
  EXPECT_EQ(tip->GetPendingIndex(), -1);
  EXPECT_EQ(tip->GetCurrentIndex(), -2);
  std::vector<UiDrawRecord> texts;
  for (const UiDrawRecord& r : tip->painted)
    if (r.kind == UiDrawRecord::kText) texts.push_back(r);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, CString(_T("abcd")));
  EXPECT_EQ(texts[0].x, 12);
  EXPECT_EQ(texts[0].y, 28);  // margin 12 plus the arrow's 16
  EXPECT_EQ(texts[0].color, RGB(0, 0, 0));
  EXPECT_EQ(texts[0].bkMode, TRANSPARENT);
  // A second paint while nothing is pending draws nothing.
  const int paints = tip->paints;
  tip->SendMessage(WM_PAINT);
  EXPECT_EQ(tip->paints, paints);
}

TEST_F(ToolTip, PaintFillsTheShadowTheGradientAndTheBorder) {
  tip->SetDefaultEffect(1);
  tip->SetColor(CPPToolTip::kColorBkBegin, RGB(0, 0, 0));
  tip->SetColor(CPPToolTip::kColorBkEnd, RGB(255, 255, 255));
  ShowAt(POINT{500, 500});
  Pump();
  std::vector<UiDrawRecord> shadow, bands, frames;
  for (const UiDrawRecord& r : tip->painted) {
    if (r.kind != UiDrawRecord::kPolygon) continue;
    if (r.rop2 == R2_MASKPEN)
      shadow.push_back(r);
    else if (r.hollow)
      frames.push_back(r);
    else
      bands.push_back(r);
  }
  ASSERT_FALSE(shadow.empty());
  EXPECT_EQ(shadow[0].brushColor, tip->GetColor(CPPToolTip::kColorShadow));
  ASSERT_FALSE(frames.empty());
  EXPECT_EQ(frames[0].color, tip->GetColor(CPPToolTip::kColorBorder));
  // The client area less a pixel and the shadow is 49 wide: 49 of the 64 bands are not empty,
  // from the begin colour towards the end colour, left to right.
  std::vector<COLORREF> colours;
  std::vector<LONG> lefts;
  for (const UiDrawRecord& r : bands) {
    if (!colours.empty() && colours.back() == r.brushColor) continue;
    colours.push_back(r.brushColor);
    LONG left = r.points[0].x;
    for (const POINT& p : r.points) left = std::min(left, p.x);
    lefts.push_back(left);
  }
  ASSERT_EQ(colours.size(), 49u);
  EXPECT_EQ(colours.front(), RGB(3, 3, 3));       // band 0 is empty; band 1: 255 / 64
  EXPECT_EQ(colours.back(), RGB(251, 251, 251));  // band 63: 255 * 63 / 64
  for (size_t i = 1; i < colours.size(); ++i) {
    EXPECT_GT(GetRValue(colours[i]), GetRValue(colours[i - 1]));
    EXPECT_GE(lefts[i], lefts[i - 1]);
  }
}

TEST(ToolTipDefaults, TablesAndSettingsFromTheConstructorAndCreate) {
  CPPToolTip tip;
  EXPECT_EQ(tip.GetDefaultStyles(), 0x27u);
  EXPECT_EQ(tip.GetDefaultDirection(), 3u);
  EXPECT_EQ(tip.GetHideTime(), 5000u);
  EXPECT_EQ(tip.GetColor(8), 0xFF0000u);
  EXPECT_EQ(tip.GetColor(22), 0x8B1A55u);
  EXPECT_EQ(tip.GetSize(CPPToolTip::kArrowHeight), 16);
  EXPECT_EQ(tip.GetPendingIndex(), -1);
  EXPECT_EQ(tip.GetLastPointerPosition(), CPoint(-1, -1));
  CWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, nullptr, nullptr, 0, RECT{0, 0, 100, 100}, nullptr, 0));
  ASSERT_TRUE(tip.Create(&parent, FALSE));
  EXPECT_EQ(tip.GetSize(CPPToolTip::kMarginCx), 3);
  EXPECT_EQ(tip.GetSize(CPPToolTip::kArrowHeight), 0);
  EXPECT_EQ(tip.GetClassName(), CString(_T("KvDraw_Hinttip")));
  EXPECT_EQ(tip.GetExStyle(), WS_EX_TOPMOST | WS_EX_TOOLWINDOW);
  EXPECT_EQ(tip.GetParent(), &parent);
  // A second tooltip finds the class registered.
  CPPToolTip second;
  EXPECT_TRUE(second.Create(&parent, TRUE));
}

}  // namespace
