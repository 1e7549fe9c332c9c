#include "drawcore/control/KvControlActiveDocument.h"

#include "cadapi/editor/KvDocArx.h"
#include "cadapi/global/KvInitArx.h"

QyDbDatabase* KvControlActiveDocument::workingDatabase() {
  KvDocArx* document = Kv::ActiveArxDoc();
  return document != nullptr ? document->DataBase() : nullptr;
}

QyDbHostApplicationServices* KvControlActiveDocument::appServices() {
  KvDocArx* document = Kv::ActiveArxDoc();
  return document != nullptr ? document->HostApplicationServices() : nullptr;
}

KvControlActiveDocument& KvControlActiveDocument::Get() {
  static KvControlActiveDocument service;
  return service;
}
