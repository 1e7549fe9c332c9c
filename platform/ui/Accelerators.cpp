/*
 * Keeps copied key tables on the heap and compares key presses with them, sending a command for
 * the first entry that fits.
 */
#include "platform/ui/Accelerators.h"

#include <vector>

struct UiAcceleratorTable {
  std::vector<ACCEL> entries;
};

HACCEL CreateAcceleratorTable(const ACCEL* entries, int count) {
  if (entries == nullptr || count <= 0) return nullptr;
  auto* table = new UiAcceleratorTable;
  table->entries.assign(entries, entries + count);
  return table;
}

BOOL DestroyAcceleratorTable(HACCEL table) {
  if (table == nullptr) return FALSE;
  delete table;
  return TRUE;
}

int TranslateAccelerator(HWND window, HACCEL table, MSG* message) {
  if (window == nullptr || table == nullptr || message == nullptr) return 0;
  if (message->message != WM_KEYDOWN && message->message != WM_SYSKEYDOWN) return 0;
  BYTE held = 0;
  // A negative key state means that the key is down.
  if (GetKeyState(VK_CONTROL) < 0) held |= FCONTROL;
  if (GetKeyState(VK_SHIFT) < 0) held |= FSHIFT;
  if (GetKeyState(VK_MENU) < 0) held |= FALT;
  for (const ACCEL& entry : table->entries) {
    if ((entry.fVirt & FVIRTKEY) == 0 || entry.key != message->wParam) continue;
    // Equality, not a subset: an entry with FCONTROL matches held 0x08, but with Shift down too
    // held is 0x0C and the entry is passed over.
    if ((entry.fVirt & (FCONTROL | FSHIFT | FALT)) != held) continue;
    ::SendMessage(window, WM_COMMAND, MAKEWPARAM(entry.cmd, 1), 0);
    return 1;
  }
  return 0;
}
