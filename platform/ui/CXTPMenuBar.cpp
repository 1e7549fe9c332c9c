#include "platform/ui/CXTPMenuBar.h"

#include "platform/ui/CMenu.h"
#include "platform/ui/CXTPCommandBars.h"
#include "platform/ui/CXTPControlPopup.h"
#include "platform/ui/CXTPPopupBar.h"

IMPLEMENT_DYNCREATE(CXTPMenuBar, CXTPToolBar)

BOOL CXTPMenuBar::LoadMenu(const CMenu* menu) {
  if (menu == nullptr) return FALSE;
  GetControls()->RemoveAll();
  AddMenuItems(*GetControls(), *menu, xtpButtonCaption);
  // The new controls get their places at once: a menu loaded after the frame's last layout (a
  // drawing window that comes to the front) is shown without waiting for another.
  if (CXTPCommandBars* bars = GetCommandBars()) bars->RecalcLayout();
  Invalidate();
  return TRUE;
}

void CXTPMenuBar::AddMenuItems(CXTPControls& controls, const CMenu& menu, XTPButtonStyle style) {
  bool group = false;
  for (int i = 0; i < menu.GetMenuItemCount(); ++i) {
    if (menu.IsSeparator(i)) {
      group = true;
      continue;
    }
    CXTPControl* control = nullptr;
    if (const CMenu* sub = menu.GetSubMenu(i)) {
      control = controls.Add(xtpControlPopup, 0, menu.GetMenuString(i).GetString());
      AddMenuItems(*static_cast<CXTPControlPopup*>(control)->GetCommandBar()->GetControls(), *sub,
                   xtpButtonIconAndCaption);
    } else {
      control = controls.Add(xtpControlButton, static_cast<int>(menu.GetMenuItemID(i)),
                             menu.GetMenuString(i).GetString());
    }
    control->SetStyle(style);
    control->SetEnabled(menu.IsGrayed(i) ? FALSE : TRUE);
    control->SetBeginGroup(group ? TRUE : FALSE);
    group = false;
  }
}
