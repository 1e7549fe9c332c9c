#include "drawcore/control/KvControlLanguage.h"

#include "drawcore/control/KvDraw.h"
#include "drawcore/core/KvDrawLanguage.h"

bool KvControlLanguage::LoadLanguage(const CString& key, const CString& fileName) {
  return KvDraw::LoadLanguage(key, fileName);
}

void KvControlLanguage::FreeTables() { KvDrawLanguage::Free(); }

KvControlLanguage& KvControlLanguage::Get() {
  static KvControlLanguage service;
  return service;
}
