#pragma once
// The "测量" docking tool bar: a button for each dimension command, the curve length of the CAD
// tools, the annotation scale and the dimension layer's visibility.
#include "cadshell/public/IKvCADDockingToolbar.h"

namespace annotate {

class KvCADAnnotationToolbar : public IKvCADDockingToolbar {
 public:
  KvCADAnnotationToolbar();
  CString paneName() const override;
};

}  // namespace annotate
