// The plug-in's built module loaded by name into a started drawing system: its hook takes the
// property pane of a control made afterwards, and its commands switch the property window.
#include <gtest/gtest.h>

#include "cadapi/editor/QyEdCommandStack.h"
#include "cadapi/editor/QyEditor.h"
#include "cadapi/runtime/KvRxGlobal.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/control/tests/ControlTestSupport.h"
#include "drawcore/ui/CPropDialog.h"

namespace {

const CString kModule = CString(KV_PROPEDIT_DIR) + _T("/propedit");

void RunCommand(const TCHAR* name) {
  const QyEdCommand* command = Kv::qyedRegCmds()->lookupGlobalCmd(name);
  ASSERT_NE(command, nullptr) << CStringA(name).GetString();
  command->functionAddr()();
}

class PropEditLoaded : public ControlTest {
 protected:
  void TearDown() override {
    KvDraw::EnablePropertyEditWindow(false);
    ControlTest::TearDown();
  }
};

TEST_F(PropEditLoaded, TheModulesHookTakesThePaneAndItsCommandsSwitchTheWindow) {
  ASSERT_TRUE(Kv::qyrxLoadModule(kModule.GetString()));
  KvDraw::EnablePropertyEditWindow(true);
  COcxDlg* control = Make();
  ASSERT_NE(control, nullptr);
  KvDraw::SetCurOcxHandle(control);
  auto* pane = dynamic_cast<CPropDialog*>(control->PropertyPane());
  ASSERT_NE(pane, nullptr);
  EXPECT_TRUE(pane->IsAttached());  // the palette lives in the pane

  const int first = KvDraw::IsShowPropertyEditWindow(control);
  RunCommand(_T("Kv_Properties"));
  EXPECT_NE(KvDraw::IsShowPropertyEditWindow(control), first);
  RunCommand(_T("Kv_Properties"));
  EXPECT_EQ(KvDraw::IsShowPropertyEditWindow(control), first);
  RunCommand(_T("Kv_ShowProperties"));
  EXPECT_EQ(KvDraw::IsShowPropertyEditWindow(control), 1);
}

}  // namespace
