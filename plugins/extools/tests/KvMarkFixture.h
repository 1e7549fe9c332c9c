#pragma once
// A started control with the express tools registered from the plug-in's objects, for the marks
// drawn by hand: the polylines the commands leave in the model space, read back with their
// vertices, bulges, layer and tags, and the view's pixels.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/entities/QyDbPolyline.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/control/tests/DrawCommandTestSupport.h"
#include "platform/ui/CDC.h"
#include "plugins/common/KvStrokeTag.h"
#include "plugins/extools/ExToolsRegistration.h"

// A polyline of the model space as the tests look at it.
struct Mark {
  QyDbObjectId id;
  std::vector<QyGePoint2d> points;
  std::vector<double> bulges;
  bool onDimensionLayer = false;
  bool tagged = false;
  bool alwaysShowsWeight = false;
};

class MarkTest : public DrawCommandTest {
 protected:
  MarkTest() : DrawCommandTest("") {}
  void SetUp() override {
    DrawCommandTest::SetUp();
    if (SetUpStopped()) return;
    extools::RegisterAll();
    (void)KvDraw::SetCurOcxHandle(control);
    database = KvDraw::GetDatabase(control);
    pixel = KvDraw::ViewLongToDocCoord(control, 1);
  }
  void TearDown() override {
    extools::UnregisterOnUnload();
    DrawCommandTest::TearDown();
  }

  // The model space's polylines in the order they were made.
  std::vector<Mark> Marks() {
    std::vector<Mark> marks;
    const QyArray<QyDbObjectId> ids = ModelSpaceEntities();
    for (int i = 0; i < ids.length(); ++i) {
      QyDbObjectPointer<QyDbPolyline> polyline(ids[i], QyDb::kForRead);
      if (polyline.openStatus() != Qycore::eOk) continue;
      Mark mark;
      mark.id = ids[i];
      for (unsigned v = 0; v < polyline->numVerts(); ++v) {
        QyGePoint2d at;
        double bulge = 0;
        (void)polyline->getPointAt(v, at);
        (void)polyline->getBulgeAt(v, bulge);
        mark.points.push_back(at);
        mark.bulges.push_back(bulge);
      }
      mark.onDimensionLayer = polyline->layerId() == KvDraw::getKvDimLayerId(database);
      mark.tagged = KvStrokeTag::IsTagged(polyline.object());
      mark.alwaysShowsWeight = polyline->isAlwaysShowLineWeight();
      marks.push_back(mark);
    }
    return marks;
  }

  // The drawing point of a view pixel, and the check that a vertex stands on it.
  QyGePoint3d At(int x, int y) { return Drawing(POINT{x, y}); }
  void ExpectAt(const QyGePoint2d& got, int x, int y) {
    const QyGePoint3d want = At(x, y);
    EXPECT_NEAR(got.x, want.x, pixel) << x << "," << y;
    EXPECT_NEAR(got.y, want.y, pixel) << x << "," << y;
  }

  // The pixels of the colour in the rectangle of the view's drawing buffer.
  int Count(COLORREF colour, const RECT& area = RECT{0, 0, 600, 400}) {
    CDC* dc = Doc()->GetViewDC();
    int n = 0;
    for (int y = area.top; y < area.bottom; ++y)
      for (int x = area.left; x < area.right; ++x)
        if ((dc->GetPixel(x, y) & 0xFFFFFF) == colour) ++n;
    return n;
  }

  QyDbDatabase* database = nullptr;
  double pixel = 1;
};
