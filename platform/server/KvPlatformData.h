#pragma once
// The process-wide platform data of the server family: the platform protocol, the module's
// instance handle and the process-wide stop-watch. Built when the module is loaded.
#include "platform/win/WinTypes.h"
#include "platform/server/KvPlatformProtocol.h"
#include "platform/server/KvTimeObject.h"

class KvPlatformData {
 public:
  virtual ~KvPlatformData();
  KvPlatformData(const KvPlatformData&) = delete;
  KvPlatformData& operator=(const KvPlatformData&) = delete;

  static KvPlatformData& Instance();
  static KvPlatformProtocol* Protocol();
  static KvTimeObject* Timer();
  void SetDllInstance(HINSTANCE instance);
  HINSTANCE GetDllInstance() const;

  static KvPlatformData s_instance;

 protected:
  KvPlatformData();

 private:
  KvPlatformProtocol* m_protocol;
  HINSTANCE m_dllInstance;
  KvTimeObject* m_timer;
};
