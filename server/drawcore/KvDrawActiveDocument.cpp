#include "server/drawcore/KvDrawActiveDocument.h"

#include "cadapi/editor/KvDocArx.h"
#include "cadapi/global/KvInitArx.h"

QyDbDatabase* KvDrawActiveDocument::workingDatabase() {
  KvDocArx* document = Kv::ActiveArxDoc();
  return document != nullptr ? document->DataBase() : nullptr;
}

QyDbHostApplicationServices* KvDrawActiveDocument::appServices() {
  KvDocArx* document = Kv::ActiveArxDoc();
  return document != nullptr ? document->HostApplicationServices() : nullptr;
}

KvDrawActiveDocument& KvDrawActiveDocument::Get() {
  static KvDrawActiveDocument service;
  return service;
}
