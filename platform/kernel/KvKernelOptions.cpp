#include "platform/kernel/KvKernelOptions.h"

namespace {
bool g_permanentTrySeh = true;
}  // namespace

namespace Kv {
bool IsEnablePermanentTrySeh() { return g_permanentTrySeh; }
void SetEnablePermanentTrySeh(bool on) { g_permanentTrySeh = on; }
}  // namespace Kv
