// The express tools' entry point, the module's only export.
#include "cadapi/runtime/KvRxGlobal.h"
#include "cadapi/runtime/QyRxDynamicLinker.h"
#include "plugins/common/KvPluginPin.h"
#include "plugins/extools/ExToolsRegistration.h"

#define KV_PLUGIN_EXPORT extern "C" __attribute__((visibility("default")))

namespace extools {
namespace {

int EntryPoint(int message, QyRxModuleRecord* record) {
  if (message == QyRxDynamicLinker::kLoadMessage) {
    // The unload leaves the classes registered while the loader frees the library: it stays
    // mapped so that the comments of open drawings go on drawing.
    (void)KvPluginPin::StartLoadedModule(record, reinterpret_cast<const void*>(&EntryPoint));
    RegisterAll();
  } else if (message == QyRxDynamicLinker::kUnloadMessage) {
    UnregisterOnUnload();
  }
  return 0;
}

}  // namespace
}  // namespace extools

KV_PLUGIN_EXPORT int qyrxEntryPoint(int message, QyRxModuleRecord* record) {
  return extools::EntryPoint(message, record);
}
