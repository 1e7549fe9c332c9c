// The plug-in's entry point. The program links the library and asks for it by name as well;
// the loader then finds the library already in the process and only the load message arrives.
// The module stays locked: the program's code calls into it until the process ends.
#include "cadapi/runtime/QyRxDynamicLinker.h"

extern "C" __attribute__((visibility("default"))) int qyrxEntryPoint(int message,
                                                                     QyRxModuleRecord* record) {
  (void)message;
  (void)record;
  return 0;
}
