// The grid of the model view: drawn into the model layout's custom background from GRIDMODE and
// SNAPUNIT, thinned to multiples of five spacings when it would be too close on screen, as
// dots or lines over six view sizes; nothing in paper space, with GRIDMODE 0 or no spacing.
// Far from the origin the drawing still ends.
#include "drawcore/commands/KvGridDraw.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "cadapi/database/KvUndo.h"
#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbLayout.h"
#include "cadapi/draw/QyGiSubEntityTraits.h"
#include "cadapi/draw/QyGiWorldDraw.h"
#include "cadapi/draw/QyGiWorldGeometry.h"
#include "cadapi/editor/KvDocArx.h"
#include "drawcore/commands/tests/InputTestSupport.h"
#include "drawcore/core/KvDrawData.h"
#include "kernel/view/KvViewData.h"

namespace {

struct Line {
  QyGePoint2d a;
  QyGePoint2d b;
  uint32_t color;
};

class RecordingGeometry : public QyGiWorldGeometryImp {
 public:
  RecordingGeometry() : QyGiWorldGeometryImp(nullptr) {}
  bool line(const QyGePoint2d& a, const QyGePoint2d& b) override {
    lines.push_back({a, b, GetWorldDraw()->subEntityTraits().trueColor().color()});
    return true;
  }
  using QyGiWorldGeometryImp::line;
  std::vector<Line> lines;
};

uint32_t Rgb(uint8_t r, uint8_t g, uint8_t b) {
  QyCmColor color;
  color.setRGB(r, g, b);
  return color.color();
}

class GridDraw : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    grid = std::make_unique<KvGridDraw>(doc.get());
    doc->DataBase()->addReactor(grid.get());
    savedLines = KvDrawData::Get().drawGridLine;
  }
  void TearDown() override {
    KvDrawData::Get().drawGridLine = savedLines;
    doc->DataBase()->removeReactor(grid.get());
    grid.reset();
    InputTest::TearDown();
  }
  void Set(int mode, double sx, double sy, bool asLines) {
    auto& vars = doc->DataBase()->imp()->SysVar();
    ASSERT_TRUE(vars.SetSysVar(_T("GRIDMODE"), static_cast<int32_t>(mode), false));
    ASSERT_TRUE(vars.SetSysVar(_T("SNAPUNIT"), QyGePoint2d(sx, sy), false));
    KvDrawData::Get().drawGridLine = asLines;
  }
  // Shows the drawing window from (x, y) at the pixel size (units per pixel).
  void Show(double x, double y, double pixelSize) {
    bool recomputed = false;
    ASSERT_TRUE(doc->ViewData()->ZoomW(
        QyGePoint3d(x, y, 0), QyGePoint3d(x + kWidth * pixelSize, y + kHeight * pixelSize, 0),
        recomputed));
    ASSERT_NEAR(doc->ViewData()->getPointSize(), pixelSize, pixelSize * 1e-9);
  }
  // Draws the current viewport's custom background as the CAD API does.
  std::vector<Line> DrawBackground() {
    RecordingGeometry geometry;
    QyGiSubEntityTraitsImp traits(nullptr, nullptr, 1.0);
    QyGiWorldDrawImp draw(&geometry, &traits, false, kQyGiStandardDisplay);
    KvLayoutViewportComponent* set = doc->GetViewprotComponent();
    EXPECT_NE(set, nullptr);
    if (set == nullptr) return {};
    QyDbObject* background = nullptr;
    EXPECT_EQ(Kv::qydbOpenQyDbObject(background, set->CustomBackgroundId(), QyDb::kForRead),
              Qycore::eOk);
    if (background == nullptr) return {};
    QyDbEntity::cast(background)->worldDraw(&draw);
    background->close();
    return geometry.lines;
  }
  std::unique_ptr<KvGridDraw> grid;
  bool savedLines = false;
};

// The distinct coordinates of the dots, each point a dot (a line of no length).
void Coordinates(const std::vector<Line>& dots, std::set<double>& xs, std::set<double>& ys) {
  for (const Line& l : dots) {
    EXPECT_EQ(l.a.x, l.b.x);
    EXPECT_EQ(l.a.y, l.b.y);
    xs.insert(l.a.x);
    ys.insert(l.a.y);
  }
}

double Step(const std::set<double>& values) {
  return values.size() < 2 ? 0.0 : *std::next(values.begin()) - *values.begin();
}

TEST_F(GridDraw, TheSpacingIsThinnedToFivesAndCoversSixViewSizes) {
  struct Case {
    const char* name;
    double sx, sy, pixelSize;
    bool asLines;
    double step;  // the spacing drawn, both ways
  } cases[] = {
      {"10 x 10 dots at 1 unit a pixel: every 50", 10, 10, 1.0, false, 50},
      {"10 x 10 lines at 0.1: unthinned", 10, 10, 0.1, true, 10},
      {"10 x 10 dots at 0.1: unthinned", 10, 10, 0.1, false, 10},
      {"10 x 20 dots: five times 20, square", 10, 20, 1.0, false, 100},
      {"20 x 20 dots, n 2: unchanged", 20, 20, 1.0, false, 20},
      {"20 x 20 lines, n 1: unchanged", 20, 20, 1.0, true, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Show(0, 0, c.pixelSize);
    Set(1, c.sx, c.sy, c.asLines);
    const std::vector<Line> drawn = DrawBackground();
    ASSERT_FALSE(drawn.empty());
    // Six view sizes of the larger side (400 pixels), in whole blocks of five spacings.
    // The view's own pixel size, whose last bits decide where the blocks end.
    const double length = 6 * 400 * doc->ViewData()->getPointSize();
    double covered = length - std::fmod(length, c.step);
    covered -= std::fmod(covered, 5 * c.step);
    const int64_t count = std::llround(covered / c.step) + 1;
    std::set<double> xs, ys;
    if (c.asLines) {
      ASSERT_EQ(drawn.size(), static_cast<size_t>(2 * count));
      for (int64_t i = 0; i < count; ++i) {
        xs.insert(drawn[static_cast<size_t>(i)].a.x);
        ys.insert(drawn[static_cast<size_t>(count + i)].a.y);
      }
    } else {
      ASSERT_EQ(drawn.size(), static_cast<size_t>(count * count));
      Coordinates(drawn, xs, ys);
    }
    ASSERT_EQ(xs.size(), static_cast<size_t>(count));
    ASSERT_EQ(ys.size(), static_cast<size_t>(count));
    EXPECT_NEAR(Step(xs), c.step, 1e-9);
    EXPECT_NEAR(Step(ys), c.step, 1e-9);
    // Every point lies on the grid; the first column is the first at or right of two view
    // sizes left of the view, the first row the first at or below two view sizes above it.
    for (double x : xs) EXPECT_NEAR(std::remainder(x, c.step), 0.0, 1e-6);
    for (double y : ys) EXPECT_NEAR(std::remainder(y, c.step), 0.0, 1e-6);
    const double left = -800 * c.pixelSize, top = (300 + 800) * c.pixelSize;
    EXPECT_NEAR(*xs.begin(), left, c.step + 1e-6);
    EXPECT_NEAR(*ys.rbegin(), top, c.step + 1e-6);
    EXPECT_LE(*xs.begin(), 0.0);
    EXPECT_GE(*ys.rbegin(), 300 * c.pixelSize);
  }
}

TEST_F(GridDraw, NothingIsDrawnWithoutAGridOrSpacingOrInPaperSpace) {
  Show(0, 0, 1.0);
  Set(0, 10, 10, false);
  EXPECT_TRUE(DrawBackground().empty()) << "GRIDMODE 0";
  Set(1, 0, 10, false);
  EXPECT_TRUE(DrawBackground().empty()) << "no x spacing";
  Set(1, 10, 1e-7, true);
  EXPECT_TRUE(DrawBackground().empty()) << "a y spacing under 1e-6";

  Set(1, 10, 10, false);
  QyDbDatabase* db = doc->DataBase();
  QyDbSymbolTable* blocks = nullptr;
  ASSERT_EQ(db->getBlockTable(blocks, QyDb::kForWrite), Qycore::eOk);
  auto* record = new QyDbBlockTableRecord();
  record->setName(_T("*Paper_Space"));
  QyDbObjectId block;
  ASSERT_EQ(blocks->add(block, record), Qycore::eOk);
  record->close();
  blocks->close();
  auto* layout = new QyDbLayout();
  layout->setLayoutName(_T("Sheet1"));
  ASSERT_EQ(layout->addToLayoutDict(db, block), Qycore::eOk);
  const QyDbObjectId sheet = layout->objectId();
  layout->close();
  RecordingGeometry geometry;
  QyGiSubEntityTraitsImp traits(nullptr, nullptr, 1.0);
  QyGiWorldDrawImp draw(&geometry, &traits, false, kQyGiStandardDisplay);
  grid->WordDrawBackGround(db, &draw, sheet);
  EXPECT_TRUE(geometry.lines.empty()) << "a paper layout";
  // Another database's model layout is not the control's.
  QyDbDatabase other;
  grid->WordDrawBackGround(&other, &draw, other.currentLayoutId());
  EXPECT_TRUE(geometry.lines.empty()) << "another database";

  QyDbLayoutManager manager;
  manager.setDatabase(db);
  ASSERT_EQ(manager.setCurrentLayout(_T("Sheet1")), Qycore::eOk);
  EXPECT_FALSE(grid->Update()) << "paper space";
}

TEST_F(GridDraw, MajorLinesAreDarkerOnWhiteAndLighterOnDark) {
  struct Case {
    COLORREF background;
    uint32_t minor, major, dot;
  } cases[] = {
      {0xFFFFFF, Rgb(230, 230, 230), Rgb(200, 200, 200), Rgb(10, 10, 10)},
      {0x000000, Rgb(20, 20, 20), Rgb(50, 50, 50), 0},
  };
  QyCmColor seven;
  seven.setColorIndex(7);
  cases[1].dot = seven.color();
  Show(0, 0, 1.0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.background);
    doc->SetViewBkColor(c.background);
    Set(1, 10, 10, true);
    const std::vector<Line> lines = DrawBackground();
    ASSERT_GT(lines.size(), 10u);
    for (size_t i = 0; i < 10; ++i) EXPECT_EQ(lines[i].color, i % 5 == 0 ? c.major : c.minor);
    Set(1, 10, 10, false);
    const std::vector<Line> dots = DrawBackground();
    ASSERT_FALSE(dots.empty());
    EXPECT_EQ(dots.front().color, c.dot);
  }
}

// A reactor that hears which objects were modified.
class ModifiedListener : public QyDbDatabaseReactor {
 public:
  void objectModified(const QyDbDatabase*, QyDbObjectId id) override { heard.push_back(id); }
  std::vector<QyDbObjectId> heard;
};

TEST_F(GridDraw, UpdateMarksTheBackgroundModifiedWithoutAnUndoStep) {
  KvUndo* undo = doc->DataBase()->imp()->UndoController();
  ASSERT_NE(undo, nullptr);
  undo->SetRecordUndo(true);
  ModifiedListener listener;
  doc->DataBase()->addReactor(&listener);
  EXPECT_TRUE(grid->Update());
  doc->DataBase()->removeReactor(&listener);
  const QyDbObjectId background = doc->GetViewprotComponent()->CustomBackgroundId();
  EXPECT_NE(std::find(listener.heard.begin(), listener.heard.end(), background),
            listener.heard.end());
  EXPECT_TRUE(undo->IsRecordUndo());
}

TEST_F(GridDraw, FarFromTheOriginTheCountOfPointsStillEnds) {
  // At 1e17 adding a spacing of 5 leaves a coordinate as it was.
  ASSERT_EQ(1e17 + 5.0, 1e17);
  KvGridDraw::Area area;
  ASSERT_TRUE(KvGridDraw::ComputeArea(5, 5, 0.1, 400, QyGePoint2d(1e17, 1e17), false, area));
  // 240 units covered, less what is not a whole block of five spacings: 225, 46 points.
  EXPECT_EQ(area.columns, 46);
  EXPECT_EQ(area.rows, 46);
  // A view of a billion pixels: the count stops at the cap.
  ASSERT_TRUE(KvGridDraw::ComputeArea(1, 1, 1e-3, 1e9, QyGePoint2d(0, 0), true, area));
  EXPECT_EQ(area.columns, KvGridDraw::kMaxLinesPerAxis);
  // An extreme zoom draws nothing.
  EXPECT_FALSE(KvGridDraw::ComputeArea(10, 10, 1e-9, 400, QyGePoint2d(0, 0), true, area));
  EXPECT_FALSE(KvGridDraw::ComputeArea(10, 10, 1e8, 400, QyGePoint2d(0, 0), false, area));
}

}  // namespace
