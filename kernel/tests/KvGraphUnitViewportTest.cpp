// The viewport unit of a sheet: its frame, and the display it owns drawn onto the frame through
// the viewport's view (twist included), clipped to the frame or to a clip outline, by both roads
// a display is drawn: unit by unit (a device context) and from the pools (the host's viewer).
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>
#include <vector>

#include "kernel/space/SpaceData.h"
#include "kernel/tests/KvUnitsTestSupport.h"

namespace {

using kvtest::DisplayHandle;
using kvtest::RecordingDrawer;

struct Seg {
  double x1, y1, x2, y2;
};

// A model display whose view shows the window (0, 0) to (2000, 1000), turned by `twist`
// about its centre, in a view of 1000 by 500 units.
class ModelView {
 public:
  explicit ModelView(double twist = 0.0) : m_handle(KvDisplay::InitDisplay(nullptr, nullptr)) {
    KvViewData* view = KvDisplay::ViewData(m_handle);
    EXPECT_TRUE(view->setViewSize(1000, 500));
    // Opposite corners of the window turned about its centre.
    const double c = std::cos(twist), s = std::sin(twist);
    const QyGePoint3d p1(1000 - 1000 * c + 500 * s, 500 - 1000 * s - 500 * c, 0);
    const QyGePoint3d p2(1000 + 1000 * c - 500 * s, 500 + 1000 * s + 500 * c, 0);
    bool recomputed = false;
    EXPECT_TRUE(view->ZoomW(p1, p2, twist, recomputed));
    m_param.color = kvtest::Colour(0xFF0000FF);
    m_param.layer = 3;
  }
  ~ModelView() {
    if (m_handle != nullptr) KvDisplay::Release(m_handle);
  }
  ModelView(const ModelView&) = delete;
  ModelView& operator=(const ModelView&) = delete;

  void Line(QyGePoint2d a, QyGePoint2d b) {
    GraphUnitOptForSearchSpace builder(m_handle);
    builder.ReInitOpt(++m_id);
    builder.SetDisplayParam(&m_param);
    builder.Line(a, b);
  }
  void Square(double x1, double y1, double x2, double y2) {
    GraphUnitOptForSearchSpace builder(m_handle);
    builder.ReInitOpt(++m_id);
    builder.SetDisplayParam(&m_param);
    GraphUnitOpt::stuLoop loop;
    for (const QyGePoint2d& p :
         {QyGePoint2d(x1, y1), QyGePoint2d(x2, y1), QyGePoint2d(x2, y2), QyGePoint2d(x1, y2)})
      loop.points.append(p);
    loop.minPoint = QyGePoint2d(x1, y1);
    loop.maxPoint = QyGePoint2d(x2, y2);
    builder.SolidFill({loop}, x1, y1, x2, y2, false);
  }
  // Hands the display over.
  void* Take() {
    void* handle = m_handle;
    m_handle = nullptr;
    return handle;
  }

 private:
  void* m_handle;
  Kv::stuDisplayParam m_param;
  int64_t m_id = 100;
};

class ViewportUnit : public ::testing::Test {
 protected:
  // The sheet's viewport over (0, 0) to (200, 100): a tenth of the model window.
  void Place(ModelView& model, const std::vector<QyGePoint3d>& clip = {}) {
    sheet.Builder()->ReInitOpt(7);
    sheet.Builder()->SetDisplayParam(&sheet.Param());
    sheet.Builder()->ViewPort(QyGePoint3d(0, 0, 0), QyGePoint3d(200, 100, 0), clip, model.Take(),
                              1.0);
  }

  // Everything the sheet hands to a drawer from its pools, in sheet coordinates.
  RecordingDrawer Pools() {
    RecordingDrawer drawer;
    EXPECT_TRUE(KvDisplay::GetDisplayWebData(nullptr, sheet.Handle(), &drawer, 0, nullptr));
    return drawer;
  }
  // The same drawn unit by unit, as a device context draws.
  RecordingDrawer UnitByUnit() {
    RecordingDrawer drawer;
    std::vector<SpaceData::stuGraphUnit*> chains;
    sheet.Space()->GetAll(chains);
    for (SpaceData::stuGraphUnit* chain : chains)
      for (SpaceData::stuGraphUnit* u = chain; u != nullptr; u = u->resultNext)
        drawer.DrawGraphUnit(u, nullptr, nullptr);
    return drawer;
  }

  QyGePoint3d Doc(const kvtest::DrawnVertex& v) const {
    return sheet.View()->LToD(QyGePoint3d(v.x, v.y, 0));
  }
  // The segments of the calls of one layer in sheet coordinates, in drawing order.
  std::vector<Seg> Segments(const RecordingDrawer& drawer, uint64_t layer) const {
    std::vector<Seg> out;
    for (const auto& call : drawer.calls)
      if (call.layer == layer && call.what == "lines2d")
        for (size_t k = 0; k + 1 < call.vertices.size(); k += 2) {
          const QyGePoint3d a = Doc(call.vertices[k]), b = Doc(call.vertices[k + 1]);
          out.push_back({a.x, a.y, b.x, b.y});
        }
    return out;
  }
  double TriangleArea(const RecordingDrawer& drawer, uint64_t layer) const {
    double area = 0.0;
    for (const auto& call : drawer.calls)
      if (call.layer == layer && call.what == "triangles2d")
        for (size_t k = 0; k + 2 < call.vertices.size(); k += 3) {
          const QyGePoint3d a = Doc(call.vertices[k]), b = Doc(call.vertices[k + 1]),
                            c = Doc(call.vertices[k + 2]);
          area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2.0;
        }
    return area;
  }

  DisplayHandle sheet;
};

constexpr double kTol = 0.05;

void ExpectSegment(const Seg& s, double x1, double y1, double x2, double y2) {
  EXPECT_NEAR(s.x1, x1, kTol);
  EXPECT_NEAR(s.y1, y1, kTol);
  EXPECT_NEAR(s.x2, x2, kTol);
  EXPECT_NEAR(s.y2, y2, kTol);
}

TEST_F(ViewportUnit, TheFrameAndTheModelLinesReachTheSheetByBothRoads) {
  ModelView model;
  model.Line(QyGePoint2d(500, 200), QyGePoint2d(1500, 800));
  Place(model);
  for (const RecordingDrawer& drawer : {Pools(), UnitByUnit()}) {
    // The frame in the sheet's layer, then the model line a tenth of its size.
    const std::vector<Seg> frame = Segments(drawer, 7);
    ASSERT_EQ(frame.size(), 4u);
    ExpectSegment(frame[0], 0, 0, 200, 0);
    ExpectSegment(frame[2], 200, 100, 0, 100);
    const std::vector<Seg> content = Segments(drawer, 3);
    ASSERT_EQ(content.size(), 1u);
    ExpectSegment(content[0], 50, 20, 150, 80);
    for (const auto& call : drawer.calls) {
      if (call.layer == 3) {
        EXPECT_EQ(call.vertices[0].colour, 0xFF0000FFu);
      }
    }
  }
}

TEST_F(ViewportUnit, ModelLinesAreClippedToTheFrame) {
  ModelView model;
  model.Line(QyGePoint2d(-1000, 500), QyGePoint2d(1000, 500));   // leaves on the left
  model.Line(QyGePoint2d(1000, -500), QyGePoint2d(1000, 1500));  // crosses top and bottom
  model.Line(QyGePoint2d(3000, 0), QyGePoint2d(4000, 1000));     // beside the window
  Place(model);
  std::vector<Seg> content = Segments(Pools(), 3);
  ASSERT_EQ(content.size(), 2u);
  // The pools give no order of their own: the horizontal one first.
  if (content[0].y1 != content[0].y2) std::swap(content[0], content[1]);
  ExpectSegment(content[0], 0, 50, 100, 50);
  ExpectSegment(content[1], 100, 0, 100, 100);
}

TEST_F(ViewportUnit, ATwistedViewTurnsTheModelOntoTheFrame) {
  const double twist = 0.5;
  ModelView model(twist);
  // From the window's centre along the twist: horizontal on the sheet.
  const QyGePoint2d centre(1000, 500);
  model.Line(centre,
             QyGePoint2d(centre.x + 300 * std::cos(twist), centre.y + 300 * std::sin(twist)));
  Place(model);
  for (const RecordingDrawer& drawer : {Pools(), UnitByUnit()}) {
    const std::vector<Seg> content = Segments(drawer, 3);
    ASSERT_EQ(content.size(), 1u);
    ExpectSegment(content[0], 100, 50, 130, 50);
  }
}

TEST_F(ViewportUnit, AClipOutlineCutsLinesAndFills) {
  struct Case {
    const char* name;
    std::vector<QyGePoint3d> clip;
    double area;       // of the fill over the whole window, on the sheet
    size_t stretches;  // of the line across the sheet at y = 75
  };
  const std::vector<Case> cases{
      {"rectangle of the frame", {}, 200.0 * 100.0, 1},
      {"triangle", {{0, 0, 0}, {200, 0, 0}, {100, 100, 0}}, 200.0 * 100.0 / 2.0, 1},
      // An U: the notch from x 80 to 120 reaches down to y 40.
      {"concave outline",
       {{0, 0, 0},
        {200, 0, 0},
        {200, 100, 0},
        {120, 100, 0},
        {120, 40, 0},
        {80, 40, 0},
        {80, 100, 0},
        {0, 100, 0}},
       200.0 * 100.0 - 40.0 * 60.0,
       2},
      // Clockwise, as a drawn outline may come.
      {"clockwise rectangle",
       {{10, 10, 0}, {10, 90, 0}, {190, 90, 0}, {190, 10, 0}},
       180.0 * 80.0,
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KvDisplay::ReSetSpaceData(sheet.Handle());
    ModelView model;
    model.Square(-500, -500, 2500, 1500);
    model.Line(QyGePoint2d(-100, 750), QyGePoint2d(2100, 750));
    Place(model, c.clip);
    const RecordingDrawer drawer = Pools();
    EXPECT_NEAR(TriangleArea(drawer, 3), c.area, c.area * 1e-3);
    EXPECT_EQ(Segments(drawer, 3).size(), c.stretches);
  }
}

TEST_F(ViewportUnit, AViewportWithoutDisplayIsItsFrameAndIsPickedByIt) {
  // The display order of ordinary entities, which selection searches.
  sheet.Param().unitFlags = 0x20000;
  sheet.Builder()->ReInitOpt(7);
  sheet.Builder()->SetDisplayParam(&sheet.Param());
  sheet.Builder()->ViewPort(QyGePoint3d(0, 0, 0), QyGePoint3d(200, 100, 0), {}, nullptr, 1.0);
  std::set<long long> ids;
  KvDisplay::GetSSGetEntity(195, 40, 205, 60, sheet.Handle(), SpaceData::kGetCross, false, ids,
                            true, false);
  EXPECT_EQ(ids, std::set<long long>{7});
  // Inside the frame, away from it: nothing.
  KvDisplay::GetSSGetEntity(90, 40, 110, 60, sheet.Handle(), SpaceData::kGetCross, false, ids, true,
                            false);
  EXPECT_TRUE(ids.empty());
  const RecordingDrawer drawer = Pools();
  EXPECT_EQ(Segments(drawer, 7).size(), 4u);
  EXPECT_EQ(drawer.calls.size(), 1u);
}

}  // namespace
