// Named values on window records, one table for the process.
#include <map>
#include <mutex>
#include <utility>

#include "platform/ui/WinMessage.h"
#include "platform/win/CString.h"

namespace {

std::mutex& Lock() {
  static std::mutex lock;
  return lock;
}

std::map<std::pair<HWND, CString>, HANDLE>& Table() {
  static std::map<std::pair<HWND, CString>, HANDLE> table;
  return table;
}

}  // namespace

BOOL SetProp(HWND window, LPCTSTR name, HANDLE value) {
  if (name == nullptr || value == nullptr || !IsWindow(window)) return FALSE;
  std::lock_guard<std::mutex> lock(Lock());
  Table()[{window, CString(name)}] = value;
  return TRUE;
}

HANDLE GetProp(HWND window, LPCTSTR name) {
  if (name == nullptr) return nullptr;
  std::lock_guard<std::mutex> lock(Lock());
  auto it = Table().find({window, CString(name)});
  return it == Table().end() ? nullptr : it->second;
}

HANDLE RemoveProp(HWND window, LPCTSTR name) {
  if (name == nullptr) return nullptr;
  std::lock_guard<std::mutex> lock(Lock());
  auto it = Table().find({window, CString(name)});
  if (it == Table().end()) return nullptr;
  HANDLE value = it->second;
  Table().erase(it);
  return value;
}

void UiForgetWindowProperties(HWND window) {
  std::lock_guard<std::mutex> lock(Lock());
  std::erase_if(Table(), [window](const auto& entry) { return entry.first.first == window; });
}
