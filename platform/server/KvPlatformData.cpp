#include "platform/server/KvPlatformData.h"

#include "platform/win/Module.h"
#include "platform/server/KvPlatformImp.h"

namespace {
// A function of this module: its address finds the module. (A data object could be copied into
// the program that uses it, and its address would then be the program's.)
void OwnModuleMarker() {}
}  // namespace

KvPlatformData KvPlatformData::s_instance;

// Built when the module is loaded; the module's instance handle (its load address, as on the
// system the server family was written for) is stored at once, as the module's entry point does.
KvPlatformData::KvPlatformData()
    : m_protocol(new KvPlatformImp()),
      m_dllInstance(WinModuleFromAddress(reinterpret_cast<const void*>(&OwnModuleMarker))),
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
