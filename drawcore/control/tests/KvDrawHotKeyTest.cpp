// The hot keys of a control's command line: which keys send which command, under which
// switches, and which system variables F3 and F8 change; each key is pressed as the command line
// hands it over, with the Ctrl key's state set, and the commands it sent are the ones that
// start.
#include <gtest/gtest.h>

#include <vector>

#include "cadapi/database/KvUndo.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/editor/QyEditor.h"
#include "cadapi/runtime/KvDabebaseSystemVariable.h"
#include "drawcore/commands/IntelliCmdDocData.h"
#include "drawcore/commands/IntelliCmdDocDataContainer.h"
#include "drawcore/commands/IntelliHotKey.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/control/tests/DrawCommandTestSupport.h"
#include "drawcore/core/KvDrawData.h"
#include "platform/testing/EnvironmentScope.h"
#include "platform/ui/WinMessage.h"

namespace {

constexpr const char* kReader = R"PY(
for e in d.modelspace():
    print(e.dxftype())
)PY";

constexpr WPARAM kC = 0x43, kV = 0x56, kX = 0x58, kY = 0x59, kZ = 0x5A;

// The names of the commands that started.
class StartedCommands : public QyEditorReactor {
 public:
  void commandWillStart(const TCHAR* command) override { names.emplace_back(command); }
  std::vector<CString> names;
};

class HotKeys : public DrawCommandTest {
 protected:
  HotKeys() : DrawCommandTest(kReader) {}
  void SetUp() override {
    DrawCommandTest::SetUp();
    if (SetUpStopped()) return;
    clipboard = KvDraw::EnableClipboard(true);
    undoDisabled = KvDrawData::Get().disableUndoHotKey;
    Kv::qyedEditor()->addReactor(&started);
  }
  void TearDown() override {
    Kv::qyedEditor()->removeReactor(&started);
    KvDraw::EnableClipboard(clipboard);
    KvDraw::DisableUndoHotKey(undoDisabled);
    UiResetKeyState();
    DrawCommandTest::TearDown();
  }
  IntelliHotKey* Keys() {
    return IntelliCmdDocDataContainer::Get().docData(Doc()->QyApDoc())->HotKey();
  }
  // The key pressed in the command line with Ctrl held or not; its result, after whatever it
  // sent has run.
  BOOL Press(WPARAM key, bool control, UINT message = WM_KEYDOWN) {
    started.names.clear();
    UiSetKeyState(VK_CONTROL, control);
    MSG msg{};
    msg.hwnd = Doc()->GetCmdFace()->GetWindow();
    msg.message = message;
    msg.wParam = key;
    const BOOL result = Keys()->OnCmdEditMsg(msg);
    UiSetKeyState(VK_CONTROL, false);
    input->RunToEnd();
    return result;
  }
  int32_t Osmode() { return Doc()->GetDatabase()->imp()->SysVar().GetOSmode(); }
  int Ortho() {
    int value = -1;
    Doc()->GetDatabase()->imp()->SysVar().GetSysVar(_T("ORTHOMODE"), value);
    return value;
  }
  void DrawLine() {
    Type(L"0,0");
    Type(L"10,0");
    input->Esc();
    Run(L"_Line");
  }

  StartedCommands started;
  bool clipboard = false;
  bool undoDisabled = false;
};

TEST_F(HotKeys, F3SwitchesTheChosenSnapModesOffAndOnAndLetsTheKeyGoOn) {
  struct Case {
    int32_t before;
    int32_t after;
  };
  // Without a chosen mode snap is never switched on.
  for (const Case& c : {Case{0, 0}, Case{35, 16419}, Case{16419, 35}, Case{0x4000, 0}}) {
    SCOPED_TRACE(c.before);
    Doc()->GetDatabase()->imp()->SysVar().SetOSmode(c.before);
    EXPECT_EQ(Press(VK_F3, false), FALSE);
    EXPECT_EQ(Osmode(), c.after);
    EXPECT_TRUE(started.names.empty());
  }
}

TEST_F(HotKeys, F8SwitchesOrthogonalModeAlsoDuringACommandAndTakesTheKey) {
  Doc()->GetDatabase()->imp()->SysVar().SetSysVar(_T("ORTHOMODE"), static_cast<int32_t>(0), true);
  EXPECT_EQ(Press(VK_F8, false), TRUE);
  EXPECT_EQ(Ortho(), 1);
  Doc()->SetRunningCommand(true);
  EXPECT_EQ(Press(VK_F8, false), TRUE);
  EXPECT_EQ(Ortho(), 0);
  EXPECT_EQ(Press(VK_F8, true), TRUE);
  EXPECT_EQ(Ortho(), 1);
  Doc()->SetRunningCommand(false);
  EXPECT_TRUE(started.names.empty());
}

TEST_F(HotKeys, CtrlZAndCtrlYUndoAndRedoOnlyWithSomethingToUndoOrRedo) {
  Doc()->GetDatabase()->imp()->UndoController()->SetRecordUndo(true);
  // A fresh drawing has nothing to undo.
  EXPECT_EQ(Press(kZ, true), FALSE);
  EXPECT_EQ(Press(kY, true), FALSE);
  EXPECT_TRUE(started.names.empty());
  DrawLine();
  ASSERT_EQ(Saved().size(), 1u);
  // The keys send the commands, which do the work.
  EXPECT_EQ(Press(kZ, true), TRUE);
  EXPECT_EQ(started.names, std::vector<CString>{L"U"});
  ASSERT_FALSE(Doc()->RedoDataIsEmpty());
  EXPECT_EQ(Press(kY, true), TRUE);
  EXPECT_EQ(started.names, std::vector<CString>{L"Redo"});
  ASSERT_FALSE(Doc()->UndoDataIsEmpty());
  // Nothing is left to redo.
  EXPECT_EQ(Press(kY, true), FALSE);
  // Disabled, the keys pass untouched.
  KvDraw::DisableUndoHotKey(true);
  EXPECT_EQ(Press(kZ, true), FALSE);
  EXPECT_TRUE(started.names.empty());
}

TEST_F(HotKeys, TheClipboardKeysSendTheirCommandsOnlyWhenEnabledAndIdle) {
  struct Case {
    const char* name;
    bool enabled;
    bool running;
    WPARAM key;
    BOOL result;
    std::vector<CString> started;
  };
  const Case cases[] = {
      {"copy", true, false, kC, TRUE, {L"Kv_CopyClip"}},
      {"cut", true, false, kX, TRUE, {L"Kv_CutClip"}},
      // No drawing of ours on the clipboard: nothing to paste.
      {"paste of nothing", true, false, kV, FALSE, {}},
      {"switched off", false, false, kC, FALSE, {}},
      {"during a command", true, true, kX, FALSE, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KvDraw::EnableClipboard(c.enabled);
    Doc()->SetRunningCommand(c.running);
    EXPECT_EQ(Press(c.key, true), c.result);
    Doc()->SetRunningCommand(false);
    EXPECT_EQ(started.names, c.started);
  }
}

TEST_F(HotKeys, TheLettersWithoutCtrlAndOtherMessagesDoNothing) {
  DrawLine();
  for (WPARAM key : {kC, kX, kV, kZ, kY}) {
    SCOPED_TRACE(static_cast<char>(key));
    EXPECT_EQ(Press(key, false), FALSE);
    EXPECT_TRUE(started.names.empty());
  }
  // Releases and characters are the command line's, also of the keys that act on a press.
  for (UINT message : {static_cast<UINT>(WM_KEYUP), static_cast<UINT>(WM_CHAR)}) {
    for (WPARAM key : {static_cast<WPARAM>(VK_F8), static_cast<WPARAM>(VK_DELETE), kZ}) {
      EXPECT_EQ(Press(key, true, message), FALSE);
      EXPECT_TRUE(started.names.empty());
    }
  }
  EXPECT_EQ(Ortho(), 0);
  EXPECT_EQ(Saved().size(), 1u);
}

}  // namespace
