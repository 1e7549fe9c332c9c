// A plug-in for the module list's tests: it says which message it got on the debugger output
// and clears its lock flag on load, as every plug-in does. The shut-down's tests load it as the
// map module's library too, whose "Uninit" says so.
#include <cstdio>

#include "cadapi/runtime/KvRxGlobal.h"
#include "cadapi/runtime/QyRxDynamicLinker.h"
#include "platform/win/Debug.h"

extern "C" __attribute__((visibility("default"))) int qyrxEntryPoint(int message,
                                                                     QyRxModuleRecord* packet) {
  char line[64];
  std::snprintf(line, sizeof line, "KvDrawTestPlugin message %d", message);
  OutputDebugStringA(line);
  if (message == QyRxDynamicLinker::kLoadMessage) {
    if (QyRxDynamicLinker* linker = Kv::qyedDynamicLinker()) linker->unlockModule(packet);
  }
  return 0;
}

extern "C" __attribute__((visibility("default"))) void Uninit() {
  OutputDebugStringA("KvDrawTestPlugin Uninit");
}
