#include <algorithm>
#include <map>
#include <mutex>
#include <vector>

#include "platform/ui/WinMessage.h"

// The touch records a touch message's handle stands for, until it is closed.

namespace {

struct TouchRecords {
  std::mutex mutex;
  std::map<uintptr_t, std::vector<TOUCHINPUT>> touches;
  uintptr_t nextTouch = 0x20010;
};

TouchRecords& S() {
  static TouchRecords* records = new TouchRecords;  // outlives every thread that may still post
  return *records;
}

}  // namespace

HTOUCHINPUT UiMakeTouchInput(const TOUCHINPUT* inputs, UINT count) {
  TouchRecords& s = S();
  std::lock_guard<std::mutex> lock(s.mutex);
  const uintptr_t key = s.nextTouch;
  s.nextTouch += 0x10;
  s.touches[key] =
      inputs ? std::vector<TOUCHINPUT>(inputs, inputs + count) : std::vector<TOUCHINPUT>();
  return reinterpret_cast<HTOUCHINPUT>(key);
}

BOOL GetTouchInputInfo(HTOUCHINPUT handle, UINT count, PTOUCHINPUT inputs, int size) {
  if (!inputs || size != static_cast<int>(sizeof(TOUCHINPUT))) return FALSE;
  TouchRecords& s = S();
  std::lock_guard<std::mutex> lock(s.mutex);
  auto it = s.touches.find(reinterpret_cast<uintptr_t>(handle));
  if (it == s.touches.end()) return FALSE;
  const size_t n = std::min<size_t>(count, it->second.size());
  std::copy_n(it->second.begin(), n, inputs);
  return TRUE;
}

BOOL CloseTouchInputHandle(HTOUCHINPUT handle) {
  TouchRecords& s = S();
  std::lock_guard<std::mutex> lock(s.mutex);
  return s.touches.erase(reinterpret_cast<uintptr_t>(handle)) ? TRUE : FALSE;
}
