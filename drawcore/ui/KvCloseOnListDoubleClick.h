#pragma once
// The linetype dialogs close on a double-clicked row: the row is taken at once and the dialog
// ends with IDOK a moment later by a timer, so that the list has finished its own handling of
// the click before its window goes.
#include "drawcore/grid/CMyListCtrl.h"
#include "platform/ui/CDialog.h"

// Handles the list's events and the closing timer of `dialog`: true when the message was one of
// them (its result is 0), false for anything else. A double-click on a row of `list` arms the
// timer when `takeRow(row)` accepts the row; other list events are swallowed.
template <class TakeRow>
bool KvCloseOnListDoubleClick(CDialog& dialog, const CMyListCtrl& list, UINT_PTR timer, UINT delay,
                              UINT message, WPARAM wParam, TakeRow takeRow) {
  if (message == kListEventMessage && wParam != 0) {
    const auto* event = reinterpret_cast<const MyListEvent*>(wParam);
    if (event->kind == MyListEvent::kDoubleClick && event->list == &list &&
        takeRow(event->doubleClickItem))
      dialog.SetTimer(timer, delay, nullptr);
    return true;
  }
  if (message == WM_TIMER && wParam == timer) {
    dialog.KillTimer(timer);
    dialog.EndDialog(IDOK);
    return true;
  }
  return false;
}
