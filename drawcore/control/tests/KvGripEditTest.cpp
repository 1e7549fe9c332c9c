// Grips of a drawing read into a control: which entities get them, the grip under a click, and
// the drag of picked grips with injected mouse and keys, the result saved as DXF and read back
// with ezdxf.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "base/core/KvBaseDll.h"
#include "cadapi/database/KvArxGuards.h"
#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/dimension/QyDb2LineAngularDimension.h"
#include "cadapi/dimension/QyDbRotatedDimension.h"
#include "cadapi/editor/KvOsmodeObject.h"
#include "cadapi/editor/QyApDocManager.h"
#include "cadapi/editor/QyEditor.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/runtime/ArxData.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/text/QyDbBlockReference.h"
#include "drawcore/commands/IntelliCmdDocData.h"
#include "drawcore/commands/IntelliCmdDocDataContainer.h"
#include "drawcore/commands/IntelliGridEdit.h"
#include "drawcore/commands/KvGripEditDispEntity.h"
#include "drawcore/commands/KvGripEditFocusObject.h"
#include "drawcore/commands/KvGripObject.h"
#include "drawcore/commands/KvGripOpt.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/control/tests/ControlTestSupport.h"
#include "drawcore/core/KvDrawData.h"
#include "drawcore/core/KvDrawServices.h"
#include "kernel/desktop/KvCursorPosPrecisionMag.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/view/KvViewData.h"
#include "platform/testing/PythonCheck.h"
#include "platform/ui/InputInjector.h"
#include "platform/ui/WinMessage.h"

namespace {

constexpr const char* kScript = R"PY(
import sys, ezdxf

def make(path):
    d = ezdxf.new('R2010')
    d.appids.new('KvDisableEditing')
    d.layers.add('LOCKED').lock()
    m = d.modelspace()
    m.add_line((0, 0), (50, 50))
    m.add_line((50, 50), (100, 0))
    m.add_line((10, 80), (30, 80), dxfattribs={'layer': 'LOCKED'})
    m.add_line((60, 80), (90, 80)).set_xdata('KvDisableEditing', [(1071, 1)])
    b = d.blocks.new('TAG')
    b.add_circle((0, 0), 3)
    b.add_attdef('NAME', (0, -6), dxfattribs={'height': 2})
    m.add_blockref('TAG', (20, 20)).add_auto_attribs({'NAME': 'A1'})
    vp = d.viewports.get('*Active')[0]
    vp.dxf.center = (50, 40)
    vp.dxf.height = 120
    vp.dxf.aspect_ratio = 1.5
    d.saveas(path)

def read(path):
    d = ezdxf.readfile(path)
    for e in d.modelspace().query('LINE'):
        print(e.dxf.start.x, e.dxf.start.y, e.dxf.start.z, e.dxf.end.x, e.dxf.end.y, e.dxf.end.z)
    for e in d.modelspace().query('INSERT'):
        print('INSERT', e.dxf.insert.x, e.dxf.insert.y, [a.dxf.insert.y for a in e.attribs])
    print('ATTRIBS', sum(1 for e in d.entitydb.values() if e.dxftype() == 'ATTRIB'))

getattr(sys.modules[__name__], sys.argv[1])(*sys.argv[2:])
)PY";

struct Line {
  double sx, sy, sz, ex, ey, ez;
};

// Every grip-edit event the editor fires, in order.
class GripEvents : public QyEditorReactor {
 public:
  void gripEditEnded(QyDbDatabase*, QyDbObjectId entity, int data) override {
    ended.push_back({entity, data});
  }
  void gripEditCancelled(QyDbDatabase*, QyDbObjectId entity, int data) override {
    cancelled.push_back({entity, data});
  }
  std::vector<std::pair<QyDbObjectId, int>> ended, cancelled;
};

// A flashing service that flashes nothing and keeps what it was asked.
class RecordingFlash : public KvFlashService {
 public:
  bool IsFlashing(KvDocBase*, const QyDbObjectId& entity) override {
    asked.insert(entity);
    return false;
  }
  std::set<QyDbObjectId> asked;
};

class GripEdit : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    if (const std::string why = MissingForDrawings(); !why.empty()) GTEST_SKIP() << why;
    script = folder->Write("grips.py", kScript);
    control = Make();
    ASSERT_NE(control, nullptr);
    const std::string path = folder->File("lines.dxf");
    ASSERT_EQ(std::system(("/usr/bin/python3 " + script + " make " + path).c_str()), 0);
    ASSERT_NE(KvDraw::ReadDwg(control, CString(path.c_str()), false, Qycore::kReadAll, nullptr,
                              nullptr, 0, nullptr, false, 0),
              0);
    CollectLines();
    ASSERT_EQ(lines.size(), 4u);
    Kv::qyedEditor()->addReactor(&events);
    input = std::make_unique<InputInjector>(control->GetViewWnd()->GetSafeHwnd(),
                                            Doc()->GetCmdFace()->GetWindow());
    input->SetExhaustedHandler([](const char*) {});
  }
  void TearDown() override {
    input.reset();
    if (control != nullptr) Kv::qyedEditor()->removeReactor(&events);
    KvDrawData::Get().customEditControl = false;
    ControlTest::TearDown();
  }
  void CollectLines() {
    QyDbObjectPointer<QyDbBlockTableRecord> space(Doc()->GetDatabase()->modelSpace(),
                                                  QyDb::kForRead);
    QyDbBlockTableRecordIterator* walk = nullptr;
    std::vector<QyDbObjectId> found;
    ASSERT_EQ(space->newIterator(walk), Qycore::eOk);
    for (walk->start(); !walk->done(); walk->step()) {
      QyDbObjectId id;
      walk->getEntityId(id);
      found.push_back(id);
      QyDbObjectPointer<QyDbBlockReference> reference(id, QyDb::kForRead);
      if (reference.object() != nullptr) block = id;
    }
    delete walk;
    // In the order the script drew them, by their start points.
    const QyGePoint3d starts[] = {{0, 0, 0}, {50, 50, 0}, {10, 80, 0}, {60, 80, 0}};
    for (const QyGePoint3d& start : starts)
      for (const QyDbObjectId& id : found) {
        QyDbObjectPointer<QyDbLine> line(id, QyDb::kForRead);
        if (line.object() != nullptr && line->startPoint().distanceTo(start) < 1e-9)
          lines.push_back(id);
      }
  }
  COcxDoc* Doc() { return control->GetDocument(); }
  IntelliGridEdit* Handler() {
    return IntelliCmdDocDataContainer::Get().docData(Doc()->QyApDoc())->GridEdit();
  }
  POINT Pixel(double x, double y) {
    const QyGePoint3d v = KvTempObjects::DrawingToClient(*Doc()->ViewData(), QyGePoint3d(x, y, 0));
    return POINT{static_cast<LONG>(v.x), static_cast<LONG>(v.y)};
  }
  size_t GripCount() {
    return KvTempDisplayObjectControl::Get(Doc()->DisplayHandle(), &KvGripObject::classKvGripObject)
        .size();
  }
  static void Pump() {
    MSG m{};
    while (GetMessage(&m, nullptr, 0, 0))
      if (!UiPreTranslateMessage(&m)) DispatchMessage(&m);
  }
  std::vector<Line> SavedLines(int* attributes = nullptr) {
    const std::string out = folder->File("saved.dxf");
    EXPECT_NE(KvDraw::SaveDwg(control, CString(out.c_str()), nullptr, 409, nullptr, nullptr), 0);
    std::istringstream text(kvtest::CommandOutput("/usr/bin/python3 " + script + " read " + out));
    std::vector<Line> result;
    std::string word;
    while (text >> word) {
      if (word == "INSERT") {
        std::getline(text, insertLine);
        continue;
      }
      if (word == "ATTRIBS") {
        int count = -1;
        text >> count;
        if (attributes != nullptr) *attributes = count;
        break;
      }
      Line l{};
      l.sx = std::stod(word);
      text >> l.sy >> l.sz >> l.ex >> l.ey >> l.ez;
      result.push_back(l);
    }
    // The first line keeps its start (0, 0), the second its end (100, 0).
    std::sort(result.begin(), result.end(), [](const Line& a, const Line& b) {
      auto rank = [](const Line& l) {
        if (l.sx == 0 && l.sy == 0) return 0;
        if (l.ex == 100 && l.ey == 0) return 1;
        return 2;
      };
      return rank(a) < rank(b);
    });
    return result;
  }
  // Shows the grips of the two lines meeting at (50, 50) and clicks their common end.
  void PickCommonEnd() {
    KvGripOpt grips(Doc());
    grips.AddEntityGrips(lines[0]);
    grips.AddEntityGrips(lines[1]);
    const POINT at = Pixel(50, 50);
    input->Move(at.x, at.y).LClick(at.x, at.y);
  }

  std::string script;
  std::string insertLine;
  COcxDlg* control = nullptr;
  std::vector<QyDbObjectId> lines;
  QyDbObjectId block;
  GripEvents events;
  std::unique_ptr<InputInjector> input;
};

// Which entities get grips: a line gets its three, one on a locked layer none, and one whose
// editing lock says 1 none while the lock is honoured, its three when it is not.
TEST_F(GripEdit, OnlyEditableEntitiesGetGrips) {
  const struct {
    size_t line;
    bool honourLock;
    size_t grips;
  } cases[] = {{0, false, 3}, {2, false, 0}, {3, true, 0}, {3, false, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    KvDrawData::Get().customEditControl = c.honourLock;
    KvGripOpt grips(Doc());
    grips.RemoveAll();
    grips.AddEntityGrips(lines[c.line]);
    EXPECT_EQ(GripCount(), c.grips);
    EXPECT_EQ(grips.IsEmpty(), c.grips == 0);
  }
}

// Adding an entity already shown adds nothing; without the set its grips come twice, equal
// grips being refused by the list, so the count stays.
TEST_F(GripEdit, AnEntityShownAlreadyGetsNoSecondGrips) {
  KvGripOpt grips(Doc());
  grips.AddEntityGrips(lines[0]);
  const std::set<QyDbObjectId> shown{lines[0]};
  grips.AddEntityGrips(lines[0], &shown);
  EXPECT_EQ(GripCount(), 3u);
  std::set<QyDbObjectId> ids;
  EXPECT_TRUE(grips.GetGripEntityIds(ids));
  EXPECT_EQ(ids, shown);
  grips.RemoveEntityGrips(lines[0]);
  EXPECT_TRUE(grips.IsEmpty());
}

// Grips of two entities on one spot are found together; a grip compares equal whatever its z.
TEST_F(GripEdit, GripsOnOneSpotAreFoundTogether) {
  KvGripOpt grips(Doc());
  grips.AddEntityGrips(lines[0]);
  grips.AddEntityGrips(lines[1]);
  const POINT at = Pixel(50, 50);
  std::vector<KvGripObject*> found;
  ASSERT_TRUE(grips.GetGripsAtPoint(QyGePoint2d(at.x, at.y), found));
  ASSERT_EQ(found.size(), 2u);
  EXPECT_NE(found[0]->EntityId(), found[1]->EntityId());
  KvGripObject high(Doc()->DisplayHandle(), QyGePoint3d(50, 50, 9), lines[0], 1);
  KvGripObject low(Doc()->DisplayHandle(), QyGePoint3d(50, 50, 0), lines[0], 1);
  KvGripObject other(Doc()->DisplayHandle(), QyGePoint3d(50, 50, 0), lines[1], 1);
  EXPECT_TRUE(high.IsEqual(&low));
  EXPECT_FALSE(low.IsEqual(&other));
}

// A click on the common end of two lines picks one grip of each; the point entered moves both
// ends there, each by its own vector, and fires one end event per line.
TEST_F(GripEdit, DraggingTheCommonEndMovesBothLinesThere) {
  RecordingFlash flash;
  const KvScopedService<KvFlashService> installed(&flash);
  PickCommonEnd();
  const POINT to = Pixel(70, 30);
  input->Move(to.x, to.y).LClick(to.x, to.y);
  Pump();
  // The entered point is the drawing point under the pixel clicked.
  const QyGePoint3d target =
      KvTempObjects::ClientToDrawing(*Doc()->ViewData(), QyGePoint3d(to.x, to.y, 0));
  EXPECT_EQ(events.ended.size(), 2u);
  EXPECT_TRUE(events.cancelled.empty());
  // The command's end rebuilt the grips from the moved lines: both now meet at the target.
  std::vector<KvGripObject*> rebuilt;
  EXPECT_TRUE(KvGripOpt(Doc()).GetGripsAtPoint(QyGePoint2d(to.x, to.y), rebuilt));
  EXPECT_EQ(rebuilt.size(), 2u);
  EXPECT_EQ(GripCount(), 6u);
  // Each copy in the preview asks whether its entity flashes, through the service alone.
  EXPECT_EQ(flash.asked, (std::set<QyDbObjectId>{lines[0], lines[1]}));
  EXPECT_TRUE(Handler()->PickedGrips().empty());
  int attributes = -1;
  const std::vector<Line> saved = SavedLines(&attributes);
  ASSERT_EQ(saved.size(), 4u);
  EXPECT_NEAR(saved[0].ex, target.x, 1e-9);
  EXPECT_NEAR(saved[0].ey, target.y, 1e-9);
  EXPECT_NEAR(saved[1].sx, target.x, 1e-9);
  EXPECT_NEAR(saved[1].sy, target.y, 1e-9);
  EXPECT_NEAR(saved[0].sx, 0.0, 1e-9);
  EXPECT_NEAR(saved[1].ex, 100.0, 1e-9);
  // The block reference's one attribute and no other.
  EXPECT_EQ(attributes, 1);
}

// A click that selects a line shows its grips through the control's grip set: the selection and
// the grips meet there.
TEST_F(GripEdit, AClickThatSelectsALineShowsItsGrips) {
  ASSERT_EQ(GripCount(), 0u);
  const POINT at = Pixel(25, 25);
  input->Move(at.x, at.y).LClick(at.x, at.y);
  Pump();
  EXPECT_EQ(GripCount(), 3u);
  std::set<QyDbObjectId> shown;
  EXPECT_TRUE(KvGripOpt(Doc()).GetGripEntityIds(shown));
  EXPECT_EQ(shown, (std::set<QyDbObjectId>{lines[0]}));
}

// A grip dragged back onto its start changes nothing and fires no end event; Esc fires one
// cancel event per picked entity.
TEST_F(GripEdit, AZeroMoveAndEscLeaveTheLinesAsTheyWere) {
  PickCommonEnd();
  const POINT at = Pixel(50, 50);
  // The start point typed exactly: a pixel holds no grip point exactly.
  input->Move(at.x + 30, at.y).Text(L"50,50").Enter();
  Pump();
  EXPECT_TRUE(events.ended.empty());
  PickCommonEnd();
  input->Move(at.x + 30, at.y + 20).Esc();
  Pump();
  EXPECT_TRUE(events.ended.empty());
  EXPECT_EQ(events.cancelled.size(), 2u);
  const std::vector<Line> saved = SavedLines();
  ASSERT_EQ(saved.size(), 4u);
  EXPECT_NEAR(saved[0].ex, 50.0, 1e-9);
  EXPECT_NEAR(saved[1].sy, 50.0, 1e-9);
}

// The dimension block builder reads drag status 4 for grip 0 and 5 for grip 1 of a rotated
// dimension at its default text position, 2 otherwise; a two-line angular dimension's grip 1
// carries the second value 1; other entities and grips past 3 get no status.
// Dragging a block reference by its insertion point moves it; the preview's
// attribute copies, made on every mouse move, never reach the drawing.
TEST_F(GripEdit, ABlockDragLeavesNoAttributeCopiesInTheDrawing) {
  ASSERT_FALSE(block.isNull());
  KvGripOpt(Doc()).AddEntityGrips(block);
  const POINT at = Pixel(20, 20);
  input->Move(at.x, at.y).LClick(at.x, at.y);
  for (int step = 1; step <= 5; ++step) input->Move(at.x + 4 * step, at.y - 2 * step);
  input->Text(L"40,30").Enter();
  uint32_t low = 0, high = 0;
  Doc()->GetDatabase()->imp()->GetQyDbHandleTable()->GetCounter(low, high);
  Pump();
  // No object was added to the drawing on the way: no handle was drawn.
  uint32_t lowAfter = 0, highAfter = 0;
  Doc()->GetDatabase()->imp()->GetQyDbHandleTable()->GetCounter(lowAfter, highAfter);
  EXPECT_EQ(lowAfter, low);
  EXPECT_EQ(highAfter, high);
  EXPECT_EQ(events.ended.size(), 1u);
  int attributes = -1;
  SavedLines(&attributes);
  EXPECT_EQ(attributes, 1);
  std::istringstream insert(insertLine);
  double x = 0, y = 0;
  insert >> x >> y;
  EXPECT_NEAR(x, 40.0, 1e-9);
  EXPECT_NEAR(y, 30.0, 1e-9);
}

// The grip under the cursor is highlighted and leaves with the cursor; an erased entity's
// grips go when it is closed.
TEST_F(GripEdit, TheHoverFollowsTheCursorAndErasedEntitiesLoseTheirGrips) {
  KvGripOpt grips(Doc());
  grips.AddEntityGrips(lines[0]);
  const POINT at = Pixel(0, 0);
  input->Move(at.x + 1, at.y + 1);
  Pump();
  EXPECT_TRUE(Handler()->HasHoverFocus());
  input->Move(at.x + 60, at.y - 40);
  Pump();
  EXPECT_FALSE(Handler()->HasHoverFocus());
  {
    QyDbObjectPointer<QyDbEntity> line(lines[0], QyDb::kForWrite);
    ASSERT_EQ(line->erase(true), Qycore::eOk);
  }
  EXPECT_TRUE(grips.IsEmpty());
}

// The hover over grips placed at chosen pixels: the nearest grip under the cursor is focused, a
// grip less than 4 pixels from the focused one counts as the same, and the cursor is put on the
// focused grip except in the CorelDRAW mode.
TEST_F(GripEdit, TheHoverFocusesTheNearestGripAndHoldsTheCursor) {
  struct Grip {
    int x, y;
  };
  const struct {
    const char* name;
    std::vector<Grip> grips;
    std::vector<POINT> moves;
    int focused;  // index into grips, -1 for none
    bool corel;
    POINT cursor;
  } cases[] = {
      {"the nearest of two overlapping",
       {{100, 100}, {106, 100}},
       {{104, 100}},
       1,
       false,
       {106, 100}},
      {"less than 4 pixels is the same grip",
       {{100, 100}, {103, 100}},
       {{100, 100}, {103, 100}},
       0,
       false,
       {100, 100}},
      {"4 pixels apart is another grip",
       {{100, 100}, {104, 100}},
       {{100, 100}, {104, 100}},
       1,
       false,
       {104, 100}},
      {"the CorelDRAW mode leaves the cursor", {{100, 100}}, {{102, 101}}, 0, true, {102, 101}},
      {"outside every box", {{100, 100}}, {{120, 100}}, -1, false, {120, 100}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    KvDrawData::Get().corelDrawMode = c.corel;
    KvGripOpt(Doc()).RemoveAll();
    Handler()->ClearHoverFocus();
    std::vector<QyGePoint3d> points;
    for (size_t i = 0; i < c.grips.size(); ++i) {
      const QyGePoint3d p = KvTempObjects::ClientToDrawing(
          *Doc()->ViewData(), QyGePoint3d(c.grips[i].x + 0.5, c.grips[i].y + 0.5, 0));
      points.push_back(p);
      KvTempDisplayObjectControl::Append(
          new KvGripObject(Doc()->DisplayHandle(), p, lines[i], static_cast<int>(i)), false);
    }
    for (const POINT& m : c.moves) input->Move(m.x, m.y);
    Pump();
    if (c.focused < 0) {
      EXPECT_FALSE(Handler()->HasHoverFocus());
    } else {
      ASSERT_TRUE(Handler()->HasHoverFocus());
      EXPECT_EQ(Handler()->HoverFocus()->Grip().GripIndex(), c.focused);
    }
    const QyGePoint2d cursor = KvCursorPosPrecisionMag::GetCurCursorPos(Doc());
    EXPECT_EQ(static_cast<int>(cursor.x), c.cursor.x);
    EXPECT_EQ(static_cast<int>(cursor.y), c.cursor.y);
  }
  KvDrawData::Get().corelDrawMode = false;
}

// A change of hover focus repaints only the grip boxes it touches: the view's picture must then
// be what a repaint of the whole view draws, with grips overlapping the focused one, on a line
// of the drawing, and with an object of another kind drawn over the grips. The handler is
// called directly: the view's own mouse move draws the cursor into the picture.
TEST_F(GripEdit, AHoverChangeLeavesThePictureARepaintDraws) {
  const struct {
    const char* name;
    std::vector<POINT> grips;  // pixel offsets from the line's middle
    bool markerAbove;          // a drag marker appended after the grips
  } cases[] = {
      {"one grip", {{0, 0}}, false},
      {"a chain of overlapping grips", {{0, 0}, {4, 0}, {8, 3}, {-4, -3}}, false},
      {"grips apart", {{0, 0}, {30, 0}}, false},
      {"a drag marker over them", {{0, 0}, {4, 0}}, true},
  };
  const POINT middle = Pixel(25, 25);
  const RECT area{middle.x - 30, middle.y - 30, middle.x + 60, middle.y + 30};
  auto picture = [&] {
    std::vector<COLORREF> pixels;
    CDC* dc = Doc()->GetViewDC();
    for (int y = area.top; y < area.bottom; ++y)
      for (int x = area.left; x < area.right; ++x) pixels.push_back(dc->GetPixel(x, y));
    return pixels;
  };
  auto expectRepaintSame = [&](const char* step) {
    SCOPED_TRACE(step);
    const std::vector<COLORREF> shown = picture();
    Doc()->RedrawView();
    EXPECT_TRUE(shown == picture());
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    KvGripOpt(Doc()).RemoveAll();
    Handler()->ClearHoverFocus();
    for (size_t i = 0; i < c.grips.size(); ++i) {
      const QyGePoint3d p = KvTempObjects::ClientToDrawing(
          *Doc()->ViewData(),
          QyGePoint3d(middle.x + c.grips[i].x + 0.5, middle.y + c.grips[i].y + 0.5, 0));
      KvTempDisplayObjectControl::Append(
          new KvGripObject(Doc()->DisplayHandle(), p, lines[i % lines.size()], static_cast<int>(i)),
          false);
    }
    if (c.markerAbove)
      KvTempDisplayObjectControl::Append(
          new KvGripEdittingFocusObject(
              Doc()->DisplayHandle(),
              KvTempObjects::ClientToDrawing(*Doc()->ViewData(),
                                             QyGePoint3d(middle.x + 2.5, middle.y + 0.5, 0))),
          false);
    Doc()->RedrawView();
    Handler()->OnViewMouseMove(0, QyGePoint2d(middle.x, middle.y));
    ASSERT_TRUE(Handler()->HasHoverFocus());
    expectRepaintSame("onto the first grip");
    const POINT last{middle.x + c.grips.back().x, middle.y + c.grips.back().y};
    Handler()->OnViewMouseMove(0, QyGePoint2d(last.x, last.y));
    expectRepaintSame("onto the last grip");
    Handler()->OnViewMouseMove(0, QyGePoint2d(middle.x + 20, middle.y + 25));
    EXPECT_FALSE(Handler()->HasHoverFocus());
    expectRepaintSame("off every grip");
  }
  KvTempDisplayObjectControl::Del(Doc()->DisplayHandle(),
                                  &KvGripEdittingFocusObject::classKvGripEdittingFocusObject);
}

// With permanent grips on, a click on a grip point of a built-in entity that shows no grips
// starts nothing: only plug-in classes keep permanent grips.
TEST_F(GripEdit, PermanentGripsLeaveBuiltInEntitiesAlone) {
  KvDraw::EnablePermanentGrid(true);
  const POINT at = Pixel(50, 50);
  input->Move(at.x, at.y).LClick(at.x, at.y).Text(L"70,70").Enter();
  Pump();
  KvDraw::EnablePermanentGrid(false);
  EXPECT_TRUE(Handler()->PickedGrips().empty());
  EXPECT_TRUE(events.ended.empty());
  const std::vector<Line> saved = SavedLines();
  ASSERT_EQ(saved.size(), 4u);
  EXPECT_NEAR(saved[0].ex, 50.0, 1e-9);
}

// The dimension classes are known once the drawing system has started.
class GripDimensionDrag : public ControlTest {};

TEST_F(GripDimensionDrag, StatusFollowsTheGripAndTheTextPosition) {
  QyDbRotatedDimension rotated(0.0, QyGePoint3d(0, 0, 0), QyGePoint3d(10, 0, 0),
                               QyGePoint3d(5, 5, 0), nullptr, QyDbObjectId());
  QyDbRotatedDimension moved(0.0, QyGePoint3d(0, 0, 0), QyGePoint3d(10, 0, 0), QyGePoint3d(5, 5, 0),
                             nullptr, QyDbObjectId());
  moved.setTextPosition(QyGePoint3d(20, 20, 0));
  moved.useSetTextPosition();
  QyDb2LineAngularDimension angular;
  QyDbLine line(QyGePoint3d(0, 0, 0), QyGePoint3d(1, 1, 0));
  const struct {
    QyDbEntity* entity;
    int index;
    bool made;
    int first, second;
  } cases[] = {
      {&rotated, 0, true, 4, 0},  {&rotated, 1, true, 5, 0}, {&rotated, 2, true, 2, 0},
      {&rotated, 4, false, 0, 0}, {&moved, 0, true, 2, 0},   {&angular, 1, true, 5, 1},
      {&line, 0, false, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    const int before = ArxData::Get().dimDragStatusFirst;
    {
      auto status = MakeDimDragStatus(c.index, c.entity, QyDbObjectId());
      ASSERT_EQ(status != nullptr, c.made);
      if (c.made) {
        EXPECT_EQ(ArxData::Get().dimDragStatusFirst, c.first);
        EXPECT_EQ(ArxData::Get().dimDragStatusSecond, c.second);
      }
    }
    EXPECT_EQ(ArxData::Get().dimDragStatusFirst, before);
  }
}

}  // namespace
