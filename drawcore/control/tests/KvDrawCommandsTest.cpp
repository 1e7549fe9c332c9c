// Commands, the system's event reactors, undo and the shared switches through the static face.
#include <gtest/gtest.h>

#include <iterator>
#include <vector>

#include "cadapi/database/KvUndo.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/editor/QyEdCommandStack.h"
#include "cadapi/editor/QyEditor.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/runtime/KplDbgUtils.h"
#include "cadapi/runtime/KvResbuf.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/control/tests/ControlTestSupport.h"
#include "drawcore/core/CKvDrawSystemEventManager.h"
#include "drawcore/core/IKvDrawCustomEventBase.h"
#include "drawcore/core/KvDrawData.h"
#include "kernel/core/KvKernel.h"
#include "platform/win/Time.h"

namespace {

// The clock moves on, so that the timers of what was sent fire, and the queue is pumped.
void Pump() {
  WinTestClockAdvance(1000);
  MSG m;
  while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&m);
}

// What the command of the group saw of the running command while it ran.
int g_runs = 0;
int g_runningSeen = -1;
int g_runningSeenWithoutName = -1;
CString g_runningName;
void RunningCommand() {
  ++g_runs;
  g_runningSeenWithoutName = KvDraw::IsRuningCommand(nullptr);
  g_runningSeen = KvDraw::IsRuningCommand(&g_runningName);
}

class StaticCommands : public ControlTest {
 protected:
  void SetUp() override {
    WinTestClockSet(1000000);
    ControlTest::SetUp();
    g_runs = 0;
    g_runningSeen = g_runningSeenWithoutName = -1;
    g_runningName.Empty();
  }
  void TearDown() override {
    Kv::qyedRegCmds()->removeGroup(L"STATICCMDS");
    KvDrawData::Get().commandMessageModify = 0;
    Kv::SetRunStatus(Kv::kRunStatusStart);
    ControlTest::TearDown();
    WinTestClockReset();
  }
};

// A command is registered with flags 1 whatever the fourth argument says.
TEST_F(StaticCommands, AddCommandRegistersWithFlagsOne) {
  for (const int unused : {0, 1, 7}) {
    SCOPED_TRACE(unused);
    const CString name = CString(_T("KVSTATIC")) + CString(std::to_string(unused).c_str());
    ASSERT_TRUE(KvDraw::AddCommand(L"STATICCMDS", name, name, unused, &RunningCommand));
    const QyEdCommand* command = Kv::qyedRegCmds()->lookupGlobalCmd(name);
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->commandFlags(), 1);
  }
}

// A text sent to a control runs there; while it runs the static face sees a command running,
// by its name when asked; with no control open nothing is sent.
TEST_F(StaticCommands, SendStringToExecuteRunsInTheControl) {
  ASSERT_TRUE(
      KvDraw::AddCommand(L"STATICCMDS", L"KVSTATICRUN", L"KVSTATICRUN", 0, &RunningCommand));
  EXPECT_FALSE(KvDraw::SendStringToExecute(nullptr, L"KVSTATICRUN", true, false, true, nullptr,
                                           false, false));
  EXPECT_EQ(KvDraw::IsRuningCommand(nullptr), 0);
  COcxDlg* control = Make();
  ASSERT_NE(control, nullptr);
  EXPECT_TRUE(KvDraw::SendStringToExecute(nullptr, L"KVSTATICRUN", true, false, true, nullptr,
                                          false, false));
  Pump();
  EXPECT_EQ(g_runs, 1);
  EXPECT_EQ(g_runningSeenWithoutName, 1);
  EXPECT_EQ(g_runningSeen, 1);
  EXPECT_EQ(g_runningName.MakeUpper(), CString(_T("KVSTATICRUN")));
  EXPECT_EQ(KvDraw::IsRuningCommand(&g_runningName), 0);
  KvDraw::StopAllCommand();
  EXPECT_EQ(KvDraw::IsRuningCommand(nullptr), 0);
}

// The command line's message mode: 0 or 1 as set, any other value 0; run status 2 sets 1.
TEST_F(StaticCommands, TheMessageModeFollowsItsSettersAndRunStatusTwo) {
  const struct {
    const char* what;
    void (*act)();
    int mode;
  } cases[] = {
      {"one", [] { KvDraw::SetCommandMessgaeModify(1); }, 1},
      {"five", [] { KvDraw::SetCommandMessgaeModify(5); }, 0},
      {"run status two", [] { KvDraw::SetRunStatus(static_cast<KvDraw::RunStatus>(2)); }, 1},
      {"run status one", [] { KvDraw::SetRunStatus(KvDraw::kRunStatusStart); }, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    KvDrawData::Get().commandMessageModify = 0;
    c.act();
    EXPECT_EQ(KvDrawData::Get().commandMessageModify, c.mode);
  }
  KvDraw::SetRunStatus(static_cast<KvDraw::RunStatus>(2));
  EXPECT_EQ(static_cast<int>(KvDraw::GetRunStatus()), 2);
  EXPECT_EQ(static_cast<int>(Kv::GetRunStatus()), 2);
}

// Switches that answer the value before.
TEST_F(StaticCommands, SwitchesAnswerTheirValueBefore) {
  const struct {
    const char* what;
    bool (*set)(bool);
  } cases[] = {{"undo", &KvDraw::EnableUndo}, {"clipboard", &KvDraw::EnableClipboard}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const bool start = c.set(true);
    EXPECT_TRUE(c.set(false));
    EXPECT_FALSE(c.set(true));
    c.set(start);
  }
  KvDraw::DisableExitProcess(true);
  EXPECT_TRUE(KvDrawData::Get().disableExitProcess);
  KvDraw::DisableExitProcess(false);
  EXPECT_FALSE(KvDrawData::Get().disableExitProcess);
}

// A system event reactor registered twice is kept once and gone after one removal; one never
// registered is ignored.
TEST_F(StaticCommands, ASystemEventReactorIsKeptOnce) {
  CKvDrawSystemEventManager& list = CKvDrawSystemEventManager::Get();
  const auto count = [&list] { return std::distance(list.Begin(), list.End()); };
  const auto before = count();
  CKvDrawSystemEventReactor reactor, stranger;
  KvDraw::RegistSystemEventReactor(&reactor);
  KvDraw::RegistSystemEventReactor(&reactor);
  EXPECT_EQ(count(), before + 1);
  KvDraw::UnRegistSystemEventReactor(&stranger);
  EXPECT_EQ(count(), before + 1);
  KvDraw::UnRegistSystemEventReactor(&reactor);
  EXPECT_EQ(count(), before);
  EXPECT_FALSE(list.IsRegister(&reactor));
}

class Answering : public IKvDrawCustomEventBase {
 public:
  Answering() { InitCallCustomEvent(this); }
  ~Answering() override { InitCallCustomEvent(nullptr); }
  bool OnCustomEvent(COcxDlg* control, const CString& name, KvResbuf*, CString& reply) override {
    seen = control;
    reply = name + _T(" heard");
    return true;
  }
  COcxDlg* seen = nullptr;
};

// The host's listener answers a custom event; without one the answer is false.
TEST_F(StaticCommands, ACustomEventReachesTheListener) {
  COcxDlg* control = Make();
  KvResbuf arguments;
  CString reply;
  EXPECT_FALSE(KvDraw::FireCustomEventToKvDrawX(control, _T("Kv_Test"), &arguments, reply));
  EXPECT_TRUE(reply.IsEmpty());
  Answering listener;
  EXPECT_TRUE(KvDraw::FireCustomEventToKvDrawX(control, _T("Kv_Test"), &arguments, reply));
  EXPECT_EQ(reply, CString(_T("Kv_Test heard")));
  EXPECT_EQ(listener.seen, control);
}

// Undo of the current control's drawing: a mark and a step back take a new line away again,
// and clearing leaves nothing to undo. Without a control there is nothing.
TEST_F(StaticCommands, UndoMarksStepsBackAndClears) {
  EXPECT_FALSE(KvDraw::HasUndo(nullptr));
  EXPECT_FALSE(KvDraw::HasRedo(nullptr));
  KvDraw::UndoMark(nullptr);
  KvDraw::UndoBack(nullptr);
  KvDraw::ClearUndoData(nullptr);
  COcxDlg* control = Make();
  ASSERT_NE(control, nullptr);
  QyDbDatabase* database = control->GetDocument()->GetDatabase();
  ASSERT_NE(database->imp()->UndoController(), nullptr);
  database->imp()->UndoController()->SetRecordUndo(true);
  KvDraw::ClearUndoData(nullptr);
  EXPECT_FALSE(KvDraw::HasUndo(control));
  KvDraw::UndoMark(nullptr);
  auto* line = new QyDbLine(QyGePoint3d(0, 0, 0), QyGePoint3d(10, 0, 0));
  ASSERT_EQ(KplDbgUtils::addToCurrentSpaceAndClose(line, database), Qycore::eOk);
  const QyDbObjectId id = line->objectId();
  EXPECT_TRUE(KvDraw::HasUndo(control));
  EXPECT_FALSE(id.isErased());
  KvDraw::UndoBack(nullptr);
  EXPECT_TRUE(id.isErased());
  KvDraw::ClearUndoData(control);
  EXPECT_FALSE(KvDraw::HasUndo(control));
}

}  // namespace
