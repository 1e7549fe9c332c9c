#pragma once
// Accelerator tables: keys (with Ctrl, Shift and Alt exactly as given) that become commands.
#include "platform/ui/WinMessage.h"
#include "platform/win/WinTypes.h"

constexpr BYTE FVIRTKEY = 0x01;
constexpr BYTE FSHIFT = 0x04;
constexpr BYTE FCONTROL = 0x08;
constexpr BYTE FALT = 0x10;

struct ACCEL {
  BYTE fVirt;  // FVIRTKEY with the modifier bits
  WORD key;    // a virtual key
  WORD cmd;
};

struct UiAcceleratorTable;
using HACCEL = UiAcceleratorTable*;

// A copy of the entries; null for none. DestroyAcceleratorTable frees it.
HACCEL CreateAcceleratorTable(const ACCEL* entries, int count);
BOOL DestroyAcceleratorTable(HACCEL table);
// A key press (WM_KEYDOWN, WM_SYSKEYDOWN) of an entry, with exactly its Ctrl, Shift and Alt
// held, sends the entry's WM_COMMAND (notification 1) to the window and answers non-zero;
// anything else answers 0.
int TranslateAccelerator(HWND window, HACCEL table, MSG* message);
