// The selection of a control over drawings that ezdxf writes: which entity a click picks, what
// group selection adds, window against crossing (decided on the screen, also in a twisted view),
// the grip limit, the keys' rules, Esc, the clearing around commands and the host's own changes of
// the selection. The grips are a recording stand-in; events are heard as an editor reactor.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "base/core/KvBaseDll.h"
#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/editor/KvOsmodeObject.h"
#include "cadapi/editor/QyEditor.h"
#include "cadapi/entities/QyDbCurve.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/runtime/KplDbgUtils.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "drawcore/commands/IKvSelectionGrips.h"
#include "drawcore/commands/IntelliSelect.h"
#include "drawcore/commands/IntelliSelectMessageCommand.h"
#include "drawcore/commands/IntelliSelectNewEnt.h"
#include "drawcore/commands/IntelliSelectNewJig.h"
#include "drawcore/commands/KvReadDrawFile.h"
#include "platform/ui/CDC.h"
#include "drawcore/commands/TempDynDisplayMessageCommandGraphData.h"
#include "kernel/desktop/CTempMessageCommandManager.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/control/KernelInterface.h"
#include "drawcore/control/KvDrawIKvArx.h"
#include "drawcore/control/tests/ControlTestSupport.h"
#include "drawcore/core/KvDrawData.h"
#include "kernel/core/KvKernel.h"
#include "kernel/core/KvSystemEventManager.h"
#include "kernel/view/KvViewData.h"
#include "platform/testing/PythonCheck.h"
#include "platform/ui/InputInjector.h"
#include "platform/win/KvStringA.h"

namespace {

// Vertical lines x = 10, 20, ... from y 10 to 30 (`count` of them), a long horizontal line from
// (5, 50) to (500, 50), the first two vertical lines in a group and a short line from (0, 20) to
// (20, 20) across the first when asked. PICKSTYLE is no
// header variable of a DXF: the drawing's own value is set after the read.
constexpr const char* kScript = R"PY(
import sys, ezdxf
path, count, grouped, overlap = sys.argv[1], int(sys.argv[2]), sys.argv[3] == '1', sys.argv[4] == '1'
d = ezdxf.new('R2010')
m = d.modelspace()
lines = [m.add_line((10 * (i + 1), 10), (10 * (i + 1), 30)) for i in range(count)]
m.add_line((5, 50), (500, 50))
if overlap:
    m.add_line((0, 20), (20, 20))
if grouped:
    d.groups.new('PAIR').extend(lines[:2])
d.saveas(path)
)PY";

// Three grip objects per entity, as a line's ends and middle.
class RecordingGrips : public IKvSelectionGrips {
 public:
  void AddEntityGrips(KvDocBase*, const QyDbObjectId& id, const std::set<QyDbObjectId>&) override {
    gripped.insert(id);
  }
  void RemoveEntityGrips(KvDocBase*, const QyDbObjectId& id) override { gripped.erase(id); }
  void RemoveAll(KvDocBase*) override {
    gripped.clear();
    ++removeAlls;
  }
  bool IsEmpty(KvDocBase*) const override { return gripped.empty(); }
  int GripObjectCount(KvDocBase*) const override { return 3 * static_cast<int>(gripped.size()); }
  std::set<QyDbObjectId> GetGripEntityIds(KvDocBase*) const override { return gripped; }
  void AddEntityExGrips(KvDocBase*, const QyDbObjectId& id) override { exGripped.insert(id); }
  void RemoveEntityExGrips(KvDocBase*, const QyDbObjectId& id) override { exGripped.erase(id); }
  void RemoveAllExGrips(KvDocBase*) override { exGripped.clear(); }
  bool IsExEmpty(KvDocBase*) const override { return exGripped.empty(); }
  void UpdateExGripObject(KvDocBase*) override {}

  std::set<QyDbObjectId> gripped, exGripped;
  int removeAlls = 0;
};

class SelectionEvents : public QyEditorReactor {
 public:
  struct Event {
    size_t current;
    std::vector<QyDbObjectId> changed;
    bool added;
  };
  void selectModified(QyDbDatabase*, const QyArray<QyDbObjectId>& current,
                      const QyArray<QyDbObjectId>& changed, bool added, const QyGePoint3d*,
                      const QyGePoint3d*) override {
    Event e{static_cast<size_t>(current.length()), {}, added};
    for (int32_t i = 0; i < changed.length(); ++i) e.changed.push_back(changed[i]);
    events.push_back(e);
  }
  std::vector<Event> events;
};

class Selection : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    if (const std::string why = MissingForDrawings(); !why.empty()) GTEST_SKIP() << why;
    script = folder->Write("selection.py", kScript);
    control = Make();
    ASSERT_NE(control, nullptr);
    IKvSelectionGrips::Install(&grips);
    editor = QyEditorImp::cast(Kv::qyedEditor());
    ASSERT_NE(editor, nullptr);
    editor->addReactor(&events);
  }
  void TearDown() override {
    if (editor != nullptr) editor->removeReactor(&events);
    IKvSelectionGrips::Install(nullptr);
    ControlTest::TearDown();
  }
  // Reads a drawing of `count` vertical lines and shows the window (0, 0)-(600, 400) turned by
  // `twist`, so that in an untwisted view a pixel is one drawing unit.
  void Open(int count, int pickStyle = 0, bool grouped = false, double twist = 0.0,
            bool overlap = false) {
    const std::string path = folder->File("lines.dxf");
    const std::string command = "/usr/bin/python3 " + script + " " + path + " " +
                                std::to_string(count) + " " + (grouped ? "1" : "0") + " " +
                                (overlap ? "1" : "0");
    ASSERT_EQ(std::system((command + " >/dev/null 2>&1").c_str()), 0) << command;
    ASSERT_EQ(KvDraw::ReadDwg(control, CString(path.c_str()), false, Qycore::kReadAll, nullptr,
                              nullptr, 0, nullptr, false, 0),
              Kv::kReadDrawOk);
    ASSERT_EQ(KplDbgUtils::setSysVar(_T("PICKSTYLE"), pickStyle, Database()), Qycore::eOk);
    bool recomputed = false;
    // Two pixels to the drawing unit, whatever the bars around the view take: a band is as
    // long on the screen whatever the control shows besides its view. Turned half a turn, the
    // window's corners trade places in its own axes.
    RECT view{};
    control->GetViewWnd()->GetClientRect(&view);
    const QyGePoint3d low(0, 0, 0),
        high((view.right - view.left) / 2.0, (view.bottom - view.top) / 2.0, 0);
    ASSERT_TRUE(
        View()->ZoomW(twist == 0.0 ? low : high, twist == 0.0 ? high : low, twist, recomputed));
    Lines();
    events.events.clear();
  }
  COcxDoc* Doc() { return control->GetDocument(); }
  KvViewData* View() { return Doc()->ViewData(); }
  IntelliSelect* Select() { return IntelliSelect::OfDocument(Doc()); }
  QyDbDatabase* Database() { return Doc()->GetDatabase(); }
  // The lines by their start's x (the long line at 5).
  void Lines() {
    byX.clear();
    QyDbObjectPointer<QyDbBlockTableRecord> space(Database()->modelSpace(), QyDb::kForRead);
    ASSERT_EQ(space.openStatus(), Qycore::eOk);
    QyDbBlockTableRecordIterator* walk = nullptr;
    ASSERT_EQ(space->newIterator(walk), Qycore::eOk);
    for (walk->start(); !walk->done(); walk->step()) {
      QyDbObjectId id;
      walk->getEntityId(id);
      QyDbObjectPointer<QyDbLine> line(id, QyDb::kForRead);
      if (line.openStatus() == Qycore::eOk)
        byX[static_cast<int>(std::lround(line->startPoint().x))] = id;
    }
    delete walk;
  }
  POINT Pixel(double x, double y) {
    const QyGePoint3d v = KvTempObjects::DrawingToClient(*View(), QyGePoint3d(x, y, 0));
    return POINT{static_cast<LONG>(std::lround(v.x)), static_cast<LONG>(std::lround(v.y))};
  }
  void Click(double x, double y, int heldKey = 0) {
    InputInjector input(Doc()->GetViewWindow(), Doc()->GetCmdFace()->GetWindow());
    const POINT p = Pixel(x, y);
    if (heldKey != 0) input.KeyDown(heldKey);
    input.LClick(p.x, p.y);
    if (heldKey != 0) input.KeyUp(heldKey);
    input.RunToEnd();
  }
  std::set<QyDbObjectId> Current() { return Database()->imp()->CurSelectEntId(); }
  std::set<QyDbObjectId> Ids(std::initializer_list<int> xs) {
    std::set<QyDbObjectId> out;
    for (int x : xs) out.insert(byX.at(x));
    return out;
  }

  std::string script;
  COcxDlg* control = nullptr;
  RecordingGrips grips;
  SelectionEvents events;
  QyEditorImp* editor = nullptr;
  std::map<int, QyDbObjectId> byX;
};

// Of two entities under the cursor the one drawn on top is picked, whichever it is.
TEST_F(Selection, AClickPicksTheEntityOfTheHigherDrawOrder) {
  Open(1, 0, false, 0.0, true);
  for (int top : {10, 0}) {
    for (const auto& [x, id] : byX) {
      QyDbObjectPointer<QyDbEntity> entity(id, QyDb::kForWrite);
      ASSERT_EQ(entity.openStatus(), Qycore::eOk);
      Kv::SetEnityDrawOrder(entity.object(), x == top ? 7 : 3);
    }
    KvDraw::ClearCurrentSelect(control, 0);
    Click(10, 20);  // where the two lines cross
    EXPECT_EQ(Current(), Ids({top})) << "on top: the line at " << top;
    EXPECT_EQ(grips.gripped, Ids({top}));
  }
}

// Group selection is on for PICKSTYLE 1 and 3: a click on a member selects the whole group.
TEST_F(Selection, PickStyleDecidesWhetherAClickTakesTheGroup) {
  for (int style : {0, 1, 2, 3}) {
    Open(3, style, true);
    Click(10, 20);
    const bool groups = style == 1 || style == 3;
    EXPECT_EQ(Current(), groups ? Ids({10, 20}) : Ids({10})) << "PICKSTYLE " << style;
    ASSERT_EQ(events.events.size(), 1u);
    EXPECT_TRUE(events.events[0].added);
    KvDraw::ClearCurrentSelect(control, 0);
  }
}

// The CAD API asks the control for an entity's groups and to clear a selection through its
// callback objects: the groups come with PICKSTYLE 1 and 3 only, and the kernel's clear empties
// the active control's selection with one event.
TEST_F(Selection, TheCallbackObjectsAnswerGroupsAndClearTheSelection) {
  for (int style : {0, 1}) {
    Open(3, style, true);
    QyArray<QyDbObjectId> ids;
    const bool found = KvDrawIKvArx().GetGroupSelection(byX.at(10), Doc()->GetDatabase(), ids);
    EXPECT_EQ(found, style == 1) << "PICKSTYLE " << style;
    std::set<QyDbObjectId> members;
    for (int i = 0; i < ids.length(); ++i) members.insert(ids[i]);
    EXPECT_EQ(members, style == 1 ? Ids({10, 20}) : Ids({})) << "PICKSTYLE " << style;
  }
  Click(30, 20);
  ASSERT_EQ(Current(), Ids({30}));
  events.events.clear();
  KernelInterface().ClearSelection(nullptr);
  EXPECT_TRUE(Current().empty());
  EXPECT_EQ(events.events.size(), 1u);
}

// The rectangle x 15..35, y 5..40 holds the lines at 20 and 30 whole and crosses the long one.
TEST_F(Selection, LeftToRightIsAWindowAndRightToLeftACrossing) {
  struct Case {
    double x1, x2;
    std::set<int> selected;
  };
  for (const Case& c : {Case{15, 35, {20, 30}}, Case{35, 15, {5, 20, 30}}}) {
    Open(4);
    Select()->SelectByWindow(c.x1, 5, c.x2, 55, false, false);
    std::set<QyDbObjectId> expected;
    for (int x : c.selected) expected.insert(byX.at(x));
    // The long line reaches beyond the rectangle: only a crossing takes it.
    EXPECT_EQ(Current(), expected) << c.x1 << " to " << c.x2;
    ASSERT_EQ(events.events.size(), 1u);
    EXPECT_EQ(events.events[0].changed.size(), c.selected.size());
  }
}

// Turned half a turn, a rectangle whose second corner has the larger drawing x lies left of its
// first on the screen: a crossing, as the band shows it.
TEST_F(Selection, InATwistedViewTheScreenDecidesWindowOrCrossing) {
  Open(4, 0, false, std::numbers::pi);
  ASSERT_GT(View()->DToV(QyGePoint2d(15, 5)).x, View()->DToV(QyGePoint2d(35, 55)).x);
  Select()->SelectByWindow(15, 5, 35, 55, false, false);
  EXPECT_EQ(Current(), Ids({5, 20, 30}));
  EXPECT_TRUE(IntelliSelect::IsCrossing(View(), QyGePoint2d(15, 5), QyGePoint2d(35, 55)));
}

// A window leaving as many entities selected as the limit shows no grips; below it grips go on
// until the grip objects pass the limit. A pick shows grips beyond it.
TEST_F(Selection, TheGripLimitHoldsForWindowsOnly) {
  struct Case {
    long limit;
    size_t gripped;
  };
  // 11 entities selected: three grip objects each, so a limit of 20 is passed at the seventh.
  for (const Case& c : {Case{11, 0}, Case{20, 7}, Case{200, 11}}) {
    Open(10);
    KvDraw::SetMaxGridNum(control, c.limit);
    Select()->SelectByWindow(0, 0, 600, 400, false, false);
    EXPECT_EQ(Current().size(), 11u);
    EXPECT_EQ(grips.gripped.size(), c.gripped) << "limit " << c.limit;
  }
  KvDraw::SetMaxGridNum(control, 1);
  KvDraw::ClearCurrentSelect(control, 0);
  Click(10, 20);
  Click(20, 20);
  EXPECT_EQ(grips.gripped, Ids({10, 20}));
}

// The keys' rules on a selection holding the line at 10, then a click on the line at `x`.
TEST_F(Selection, ShiftCtrlAndTheAlternativeModeDecideWhatAClickDoes) {
  struct Case {
    const char* name;
    bool single, alternative;
    int key;
    int x;
    std::set<int> after;
  };
  const Case cases[] = {
      {"adds", false, false, 0, 20, {10, 20}},
      {"shift removes", false, false, VK_SHIFT, 10, {}},
      {"single replaces", true, false, 0, 20, {20}},
      {"single with shift adds", true, false, VK_SHIFT, 20, {10, 20}},
      {"alternative replaces", false, true, 0, 20, {20}},
      {"alternative ctrl adds", false, true, VK_CONTROL, 20, {10, 20}},
      {"alternative ctrl toggles off", false, true, VK_CONTROL, 10, {}},
  };
  for (const Case& c : cases) {
    Open(3);
    KvDraw::EnableSingleSelection(control, c.single);
    KvDraw::SetCorelDRAWMode(control, c.alternative);
    Click(10, 20);
    Click(c.x, 20, c.key);
    std::set<QyDbObjectId> expected;
    for (int x : c.after) expected.insert(byX.at(x));
    EXPECT_EQ(Current(), expected) << c.name;
    KvDraw::EnableSingleSelection(control, 0);
  }
}

// In the alternative mode a Ctrl click on a group some of whose members are selected removes those
// and adds nothing.
TEST_F(Selection, ACtrlClickThatRemovesAddsNothing) {
  Open(3, 1, true);
  KvDraw::SetCorelDRAWMode(control, true);
  QyArray<QyDbObjectId> one;
  one.append(byX.at(10));
  ASSERT_EQ(KvDraw::AddCurrentSelect(control, one, 1, 0), 1);
  Click(20, 20, VK_CONTROL);
  EXPECT_TRUE(Current().empty());
}

TEST_F(Selection, EscIsTakenOnlyWhenSomethingIsSelected) {
  Open(2);
  MSG esc{};
  esc.message = WM_KEYDOWN;
  esc.wParam = VK_ESCAPE;
  EXPECT_FALSE(Select()->OnCmdEditMsg(esc));
  Click(10, 20);
  ASSERT_EQ(Current().size(), 1u);
  events.events.clear();
  EXPECT_TRUE(Select()->OnCmdEditMsg(esc));
  EXPECT_TRUE(Current().empty());
  EXPECT_TRUE(grips.gripped.empty());
  ASSERT_EQ(events.events.size(), 1u);
  EXPECT_FALSE(events.events[0].added);
  EXPECT_FALSE(Select()->OnCmdEditMsg(esc));
  // The key typed into the control clears it too.
  Click(20, 20);
  ASSERT_EQ(Current().size(), 1u);
  InputInjector input(Doc()->GetViewWindow(), Doc()->GetCmdFace()->GetWindow());
  input.Esc();
  input.RunToEnd();
  EXPECT_TRUE(Current().empty());
}

// The grip edit keeps grips and selection; another command clears the grips at its start, keeps
// the selection as its pick-first set, and empties it at its end.
TEST_F(Selection, GripEditKeepsTheGripsOtherCommandsClearThem) {
  Open(2);
  Click(10, 20);
  KvSystemEventManager& manager = Kv::SystemEventManager();
  manager.FireStartRunCommand(Doc(), KvStringA("GridEdit"), nullptr);
  manager.FireEndRunCommand(Doc(), KvStringA("GridEdit"), nullptr);
  EXPECT_EQ(grips.gripped, Ids({10}));
  EXPECT_EQ(Current(), Ids({10}));
  manager.FireStartRunCommand(Doc(), KvStringA("LINE"), nullptr);
  EXPECT_TRUE(grips.gripped.empty());
  EXPECT_EQ(Current(), Ids({10}));
  manager.FireEndRunCommand(Doc(), KvStringA("LINE"), nullptr);
  EXPECT_TRUE(Current().empty());
}

TEST_F(Selection, TheHostsChangesOfTheSelection) {
  Open(3);
  QyArray<QyDbObjectId> ids;
  ids.append(byX.at(10));
  ids.append(byX.at(20));
  ids.append(byX.at(30));
  {
    QyDbObjectPointer<QyDbEntity> gone(byX.at(20), QyDb::kForWrite);
    ASSERT_EQ(gone.openStatus(), Qycore::eOk);
    ASSERT_EQ(gone->erase(true), Qycore::eOk);
  }
  // The erased one is left out; one event for the others.
  EXPECT_EQ(KvDraw::AddCurrentSelect(control, ids, 1, 0), 1);
  EXPECT_EQ(Current(), Ids({10, 30}));
  ASSERT_EQ(events.events.size(), 1u);
  EXPECT_EQ(events.events[0].changed.size(), 2u);
  EXPECT_EQ(KvDraw::AddCurrentSelect(control, QyArray<QyDbObjectId>(), 1, 0), 0);

  QyArray<QyDbObjectId> drop;
  drop.append(byX.at(10));
  Doc()->SetRunningCommand(true);
  EXPECT_EQ(KvDraw::RemoveCurrentSelect(control, drop, 0), 0);
  EXPECT_EQ(Current(), Ids({10, 30}));
  Doc()->SetRunningCommand(false);
  EXPECT_EQ(KvDraw::RemoveCurrentSelect(control, drop, 0), 1);
  EXPECT_EQ(Current(), Ids({30}));
  EXPECT_EQ(grips.gripped, Ids({30}));
  EXPECT_EQ(KvDraw::ClearCurrentSelect(control, 0), 1);
  EXPECT_TRUE(Current().empty());
}

// The crossing search keeps entities of exactly the class asked for.
TEST_F(Selection, FastCrossingSelectFiltersByTheExactClass) {
  Open(2);
  struct Case {
    QyRxClass* type;
    int count;
  };
  for (const Case& c : {Case{nullptr, 3}, Case{QyDbLine::desc(), 3}, Case{QyDbCurve::desc(), 0}}) {
    QyArray<QyDbObjectId> ids;
    const bool any =
        KvDraw::FastCrossingSelect(control, QyGePoint2d(0, 0), QyGePoint2d(600, 400), ids, c.type);
    EXPECT_EQ(any, c.count > 0);
    std::set<QyDbObjectId> distinct;
    for (int32_t i = 0; i < ids.length(); ++i) distinct.insert(ids[i]);
    EXPECT_EQ(static_cast<int>(distinct.size()), c.count);
  }
  QyArray<QyDbObjectId> none;
  EXPECT_FALSE(
      KvDraw::FastCrossingSelect(nullptr, QyGePoint2d(0, 0), QyGePoint2d(1, 1), none, nullptr));
}

// A click on empty space starts the band from that point; it is dashed while the cursor lies
// left of the first corner (a crossing), solid right of it, and the second click selects so.
TEST_F(Selection, TheBandShowsTheDirectionAndTheSecondClickSelects) {
  for (double twist : {0.0, std::numbers::pi}) {
    Open(4, 0, false, twist);
    Select()->SetWindowStarter(
        [](KvDocArx* document) { ASSERT_TRUE(IntelliSelectMessageCommand::Start(document)); });
    int status = 0;
    Database()->imp()->SysVar().GetSysVar(_T("GETPOINTESTATUS"), status);
    // The same rectangle, its second corner left of its first on the screen: turned half a turn
    // the corners trade places.
    const bool turned = twist != 0.0;
    const POINT first = turned ? Pixel(16, 62) : Pixel(37, 2);
    const POINT left = turned ? Pixel(37, 2) : Pixel(16, 62);
    ASSERT_LT(left.x, first.x);
    const POINT right{first.x + 40, left.y};
    bool dashedLeft = false, dashedRight = true, taking = false;
    IntelliSelectMessageCommand* band = nullptr;
    InputInjector input(Doc()->GetViewWindow(), Doc()->GetCmdFace()->GetWindow());
    input.LClick(first.x, first.y).Move(left.x, left.y).Call([&] {
      band = dynamic_cast<IntelliSelectMessageCommand*>(
          Kv::GetDocTempMessageCommandManager(Doc())->GetCurrentCmd());
      ASSERT_NE(band, nullptr);
      ASSERT_NE(band->Graphics(), nullptr);
      dashedLeft = band->Graphics()->IsDash();
      int now = 0;
      Database()->imp()->SysVar().GetSysVar(_T("GETPOINTESTATUS"), now);
      taking = (now & 4) != 0;
    });
    input.Move(right.x, right.y).Call([&] {
      if (band != nullptr && band->Graphics() != nullptr) dashedRight = band->Graphics()->IsDash();
    });
    input.Move(left.x, left.y).LClick(left.x, left.y);
    input.RunToEnd();
    EXPECT_TRUE(dashedLeft) << "twist " << twist;
    EXPECT_FALSE(dashedRight) << "twist " << twist;
    EXPECT_TRUE(taking);
    // Leftwards on the screen: a crossing, in the twisted view too.
    EXPECT_EQ(Current(), Ids({5, 20, 30})) << "twist " << twist;
    EXPECT_EQ(Kv::GetDocTempMessageCommandManager(Doc())->GetCurrentCmd(), nullptr);
    int after = -1;
    Database()->imp()->SysVar().GetSysVar(_T("GETPOINTESTATUS"), after);
    EXPECT_EQ(after, status);
    Select()->SetWindowStarter(nullptr);
  }
}

TEST_F(Selection, EscDuringTheBandSelectsNothing) {
  Open(4);
  Select()->SetWindowStarter(
      [](KvDocArx* document) { ASSERT_TRUE(IntelliSelectMessageCommand::Start(document)); });
  const POINT first = Pixel(37, 2), left = Pixel(16, 62);
  InputInjector input(Doc()->GetViewWindow(), Doc()->GetCmdFace()->GetWindow());
  input.LClick(first.x, first.y).Move(left.x, left.y).Esc();
  input.RunToEnd();
  EXPECT_EQ(Kv::GetDocTempMessageCommandManager(Doc())->GetCurrentCmd(), nullptr);
  EXPECT_TRUE(Current().empty());
  EXPECT_TRUE(events.events.empty());
  Select()->SetWindowStarter(nullptr);
}

// What a dragged band shows at a step: its dash and the tint of a pixel inside it.
struct BandLook {
  bool seen = false;
  double edgeShown = 0;  // the share of the first corner's row along the band that is drawn
  COLORREF inside = 0;
};

// The drag of the band as the kernel's own message cycles run it: leftwards dashed over green,
// rightwards solid over blue, in the view's picture; the accepted point selects.
TEST_F(Selection, TheDraggedBandIsDashedGreenLeftwardsAndSolidBlueRightwards) {
  for (double twist : {0.0, std::numbers::pi}) {
    Open(4, 0, false, twist);
    Select()->SetWindowStarter([](KvDocArx* document) {
      EXPECT_EQ(IntelliSelectNewJig::Run(document), QyEdJig::kNormal);
    });
    const bool turned = twist != 0.0;
    const POINT first = turned ? Pixel(16, 62) : Pixel(37, 2);
    const POINT left = turned ? Pixel(37, 2) : Pixel(16, 62);
    const POINT right{first.x + 40, left.y};
    BandLook leftLook, rightLook;
    auto look = [this](BandLook& out, POINT from, POINT to) {
      CDC* dc = Doc()->GetViewDC();
      ASSERT_NE(dc, nullptr);
      out.seen = true;
      out.inside = dc->GetPixel((from.x + to.x) / 2 + 1, (from.y + to.y) / 2 + 1);
      const int low = std::min(from.x, to.x) + 2, high = std::max(from.x, to.x) - 2;
      // The corner's pixel and the band's edge may round a pixel apart: the edge is the most
      // drawn of the rows around the corner that lie in the view.
      RECT view{};
      control->GetViewWnd()->GetClientRect(&view);
      for (int y = std::max<int>(from.y - 1, 0); y <= std::min<int>(from.y + 1, view.bottom - 1);
           ++y) {
        int drawn = 0;
        for (int x = low; x <= high; ++x) {
          const COLORREF p = dc->GetPixel(x, y);
          drawn += GetRValue(p) > 150 && GetGValue(p) > 150 && GetBValue(p) > 150;
        }
        if (high > low)
          out.edgeShown = std::max(out.edgeShown, static_cast<double>(drawn) / (high - low + 1));
      }
    };
    InputInjector input(Doc()->GetViewWindow(), Doc()->GetCmdFace()->GetWindow());
    input.LClick(first.x, first.y).Move(left.x, left.y);
    input.Call([&] { look(leftLook, first, left); });
    input.Move(right.x, right.y).Call([&] { look(rightLook, first, right); });
    input.Move(left.x, left.y).LClick(left.x, left.y);
    input.RunToEnd();
    ASSERT_TRUE(leftLook.seen && rightLook.seen);
    // A quarter-opaque tint over the view's ground: the tint's channel leads.
    EXPECT_GT(GetGValue(leftLook.inside), GetBValue(leftLook.inside)) << "twist " << twist;
    EXPECT_GT(GetBValue(rightLook.inside), GetGValue(rightLook.inside)) << "twist " << twist;
    EXPECT_GT(rightLook.edgeShown, 0.95) << "solid, twist " << twist;
    EXPECT_LT(leftLook.edgeShown, 0.9) << "dashed, twist " << twist;
    EXPECT_GT(leftLook.edgeShown, 0.2) << "dashed, twist " << twist;
    EXPECT_EQ(Current(), Ids({5, 20, 30})) << "twist " << twist;
    Select()->SetWindowStarter(nullptr);
  }
}

// Pan mode follows its switch but not while a command runs when asked for idle time only; a left
// press in pan mode pans instead of selecting.
TEST_F(Selection, PanModeTakesTheLeftButtonOnlyWhenSwitchedOnWhileIdle) {
  Open(2);
  EXPECT_FALSE(KvDraw::IsFirstRunPanStaus(control));
  Doc()->SetRunningCommand(true);
  KvDraw::SetFirstRunPan(control, true, true);
  EXPECT_FALSE(KvDraw::IsFirstRunPanStaus(control));
  Doc()->SetRunningCommand(false);
  KvDraw::SetFirstRunPan(control, true, true);
  EXPECT_TRUE(KvDraw::IsFirstRunPanStaus(control));
  Click(10, 20);
  EXPECT_TRUE(Current().empty());
  KvDraw::SetFirstRunPan(control, false, false);
  Click(10, 20);
  EXPECT_EQ(Current(), Ids({10}));
  EXPECT_FALSE(KvDraw::IsFirstRunPanStaus(nullptr));
}

TEST_F(Selection, ThePreviousInputPointAndItsStatusBit) {
  Open(1);
  KvDraw::ClearPreviousInputPoint(control);
  int status = 0;
  Database()->imp()->SysVar().GetSysVar(_T("GETPOINTESTATUS"), status);
  EXPECT_EQ(status & 1, 1);
  KvDraw::SetPreviousInputPoint(control, QyGePoint3d(12.5, -3, 0));
  Database()->imp()->SysVar().GetSysVar(_T("GETPOINTESTATUS"), status);
  EXPECT_EQ(status & 1, 0);
  QyGePoint3d last;
  ASSERT_TRUE(Database()->imp()->SysVar().GetSysVar(_T("LASTPOINT"), last));
  EXPECT_DOUBLE_EQ(last.x, 12.5);
  EXPECT_DOUBLE_EQ(last.y, -3);
}

// In browser mode a click takes nothing and selects nothing.
TEST_F(Selection, InBrowserModeAClickSelectsNothing) {
  Open(2);
  KvDraw::SetBrowner(control, true);
  const POINT p = Pixel(10, 20);
  EXPECT_FALSE(Select()->OnViewLButtonDown(0, p));
  EXPECT_TRUE(Current().empty());
  KvDraw::SetBrowner(control, false);
  EXPECT_TRUE(Select()->OnViewLButtonDown(0, p));
  EXPECT_EQ(Current(), Ids({10}));
}

}  // namespace
