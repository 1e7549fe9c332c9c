// The property editor plug-in's entry point, the module's only export.
#include "cadapi/runtime/KvRxGlobal.h"
#include "cadapi/runtime/QyRxDynamicLinker.h"
#include "plugins/common/KvPluginPin.h"
#include "plugins/propedit/CQyExtensionModule.h"
#include "plugins/propedit/PropEditResources.h"
#include "plugins/propedit/PropEditDialogTemplates.h"
#include "plugins/propedit/PropEditGlobals.h"
#include "plugins/propedit/PropEditCommandRow.h"

#define KV_PLUGIN_EXPORT extern "C" __attribute__((visibility("default")))

namespace KvPropEdit {
namespace {

int EntryPoint(int message, QyRxModuleRecord* record) {
  if (message == QyRxDynamicLinker::kLoadMessage) {
    // The unload leaves what the plug-in registered while the loader frees the library: it
    // stays mapped so that all of it goes on working.
    (void)KvPluginPin::StartLoadedModule(record, reinterpret_cast<const void*>(&EntryPoint));
    (void)CQyExtensionModule::Get().Attach(PropEditDialogTemplates::Resources());
    StartGlobals();
    {
      const KvModuleResourceScope resources;
      // Without the picture the coordinate buttons show their text.
      (void)LoadButtonBitmap();
    }
    RegisterPropEditCommands();
  }
  // The unload takes nothing away: callers keep reaching the commands and the palette.
  return 0;
}

}  // namespace
}  // namespace KvPropEdit

KV_PLUGIN_EXPORT int qyrxEntryPoint(int message, QyRxModuleRecord* record) {
  return KvPropEdit::EntryPoint(message, record);
}
