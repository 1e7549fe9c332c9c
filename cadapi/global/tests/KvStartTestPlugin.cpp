// A plug-in for the shut-down case: it says each message it gets on the debugger output.
#include <cstdio>

#include "cadapi/runtime/QyRxDynamicLinker.h"
#include "platform/win/Debug.h"

extern "C" __attribute__((visibility("default"))) int qyrxEntryPoint(int message,
                                                                     QyRxModuleRecord*) {
  char line[64];
  std::snprintf(line, sizeof line, "KvStartTestPlugin message %d", message);
  OutputDebugStringA(line);
  return 0;
}
