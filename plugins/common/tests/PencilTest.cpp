// The pencil driven by injected clicks and moves in a started control: the strokes it makes,
// the moves it thins out, the tag they carry, the step a pick box of 0 keeps, the strokes too short
// to make a polyline, the preview's colour on the view and the saved strokes ezdxf reads.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbLayerTable.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/entities/QyDbPolyline.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "drawcore/commands/KvPanTool.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/control/tests/ControlTestSupport.h"
#include "platform/testing/PythonCheck.h"
#include "platform/ui/CDC.h"
#include "platform/ui/InputInjector.h"
#include "plugins/common/CPencilJig.h"
#include "plugins/common/KvStrokeTag.h"

namespace {

using namespace KV_PENCIL_NAMESPACE;

class Pencil : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    control = Make();
    ASSERT_NE(control, nullptr);
    database = KvDraw::GetDatabase(control);
    ASSERT_NE(database, nullptr);
    KvDraw::SetCurOcxHandle(control);
  }

  std::unique_ptr<InputInjector> Input() {
    auto input = std::make_unique<InputInjector>(control->GetDocument()->GetViewWindow(),
                                                 control->GetDocument()->GetCmdFace()->GetWindow());
    input->SetExhaustedHandler([](const char*) {});
    return input;
  }

  // The view shows the extents of a line 100 units long: a pixel is a fraction of a unit.
  void ShowSmallArea() {
    QyDbObjectPointer<QyDbBlockTableRecord> space(database->modelSpace(), QyDb::kForWrite);
    auto* line = new QyDbLine(QyGePoint3d(0, 0, 0), QyGePoint3d(100, 60, 0));
    ASSERT_EQ(space->appendAcDbEntity(line), Qycore::eOk);
    line->close();
    (void)space.close();
    KvPanTool::ZoomExtents(control->GetDocument());
  }

  // The model space's polylines' vertices, from left to right by their first vertex.
  std::vector<std::vector<QyGePoint2d>> Strokes() {
    std::vector<std::vector<QyGePoint2d>> strokes;
    QyDbObjectPointer<QyDbBlockTableRecord> space(database->modelSpace(), QyDb::kForRead);
    QyDbBlockTableRecordIterator* it = nullptr;
    space->newIterator(it);
    std::unique_ptr<QyDbBlockTableRecordIterator> walk(it);
    for (; !it->done(); it->step()) {
      QyDbObjectId id;
      it->getEntityId(id);
      QyDbObjectPointer<QyDbPolyline> polyline(id, QyDb::kForRead);
      if (polyline.openStatus() != Qycore::eOk) continue;
      EXPECT_EQ(polyline->layerId(), KvDraw::getKvDimLayerId(database));
      EXPECT_TRUE(KvStrokeTag::IsTagged(polyline.object())) << "strokes are tagged when made";
      std::vector<QyGePoint2d> points;
      for (unsigned i = 0; i < polyline->numVerts(); ++i) {
        QyGePoint2d at;
        polyline->getPointAt(i, at);
        points.push_back(at);
      }
      strokes.push_back(points);
    }
    std::sort(strokes.begin(), strokes.end(),
              [](const auto& a, const auto& b) { return a.at(0).x < b.at(0).x; });
    return strokes;
  }

  // A view pixel's drawing point.
  QyGePoint3d Doc(int x, int y) const { return KvDraw::ViewToDocCoord(control, CPoint(x, y)); }

  // The number of pixels of the colour in the control's view.
  int Count(COLORREF colour) {
    CDC* dc = control->GetDocument()->GetViewDC();
    int n = 0;
    for (int y = 0; y < 400; ++y)
      for (int x = 0; x < 600; ++x)
        if (dc->GetPixel(x, y) == colour) ++n;
    return n;
  }

  COcxDlg* control = nullptr;
  QyDbDatabase* database = nullptr;
};

void ExpectAt(const QyGePoint2d& got, const QyGePoint3d& want, double pixel) {
  EXPECT_NEAR(got.x, want.x, pixel);
  EXPECT_NEAR(got.y, want.y, pixel);
}

// A pick, three moves far apart and the closing pick where the cursor stands give three
// vertices; a second stroke follows until Esc. Moves closer than the pick box to the last
// point taken are left out.
TEST_F(Pencil, StrokesKeepTheAcceptedMovesAndDropTheClosingPick) {
  const double pixel = KvDraw::ViewLongToDocCoord(control, 1);
  const HCURSOR before = KvDraw::GetCursor(control);
  {
    auto input = Input();
    input->Move(100, 100).LClick(100, 100);
    input->Move(150, 120).Move(151, 121).Move(152, 120).Move(220, 180).Move(300, 150);
    input->LClick(300, 150);
    input->Move(400, 300).LClick(400, 300).Move(450, 300).Move(500, 250).LClick(500, 250);
    input->Esc();
    PencilCommand();
  }
  const auto strokes = Strokes();
  ASSERT_EQ(strokes.size(), 2u);
  ASSERT_EQ(strokes[0].size(), 3u);
  ExpectAt(strokes[0][0], Doc(150, 120), pixel);
  ExpectAt(strokes[0][1], Doc(220, 180), pixel);
  ExpectAt(strokes[0][2], Doc(300, 150), pixel);
  ASSERT_EQ(strokes[1].size(), 2u);
  ExpectAt(strokes[1][1], Doc(500, 250), pixel);
  EXPECT_EQ(KvDraw::GetCursor(control), before) << "the view's cursor comes back";
}

// With a pick box of 0 pixels the step stays 10 drawing units.
TEST_F(Pencil, APickBoxOfNoneKeepsTheStepOfTen) {
  ShowSmallArea();
  ASSERT_EQ(KvDraw::SetCursorPickRect(control, 0), 1);
  const double pixel = KvDraw::ViewLongToDocCoord(control, 1);
  // Moves 6 units apart: every second one is more than 10 from the last one taken.
  const int step = static_cast<int>(std::lround(6.0 / pixel));
  ASSERT_GE(step, 3) << "the view shows too much for the test";
  {
    auto input = Input();
    input->Move(50, 200).LClick(50, 200);
    for (int i = 1; i <= 4; ++i) input->Move(50 + i * step, 200);
    input->LClick(50 + 4 * step, 200).Esc();
    PencilCommand();
  }
  const auto strokes = Strokes();
  ASSERT_EQ(strokes.size(), 1u);
  ASSERT_EQ(strokes[0].size(), 2u);
  ExpectAt(strokes[0][0], Doc(50 + step, 200), pixel);
  ExpectAt(strokes[0][1], Doc(50 + 3 * step, 200), pixel);
}

// A stroke without a move, one of a single move, and Esc during a stroke make nothing.
TEST_F(Pencil, StrokesOfFewerThanTwoPointsAndCancelledOnesMakeNothing) {
  {
    auto input = Input();
    input->Move(100, 100).LClick(100, 100).LClick(100, 100);
    input->LClick(200, 200).Move(260, 240).LClick(260, 240);
    input->LClick(300, 300).Move(360, 300).Move(420, 300).Esc();
    PencilCommand();
  }
  EXPECT_TRUE(Strokes().empty());
  {
    auto input = Input();
    input->Esc();
    PencilCommand();
  }
  EXPECT_TRUE(Strokes().empty());
}

// The preview is black over a white view and white over any other.
TEST_F(Pencil, ThePreviewIsBlackOnWhiteAndWhiteOtherwise) {
  struct Case {
    COLORREF view, pen;
  };
  for (const Case& k :
       {Case{RGB(255, 255, 255), RGB(0, 0, 0)}, Case{RGB(0, 0, 0), RGB(255, 255, 255)},
        Case{RGB(33, 40, 48), RGB(255, 255, 255)}}) {
    SCOPED_TRACE(k.view);
    (void)KvDraw::SetViewColor(control, k.view, true);
    const int before = Count(k.pen);
    CPencilDynamicDraw preview(control);
    preview.m_points = {Doc(100, 200), Doc(400, 200), Doc(400, 300)};
    preview.Draw(control->GetDocument()->GetViewDC());
    EXPECT_GE(Count(k.pen) - before, 350);
  }
}

// Saved to DXF, a stroke is a three-vertex LWPOLYLINE on the dimension layer.
TEST_F(Pencil, EzdxfReadsTheStrokeOnTheDimensionLayer) {
  if (const std::string why = MissingForDrawings(); !why.empty()) GTEST_SKIP() << why;
  {
    auto input = Input();
    input->Move(100, 100).LClick(100, 100).Move(150, 120).Move(220, 180).Move(300, 150);
    input->LClick(300, 150).Esc();
    PencilCommand();
  }
  const std::string path = folder->File("pencil.dxf");
  ASSERT_EQ(KvDraw::SaveDwg(control, CString(path.c_str()), nullptr, 409, nullptr, nullptr), 1);
  const std::string script = folder->Write("read.py", R"PY(
import sys, ezdxf
d = ezdxf.readfile(sys.argv[1])
for e in d.modelspace().query('LWPOLYLINE'):
    print(e.dxf.layer, len(e), e.closed)
)PY");
  EXPECT_EQ(kvtest::CommandOutput("/usr/bin/python3 " + script + " " + path),
            "KvDimLayer 3 False\n");
}

}  // namespace
