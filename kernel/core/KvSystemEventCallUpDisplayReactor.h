#pragma once
// A reactor that hears the display call-up of a KvSystemEventCallUpDisplayFunManager.

class KvSystemEventCallUpDisplayReactor {
 public:
  // The meaning of the two flags belongs to the host that fires the call-up.
  virtual void CallUpDisplayFun(void* displayHandle, bool first, bool second) = 0;

 protected:
  KvSystemEventCallUpDisplayReactor() = default;
  KvSystemEventCallUpDisplayReactor(const KvSystemEventCallUpDisplayReactor&) = default;
  KvSystemEventCallUpDisplayReactor& operator=(const KvSystemEventCallUpDisplayReactor&) = default;
  // Reactors are never destroyed through this class.
  ~KvSystemEventCallUpDisplayReactor() = default;
};
