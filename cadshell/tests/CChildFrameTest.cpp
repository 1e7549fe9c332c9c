// Which of the program's menus the menu bar shows as drawing windows come and go: the edit or
// the browse menu (by the edit-mode setting) while a drawing is active, the no-document menu
// otherwise, and nothing at all while a menu the choice needs is missing.
#include <gtest/gtest.h>

#include "cadshell/CChildFrame.h"
#include "platform/testing/TempFolder.h"
#include "platform/ui/CMenu.h"
#include "platform/ui/CXTPMenuBar.h"
#include "platform/win/Profile.h"

namespace {

CMenu Menu(const wchar_t* caption) {
  CMenu menu;
  menu.CreatePopupMenu();
  menu.AppendMenu(MF_STRING, 1, caption);
  return menu;
}

CString Shown(const CXTPMenuBar& bar) {
  const CXTPControls* controls = bar.GetControls();
  return controls->GetCount() == 0 ? CString(L"(none)") : controls->GetAt(0)->GetCaption();
}

TEST(ChildFrameMenus, TheBarShowsTheMenuOfWhatIsActive) {
  kvtest::TempFolder folder("kvshellmenu");
  WinSetProfilePath(folder.File("profile.ini"));
  struct Case {
    const char* name;
    int editMode;  // -1: not in the profile (edit mode)
    bool drawingActive;
    bool noDocument, browse, edit;  // which menus exist
    const wchar_t* shown;
  };
  const Case cases[] = {
      {"a drawing in edit mode by default", -1, true, true, true, true, L"edit"},
      {"a drawing in edit mode", 1, true, true, true, true, L"edit"},
      {"a drawing in browse mode", 0, true, true, true, true, L"browse"},
      {"no drawing", 1, false, true, true, true, L"no document"},
      {"no browse menu", 1, true, true, false, true, L"(none)"},
      {"no no-document menu", 0, true, false, true, true, L"(none)"},
      {"no edit menu in browse mode", 0, true, true, true, false, L"browse"},
  };
  CMenu noDocument = Menu(L"no document");
  CMenu browse = Menu(L"browse");
  CMenu edit = Menu(L"edit");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.editMode >= 0) {
      WinWriteProfileInt(L"_CadShell_UISAVE_STATUS", L"_KVCAD_EDITMODE2_", c.editMode);
    } else {
      WinWriteProfileString(L"_CadShell_UISAVE_STATUS", L"_KVCAD_EDITMODE2_", L"");
    }
    CXTPMenuBar bar;
    CChildFrame::LoadFrameMenu(&bar, c.noDocument ? &noDocument : nullptr,
                               c.browse ? &browse : nullptr, c.edit ? &edit : nullptr,
                               c.drawingActive);
    EXPECT_EQ(Shown(bar), CString(c.shown));
  }
  CChildFrame::LoadFrameMenu(nullptr, &noDocument, &browse, &edit, true);
  WinSetProfilePath("");
}

}  // namespace
