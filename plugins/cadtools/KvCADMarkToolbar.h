#pragma once
// The annotation pane: the revision cloud, the pencil, the three comments, the coordinate
// annotation and the show/hide command of the annotation plug-in.
#include "cadshell/public/IKvCADDockingToolbar.h"

namespace cadtools {

class KvCADMarkToolbar : public IKvCADDockingToolbar {
 public:
  KvCADMarkToolbar();
  CString paneName() const override;
};

}  // namespace cadtools
