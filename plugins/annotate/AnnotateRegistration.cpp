#include "plugins/annotate/AnnotateRegistration.h"

#include <memory>
#include <vector>

#include "cadapi/editor/QyEdCommandStack.h"
#include "cadapi/editor/QyEditor.h"
#include "cadshell/public/KvCADDockingToolbarManager.h"
#include "plugins/annotate/AnnotateClasses.h"
#include "plugins/annotate/AnnotateCommands.h"
#include "plugins/annotate/AnnotationScale.h"
#include "plugins/annotate/KvCADAnnotationToolbar.h"
#include "plugins/annotate/KvLastViewLength.h"

namespace annotate {
namespace {

// The tool bar lives for the rest of the process: the manager may forget it when its frame
// goes, so the plug-in keeps hold of it. The list itself is never destroyed: the manager may
// still show the pane while statics are torn down.
std::vector<IKvCADDockingToolbar*>& KeptToolbars() {
  static auto* toolbars = new std::vector<IKvCADDockingToolbar*>();
  return *toolbars;
}

// A load after an unload finds the tool bar registered already; the new copy is not needed.
void RegisterToolbar() {
  auto toolbar = std::make_unique<KvCADAnnotationToolbar>();
  if (!KvCADDockingToolbarManager::getInstance()->Regist(toolbar.get())) return;
  KeptToolbars().push_back(toolbar.release());
}

void RegisterCommands() {
  QyEdCommandStack* stack = Kv::qyedRegCmds();
  if (stack == nullptr) return;
  for (const AnnotateCommand& row : AnnotateCommands())
    (void)stack->addCommand(row.group, row.name, row.name, row.flags, row.callback);
}

}  // namespace

void RegisterAll() {
  RegisterToolbar();
  ReadAnnotationScale();
  RegisterCommands();
  RegisterDimensionClasses();
}

void UnregisterOnUnload() {
  if (QyEdCommandStack* stack = Kv::qyedRegCmds()) (void)stack->removeGroup(kEditGroup);
  // The document manager must not keep hearing code that is about to be unloaded.
  KvLastViewLength::Release();
}

}  // namespace annotate
