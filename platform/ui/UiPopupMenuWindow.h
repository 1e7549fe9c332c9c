#pragma once
// A pop-up menu shown to a person: a pop-up tool window at the tracking point that lists the
// menu's items and takes the mouse (it holds the capture) and the keys (it holds the focus)
// until an item is chosen or the menu is dismissed. A click on an enabled item chooses it; a
// click outside the menu or Esc dismisses it; the arrow keys move the highlight over the
// enabled items and Enter chooses the highlighted one. Choosing an item that opens a sub-menu
// shows the sub-menu beside it, whose answer is the menu's. The window keeps only the highlight;
// its look is the presenter's, which reads the items and their rectangles from here.
#include "platform/ui/CMenu.h"
#include "platform/ui/CWnd.h"

class UiPopupMenuWindow : public CWnd {
 public:
  static constexpr int kItemHeight = 22;
  static constexpr int kSeparatorHeight = 8;

  explicit UiPopupMenuWindow(const CMenu& menu) : m_menu(menu) {}
  // Shows the menu with its top left at the screen point and runs the thread's pump until a
  // person answers: the chosen id, 0 when dismissed (or when the pump ends).
  UINT Track(int x, int y);

  const CMenu& Menu() const { return m_menu; }
  int Highlight() const { return m_highlight; }
  // The item's rectangle in the window's client coordinates.
  RECT ItemRect(int index) const;
  bool IsEnabledItem(int index) const;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  // How many pop-up menus are open on the calling thread (sub-menus count).
  static int OpenCount();
  // Dismisses every pop-up menu open on the calling thread: each Track answers 0.
  static void DismissAll();

 private:
  int ItemAt(int x, int y) const;
  void Move(int step);
  void Finish(UINT choice);
  // Chooses the item, or opens its sub-menu and takes the sub-menu's answer.
  void Choose(int index);

  const CMenu& m_menu;
  int m_highlight = -1;
  bool m_done = false;
  bool m_inSubMenu = false;
  UINT m_choice = 0;
};
