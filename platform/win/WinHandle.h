#pragma once
// Kernel-object handles: every HANDLE the layer gives out names a registered object, so that a
// stale or foreign value passed to CloseHandle or ReadFile fails instead of touching memory.
#include "platform/win/WinTypes.h"

#include <memory>

class WinHandleObject {
 public:
  virtual ~WinHandleObject() = default;
};

HANDLE WinRegisterHandle(std::unique_ptr<WinHandleObject> object);
// The object of a live handle, or null.
WinHandleObject* WinLookupHandle(HANDLE handle);
template <class T>
T* WinLookupHandleAs(HANDLE handle) {
  return dynamic_cast<T*>(WinLookupHandle(handle));
}

BOOL CloseHandle(HANDLE handle);
