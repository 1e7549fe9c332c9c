// The map module the control loads from beside its libraries, as far as the control's loading
// needs it: an "Init" that answers true and counts its calls, and the "Uninit" shut-down calls.
// It draws no map.
#define KV_MODULE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {
int g_inits = 0;
int g_uninits = 0;
}  // namespace

KV_MODULE_EXPORT bool Init() {
  ++g_inits;
  return true;
}

KV_MODULE_EXPORT void Uninit() { ++g_uninits; }

// Read-outs for the loader's tests: how often each entry was called since the module loaded.
KV_MODULE_EXPORT int KvGisMapInitCount() { return g_inits; }
KV_MODULE_EXPORT int KvGisMapUninitCount() { return g_uninits; }
