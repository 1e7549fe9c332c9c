/*
 * Gives access to two process-wide reactors through one shared object; the pointers refer to
 * singletons, so callers must not delete them.
 */
#include "drawcore/control/KvDrawEditorReactors.h"

#include "drawcore/control/KvDrawDsViewerReactor.h"
#include "drawcore/ui/CPropertyToolBarControlReactor.h"

KvDrawEditorReactors& KvDrawEditorReactors::Get() {
  static KvDrawEditorReactors reactors;
  return reactors;
}

QyEditorReactor* KvDrawEditorReactors::PropertyToolBarReactor() {
  return &CPropertyToolBarControlReactor::Get();
}

QyEditorReactor* KvDrawEditorReactors::AerialViewReactor() { return &KvDrawDsViewerReactor::Get(); }
