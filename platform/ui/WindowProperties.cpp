// Named values on window records, one table for the process.
#include <algorithm>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/ui/WinMessage.h"
#include "platform/win/CString.h"

namespace {

std::mutex& Lock() {
  static std::mutex lock;
  return lock;
}

// Per window its few properties, found by comparing names, so that a look-up makes no string:
// a hooked window reads one on every message.
using Properties = std::vector<std::pair<CString, HANDLE>>;
std::unordered_map<HWND, Properties>& Table() {
  static std::unordered_map<HWND, Properties> table;
  return table;
}

Properties::iterator Find(Properties& properties, LPCTSTR name) {
  return std::find_if(properties.begin(), properties.end(), [name](const auto& p) {
    return std::char_traits<TCHAR>::compare(p.first.GetString(), name,
                                            std::char_traits<TCHAR>::length(name) + 1) == 0;
  });
}

}  // namespace

BOOL SetProp(HWND window, LPCTSTR name, HANDLE value) {
  if (name == nullptr || value == nullptr || !IsWindow(window)) return FALSE;
  std::lock_guard<std::mutex> lock(Lock());
  Properties& properties = Table()[window];
  auto it = Find(properties, name);
  if (it != properties.end())
    it->second = value;
  else
    properties.emplace_back(CString(name), value);
  return TRUE;
}

HANDLE GetProp(HWND window, LPCTSTR name) {
  if (name == nullptr) return nullptr;
  std::lock_guard<std::mutex> lock(Lock());
  auto found = Table().find(window);
  if (found == Table().end()) return nullptr;
  auto it = Find(found->second, name);
  return it == found->second.end() ? nullptr : it->second;
}

HANDLE RemoveProp(HWND window, LPCTSTR name) {
  if (name == nullptr) return nullptr;
  std::lock_guard<std::mutex> lock(Lock());
  auto found = Table().find(window);
  if (found == Table().end()) return nullptr;
  auto it = Find(found->second, name);
  if (it == found->second.end()) return nullptr;
  HANDLE value = it->second;
  found->second.erase(it);
  if (found->second.empty()) Table().erase(found);
  return value;
}

void UiForgetWindowProperties(HWND window) {
  std::lock_guard<std::mutex> lock(Lock());
  Table().erase(window);
}
