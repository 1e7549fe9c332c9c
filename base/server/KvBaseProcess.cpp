#include "base/server/KvBaseProcess.h"

#include "base/core/KvRunTime.h"
#include "platform/server/KvPlatformData.h"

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
