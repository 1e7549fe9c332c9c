// A plug-in module for the loader's tests. Each build says which message it got on the
// debugger output. On load it clears its lock flag through the loader, as every plug-in does;
// a build may refuse the load, or export no entry point at all; the unload is refused while
// the environment holds KV_TEST_PLUGIN_KEEP, and asked again from inside the unload while it
// holds KV_TEST_PLUGIN_REENTER.
#include <cstdio>
#include <cstdlib>

#include "cadapi/runtime/KvRxGlobal.h"
#include "cadapi/runtime/QyRxDynamicLinker.h"
#include "platform/win/Debug.h"

#define KV_PLUGIN_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

void Say(int message) {
  char line[128];
  std::snprintf(line, sizeof line, "%s message %d", KV_TEST_PLUGIN_NAME, message);
  OutputDebugStringA(line);
}

int EntryPoint(int message, QyRxModuleRecord* packet) {
  Say(message);
  if (message == QyRxDynamicLinker::kLoadMessage) {
#ifdef KV_TEST_PLUGIN_REFUSE_LOAD
    return 1;
#endif
    if (QyRxDynamicLinker* linker = Kv::qyedDynamicLinker()) linker->unlockModule(packet);
  } else if (message == QyRxDynamicLinker::kUnloadMessage) {
    if (std::getenv("KV_TEST_PLUGIN_KEEP") != nullptr) return 1;
    // Asks for its own unload while being unloaded, once.
    static bool reentered = false;
    if (std::getenv("KV_TEST_PLUGIN_REENTER") != nullptr && !reentered) {
      reentered = true;
      Kv::qyrxUnloadModule(CString(KV_TEST_PLUGIN_NAME).GetString());
    }
  }
  return 0;
}

}  // namespace

#ifdef KV_TEST_PLUGIN_NO_ENTRY
KV_PLUGIN_EXPORT int otherEntryPoint(int message, QyRxModuleRecord* packet) {
  return EntryPoint(message, packet);
}
#else
KV_PLUGIN_EXPORT int qyrxEntryPoint(int message, QyRxModuleRecord* packet) {
  return EntryPoint(message, packet);
}
#endif
