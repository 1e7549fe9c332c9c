#include "drawcore/control/KvControlUndoEcho.h"

#include "cadapi/editor/KvDocArx.h"
#include "cadapi/global/KvInitArx.h"

void KvControlUndoEcho::Echo(const TCHAR* text) {
  KvDocArx* document = Kv::ActiveArxDoc();
  if (document == nullptr || text == nullptr) return;
  document->GetCmdFace()->AcutPrintfNoFormat(CString(text));
}

KvControlUndoEcho& KvControlUndoEcho::Get() {
  static KvControlUndoEcho service;
  return service;
}
