// Graphics over a control's view: the temporary vector lines and a host's dynamic draw object,
// as the lists of the display hold them and as the view's picture shows them.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "cadapi/database/QyDbHostApplicationServices.h"
#include "cadapi/database/QyDbLayout.h"
#include "cadapi/database/QyDbViewTable.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/editor/KvOsmodeObject.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "drawcore/commands/CKvDrawDynamicDrawObject.h"
#include "drawcore/commands/CKvDrawFilterWinMsgObject.h"
#include "drawcore/commands/KvDynamicDrawVectorLine.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/control/tests/ControlTestSupport.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/view/KvViewData.h"
#include "platform/ui/CDC.h"

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kMark = RGB(1, 2, 3);
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// A control whose view shows the drawing window (0, 0)-(width, height) one unit a pixel on
// black, with nothing drawn in it.
class DynamicDraw : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    control = Make(RECT{0, 0, 400, 300});
    ASSERT_NE(control, nullptr);
    KvDocArx* document = control->GetDocument();
    document->SetViewBkColor(kBlack);
    display = document->DisplayHandle();
    ASSERT_NE(display, nullptr);
    view = KvDisplay::ViewData(display);
    ASSERT_NE(view, nullptr);
    view->SetBkColor(kBlack);
    bool recomputed = false;
    view->ZoomW(QyGePoint3d(0, 0, 0), QyGePoint3d(view->GetVxlong(), view->GetVylong(), 0),
                recomputed);
  }

  const std::vector<KvDynamicDrawVectorLine::Line>* Lines() const {
    KvDynamicDrawVectorLine* object = KvDynamicDrawVectorLine::Find(display);
    return object != nullptr ? &object->Lines() : nullptr;
  }
  size_t LineCount() const { return Lines() != nullptr ? Lines()->size() : 0; }
  CDC* Picture() const { return control->GetDocument()->GetViewDC(); }
  POINT PixelOf(double x, double y) const {
    const QyGePoint3d p = KvTempObjects::DrawingToClient(*view, QyGePoint3d(x, y, 0));
    return POINT{static_cast<LONG>(std::floor(p.x)), static_cast<LONG>(std::floor(p.y))};
  }
  // Whether the pixel of the drawing point, or one above or below it, has the colour.
  bool ShowsAt(double x, double y, COLORREF colour) const {
    const POINT p = PixelOf(x, y);
    for (int dy = -1; dy <= 1; ++dy)
      if (Picture()->GetPixel(p.x, p.y + dy) == colour) return true;
    return false;
  }
  // The number of pixels of the colour in the whole picture.
  int Count(COLORREF colour) const {
    int n = 0;
    for (int y = 0; y < static_cast<int>(view->GetVylong()); ++y)
      for (int x = 0; x < static_cast<int>(view->GetVxlong()); ++x)
        if (Picture()->GetPixel(x, y) == colour) ++n;
    return n;
  }

  COcxDlg* control = nullptr;
  void* display = nullptr;
  KvViewData* view = nullptr;
};

bool Near(const QyGePoint3d& p, double x, double y, double z) {
  return std::fabs(p.x - x) < 1e-9 && std::fabs(p.y - y) < 1e-9 && p.z == z;
}

TEST_F(DynamicDraw, LinesGatherInOneObjectPerControl) {
  EXPECT_EQ(Lines(), nullptr);
  ASSERT_TRUE(KvDraw::DrawVectorLine(control, QyGePoint3d(1, 2, 3), QyGePoint3d(4, 5, 6), kRed, 0));
  ASSERT_TRUE(
      KvDraw::DrawVectorLine(control, QyGePoint3d(7, 8, 0), QyGePoint3d(9, 10, 0), kGreen, 0));
  EXPECT_EQ(KvTempDisplayObjectControl::Get(display,
                                            &KvDynamicDrawVectorLine::classKvDynamicDrawVectorLine)
                .size(),
            1u);
  ASSERT_EQ(LineCount(), 2u);
  const auto& lines = *Lines();
  EXPECT_TRUE(Near(lines[0].start, 1, 2, 3));
  EXPECT_TRUE(Near(lines[0].end, 4, 5, 6));
  EXPECT_EQ(lines[0].colour, kRed);
  EXPECT_EQ(lines[1].colour, kGreen);
  // Another control keeps its own.
  COcxDlg* other = Make(RECT{0, 0, 200, 100});
  ASSERT_NE(other, nullptr);
  ASSERT_TRUE(KvDraw::DrawVectorLine(other, QyGePoint3d(0, 0, 0), QyGePoint3d(1, 1, 0), kRed, 0));
  EXPECT_EQ(LineCount(), 2u);
  EXPECT_EQ(KvDynamicDrawVectorLine::Find(other->GetDocument()->DisplayHandle())->Lines().size(),
            1u);
}

// The figure of a circle of radius 10 about (20, 30, 5): the radius at 45 degrees, the
// arrowhead's two sides, the chord to angle 0 and twenty segments ending back at angle 0, all
// in z 0.
TEST_F(DynamicDraw, ACircleOfRadiusTenAddsItsTwentyFourLines) {
  ASSERT_TRUE(KvDraw::DrawVectorCircle(control, QyGePoint3d(20, 30, 5), 10.0, kRed, 0));
  ASSERT_EQ(LineCount(), 24u);
  const auto& l = *Lines();
  const double r45 = 10.0 * std::sqrt(0.5);
  EXPECT_TRUE(Near(l[0].start, 20, 30, 0));
  EXPECT_TRUE(Near(l[0].end, 20 + r45, 30 + r45, 0));
  EXPECT_TRUE(Near(l[1].end, 20 + 1.8 * std::cos(0.34557519189487723),
                   30 + 1.8 * std::sin(0.34557519189487723), 0));
  EXPECT_TRUE(Near(l[2].end, 20 + 1.8 * std::cos(1.2220795422464295),
                   30 + 1.8 * std::sin(1.2220795422464295), 0));
  EXPECT_TRUE(Near(l[3].start, 20 + r45, 30 + r45, 0));
  EXPECT_TRUE(Near(l[3].end, 30, 30, 0));
  for (size_t i = 4; i < l.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(Near(l[i].start, l[i - 1].end.x, l[i - 1].end.y, 0));
    const double angle = static_cast<double>(i - 3) * M_PI / 10.0;
    EXPECT_TRUE(Near(l[i].end, 20 + 10 * std::cos(angle), 30 + 10 * std::sin(angle), 0));
    EXPECT_EQ(l[i].colour, kRed);
  }
  EXPECT_TRUE(Near(l.back().end, 30, 30, 0));
}

// Input that names no control, or no finite figure, adds nothing and says so.
TEST_F(DynamicDraw, BadInputAddsNothing) {
  const QyGePoint3d o(10, 10, 0);
  struct Case {
    const char* name;
    bool circle;
    COcxDlg* control;
    QyGePoint3d first;
    QyGePoint3d second;
    double radius;
  };
  const Case cases[] = {
      {"line without a control", false, nullptr, o, QyGePoint3d(20, 20, 0), 0},
      {"line from NaN", false, control, QyGePoint3d(kNaN, 1, 0), o, 0},
      {"line to infinity", false, control, o, QyGePoint3d(1, kInf, 0), 0},
      {"line with a NaN z", false, control, o, QyGePoint3d(1, 1, kNaN), 0},
      {"circle without a control", true, nullptr, o, o, 5},
      {"circle of radius zero", true, control, o, o, 0},
      {"circle of negative radius", true, control, o, o, -5},
      {"circle of NaN radius", true, control, o, o, kNaN},
      {"circle of infinite radius", true, control, o, o, kInf},
      {"circle about NaN", true, control, QyGePoint3d(1, kNaN, 0), o, 5},
      {"circle beyond the doubles", true, control, QyGePoint3d(1.7e308, 0, 0), o, 1e308},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const bool added = c.circle ? KvDraw::DrawVectorCircle(c.control, c.first, c.radius, kRed, 1)
                                : KvDraw::DrawVectorLine(c.control, c.first, c.second, kRed, 1);
    EXPECT_FALSE(added);
    EXPECT_EQ(LineCount(), 0u);
  }
  // Clearing a control that never drew a line neither makes the object nor repaints.
  KvDraw::UpdateDisplay(control);
  Picture()->SetPixel(5, 5, kMark);
  KvDraw::ClearVectorLine(control, 1);
  KvDraw::ClearVectorLine(nullptr, 1);
  EXPECT_EQ(Lines(), nullptr);
  EXPECT_EQ(Picture()->GetPixel(5, 5), kMark);
}

// The picture shows the lines once the display updates, keeps them over repaints, and drops
// them when they are cleared or the view changes; the object stays for the next line.
TEST_F(DynamicDraw, ThePictureShowsTheLinesUntilClearedOrTheViewChanges) {
  KvDraw::UpdateDisplay(control);
  ASSERT_EQ(Count(kRed), 0);
  // Without an update the picture stays as it is.
  ASSERT_TRUE(
      KvDraw::DrawVectorLine(control, QyGePoint3d(20, 150, 0), QyGePoint3d(380, 150, 0), kRed, 0));
  EXPECT_EQ(Count(kRed), 0);
  ASSERT_TRUE(KvDraw::DrawVectorLine(control, QyGePoint3d(200, 20, 0), QyGePoint3d(200, 280, 0),
                                     kGreen, 1));
  for (double x = 30; x < 380; x += 25) {
    EXPECT_TRUE(ShowsAt(x, 150, kRed)) << x;
    EXPECT_FALSE(ShowsAt(x, 140, kRed)) << x;
  }
  EXPECT_TRUE(ShowsAt(200, 100, kGreen) || ShowsAt(199, 100, kGreen) || ShowsAt(201, 100, kGreen));
  const int red = Count(kRed);
  EXPECT_GE(red, 340);
  KvDraw::UpdateDisplay(control);
  EXPECT_EQ(Count(kRed), red);

  KvDraw::ClearVectorLine(control, 1);
  EXPECT_EQ(Count(kRed), 0);
  EXPECT_EQ(Count(kGreen), 0);
  // Ends far beyond the view, even beyond the pixels a DC can hold, still draw the part that
  // crosses it, in its place; a line wholly outside draws nothing.
  ASSERT_TRUE(KvDraw::DrawVectorLine(control, QyGePoint3d(-1e15, 100, 0), QyGePoint3d(1e15, 100, 0),
                                     kRed, 0));
  ASSERT_TRUE(KvDraw::DrawVectorLine(control, QyGePoint3d(-1e15, 1e12, 0),
                                     QyGePoint3d(1e15, 1e12, 0), kGreen, 1));
  for (double x = 5; x < 395; x += 30) EXPECT_TRUE(ShowsAt(x, 100, kRed)) << x;
  EXPECT_GE(Count(kRed), 395);
  EXPECT_EQ(Count(kGreen), 0);
  KvDraw::ClearVectorLine(nullptr, 1);
  EXPECT_EQ(Count(kRed), 0);
  KvDynamicDrawVectorLine* object = KvDynamicDrawVectorLine::Find(display);
  ASSERT_NE(object, nullptr);

  // A circle drawn again, then the view moves through its record.
  ASSERT_TRUE(KvDraw::DrawVectorCircle(control, QyGePoint3d(200, 150, 0), 100.0, kRed, 1));
  EXPECT_TRUE(ShowsAt(300, 150, kRed));
  EXPECT_TRUE(ShowsAt(200, 250, kRed) || ShowsAt(199, 249, kRed) || ShowsAt(201, 249, kRed));
  const QyGePoint3d before = view->DToV(QyGePoint3d(200, 150, 0));
  {
    QyDbObjectPointer<QyDbViewportTableRecord> record(control->GetDocument()->GetAcitveViewportId(),
                                                      QyDb::kForWrite);
    ASSERT_EQ(record.openStatus(), Qycore::eOk);
    const QyGePoint2d centre = record->centerPoint();
    record->setCenterPoint(QyGePoint2d(centre.x + 60, centre.y + 40));
  }
  const QyGePoint3d after = view->DToV(QyGePoint3d(200, 150, 0));
  EXPECT_GT(std::hypot(after.x - before.x, after.y - before.y), 1.0);
  EXPECT_EQ(KvDynamicDrawVectorLine::Find(display), object);
  EXPECT_EQ(LineCount(), 0u);
  KvDraw::UpdateDisplay(control);
  EXPECT_EQ(Count(kRed), 0);
  // A record only read leaves the lines alone.
  ASSERT_TRUE(
      KvDraw::DrawVectorLine(control, QyGePoint3d(20, 150, 0), QyGePoint3d(380, 150, 0), kRed, 0));
  {
    QyDbObjectPointer<QyDbViewportTableRecord> record(control->GetDocument()->GetAcitveViewportId(),
                                                      QyDb::kForRead);
  }
  EXPECT_EQ(LineCount(), 1u);
}

// A host's object that fills a small square of the view and counts its draws.
class Square : public CKvDrawDynamicDrawObject {
 public:
  using CKvDrawDynamicDrawObject::CKvDrawDynamicDrawObject;
  void Draw(CDC* dc) override {
    ++draws;
    dc->FillSolidRect(10, 10, 5, 5, kGreen);
  }
  int draws = 0;
};

TEST_F(DynamicDraw, AHostObjectDrawsBetweenRegistrationAndUnregistration) {
  auto square = std::make_unique<Square>(control);
  EXPECT_EQ(square->GetOcxHandle(), control);
  KvDraw::UpdateDisplay(control);
  EXPECT_EQ(square->draws, 0);
  EXPECT_EQ(Count(kGreen), 0);
  KvDraw::RegistDynamicDrawObject(square.get(), 1);
  EXPECT_EQ(square->draws, 1);
  EXPECT_EQ(Count(kGreen), 25);
  // Registering again keeps one entry.
  KvDraw::RegistDynamicDrawObject(square.get(), 1);
  EXPECT_EQ(square->draws, 2);
  square->UpDisplay();
  EXPECT_EQ(square->draws, 3);
  // While the document closes in a hurry the object asks for no repaint.
  control->GetDocument()->SetFastExit(true);
  square->UpDisplay();
  KvDraw::UnRegistDynamicDrawObject(square.get(), 1);
  control->GetDocument()->SetFastExit(false);
  EXPECT_EQ(square->draws, 3);
  EXPECT_EQ(Count(kGreen), 25);
  KvDraw::UpdateDisplay(control);
  EXPECT_EQ(square->draws, 3);
  EXPECT_EQ(Count(kGreen), 0);
  // An object destroyed while registered leaves the list with it.
  KvDraw::RegistDynamicDrawObject(square.get(), 0);
  square.reset();
  KvDraw::UpdateDisplay(control);
  EXPECT_EQ(Count(kGreen), 0);
  // Null objects are ignored.
  KvDraw::RegistDynamicDrawObject(nullptr, 1);
  KvDraw::UnRegistDynamicDrawObject(nullptr, 1);
}

// An object registered after the control shows another layout is drawn in that layout's
// display, not in the one the control showed when the object was made.
TEST_F(DynamicDraw, AnObjectRegistersWithTheDisplayShownNow) {
  Square square(control);
  KvDocArx* document = control->GetDocument();
  ASSERT_FALSE(KvDraw::CreateLayout(control, L"Plan").isNull());
  document->HostApplicationServices()->layoutManager()->setCurrentLayout(L"Plan");
  void* paper = document->DisplayHandle();
  ASSERT_NE(paper, nullptr);
  ASSERT_NE(paper, display);
  KvDraw::RegistDynamicDrawObject(&square, 0);
  EXPECT_EQ(KvTempDisplayObjectControl::Get(paper).size(), 1u);
  EXPECT_TRUE(KvTempDisplayObjectControl::Get(display).empty());
  KvDraw::UpdateDisplay(control);
  EXPECT_EQ(square.draws, 1);
  KvDraw::UnRegistDynamicDrawObject(&square, 0);
  EXPECT_TRUE(KvTempDisplayObjectControl::Get(paper).empty());
  document->HostApplicationServices()->layoutManager()->setCurrentLayout(L"Model");
}

// A host that keeps its object past the control's release can still unregister and destroy it.
TEST_F(DynamicDraw, AnObjectOutlivingItsControlUnregistersSafely) {
  COcxDlg* other = Make(RECT{0, 0, 200, 100});
  ASSERT_NE(other, nullptr);
  auto square = std::make_unique<Square>(other);
  KvDraw::RegistDynamicDrawObject(square.get(), 1);
  EXPECT_EQ(square->draws, 1);
  ASSERT_EQ(KvDraw::FreeKvDrawMem(other), 1);
  KvDraw::UnRegistDynamicDrawObject(square.get(), 1);
  KvDraw::RegistDynamicDrawObject(square.get(), 1);
  EXPECT_EQ(square->draws, 1);
  square->UpDisplay();
  EXPECT_EQ(square->draws, 1);
  square.reset();
  KvDraw::UpdateDisplay(control);
}

// Outside a handler call a filter's current control is the active document's.
TEST_F(DynamicDraw, AFilterOutsideAHandlerNamesTheActiveControl) {
  CKvDrawFilterWinMsgObject filter;
  EXPECT_EQ(filter.GetCurOcx(), KvDraw::GetCurOcxHandle());
  EXPECT_EQ(filter.GetCurOcx(), control);
  COcxDlg* other = Make(RECT{0, 0, 200, 100});
  filter.m_curOcx = other;
  EXPECT_EQ(filter.GetCurOcx(), other);
}

}  // namespace
