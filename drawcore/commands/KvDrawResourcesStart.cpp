#include "drawcore/commands/KvDrawResourcesStart.h"

#include "drawcore/commands/KvDrawResourceTable.h"
#include "drawcore/commands/KvResourcesManager.h"
#include "drawcore/core/KvDrawData.h"
#include "platform/win/Module.h"

KvDrawResourcesStart& KvDrawResourcesStart::Get() {
  static KvDrawResourcesStart start;
  return start;
}

void KvDrawResourcesStart::Make() {
  KvDrawData& data = KvDrawData::Get();
  if (data.resourcesManager != nullptr) return;
  const HINSTANCE library = KvDrawResourceTable::LibraryModule();
  data.resourcesManager = new KvResourcesManager(library);
  // The library's resources are current for the load only.
  const HINSTANCE previous = AfxGetResourceHandle();
  AfxSetResourceHandle(library);
  data.resourcesManager->Load();
  AfxSetResourceHandle(previous);
}

void KvDrawResourcesStart::Free() {
  KvDrawData& data = KvDrawData::Get();
  delete data.resourcesManager;
  data.resourcesManager = nullptr;
}
