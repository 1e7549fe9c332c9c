// The callback slots that reach the control's own objects: the built-in cursors by kind, the
// control's message box, its command line and the document's left-button pan.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drawcore/commands/CCmdChildDlg.h"
#include "drawcore/commands/CCmdWindowSplitterWnd.h"
#include "drawcore/commands/IntelliCmdDocData.h"
#include "drawcore/commands/IntelliCmdDocDataContainer.h"
#include "drawcore/commands/IntelliPanToolForLB.h"
#include "drawcore/commands/KvResourcesManager.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/control/KernelInterface.h"
#include "drawcore/control/KvDrawIKvArx.h"
#include "drawcore/control/tests/ControlTestSupport.h"
#include "drawcore/core/KvDrawData.h"
#include "kernel/desktop/KvKernelSettings.h"
#include "platform/ui/CursorFile.h"
#include "platform/ui/WinMessage.h"
#include "platform/win/MessageBox.h"

namespace {

using CallbackSlots = ControlTest;

// The kind's cursor becomes the document's current one and is shown, the cursor shown before is
// the answer; a kind without a cursor, or no cursors at all, leaves everything as it was.
TEST_F(CallbackSlots, ACursorKindMakesItsCursorCurrent) {
  int anchor = 0;
  const auto module = static_cast<HINSTANCE>(&anchor);
  ASSERT_TRUE(UiAddCursorResource(module, KvResourcesManager::ResourceOf(1), 21, 48, 3, 4));
  KvResourcesManager resources(module);
  resources.Load();
  const HCURSOR pick = resources.GetResource(1);
  ASSERT_NE(pick, nullptr);
  const HCURSOR arrow = ::LoadCursor(nullptr, IDC_ARROW);
  const HCURSOR other = ::LoadCursor(nullptr, IDC_ARROW + 1);
  KvResourcesManager*& held = KvDrawData::Get().resourcesManager;
  KvResourcesManager* const before = held;
  COcxDlg* control = Make();
  KvDocBase* doc = control->GetDocument();
  KernelInterface kernel;
  struct Case {
    const char* name;
    KvResourcesManager* manager;
    int kind;
    HCURSOR current;  // null: the cursor stays the one set before
  };
  const Case cases[] = {
      {"a loaded kind", &resources, 1, pick},
      {"the system arrow", &resources, kSystemArrowCursor, arrow},
      {"a kind that did not load", &resources, 2, nullptr},
      {"the view's default", &resources, kViewDefaultCursor, nullptr},
      {"past the last kind", &resources, kLastInternalCursor + 1, nullptr},
      {"a negative kind", &resources, -1, nullptr},
      {"no cursors loaded", nullptr, 1, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    held = c.manager;
    kernel.SetCursor(doc, other);
    const HCURSOR answer = kernel.SetCursorById(doc, c.kind);
    held = before;
    EXPECT_EQ(answer, c.current != nullptr ? other : nullptr);
    const HCURSOR expected = c.current != nullptr ? c.current : other;
    EXPECT_EQ(kernel.GetCursor(doc), expected);
    EXPECT_EQ(::GetCursor(), expected);
  }
  held = &resources;
  EXPECT_EQ(kernel.SetCursorById(nullptr, 1), nullptr);
  held = before;
  UiRemoveCursorResources(module);
}

// The CAD API's message boxes are the control's: the build's name as title, the button chosen as
// the answer; no text shows an empty box.
TEST_F(CallbackSlots, MessageBoxesAreTheControls) {
  Make();
  WinMessageBoxScript script;
  script.Answer(IDNO).Answer(IDOK);
  KvDrawIKvArx arx;
  EXPECT_EQ(arx.ShowMessageBox(_T("覆盖?"), MB_YESNO, nullptr), IDNO);
  EXPECT_EQ(arx.ShowMessageBox(nullptr, MB_OK, nullptr), IDOK);
  const std::vector<WinMessageBoxRecord> shown = script.Shown();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].text, "覆盖?");
  EXPECT_EQ(shown[0].type, static_cast<UINT>(MB_YESNO));
  EXPECT_EQ(shown[0].caption, std::string(CStringA(Kv::GetBulidName()).GetString()));
  EXPECT_EQ(shown[1].text, "");
}

// The CAD API shows and hides the command line of the document's control: the line and its
// splitter follow and the view gives up or takes back the line's height.
TEST_F(CallbackSlots, TheCommandLineIsShownAndHiddenForTheDocument) {
  COcxDlg* control = Make();
  KvDocBase* doc = control->GetDocument();
  CCmdChildDlg* line = control->CommandLine();
  ASSERT_NE(line, nullptr);
  KvDrawIKvArx arx;
  auto viewHeight = [&] {
    RECT rect{};
    control->GetViewWnd()->GetWindowRect(&rect);
    return rect.bottom - rect.top;
  };
  const int fullHeight = viewHeight();
  EXPECT_FALSE(arx.IsCommandWindowShown(doc));
  struct Step {
    const char* name;
    bool show;
  };
  const Step steps[] = {{"shown", true},
                        {"shown again", true},
                        {"hidden", false},
                        {"hidden again", false},
                        {"shown once more", true}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    arx.ShowCommandWindow(doc, step.show);
    EXPECT_EQ(arx.IsCommandWindowShown(doc), step.show);
    EXPECT_EQ(line->IsWindowVisible() != FALSE, step.show);
    if (line->Splitter() != nullptr) {
      EXPECT_EQ(line->Splitter()->IsWindowVisible() != FALSE, step.show);
    }
    if (step.show) {
      EXPECT_LT(viewHeight(), fullHeight);
    } else {
      EXPECT_EQ(viewHeight(), fullHeight);
    }
  }
  arx.ShowCommandWindow(nullptr, false);
  EXPECT_FALSE(arx.IsCommandWindowShown(nullptr));
}

// While the settings ask for a desk command window, which this library does not make, the
// command line is left as it is and the CAD API hears that no command window is shown.
TEST_F(CallbackSlots, WithADeskCommandWindowAskedForTheLineIsLeftAlone) {
  bool& desk = KvDrawData::Get().deskCommandWindow;
  const bool before = desk;
  COcxDlg* control = Make();
  KvDrawIKvArx arx;
  desk = true;
  arx.ShowCommandWindow(control->GetDocument(), true);
  const bool shown = arx.IsCommandWindowShown(control->GetDocument());
  desk = before;
  EXPECT_FALSE(shown);
  EXPECT_EQ(control->CommandLine()->IsShown(), 0);
  EXPECT_FALSE(control->CommandLine()->IsWindowVisible());
}

// The left-button pan follows the document's own switch, which starts from the library's
// setting when the document is made.
TEST_F(CallbackSlots, TheLeftButtonPanFollowsTheDocumentsSwitch) {
  bool& setting = KvDrawData::Get().leftButtonMoveView;
  const bool before = setting;
  setting = true;
  COcxDlg* panning = Make();
  setting = false;
  COcxDlg* still = Make();
  setting = before;
  KvDrawIKvArx arx;
  EXPECT_TRUE(arx.IsLeftButtonPan(panning->GetDocument()));
  EXPECT_FALSE(arx.IsLeftButtonPan(still->GetDocument()));
  IntelliCmdDocData* data =
      IntelliCmdDocDataContainer::Get().docData(still->GetDocument()->QyApDoc());
  ASSERT_NE(data, nullptr);
  data->PanToolForLB()->SetEnabled(true);
  EXPECT_TRUE(arx.IsLeftButtonPan(still->GetDocument()));
  EXPECT_FALSE(arx.IsLeftButtonPan(nullptr));
}

}  // namespace
