#include "plugins/common/KvPluginPin.h"

#include <dlfcn.h>

#include "cadapi/runtime/KvRxGlobal.h"
#include "cadapi/runtime/QyRxDynamicLinker.h"

namespace KvPluginPin {

bool PinOwnLibrary(const void* addressInLibrary) {
  Dl_info info{};
  if (addressInLibrary == nullptr || dladdr(addressInLibrary, &info) == 0 ||
      info.dli_fname == nullptr)
    return false;
  // The handle is kept on purpose: the extra reference and the no-delete mark hold the
  // library until the process ends.
  return dlopen(info.dli_fname, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE) != nullptr;
}

bool StartLoadedModule(QyRxModuleRecord* record, const void* addressInLibrary) {
  if (QyRxDynamicLinker* linker = Kv::qyedDynamicLinker()) linker->unlockModule(record);
  return PinOwnLibrary(addressInLibrary);
}

}  // namespace KvPluginPin
