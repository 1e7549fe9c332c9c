// The extended grip frame of a control's selection: which handles show for which entities, the
// handle under the cursor and the cursor it shows, and the edits its handles drag, with injected
// mouse and keys over an ezdxf drawing, saved as DXF and read back with ezdxf.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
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
#include "drawcore/commands/IntelliKvExGrip.h"
#include "drawcore/commands/IntelliSelect.h"
#include "drawcore/commands/IntelliSelectMessageCommand.h"
#include "drawcore/commands/KvExGripFunctions.h"
#include "drawcore/commands/KvExGripObject.h"
#include "drawcore/commands/KvExGripOpt.h"
#include "drawcore/commands/KvResourcesManager.h"
#include "drawcore/commands/ViewCursorManager.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/control/tests/ControlTestSupport.h"
#include "drawcore/core/IKvDrawCustomEventBase.h"
#include "drawcore/core/KvDrawData.h"
#include "cadapi/runtime/KvResbuf.h"
#include "kernel/desktop/KvTempDisplayObject.h"
#include "kernel/view/KvViewData.h"
#include "platform/testing/PythonCheck.h"
#include "platform/ui/CRecordingDC.h"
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

// The host's listener: the size of the list of every extended grip edit the control tells of.
class RecordingEvents : public IKvDrawCustomEventBase {
 public:
  bool OnCustomEvent(COcxDlg*, const CString& name, KvResbuf* arguments, CString&) override {
    // The control tells of other things too (repaints, view changes).
    if (name == CString(_T("Kv_ExGripEdit")))
      fired.push_back(arguments != nullptr ? arguments->GetCount() : -1);
    return true;
  }
  std::vector<int> fired;
};

struct Line {
  double sx, sy, ex, ey;
};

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
    KvDrawData::Get().customEventSink = nullptr;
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
  // The pixel a drawing point is drawn on, the nearest one, where a person would click it: the
  // pick finds thin entities only within a pixel, whatever scale the view's size gives.
  POINT Pixel(double x, double y) {
    const QyGePoint3d v = KvTempObjects::DrawingToClient(View(), QyGePoint3d(x, y, 0));
    return POINT{static_cast<LONG>(std::lround(v.x)), static_cast<LONG>(std::lround(v.y))};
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
    KvExGripObject* frame = Frame();
    if (frame == nullptr) {
      ADD_FAILURE() << "no frame round the selection";
      return ExGripHandle{};
    }
    for (const ExGripHandle& h : BuildExGripHandles(*frame))
      if (h.kind == kind) return h;
    ADD_FAILURE() << "no handle of kind " << kind;
    return ExGripHandle{};
  }
  POINT HandlePixel(int kind) { return Pixel(HandleDisplayPoint2d(View(), HandleOf(kind))); }

  IntelliKvExGrip* Handler() {
    return IntelliCmdDocDataContainer::Get().docData(Doc()->QyApDoc())->ExGrip();
  }
  // Clicks the handle and enters the point that puts its frame point at `q`: the handle shows
  // off its frame point by its offset.
  void DragHandleTo(int kind, const QyGePoint2d& q) {
    const ExGripHandle h = HandleOf(kind);
    const double pixel = View().VlongToDlong(1.0);
    const POINT at = HandlePixel(kind);
    char typed[96];
    std::snprintf(typed, sizeof typed, "%.17g,%.17g", q.x - h.offset.x * pixel,
                  q.y - h.offset.y * pixel);
    const std::string text(typed);
    input->Move(at.x, at.y).LClick(at.x, at.y).Text(std::wstring(text.begin(), text.end())).Enter();
    Pump();
  }
  // The first line of the saved drawing, the one from (0, 0) to (100, 50) at the start.
  Line SavedFirstLine() {
    const std::string out = folder->File("saved.dxf");
    EXPECT_NE(KvDraw::SaveDwg(control, CString(out.c_str()), nullptr, 409, nullptr, nullptr), 0);
    std::istringstream read(kvtest::CommandOutput("/usr/bin/python3 " + script + " read " + out));
    Line l{};
    read >> l.sx >> l.sy >> l.ex >> l.ey;
    EXPECT_FALSE(read.fail());
    return l;
  }

  std::string script;
  RecordingEvents events;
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
  ASSERT_NE(Frame(), nullptr);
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

// The frame draws its grey outline only round more than one handle, its side and centre boxes
// and its corner triangles in the handle colour, each triangle pointing away from the centre;
// the rotation handles show nothing.
TEST_F(ExGrip, TheFrameDrawsItsOutlineOnlyRoundMoreThanOneHandle) {
  Click(50, 25);
  const uint32_t colour = KvDrawData::Get().exGripColor;
  const POINT p0 = Pixel(0, 0);
  const POINT p1 = Pixel(0, 50);
  auto count = [colour](const std::vector<UiDrawRecord>& records, bool brush) {
    size_t n = 0;
    for (const UiDrawRecord& r : records) n += (brush ? r.brushColor : r.color) == colour ? 1 : 0;
    return n;
  };
  auto outlined = [&](const CRecordingDC& dc) {
    for (const UiDrawRecord& r : dc.RecordsOf(UiDrawRecord::kLine))
      if (r.x == p0.x && r.y == p0.y && r.x2 == p1.x && r.y2 == p1.y) return true;
    return false;
  };
  {
    CRecordingDC dc;
    Frame()->Draw(&dc);
    EXPECT_TRUE(outlined(dc));
    EXPECT_EQ(count(dc.RecordsOf(UiDrawRecord::kFillRect), false), 5u);
    const std::vector<UiDrawRecord> triangles = dc.RecordsOf(UiDrawRecord::kPolygon);
    EXPECT_EQ(count(triangles, true), 4u);
    // The top-right triangle, third in the list, points up and to the right.
    ASSERT_EQ(triangles.size(), 4u);
    const POINT at = HandlePixel(ExGripHandle::kTopRight);
    EXPECT_GT(triangles[1].points[0].x, at.x);
    EXPECT_LT(triangles[1].points[0].y, at.y);
  }
  KvDraw::EnableExGrip(ExGripHandle::kCentre);
  CRecordingDC dc;
  Frame()->Draw(&dc);
  EXPECT_FALSE(outlined(dc));
  EXPECT_EQ(count(dc.RecordsOf(UiDrawRecord::kFillRect), false), 1u);
  EXPECT_TRUE(dc.RecordsOf(UiDrawRecord::kPolygon).empty());
}

// A plain grip stretch of a framed entity leaves the frame to be recomputed at the command's
// end, round the stretched entity.
TEST_F(ExGrip, APlainGripStretchRecomputesTheFrame) {
  KvDraw::EnableGripPoint(control, 1);
  Click(50, 25);
  const POINT end = Pixel(100, 50);
  input->Move(end.x, end.y).LClick(end.x, end.y).Text(L"120,60").Enter();
  Pump();
  const ExGripCorners& c = Frame()->Corners();
  EXPECT_NEAR(c[2].x, 120.0, 1e-9);
  EXPECT_NEAR(c[2].y, 60.0, 1e-9);
  EXPECT_FALSE(Frame()->IsDirty());
}

// The cursor tells what the hovered handle does by the handle's angle about the centre: the
// right side of an axis-aligned frame lies at 0 degrees, a stretch sideways; the top-right
// rotation handle of a square frame at 45 degrees. Leaving the handles gives the cursor back.
TEST_F(ExGrip, TheCursorFollowsTheHoveredHandle) {
  KvResourcesManager* resources = KvDrawData::Get().resourcesManager;
  ViewCursorManager* cursors = ViewCursorManager::Of(Doc());
  ASSERT_NE(cursors, nullptr);
  const HCURSOR before = cursors->CurrentCursor();
  const struct {
    const char* name;
    QyGePoint2d select;
    int kind;
    int cursor;
  } cases[] = {
      {"the right side of a wide frame", {50, 25}, ExGripHandle::kRightSide, 24},
      {"the top-right rotation of a square frame", {220, 20}, ExGripHandle::kRotateTopRight, 19},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    KvExGripOpt(Doc()).RemoveAll();
    Click(c.select.x, c.select.y);
    ASSERT_EQ(Frame()->Entities().size(), 1u);
    const POINT at = HandlePixel(c.kind);
    input->Move(at.x, at.y);
    Pump();
    ASSERT_TRUE(Handler()->HasHoverFocus());
    EXPECT_EQ(Handler()->HoverCursorKind(), c.cursor);
    if (resources != nullptr) {
      EXPECT_EQ(cursors->CurrentCursor(), resources->GetResource(c.cursor));
    }
    // Inside the frame, off every handle.
    const POINT inside = Pixel(c.select.x + 15, c.select.y - 3);
    input->Move(inside.x, inside.y);
    Pump();
    EXPECT_FALSE(Handler()->HasHoverFocus());
    EXPECT_EQ(cursors->CurrentCursor(), before != nullptr ? before : cursors->DefaultCursor());
  }
}

// A dragged handle transforms the selection as it says and tells the host once; a corner scale
// whose point lies on the fixed corner's column stands for no transform and changes nothing, so
// nothing is told either.
TEST_F(ExGrip, ADraggedHandleTransformsTheSelection) {
  const struct {
    const char* name;
    int kind;
    QyGePoint2d to;
    Line expected;
  } cases[] = {
      // 40 left of and 40 below the top-right corner: the smaller of 40/100 and 40/50 about it.
      {"a corner scales about the opposite one",
       ExGripHandle::kBottomLeft,
       {60, 10},
       {60, 30, 100, 50}},
      // A box between the corner and the point taller than the frame's proportions: the frame
      // fits it by its height, 30/50.
      {"a corner fitted by height", ExGripHandle::kBottomLeft, {10, 20}, {40, 20, 100, 50}},
      {"a degenerate corner scale", ExGripHandle::kBottomLeft, {100, 10}, {0, 0, 100, 50}},
      // Past the bottom edge, yet no mirror: the height is 20/50 of what it was.
      {"the top side past the bottom edge", ExGripHandle::kTopSide, {50, -20}, {0, 0, 100, 20}},
      {"the centre moves", ExGripHandle::kCentre, {80, 45}, {30, 20, 130, 70}},
  };
  KvDrawData::Get().customEventSink = &events;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    events.fired.clear();
    KvExGripOpt(Doc()).RemoveAll();
    Click(50, 25);
    ASSERT_EQ(Frame()->Entities(), (std::set<QyDbObjectId>{lines[0]}));
    DragHandleTo(c.kind, c.to);
    const Line l = SavedFirstLine();
    EXPECT_NEAR(l.sx, c.expected.sx, 1e-9);
    EXPECT_NEAR(l.sy, c.expected.sy, 1e-9);
    EXPECT_NEAR(l.ex, c.expected.ex, 1e-9);
    EXPECT_NEAR(l.ey, c.expected.ey, 1e-9);
    const bool changed = c.expected.sx != 0 || c.expected.ey != 50;
    if (changed) {
      // The handle's frame point, the point entered and the one entity.
      EXPECT_EQ(events.fired, (std::vector<int>{3}));
    } else {
      EXPECT_TRUE(events.fired.empty());
    }
    // Back to the drawing as it was read for the next case.
    if (changed) {
      QyDbObjectPointer<QyDbLine> line(lines[0], QyDb::kForWrite);
      line->setStartPoint(QyGePoint3d(0, 0, 0));
      line->setEndPoint(QyGePoint3d(100, 50, 0));
    }
  }
}

// A rotation keeps the frame turned with the selection, and a corner then scales in the turned
// frame's own axes about the opposite corner.
TEST_F(ExGrip, ACornerScalesInTheAxesOfARotatedFrame) {
  Click(50, 25);
  const double a = std::numbers::pi / 6;
  auto turned = [a](double x, double y) {
    return QyGePoint2d(x * std::cos(a) - y * std::sin(a), x * std::sin(a) + y * std::cos(a));
  };
  // The top-right corner turned 30 degrees about the centre (50, 25).
  const QyGePoint2d t = turned(50, 25);
  DragHandleTo(ExGripHandle::kRotateTopRight, QyGePoint2d(50 + t.x, 25 + t.y));
  const ExGripCorners& c = Frame()->Corners();
  EXPECT_NEAR(std::atan2(c[3].y - c[0].y, c[3].x - c[0].x), a, 1e-9);
  const QyGePoint2d f(c[2].x, c[2].y);
  EXPECT_NEAR(f.x, 50 + t.x, 1e-9);
  EXPECT_NEAR(f.y, 25 + t.y, 1e-9);
  const QyGePoint2d start(50 + turned(-50, -25).x, 25 + turned(-50, -25).y);
  // 40 left of and below the fixed corner in the frame's axes.
  const QyGePoint2d back = turned(-40, -40);
  DragHandleTo(ExGripHandle::kBottomLeft, QyGePoint2d(f.x + back.x, f.y + back.y));
  const Line l = SavedFirstLine();
  EXPECT_NEAR(l.sx, f.x + 0.4 * (start.x - f.x), 1e-9);
  EXPECT_NEAR(l.sy, f.y + 0.4 * (start.y - f.y), 1e-9);
  EXPECT_NEAR(l.ex, f.x, 1e-9);
  EXPECT_NEAR(l.ey, f.y, 1e-9);
}

}  // namespace
