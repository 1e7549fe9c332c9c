#pragma once
// The editing tool bar pane: the control's editing and draw-order commands, one button each.
#include "cadshell/public/IKvCADDockingToolbar.h"

namespace cadtools {

class CKvEditToolbar : public IKvCADDockingToolbar {
 public:
  CKvEditToolbar();
  CString paneName() const override;
};

}  // namespace cadtools
