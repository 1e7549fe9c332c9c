#pragma once
// The control's editor reactors, which the start-up adds to the editor: the aerial views'
// (the property tool bar has none here yet).
#include "drawcore/core/KvDrawServices.h"

class KvDrawEditorReactors : public KvEditorReactors {
 public:
  static KvDrawEditorReactors& Get();
  QyEditorReactor* AerialViewReactor() override;
};
