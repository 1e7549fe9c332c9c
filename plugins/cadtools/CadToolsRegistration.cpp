#include "plugins/cadtools/CadToolsRegistration.h"

#include <memory>
#include <vector>

#include "cadapi/editor/QyEdCommandStack.h"
#include "cadapi/editor/QyEditor.h"
#include "cadshell/public/KvCADDockingToolbarManager.h"
#include "cadshell/public/KvCADFun.h"
#include "plugins/cadtools/CKvDrawToolbar.h"
#include "plugins/cadtools/CKvEditToolbar.h"
#include "plugins/cadtools/CWinMsgContainer.h"
#include "plugins/cadtools/CadToolsClasses.h"
#include "plugins/cadtools/CadToolsCommands.h"
#include "plugins/cadtools/KvCADMarkToolbar.h"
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

template <class Pane>
std::unique_ptr<IKvCADDockingToolbar> MakePane() {
  return std::make_unique<Pane>();
}

// The panes in the order the manager lists them: review comments and annotations first, then the
// drawing, editing and cloud tool bars.
void RegisterPanes() {
  using Factory = std::unique_ptr<IKvCADDockingToolbar> (*)();
  static constexpr Factory kPanes[] = {
      &MakePane<CKvReviewcomments::CKvReviewcommentsDialog>,
      &MakePane<KvCADMarkToolbar>,
      &MakePane<CKvDrawToolbar>,
      &MakePane<CKvEditToolbar>,
      &MakePane<KvCloudToolbar>,
  };
  for (const Factory make : kPanes) RegisterPane(make());
}

}  // namespace

void RegisterAll() {
  RegisterPanes();
  KvCADFun::RegistKvCADSet(&KvKvCADSet::Instance());
  // The table applies the stored settings at its place among the commands.
  if (QyEdCommandStack* stack = Kv::qyedRegCmds()) RegisterCadToolsCommands(*stack);
  // The review marks' own commands, then the classes: the coordinate mark's row first, then the
  // review marks' table.
  CKvReviewcomments::RegistMarkCommands();
  RegisterCadToolsClasses(CadToolsClasses());
  CKvReviewcomments::RegisterReviewMarkClasses();
  CKvReviewcomments::RegistMarkEvent();
  StartDoubleClickEditing();
}

void UnregisterOnUnload() {
  if (QyEdCommandStack* stack = Kv::qyedRegCmds()) (void)stack->removeGroup(kToolsGroup);
}

}  // namespace cadtools
