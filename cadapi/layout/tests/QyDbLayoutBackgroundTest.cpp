// The paper sheet of a layout: its defaults and extents, how the sheet is placed from plot
// settings, what it draws, and the custom background's event.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbPlotSettings.h"
#include "cadapi/layout/tests/LayoutTestStart.h"
#include "cadapi/layout/QyDbLayoutBackground.h"
#include "cadapi/runtime/QyDbExtents.h"
#include "cadapi/runtime/QyRxClass.h"
#include "cadapi/draw/QyGiSubEntityTraits.h"
#include "cadapi/draw/QyGiWorldDraw.h"
#include "cadapi/draw/QyGiWorldGeometry.h"

namespace {

// Starts the folder but makes no database; most of the sheet can be tested without one, and the
// test of the custom background brings its own.
class LayoutBackgroundTest : public ::testing::Test {
 protected:
  void SetUp() override { KvTestStart::Layout(); }
};

// One call that reached the geometry, with the colour in force at that moment, so that order,
// shape and colour can be checked after the drawing is over. Solids and undashed lines leave
// dashes empty.
struct Drawn {
  std::string kind;  // "solid" or "lines"
  uint32_t color;
  std::vector<double> values;  // corner or point coordinates, x then y
  std::vector<double> dashes;
};

class RecordingSheet : public QyGiWorldGeometryImp {
 public:
  RecordingSheet() : QyGiWorldGeometryImp(nullptr) {}
  bool Solid(const QyGePoint2d& a, const QyGePoint2d& b, const QyGePoint2d& c,
             const QyGePoint2d& d) override {
    drawn.push_back({"solid", Color(), {a.x, a.y, b.x, b.y, c.x, c.y, d.x, d.y}, {}});
    return true;
  }
  bool lines(const std::vector<QyGePoint2d>& points, const std::vector<double>* dashes) override {
    Drawn item{"lines", Color(), {}, {}};
    for (const QyGePoint2d& p : points) {
      item.values.push_back(p.x);
      item.values.push_back(p.y);
    }
    if (dashes != nullptr) item.dashes = *dashes;
    drawn.push_back(item);
    return true;
  }
  // Goes through the world draw, so a QyGiWorldDrawImp has to be built around this geometry before
  // a shape is sent to it, as the tests do.
  uint32_t Color() const { return GetWorldDraw()->subEntityTraits().trueColor().color(); }
  std::vector<Drawn> drawn;
};

void ExpectValues(const std::vector<double>& got, const std::vector<double>& want) {
  // A wrong size leaves this helper at once, which keeps the loop from reading past the shorter
  // list; the calling test goes on with its next check.
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-9) << i;
}

TEST_F(LayoutBackgroundTest, ANewSheetIsA4LandscapeWithItsExtentsATenthWider) {
  QyDbLayoutBackground sheet;
  const QyDbLayoutBackground::Placement& p = sheet.placement();
  EXPECT_EQ(p.width, 297.0);
  EXPECT_EQ(p.height, 210.0);
  EXPECT_EQ(p.leftMargin, 14.0);
  EXPECT_EQ(p.rightMargin, 14.0);
  EXPECT_EQ(p.topMargin, 18.0);
  EXPECT_EQ(p.bottomMargin, 18.0);
  EXPECT_EQ(sheet.paperColor(), 0xFFFFFFu);
  QyDbExtents extents;
  ASSERT_EQ(sheet.getGeomExtents(extents), Qycore::eOk);
  ASSERT_TRUE(extents.IsValid());
  // A tenth of each side is added all round: 297 gives 29.7, so x runs from -29.7 to 326.7, and
  // 210 gives 21, so y runs from -21 to 231.
  EXPECT_NEAR(extents.minPoint().x, -29.7, 1e-9);
  EXPECT_NEAR(extents.minPoint().y, -21.0, 1e-9);
  EXPECT_NEAR(extents.maxPoint().x, 326.7, 1e-9);
  EXPECT_NEAR(extents.maxPoint().y, 231.0, 1e-9);
  EXPECT_TRUE(QyDbLayoutBackground::desc()->isBackgroundEntity());
  EXPECT_TRUE(QyDbCustomBackground::desc()->isBackgroundEntity());
}

// The two margin lists differ in order: margins follows setPlotPaperMargins, while want gives
// left, right, top, bottom.
struct PlacementCase {
  const char* name;
  double paper[2];
  double margins[4];  // left, bottom, right, top
  int rotation;
  int units;
  bool standard;
  double stdScale;
  double custom[2];
  double target[2];
  // origin x, y, width, height, left, right, top, bottom
  double want[8];
};

// The origin is the target less the left and bottom margins, taken after the turn and the scale.
// In the quarter turn the sides swap to 210 x 297, the old top margin 40 becomes the left one and
// the old left margin 10 the bottom one, so the target 100,100 puts the origin at 60,90.
const PlacementCase kPlacements[] = {
    {"defaults", {1, 1}, {0, 0, 0, 0}, 0, 1, true, 1, {0, 0}, {0, 0}, {0, 0, 1, 1, 0, 0, 0, 0}},
    {"margins",
     {297, 210},
     {10, 20, 30, 40},
     0,
     1,
     true,
     1,
     {0, 0},
     {100, 100},
     {90, 80, 297, 210, 10, 30, 40, 20}},
    {"quarter turn",
     {297, 210},
     {10, 20, 30, 40},
     1,
     1,
     true,
     1,
     {0, 0},
     {100, 100},
     {60, 90, 210, 297, 40, 20, 30, 10}},
    {"half turn",
     {297, 210},
     {10, 20, 30, 40},
     2,
     1,
     true,
     1,
     {0, 0},
     {0, 0},
     {-30, -40, 297, 210, 30, 10, 20, 40}},
    {"three quarters",
     {297, 210},
     {10, 20, 30, 40},
     3,
     1,
     true,
     1,
     {0, 0},
     {0, 0},
     {-20, -30, 210, 297, 20, 40, 10, 30}},
    {"rotation 7 acts as 0",
     {297, 210},
     {10, 20, 30, 40},
     7,
     1,
     true,
     1,
     {0, 0},
     {0, 0},
     {-10, -20, 297, 210, 10, 30, 40, 20}},
    {"inches",
     {297, 210},
     {0, 0, 0, 0},
     0,
     0,
     true,
     1,
     {0, 0},
     {0, 0},
     {0, 0, 297 / 25.4, 210 / 25.4, 0, 0, 0, 0}},
    {"standard 0 acts as 1",
     {100, 50},
     {0, 0, 0, 0},
     0,
     1,
     true,
     0,
     {0, 0},
     {0, 0},
     {0, 0, 100, 50, 0, 0, 0, 0}},
    {"standard 2 halves",
     {100, 50},
     {10, 0, 0, 0},
     0,
     1,
     true,
     2,
     {0, 0},
     {0, 0},
     {-5, 0, 50, 25, 5, 0, 0, 0}},
    {"custom 1:0 acts as 1",
     {100, 50},
     {0, 0, 0, 0},
     0,
     1,
     false,
     1,
     {1, 0},
     {0, 0},
     {0, 0, 100, 50, 0, 0, 0, 0}},
    {"custom second value",
     {100, 50},
     {0, 0, 0, 0},
     0,
     1,
     false,
     1,
     {7, 3},
     {1, 1},
     {1, 1, 300, 150, 0, 0, 0, 0}},
};

TEST_F(LayoutBackgroundTest, ThePaperIsPlacedFromThePlotSettings) {
  for (const PlacementCase& c : kPlacements) {
    SCOPED_TRACE(c.name);
    QyDbPlotSettings settings;
    settings.setPlotPaperSize(c.paper[0], c.paper[1]);
    settings.setPlotPaperMargins(c.margins[0], c.margins[1], c.margins[2], c.margins[3]);
    // The cast lets a row pass 7, which has to place the paper just as 0 does.
    settings.setPlotRotation(static_cast<QyDbPlotSettings::PlotRotation>(c.rotation));
    // Units 0 divides the paper's millimetres by 25.4; units 1 keeps the numbers as they are.
    settings.setPlotPaperUnits(static_cast<QyDbPlotSettings::PlotPaperUnits>(c.units));
    // The flag picks the scale that counts. The standard one divides: 2 turns 100 x 50 with a left
    // margin of 10 into 50 x 25 with 5. The custom one multiplies by its second value: 7 and 3
    // give 300 x 150, and the 7 has no effect. A standard scale of 0 or a second value of 0 counts
    // as 1.
    settings.setUseStandardScale(c.standard);
    settings.setStdScale(c.stdScale);
    settings.setCustomPrintScale(c.custom[0], c.custom[1]);
    const QyDbLayoutBackground::Placement p = QyDbLayoutBackground::PlacePaper(
        *settings.plotImp(), QyGePoint3d(c.target[0], c.target[1], 0));
    ExpectValues({p.origin.x, p.origin.y, p.width, p.height, p.leftMargin, p.rightMargin,
                  p.topMargin, p.bottomMargin},
                 std::vector<double>(c.want, c.want + 8));
  }
}

TEST_F(LayoutBackgroundTest, TheSheetDrawsPaperShadowOutlineAndDashedPrintableArea) {
  QyDbLayoutBackground sheet;
  QyDbLayoutBackground::Placement p;
  p.origin = QyGePoint3d(10, 20, 0);
  p.width = 100;
  p.height = 50;
  p.leftMargin = 1;
  p.rightMargin = 2;
  p.topMargin = 3;
  p.bottomMargin = 4;
  sheet.setPlacement(p);
  sheet.setPaperColor(0x3366CC);  // red 0xCC, green 0x66, blue 0x33
  RecordingSheet geometry;
  QyGiSubEntityTraitsImp traits(nullptr, nullptr, 1.0);
  QyGiWorldDrawImp draw(&geometry, &traits, false, kQyGiStandardDisplay);
  EXPECT_TRUE(sheet.worldDraw(&draw));
  ASSERT_EQ(geometry.drawn.size(), 5u);
  // For this paper of width 100, m is 0.57, the thickness of the shadow, and t is 1.197, used both
  // for the shadow's inset and for the dashes.
  const double m = 0.0057 * 100, t = 2.1 * m;
  QyCmColor paper;
  // The sheet's number keeps red in its low byte while setRGB takes red first, so the bytes appear
  // here in reverse.
  paper.setRGB(0xCC, 0x66, 0x33);
  EXPECT_EQ(geometry.drawn[0].kind, "solid");
  EXPECT_EQ(geometry.drawn[0].color, paper.color());
  ExpectValues(geometry.drawn[0].values, {10, 20, 110, 20, 110, 70, 10, 70});
  EXPECT_EQ(geometry.drawn[1].color, 0u);
  // The strip under the paper starts t in from the left edge, at 11.197, and runs on to 110.57,
  // past the right edge, so that it fills the corner.
  ExpectValues(geometry.drawn[1].values,
               {10 + t, 20 - m, 110 + m, 20 - m, 110 + m, 20, 10 + t, 20});
  // The strip at the right stops t short of the top, at 68.803, and meets the lower strip in the
  // corner.
  ExpectValues(geometry.drawn[2].values,
               {110, 20 - m, 110 + m, 20 - m, 110 + m, 70 - t, 110, 70 - t});
  EXPECT_EQ(geometry.drawn[3].kind, "lines");
  EXPECT_TRUE(geometry.drawn[3].dashes.empty());
  ExpectValues(geometry.drawn[3].values, {10, 20, 110, 20, 110, 70, 10, 70, 10, 20});
  EXPECT_EQ(geometry.drawn[4].kind, "lines");
  ExpectValues(geometry.drawn[4].dashes, {t, -t});
  // The paper less its margins: x from 10 + 1 to 110 - 2, y from 20 + 4 to 70 - 3, with the first
  // corner repeated to close the line.
  ExpectValues(geometry.drawn[4].values, {11, 24, 108, 24, 108, 67, 11, 67, 11, 24});
}

class BackgroundListener : public QyDbDatabaseReactor {
 public:
  void WordDrawBackGround(const QyDbDatabase*, QyGiWorldDraw*, QyDbObjectId layout) override {
    heard.push_back(layout);
  }
  std::vector<QyDbObjectId> heard;
};

TEST_F(LayoutBackgroundTest, TheCustomBackgroundAsksTheReactorsWithItsLayout) {
  QyDbDatabase db;
  const QyDbObjectId layoutId = db.currentLayoutId();
  auto* custom = new QyDbCustomBackground(layoutId);
  QyDbObjectId id;
  // The custom background has to live in the database first, since the reactors it asks are that
  // database's.
  ASSERT_EQ(db.addQyDbObject(id, custom, true), Qycore::eOk);
  RecordingSheet geometry;
  QyGiSubEntityTraitsImp traits(nullptr, nullptr, 1.0);
  QyGiWorldDrawImp draw(&geometry, &traits, false, kQyGiStandardDisplay);
  // Nobody listens: nothing drawn, still true.
  EXPECT_TRUE(custom->worldDraw(&draw));
  BackgroundListener listener;
  db.addReactor(&listener);
  EXPECT_TRUE(custom->worldDraw(&draw));
  // The listener is destroyed before db, being declared after it, so it must be off the reactor
  // list by then.
  db.removeReactor(&listener);
  custom->close();
  // One entry for two draws: the first ran before the listener was added.
  ASSERT_EQ(listener.heard.size(), 1u);
  EXPECT_EQ(listener.heard[0], layoutId);
  EXPECT_TRUE(geometry.drawn.empty());
}

}  // namespace
