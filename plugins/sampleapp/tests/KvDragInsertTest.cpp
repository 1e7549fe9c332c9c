// Placing with the mouse from injected input: a block reference of a block of the drawing at
// the picked point with its scale (tiny scales as 1) and its rotation (pi as 3.14159265); a
// missing block dragging nothing and Enter adding nothing; a block from a drawing file asked
// for its point and its rotation over a preview drawn at scale 1 when none is given; and an
// image mark's picked position.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/editor/QyEditor.h"
#include "cadapi/runtime/KvResbuf.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/text/QyDbBlockReference.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/control/tests/DrawCommandTestSupport.h"
#include "kernel/view/KvViewData.h"
#include "platform/ui/CDC.h"
#include "plugins/sampleapp/SampleAppRegistration.h"

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);

// A drawing with the block "BOX", a red square of side 100 from its base point, and no
// reference of it; argv 2 is a drawing of a red circle for a block read from a file.
constexpr const char* kDrawing = R"PY(
import sys, ezdxf
d = ezdxf.new('R2010')
box = d.blocks.new('BOX')
box.add_lwpolyline([(0, 0), (100, 0), (100, 100), (0, 100)], close=True,
                   dxfattribs={'color': 1})
d.modelspace().add_point((0, 0))
d.saveas(sys.argv[1])
)PY";

constexpr const char* kReader = R"PY(
for e in d.modelspace().query('INSERT'):
    print('INSERT', e.dxf.insert.x, e.dxf.insert.y, e.dxf.xscale, e.dxf.rotation)
)PY";

class DragInsert : public DrawCommandTest {
 protected:
  DragInsert() : DrawCommandTest(kReader) {}
  void SetUp() override {
    DrawCommandTest::SetUp();
    if (SetUpStopped()) return;
    sampleapp::RegisterAll();
    KvDraw::SetCurOcxHandle(control);
    ASSERT_TRUE(OpenMade(folder->Write("box.py", kDrawing), "box.dxf"));
    KvViewData* view = Doc()->ViewData();
    bool recomputed = false;
    view->ZoomW(QyGePoint3d(0, 0, 0), QyGePoint3d(view->GetVxlong(), view->GetVylong(), 0),
                recomputed);
  }
  void TearDown() override {
    sampleapp::UnregisterFunctions();
    DrawCommandTest::TearDown();
  }
  int References() {
    int n = 0;
    for (int i = 0; i < ModelSpaceEntities().length(); ++i) {
      QyDbObjectPointer<QyDbBlockReference> reference(ModelSpaceEntities()[i], QyDb::kForRead);
      n += reference.openStatus() == Qycore::eOk ? 1 : 0;
    }
    return n;
  }
  // The red pixels of the view's picture in the rows and columns from..to and two beyond.
  int RedIn(POINT from, POINT to) {
    CDC* dc = Doc()->GetViewDC();
    int n = 0;
    for (LONG y = std::min(from.y, to.y) - 2; y <= std::max(from.y, to.y) + 2; ++y)
      for (LONG x = std::min(from.x, to.x) - 2; x <= std::max(from.x, to.x) + 2; ++x)
        n += dc->GetPixel(x, y) == kRed ? 1 : 0;
    return n;
  }
};

// Scale 0.00005 is taken as 1, -2 stays; 90 degrees turn by 90 * 3.14159265 / 180, a little
// less than a quarter turn. The reference stands at the pick and its id is answered.
TEST_F(DragInsert, TheBlockReferenceIsAddedAtThePickWithItsScaleAndRotation) {
  // An integer for the scale is no scale.
  const struct {
    bool realScale;
    double scale;
    bool turned;
    double degrees;
    double wantScale;
    double wantRotation;
  } cases[] = {
      {true, 0.00005, false, 0, 1.0, 0.0},
      {true, -2, true, 90, -2.0, 90 * 3.14159265 / 180},
      {false, 3, true, -45, 1.0, -45 * 3.14159265 / 180},
  };
  ASSERT_LT(90 * 3.14159265 / 180, M_PI / 2);
  double x = 50;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scale);
    KvResbuf in, out;
    in.AddString(_T("BOX"));
    if (c.realScale) {
      in.AddDouble(c.scale);
    } else {
      in.AddLong(static_cast<int32_t>(c.scale));
    }
    if (c.turned) in.AddDouble(c.degrees);
    const QyGePoint3d at = Click(x += 40, 120);
    ASSERT_TRUE(Kv::CallCustomFunction(_T("sampleapp_DynInsertBlockRef"), &in, &out));
    int64_t id = 0;
    ASSERT_TRUE(out.AtObjectId(0, id));
    QyDbObjectId made;
    made.setFromOldId(id);
    QyDbObjectPointer<QyDbBlockReference> reference(made, QyDb::kForRead);
    ASSERT_EQ(reference.openStatus(), Qycore::eOk);
    EXPECT_TRUE(reference->position().isEqualTo(at));
    EXPECT_EQ(reference->scaleFactors().sx, c.wantScale);
    EXPECT_EQ(reference->scaleFactors().sz, c.wantScale);
    EXPECT_DOUBLE_EQ(reference->rotation(), c.wantRotation);
  }
  EXPECT_EQ(References(), 3);
}

// A block that is not there drags nothing; Enter, Esc and an empty name add nothing.
TEST_F(DragInsert, AMissingBlockOrAnEmptyAnswerAddsNothing) {
  KvResbuf missing, empty;
  missing.AddString(_T("NOSUCH"));
  empty.AddString(_T(""));
  Click(100, 100);
  const size_t queued = input->Remaining();
  EXPECT_FALSE(Kv::CallCustomFunction(_T("sampleapp_DynInsertBlockRef"), &missing, nullptr));
  EXPECT_FALSE(Kv::CallCustomFunction(_T("sampleapp_DynInsertBlockRef"), &empty, nullptr));
  EXPECT_EQ(input->Remaining(), queued) << "no input was asked for";
  input->RunToEnd();
  KvResbuf box;
  box.AddString(_T("BOX"));
  for (bool enter : {true, false}) {
    if (enter) {
      input->Enter();
    } else {
      input->Esc();
    }
    KvResbuf out;
    EXPECT_FALSE(Kv::CallCustomFunction(_T("sampleapp_DynInsertBlockRef"), &box, &out)) << enter;
    EXPECT_EQ(out.GetCount(), 0);
  }
  EXPECT_EQ(References(), 0);
}

// A block already in the drawing is used without reading the file (a wrong path still works);
// the preview shows at scale 1 when no scale is given; the second point turns it: straight
// above the insertion point is a quarter turn. Nothing is added.
TEST_F(DragInsert, ABlockIsPlacedOverAPreviewAndOnlyItsPointAndTurnAreAnswered) {
  KvResbuf in, out;
  in.AddString(CString(folder->File("none.dwg").c_str()));
  in.AddString(_T("BOX"));
  const POINT at = Pixel(100, 100);
  // The preview follows once the move has been drawn: a second move makes sure of that.
  input->Move(at.x + 1, at.y).Move(at.x, at.y);
  // The far corner of the square of side 100 shows at the cursor plus (100, 100); its near
  // edges lie under the cursor's cross hair.
  int cornerWhileAsked = -1, beyondWhileAsked = -1;
  input->Call([&] {
    cornerWhileAsked = RedIn(Pixel(190, 190), Pixel(200, 200));
    beyondWhileAsked = RedIn(Pixel(210, 210), Pixel(300, 300));
  });
  input->LClick(at.x, at.y);
  const QyGePoint3d up = Click(100, 180);
  ASSERT_TRUE(Kv::CallCustomFunction(_T("sampleapp_DynInsert"), &in, &out));
  ASSERT_EQ(out.GetCount(), 3);
  const QyGePoint3d picked = Drawing(at);
  EXPECT_DOUBLE_EQ(out.AtDouble(0), picked.x);
  EXPECT_DOUBLE_EQ(out.AtDouble(1), picked.y);
  EXPECT_NEAR(out.AtDouble(2), M_PI / 2, 1e-9) << up.x << " " << up.y;
  EXPECT_GT(cornerWhileAsked, 10) << "the preview is drawn at scale 1";
  EXPECT_EQ(beyondWhileAsked, 0);
  EXPECT_EQ(References(), 0);

  // A block that is not in the drawing from a file that is not there fails before any prompt.
  KvResbuf unknown;
  unknown.AddString(CString(folder->File("none.dwg").c_str()));
  unknown.AddString(_T("OTHER"));
  EXPECT_FALSE(Kv::CallCustomFunction(_T("sampleapp_DynInsert"), &unknown, nullptr));
  // Esc at either prompt answers nothing.
  for (int clicks : {0, 1}) {
    if (clicks == 1) Click(10, 10);
    input->Esc();
    KvResbuf none;
    EXPECT_FALSE(Kv::CallCustomFunction(_T("sampleapp_DynInsert"), &in, &none)) << clicks;
    EXPECT_EQ(none.GetCount(), 0);
  }
}

// The image mark follows the cursor and its picked position is answered, with device-context
// drawing switched off too; no image file, or Esc, answers nothing.
TEST_F(DragInsert, TheImageMarkAnswersThePickedPosition) {
  for (int32_t deviceContext : {1, 0}) {
    KvResbuf in, out;
    in.AddString(_T("mark.png"));
    in.AddDouble(2.0);
    in.AddLong(deviceContext);
    const QyGePoint3d at = Click(150, 80);
    ASSERT_TRUE(Kv::CallCustomFunction(_T("sampleapp_GetImageMarkPosition"), &in, &out));
    ASSERT_EQ(out.GetCount(), 2);
    EXPECT_DOUBLE_EQ(out.AtDouble(0), at.x);
    EXPECT_DOUBLE_EQ(out.AtDouble(1), at.y);
  }
  KvResbuf none, mark;
  EXPECT_FALSE(Kv::CallCustomFunction(_T("sampleapp_GetImageMarkPosition"), &none, nullptr));
  mark.AddString(_T("mark.png"));
  input->Esc();
  EXPECT_FALSE(Kv::CallCustomFunction(_T("sampleapp_GetImageMarkPosition"), &mark, nullptr));
  EXPECT_EQ(ModelSpaceEntities().length(), 1) << "the mark is never added";
}

}  // namespace
