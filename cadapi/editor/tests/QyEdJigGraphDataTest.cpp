#include "cadapi/editor/QyEdJigGraphData.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <tuple>
#include <vector>

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/editor/CCmdRun.h"
#include "cadapi/editor/QyDbJigLargeNumbersEntity.h"
#include "cadapi/editor/QyEdJig.h"
#include "cadapi/editor/tests/ActiveDatabase.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/entities/QyDbPolyline.h"
#include "cadapi/editor/tests/EditorTestStart.h"
#include "cadapi/runtime/KvIdList.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/draw/EntityWorldDrawOption.h"
#include "kernel/core/KvKernel.h"
#include "kernel/display/KvDispalyTable.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/view/KvViewData.h"
#include "kernel/desktop/KvTempDisplayObject.h"
#include "platform/ui/CDC.h"
#include "platform/ui/InputInjector.h"
#include "cadapi/editor/tests/ShowDrawingWindow.h"

namespace {

constexpr int kWidth = 100;
constexpr int kHeight = 80;

// A drag that moves the end of a red line to every acquired point; the test looks at the
// view between the steps.
class LineJig : public QyEdJig {
 public:
  LineJig() : line(QyGePoint3d(10, 10, 0), QyGePoint3d(20, 20, 0)) { line.setColorIndex(1); }
  DragStatus sampler() override {
    if (before) before(*this);
    QyGePoint3d point;
    return acquirePoint(point) == kNormal ? (next = point, kNormal) : kCancel;
  }
  bool update() override {
    line.setEndPoint(next);
    return true;
  }
  QyDbEntity* entity() const override { return const_cast<QyDbLine*>(&line); }

  std::function<void(LineJig&)> before;
  QyGePoint3d next;
  QyDbLine line;
};

// A document whose current display shows the window (0, 0)-(100, 80) on 100 x 80 pixels, so
// that drawing point (x, y) falls on pixel (x, 80 - y), with a database to draw with.
class JigDisplay : public ::testing::Test {
 protected:
  void SetUp() override {
    KvTestStart::Editor();
    active = std::make_unique<ActiveDatabase>();
    doc = new KvDocArx();
    Kv::SetActiveDoc(doc);
    ASSERT_TRUE(ShowDrawingWindow(*doc, display, kWidth, kHeight));
    input = new InputInjector(doc->GetViewWindow(), doc->GetCmdFace()->GetWindow());
  }
  void TearDown() override {
    delete input;
    delete doc;
    active.reset();
  }

  // How many pixels of the view have the colour.
  int Count(COLORREF color) {
    int count = 0;
    for (COLORREF pixel : Pixels(doc->GetViewDC())) count += pixel == color;
    return count;
  }
  // A picture with a different colour at every pixel.
  void PaintPattern(CDC* dc) {
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) dc->SetPixel(x, y, RGB(x * 2, y * 3, (x + y) & 0xFF));
  }
  static std::vector<COLORREF> Pixels(CDC* dc) {
    std::vector<COLORREF> pixels;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) pixels.push_back(dc->GetPixel(x, y));
    return pixels;
  }
  // World-draws the entity into the builder as a drag does.
  void WorldDraw(GraphUnitOpt* builder, QyDbEntity* entity) {
    EntityWorldDrawOption option(builder, &active->database, false, false, true, 1.0,
                                 kQyGiDragDisplay);
    option.WorldDraw(entity, false, QyDbObjectId());
  }

  std::unique_ptr<ActiveDatabase> active;
  KvDocArx* doc = nullptr;
  void* display = nullptr;
  InputInjector* input = nullptr;
};

TEST_F(JigDisplay, TwoXorDrawsLeaveTheViewUnchanged) {
  CDC* dc = doc->GetViewDC();
  ASSERT_NE(dc, nullptr);
  PaintPattern(dc);
  const std::vector<COLORREF> before = Pixels(dc);
  QyEdJigGraphData data(display, 1);
  QyDbLine line(QyGePoint3d(5, 40, 0), QyGePoint3d(95, 41, 0));
  line.setColorIndex(1);
  WorldDraw(&data, &line);
  QyDbLine other(QyGePoint3d(50, 5, 0), QyGePoint3d(50, 75, 0));
  other.setColorIndex(5);
  WorldDraw(data.GetGridGraphData(), &other);
  ASSERT_GT(data.UnitCount(), 0u);
  data.Draw(dc);
  EXPECT_NE(Pixels(dc), before);
  data.Draw(dc);
  EXPECT_EQ(Pixels(dc), before);
  // The units go back to the pool; an empty display draws nothing.
  data.Clear();
  EXPECT_EQ(data.UnitCount(), 0u);
  EXPECT_EQ(data.GetGridGraphData()->UnitCount(), 0u);
  data.Draw(dc);
  EXPECT_EQ(Pixels(dc), before);
}

TEST_F(JigDisplay, AnXorImageIsTheLinesOfItsEntitiesWithoutTheirLastPixels) {
  struct Case {
    const char* name;
    std::vector<POINT> red;  // drawing points of a polyline
    std::vector<POINT> blue;
  };
  const Case cases[] = {
      {"joined", {{5, 5}, {60, 30}, {62, 75}, {95, 74}}, {}},
      {"crossing itself", {{10, 10}, {90, 70}, {90, 10}, {10, 70}}, {}},
      {"two colours over each other", {{5, 40}, {95, 40}}, {{50, 5}, {50, 75}, {20, 40}}},
      // Segments that begin and end on one pixel draw nothing, alone or within a run.
      {"repeated vertices", {{5, 5}, {5, 5}, {60, 30}, {60, 30}, {62, 75}}, {{50, 5}, {50, 5}}},
  };
  CDC* dc = doc->GetViewDC();
  CDC want;
  CBitmap wantBitmap;
  ASSERT_TRUE(want.CreateCompatibleDC(nullptr));
  ASSERT_TRUE(wantBitmap.CreateCompatibleBitmap(&want, kWidth, kHeight));
  want.SelectObject(&wantBitmap);
  want.SetROP2(R2_XORPEN);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dc->FillSolidRect(0, 0, kWidth, kHeight, RGB(0, 0, 0));
    want.FillSolidRect(0, 0, kWidth, kHeight, RGB(0, 0, 0));
    QyEdJigGraphData data(display, 1);
    std::vector<std::unique_ptr<QyDbPolyline>> keep;
    for (const auto& [points, index, color] :
         {std::tuple(c.red, 1, RGB(255, 0, 0)), std::tuple(c.blue, 5, RGB(0, 0, 255))}) {
      if (points.empty()) continue;
      auto polyline = std::make_unique<QyDbPolyline>();
      // At pixel centres, so that no rounding of the view's transform moves a vertex.
      for (const POINT& p : points) polyline->addVertexAt(QyGePoint2d(p.x, p.y + 1));
      polyline->setColorIndex(index);
      WorldDraw(&data, polyline.get());
      keep.push_back(std::move(polyline));
      // On the view, drawing point (x, y + 1) lies in pixel (x, 79 - y).
      CPen pen(PS_SOLID, 1, color);
      want.SelectObject(&pen);
      want.MoveTo(points[0].x, kHeight - 1 - points[0].y);
      for (size_t i = 1; i < points.size(); ++i)
        want.LineTo(points[i].x, kHeight - 1 - points[i].y);
    }
    data.Draw(dc);
    EXPECT_EQ(Pixels(dc), Pixels(&want));
  }
}

// An XOR image drawn a second time takes itself off; after anything it is drawn from changed,
// the next drawing shows the new image, exactly as a display drawn afresh from the same units
// would.
TEST_F(JigDisplay, AnXorImageDrawnAgainAfterAChangeShowsTheNewUnits) {
  struct Case {
    const char* name;
    std::function<void(QyEdJigGraphData&, bool first)> change;
  };
  QyDbLine red(QyGePoint3d(5, 40, 0), QyGePoint3d(95, 47, 0));
  red.setColorIndex(1);
  QyDbLine blue(QyGePoint3d(50, 5, 0), QyGePoint3d(30, 75, 0));
  blue.setColorIndex(5);
  const Case cases[] = {
      {"a unit added", [&](QyEdJigGraphData& d, bool) { WorldDraw(&d, &blue); }},
      {"a unit added to a trace",
       [&](QyEdJigGraphData& d, bool) { WorldDraw(d.GetDynTraceGraphData(), &blue); }},
      {"cleared and drawn anew",
       [&](QyEdJigGraphData& d, bool) {
         d.Clear();
         WorldDraw(&d, &blue);
       }},
      {"the view zoomed",
       [&](QyEdJigGraphData&, bool first) {
         bool recomputed = false;
         if (first)
           KvDisplay::ViewData(display)->ZoomW(QyGePoint3d(10, 10, 0), QyGePoint3d(60, 50, 0),
                                               recomputed);
       }},
      {"a dashed pen", [&](QyEdJigGraphData& d, bool) { d.SetUseDashPen(true); }},
  };
  CDC* dc = doc->GetViewDC();
  KvViewData* view = KvDisplay::ViewData(display);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bool recomputed = false;
    view->ZoomW(QyGePoint3d(0, 0, 0), QyGePoint3d(kWidth, kHeight, 0), recomputed);
    PaintPattern(dc);
    const std::vector<COLORREF> pattern = Pixels(dc);
    QyEdJigGraphData data(display, 1);
    WorldDraw(&data, &red);
    data.Draw(dc);
    EXPECT_NE(Pixels(dc), pattern);
    data.Draw(dc);
    ASSERT_EQ(Pixels(dc), pattern);
    data.Draw(dc);
    data.Draw(dc);
    ASSERT_EQ(Pixels(dc), pattern);
    c.change(data, true);
    data.Draw(dc);
    const std::vector<COLORREF> shown = Pixels(dc);
    QyEdJigGraphData fresh(display, 1);
    WorldDraw(&fresh, &red);
    c.change(fresh, false);
    PaintPattern(dc);
    fresh.Draw(dc);
    EXPECT_EQ(shown, Pixels(dc));
    EXPECT_NE(shown, pattern);
  }
}

// Each step of a drag takes the image off, draws the entity moved and puts the new image on.
// Where the entity only moved by whole pixels the kept image is put on moved; whichever way,
// every step shows what a display drawn afresh from the same units shows, and the last image
// comes off again.
TEST_F(JigDisplay, EveryStepOfAnXorDragShowsTheImageOfTheMovedEntity) {
  struct Move {
    double dx, dy;  // drawing units from where the polyline starts; one unit is one pixel
  };
  struct Case {
    const char* name;
    std::vector<Move> steps;
    bool trace;  // a tracking line that moves along, in a list of its own
  };
  const Case cases[] = {
      {"whole pixels", {{4, -3}, {5, -3}, {-2, 6}, {0, 0}}, false},
      {"half a pixel", {{0.5, 0}, {1.5, 0.5}}, false},
      {"partly off the view and back", {{-20, 0}, {1, 1}, {0, 30}, {2, 2}}, false},
      {"with a tracking line", {{3, 3}, {4, 4}, {4, 4}}, true},
  };
  // At pixel centres, so that no rounding of the view's transform moves a vertex.
  const std::vector<QyGePoint2d> vertices = {QyGePoint2d(10, 21), QyGePoint2d(40, 31),
                                             QyGePoint2d(60, 26), QyGePoint2d(70, 61),
                                             QyGePoint2d(71, 62)};
  auto polylineAt = [&](const Move& m) {
    auto polyline = std::make_unique<QyDbPolyline>();
    for (const QyGePoint2d& p : vertices)
      polyline->addVertexAt(QyGePoint2d(p.x + m.dx, p.y + m.dy));
    polyline->setColorIndex(1);
    return polyline;
  };
  auto traceAt = [](const Move& m) {
    auto line =
        std::make_unique<QyDbLine>(QyGePoint3d(5 + m.dx, 71, 0), QyGePoint3d(95, 6 + m.dy, 0));
    line->setColorIndex(5);
    return line;
  };
  CDC* dc = doc->GetViewDC();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PaintPattern(dc);
    const std::vector<COLORREF> pattern = Pixels(dc);
    QyEdJigGraphData data(display, 1);
    auto shown = polylineAt(Move{0, 0});
    WorldDraw(&data, shown.get());
    data.Draw(dc);
    for (size_t step = 0; step < c.steps.size(); ++step) {
      SCOPED_TRACE(step);
      const Move& m = c.steps[step];
      data.Draw(dc);
      ASSERT_EQ(Pixels(dc), pattern);
      data.Clear();
      auto moved = polylineAt(m);
      WorldDraw(&data, moved.get());
      auto trace = traceAt(m);
      if (c.trace) WorldDraw(data.GetDynTraceGraphData(), trace.get());
      data.Draw(dc);
      const std::vector<COLORREF> image = Pixels(dc);
      QyEdJigGraphData fresh(display, 1);
      WorldDraw(&fresh, moved.get());
      if (c.trace) WorldDraw(fresh.GetDynTraceGraphData(), trace.get());
      PaintPattern(dc);
      fresh.Draw(dc);
      ASSERT_EQ(image, Pixels(dc));
      ASSERT_NE(image, pattern);
      // The view shows the step's image again, as the drag left it.
    }
    data.Draw(dc);
    EXPECT_EQ(Pixels(dc), pattern);
  }
}

TEST_F(JigDisplay, ADashPenDashesOnlyTheDraggedEntity) {
  CDC* dc = doc->GetViewDC();
  QyEdJigGraphData data(display, 0);
  data.SetUseDashPen(true);
  // The dragged entity along pixel row 80 - 61, the dynamic input's along 80 - 21.
  QyDbLine dragged(QyGePoint3d(2, 61, 0), QyGePoint3d(97, 61, 0));
  dragged.setColorIndex(1);
  WorldDraw(&data, &dragged);
  QyDbLine guide(QyGePoint3d(2, 21, 0), QyGePoint3d(97, 21, 0));
  guide.setColorIndex(1);
  WorldDraw(data.GetDynInputGraphData(), &guide);
  data.Draw(dc);
  auto rowRuns = [&](int y) {
    int lit = 0, gaps = 0;
    bool wasLit = false;
    for (int x = 5; x < 95; ++x) {
      const bool on = dc->GetPixel(x, y) == RGB(255, 0, 0);
      lit += on;
      if (wasLit && !on) ++gaps;
      wasLit = on;
    }
    return std::pair<int, int>(lit, gaps);
  };
  const auto [draggedLit, draggedGaps] = rowRuns(kHeight - 61);
  const auto [guideLit, guideGaps] = rowRuns(kHeight - 21);
  EXPECT_EQ(guideLit, 90);
  EXPECT_EQ(guideGaps, 0);
  EXPECT_GT(draggedLit, 50);
  EXPECT_GE(draggedGaps, 3);
}

TEST_F(JigDisplay, TemporaryObjectsAreListedOnceAndLeaveWhenDestroyed) {
  auto data = std::make_unique<QyEdJigGraphData>(display, 1);
  KvTempDisplayObjectControlNoBuffer::Append(data.get());
  KvTempDisplayObjectControlNoBuffer::Append(data.get());
  EXPECT_EQ(KvTempDisplayObjectControlNoBuffer::Get(display).size(), 1u);
  EXPECT_TRUE(KvTempDisplayObjectControlNoBuffer::Get(nullptr).empty());
  // The jig graphics answer the kernel record of unbuffered temporary objects.
  EXPECT_EQ(data->GetRuntimeClass(),
            &KvTempDisplayObjectNoBuffer::classKvTempDisplayObjectNoBuffer);
  data.reset();
  EXPECT_TRUE(KvTempDisplayObjectControlNoBuffer::Get(display).empty());
}

TEST_F(JigDisplay, SectionsDrawOnlyWhatCameAfterTheirStart) {
  CDC* dc = doc->GetViewDC();
  QyEdJigGraphData data(display, 0);
  QyDbLine first(QyGePoint3d(10, 11, 0), QyGePoint3d(90, 11, 0));
  first.setColorIndex(1);
  WorldDraw(&data, &first);
  data.RestSectionDrawData();
  QyDbLine second(QyGePoint3d(10, 51, 0), QyGePoint3d(90, 51, 0));
  second.setColorIndex(3);
  WorldDraw(&data, &second);
  data.SectionDraw(dc);
  EXPECT_EQ(dc->GetPixel(50, kHeight - 51), RGB(0, 255, 0));
  EXPECT_NE(dc->GetPixel(50, kHeight - 11), RGB(255, 0, 0));
  data.RestSectionDrawData();
  data.SectionDraw(dc);  // nothing since the start was cleared
  EXPECT_NE(dc->GetPixel(50, kHeight - 11), RGB(255, 0, 0));
}

TEST_F(JigDisplay, AnXorDragKeepsOneImageOnTheViewAndTakesItOffAtTheEnd) {
  CDC* dc = doc->GetViewDC();
  PaintPattern(dc);
  const std::vector<COLORREF> pattern = Pixels(dc);
  LineJig jig;
  int checked = 0;
  jig.before = [&](LineJig& j) {
    QyEdJigGraphData* data = j.imp()->GetGraphData();
    ASSERT_NE(data, nullptr);
    // The graph data is among the display's temporary objects for the drag.
    const auto objects = KvTempDisplayObjectControlNoBuffer::Get(display);
    EXPECT_EQ(objects.size(), 1u);
    // Drawing the current image once more leaves the pattern: no earlier image is left.
    EXPECT_NE(Pixels(dc), pattern);
    data->Draw(dc);
    EXPECT_EQ(Pixels(dc), pattern);
    data->Draw(dc);
    ++checked;
  };
  input->Move(60, 30).Move(70, 20).LClick(70, 20);
  EXPECT_EQ(jig.drag(nullptr, nullptr, 1), QyEdJig::kNormal);
  EXPECT_EQ(checked, 3);
  EXPECT_EQ(jig.imp()->GetGraphData(), nullptr);
  EXPECT_TRUE(KvTempDisplayObjectControlNoBuffer::Get(display).empty());
}

TEST_F(JigDisplay, ADocumentWithoutADisplayDragsWithoutDrawing) {
  KvDocArx bare;
  ASSERT_TRUE(CreateViewWithoutDisplay(bare, kWidth, kHeight));
  Kv::SetActiveDoc(&bare);
  InputInjector bareInput(bare.GetViewWindow(), bare.GetCmdFace()->GetWindow());
  LineJig jig;
  jig.before = [](LineJig& j) { EXPECT_EQ(j.imp()->GetGraphData()->UnitCount(), 0u); };
  bareInput.Move(3, 4).LClick(5, 6);
  EXPECT_EQ(jig.drag(nullptr, nullptr, 1), QyEdJig::kNormal);
  Kv::SetActiveDoc(doc);
}

TEST_F(JigDisplay, ANormalDragRedrawsTheViewWithTheImageOverIt) {
  LineJig jig;
  jig.setUseDashPen(true);
  bool seen = false;
  jig.before = [&](LineJig& j) {
    EXPECT_TRUE(j.imp()->GetGraphData()->IsUseDashPen());
    if (seen) return;
    seen = true;
    // The first image: the line from (10, 10) to (20, 20), over the black view.
    EXPECT_GE(Count(RGB(255, 0, 0)), 9);
  };
  input->Move(60, 30).LClick(60, 30);
  EXPECT_EQ(jig.drag(), QyEdJig::kNormal);
  EXPECT_TRUE(seen);
  // At the end the view is drawn again without the dragged graphics.
  EXPECT_EQ(Count(RGB(255, 0, 0)), 0);
}

// A preview drawn in four steps, one short red line each, counting its calls.
class StepLines : public QyDbJigLargeNumbersEntity {
 public:
  StepLines() {
    for (int i = 0; i < 4; ++i) {
      lines.push_back(std::make_unique<QyDbLine>(QyGePoint3d(10 + 10 * i, 40, 0),
                                                 QyGePoint3d(15 + 10 * i, 40, 0)));
      lines.back()->setColorIndex(1);
    }
  }
  bool worldDraw(QyGiWorldDraw*) override { return true; }
  void ResetPos() override {
    ++resets;
    next = 0;
  }
  int DoSetpWorldDraw(EntityWorldDrawOption* option) override {
    ++steps;
    option->WorldDraw(lines[next].get(), false, QyDbObjectId());
    return ++next < static_cast<int>(lines.size()) ? 1 : 0;
  }
  std::vector<std::unique_ptr<QyDbLine>> lines;
  int next = 0, resets = 0, steps = 0;
};

class StepJig : public QyEdJig {
 public:
  DragStatus sampler() override {
    if (before) before(*this);
    QyGePoint3d point;
    return acquirePoint(point);
  }
  bool update() override { return true; }
  QyDbEntity* entity() const override { return const_cast<StepLines*>(&preview); }
  std::function<void(StepJig&)> before;
  StepLines preview;
};

// A preview of many entities is drawn a step at a time: waiting mouse input ends it after the
// step in hand, and what is on the view is always what the graph data holds, so that the next
// XOR image takes all of it off.
TEST_F(JigDisplay, APreviewInStepsStopsForTheMouseAndShowsEveryStepItDrew) {
  CDC* dc = doc->GetViewDC();
  for (const bool mouseWaiting : {false, true}) {
    SCOPED_TRACE(mouseWaiting ? "mouse waiting" : "scripted point");
    PaintPattern(dc);
    const std::vector<COLORREF> pattern = Pixels(dc);
    StepJig jig;
    int checked = 0;
    jig.before = [&](StepJig& j) {
      if (checked++ > 0) return;
      // The first image was drawn before any input was read.
      EXPECT_EQ(j.preview.resets, 1);
      EXPECT_EQ(j.preview.steps, mouseWaiting ? 1 : 4);
      QyEdJigGraphData* data = j.imp()->GetGraphData();
      EXPECT_NE(Pixels(dc), pattern);
      data->Draw(dc);
      EXPECT_EQ(Pixels(dc), pattern);
      data->Draw(dc);
    };
    if (mouseWaiting) {
      // A move already waits when the drag draws its first image.
      PostMessage(doc->GetViewWindow(), WM_MOUSEMOVE, 0, MAKELPARAM(60, 30));
      input->LClick(60, 30);
    } else {
      resbuf* name = Kv::qyutNewRb(KvRb::kString);
      Kv::qyutNewString(L"STEPS", &name->resval.rstring);
      resbuf* point = Kv::qyutNewRb(KvRb::kPoint3d);
      name->rbnext = point;
      CCmdRunManager::Get().SetScriptedInput(name, point);
    }
    EXPECT_EQ(jig.drag(nullptr, nullptr, 1), QyEdJig::kNormal);
    EXPECT_GE(checked, 1);
  }
}

}  // namespace
