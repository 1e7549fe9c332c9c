// The sample plug-in's entry point, the module's only export.
#include "cadapi/runtime/KvRxGlobal.h"
#include "cadapi/runtime/QyRxDynamicLinker.h"
#include "plugins/common/KvPluginPin.h"
#include "plugins/sampleapp/SampleAppRegistration.h"

#define KV_PLUGIN_EXPORT extern "C" __attribute__((visibility("default")))

namespace sampleapp {
namespace {

int EntryPoint(int message, QyRxModuleRecord* record) {
  if (message == QyRxDynamicLinker::kLoadMessage) {
    // The unload leaves what the plug-in registered while the loader frees the library: it
    // stays mapped so that all of it goes on working.
    (void)KvPluginPin::StartLoadedModule(record, reinterpret_cast<const void*>(&EntryPoint));
    RegisterAll();
  } else if (message == QyRxDynamicLinker::kUnloadMessage) {
    UnregisterFunctions();
  }
  return 0;
}

}  // namespace
}  // namespace sampleapp

KV_PLUGIN_EXPORT int qyrxEntryPoint(int message, QyRxModuleRecord* record) {
  return sampleapp::EntryPoint(message, record);
}
