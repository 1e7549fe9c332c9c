/*
 * Fills a tool bar from a list of command ids, letting the bars' site choose each button's style
 * or supply the control itself before it is added.
 */
#include "platform/ui/CXTPToolBar.h"

#include "platform/ui/CXTPControl.h"
#include "platform/ui/CXTPControls.h"
#include "platform/ui/CWnd.h"

IMPLEMENT_DYNCREATE(CXTPToolBar, CXTPCommandBar)

BOOL CXTPToolBar::UiLoadButtons(const UINT* ids, int count) {
  if (ids == nullptr || count <= 0) return FALSE;
  bool group = false;
  for (int index = 0; index < count; ++index) {
    if (ids[index] == 0) {
      group = true;
      continue;
    }
    // A fresh record for each id, so one button's answer does not carry over to the next.
    XTP_COMMANDBARS_CREATECONTROL request;
    request.nID = ids[index];
    request.pCommandBar = this;
    CWnd* site = GetSite();
    LRESULT answered =
        site != nullptr && site->GetSafeHwnd() != nullptr
            ? site->SendMessage(XTPWM_CREATECONTROL, 0, reinterpret_cast<LPARAM>(&request))
            : 0;
    const int id = static_cast<int>(ids[index]);
    CXTPControl* control = answered != 0 && request.pControl != nullptr
                               ? GetControls()->Add(request.pControl, id)
                               : GetControls()->Add(request.controlType, id);
    if (answered != 0) control->SetStyle(request.buttonStyle);
    if (group) control->SetBeginGroup(TRUE);
    // The flag lasts only until a button takes it: ids 5, 0, 0, 7 begin one group, at 7, and a
    // trailing 0 does nothing.
    group = false;
  }
  return TRUE;
}
