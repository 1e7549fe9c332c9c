// A document's message manager: its own handlers first, in order, then the temporary view
// command, then the current processor's handlers and the processor itself; idle handlers only
// while no command callback or cycle runs; during a cycle the manager hears first.
#include "kernel/desktop/KvMessageManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kernel/desktop/CCmdFace.h"
#include "kernel/desktop/CTempMessageCommandManager.h"
#include "kernel/desktop/IIntelliCmd.h"
#include "kernel/desktop/IMessagePorc.h"
#include "platform/ui/InputInjector.h"

namespace {

// Points at the running test's list and is null between tests, when Heard drops what it is given.
std::vector<std::string>* g_heard = nullptr;
// Only the address is used, as the key under which windows and manager are found; there is no
// document object behind it.
int g_document = 0;
KvDocBase* Doc() { return reinterpret_cast<KvDocBase*>(&g_document); }

void Heard(const std::string& what) {
  if (g_heard) g_heard->push_back(what);
}

// Writes down each click and key it is offered; consumes them when told to.
class Handler : public IIntelliCmd {
 public:
  Handler(std::string name, bool consume = false)
      : IIntelliCmd(Doc()), m_name(std::move(name)), m_consume(consume) {}
  BOOL OnViewLButtonDown(UINT, POINT) override { return Hear("click"); }
  // One key press can bring several messages. Counting the key-down alone gives one "key" entry
  // for each press, and the rest pass on unconsumed.
  BOOL OnCmdEditMsg(const MSG& msg) override {
    return msg.message == WM_KEYDOWN ? Hear("key") : FALSE;
  }
  void Consume(bool on) { m_consume = on; }

 private:
  BOOL Hear(const char* what) {
    Heard(m_name + " " + what);
    return m_consume;
  }
  std::string m_name;
  bool m_consume;
};

// Listens to view clicks alone, so a key goes past it even when consume is set.
class Temp : public CTempMessageCommand {
 public:
  BOOL OnViewLButtonDown(UINT, POINT) override {
    Heard("temp click");
    return consume;
  }
  bool consume = false;
};

class Processor : public IMessagePorc {
 public:
  Processor(const char* name) : IMessagePorc(Doc()), m_name(name) {}
  // Noted before the base class acts. In the expected lists this entry follows those of the
  // processor's handlers, so they are asked before this method is called. Clicks are not
  // overridden, so a processor leaves no click entry of its own.
  BOOL OnCmdEditMsg(const MSG& msg) override {
    if (msg.message == WM_KEYDOWN) Heard(m_name + " key");
    return IMessagePorc::OnCmdEditMsg(msg);
  }

 private:
  std::string m_name;
};

LRESULT ViewProcedure(HWND, UINT message, WPARAM wParam, LPARAM lParam) {
  // As a view's window procedure: only while no cycle runs (one hands the manager what it takes).
  if (Kv::MessageCycleManager()->GetCurrentMessageCycle() != nullptr) return 0;
  // The message is packed up again for the manager without window, time or screen point; the click
  // position still travels in lParam.
  return Kv::GetDocMessageManager(Doc())->ViewMsg(
      MSG{nullptr, message, wParam, lParam, 0, POINT{0, 0}});
}

class MessageManager : public ::testing::Test {
 protected:
  void SetUp() override {
    g_heard = &heard;
    view = CreateWindowRecord(ViewProcedure, RECT{0, 0, 400, 300});
    face.SetMessageHandler(
        [](const MSG& msg) { return Kv::GetDocMessageManager(Doc())->CmdEditMsg(msg) != 0; });
    Kv::RegisterDocWindows(Doc(), view, &face);
    manager = Kv::GetDocMessageManager(Doc());
    // The manager gets the addresses of two fixture members: the first serves while no command
    // runs, the second between EnterCommand and LeaveCommand. TearDown unregisters the document
    // before these members are destroyed.
    manager->SetMsgProcStrategies(&waiting, &running);
  }
  void TearDown() override {
    // This also drops the document's manager, so the next test, which uses the same key, starts
    // with empty handler lists.
    Kv::UnregisterDocWindows(Doc());
    DestroyWindow(view);
    g_heard = nullptr;
  }
  void Pump(InputInjector& input) { input.RunToEnd(); }
  // One click on the view and one key on the command line.
  void ClickAndKey() {
    InputInjector input(view, face.GetWindow());
    // Keys go to the window with the focus, so the command line needs it for 'A' to arrive there;
    // the click goes to the view regardless.
    SetFocus(face.GetWindow());
    input.LButtonDown(5, 5).KeyDown('A');
    Pump(input);
    SetFocus(nullptr);
  }

  std::vector<std::string> heard;
  HWND view = nullptr;
  CCmdFace face;
  Processor waiting{"waiting"};
  Processor running{"running"};
  KvMessageManager* manager = nullptr;
};

TEST_F(MessageManager, HandlersAreAskedInTheirOrderUntilOneConsumes) {
  Handler first("first"), second("second"), idle("idle");
  manager->RegistIntelliCmd(&first);
  manager->RegistIntelliCmd(&second);
  // A second registration neither adds an entry nor moves the handler: "first" is still heard
  // once, and before "second".
  manager->RegistIntelliCmd(&first);  // once only
  waiting.RegistIntelliCmd(&idle);
  // temp keeps the derived type, so that consume can still be switched for each case after the
  // command is handed over.
  Temp* temp = new Temp;
  CTempMessageCommand* handed = temp;
  ASSERT_TRUE(manager->TempMessageCommandManager()->RunCmd(handed));
  struct Case {
    const char* consumer;
    std::vector<std::string> want;
  };
  // Clicks and keys stop separately. With "temp" consuming, the click ends there but the key still
  // reaches "idle key" and "waiting key"; with "idle" consuming, the key stops just before the
  // processor, so "waiting key" is missing.
  const std::vector<Case> cases = {
      {"nobody",
       {"first click", "second click", "temp click", "idle click", "first key", "second key",
        "idle key", "waiting key"}},
      {"second", {"first click", "second click", "first key", "second key"}},
      {"temp",
       {"first click", "second click", "temp click", "first key", "second key", "idle key",
        "waiting key"}},
      {"idle",
       {"first click", "second click", "temp click", "idle click", "first key", "second key",
        "idle key"}},
  };
  for (const Case& c : cases) {
    heard.clear();
    second.Consume(std::string(c.consumer) == "second");
    temp->consume = std::string(c.consumer) == "temp";
    idle.Consume(std::string(c.consumer) == "idle");
    ClickAndKey();
    EXPECT_EQ(heard, c.want) << c.consumer;
  }
}

TEST_F(MessageManager, IdleHandlersRestWhileACommandRunsAndTheRunningProcessorTakesOver) {
  Handler always("always"), idle("idle"), busy("busy");
  manager->RegistIntelliCmd(&always);
  waiting.RegistIntelliCmd(&idle);
  running.RegistIntelliCmd(&busy);
  // From here to LeaveCommand the running processor stands in for the waiting one, so "busy" is
  // heard and "idle" is not, though both stay registered.
  manager->EnterCommand();
  EXPECT_TRUE(manager->isRuning());
  ClickAndKey();
  manager->LeaveCommand();
  EXPECT_FALSE(manager->isRuning());
  const std::vector<std::string> want = {"always click", "busy click", "always key", "busy key",
                                         "running key"};
  EXPECT_EQ(heard, want);
}

TEST_F(MessageManager, DuringACycleTheManagerHearsFirstAndIdleHandlersRest) {
  // Both consume from the start. "always" swallows the first click before the cycle sees it;
  // "idle" would swallow the second if it were asked, so "cycle click" shows that it rests.
  Handler always("always", true), idle("idle", true);
  manager->RegistIntelliCmd(&always);
  waiting.RegistIntelliCmd(&idle);
  struct Cycle : KvCmdMessageCycle {
    using KvCmdMessageCycle::KvCmdMessageCycle;
    BOOL OnViewLButtonDown(UINT, POINT) override {
      Heard("cycle click");
      return TRUE;
    }
  } cycle(Doc());
  InputInjector input(view, face.GetWindow());
  // The queued call runs between the two clicks, so the second is heard by "always" and then goes
  // on to the cycle.
  input.LButtonDown(1, 1).Call([&] { always.Consume(false); }).LButtonDown(2, 2).Enter();
  EXPECT_EQ(Kv::MessageCycleManager()->DoMessageCycle(&cycle), 1);
  // The Enter went to the command line, where the manager heard it before the cycle.
  const std::vector<std::string> want = {"always click", "always click", "cycle click",
                                         "always key"};
  EXPECT_EQ(heard, want);
}

TEST_F(MessageManager, ARunningTemporaryCommandTakesTheViewBeforeACommandsCycle) {
  Temp* temp = new Temp;
  temp->consume = true;
  CTempMessageCommand* handed = temp;
  ASSERT_TRUE(manager->TempMessageCommandManager()->RunCmd(handed));
  struct Cycle : KvCmdMessageCycle {
    using KvCmdMessageCycle::KvCmdMessageCycle;
    BOOL OnViewLButtonDown(UINT, POINT) override {
      Heard("cycle click");
      return TRUE;
    }
  } cycle(Doc());
  InputInjector input(view, face.GetWindow());
  // The Esc on the view ends the temporary command only; the next Esc ends the cycle.
  SetFocus(view);
  // The first click is taken by the temporary command and the first Esc ends that command. The
  // second click then reaches the cycle, and the second Esc ends it with result 1.
  input.LButtonDown(1, 1).Esc().LButtonDown(2, 2).Esc();
  EXPECT_EQ(Kv::MessageCycleManager()->DoMessageCycle(&cycle), 1);
  SetFocus(nullptr);
  EXPECT_EQ(manager->TempMessageCommandManager()->GetCurrentCmd(), nullptr);
  const std::vector<std::string> want = {"temp click", "cycle click"};
  EXPECT_EQ(heard, want);
}

TEST_F(MessageManager, AHandlerThatGoesLeavesEveryListAndTheManagerGoesWithTheDocument) {
  auto* gone = new Handler("gone");
  Handler stays("stays");
  manager->RegistIntelliCmd(gone);
  waiting.RegistIntelliCmd(gone);
  manager->RegistIntelliCmd(&stays);
  // The handler is in two lists, and its destruction has to take it out of both; otherwise the
  // click and key below would call a deleted object.
  delete gone;
  EXPECT_EQ(manager->IntelliCmds().size(), 1u);
  EXPECT_TRUE(waiting.IntelliCmds().empty());
  ClickAndKey();
  const std::vector<std::string> want = {"stays click", "stays key", "waiting key"};
  EXPECT_EQ(heard, want);
  // TearDown unregisters the same document again, so a second call must be harmless. "stays" also
  // outlives the manager it was registered with.
  Kv::UnregisterDocWindows(Doc());
  EXPECT_EQ(Kv::FindDocMessageManager(Doc()), nullptr);
  EXPECT_EQ(Kv::GetDocMessageManager(nullptr), nullptr);
}

TEST_F(MessageManager, TypedInputIsTakenWhileNoCycleRunsOrAsTheCycleSays) {
  KvMessageCycleManager* cycles = Kv::MessageCycleManager();
  EXPECT_TRUE(cycles->IsCanInput());
  struct Typing : KvCmdMessageCycle {
    using KvCmdMessageCycle::KvCmdMessageCycle;
    int IsCanInput() override { return 1; }
  } typing(Doc());
  KvTmpMessageCycle tool;
  std::vector<bool> seen;
  InputInjector input(view, face.GetWindow());
  // The first probe runs inside "typing", whose IsCanInput gives 1, and Esc ends that cycle. The
  // second runs inside "tool", which keeps its class's own answer, false.
  input.Call([&] { seen.push_back(cycles->IsCanInput()); }).Esc();
  input.Call([&] { seen.push_back(cycles->IsCanInput()); }).Call([&] {
    cycles->SetExitMessageCycleFlag();
  });
  EXPECT_EQ(cycles->DoMessageCycle(&typing), 1);
  // With a handler set, a script that runs dry does not throw InputScriptExhausted, so the second
  // cycle can return its 0.
  input.SetExhaustedHandler([](const char*) {});
  EXPECT_EQ(cycles->DoMessageCycle(&tool), 0);
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

}  // namespace
