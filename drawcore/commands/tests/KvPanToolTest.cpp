// The pans of the view with the mouse: the middle button pans while commands run too (an undo
// step "IntelliPanTool" only outside a command), the left button, when switched on, first
// clears the selection; the drawing follows the mouse, and an axis held at the edge of what the
// view can show keeps its anchor while the other axis goes on panning.
#include "drawcore/commands/KvPanTool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cadapi/database/KvUndo.h"
#include "cadapi/database/KvUndoData.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbLayout.h"
#include "cadapi/editor/CKvGetPointJig.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/runtime/ArxData.h"
#include "cadapi/runtime/IKvArx.h"
#include "drawcore/commands/KvGridDraw.h"
#include "drawcore/commands/IntelliCmdDocData.h"
#include "drawcore/commands/IntelliCmdDocDataContainer.h"
#include "drawcore/commands/IntelliPanTool.h"
#include "drawcore/commands/IntelliPanToolForLB.h"
#include "drawcore/commands/IntelliSelect.h"
#include "drawcore/commands/KvResourcesManager.h"
#include "drawcore/commands/tests/InputTestSupport.h"
#include "drawcore/core/KvDrawData.h"
#include "drawcore/core/KvDrawServices.h"
#include "kernel/desktop/KvBmpDC.h"
#include "kernel/desktop/KvViewDataServices.h"
#include "kernel/view/KvViewData.h"
#include "platform/ui/CursorFile.h"

namespace {

class PanTool : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    handlers = Record();
    undo = doc->DataBase()->imp()->UndoController();
    ASSERT_NE(undo, nullptr);
    undo->SetRecordUndo(true);
  }
  void TearDown() override {
    KvDrawData::Get().panRunning = false;
    InputTest::TearDown();
  }
  std::vector<std::string> UndoSteps() const {
    std::vector<std::string> names;
    for (const KvUndo::stuUdUnit* unit : undo->UndoData()->units())
      if (unit->kind == KvUndo::stuUdUnit::kBoundary)
        names.push_back(CStringA(unit->name).GetString());
    return names;
  }
  // The drawing point under the view's top-left corner.
  QyGePoint3d Corner() const { return Drawing(0, 0); }
  // Drags with the middle or the left button through the points.
  void Drag(bool middle, const std::vector<POINT>& points) {
    InputInjector input(View(), CommandLine());
    if (middle)
      input.MButtonDown(points.front().x, points.front().y);
    else
      input.LButtonDown(points.front().x, points.front().y);
    for (size_t i = 1; i < points.size(); ++i) input.Move(points[i].x, points[i].y);
    if (middle)
      input.MButtonUp(points.back().x, points.back().y);
    else
      input.LButtonUp(points.back().x, points.back().y);
    Pump(input);
  }
  // The document's input handlers, made with it.
  IntelliCmdDocData* Record() const {
    return IntelliCmdDocDataContainer::Get().docData(doc->QyApDoc());
  }
  IntelliCmdDocData* handlers = nullptr;
  KvUndo* undo = nullptr;
};

void ExpectNear(const QyGePoint3d& got, const QyGePoint3d& want) {
  EXPECT_NEAR(got.x, want.x, 1e-6);
  EXPECT_NEAR(got.y, want.y, 1e-6);
}

// The control's side of a pan: the cursors it is asked to show and the events it fires.
class RecordingHost : public IKvArx {
 public:
  HCURSOR GetCursor(KvDocBase*) override { return saved; }
  HCURSOR SetCursor(KvDocBase*, HCURSOR cursor) override {
    shown.push_back(cursor);
    return nullptr;
  }
  void FireCustomEvent(KvDocBase*, LPCTSTR name, const resbuf*, LPCTSTR) override {
    events.push_back(CStringA(name).GetString());
  }
  HCURSOR saved = reinterpret_cast<HCURSOR>(0x1234);
  std::vector<HCURSOR> shown;
  std::vector<std::string> events;
};

// The resources manager of a made-up module whose cursor of kind k is 16 + k pixels wide, so
// that a handle tells its kind.
class KindCursors {
 public:
  KindCursors() {
    for (int kind = 1; kind <= 30; ++kind)
      if (UINT id = KvResourcesManager::ResourceOf(kind))
        UiAddCursorResource(module, id, 16 + kind, 48, 0, 0);
    manager.Load();
    saved = KvDrawData::Get().resourcesManager;
    KvDrawData::Get().resourcesManager = &manager;
  }
  ~KindCursors() {
    KvDrawData::Get().resourcesManager = saved;
    manager.FreeAll();
    UiRemoveCursorResources(module);
  }
  static int KindOf(HCURSOR cursor) {
    int w = 0, h = 0, x = 0, y = 0;
    return UiFileCursorInfo(cursor, &w, &h, &x, &y) ? w - 16 : 0;
  }

 private:
  int anchor = 0;
  HINSTANCE module = static_cast<HINSTANCE>(&anchor);
  KvResourcesManager manager{module};
  KvResourcesManager* saved = nullptr;
};

TEST_F(PanTool, TheMiddleButtonPansWithAnUndoStepOnlyOutsideACommand) {
  struct Case {
    const char* name;
    bool commandRuns;
    std::vector<std::string> steps;
  } cases[] = {
      {"no command", false, {"IntelliPanTool"}},
      {"a command runs", true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MakeDocument();
    handlers = Record();
    undo = doc->DataBase()->imp()->UndoController();
    undo->SetRecordUndo(true);
    doc->SetRunningCommand(c.commandRuns);
    const QyGePoint3d grabbed = Drawing(100, 100);
    Drag(true, {{100, 100}, {150, 120}, {200, 160}});
    // The drawing point pressed on is under the cursor where the button went up.
    ExpectNear(Drawing(200, 160), grabbed);
    EXPECT_EQ(UndoSteps(), c.steps);
    EXPECT_FALSE(KvDrawData::Get().panRunning);
    EXPECT_EQ(GetCapture(), nullptr);
    doc->SetRunningCommand(false);
  }
}

TEST_F(PanTool, TheMiddleButtonPansWhileAPointIsAskedFor) {
  const QyGePoint3d grabbed = Drawing(100, 100);
  InputInjector input(View(), CommandLine());
  input.MButtonDown(100, 100).Move(150, 130).MButtonUp(150, 130).LClick(150, 130);
  const double base[3] = {0, 0, 0};
  double point[3] = {0, 0, 0};
  EXPECT_EQ(Kv::qyedGetPointImp(base, _T("\n点:"), point, nullptr, true), 5100);
  // The click landed where the pan had moved the grabbed point.
  EXPECT_NEAR(point[0], grabbed.x, 1e-6);
  EXPECT_NEAR(point[1], grabbed.y, 1e-6);
  ExpectNear(Drawing(150, 130), grabbed);
}

TEST_F(PanTool, NoMiddleButtonPanWhenSwitchedOffOrWhileAPanRuns) {
  const QyGePoint3d before = Corner();
  handlers->PanTool()->SetEnabled(false);
  Drag(true, {{100, 100}, {200, 200}});
  ExpectNear(Corner(), before);
  handlers->PanTool()->SetEnabled(true);
  KvDrawData::Get().panRunning = true;
  Drag(true, {{100, 100}, {200, 200}});
  ExpectNear(Corner(), before);
  EXPECT_TRUE(UndoSteps().empty());
}

// A selection that records what the pan asks of it, and whether a pan ran meanwhile.
class RecordingSelection : public IntelliSelect {
 public:
  explicit RecordingSelection(KvDocBase* document) : IntelliSelect(document, true) {}
  bool HasSelectionOrGrips() const override { return selected; }
  void ClearGrips() override { heard.push_back(Note("grips")); }
  void ClearSelection(bool fireEvent, bool keep) override {
    heard.push_back(
        Note(std::string("selection") + (fireEvent ? " fired" : "") + (keep ? " kept" : "")));
    selected = false;
  }
  std::string Note(const std::string& what) const {
    return what + (KvDrawData::Get().panRunning ? " while panning" : "");
  }
  bool selected = true;
  std::vector<std::string> heard;
};

TEST_F(PanTool, TheLeftButtonPansWhenSwitchedOnAfterClearingTheSelection) {
  RecordingSelection selection(doc.get());
  handlers->PanToolForLB()->SetSelection(&selection);
  const QyGePoint3d before = Corner();
  Drag(false, {{100, 100}, {160, 130}});
  ExpectNear(Corner(), before);
  EXPECT_TRUE(selection.heard.empty());

  handlers->PanToolForLB()->SetEnabled(true);
  const QyGePoint3d grabbed = Drawing(100, 100);
  Drag(false, {{100, 100}, {130, 110}, {160, 130}});
  ExpectNear(Drawing(160, 130), grabbed);
  EXPECT_EQ(selection.heard, (std::vector<std::string>{"grips", "selection fired"}));
  EXPECT_EQ(UndoSteps(), (std::vector<std::string>{"IntelliPanTool"}));
  EXPECT_FALSE(KvDrawData::Get().panRunning);

  // Nothing selected: nothing is cleared.
  selection.heard.clear();
  Drag(false, {{100, 100}, {120, 100}});
  EXPECT_TRUE(selection.heard.empty());
  handlers->PanToolForLB()->SetSelection(handlers->Select());
}

TEST_F(PanTool, AnAxisHeldAtTheEdgeKeepsItsAnchorWhileTheOtherPans) {
  // The view shows the whole width of what it can show: no x move is possible, y has room.
  KvViewData& view = *doc->ViewData();
  const QyGePoint3d low = view.LToD(QyGePoint3d(0, 0, 0));
  const double side = KvViewData::c_uiLlong;
  const QyGePoint3d high = view.LToD(QyGePoint3d(side, side, 0));
  const double width = (high.x - low.x) * 0.999999, middle = (low.y + high.y) / 2;
  const double height = width * kHeight / kWidth;
  ASSERT_EQ(KvViewDataServices::OnlyZoomW(
                view, QyGePoint3d(low.x + (high.x - low.x - width) / 2, middle - height / 2, 0),
                QyGePoint3d(high.x - (high.x - low.x - width) / 2, middle + height / 2, 0)),
            KvViewData::kScaleOk);
  const double perPixel = view.getPointSize();
  const QyGePoint3d before = Corner();
  KindCursors cursors;
  RecordingHost host;
  IKvArx* const savedHost = ArxData::Get().arxCallback;
  ArxData::Get().arxCallback = &host;
  KvPanTool tool(doc.get(), true);
  tool.BeginPan(QyGePoint2d(100, 100));
  // Dragged down: the drawing moves down with the mouse, so the corner shows what lay above.
  tool.MovePan(QyGePoint2d(150, 120));
  EXPECT_NEAR(Corner().x, before.x, perPixel * 1e-3);
  EXPECT_NEAR(Corner().y, before.y + 20 * perPixel, perPixel * 1e-3);
  EXPECT_EQ(tool.Anchor().x, 100);
  EXPECT_EQ(tool.Anchor().y, 120);
  tool.MovePan(QyGePoint2d(150, 140));
  EXPECT_NEAR(Corner().x, before.x, perPixel * 1e-3);
  EXPECT_NEAR(Corner().y, before.y + 40 * perPixel, perPixel * 1e-3);
  // Half of what the view's height lacks of its width, 50 pixels, was the room above: a further 40
  // is held in y too, and both anchors stay.
  tool.MovePan(QyGePoint2d(150, 180));
  EXPECT_NEAR(Corner().y, before.y + 40 * perPixel, perPixel * 1e-3);
  EXPECT_EQ(tool.Anchor().x, 100);
  EXPECT_EQ(tool.Anchor().y, 140);
  // The cursor shows the edges reached: edge flag 1 (cursor 9), then flags 1 and 2 (cursor 8).
  std::vector<int> kinds;
  for (HCURSOR c : host.shown) kinds.push_back(KindCursors::KindOf(c));
  EXPECT_EQ(kinds, (std::vector<int>{9, 9, 8}));
  tool.EndPan();
  EXPECT_FALSE(KvDrawData::Get().panRunning);
  EXPECT_EQ(host.shown.back(), host.saved);
  ArxData::Get().arxCallback = savedHost;
}

class ModifiedListener : public QyDbDatabaseReactor {
 public:
  void objectModified(const QyDbDatabase*, QyDbObjectId id) override { heard.push_back(id); }
  bool Heard(const QyDbObjectId& id) const {
    return std::find(heard.begin(), heard.end(), id) != heard.end();
  }
  std::vector<QyDbObjectId> heard;
};

TEST_F(PanTool, TheEndOfAPanRedrawsTheGridTellsTheHostAndRestoresTheCursor) {
  RecordingHost host;
  IKvArx* const savedHost = ArxData::Get().arxCallback;
  ArxData::Get().arxCallback = &host;
  KvGridDraw grid(doc.get());
  const QyDbObjectId background = doc->GetViewprotComponent()->CustomBackgroundId();
  const QyDbObjectId record = doc->GetAcitveViewportId();
  struct Case {
    bool exitNotify;
    bool recordModified;
  } cases[] = {{false, false}, {true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.exitNotify);
    KvDrawData::Get().panExitNotify = c.exitNotify;
    host.shown.clear();
    host.events.clear();
    ModifiedListener listener;
    doc->DataBase()->addReactor(&listener);
    // A press and a release without a move: only the end touches the view record.
    KvPanTool tool(doc.get(), true);
    tool.BeginPan(QyGePoint2d(10, 10));
    EXPECT_TRUE(KvDrawData::Get().panRunning);
    tool.EndPan();
    doc->DataBase()->removeReactor(&listener);
    EXPECT_FALSE(KvDrawData::Get().panRunning);
    EXPECT_TRUE(listener.Heard(background)) << "the grid is drawn again";
    EXPECT_EQ(listener.Heard(record), c.recordModified);
    EXPECT_EQ(host.events, (std::vector<std::string>{"Kv_UpdateDisplay"}));
    ASSERT_FALSE(host.shown.empty());
    EXPECT_EQ(host.shown.back(), host.saved);
    // A second end, with no pan running, tells nobody.
    host.events.clear();
    tool.EndPan();
    EXPECT_TRUE(host.events.empty());
  }
  KvDrawData::Get().panExitNotify = false;
  ArxData::Get().arxCallback = savedHost;
}

// A map background with a cached picture, which writes down what the pan asks of it.
class RecordingBackground : public KvPanBackground {
 public:
  bool HasBackgroundLayers(KvDocBase*) override {
    heard.push_back("has layers");
    return true;
  }
  std::unique_ptr<KvBmpDC> BeginMovingPicture(KvDocBase*) override {
    heard.push_back("begin");
    auto picture = std::make_unique<KvBmpDC>();
    picture->Create(400, 300, RGB(0, 128, 0));
    return picture;
  }
  void EndMovingPicture(KvDocBase*) override { heard.push_back("end"); }
  std::vector<std::string> heard;
};

TEST_F(PanTool, AMapBackgroundMovesWithThePanAndIsRebuiltAtItsEnd) {
  RecordingBackground background;
  KvScopedService<KvPanBackground> installed(&background);
  const QyGePoint3d grabbed = Drawing(100, 100);
  Drag(true, {{100, 100}, {140, 120}, {180, 150}});
  ExpectNear(Drawing(180, 150), grabbed);
  EXPECT_EQ(background.heard, (std::vector<std::string>{"begin", "end", "has layers"}));
}

}  // namespace
