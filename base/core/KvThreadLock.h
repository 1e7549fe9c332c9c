#pragma once
// One process-wide recursive lock: constructing a KvThreadLock enters it, destroying it leaves it.
// The section is created on first use, so entering it before Kv::InitBaseDll is safe.
class KvThreadLock {
 public:
  KvThreadLock();
  virtual ~KvThreadLock();
  KvThreadLock(const KvThreadLock&) = delete;
  KvThreadLock& operator=(const KvThreadLock&) = delete;

  // Initialises the section once; later calls do nothing.
  static void Init();

 private:
  static bool __KvThreadLock_initialized;
};
