#pragma once
// The child frame of a drawing document inside the main frame.
#include "platform/ui/CMDIChildWnd.h"

class CChildFrame : public CMDIChildWnd {
  DECLARE_DYNCREATE(CChildFrame)

 public:
  CChildFrame();
  ~CChildFrame() override;
};
