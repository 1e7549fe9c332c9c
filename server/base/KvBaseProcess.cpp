#include "server/base/KvBaseProcess.h"

#include "base/KvRunTime.h"
#include "server/platform/KvPlatformData.h"

namespace Kv {

void UninitBase() { KvRunTime::destroyInstance(); }

const char* GetDllPath() {
  KvPlatformProtocol* protocol = KvPlatformData::Protocol();
  const char* path = protocol != nullptr ? protocol->GetKvDrawPath() : nullptr;
  return path != nullptr ? path : "";
}

}  // namespace Kv

namespace KvT {

void OutThreadID(const char* /*label*/) {}

}  // namespace KvT
