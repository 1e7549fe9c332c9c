#pragma once
// Printer access of the control's print manager: a printer device context from the settings and
// names blocks, and the printer calls the print object is made of.
#include "platform/ui/GlobalMemory.h"
#include "platform/ui/WinSpool.h"

// A device context of the printer the names block names (driver, device and output at their
// offsets), with the settings when given; none without a names block. The caller deletes it
// (DeleteDC).
HDC CreatePrinterDC(HGLOBAL devNames, HGLOBAL devMode);

// The default printer's name into the buffer; `size` is the buffer's in characters and becomes
// the length plus one, also when the name does not fit (which fails).
bool GetDefaultPrinterName(wchar_t* buffer, DWORD* size);
// The system's handle of the printer (the name copied first); none when it cannot be opened.
HANDLE OpenPrinterByName(const wchar_t* name);
// The printer's level-2 information in a zero-filled block the caller frees; none on failure.
HGLOBAL GetPrinterInfo2(const wchar_t* name);
// The number of the paper whose name the driver gives exactly so (letter case counts), or
// 0xFFFF.
WORD FindPaperByName(const wchar_t* device, const wchar_t* port, const wchar_t* paperName);
