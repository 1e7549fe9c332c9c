// The prompt library's module entry: it holds nothing the loader must set up or take down, so
// it accepts every message.
#include "cadapi/runtime/QyRxDynamicLinker.h"

extern "C" __attribute__((visibility("default"))) int qyrxEntryPoint(int /*message*/,
                                                                     QyRxModuleRecord* /*packet*/) {
  return 0;
}
