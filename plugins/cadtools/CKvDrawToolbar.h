#pragma once
// The drawing tool bar pane: the control's drawing commands, one button each.
#include "cadshell/public/IKvCADDockingToolbar.h"

namespace cadtools {

class CKvDrawToolbar : public IKvCADDockingToolbar {
 public:
  CKvDrawToolbar();
  CString paneName() const override;
};

}  // namespace cadtools
