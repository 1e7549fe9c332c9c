/*
 * Stores a window's screen rectangle as four integers in a profile section and moves the window
 * back to it. The place of a name in kKeys is also the place of its value in both arrays, so
 * saving and loading must keep one order.
 */
#include "platform/ui/CXTWindowPos.h"

#include "platform/ui/CWnd.h"
#include "platform/win/Profile.h"

namespace {
// The default for an absent key; it lies outside kLimit, so no accepted coordinate equals it.
constexpr int kMissing = -0x7FFFFFFF;
// Larger than any screen: a rectangle beyond it was not written by a save.
constexpr int kLimit = 100000;
constexpr const wchar_t* kKeys[4] = {L"Left", L"Top", L"Right", L"Bottom"};
}  // namespace

BOOL CXTWindowPos::SaveWindowPos(CWnd* window, LPCTSTR section) {
  if (window == nullptr || window->GetSafeHwnd() == nullptr || section == nullptr) return FALSE;
  RECT r{};
  window->GetWindowRect(&r);
  const int values[4] = {r.left, r.top, r.right, r.bottom};
  bool written = true;
  for (int index = 0; index < 4; ++index) {
    // The write stands before the &&, so one failed key does not keep the later ones from being
    // written.
    written = WinWriteProfileInt(section, kKeys[index], values[index]) && written;
  }
  return written ? TRUE : FALSE;
}

BOOL CXTWindowPos::LoadWindowPos(CWnd* window, LPCTSTR section) {
  if (window == nullptr || window->GetSafeHwnd() == nullptr || section == nullptr) return FALSE;
  int values[4];
  for (int index = 0; index < 4; ++index) {
    values[index] = WinGetProfileInt(section, kKeys[index], kMissing);
    if (values[index] == kMissing || values[index] < -kLimit || values[index] > kLimit) {
      return FALSE;
    }
  }
  int width = values[2] - values[0];
  int height = values[3] - values[1];
  // Edges 100, 50, 900, 650 give 800 by 600; equal or crossed edges are refused.
  if (width <= 0 || height <= 0) return FALSE;
  window->MoveWindow(values[0], values[1], width, height);
  return TRUE;
}
