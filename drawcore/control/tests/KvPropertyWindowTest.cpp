// The property window of a control: available only with the switch on and an editor
// registered, the editors offered its dialog and told its resizes once one took it, its
// splitter's limits and drops, its side, and the pick button's picture.
#include <gtest/gtest.h>

#include <vector>

#include "drawcore/commands/KvResourcesManager.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/control/tests/PanelTestSupport.h"
#include "drawcore/core/CPropManagerReactorControl.h"
#include "drawcore/core/IKvObjectProperty.h"
#include "drawcore/core/KvDrawData.h"
#include "drawcore/ui/CKvDockbarManager.h"
#include "drawcore/ui/CPropDialog.h"
#include "drawcore/ui/CPropManager.h"
#include "drawcore/ui/CPropWindowSplitterWnd.h"
#include "drawcore/ui/QyUiPickButton.h"
#include "platform/ui/InputInjector.h"

namespace {

// A property editor that records what the control asks of it.
class Editor : public IKvObjectProperty {
 public:
  explicit Editor(bool takes = true) : takes(takes) {}
  int CreatePropertyEditWindow(CWnd* pane, COcxDlg* control) override {
    taken.push_back({pane, control});
    return takes;
  }
  int MovePropertyEditWindow(const RECT& rect, COcxDlg* control) override {
    sizes.push_back(rect);
    controls.push_back(control);
    return true;
  }
  int UpdatePropertyEditWindow(COcxDlg* control) override {
    shows.push_back(control);
    return true;
  }
  struct Taken {
    CWnd* pane;
    COcxDlg* control;
  };
  bool takes;
  std::vector<Taken> taken;
  std::vector<RECT> sizes;
  std::vector<COcxDlg*> controls;
  std::vector<COcxDlg*> shows;
};

RECT ScreenRect(const CWnd* window) {
  RECT r;
  window->GetWindowRect(&r);
  return r;
}

class PropertyWindow : public ControlTest {
 protected:
  void TearDown() override {
    for (Editor* editor : registered) KvDrawData::Get().propertyEditReactors->RemoveReactor(editor);
    KvDraw::EnablePropertyEditWindow(false);
    ControlTest::TearDown();
  }
  void Register(Editor& editor) {
    KvDraw::RegistPropertyEditReactor(&editor);
    registered.push_back(&editor);
  }
  // A control with its property window shown at the side.
  COcxDlg* MakeShown(const RECT& rect, bool right) {
    KvDraw::EnablePropertyEditWindow(true);
    Register(editor);
    COcxDlg* control = Make(rect);
    EXPECT_NE(control, nullptr);
    KvDraw::SetPropertyWindowsPos(control, right ? 1 : 0);
    KvDraw::ShowPropertyEditWindow(control, 1);
    return control;
  }
  static void Drag(COcxDlg* control, int dx) {
    InputInjector input(control->PropertySplitter()->GetSafeHwnd());
    input.SetExhaustedHandler([](const char*) {});
    input.LButtonDown(1, 10).Move(1 + dx, 10).LButtonUp(1 + dx, 10);
    PumpMessages();
  }
  Editor editor;
  std::vector<Editor*> registered;
};

// Switched on, the window is not available until an editor is registered; a second
// registration of the same editor adds nothing; showing it tells the editors and lays it out.
TEST_F(PropertyWindow, AvailableWithTheSwitchAndAnEditor) {
  COcxDlg* control = Make();
  ASSERT_NE(control, nullptr);
  KvDraw::EnablePropertyEditWindow(true);
  EXPECT_FALSE(KvDraw::IsEnablePropertyEditWindow());
  KvDraw::ShowPropertyEditWindow(control, 1);
  EXPECT_EQ(KvDraw::IsShowPropertyEditWindow(control), 0);
  EXPECT_FALSE(control->IsPropertyShown());
  Register(editor);
  KvDraw::RegistPropertyEditReactor(&editor);
  EXPECT_TRUE(KvDraw::IsEnablePropertyEditWindow());
  KvDraw::ShowPropertyEditWindow(nullptr, 1);
  EXPECT_TRUE(editor.shows.empty());
  KvDraw::ShowPropertyEditWindow(control, 1);
  EXPECT_EQ(KvDraw::IsShowPropertyEditWindow(control), 1);
  EXPECT_EQ(editor.shows, std::vector<COcxDlg*>{control});
  EXPECT_TRUE(control->PropertyPane()->IsWindowVisible());
  EXPECT_TRUE(control->PropertySplitter()->IsWindowVisible());
  KvDraw::ShowPropertyEditWindow(control, 1);
  EXPECT_EQ(editor.shows.size(), 1u);
  KvDraw::ShowPropertyEditWindow(control, 0);
  EXPECT_FALSE(control->PropertyPane()->IsWindowVisible());
  EXPECT_EQ(editor.shows.size(), 2u);
  KvDraw::EnablePropertyEditWindow(false);
  EXPECT_EQ(KvDraw::IsShowPropertyEditWindow(control), 0);
}

// The dialog is offered to the editors when the control is made; until one took it, resizing
// it calls none. Once taken, each resize hands the editors the client rectangle.
TEST_F(PropertyWindow, ResizesReachTheEditorsOnceOneTookTheDialog) {
  KvDraw::EnablePropertyEditWindow(true);
  Editor refuses(false);
  Register(refuses);
  COcxDlg* untaken = Make();
  ASSERT_NE(untaken, nullptr);
  auto* dialog = static_cast<CPropDialog*>(untaken->PropertyPane());
  ASSERT_EQ(refuses.taken.size(), 1u);
  EXPECT_EQ(refuses.taken[0].pane, dialog);
  EXPECT_EQ(refuses.taken[0].control, untaken);
  EXPECT_FALSE(dialog->IsAttached());
  dialog->MoveWindow(0, 0, 200, 150, TRUE);
  EXPECT_TRUE(refuses.sizes.empty());

  Register(editor);
  COcxDlg* control = Make();
  ASSERT_NE(control, nullptr);
  dialog = static_cast<CPropDialog*>(control->PropertyPane());
  EXPECT_TRUE(dialog->IsAttached());
  ASSERT_EQ(editor.taken.size(), 1u);
  dialog->MoveWindow(0, 0, 210, 170, TRUE);
  ASSERT_FALSE(refuses.sizes.empty());
  const RECT r = refuses.sizes.back();
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.top, 0);
  EXPECT_EQ(r.right, 210);
  EXPECT_EQ(r.bottom, 170);
  EXPECT_EQ(refuses.controls.back(), control);
  // The first editor answered: the second hears nothing.
  EXPECT_TRUE(editor.sizes.empty());
  // With the switch off the resizes stop.
  KvDraw::EnablePropertyEditWindow(false);
  const size_t heard = refuses.sizes.size();
  dialog->MoveWindow(0, 0, 220, 170, TRUE);
  EXPECT_EQ(refuses.sizes.size(), heard);
}

// The splitter keeps 100 pixels from the area's left and 54 from its right, and holds a wider
// area to 2400 pixels; a hidden window is not dragged. (Within these limits no drop comes near
// the 10 pixels a drop keeps at least.)
TEST_F(PropertyWindow, SplitterLimitsAndDrops) {
  const struct Case {
    const char* name;
    int width;
    bool right;
    int dx;
    int expected;
  } cases[] = {
      {"dragged far left it stops 100 pixels from the view's left", 600, true, -5000,
       600 - 100 - 2},
      {"dragged far right the window keeps its least", 600, true, 5000, 54 - 2},
      {"3000 pixels at the right: not left of the right edge less 4 and 2400", 3000, true, -5000,
       2400 + 4 - 2},
      {"at the left, dragged towards its far edge it keeps 100 pixels", 600, false, -5000, 100 + 2},
      {"at the left, dragged far right the view keeps its least", 600, false, 5000, 600 - 54 + 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    COcxDlg* control = MakeShown(RECT{0, 0, c.width, 400}, c.right);
    const RECT view = ScreenRect(control->GetViewWnd());
    const RECT pane = ScreenRect(control->PropertyPane());
    ASSERT_EQ(std::max(view.right, pane.right) - std::min(view.left, pane.left), c.width);
    Drag(control, c.dx);
    EXPECT_EQ(control->GetPropertyWidth(), c.expected);
    EXPECT_EQ(KvDraw::FreeKvDrawMem(control), 1);
  }
  KvDraw::EnablePropertyEditWindow(true);
  COcxDlg* hidden = Make();
  const int width = hidden->GetPropertyWidth();
  RECT limits;
  EXPECT_FALSE(
      static_cast<CPropWindowSplitterWnd*>(hidden->PropertySplitter())->GetDragLimits(limits));
  Drag(hidden, -100);
  EXPECT_EQ(hidden->GetPropertyWidth(), width);
}

// The property window goes to one side and the dock bar to the other.
TEST_F(PropertyWindow, TheSidesOfThePropertyWindowAndTheDockBar) {
  RegisterTestPanels();
  COcxDlg* control = MakeShown(RECT{0, 0, 800, 400}, true);
  KvDraw::SwitchDockbarDialog(RUNTIME_CLASS(FirstPanel), control);
  EXPECT_TRUE(control->PropManager()->IsRight());
  EXPECT_FALSE(control->DockbarManager()->IsRight());
  const RECT view = ScreenRect(control->GetViewWnd());
  EXPECT_GE(ScreenRect(control->PropertyPane()).left, view.right);
  EXPECT_LE(ScreenRect(control->DockBarPane()).right, view.left);
  KvDraw::SetPropertyWindowsPos(control, 0);
  EXPECT_FALSE(control->PropManager()->IsRight());
  EXPECT_TRUE(control->DockbarManager()->IsRight());
  const RECT moved = ScreenRect(control->GetViewWnd());
  EXPECT_LE(ScreenRect(control->PropertyPane()).right, moved.left);
  EXPECT_GE(ScreenRect(control->DockBarPane()).left, moved.right);
  KvDraw::SetPropertyWindowsPos(nullptr, 1);
  EXPECT_FALSE(control->PropManager()->IsRight());
}

// The pick button shows the control's pick picture, which stays the control's.
TEST_F(PropertyWindow, ThePickButtonShowsTheControlsPicture) {
  KvResourcesManager* resources = KvDrawData::Get().resourcesManager;
  ASSERT_NE(resources, nullptr);
  auto button = std::make_unique<QyUiPickButton>();
  button->AutoLoad();
  EXPECT_EQ(button->GetImage(), resources->PickButtonBitmap());
  EXPECT_EQ(button->GetHotImage(), nullptr);
  EXPECT_EQ(button->GetDisabledImage(), nullptr);
  EXPECT_FALSE(button->IsAutoDestroyImage());
  EXPECT_FALSE(button->IsMap3dColors());
  button.reset();
  // Made from its run-time class, it is a pick button.
  CObject* made = RUNTIME_CLASS(QyUiPickButton)->CreateObject();
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(CMFCButton)));
  delete made;
  EXPECT_NE(resources->PickButtonBitmap(), nullptr);
}

}  // namespace
