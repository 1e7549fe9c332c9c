#include "drawcore/control/KvDrawEditorReactors.h"

#include "drawcore/control/KvDrawDsViewerReactor.h"

KvDrawEditorReactors& KvDrawEditorReactors::Get() {
  static KvDrawEditorReactors reactors;
  return reactors;
}

QyEditorReactor* KvDrawEditorReactors::AerialViewReactor() { return &KvDrawDsViewerReactor::Get(); }
