/*
 * Sends the left button to the inherited Press and Release, and the middle button straight to
 * KvTmpMessageCycle, because the parent's overrides would begin or end the pan.
 */
#include "drawcore/commands/IntelliPanToolMsgCycForLB.h"

BOOL IntelliPanToolMsgCycForLB::OnViewLButtonDown(UINT, POINT point) { return Press(point); }

BOOL IntelliPanToolMsgCycForLB::OnViewLButtonUp(UINT, POINT point) { return Release(point); }

BOOL IntelliPanToolMsgCycForLB::OnViewMButtonDown(UINT flags, POINT point) {
  return KvTmpMessageCycle::OnViewMButtonDown(flags, point);
}

BOOL IntelliPanToolMsgCycForLB::OnViewMButtonUp(UINT flags, POINT point) {
  return KvTmpMessageCycle::OnViewMButtonUp(flags, point);
}
