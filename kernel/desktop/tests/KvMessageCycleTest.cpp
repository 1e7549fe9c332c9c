#include "kernel/desktop/KvMessageCycle.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "kernel/desktop/CCmdFace.h"
#include "platform/ui/InputInjector.h"

namespace {

// The messages the view's own procedure got; the window system's asks for its cursor as the
// mouse moves over it do not count.
int g_viewProcCalls = 0;
LRESULT ViewProcedure(HWND, UINT message, WPARAM, LPARAM) {
  if (message != WM_SETCURSOR) ++g_viewProcCalls;
  return 0;
}

// A command cycle that writes down what reaches it.
class Recording : public KvCmdMessageCycle {
 public:
  using KvCmdMessageCycle::KvCmdMessageCycle;
  BOOL OnViewMouseMove(UINT, POINT p) override { return Log("move", p); }
  BOOL OnViewLButtonDown(UINT, POINT p) override {
    Log("ldown", p);
    if (onLButton) onLButton();
    return TRUE;
  }
  BOOL OnViewMouseWheel(UINT, short delta, POINT p) override {
    return Log("wheel" + std::to_string(delta), p);
  }
  BOOL OnTouch(const POINT* points, const TOUCHINPUT* inputs, int count) override {
    touchFlags = count ? inputs[0].dwFlags : 0;
    return Log("touch" + std::to_string(count), points[0]);
  }
  int BeginMsgCyc() override {
    events.push_back("begin");
    return begin;
  }
  void EndMsgCyc() override { events.push_back("end"); }
  BOOL OnEnter(int kind) override {
    events.push_back("enter" + std::to_string(kind));
    return KvCmdMessageCycle::OnEnter(kind);
  }
  BOOL OnCancel() override {
    events.push_back("cancel");
    return KvCmdMessageCycle::OnCancel();
  }

  std::vector<std::string> events;
  std::function<void()> onLButton;
  DWORD touchFlags = 0;
  int begin = 1;

 private:
  BOOL Log(const std::string& what, POINT p) {
    events.push_back(what + "@" + std::to_string(p.x) + "," + std::to_string(p.y));
    return TRUE;
  }
};

class MessageCycle : public ::testing::Test {
 protected:
  void SetUp() override {
    view = CreateWindowRecord(ViewProcedure, RECT{100, 50, 500, 450});
    Kv::RegisterDocWindows(Doc(), view, &face);
    g_viewProcCalls = 0;
  }
  void TearDown() override {
    Kv::UnregisterDocWindows(Doc());
    DestroyWindow(view);
    Kv::MessageCycleManager()->SetAllowEscExit(true);
  }
  // The table only keys by the document; no document object is needed.
  KvDocBase* Doc() { return reinterpret_cast<KvDocBase*>(&docKey); }

  int docKey = 0;
  CCmdFace face;
  HWND view = nullptr;
  KvMessageCycleManager* manager = Kv::MessageCycleManager();
};

TEST_F(MessageCycle, ViewMessagesReachTheHandlersAndTypedTextTheCommandLine) {
  InputInjector input(view, face.GetWindow());
  input.Move(10, 20).LClick(11, 21).Wheel(30, 40, 120).Text(L"7.9").Enter();
  Recording cycle(Doc());
  EXPECT_EQ(cycle.Kind(), 1);
  EXPECT_EQ(manager->DoMessageCycle(&cycle), 1);
  const std::vector<std::string> want = {"begin",          "move@10,20", "ldown@11,21",
                                         "wheel120@30,40", "enter0",     "end"};
  EXPECT_EQ(cycle.events, want);
  EXPECT_EQ(face.GetCmdText(), CString(_T("7.9")));
  // The button-up nobody handled went to the view's own procedure.
  EXPECT_EQ(g_viewProcCalls, 1);
  EXPECT_EQ(manager->Depth(), 0);
  // The Enter's character and key-up are still queued; the next cycle takes them harmlessly.
  EXPECT_EQ(input.Remaining(), 0u);
}

TEST_F(MessageCycle, NestedCyclesEndInnermostFirstAndTheExitFlagEndsThemAll) {
  InputInjector input(view, face.GetWindow());
  Recording outer(Doc());
  Recording inner(Doc());
  int innerResult = -1;
  outer.onLButton = [&] {
    EXPECT_EQ(manager->GetCurrentMessageCycle(), &outer);
    innerResult = manager->DoMessageCycle(&inner);
  };
  inner.onLButton = [&] { manager->SetExitMessageCycleFlag(); };
  input.LClick(1, 1).LClick(2, 2);
  EXPECT_EQ(manager->DoMessageCycle(&outer), 0);
  EXPECT_EQ(innerResult, 0);
  EXPECT_EQ(inner.events.back(), "end");
  EXPECT_EQ(outer.events.back(), "end");
  // Cleared once the outermost cycle returned.
  EXPECT_FALSE(manager->IsExitMessageCycleFlag());
  EXPECT_EQ(manager->Depth(), 0);
  manager->SetExitMessageCycleFlag();  // with no cycle running it stays clear
  EXPECT_FALSE(manager->IsExitMessageCycleFlag());
}

TEST_F(MessageCycle, EscCancelsUnlessTheManagerForbidsIt) {
  InputInjector input(view, face.GetWindow());
  manager->SetAllowEscExit(false);
  input.Esc().Call([&] { manager->SetAllowEscExit(true); }).Esc();
  Recording cycle(Doc());
  EXPECT_EQ(manager->DoMessageCycle(&cycle), 1);
  const std::vector<std::string> want = {"begin", "cancel", "end"};
  EXPECT_EQ(cycle.events, want);
}

TEST_F(MessageCycle, ListenersHearFirstAndMaySwallow) {
  struct Swallow : IKvMessageCycleListener {
    int heard = 0;
    bool OnMessageCycleGetMessage(const MSG& msg) override {
      ++heard;
      return msg.message == WM_MOUSEMOVE;
    }
  } listener;
  manager->AddListener(&listener);
  manager->AddListener(&listener);
  InputInjector input(view, face.GetWindow());
  input.Move(5, 5).Enter();
  Recording cycle(Doc());
  EXPECT_EQ(manager->DoMessageCycle(&cycle), 1);
  manager->RemoveListener(&listener);
  EXPECT_EQ(listener.heard, 2);  // the move and the Enter's key-down, once each
  const std::vector<std::string> want = {"begin", "enter0", "end"};
  EXPECT_EQ(cycle.events, want);
}

TEST_F(MessageCycle, TouchGivesClientPointsAndClosesTheRecords) {
  InputInjector input(view, face.GetWindow());
  struct Peek : IKvMessageCycleListener {
    HTOUCHINPUT seen = nullptr;
    bool OnMessageCycleGetMessage(const MSG& msg) override {
      if (msg.message == WM_TOUCH) seen = reinterpret_cast<HTOUCHINPUT>(msg.lParam);
      return false;
    }
  } peek;
  manager->AddListener(&peek);
  input.Touch({{7, 8, TOUCHEVENTF_DOWN}}).Enter();
  Recording cycle(Doc());
  EXPECT_EQ(manager->DoMessageCycle(&cycle), 1);
  EXPECT_EQ(cycle.events[1], "touch1@7,8");
  EXPECT_EQ(cycle.touchFlags, TOUCHEVENTF_DOWN);
  manager->RemoveListener(&peek);
  ASSERT_NE(peek.seen, nullptr);
  EXPECT_FALSE(CloseTouchInputHandle(peek.seen));
}

TEST_F(MessageCycle, AnExhaustedScriptEndsTheCycleFromOutside) {
  {
    InputInjector input(view, face.GetWindow());
    input.Move(1, 1);
    Recording cycle(Doc());
    EXPECT_THROW(manager->DoMessageCycle(&cycle), InputScriptExhausted);
    EXPECT_EQ(manager->Depth(), 0);
  }
  InputInjector input(view, face.GetWindow());
  input.SetExhaustedHandler([](const char*) {});
  Recording outer(Doc());
  Recording inner(Doc());
  int innerResult = -1;
  outer.onLButton = [&] { innerResult = manager->DoMessageCycle(&inner); };
  input.LClick(1, 1);
  // The inner cycle gives up; the quit it passes on ends the outer one too.
  EXPECT_EQ(manager->DoMessageCycle(&outer), 0);
  EXPECT_EQ(innerResult, 0);
  EXPECT_EQ(input.ExhaustedWaits(), 1);
}

TEST_F(MessageCycle, ARefusedStartEndsAtOnceAndTemporaryCyclesHaveKindZero) {
  InputInjector input(view, face.GetWindow());
  Recording cycle(Doc());
  cycle.begin = 0;
  EXPECT_EQ(manager->DoMessageCycle(&cycle), 0);
  const std::vector<std::string> want = {"begin", "end"};
  EXPECT_EQ(cycle.events, want);
  EXPECT_EQ(input.ExhaustedWaits(), 0);
  EXPECT_EQ(KvTmpMessageCycle().Kind(), 0);
  EXPECT_EQ(manager->DoMessageCycle(nullptr), 0);
  // A cycle of a document without windows takes nothing as view or command-line input.
  Kv::UnregisterDocWindows(Doc());
  Recording loose(Doc());
  EXPECT_EQ(loose.ViewWindow(), nullptr);
  EXPECT_EQ(loose.CmdFace(), nullptr);
}

}  // namespace

namespace {

// After a tool that outlived its command, the command line is at rest again: what was typed
// for the tool goes, and the windows showing the line hear of it once.
TEST_F(MessageCycle, RestoringTheCommandStatusEmptiesTheTypedText) {
  struct Window : ICmdFaceObserver {
    void OnCmdFaceTextChanged(const CString& text) override { texts.push_back(text); }
    std::vector<CString> texts;
  } window;
  face.SetCmdText(_T("0,0"));
  face.AddObserver(&window);
  Kv::RestoreCmdStatus(Doc());
  EXPECT_TRUE(face.GetCmdText().IsEmpty());
  Kv::RestoreCmdStatus(Doc());  // at rest already: nobody is told again
  EXPECT_EQ(window.texts, std::vector<CString>{CString()});
  int otherKey = 0;
  Kv::RestoreCmdStatus(reinterpret_cast<KvDocBase*>(&otherKey));  // no command line: nothing
  Kv::RestoreCmdStatus(nullptr);
  face.RemoveObserver(&window);
}

}  // namespace
