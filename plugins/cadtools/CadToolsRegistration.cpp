#include "plugins/cadtools/CadToolsRegistration.h"

#include <memory>
#include <vector>

#include "cadapi/editor/QyEdCommandStack.h"
#include "cadapi/editor/QyEditor.h"
#include "cadshell/public/KvCADDockingToolbarManager.h"
#include "cadshell/public/KvCADFun.h"
#include "plugins/cadtools/CKvDrawToolbar.h"
#include "plugins/cadtools/CKvEditToolbar.h"
#include "plugins/cadtools/CadToolsCommands.h"
#include "plugins/cadtools/KvAppSettings.h"
#include "plugins/cadtools/KvCloudToolbar.h"
#include "plugins/cadtools/KvKvCADSet.h"
#include "plugins/cadtools/review/CKvMarkEvent.h"
#include "plugins/cadtools/review/CKvReviewcommentsDialog.h"
#include "plugins/cadtools/review/KvMarkCommands.h"
#include "plugins/cadtools/review/KvReviewMarkClasses.h"

namespace cadtools {
namespace {

// The panes live for the rest of the process: the manager may forget them when its frame goes,
// so the plug-in keeps hold of every pane it handed over. The list itself is never destroyed:
// the manager may still show a pane while statics are torn down.
std::vector<IKvCADDockingToolbar*>& KeptPanes() {
  static auto* panes = new std::vector<IKvCADDockingToolbar*>();
  return *panes;
}

void RegisterPane(std::unique_ptr<IKvCADDockingToolbar> pane) {
  // A load after an unload finds its panes registered already; the new copy is not needed.
  if (!KvCADDockingToolbarManager::getInstance()->Regist(pane.get())) return;
  KeptPanes().push_back(pane.release());
}

void RegisterPanes() {
  RegisterPane(std::make_unique<CKvReviewcomments::CKvReviewcommentsDialog>());
  RegisterPane(std::make_unique<CKvDrawToolbar>());
  RegisterPane(std::make_unique<CKvEditToolbar>());
  RegisterPane(std::make_unique<KvCloudToolbar>());
}

void RegisterCommands() {
  QyEdCommandStack* stack = Kv::qyedRegCmds();
  if (stack == nullptr) return;
  for (const CadToolsCommand& row : CadToolsCommands())
    (void)stack->addCommand(row.group, row.name, row.name, row.flags, row.callback);
}

}  // namespace

void RegisterAll() {
  RegisterPanes();
  RegisterCommands();
  CKvReviewcomments::RegistMarkCommands();
  CKvReviewcomments::RegisterReviewMarkClasses();
  CKvReviewcomments::RegistMarkEvent();
  KvCADFun::RegistKvCADSet(&KvKvCADSet::Instance());
  applyAppSettings();
}

void UnregisterOnUnload() {
  if (QyEdCommandStack* stack = Kv::qyedRegCmds()) (void)stack->removeGroup(kToolsGroup);
}

}  // namespace cadtools
