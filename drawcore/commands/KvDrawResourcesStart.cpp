#include "drawcore/commands/KvDrawResourcesStart.h"

#include "drawcore/commands/KvDrawResourceTable.h"
#include "drawcore/commands/KvResourcesManager.h"
#include "drawcore/core/CKvDrawLocalResource.h"

KvDrawResourcesStart& KvDrawResourcesStart::Get() {
  static KvDrawResourcesStart start;
  return start;
}

KvResourcesManager* KvDrawResourcesStart::MakeResourcesManager() {
  // Kept for the process: the views of every start use the same cursors.
  static KvResourcesManager* manager = [] {
    auto* made = new KvResourcesManager(CKvDrawLocalResource::ControlResources());
    made->Load();
    return made;
  }();
  return manager;
}
