#include "platform/win/WinHandle.h"

#include "platform/win/WinError.h"

#include <mutex>
#include <unordered_map>

namespace {

struct HandleTable {
  std::mutex lock;
  std::unordered_map<HANDLE, std::unique_ptr<WinHandleObject>> objects;
};

HandleTable& table() {
  static HandleTable* t = new HandleTable;  // lives to the very end of the process
  return *t;
}

}  // namespace

HANDLE WinRegisterHandle(std::unique_ptr<WinHandleObject> object) {
  if (!object) return nullptr;
  HANDLE h = object.get();
  std::lock_guard<std::mutex> guard(table().lock);
  table().objects.emplace(h, std::move(object));
  return h;
}

WinHandleObject* WinLookupHandle(HANDLE handle) {
  std::lock_guard<std::mutex> guard(table().lock);
  auto it = table().objects.find(handle);
  return it == table().objects.end() ? nullptr : it->second.get();
}

BOOL CloseHandle(HANDLE handle) {
  std::unique_ptr<WinHandleObject> object;
  {
    std::lock_guard<std::mutex> guard(table().lock);
    auto it = table().objects.find(handle);
    if (it == table().objects.end()) {
      SetLastError(ERROR_INVALID_HANDLE);
      return FALSE;
    }
    object = std::move(it->second);
    table().objects.erase(it);
  }
  return TRUE;  // the object is destroyed outside the lock
}
