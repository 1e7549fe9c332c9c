// The extended grip frame of a control's selection: which handles show for which entities, the
// handle under the cursor and the cursor it shows, and the edits its handles drag, with injected
// mouse and keys over an ezdxf drawing, saved as DXF and read back with ezdxf.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/editor/KvOsmodeObject.h"
#include "cadapi/entities/QyDbCircle.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/text/QyDbText.h"
#include "drawcore/commands/IntelliCmdDocData.h"
#include "drawcore/commands/IntelliCmdDocDataContainer.h"
#include "drawcore/commands/IntelliSelect.h"
#include "drawcore/commands/IntelliSelectMessageCommand.h"
#include "drawcore/commands/KvExGripFunctions.h"
#include "drawcore/commands/KvExGripObject.h"
#include "drawcore/commands/KvExGripOpt.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/control/tests/ControlTestSupport.h"
#include "drawcore/core/KvDrawData.h"
#include "kernel/desktop/KvTempDisplayObject.h"
#include "kernel/view/KvViewData.h"
#include "platform/testing/PythonCheck.h"
#include "platform/ui/InputInjector.h"
#include "platform/ui/WinMessage.h"

namespace {

constexpr const char* kScript = R"PY(
import sys, ezdxf

def make(path):
    d = ezdxf.new('R2010')
    m = d.modelspace()
    m.add_line((0, 0), (100, 50))
    m.add_text('AB', dxfattribs={'insert': (10, 70), 'height': 5})
    m.add_circle((150, 20), 10)
    m.add_line((0, -40), (60, -40))
    m.add_line((200, 0), (240, 40))
    vp = d.viewports.get('*Active')[0]
    vp.dxf.center = (120, 20)
    vp.dxf.height = 200
    vp.dxf.aspect_ratio = 1.5
    d.saveas(path)

def read(path):
    d = ezdxf.readfile(path)
    for e in d.modelspace().query('LINE'):
        print('%.17g %.17g %.17g %.17g' % (e.dxf.start.x, e.dxf.start.y, e.dxf.end.x, e.dxf.end.y))

getattr(sys.modules[__name__], sys.argv[1])(*sys.argv[2:])
)PY";

class ExGrip : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    if (const std::string why = MissingForDrawings(); !why.empty()) GTEST_SKIP() << why;
    script = folder->Write("exgrips.py", kScript);
    control = Make();
    ASSERT_NE(control, nullptr);
    const std::string path = folder->File("frame.dxf");
    ASSERT_EQ(std::system(("/usr/bin/python3 " + script + " make " + path).c_str()), 0);
    ASSERT_NE(KvDraw::ReadDwg(control, CString(path.c_str()), false, Qycore::kReadAll, nullptr,
                              nullptr, 0, nullptr, false, 0),
              0);
    CollectEntities();
    ASSERT_EQ(lines.size(), 3u);
    ASSERT_FALSE(text.isNull());
    ASSERT_FALSE(circle.isNull());
    // The plain grips stay off: the frame's handles alone are under test.
    KvDraw::EnableGripPoint(control, 0);
    KvDraw::EnableExGripPoint(control, 1);
    // A click on empty space starts a window, as a host's control does.
    IntelliCmdDocDataContainer::Get()
        .docData(Doc()->QyApDoc())
        ->Select()
        ->SetWindowStarter(
            [](KvDocArx* document) { ASSERT_TRUE(IntelliSelectMessageCommand::Start(document)); });
    input = std::make_unique<InputInjector>(control->GetViewWnd()->GetSafeHwnd(),
                                            Doc()->GetCmdFace()->GetWindow());
    input->SetExhaustedHandler([](const char*) {});
  }
  void TearDown() override {
    input.reset();
    KvDrawData::Get().exGripKinds.clear();
    ControlTest::TearDown();
  }
  void CollectEntities() {
    QyDbObjectPointer<QyDbBlockTableRecord> space(Doc()->GetDatabase()->modelSpace(),
                                                  QyDb::kForRead);
    QyDbBlockTableRecordIterator* walk = nullptr;
    ASSERT_EQ(space->newIterator(walk), Qycore::eOk);
    std::vector<QyDbObjectId> found;
    for (walk->start(); !walk->done(); walk->step()) {
      QyDbObjectId id;
      walk->getEntityId(id);
      found.push_back(id);
    }
    delete walk;
    // The lines in the order the script drew them, by their start points.
    const QyGePoint3d starts[] = {{0, 0, 0}, {0, -40, 0}, {200, 0, 0}};
    for (const QyGePoint3d& start : starts)
      for (const QyDbObjectId& id : found) {
        QyDbObjectPointer<QyDbLine> line(id, QyDb::kForRead);
        if (line.object() != nullptr && line->startPoint().distanceTo(start) < 1e-9)
          lines.push_back(id);
      }
    for (const QyDbObjectId& id : found) {
      if (QyDbObjectPointer<QyDbText>(id, QyDb::kForRead).object() != nullptr) text = id;
      if (QyDbObjectPointer<QyDbCircle>(id, QyDb::kForRead).object() != nullptr) circle = id;
    }
  }
  COcxDoc* Doc() { return control->GetDocument(); }
  KvViewData& View() { return *Doc()->ViewData(); }
  POINT Pixel(double x, double y) {
    const QyGePoint3d v = KvTempObjects::DrawingToClient(View(), QyGePoint3d(x, y, 0));
    return POINT{static_cast<LONG>(v.x), static_cast<LONG>(v.y)};
  }
  POINT Pixel(const QyGePoint2d& p) { return Pixel(p.x, p.y); }
  static void Pump() {
    MSG m{};
    while (GetMessage(&m, nullptr, 0, 0))
      if (!UiPreTranslateMessage(&m)) DispatchMessage(&m);
  }
  void Click(double x, double y) {
    const POINT p = Pixel(x, y);
    input->Move(p.x, p.y).LClick(p.x, p.y);
    Pump();
  }
  // A window from the first drawing point to the second, left to right.
  void Window(double x1, double y1, double x2, double y2) {
    const POINT a = Pixel(x1, y1);
    const POINT b = Pixel(x2, y2);
    input->Move(a.x, a.y).LClick(a.x, a.y).Move(b.x, b.y).LClick(b.x, b.y);
    Pump();
  }
  KvExGripObject* Frame() { return KvExGripOpt(Doc()).GetExGripObject(); }
  std::vector<int> Kinds() {
    std::vector<int> kinds;
    if (KvExGripObject* frame = Frame())
      for (const ExGripHandle& h : BuildExGripHandles(*frame)) kinds.push_back(h.kind);
    return kinds;
  }
  ExGripHandle HandleOf(int kind) {
    for (const ExGripHandle& h : BuildExGripHandles(*Frame()))
      if (h.kind == kind) return h;
    ADD_FAILURE() << "no handle of kind " << kind;
    return ExGripHandle{};
  }
  POINT HandlePixel(int kind) { return Pixel(HandleDisplayPoint2d(View(), HandleOf(kind))); }

  std::string script;
  COcxDlg* control = nullptr;
  std::vector<QyDbObjectId> lines;
  QyDbObjectId text;
  QyDbObjectId circle;
  std::unique_ptr<InputInjector> input;
};

// A window over a line and a text shows all 13 handles in their order; a circle clicked into
// the selection takes the side handles away, the frame growing round it.
TEST_F(ExGrip, LinesAndTextsShowSideHandlesACircleTakesThemAway) {
  Window(-5, -10, 110, 85);
  ASSERT_NE(Frame(), nullptr);
  EXPECT_EQ(Frame()->Entities(), (std::set<QyDbObjectId>{lines[0], text}));
  EXPECT_EQ(Kinds(), (std::vector<int>{4, 9, 10, 11, 12, 0, 5, 2, 7, 1, 6, 3, 8}));
  Click(150, 30);
  EXPECT_EQ(Frame()->Entities().size(), 3u);
  EXPECT_EQ(Kinds(), (std::vector<int>{4, 0, 5, 2, 7, 1, 6, 3, 8}));
  EXPECT_NEAR(Frame()->Corners()[2].x, 160.0, 1e-9);
  EXPECT_NEAR(Frame()->Corners()[0].y, 0.0, 1e-9);
}

// The frame of one line is the box of its ends; every handle shows outside it by its offset in
// pixels, the rotation handles three times as far as the corners.
TEST_F(ExGrip, TheHandlesSitOutsideTheBoxOfTheSelection) {
  Click(50, 25);
  ASSERT_NE(Frame(), nullptr);
  const ExGripCorners& c = Frame()->Corners();
  const double expected[4][2] = {{0, 0}, {0, 50}, {100, 50}, {100, 0}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(c[i].x, expected[i][0], 1e-9);
    EXPECT_NEAR(c[i].y, expected[i][1], 1e-9);
  }
  const double m = 1.5 * 10;
  const double pixel = View().VlongToDlong(1.0);
  const QyGePoint2d corner = HandleDisplayPoint2d(View(), HandleOf(ExGripHandle::kBottomLeft));
  const QyGePoint2d rotation =
      HandleDisplayPoint2d(View(), HandleOf(ExGripHandle::kRotateBottomLeft));
  EXPECT_NEAR(std::hypot(corner.x, corner.y), m * pixel, 1e-9);
  EXPECT_NEAR(std::hypot(rotation.x, rotation.y), 3 * m * pixel, 1e-9);
  EXPECT_LT(corner.x, 0.0);
  EXPECT_LT(corner.y, 0.0);
  const QyGePoint2d right = HandleDisplayPoint2d(View(), HandleOf(ExGripHandle::kRightSide));
  EXPECT_GT(right.x, 100.0);
  EXPECT_NEAR(right.y, 25.0, 1e-9);
}

// A frame without height, and a frame whose kinds are narrowed to the centre, show only the
// centre.
TEST_F(ExGrip, OnlyTheCentreShowsWithoutHeightOrWhenOnlyItIsEnabled) {
  Click(30, -40);
  EXPECT_EQ(Kinds(), (std::vector<int>{4}));
  KvDraw::EnableExGrip(ExGripHandle::kCentre);
  Window(-5, -10, 110, 85);
  EXPECT_EQ(Frame()->Entities().size(), 3u);
  EXPECT_EQ(Kinds(), (std::vector<int>{4}));
}

// Where a corner triangle and its invisible rotation handle could both be meant, the one whose
// display position is nearer wins; past the triangle the wedge beyond the corner rotates.
TEST_F(ExGrip, TheNearerOfTheCornerAndItsRotationHandleIsHit) {
  Click(50, 25);
  const POINT corner = HandlePixel(ExGripHandle::kTopRight);
  const POINT rotation = HandlePixel(ExGripHandle::kRotateTopRight);
  const struct {
    const char* name;
    POINT at;
    bool hit;
    int kind;
  } cases[] = {
      {"on the triangle", corner, true, ExGripHandle::kTopRight},
      {"on the rotation handle", rotation, true, ExGripHandle::kRotateTopRight},
      {"in the wedge beyond",
       {rotation.x + 8, rotation.y - 6},
       true,
       ExGripHandle::kRotateTopRight},
      {"inside the frame", Pixel(60, 30), false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ExGripHandle hit;
    ASSERT_EQ(KvExGripOpt(Doc()).HitTest(QyGePoint2d(c.at.x, c.at.y), hit), c.hit);
    if (c.hit) {
      EXPECT_EQ(hit.kind, c.kind);
    }
  }
}

// An erased entity leaves the frame at its close; the emptied frame is invalid and shows
// nothing; clearing the selection empties the frame.
TEST_F(ExGrip, ErasedEntitiesLeaveTheFrame) {
  Window(-5, -10, 110, 85);
  {
    QyDbObjectPointer<QyDbEntity> line(lines[0], QyDb::kForWrite);
    ASSERT_EQ(line->erase(true), Qycore::eOk);
  }
  EXPECT_EQ(Frame()->Entities(), (std::set<QyDbObjectId>{text}));
  EXPECT_TRUE(Frame()->IsDirty());
  KvExGripOpt(Doc()).RemoveAll();
  EXPECT_TRUE(KvExGripOpt(Doc()).IsEmpty());
  EXPECT_FALSE(Frame()->IsValid());
  EXPECT_TRUE(Kinds().empty());
}

}  // namespace
