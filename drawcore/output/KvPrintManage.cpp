/*
 * Opens printers and their device contexts and queries them through the Windows spooler and GDI
 * calls. GetPrinterInfo2 builds on OpenPrinterByName and closes the handle itself; the other
 * functions stand alone, and none share state. Failure comes back as null, false or 0xFFFF, while
 * a device context, handle or memory block that is returned belongs to the caller.
 */
#include "drawcore/output/KvPrintManage.h"

#include <cwchar>
#include <string>
#include <vector>

HDC CreatePrinterDC(HGLOBAL devNames, HGLOBAL devMode) {
  if (devNames == nullptr) return nullptr;
  const auto* names = static_cast<const DEVNAMES*>(GlobalLock(devNames));
  if (names == nullptr) return nullptr;
  const size_t bytes = GlobalSize(devNames);
  const std::wstring driver = UiDevNamesText(names, bytes, names->wDriverOffset);
  const std::wstring device = UiDevNamesText(names, bytes, names->wDeviceOffset);
  const std::wstring output = UiDevNamesText(names, bytes, names->wOutputOffset);
  // Without a settings block mode is null, and CreateDCW then uses the driver's default settings.
  const auto* mode = static_cast<const DEVMODEW*>(GlobalLock(devMode));
  HDC dc = CreateDCW(driver.c_str(), device.c_str(), output.c_str(), mode);
  if (mode != nullptr) GlobalUnlock(devMode);
  GlobalUnlock(devNames);
  return dc;
}

bool GetDefaultPrinterName(wchar_t* buffer, DWORD* size) {
  if (buffer == nullptr || size == nullptr) return false;
  return GetDefaultPrinterW(buffer, size) != FALSE;
}

HANDLE OpenPrinterByName(const wchar_t* name) {
  if (name == nullptr) return nullptr;
  // OpenPrinterW takes a pointer to non-const text, so it gets a writable copy.
  std::wstring copy = name;
  HANDLE printer = nullptr;
  if (!OpenPrinterW(copy.data(), &printer, nullptr)) return nullptr;
  return printer;
}

HGLOBAL GetPrinterInfo2(const wchar_t* name) {
  HANDLE printer = OpenPrinterByName(name);
  if (printer == nullptr) return nullptr;
  DWORD needed = 0;
  // This call is expected to fail and only reports the size needed. If that stays 0, no block is
  // allocated and the result is null.
  GetPrinterW(printer, 2, nullptr, 0, &needed);
  HGLOBAL block = needed > 0 ? GlobalAlloc(GHND, needed) : nullptr;
  auto* bytes = static_cast<BYTE*>(GlobalLock(block));
  const bool read = bytes != nullptr && GetPrinterW(printer, 2, bytes, needed, &needed);
  if (bytes != nullptr) GlobalUnlock(block);
  ClosePrinter(printer);
  if (!read) {
    GlobalFree(block);
    return nullptr;
  }
  return block;
}

WORD FindPaperByName(const wchar_t* device, const wchar_t* port, const wchar_t* paperName) {
  constexpr WORD kNone = 0xFFFF;
  if (device == nullptr || paperName == nullptr) return kNone;
  const int count = DeviceCapabilitiesW(device, port, DC_PAPERNAMES, nullptr, nullptr);
  if (count <= 0) return kNone;
  // Each name sits in a fixed field of kPaperNameSize characters and has no terminator when it
  // fills the field; the extra zero ends the last one.
  std::vector<wchar_t> names(static_cast<size_t>(count) * kPaperNameSize + 1, 0);
  std::vector<WORD> ids(static_cast<size_t>(count), 0);
  // Names and numbers are paired by index, so both lists must have the count asked for above.
  if (DeviceCapabilitiesW(device, port, DC_PAPERNAMES, names.data(), nullptr) != count ||
      DeviceCapabilitiesW(device, port, DC_PAPERS, reinterpret_cast<LPWSTR>(ids.data()), nullptr) !=
          count)
    return kNone;
  for (int i = 0; i < count; ++i) {
    const wchar_t* name = names.data() + static_cast<size_t>(i) * kPaperNameSize;
    // The comparison stops after kPaperNameSize characters, so a longer name could match by its
    // beginning alone; the length test rules that out.
    if (std::wcsncmp(name, paperName, kPaperNameSize) == 0 &&
        std::wcslen(paperName) < static_cast<size_t>(kPaperNameSize))
      return ids[static_cast<size_t>(i)];
  }
  return kNone;
}
