#include "cadapi/editor/KvViewInputPointFilter.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cadapi/database/KvArxOptions.h"
#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/editor/KvDynamicHighlightGraphData.h"
#include "cadapi/editor/KvViewArx.h"
#include "cadapi/editor/QyEdInputPointManagerImp.h"
#include "cadapi/editor/QyEdInputPointMonitor.h"
#include "cadapi/editor/QyEdJig.h"
#include "cadapi/editor/tests/ActiveDatabase.h"
#include "cadapi/editor/tests/PickJig.h"
#include "cadapi/editor/tests/ShowDrawingWindow.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/editor/tests/EditorTestStart.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/draw/KvBulidSpaceDataOpt.h"
#include "cadapi/draw/KvLineGraphProperty.h"
#include "kernel/core/KvKernel.h"
#include "platform/ui/InputInjector.h"
#include "platform/ui/WinMessage.h"

namespace {

constexpr int kWidth = 100;
constexpr int kHeight = 80;
// Where the view's client area lies on the screen: the wheel's position comes from there.
constexpr int kLeft = 300;
constexpr int kTop = 200;

// Logs each event with its drawing point; answers with `answer`, or with the answer queued for
// that event first.
class PointMonitor : public QyEdInputPointMonitor {
 public:
  explicit PointMonitor(std::vector<std::string>* log) : m_log(log) {}
  int MouseMoveEvent(const QyGePoint3d& p) override { return Note("move", p); }
  int RButtonDownEvent(const QyGePoint3d& p) override { return Note("rdown", p); }
  int LButtonDownEvent(const QyGePoint3d& p) override { return Note("ldown", p); }
  int LButtonDblclkEvent(const QyGePoint3d& p) override { return Note("ldbl", p); }
  int LButtonUpEvent(const QyGePoint3d& p) override { return Note("lup", p); }
  int RButtonUpEvent(const QyGePoint3d& p) override { return Note("rup", p); }
  int MButtonDownEvent(const QyGePoint3d& p) override { return Note("mdown", p); }
  int MButtonUpEvent(const QyGePoint3d& p) override { return Note("mup", p); }
  int MButtonDblClkEvent(const QyGePoint3d& p) override { return Note("mdbl", p); }
  int MouseWheel(const QyGePoint3d& p, short delta) override {
    return Note("wheel" + std::to_string(delta), p);
  }
  int KeyDown(int key) override { return Note("kdown" + std::to_string(key)); }
  int KeyUp(int key) override { return Note("kup" + std::to_string(key)); }
  int HyperlinkClickEvent(QyDbObjectId id, QyGePoint3d p) override {
    clicked = id;
    return Note("link", p);
  }

  // Answers given once, to the named event, before the default answer.
  std::vector<std::pair<std::string, int>> once;
  int answer = 0;
  QyDbObjectId clicked;

 private:
  int Note(const std::string& event, const QyGePoint3d* p = nullptr) {
    std::string entry = event;
    if (p != nullptr) {
      char at[64];
      std::snprintf(at, sizeof at, "@%g,%g", p->x, p->y);
      entry += at;
    }
    m_log->push_back(entry);
    for (auto it = once.begin(); it != once.end(); ++it) {
      if (it->first == event) {
        const int given = it->second;
        once.erase(it);
        return given;
      }
    }
    return answer;
  }
  int Note(const std::string& event, const QyGePoint3d& p) { return Note(event, &p); }
  std::vector<std::string>* m_log;
};

// A document whose view shows drawing (x, y) at client pixel (x, 80 - y), with a hyperlinked
// line from (40, 40) to (60, 40); the view's window lies at (300, 200) on the screen.
class ViewFilter : public ::testing::Test {
 protected:
  void SetUp() override {
    KvTestStart::Editor();
    active = std::make_unique<ActiveDatabase>();
    doc = std::make_unique<KvDocArx>();
    doc->SetDatabase(&active->database);
    Kv::SetActiveDoc(doc.get());
    ASSERT_TRUE(ShowDrawingWindow(*doc, display, kWidth, kHeight));
    SetWindowPos(doc->GetViewWindow(), nullptr, kLeft, kTop, kWidth, kHeight, SWP_NOZORDER);
    doc->SetCursorRectWidth(10.0f);
    QyDbDatabase& db = active->database;
    {
      QyDbObjectPointer<QyDbBlockTableRecord> record(db.modelSpace(), QyDb::kForWrite);
      auto* line = new QyDbLine(QyGePoint3d(40, 40, 0), QyGePoint3d(60, 40, 0));
      line->SetHyperlinks(_T("https://example.invalid/"));
      ASSERT_EQ(record->appendAcDbEntity(linked, line), Qycore::eOk);
      line->close();
    }
    QyDbObjectId space = db.modelSpace();
    ASSERT_TRUE(KvBulidSpaceDataOpt::Do(display, space, nullptr, false, false, 0.0));
    input = std::make_unique<InputInjector>(doc->GetViewWindow(), doc->GetCmdFace()->GetWindow());
    manager = doc->inputPointManager();
    ASSERT_EQ(manager->addPointMonitor(&monitor), Qycore::eOk);
  }
  void TearDown() override {
    manager->removePointMonitor(&monitor);
    input.reset();
    Kv::SetActiveDoc(nullptr);
    doc.reset();
    GraphUnitPropertyManage::ReleaseDisplay(display);
    active.reset();
    Kv::SetDynToolTip(false);
  }
  // Runs the script as the program's own loop would, outside any message cycle.
  void Pump() {
    MSG msg{};
    for (;;) {
      while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
      if (input->Remaining() == 0) break;
      input->ApplyNextStep();
    }
  }

  std::unique_ptr<ActiveDatabase> active;
  std::unique_ptr<KvDocArx> doc;
  std::unique_ptr<InputInjector> input;
  void* display = nullptr;
  QyEdInputPointManagerImp* manager = nullptr;
  QyDbObjectId linked;
  std::vector<std::string> log;
  PointMonitor monitor{&log};
};

TEST_F(ViewFilter, EveryMouseAndKeyMessageReachesTheMonitorsInDrawingCoordinates) {
  struct Case {
    const char* name;
    std::function<void(InputInjector&)> step;
    std::vector<std::string> heard;
  };
  const std::vector<Case> cases = {
      {"move", [](InputInjector& i) { i.Move(30, 20); }, {"move@30,60"}},
      {"left", [](InputInjector& i) { i.LClick(31, 21); }, {"ldown@31,59", "lup@31,59"}},
      {"left double", [](InputInjector& i) { i.LDoubleClick(5, 75); }, {"ldbl@5,5", "lup@5,5"}},
      {"right", [](InputInjector& i) { i.RClick(99, 0); }, {"rdown@99,80", "rup@99,80"}},
      {"middle",
       [](InputInjector& i) { i.MButtonDown(10, 10).MButtonUp(10, 10); },
       {"mdown@10,70", "mup@10,70"}},
      // The wheel's screen position is taken back into the view.
      {"wheel", [](InputInjector& i) { i.Wheel(50, 40, -120); }, {"wheel-120@50,40"}},
      // Keys go to the command line, which hands them to the view's filter too.
      {"key", [](InputInjector& i) { i.Key('A'); }, {"kdown65", "kup65"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    c.step(*input);
    Pump();
    EXPECT_EQ(log, c.heard);
  }
  // A message the view sends itself is filtered too, and the answer is the handler's result.
  monitor.answer = 7;
  log.clear();
  EXPECT_EQ(SendMessage(doc->GetViewWindow(), WM_KEYDOWN, VK_F8, 0), 7);
  EXPECT_EQ(log, std::vector<std::string>{"kdown119"});
}

TEST_F(ViewFilter, AKeyAMonitorTakesGoesNoFurther) {
  // Esc on an idle command line prints the cancel text, unless a monitor took the key.
  input->Esc();
  Pump();
  const CString printed = doc->GetCmdFace()->GetOutput();
  EXPECT_FALSE(printed.IsEmpty());
  doc->GetCmdFace()->ClearOutput();
  monitor.once = {{"kdown27", 1}};
  input->Esc();
  Pump();
  EXPECT_TRUE(doc->GetCmdFace()->GetOutput().IsEmpty());
  EXPECT_EQ(log.back(), "kup27");
}

TEST_F(ViewFilter, AMoveNoMonitorTakesStartsTheTooltipAndClearsTheHighlight) {
  Kv::SetDynToolTip(true);
  Kv::initDynamicHighlight(true);
  KvDynamicHighlight& highlight = doc->DynamicHighlight();
  highlight.id = linked;
  highlight.document = doc.get();
  input->Move(20, 30);
  Pump();
  EXPECT_TRUE(highlight.id.isNull());
  EXPECT_NEAR(manager->ToolTipPoint().x, 20, 1e-9);
  EXPECT_NEAR(manager->ToolTipPoint().y, 50, 1e-9);
  // A move a monitor takes leaves the tooltip where it was.
  monitor.once = {{"move", 3}};
  input->Move(70, 10);
  Pump();
  EXPECT_NEAR(manager->ToolTipPoint().x, 20, 1e-9);
  Kv::initDynamicHighlight(false);
}

TEST_F(ViewFilter, AClickOnAHyperlinkedEntityUnderTheRestingCursorIsAHyperlinkClick) {
  Kv::SetDynToolTip(true);
  monitor.once = {{"link", 5}};
  // The cursor rests on the line for the tooltip time, then clicks there.
  input->Move(50, 40).Clock(static_cast<ULONGLONG>(doc->GetDynToolTipTime())).LClick(50, 40);
  Pump();
  EXPECT_EQ(monitor.clicked, linked);
  // The taken hyperlink click keeps the left-button monitors from the press.
  EXPECT_EQ(log, (std::vector<std::string>{"move@50,40", "link@50,40", "lup@50,40"}));
  // The next click, without a rest, is an ordinary one.
  log.clear();
  input->LClick(50, 40);
  Pump();
  EXPECT_EQ(log, (std::vector<std::string>{"ldown@50,40", "lup@50,40"}));
}

TEST_F(ViewFilter, DuringADragTheMonitorsHearEachMessageOnceAndMayTakeAClick) {
  monitor.once = {{"ldown", 1}};
  input->Move(10, 70).LClick(10, 70).Move(20, 60).LClick(20, 60);
  PickJig jig;
  ASSERT_EQ(jig.drag(), QyEdJig::kNormal);
  // The first click was taken by the monitor; the drag picked the second.
  EXPECT_NEAR(jig.last.x, 20, 1e-9);
  EXPECT_NEAR(jig.last.y, 20, 1e-9);
  EXPECT_EQ(log, (std::vector<std::string>{"move@10,10", "ldown@10,10", "lup@10,10", "move@20,20",
                                           "ldown@20,20"}));
}

}  // namespace
