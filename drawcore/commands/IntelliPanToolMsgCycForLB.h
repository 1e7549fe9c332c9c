#pragma once
// The message cycle of a left-button pan: the middle-button pan's cycle with the left button in
// place of the middle one.
#include "drawcore/commands/IntelliPanToolMsgCyc.h"

class IntelliPanToolMsgCycForLB : public IntelliPanToolMsgCyc {
 public:
  using IntelliPanToolMsgCyc::IntelliPanToolMsgCyc;
  BOOL OnViewLButtonDown(UINT flags, POINT point) override;
  BOOL OnViewLButtonUp(UINT flags, POINT point) override;
  // The middle button is the view's own meanwhile.
  BOOL OnViewMButtonDown(UINT flags, POINT point) override;
  BOOL OnViewMButtonUp(UINT flags, POINT point) override;
};
