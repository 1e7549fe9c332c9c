// The temporary view command of a document: it starts now or after the running command
// callback, takes the view's and the command line's messages, and ends after the message that
// finished it, on Esc, when another one starts, when all commands end and with the document.
#include "kernel/desktop/CTempMessageCommandManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "kernel/desktop/CCmdFace.h"
#include "kernel/desktop/KvMessageCycle.h"
#include "platform/ui/InputInjector.h"

namespace {

std::vector<std::string>* g_log = nullptr;

// Writes down its notices and the clicks and moves it gets; finishes at its second click.
class Recording : public CTempMessageCommand {
 public:
  explicit Recording(std::string name) : m_name(std::move(name)) {}
  ~Recording() override { Log("deleted"); }
  void OnBeginCommand() override {
    Log("begin");
    if (onBegin) onBegin();
  }
  void OnEndCommand(bool forced) override { Log(forced ? "end forced" : "end"); }
  BOOL OnViewLButtonDown(UINT, POINT p) override {
    Log("click " + std::to_string(p.x) + "," + std::to_string(p.y));
    if (onClick) onClick();
    if (++m_clicks == 2) SetFinished();
    return TRUE;
  }
  BOOL OnViewMouseMove(UINT, POINT) override {
    Log("move");
    return FALSE;
  }
  BOOL OnCmdEditMsg(const MSG& msg) override {
    if (msg.message != WM_CHAR) return FALSE;
    Log("char");
    return TRUE;
  }
  std::function<void()> onBegin;
  std::function<void()> onClick;

 private:
  void Log(const std::string& what) {
    if (g_log) g_log->push_back(m_name + " " + what);
  }
  std::string m_name;
  int m_clicks = 0;
};

int g_document = 0;
KvDocBase* Doc() { return reinterpret_cast<KvDocBase*>(&g_document); }

// The view and the command line hand their messages to the manager, as a document's windows do
// while no message cycle runs.
LRESULT ViewProcedure(HWND, UINT message, WPARAM wParam, LPARAM lParam) {
  MSG msg{nullptr, message, wParam, lParam, 0, POINT{0, 0}};
  return Kv::GetDocTempMessageCommandManager(Doc())->ViewMsg(msg);
}

class TempMessageCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    g_log = &log;
    view = CreateWindowRecord(ViewProcedure, RECT{0, 0, 400, 300});
    face.SetMessageHandler(
        [](const MSG& msg) { return Kv::GetDocTempMessageCommandManager(Doc())->CmdEditMsg(msg); });
    Kv::RegisterDocWindows(Doc(), view, &face);
    manager = Kv::GetDocTempMessageCommandManager(Doc());
  }
  void TearDown() override {
    Kv::UnregisterDocWindows(Doc());
    DestroyWindow(view);
    g_log = nullptr;
  }
  // The program's own loop until the script is done and the queue empty.
  void Pump(InputInjector& input) { input.RunToEnd(); }
  bool Run(Recording* command) {
    CTempMessageCommand* handed = command;
    const bool taken = manager->RunCmd(handed);
    EXPECT_EQ(handed, nullptr);
    return taken;
  }

  std::vector<std::string> log;
  HWND view = nullptr;
  CCmdFace face;
  CTempMessageCommandManager* manager = nullptr;
};

TEST_F(TempMessageCommand, ItTakesTheViewUntilTheMessageThatFinishedIt) {
  auto* zoom = new Recording("zoom");
  ASSERT_TRUE(Run(zoom));
  EXPECT_EQ(zoom->GetDocument(), Doc());
  EXPECT_EQ(manager->GetCurrentCmd(), zoom);
  InputInjector input(view, face.GetWindow());
  input.LButtonDown(10, 20).Move(30, 40).LButtonDown(50, 60).LButtonDown(70, 80);
  Pump(input);
  const std::vector<std::string> want = {"zoom begin",       "zoom click 10,20", "zoom move",
                                         "zoom click 50,60", "zoom end",         "zoom deleted"};
  EXPECT_EQ(log, want);
  EXPECT_EQ(manager->GetCurrentCmd(), nullptr);
}

TEST_F(TempMessageCommand, EscOnTheViewOrTheCommandLineEndsIt) {
  struct Case {
    const char* where;
    bool onView;
  };
  for (const Case& c : {Case{"view", true}, Case{"command line", false}}) {
    log.clear();
    ASSERT_TRUE(Run(new Recording("pan")));
    InputInjector input(view, face.GetWindow());
    if (c.onView)
      SetFocus(view);
    else
      SetFocus(face.GetWindow());
    input.Esc().LButtonDown(1, 1);
    Pump(input);
    const std::vector<std::string> want = {"pan begin", "pan end", "pan deleted"};
    EXPECT_EQ(log, want) << c.where;
    SetFocus(nullptr);
  }
}

TEST_F(TempMessageCommand, TypedCharactersReachItAndNothingReachesAnEndedOne) {
  ASSERT_TRUE(Run(new Recording("band")));
  InputInjector input(view, face.GetWindow());
  input.Text(L"a").LButtonDown(1, 1).LButtonDown(2, 2).Text(L"b").LButtonDown(3, 3);
  Pump(input);
  const std::vector<std::string> want = {"band begin",     "band char", "band click 1,1",
                                         "band click 2,2", "band end",  "band deleted"};
  EXPECT_EQ(log, want);
}

TEST_F(TempMessageCommand, ACommandHandedOverDuringACallbackStartsWhenItReturns) {
  manager->EnterCommand();
  manager->EnterCommand();
  ASSERT_TRUE(Run(new Recording("first")));
  // A second one replaces the first before it ever started.
  ASSERT_TRUE(Run(new Recording("second")));
  EXPECT_TRUE(manager->IsWaitingToStart());
  EXPECT_EQ(manager->GetCurrentCmd(), nullptr);
  manager->LeaveCommand();
  EXPECT_EQ(manager->GetCurrentCmd(), nullptr);
  manager->LeaveCommand();
  const std::vector<std::string> want = {"first deleted", "second begin"};
  EXPECT_EQ(log, want);
  ASSERT_NE(manager->GetCurrentCmd(), nullptr);
  // A leave too many changes nothing.
  manager->LeaveCommand();
  EXPECT_EQ(log.size(), 2u);
}

TEST_F(TempMessageCommand, AnotherCommandEndingAllAndTheDocumentGoingEndIt) {
  ASSERT_TRUE(Run(new Recording("a")));
  ASSERT_TRUE(Run(new Recording("b")));
  manager->EndCmd();
  ASSERT_TRUE(Run(new Recording("c")));
  manager->EnterCommand();
  ASSERT_TRUE(Run(new Recording("d")));
  // Ending all drops the one waiting as well.
  manager->EndCmd();
  manager->LeaveCommand();
  ASSERT_TRUE(Run(new Recording("e")));
  Kv::UnregisterDocWindows(Doc());
  const std::vector<std::string> want = {
      "a begin", "a end",     "a deleted", "b begin", "b end forced", "b deleted", "c begin",
      "c end",   "c deleted", "d deleted", "e begin", "e end forced", "e deleted"};
  EXPECT_EQ(log, want);
  CTempMessageCommand* none = nullptr;
  EXPECT_FALSE(Kv::GetDocTempMessageCommandManager(Doc())->RunCmd(none));
  EXPECT_EQ(Kv::GetDocTempMessageCommandManager(nullptr), nullptr);
}

TEST_F(TempMessageCommand, ACommandMayHandOverAnotherFromItsOwnHandlers) {
  auto* first = new Recording("first");
  first->onClick = [&] { Run(new Recording("second")); };
  ASSERT_TRUE(Run(first));
  auto* quick = new Recording("quick");
  // One that finishes in its begin notice ends at once.
  quick->onBegin = [quick] { quick->SetFinished(); };
  InputInjector input(view, face.GetWindow());
  input.LButtonDown(5, 5).LButtonDown(6, 6).Call([&] { Run(quick); });
  Pump(input);
  const std::vector<std::string> want = {"first begin",  "first click 5,5", "first end",
                                         "second begin", "first deleted",   "second click 6,6",
                                         "second end",   "second deleted",  "quick begin",
                                         "quick end",    "quick deleted"};
  EXPECT_EQ(log, want);
}

}  // namespace
