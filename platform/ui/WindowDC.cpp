#include "platform/ui/WindowDC.h"

#include <iterator>
#include <map>
#include <memory>

namespace {

struct Picture {
  CBitmap bitmap;
  CDC dc;
};

std::map<HWND, std::unique_ptr<Picture>>& Pictures() {
  static std::map<HWND, std::unique_ptr<Picture>> pictures;
  return pictures;
}

HWND s_locked = nullptr;

}  // namespace

BOOL LockWindowUpdate(HWND window) {
  if (window == nullptr) {
    s_locked = nullptr;
    return TRUE;
  }
  if (s_locked != nullptr && IsWindow(s_locked)) return FALSE;
  s_locked = window;
  return TRUE;
}

HWND UiLockedWindow() { return s_locked != nullptr && IsWindow(s_locked) ? s_locked : nullptr; }

CDC* GetDCEx(HWND window, void*, DWORD) {
  if (!IsWindow(window)) return nullptr;
  for (auto it = Pictures().begin(); it != Pictures().end();)
    it = IsWindow(it->first) ? std::next(it) : Pictures().erase(it);
  RECT r{0, 0, 0, 0};
  if (window == GetDesktopWindow())
    r = UiGetVirtualScreen();
  else
    GetWindowRect(window, &r);
  const int width = r.right - r.left;
  const int height = r.bottom - r.top;
  if (width <= 0 || height <= 0) return nullptr;
  auto& picture = Pictures()[window];
  if (!picture || picture->bitmap.Width() != width || picture->bitmap.Height() != height) {
    picture = std::make_unique<Picture>();
    if (!picture->bitmap.CreateCompatibleBitmap(nullptr, width, height)) return nullptr;
    picture->dc.CreateCompatibleDC(nullptr);
    picture->dc.SelectObject(&picture->bitmap);
  }
  return &picture->dc;
}

int ReleaseDC(HWND window, CDC* dc) {
  auto it = Pictures().find(window);
  return it != Pictures().end() && dc == &it->second->dc ? 1 : 0;
}
