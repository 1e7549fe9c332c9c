// The view operations of the zoom and pan commands, which only the desktop family declares.
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "cadapi/database/QyDbViewTable.h"
#include "cadapi/database/tests/ViewTableTestSupport.h"
#include "kernel/desktop/KvViewDataServices.h"
#include "kernel/view/KvViewData.h"

namespace {

using Imp = QyDbAbstractViewTableRecordImp;

// Zoom and pan on the active viewport record shown in a fresh 200 by 100 view (20 drawing
// units per view unit around the origin).
class ViewRecordOperations : public ViewRecordInDatabase {
 protected:
  template <typename Operation>
  void Run(bool withView, Operation operation) {
    view = std::make_unique<KvViewData>(nullptr, false, 200, 100, nullptr, nullptr);
    QyDbViewportTableRecord* record = nullptr;
    ASSERT_EQ(Kv::OpenObjectAs(ActiveId(), QyDb::kForWrite, false, record), Qycore::eOk);
    imp = record->viewImp();
    imp->SetLayoutViewport(withView ? view.get() : nullptr);
    imp->SetIsUpDisplay(true);
    before = view->GetMatLToW();
    operation(*imp);
    // The view was changed directly: nothing is left for the close to push.
    EXPECT_FALSE(imp->IsUpDisplay());
    imp->SetLayoutViewport(nullptr);
    record->close();
  }
  // Record and view both show the window of this centre and width.
  // A window finer than a logic unit is worked out through the old view and keeps its
  // rounding.
  void ExpectShown(double centreX, double centreY, double width) {
    const double near = width < 1e-6 ? 1e-2 : 1e-6;
    EXPECT_NEAR(imp->m_center.x / width, centreX / width, near);
    EXPECT_NEAR(imp->m_center.y / width, centreY / width, near);
    EXPECT_NEAR(imp->m_width / width, 1.0, near);
    EXPECT_NEAR(imp->m_height / width, 0.5, near);
    const QyGePoint2d middle = view->VToD(QyGePoint2d(100, 50));
    EXPECT_NEAR(middle.x / width, centreX / width, near);
    EXPECT_NEAR(view->VlongToDlong(200) / width, 1.0, near);
  }
  std::unique_ptr<KvViewData> view;
  Imp* imp = nullptr;
  QyGeMatrix3d before;
};

TEST_F(ViewRecordOperations, ZoomsShowTheScaledWindowOrRefuseAndKeepTheView) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    bool absolute, withBase;
    double scale;
    int result;
    bool done;
    double centreX, width;
  } cases[] = {
      // Zoom: `scale` view units per drawing unit.
      {false, false, 0.1, 0, true, 0, 2000},
      {false, true, 1.0, 0, true, 95, 200},  // the base point keeps its place on screen
      {false, false, 1e-9, 16, false, 0, 4000},
      {false, false, 1e12, 32, false, 0, 4000},
      {false, false, -1.0, 32, false, 0, 4000},
      {false, false, nan, 32, false, 0, 4000},
      // Absolute: the window scaled by `scale`, and shown even past the logic square.
      {true, false, 2.0, 0, true, 0, 8000},
      {true, true, 0.5, 0, true, 50, 2000},
      {true, false, 1e-12, 32, true, 0, 4e-9},
      {true, false, 1e6, 16, true, 0, 4e9},
      {true, false, 0.0, 32, false, 0, 4000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.absolute << " " << c.scale);
    Run(true, [&](Imp& record) {
      QyGePoint2d base(100, 0);
      bool done = !c.done;
      const int result = c.absolute
                             ? record.ZoomAbsolute(c.scale, c.withBase ? &base : nullptr, done)
                             : record.Zoom(c.scale, c.withBase ? &base : nullptr, done);
      EXPECT_EQ(result, c.result);
      EXPECT_EQ(done, c.done);
      if (c.done) {
        ExpectShown(c.centreX, 0, c.width);
      } else {
        EXPECT_TRUE(view->GetMatLToW() == before);
      }
    });
  }
}

TEST_F(ViewRecordOperations, PanMovesThePictureUpToTheEdgeOfWhatTheViewCanShow) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double dx, dy;
    bool result;
    uint32_t flags;
    double centreX, centreY;
  } cases[] = {
      {10, 0, true, 0u, -200, 0},
      {0, -5, true, 0u, 0, 100},
      {1e9, 5, true, KvViewDataServices::kPanHeldPositiveX, 0, -100},
      {nan, 0, false, 0u, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dx);
    Run(true, [&](Imp& record) {
      uint32_t flags = 0xffu;
      bool done = !c.result;
      EXPECT_EQ(record.Pan(c.dx, c.dy, flags, true, nullptr, done), c.result);
      EXPECT_EQ(done, c.result);
      EXPECT_EQ(flags, c.flags);
      if (c.result) {
        ExpectShown(c.centreX, c.centreY, 4000);
      } else {
        EXPECT_TRUE(view->GetMatLToW() == before);
      }
    });
  }
  // Without a view there is nothing to change.
  Run(false, [&](Imp& record) {
    bool done = true;
    uint32_t flags = 0u;
    EXPECT_FALSE(record.Pan(10, 0, flags, false, nullptr, done));
    EXPECT_FALSE(done);
    done = true;
    EXPECT_EQ(record.Zoom(2.0, nullptr, done), 0);
    EXPECT_FALSE(done);
    EXPECT_EQ(record.ZoomAbsolute(2.0, nullptr, done), 0);
    EXPECT_FALSE(done);
  });
}

}  // namespace
