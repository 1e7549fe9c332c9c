#include "cadapi/editor/KvDynamicInput.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/editor/KvDynamicWindow.h"
#include "cadapi/editor/KvOsmodeObject.h"
#include "cadapi/editor/QyEdJig.h"
#include "cadapi/editor/QyEdJigGraphData.h"
#include "cadapi/editor/tests/ActiveDatabase.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/editor/tests/EditorTestStart.h"
#include "cadapi/draw/KvLineGraphProperty.h"
#include "geometry/api/QyGeMatrix3d.h"
#include "kernel/core/KvKernel.h"
#include "kernel/display/KvDispalyTable.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/view/KvViewData.h"
#include "kernel/desktop/KvMessageCycle.h"
#include "platform/ui/InputInjector.h"
#include "platform/ui/SystemParameters.h"
#include "cadapi/editor/tests/ShowDrawingWindow.h"

namespace {

constexpr int kWidth = 100;
constexpr int kHeight = 80;
// Where the view's client area lies on the screen.
constexpr int kLeft = 1000;
constexpr int kTop = 500;

// Picks one point (or a keyword) and keeps what the dynamic input showed on the last move.
class PointJig : public QyEdJig {
 public:
  PointJig() : line(QyGePoint3d(0, 0, 0), QyGePoint3d(1, 1, 0)) {}
  DragStatus sampler() override {
    QyGePoint3d point;
    UserInputEventType type = kNone;
    const DragStatus status = acquirePoint(point, &type);
    if (KvDynamicInput* input = imp()->DynamicInput()) {
      seenInput = true;
      if (input->FirstField()) firstText = input->FirstField()->getText();
    }
    if (status == kNormal) last = point;
    return status;
  }
  bool update() override { return false; }
  QyDbEntity* entity() const override { return const_cast<QyDbLine*>(&line); }

  QyGePoint3d last;
  bool seenInput = false;
  CString firstText;
  QyDbLine line;
};

RECT Rect(const CWnd* w) {
  RECT r{0, 0, 0, 0};
  if (w) w->GetWindowRect(&r);
  return r;
}

POINT Centre(const CWnd* w) {
  const RECT r = Rect(w);
  return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// A document whose display shows the drawing window (0, 0)-(100, 80) on 100 x 80 pixels:
// drawing point (x, y) is client point (x, 80 - y), on the screen (1000 + x, 580 - y).
class DynamicInput : public ::testing::Test {
 protected:
  void SetUp() override {
    KvTestStart::Editor();
    active = std::make_unique<ActiveDatabase>();
    doc = new KvDocArx();
    // The document works on the drawing the prompts see.
    doc->SetDatabase(&active->database);
    Kv::SetActiveDoc(doc);
    // The view's window comes empty and takes its place and size once the display shows the
    // drawing window, so that the size reaches the display as it does when a host sizes its
    // control after making it.
    ASSERT_EQ(doc->CreateView(RECT{0, 0, 0, 0}, nullptr, 1), 1);
    ASSERT_TRUE(ShowDrawingWindow(*doc, display, kWidth, kHeight));
    SetWindowPos(doc->GetViewWindow(), nullptr, kLeft, kTop, kWidth, kHeight, SWP_NOZORDER);
    input = new InputInjector(doc->GetViewWindow(), doc->GetCmdFace()->GetWindow());
    SetDynInput(1);
  }
  void TearDown() override {
    delete input;
    delete doc;
    GraphUnitPropertyManage::ReleaseDisplay(display);
    active.reset();
    UiResetNonClientMetrics();
  }
  QyDbDatabase& Db() { return active->database; }
  void SetDynInput(int value) {
    Db().imp()->SysVar().SetSysVar(_T("DYNINPUT"), static_cast<int32_t>(value), false);
  }
  void SetBase(const QyGePoint3d& p) {
    doc->SetLastPoint(p);
    doc->SetPointStatus(doc->GetPointStatus() & ~0x1);
  }
  void RotateUcs(double angle) {
    Db().imp()->setUcsMatrix(
        QyGeMatrix3d::rotation(angle, QyGeVector3d::kZAxis, QyGePoint3d::kOrigin));
  }
  // An input filled as the jig fills it.
  template <class T, class... Args>
  std::unique_ptr<T> Make(bool enabled, Args... args) {
    auto made = std::make_unique<T>(args...);
    made->SetDocument(doc);
    made->SetViewData(KvDisplay::ViewData(display));
    made->SetView(doc->GetViewWindow());
    made->SetInitialEnable(enabled);
    made->SetPrompt(CString(L"指定点:"));
    EXPECT_TRUE(made->createWindows());
    made->showWindows(enabled);
    return made;
  }
  // The screen pixel of a drawing point, as the view shows it.
  POINT ScreenOf(const QyGePoint3d& p) {
    const QyGePoint3d client = KvTempObjects::DrawingToClient(*KvDisplay::ViewData(display), p);
    return POINT{kLeft + static_cast<int>(client.x), kTop + static_cast<int>(client.y)};
  }
  InputInjector& MoveTo(double x, double y) {
    return input->Move(static_cast<int>(x), static_cast<int>(kHeight - y));
  }

  std::unique_ptr<ActiveDatabase> active;
  KvDocArx* doc = nullptr;
  void* display = nullptr;
  InputInjector* input = nullptr;
};

TEST_F(DynamicInput, CoordinatesShowTheCursorInTheUserSystemBesideIt) {
  struct Case {
    double ucsAngle;
    const wchar_t* x;
    const wchar_t* y;
  };
  // Typed points are read in the user system, so the fields show the cursor in it.
  for (const Case& c :
       {Case{0, L"12.346", L"37.000"}, Case{std::numbers::pi / 2, L"37.000", L"-12.346"}}) {
    SCOPED_TRACE(c.ucsAngle);
    RotateUcs(c.ucsAngle);
    auto xy = Make<KvDynamicInputXYCoord>(true);
    xy->updatePosition(QyGePoint3d(12.3456, 37, 0));
    EXPECT_EQ(xy->FirstField()->getText(), CString(c.x));
    EXPECT_EQ(xy->SecondField()->getText(), CString(c.y));
    const RECT tip = Rect(xy->TipWindow()), x = Rect(xy->FirstField()), y = Rect(xy->SecondField());
    EXPECT_EQ(tip.left, ScreenOf(QyGePoint3d(12.3456, 37, 0)).x + 16);
    EXPECT_EQ(tip.top, ScreenOf(QyGePoint3d(12.3456, 37, 0)).y + 20);
    EXPECT_EQ(x.left, tip.right + 3);
    EXPECT_EQ(y.left, x.right + 3);
    EXPECT_EQ(x.top, tip.top);
    EXPECT_EQ(y.top, tip.top);
    for (const CWnd* w :
         {static_cast<const CWnd*>(xy->TipWindow()), static_cast<const CWnd*>(xy->FirstField()),
          static_cast<const CWnd*>(xy->SecondField())})
      EXPECT_TRUE(w->IsWindowVisible());
    // The X field starts active, with its edit control shown.
    EXPECT_EQ(xy->ActiveField(), xy->FirstField());
    EXPECT_TRUE(xy->FirstField()->Edit().IsWindowVisible());
    EXPECT_FALSE(xy->SecondField()->Edit().IsWindowVisible());
  }
}

TEST_F(DynamicInput, SwitchedOffItShowsNothingAndTakesNoKeyOrEnter) {
  auto xy = Make<KvDynamicInputXYCoord>(false);
  xy->updatePosition(QyGePoint3d(10, 10, 0));
  EXPECT_FALSE(xy->TipWindow()->IsWindowVisible());
  EXPECT_FALSE(xy->FirstField()->IsWindowVisible());
  EXPECT_TRUE(xy->FirstField()->getText().IsEmpty());  // not even filled
  const MSG key{doc->GetCmdFace()->GetWindow(), WM_CHAR, '5', 1, 0, POINT{0, 0}};
  EXPECT_FALSE(xy->onKeyMessage(key));
  EXPECT_FALSE(xy->IsEnableEdit());
  EXPECT_FALSE(xy->onEnter());
  auto tip = Make<KvDynamicTip>(true);
  EXPECT_FALSE(tip->onKeyMessage(key));  // the prompt tip has no field
  EXPECT_FALSE(tip->onEnter());
  // Switching on shows the windows.
  xy->setEnable(true);
  EXPECT_TRUE(xy->FirstField()->IsWindowVisible());
  EXPECT_TRUE(xy->onKeyMessage(key));
  const MSG click{doc->GetViewWindow(), WM_LBUTTONDOWN, 0, 0, 0, POINT{0, 0}};
  EXPECT_FALSE(xy->onKeyMessage(click));
}

TEST_F(DynamicInput, DistanceLabelsStayClearOfTheCursor) {
  constexpr int kAny = 1000;  // not looked at
  struct Case {
    QyGePoint3d base;
    QyGePoint3d cursor;
    const wchar_t* distance;
    const wchar_t* angle;
    int distanceDy;  // the label's centre from the cursor's height, screen pixels
    int angleDy;
  };
  const Case cases[] = {
      // Horizontal: the distance label 50 pixels above the line; the angle label on the line,
      // at the cursor's height, goes 25 below it.
      {QyGePoint3d(0, 25, 0), QyGePoint3d(50, 25, 0), L"50.000", L"0.000\x00B0", -50, 25},
      // On the base point: distance 0, its label 50 pixels up the Y axis.
      {QyGePoint3d(30, 25, 0), QyGePoint3d(30, 25, 0), L"0.000", L"0.000\x00B0", -50, 25},
      // Below the base point: the angle label, 5 pixels above the cursor, goes 25 above it.
      {QyGePoint3d(0, 30, 0), QyGePoint3d(40, 20, 0), L"41.231", L"14.036\x00B0", kAny, -25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.distance));
    auto distance = Make<KvDynamicInputDistance>(true, c.base);
    distance->updatePosition(c.cursor);
    EXPECT_EQ(distance->FirstField()->getText(), CString(c.distance));
    EXPECT_EQ(distance->SecondField()->getText(), CString(c.angle));
    const POINT cursor = ScreenOf(c.cursor);
    if (c.distanceDy != kAny) {
      EXPECT_NEAR(Centre(distance->FirstField()).y, cursor.y + c.distanceDy, 1);
    }
    EXPECT_NEAR(Centre(distance->SecondField()).y, cursor.y + c.angleDy, 1);
    EXPECT_EQ(Rect(distance->TipWindow()).left, cursor.x + 32);
  }
}

TEST_F(DynamicInput, TipsAreClampedNearTheViewAndKeepTheirSizeForAnUnchangedText) {
  KvDynamicTipWindow tip(nullptr);
  ASSERT_TRUE(tip.createWindow(doc->GetViewWindow()));
  int width = 0;
  tip.setTextAndPosition(POINT{kLeft + 5000, kTop - 300}, CString(L"指定点:"), 0, nullptr, &width);
  RECT r = Rect(&tip);
  EXPECT_EQ(r.left, kLeft + kWidth + 200);  // 200 pixels right of the view at most
  EXPECT_EQ(r.top, kTop - 5);               // 5 above it
  EXPECT_EQ(r.right - r.left, width);
  const int height = r.bottom - r.top;
  EXPECT_GT(height, 4);
  // The same text moves the window without resizing it.
  tip.setTextAndPosition(POINT{kLeft + 10, kTop + 10}, CString(L"指定点:"), 0, nullptr, &width);
  r = Rect(&tip);
  EXPECT_EQ(r.left, kLeft + 10);
  EXPECT_EQ(r.right - r.left, width);
  EXPECT_EQ(r.bottom - r.top, height);
  // An empty text measures nothing: size and place stay.
  tip.setTextAndPosition(POINT{kLeft + 40, kTop + 40}, CString(), 0, nullptr, &width);
  EXPECT_EQ(Rect(&tip).left, kLeft + 10);
  EXPECT_EQ(Rect(&tip).right - Rect(&tip).left, width);
  // Centred on the point.
  tip.setTextAndPosition(POINT{kLeft + 50, kTop + 50}, CString(L"Longer"), 1, nullptr, &width);
  EXPECT_NEAR(Centre(&tip).x, kLeft + 50, 1);
  EXPECT_NEAR(Centre(&tip).y, kTop + 50, 1);
}

TEST_F(DynamicInput, AFieldNeverShrinksBelowItsValueAndAWiderOneMovesItsNeighbour) {
  auto xy = Make<KvDynamicInputXYCoord>(true);
  xy->updatePosition(QyGePoint3d(12.3456, 7, 0));
  KvDynamicInputWindow* x = xy->FirstField();
  const int shown = Rect(x).right - Rect(x).left;
  CEdit& edit = x->Edit();
  edit.SetSel(0, -1);
  edit.SendMessage(WM_CHAR, '3', 1);  // "12.346" becomes "3"
  EXPECT_EQ(x->getText(), CString(L"3"));
  EXPECT_EQ(Rect(x).right - Rect(x).left, shown);
  for (const char c : std::string("3333333333")) edit.SendMessage(WM_CHAR, c, 1);
  EXPECT_GT(Rect(x).right - Rect(x).left, shown);
  EXPECT_EQ(Rect(xy->SecondField()).left, Rect(x).right + 3);
  EXPECT_EQ(Rect(xy->SecondField()).top, Rect(x).top);
}

TEST_F(DynamicInput, WindowsPaintTheirColoursAndAnswerTheirMessages) {
  auto xy = Make<KvDynamicInputXYCoord>(true);
  xy->updatePosition(QyGePoint3d(12.3456, 7, 0));
  auto pixel = [](CWnd* w, int x, int y) {
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    dc.SelectObject(w->WindowPicture());
    return dc.GetPixel(x, y);
  };
  xy->FirstField()->RedrawWindow();
  xy->SecondField()->RedrawWindow();
  // The active field is a white box around its edit control; the other one is dark, framed,
  // with its value as text.
  EXPECT_EQ(pixel(xy->FirstField(), 2, 1), RGB(255, 255, 255));
  EXPECT_EQ(pixel(xy->SecondField(), 2, 1), KvDynamicWindow::kBackColor);
  EXPECT_EQ(pixel(xy->SecondField(), 0, 0), KvDynamicWindow::kFrameColor);
  const RECT r = Rect(xy->SecondField());
  int text = 0;
  for (int py = 2; py < r.bottom - r.top - 2; ++py)
    for (int px = 5; px < r.right - r.left - 5; ++px)
      text += pixel(xy->SecondField(), px, py) == KvDynamicWindow::kTextColor ? 1 : 0;
  EXPECT_GT(text, 5);

  KvDynamicInputWindow* field = xy->FirstField();
  EXPECT_EQ(field->SendMessage(KvDynamicWindow::kMsgIsEditing), 0);
  EXPECT_EQ(field->SendMessage(KvDynamicWindow::kMsgAlwaysOne), 1);
  EXPECT_EQ(field->SendMessage(WM_NCHITTEST), HTCAPTION);
  EXPECT_EQ(field->SendMessage(WM_ERASEBKGND), 1);
  field->beginEdit(nullptr);
  EXPECT_EQ(field->SendMessage(KvDynamicWindow::kMsgIsEditing), 1);
  EXPECT_TRUE(xy->IsEnableEdit());
  EXPECT_EQ(GetCapture(), field->m_hWnd);
  EXPECT_FALSE(Kv::MessageCycleManager()->IsAllowEscExit());
  field->SendMessage(WM_KILLFOCUS);
  EXPECT_FALSE(xy->IsEnableEdit());
  // A field destroyed while editing gives Esc back to the message cycles.
  field->beginEdit(nullptr);
  xy.reset();
  EXPECT_TRUE(Kv::MessageCycleManager()->IsAllowEscExit());
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(DynamicInput, TheStatusBarFontOrTheDefaultOne) {
  NONCLIENTMETRICS metrics{};
  metrics.cbSize = sizeof(metrics);
  ASSERT_TRUE(SystemParametersInfo(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0));
  metrics.lfStatusFont.lfHeight = -17;
  UiSetNonClientMetrics(&metrics);
  KvDynamicTipWindow first(nullptr);
  ASSERT_TRUE(first.createWindow(doc->GetViewWindow()));
  EXPECT_EQ(first.FontDescription().lfHeight, -17);
  EXPECT_EQ(first.BackColor(), KvDynamicWindow::kBackColor);
  LOGFONT cached{};
  ASSERT_TRUE(KvDynamicWindow::CachedStatusFont(cached));
  EXPECT_EQ(cached.lfHeight, -17);
  UiSetNonClientMetrics(nullptr);
  KvDynamicTipWindow second(nullptr);
  ASSERT_TRUE(second.createWindow(doc->GetViewWindow()));
  EXPECT_EQ(second.FontDescription().lfHeight, UiDefaultLogFont().lfHeight);
}

TEST_F(DynamicInput, TheDistanceGuideIsDrawnOnlyWhileSwitchedOn) {
  struct Case {
    bool on;
    bool switchedOff;
    bool drawn;
  };
  for (const Case& c :
       {Case{false, false, false}, Case{true, false, true}, Case{true, true, false}}) {
    SCOPED_TRACE(::testing::Message() << c.on << c.switchedOff);
    auto distance = Make<KvDynamicInputDistance>(c.on, QyGePoint3d(0, 25, 0));
    distance->updatePosition(QyGePoint3d(50, 40, 0));
    if (c.switchedOff) distance->setEnable(false);
    EXPECT_EQ(distance->TipWindow()->IsWindowVisible() != FALSE, c.drawn);
    QyEdJigDynInputGraphData data(display);
    distance->drawGraphics(&data, &Db());
    // Three dots, the dimension line, two extension lines, the arc and the line along X.
    if (c.drawn) {
      EXPECT_GE(data.UnitCount(), 8u);
    } else {
      EXPECT_EQ(data.UnitCount(), 0u);
    }
  }
}

// ---------------------------------------------------------------- in a drag

TEST_F(DynamicInput, TypedDistanceAndAngleCommitTheUserPoint) {
  struct Case {
    double ucsAngle;
    QyGePoint3d cursor;  // world
    QyGePoint3d want;    // world
  };
  const double h = 100 * std::cos(std::numbers::pi / 6);  // 86.602540...
  const Case cases[] = {
      {0, QyGePoint3d(50, 10, 0), QyGePoint3d(h, 50, 0)},
      {0, QyGePoint3d(50, -10, 0), QyGePoint3d(h, -50, 0)},  // below the base point
      // A user system turned by 90 degrees: the world cursor (-10, 50) is above the base in it;
      // the committed user point (86.6, 50) is the world point (-50, 86.6).
      {std::numbers::pi / 2, QyGePoint3d(-10, 50, 0), QyGePoint3d(-50, h, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.want.y));
    RotateUcs(c.ucsAngle);
    SetBase(QyGePoint3d(0, 0, 0));
    PointJig jig;
    CString shown;
    MoveTo(c.cursor.x, c.cursor.y).Call([&] {
      if (KvDynamicInput* in = jig.imp()->DynamicInput()) shown = in->FirstField()->getText();
    });
    input->Text(L"100").Key(VK_TAB).Text(L"30").Enter();
    ASSERT_EQ(jig.drag(), QyEdJig::kNormal);
    EXPECT_NEAR(jig.last.x, c.want.x, 1e-6);
    EXPECT_NEAR(jig.last.y, c.want.y, 1e-6);
    EXPECT_EQ(shown, CString(L"50.990"));  // the cursor's distance: |(50, 10)|
    EXPECT_TRUE(doc->GetCmdFace()->GetDynamicInput()->Inputs().empty());
    EXPECT_EQ(GetFocus(), nullptr);
    EXPECT_TRUE(Kv::MessageCycleManager()->IsAllowEscExit());
  }
}

TEST_F(DynamicInput, TypedCoordinatesCommitInTheUserSystem) {
  RotateUcs(std::numbers::pi / 2);
  PointJig jig;
  jig.setKeywordList(L"[Undo(U)/Exit(X)]");
  MoveTo(20, 30);
  input->Text(L"5").Key(VK_TAB).Text(L"-7").Enter();
  ASSERT_EQ(jig.drag(nullptr, nullptr, 0, 2), QyEdJig::kNormal);
  // User (5, -7) is world (7, 5).
  EXPECT_NEAR(jig.last.x, 7, 1e-9);
  EXPECT_NEAR(jig.last.y, 5, 1e-9);
}

TEST_F(DynamicInput, AKeywordTypedInAFieldPassesThrough) {
  PointJig jig;
  jig.setKeywordList(L"[Undo(U)/Exit(X)]");
  MoveTo(20, 30);
  input->Text(L"X").Enter();
  EXPECT_EQ(jig.drag(nullptr, nullptr, 0, 2), 2);
}

TEST_F(DynamicInput, EscWhileEditingEndsOnlyTheEditing) {
  SetBase(QyGePoint3d(0, 0, 0));
  PointJig jig;
  bool editingAfterFirstEsc = true;
  bool dragRunning = false;
  MoveTo(20, 30);
  input->Text(L"5").Esc().Call([&] {
    KvDynamicInput* in = jig.imp()->DynamicInput();
    dragRunning = in != nullptr;
    editingAfterFirstEsc = in != nullptr && in->IsEnableEdit();
  });
  input->Esc();
  EXPECT_EQ(jig.drag(), QyEdJig::kCancel);
  EXPECT_TRUE(dragRunning);
  EXPECT_FALSE(editingAfterFirstEsc);
}

TEST_F(DynamicInput, TheSwitchFlippedDuringADragHidesTheFieldsAndSendsKeysToTheCommandLine) {
  PointJig jig;
  KvDynamicInputManager* manager = doc->GetCmdFace()->GetDynamicInput();
  bool shownBefore = false, shownAfter = true, editing = true;
  CString line;
  MoveTo(20, 30);
  input->Call([&] {
    KvDynamicInput* in = jig.imp()->DynamicInput();
    shownBefore = in != nullptr && in->FirstField()->IsWindowVisible();
    manager->UpDynInputShow(false);
    shownAfter = in != nullptr &&
                 (in->TipWindow()->IsWindowVisible() || in->FirstField()->IsWindowVisible());
  });
  input->Text(L"3,4").Call([&] {
    editing = jig.imp()->DynamicInput()->IsEnableEdit();
    line = doc->GetCmdFace()->GetCmdText();
  });
  input->Enter();
  ASSERT_EQ(jig.drag(nullptr, nullptr, 0, 2), QyEdJig::kNormal);
  EXPECT_TRUE(shownBefore);
  EXPECT_FALSE(shownAfter);
  EXPECT_FALSE(editing);
  EXPECT_EQ(line, CString(L"3,4"));
  EXPECT_NEAR(jig.last.x, 3, 1e-9);
  EXPECT_NEAR(jig.last.y, 4, 1e-9);
  EXPECT_TRUE(manager->Inputs().empty());  // the drag unregistered its input
}

TEST_F(DynamicInput, TheSwitchFlippedOnDuringADragShowsTheCursorsValuesAtOnce) {
  struct Case {
    int type;  // the drag's dynamic input type
    bool base;
    const wchar_t* first;  // shown as soon as the switch is on, before any further move
    const wchar_t* second;
    const wchar_t* typed;  // into the first field
    const wchar_t* typedSecond;
    QyGePoint3d want;
  };
  const Case cases[] = {
      // Only X typed: Y commits as shown, the cursor's 30.
      {2, false, L"20.000", L"30.000", L"5", nullptr, QyGePoint3d(5, 30, 0)},
      {0, true, L"36.056", L"56.310\x00B0", L"10", L"0", QyGePoint3d(10, 0, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    SetDynInput(0);
    if (c.base) SetBase(QyGePoint3d(0, 0, 0));
    PointJig jig;
    KvDynamicInputManager* manager = doc->GetCmdFace()->GetDynamicInput();
    bool shown = false;
    CString first, second;
    RECT tip{0, 0, 0, 0};
    MoveTo(20, 30).Call([&] {
      manager->UpDynInputShow(true);
      KvDynamicInput* in = jig.imp()->DynamicInput();
      if (in == nullptr) return;
      shown = in->TipWindow()->IsWindowVisible() && in->FirstField()->IsWindowVisible() &&
              in->SecondField()->IsWindowVisible();
      first = in->FirstField()->getText();
      second = in->SecondField()->getText();
      tip = Rect(in->TipWindow());
    });
    input->Text(c.typed);
    if (c.typedSecond) input->Key(VK_TAB).Text(c.typedSecond);
    input->Enter();
    ASSERT_EQ(jig.drag(nullptr, nullptr, 0, c.type), QyEdJig::kNormal);
    EXPECT_TRUE(shown);
    EXPECT_EQ(first, CString(c.first));
    EXPECT_EQ(second, CString(c.second));
    EXPECT_EQ(tip.top, ScreenOf(QyGePoint3d(20, 30, 0)).y + 20);
    EXPECT_NEAR(jig.last.x, c.want.x, 1e-6);
    EXPECT_NEAR(jig.last.y, c.want.y, 1e-6);
  }
}

TEST_F(DynamicInput, SwitchedOffTheDragTakesTypedTextFromTheCommandLine) {
  SetDynInput(0);
  PointJig jig;
  MoveTo(20, 30);
  input->Text(L"3,4").Enter();
  ASSERT_EQ(jig.drag(nullptr, nullptr, 0, 2), QyEdJig::kNormal);
  EXPECT_TRUE(jig.seenInput);
  EXPECT_TRUE(jig.firstText.IsEmpty());  // nothing shown
  EXPECT_NEAR(jig.last.x, 3, 1e-9);
  EXPECT_NEAR(jig.last.y, 4, 1e-9);
}

}  // namespace
