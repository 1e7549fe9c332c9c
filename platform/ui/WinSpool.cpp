#include "platform/ui/WinSpool.h"

#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/ui/UiPrinterDC.h"
#include "platform/ui/UiPrinterTable.h"
#include "platform/win/MessageBox.h"
#include "platform/win/WinError.h"

namespace {

// The driver's own bytes after the settings: a mark and room, as a driver keeps its options.
constexpr WORD kDriverExtra = 32;
constexpr char kDriverMark[8] = {'K', 'V', 'P', 'R', 'N', 'T', '0', '1'};

std::mutex& Lock() {
  static std::mutex lock;
  return lock;
}
std::map<HANDLE, std::wstring>& OpenPrinters() {
  static std::map<HANDLE, std::wstring> printers;
  return printers;
}
std::map<HDC, std::unique_ptr<UiPrinterDC>>& PrinterDCs() {
  static std::map<HDC, std::unique_ptr<UiPrinterDC>> dcs;
  return dcs;
}

bool PrinterOfHandle(HANDLE handle, UiPrinter* printer) {
  std::wstring name;
  {
    std::lock_guard<std::mutex> hold(Lock());
    const auto found = OpenPrinters().find(handle);
    if (found == OpenPrinters().end()) return false;
    name = found->second;
  }
  return UiFindPrinter(name, printer);
}

void FillDefaults(const UiPrinter& printer, DEVMODEW* mode) {
  std::memset(mode, 0, sizeof(DEVMODEW) + kDriverExtra);
  UiSetDevModeText(mode->dmDeviceName, CCHDEVICENAME, printer.name);
  mode->dmSpecVersion = DM_SPECVERSION;
  mode->dmDriverVersion = 0x0100;
  mode->dmSize = sizeof(DEVMODEW);
  mode->dmDriverExtra = kDriverExtra;
  mode->dmFields =
      DM_ORIENTATION | DM_PAPERSIZE | DM_COPIES | DM_PRINTQUALITY | DM_YRESOLUTION | DM_FORMNAME;
  mode->dmOrientation = DMORIENT_PORTRAIT;
  const UiPaper* paper = UiFindPaper(printer.papers, printer.defaultPaper);
  if (paper == nullptr && !printer.papers.empty()) paper = &printer.papers.front();
  if (paper != nullptr) {
    mode->dmPaperSize = paper->id;
    UiSetDevModeText(mode->dmFormName, CCHFORMNAME, paper->name);
  }
  mode->dmScale = 100;
  mode->dmCopies = 1;
  mode->dmPrintQuality = static_cast<short>(printer.dpiX);
  mode->dmYResolution = static_cast<short>(printer.dpiY);
  mode->dmColor = 2;
  std::memcpy(reinterpret_cast<char*>(mode) + sizeof(DEVMODEW), kDriverMark, sizeof kDriverMark);
}

// The caller's settings made valid for the printer: its paper or the default one, orientation
// 1 or 2, the form name of the paper.
void Validate(const UiPrinter& printer, const DEVMODEW& in, DEVMODEW* out) {
  // `in` and `out` may be one block: the settings are read before anything is written.
  DEVMODEW result;
  std::memcpy(&result, &in, sizeof(DEVMODEW));
  std::vector<BYTE> defaults(sizeof(DEVMODEW) + kDriverExtra);
  auto* standard = reinterpret_cast<DEVMODEW*>(defaults.data());
  FillDefaults(printer, standard);
  UiSetDevModeText(result.dmDeviceName, CCHDEVICENAME, printer.name);
  result.dmSize = sizeof(DEVMODEW);
  result.dmDriverExtra = kDriverExtra;
  result.dmSpecVersion = DM_SPECVERSION;
  if (result.dmOrientation != DMORIENT_LANDSCAPE) result.dmOrientation = DMORIENT_PORTRAIT;
  const UiPaper* paper = UiFindPaper(printer.papers, result.dmPaperSize);
  if (paper == nullptr) paper = UiFindPaper(printer.papers, standard->dmPaperSize);
  if (paper != nullptr) {
    result.dmPaperSize = paper->id;
    UiSetDevModeText(result.dmFormName, CCHFORMNAME, paper->name);
  }
  result.dmFields |= DM_ORIENTATION | DM_PAPERSIZE | DM_FORMNAME;
  std::memcpy(out, &result, sizeof(DEVMODEW));
  std::memcpy(reinterpret_cast<BYTE*>(out) + sizeof(DEVMODEW), defaults.data() + sizeof(DEVMODEW),
              kDriverExtra);
}

// Level 1, 2 or 4 records of the printers into the buffer, texts after the records.
class InfoWriter {
 public:
  InfoWriter(BYTE* buffer, DWORD size, size_t records, size_t recordSize)
      : m_buffer(buffer), m_size(size), m_used(records * recordSize) {}
  LPWSTR Text(const std::wstring& text) {
    const size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    Align(alignof(wchar_t));
    LPWSTR at = Fits(bytes) ? reinterpret_cast<LPWSTR>(m_buffer + m_used) : nullptr;
    if (at != nullptr) std::memcpy(at, text.c_str(), bytes);
    m_used += bytes;
    return at;
  }
  DEVMODEW* Mode(const UiPrinter& printer) {
    Align(alignof(DEVMODEW));
    const size_t bytes = sizeof(DEVMODEW) + kDriverExtra;
    DEVMODEW* at = Fits(bytes) ? reinterpret_cast<DEVMODEW*>(m_buffer + m_used) : nullptr;
    if (at != nullptr) FillDefaults(printer, at);
    m_used += bytes;
    return at;
  }
  size_t Used() const { return m_used; }
  bool Fitted() const { return m_buffer != nullptr && m_used <= m_size; }

 private:
  void Align(size_t to) { m_used = (m_used + to - 1) / to * to; }
  bool Fits(size_t bytes) const { return m_buffer != nullptr && m_used + bytes <= m_size; }
  BYTE* m_buffer;
  DWORD m_size;
  size_t m_used;
};

void WriteInfo(DWORD level, const UiPrinter& printer, bool isDefault, BYTE* record,
               InfoWriter& writer) {
  const DWORD attributes = PRINTER_ATTRIBUTE_LOCAL | (isDefault ? PRINTER_ATTRIBUTE_DEFAULT : 0);
  if (level == 1) {
    PRINTER_INFO_1W info{};
    info.Flags = 0x00800000;  // an icon of a printer
    info.pDescription = writer.Text(printer.name + L"," + printer.driver + L",");
    info.pName = writer.Text(printer.name);
    info.pComment = writer.Text(L"");
    if (record != nullptr) std::memcpy(record, &info, sizeof info);
  } else if (level == 4) {
    PRINTER_INFO_4W info{};
    info.pPrinterName = writer.Text(printer.name);
    info.Attributes = attributes;
    if (record != nullptr) std::memcpy(record, &info, sizeof info);
  } else {
    PRINTER_INFO_2W info{};
    info.pPrinterName = writer.Text(printer.name);
    info.pShareName = writer.Text(L"");
    info.pPortName = writer.Text(printer.port);
    info.pDriverName = writer.Text(printer.driver);
    info.pComment = writer.Text(L"");
    info.pLocation = writer.Text(L"");
    info.pDevMode = writer.Mode(printer);
    info.pPrintProcessor = writer.Text(L"winprint");
    info.pDatatype = writer.Text(L"RAW");
    info.pParameters = writer.Text(L"");
    info.Attributes = attributes;
    info.Priority = 1;
    if (record != nullptr) std::memcpy(record, &info, sizeof info);
  }
}

size_t RecordSize(DWORD level) {
  return level == 1   ? sizeof(PRINTER_INFO_1W)
         : level == 4 ? sizeof(PRINTER_INFO_4W)
                      : sizeof(PRINTER_INFO_2W);
}

// The printers' records into the buffer: false (with the size needed) when they do not fit.
BOOL FillInfos(DWORD level, const std::vector<UiPrinter>& printers, BYTE* buffer, DWORD size,
               DWORD* needed) {
  const std::wstring standard = UiDefaultPrinterName();
  const size_t recordSize = RecordSize(level);
  InfoWriter measure(nullptr, 0, printers.size(), recordSize);
  for (const UiPrinter& printer : printers)
    WriteInfo(level, printer, printer.name == standard, nullptr, measure);
  if (needed != nullptr) *needed = static_cast<DWORD>(measure.Used());
  if (buffer == nullptr || measure.Used() > size) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  InfoWriter writer(buffer, size, printers.size(), recordSize);
  for (size_t i = 0; i < printers.size(); ++i)
    WriteInfo(level, printers[i], printers[i].name == standard, buffer + i * recordSize, writer);
  return TRUE;
}

UiPrinterDC* PrinterDC(HDC dc) {
  std::lock_guard<std::mutex> hold(Lock());
  const auto found = PrinterDCs().find(dc);
  return found == PrinterDCs().end() ? nullptr : found->second.get();
}

}  // namespace

std::wstring UiDevModeText(const char16_t* field, size_t size) {
  std::wstring text;
  for (size_t i = 0; i < size && field[i] != 0; ++i) text += static_cast<wchar_t>(field[i]);
  return text;
}

void UiSetDevModeText(char16_t* field, size_t size, std::wstring_view text) {
  size_t i = 0;
  for (; i + 1 < size && i < text.size(); ++i) field[i] = static_cast<char16_t>(text[i]);
  for (; i < size; ++i) field[i] = 0;
}

HGLOBAL UiMakeDevNames(std::wstring_view driver, std::wstring_view device, std::wstring_view output,
                       bool isDefault) {
  const size_t characters = driver.size() + device.size() + output.size() + 3;
  if (4 + characters > 0xFFFF) return nullptr;
  HGLOBAL block = GlobalAlloc(GHND, sizeof(DEVNAMES) + characters * sizeof(char16_t));
  auto* names = static_cast<DEVNAMES*>(GlobalLock(block));
  if (names == nullptr) return nullptr;
  auto* text = reinterpret_cast<char16_t*>(names);
  names->wDriverOffset = 4;
  names->wDeviceOffset = static_cast<WORD>(4 + driver.size() + 1);
  names->wOutputOffset = static_cast<WORD>(names->wDeviceOffset + device.size() + 1);
  names->wDefault = isDefault ? DN_DEFAULTPRN : 0;
  const auto put = [&](WORD at, std::wstring_view name) {
    for (size_t i = 0; i < name.size(); ++i) text[at + i] = static_cast<char16_t>(name[i]);
  };
  put(names->wDriverOffset, driver);
  put(names->wDeviceOffset, device);
  put(names->wOutputOffset, output);
  GlobalUnlock(block);
  return block;
}

std::wstring UiDevNamesText(const DEVNAMES* names, size_t bytes, WORD offset) {
  std::wstring text;
  const auto* chars = reinterpret_cast<const char16_t*>(names);
  for (size_t i = offset; (i + 1) * sizeof(char16_t) <= bytes && chars[i] != 0; ++i)
    text += static_cast<wchar_t>(chars[i]);
  return text;
}

bool UiReadDevNames(HGLOBAL block, std::wstring* driver, std::wstring* device,
                    std::wstring* output) {
  const auto* names = static_cast<const DEVNAMES*>(GlobalLock(block));
  if (names == nullptr) return false;
  const size_t bytes = GlobalSize(block);
  if (bytes >= sizeof(DEVNAMES)) {
    if (driver != nullptr) *driver = UiDevNamesText(names, bytes, names->wDriverOffset);
    if (device != nullptr) *device = UiDevNamesText(names, bytes, names->wDeviceOffset);
    if (output != nullptr) *output = UiDevNamesText(names, bytes, names->wOutputOffset);
  }
  GlobalUnlock(block);
  return bytes >= sizeof(DEVNAMES);
}

HGLOBAL UiMakeDevMode(std::wstring_view printerName) {
  UiPrinter printer;
  if (!UiFindPrinter(printerName, &printer)) return nullptr;
  HGLOBAL block = GlobalAlloc(GHND, sizeof(DEVMODEW) + kDriverExtra);
  auto* mode = static_cast<DEVMODEW*>(GlobalLock(block));
  if (mode == nullptr) return nullptr;
  FillDefaults(printer, mode);
  GlobalUnlock(block);
  return block;
}

void UiReleaseGlobal(HGLOBAL memory) {
  if (memory == nullptr) return;
  for (int locks = UiGlobalLockCount(memory); locks > 0; --locks) GlobalUnlock(memory);
  GlobalFree(memory);
}

BOOL EnumPrintersW(DWORD flags, LPWSTR, DWORD level, BYTE* buffer, DWORD size, DWORD* needed,
                   DWORD* returned) {
  if (returned != nullptr) *returned = 0;
  if (level != 1 && level != 2 && level != 4) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::vector<UiPrinter> printers;
  if ((flags & PRINTER_ENUM_DEFAULT) != 0) {
    UiPrinter standard;
    if (UiFindPrinter(UiDefaultPrinterName(), &standard)) printers.push_back(standard);
  } else if ((flags & (PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS)) != 0) {
    printers = UiPrinters();
  }
  if (!FillInfos(level, printers, buffer, size, needed)) return FALSE;
  if (returned != nullptr) *returned = static_cast<DWORD>(printers.size());
  return TRUE;
}

BOOL GetDefaultPrinterW(LPWSTR buffer, DWORD* size) {
  if (size == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const std::wstring name = UiDefaultPrinterName();
  if (name.empty()) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return FALSE;
  }
  const DWORD room = *size;
  *size = static_cast<DWORD>(name.size() + 1);
  if (buffer == nullptr || room < name.size() + 1) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  std::memcpy(buffer, name.c_str(), (name.size() + 1) * sizeof(wchar_t));
  return TRUE;
}

BOOL OpenPrinterW(LPWSTR name, HANDLE* printer, void*) {
  if (printer == nullptr) return FALSE;
  *printer = nullptr;
  UiPrinter found;
  if (name == nullptr || !UiFindPrinter(name, &found)) {
    SetLastError(ERROR_INVALID_PRINTER_NAME);
    return FALSE;
  }
  static uintptr_t last = 0x7000;
  std::lock_guard<std::mutex> hold(Lock());
  last += 0x10;
  *printer = reinterpret_cast<HANDLE>(last);
  OpenPrinters()[*printer] = found.name;
  return TRUE;
}

BOOL ClosePrinter(HANDLE printer) {
  std::lock_guard<std::mutex> hold(Lock());
  return OpenPrinters().erase(printer) == 1 ? TRUE : FALSE;
}

BOOL GetPrinterW(HANDLE handle, DWORD level, BYTE* buffer, DWORD size, DWORD* needed) {
  UiPrinter printer;
  if (!PrinterOfHandle(handle, &printer) || (level != 1 && level != 2 && level != 4)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return FillInfos(level, {printer}, buffer, size, needed);
}

LONG DocumentPropertiesW(HWND, HANDLE handle, LPWSTR deviceName, DEVMODEW* out, DEVMODEW* in,
                         DWORD mode) {
  UiPrinter printer;
  const bool known = handle != nullptr
                         ? PrinterOfHandle(handle, &printer)
                         : deviceName != nullptr && UiFindPrinter(deviceName, &printer);
  if (!known) return -1;
  if (mode == 0) return static_cast<LONG>(sizeof(DEVMODEW) + kDriverExtra);
  if ((mode & DM_OUT_BUFFER) == 0) return IDOK;
  if (out == nullptr) return -1;
  if ((mode & DM_IN_BUFFER) != 0 && in != nullptr)
    Validate(printer, *in, out);
  else
    FillDefaults(printer, out);
  return IDOK;
}

int DeviceCapabilitiesW(LPCWSTR device, LPCWSTR, WORD capability, LPWSTR output, const DEVMODEW*) {
  UiPrinter printer;
  if (device == nullptr || !UiFindPrinter(device, &printer)) return -1;
  const int count = static_cast<int>(printer.papers.size());
  if (output == nullptr)
    return capability == DC_PAPERS || capability == DC_PAPERSIZE || capability == DC_PAPERNAMES
               ? count
               : -1;
  for (int i = 0; i < count; ++i) {
    const UiPaper& paper = printer.papers[static_cast<size_t>(i)];
    if (capability == DC_PAPERS) {
      reinterpret_cast<WORD*>(output)[i] = static_cast<WORD>(paper.id);
    } else if (capability == DC_PAPERSIZE) {
      reinterpret_cast<POINT*>(output)[i] = POINT{paper.width, paper.height};
    } else if (capability == DC_PAPERNAMES) {
      wchar_t* name = output + static_cast<size_t>(i) * kPaperNameSize;
      std::wmemset(name, 0, kPaperNameSize);
      std::wcsncpy(name, paper.name.c_str(), kPaperNameSize - 1);
    } else {
      return -1;
    }
  }
  return count;
}

HDC CreateDCW(LPCWSTR, LPCWSTR device, LPCWSTR, const DEVMODEW* devMode) {
  if (device == nullptr) return nullptr;
  std::unique_ptr<UiPrinterDC> dc = UiPrinterDC::Create(device, devMode);
  if (dc == nullptr) return nullptr;
  HDC handle = dc->GetSafeHdc();
  std::lock_guard<std::mutex> hold(Lock());
  PrinterDCs()[handle] = std::move(dc);
  return handle;
}

BOOL DeleteDC(HDC dc) {
  std::unique_ptr<UiPrinterDC> gone;
  {
    std::lock_guard<std::mutex> hold(Lock());
    const auto found = PrinterDCs().find(dc);
    if (found == PrinterDCs().end()) return FALSE;
    gone = std::move(found->second);
    PrinterDCs().erase(found);
  }
  return TRUE;
}

int GetDeviceCaps(HDC dc, int index) {
  CDC* object = CDC::FromHandle(dc);
  return object != nullptr ? object->GetDeviceCaps(index) : 0;
}

int StartDocW(HDC dc, const DOCINFOW* info) {
  UiPrinterDC* printer = PrinterDC(dc);
  return printer != nullptr ? printer->StartDoc(info) : SP_ERROR;
}
int StartPage(HDC dc) {
  UiPrinterDC* printer = PrinterDC(dc);
  return printer != nullptr ? printer->StartPage() : SP_ERROR;
}
int EndPage(HDC dc) {
  UiPrinterDC* printer = PrinterDC(dc);
  return printer != nullptr ? printer->EndPage() : SP_ERROR;
}
int EndDoc(HDC dc) {
  UiPrinterDC* printer = PrinterDC(dc);
  return printer != nullptr ? printer->EndDoc() : SP_ERROR;
}
int AbortDoc(HDC dc) {
  UiPrinterDC* printer = PrinterDC(dc);
  return printer != nullptr ? printer->AbortDoc() : SP_ERROR;
}
int SetAbortProc(HDC dc, ABORTPROC proc) {
  UiPrinterDC* printer = PrinterDC(dc);
  return printer != nullptr ? printer->SetAbortProc(proc) : SP_ERROR;
}
