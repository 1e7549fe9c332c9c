#include "drawcore/ui/KvLayerManagerService.h"

#include "drawcore/ui/CLayerManagerDialog.h"

KvLayerManagerService& KvLayerManagerService::Get() {
  static KvLayerManagerService service;
  return service;
}

int KvLayerManagerService::DoModal(QyDbDatabase* database, CWnd* parent) {
  if (database == nullptr) return IDCANCEL;
  CLayerManagerDialog dialog(database, parent);
  return static_cast<int>(dialog.DoModal());
}
