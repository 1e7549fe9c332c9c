#pragma once
// The control's editor reactors, which the start-up adds to the editor: the property boxes'
// and the aerial views'.
#include "drawcore/core/KvDrawServices.h"

class KvDrawEditorReactors : public KvEditorReactors {
 public:
  static KvDrawEditorReactors& Get();
  QyEditorReactor* PropertyToolBarReactor() override;
  QyEditorReactor* AerialViewReactor() override;
};
