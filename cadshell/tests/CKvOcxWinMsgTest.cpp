// A right click in a drawing window: the command menu while a command runs (the selection left
// alone), the entity menu with only the first entity under the cursor selected, and the general
// menu on empty space with the selection kept. The menus are the program's files beside the
// control, as the build puts them there.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "cadapi/entities/QyDbLine.h"
#include "cadapi/global/KvRegenExtents.h"
#include "cadapi/runtime/KplDbgUtils.h"
#include "cadshell/CKvCADView.h"
#include "cadshell/CKvOcxWinMsg.h"
#include "cadshell/tests/CommandTestSupport.h"
#include "drawcore/commands/IntelliSelect.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/ui/KvPopMenuBarManager.h"
#include "platform/ui/CMenu.h"
#include "platform/ui/InputInjector.h"
#include "platform/win/WinPath.h"

namespace {

// A menu file beside the control, where the build puts the program's menu files.
CString MenuBesideControl(const wchar_t* name) {
  CString path;
  path.Format(L"%s\\%s", KvDraw::GetOcxAppPath().GetString(), name);
  return path;
}

bool Exists(const CString& path) {
  return std::filesystem::exists(WinNativePath(path.GetString()));
}

class RightClick : public ShellCommandTest {
 protected:
  void SetUp() override {
    ShellCommandTest::SetUp();
    for (const CString& file : {commandMenu, entityMenu, generalMenu}) {
      if (!Exists(file)) GTEST_SKIP() << CStringA(file).GetString() << " is not built";
    }
    CKvCADView* view = NewView();
    ASSERT_NE(view, nullptr);
    control = ControlOf(view);
    ASSERT_NE(control, nullptr);
    filter = std::make_unique<CKvOcxWinMsg>(control);
    first = AddLine(QyGePoint3d(-50, 0, 0), QyGePoint3d(50, 0, 0));
    second = AddLine(QyGePoint3d(-50, 0, 0), QyGePoint3d(50, 0, 0));
    away = AddLine(QyGePoint3d(-50, 60, 0), QyGePoint3d(50, 60, 0));
    Kv::ZoomW(-100, -100, 100, 100, control->GetDocument()->QyApDoc());
  }
  QyDbObjectId AddLine(const QyGePoint3d& from, const QyGePoint3d& to) {
    auto* line = new QyDbLine(from, to);
    EXPECT_EQ(KplDbgUtils::addToCurrentSpaceAndClose(line, control->GetDocument()->GetDatabase()),
              Qycore::eOk);
    return line->objectId();
  }
  // The texts of the menu a file gives.
  std::vector<CStringW> MenuOf(const CString& file) {
    std::vector<CStringW> texts;
    std::unique_ptr<CMenu> menu = control->PopMenuBarManager()->BuildPopupMenu(file);
    if (menu == nullptr) return texts;
    for (int i = 0; i < static_cast<int>(menu->GetMenuItemCount()); ++i)
      texts.push_back(menu->GetMenuString(i));
    return texts;
  }
  // Right-clicks at the drawing point; the texts of the menu shown.
  std::vector<CStringW> Click(const QyGePoint3d& at, int64_t* answer = nullptr) {
    const CPoint pixel = KvDraw::DocToViewCoord(control, at);
    UiMenuScript script;
    script.Dismiss();
    const int64_t handled = filter->OnViewRButtonDown(0, QyGePoint2d(pixel.x + 0.4, pixel.y + 0.4));
    if (answer != nullptr) *answer = handled;
    return script.Menus().empty() ? std::vector<CStringW>() : script.Menus()[0].texts;
  }
  std::vector<QyDbObjectId> Selected() const {
    return IntelliSelect::OfDocument(control->GetDocument())->Selection();
  }
  void Select(const QyDbObjectId& id) {
    QyArray<QyDbObjectId> ids;
    ids.append(id);
    ASSERT_EQ(KvDraw::AddCurrentSelect(control, ids, 1, 0), 1);
  }

  const CString commandMenu = MenuBesideControl(L"kvpopmenucommand.mnu");
  const CString entityMenu = MenuBesideControl(L"kvpopmenuent.mnu");
  const CString generalMenu = MenuBesideControl(L"kvpopmenu.mnu");
  COcxDlg* control = nullptr;
  std::unique_ptr<CKvOcxWinMsg> filter;
  QyDbObjectId first, second, away;
};

TEST_F(RightClick, TheMenuFollowsTheSituationAndOnlyAnEntityChangesTheSelection) {
  const std::vector<CStringW> commandTexts = MenuOf(commandMenu);
  const std::vector<CStringW> entityTexts = MenuOf(entityMenu);
  const std::vector<CStringW> generalTexts = MenuOf(generalMenu);
  ASSERT_FALSE(entityTexts.empty());
  ASSERT_NE(entityTexts, generalTexts);
  ASSERT_NE(entityTexts, commandTexts);

  // Empty space: the general menu, and what was selected stays selected.
  Select(away);
  int64_t answer = 0;
  EXPECT_EQ(Click(QyGePoint3d(0, -40, 0), &answer), generalTexts);
  EXPECT_EQ(answer, 1);
  EXPECT_EQ(Selected(), std::vector<QyDbObjectId>{away});

  // Two lines on top of each other: the selection becomes the first one found alone.
  EXPECT_EQ(Click(QyGePoint3d(10, 0, 0), &answer), entityTexts);
  EXPECT_EQ(answer, 1);
  const std::vector<QyDbObjectId> picked = Selected();
  ASSERT_EQ(picked.size(), 1u);
  EXPECT_TRUE(picked[0] == first || picked[0] == second);
  EXPECT_EQ(KvDraw::GetCurOcxHandle(), control);
}

TEST_F(RightClick, DuringACommandTheCommandMenuShowsOverAnEntity) {
  const std::vector<CStringW> commandTexts = MenuOf(commandMenu);
  ASSERT_FALSE(commandTexts.empty());
  Select(away);
  COcxDoc* doc = control->GetDocument();
  InputInjector input(doc->GetViewWindow(), doc->GetCmdFace()->GetWindow());
  input.SetExhaustedHandler([](const char*) {});
  int running = 0;
  int64_t answer = 0;
  std::vector<CStringW> shown;
  std::vector<QyDbObjectId> selected;
  input
      .Call([&] {
        running = KvDraw::IsRuningCommand(nullptr);
        shown = Click(QyGePoint3d(10, 0, 0), &answer);
        selected = Selected();
      })
      .Esc()
      .Esc();
  KvDraw::SendStringToExecute(control, L"_Line", true, false, false, nullptr, false, false);
  input.RunToEnd();
  EXPECT_NE(running, 0);
  // The running command's own entries (OK, cancel) may come first where the file marks them.
  ASSERT_GE(shown.size(), commandTexts.size());
  EXPECT_EQ(std::vector<CStringW>(shown.end() - static_cast<std::ptrdiff_t>(commandTexts.size()),
                                  shown.end()),
            commandTexts);
  EXPECT_EQ(answer, 1);
  EXPECT_EQ(selected, std::vector<QyDbObjectId>{away});
  EXPECT_EQ(KvDraw::IsRuningCommand(nullptr), 0);
}

// The drawing view registers a filter on its control: a right click in the view window opens
// the menu there and the control does nothing more with the button.
TEST_F(RightClick, TheViewsOwnFilterAnswersARightClickInTheWindow) {
  const std::vector<CStringW> entityTexts = MenuOf(entityMenu);
  const CPoint pixel = KvDraw::DocToViewCoord(control, QyGePoint3d(10, 0, 0));
  UiMenuScript script;
  script.Dismiss();
  control->GetViewWnd()->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(pixel.x, pixel.y));
  Pump();
  ASSERT_EQ(script.Menus().size(), 1u);
  EXPECT_EQ(script.Menus()[0].texts, entityTexts);
  EXPECT_EQ(Selected().size(), 1u);
}

// Every other handler of the filter leaves the message to the control.
TEST_F(RightClick, OtherButtonsAreLeftToTheControl) {
  EXPECT_EQ(filter->OnViewLButtonDown(0, QyGePoint2d(10, 10)), 0);
  EXPECT_EQ(filter->OnViewRButtonUp(0, QyGePoint2d(10, 10)), 0);
  EXPECT_EQ(filter->OnViewMouseMove(0, QyGePoint2d(10, 10)), 0);
}

}  // namespace
