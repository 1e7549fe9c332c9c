// The annotation plug-in's entry point, the module's only export.
#include "cadapi/runtime/KvRxGlobal.h"
#include "cadapi/runtime/QyRxDynamicLinker.h"
#include "plugins/annotate/AnnotateRegistration.h"
#include "plugins/common/KvPluginPin.h"

#define KV_PLUGIN_EXPORT extern "C" __attribute__((visibility("default")))

namespace annotate {
namespace {

int EntryPoint(int message, QyRxModuleRecord* record) {
  if (message == QyRxDynamicLinker::kLoadMessage) {
    // The unload leaves the classes, the tool bar and the layer commands registered while the
    // loader frees the library: it stays mapped so that all of them go on working.
    (void)KvPluginPin::StartLoadedModule(record, reinterpret_cast<const void*>(&EntryPoint));
    RegisterAll();
  } else if (message == QyRxDynamicLinker::kUnloadMessage) {
    UnregisterOnUnload();
  }
  return 0;
}

}  // namespace
}  // namespace annotate

KV_PLUGIN_EXPORT int qyrxEntryPoint(int message, QyRxModuleRecord* record) {
  return annotate::EntryPoint(message, record);
}
