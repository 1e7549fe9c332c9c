// Pop-up menus tracked with the menu script: the chosen id returned or posted.
#include <gtest/gtest.h>

#include "platform/ui/CMenu.h"
#include "platform/ui/WinMessage.h"

namespace {

LRESULT Quiet(HWND, UINT, WPARAM, LPARAM) { return 0; }

// The separator takes a place of its own in the menu, with id 0, so Paste is at index 2 and the
// greyed item at index 3.
CMenu FourItems() {
  CMenu menu;
  menu.CreatePopupMenu();
  menu.AppendMenu(MF_STRING, 101, L"Copy");
  menu.AppendMenu(MF_SEPARATOR);
  menu.AppendMenu(MF_STRING, 102, L"Paste");
  menu.AppendMenu(MF_STRING | MF_GRAYED, 103, L"Cut");
  return menu;
}

TEST(PopupMenuTrack, TheScriptsChoiceIsReturnedOrPosted) {
  UiResetThreadQueue();
  HWND window = CreateWindowRecord(Quiet, RECT{0, 0, 100, 100});
  const CMenu menu = FourItems();
  struct Case {
    UINT choice;
    UINT flags;
    BOOL answer;
    UINT posted;  // 0: nothing posted
  };
  // With TPM_RETURNCMD the answer is the chosen id and nothing is posted. Without it the answer
  // just tells whether a command was chosen, and the id arrives as WM_COMMAND. A greyed or unknown
  // id counts as no choice either way.
  const Case cases[] = {
      {102, TPM_RETURNCMD | TPM_NONOTIFY, 102, 0},
      {0, TPM_RETURNCMD, 0, 0},    // dismissed
      {999, TPM_RETURNCMD, 0, 0},  // names no item
      {103, TPM_RETURNCMD, 0, 0},  // greyed
      {103, TPM_LEFTALIGN, FALSE, 0},
      {101, TPM_LEFTALIGN, TRUE, 101},  // posted as a command
      {0, TPM_LEFTALIGN, FALSE, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.choice);
    UiMenuScript script;
    // The choice has to be in the script before the menu is tracked, because tracking returns with
    // the answer at once.
    script.Choose(c.choice);
    EXPECT_EQ(menu.TrackPopupMenuEx(c.flags, 30, 40, window), c.answer);
    MSG m{};
    // Removing the message keeps a posted command from showing up in the next case.
    const BOOL any = PeekMessage(&m, nullptr, 0, 0, PM_REMOVE);
    EXPECT_EQ(any != FALSE, c.posted != 0);
    if (any) {
      EXPECT_EQ(m.message, WM_COMMAND);
      EXPECT_EQ(LOWORD(m.wParam), c.posted);
    }
    ASSERT_EQ(script.Menus().size(), 1u);
    EXPECT_EQ(script.Menus()[0].ids, (std::vector<UINT>{101, 0, 102, 103}));
    EXPECT_EQ(script.Menus()[0].greyed, (std::vector<bool>{false, false, false, true}));
    EXPECT_EQ(script.Menus()[0].texts[2], CStringW(L"Paste"));
    EXPECT_EQ(script.Menus()[0].x, 30);
    EXPECT_EQ(script.Menus()[0].flags, c.flags);
  }
  DestroyWindow(window);
}

TEST(PopupMenuTrack, AnUnscriptedMenuIsDismissedAndRecorded) {
  const CMenu menu = FourItems();
  UiMenuScript script;
  // A null window will do here, since TPM_RETURNCMD posts no command.
  EXPECT_EQ(menu.TrackPopupMenuEx(TPM_RETURNCMD, 0, 0, nullptr), 0);
  EXPECT_EQ(script.Unexpected(), 1u);
  EXPECT_EQ(script.Pending(), 0u);
}

}  // namespace
