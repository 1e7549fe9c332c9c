#include "server/platform/KvPlatformData.h"

#include <dlfcn.h>

#include "server/platform/KvPlatformImp.h"

namespace {

// The instance handle of this module: its load address, as on the system the server
// family was written for.
HINSTANCE OwnModuleBase() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&OwnModuleBase), &info) == 0) return nullptr;
  return info.dli_fbase;
}

}  // namespace

KvPlatformData KvPlatformData::s_instance;

// Built when the module is loaded; the module's instance handle is stored at once, as the
// module's entry point does.
KvPlatformData::KvPlatformData()
    : m_protocol(new KvPlatformImp()),
      m_dllInstance(OwnModuleBase()),
      m_timer(new KvTimeObject()) {}

KvPlatformData::~KvPlatformData() {
  delete m_protocol;
  m_protocol = nullptr;
  delete m_timer;
  m_timer = nullptr;
}

KvPlatformData& KvPlatformData::Instance() { return s_instance; }

KvPlatformProtocol* KvPlatformData::Protocol() { return s_instance.m_protocol; }

KvTimeObject* KvPlatformData::Timer() { return s_instance.m_timer; }

void KvPlatformData::SetDllInstance(HINSTANCE instance) { m_dllInstance = instance; }

HINSTANCE KvPlatformData::GetDllInstance() const { return m_dllInstance; }
