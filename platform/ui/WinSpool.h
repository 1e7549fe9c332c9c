#pragma once
// The printing calls of the system over the printer table (UiPrinterTable.h): printer settings
// (DEVMODE) and printer names (DEVNAMES) in their real byte layouts with UTF-16 texts, so that
// their sizes and offsets are those callers compute; printer enumeration, printer handles,
// driver settings and capabilities; printer device contexts (UiPrinterDC.h) and the document
// and page calls over their handles.
#include <string>
#include <string_view>

#include "platform/ui/CDC.h"
#include "platform/ui/GlobalMemory.h"
#include "platform/win/WinTypes.h"

// Fields of the printer settings that hold a value.
constexpr DWORD DM_ORIENTATION = 0x00000001;
constexpr DWORD DM_PAPERSIZE = 0x00000002;
constexpr DWORD DM_PAPERLENGTH = 0x00000004;
constexpr DWORD DM_PAPERWIDTH = 0x00000008;
constexpr DWORD DM_SCALE = 0x00000010;
constexpr DWORD DM_COPIES = 0x00000100;
constexpr DWORD DM_PRINTQUALITY = 0x00000400;
constexpr DWORD DM_COLOR = 0x00000800;
constexpr DWORD DM_YRESOLUTION = 0x00002000;
constexpr DWORD DM_FORMNAME = 0x00010000;
constexpr WORD DM_SPECVERSION = 0x0401;
constexpr short DMORIENT_PORTRAIT = 1;
constexpr short DMORIENT_LANDSCAPE = 2;
constexpr short DMPAPER_LETTER = 1;
constexpr short DMPAPER_LEGAL = 5;
constexpr short DMPAPER_A3 = 8;
constexpr short DMPAPER_A4 = 9;
constexpr short DMPAPER_A2 = 66;
// Papers without a number of the system's own get one from here on (A1, A0).
constexpr short DMPAPER_USER = 256;
constexpr int CCHDEVICENAME = 32;
constexpr int CCHFORMNAME = 32;

// Printer settings: 220 bytes, then the driver's own bytes (dmDriverExtra of them).
struct DEVMODEW {
  char16_t dmDeviceName[CCHDEVICENAME];
  WORD dmSpecVersion;
  WORD dmDriverVersion;
  WORD dmSize;
  WORD dmDriverExtra;
  DWORD dmFields;
  short dmOrientation;
  short dmPaperSize;
  short dmPaperLength;  // tenths of a millimetre
  short dmPaperWidth;
  short dmScale;
  short dmCopies;
  short dmDefaultSource;
  short dmPrintQuality;
  short dmColor;
  short dmDuplex;
  short dmYResolution;
  short dmTTOption;
  short dmCollate;
  char16_t dmFormName[CCHFORMNAME];
  WORD dmLogPixels;
  DWORD dmBitsPerPel;
  DWORD dmPelsWidth;
  DWORD dmPelsHeight;
  DWORD dmNup;
  DWORD dmDisplayFrequency;
  DWORD dmICMMethod;
  DWORD dmICMIntent;
  DWORD dmMediaType;
  DWORD dmDitherType;
  DWORD dmReserved1;
  DWORD dmReserved2;
  DWORD dmPanningWidth;
  DWORD dmPanningHeight;
};
static_assert(sizeof(DEVMODEW) == 220, "the printer settings keep their real size");
using DEVMODE = DEVMODEW;
using LPDEVMODEW = DEVMODEW*;

// Printer names: an 8-byte header, then the driver, device and output names as UTF-16 texts,
// each at its offset counted in characters from the block's start.
struct DEVNAMES {
  WORD wDriverOffset;
  WORD wDeviceOffset;
  WORD wOutputOffset;
  WORD wDefault;
};
static_assert(sizeof(DEVNAMES) == 8, "the printer names keep their real header");
constexpr WORD DN_DEFAULTPRN = 0x0001;

// The UTF-16 text of a settings field, and a text written into one (cut to fit, terminated).
std::wstring UiDevModeText(const char16_t* field, size_t size);
void UiSetDevModeText(char16_t* field, size_t size, std::wstring_view text);
inline std::wstring UiDevModeDeviceName(const DEVMODEW& mode) {
  return UiDevModeText(mode.dmDeviceName, CCHDEVICENAME);
}
inline std::wstring UiDevModeFormName(const DEVMODEW& mode) {
  return UiDevModeText(mode.dmFormName, CCHFORMNAME);
}
// A names block (movable, zero-filled) of the three names; null when one does not fit.
HGLOBAL UiMakeDevNames(std::wstring_view driver, std::wstring_view device, std::wstring_view output,
                       bool isDefault);
// The name at an offset of a locked names block of `bytes` bytes; empty past the block.
std::wstring UiDevNamesText(const DEVNAMES* names, size_t bytes, WORD offset);
// The three names of a names block (driver, device, output); false for an unknown handle.
bool UiReadDevNames(HGLOBAL names, std::wstring* driver, std::wstring* device,
                    std::wstring* output);
// The printer's default settings in a movable block; null for an unknown printer.
HGLOBAL UiMakeDevMode(std::wstring_view printerName);
// Unlocks a block as often as it is locked, then frees it (null is left alone).
void UiReleaseGlobal(HGLOBAL memory);

#ifndef ERROR_INVALID_PRINTER_NAME
#define ERROR_INVALID_PRINTER_NAME 1801u
#endif

// Printer enumeration.
constexpr DWORD PRINTER_ENUM_DEFAULT = 0x00000001;
constexpr DWORD PRINTER_ENUM_LOCAL = 0x00000002;
constexpr DWORD PRINTER_ENUM_CONNECTIONS = 0x00000004;
constexpr DWORD PRINTER_ATTRIBUTE_DEFAULT = 0x00000004;
constexpr DWORD PRINTER_ATTRIBUTE_NETWORK = 0x00000010;
constexpr DWORD PRINTER_ATTRIBUTE_LOCAL = 0x00000040;

struct PRINTER_INFO_1W {
  DWORD Flags;
  LPWSTR pDescription;
  LPWSTR pName;
  LPWSTR pComment;
};
struct PRINTER_INFO_2W {
  LPWSTR pServerName;
  LPWSTR pPrinterName;
  LPWSTR pShareName;
  LPWSTR pPortName;
  LPWSTR pDriverName;
  LPWSTR pComment;
  LPWSTR pLocation;
  DEVMODEW* pDevMode;
  LPWSTR pSepFile;
  LPWSTR pPrintProcessor;
  LPWSTR pDatatype;
  LPWSTR pParameters;
  void* pSecurityDescriptor;
  DWORD Attributes;
  DWORD Priority;
  DWORD DefaultPriority;
  DWORD StartTime;
  DWORD UntilTime;
  DWORD Status;
  DWORD cJobs;
  DWORD AveragePPM;
};
struct PRINTER_INFO_4W {
  LPWSTR pPrinterName;
  LPWSTR pServerName;
  DWORD Attributes;
};

// Levels 1, 2 and 4 of the printers the flags ask for (the default printer alone with
// PRINTER_ENUM_DEFAULT), records first and their texts after them in the buffer. A buffer too
// small (or none) fails with ERROR_INSUFFICIENT_BUFFER and the size needed.
BOOL EnumPrintersW(DWORD flags, LPWSTR name, DWORD level, BYTE* buffer, DWORD size, DWORD* needed,
                   DWORD* returned);
// The default printer's name; a buffer too small fails with ERROR_INSUFFICIENT_BUFFER and the
// size needed (characters with the terminator) in `size`; no printer fails with
// ERROR_FILE_NOT_FOUND.
BOOL GetDefaultPrinterW(LPWSTR buffer, DWORD* size);
// A handle of a printer of the table (names compared without regard to case); false for an
// unknown one. The settings that may be given are not read.
BOOL OpenPrinterW(LPWSTR name, HANDLE* printer, void* defaults);
BOOL ClosePrinter(HANDLE printer);
// Level 2 of an open printer, as EnumPrintersW fills it.
BOOL GetPrinterW(HANDLE printer, DWORD level, BYTE* buffer, DWORD size, DWORD* needed);

// The driver's settings: mode 0 answers the size of its settings (220 plus its own bytes);
// DM_OUT_BUFFER fills `out` with the printer's defaults, or with `in` made valid under
// DM_IN_BUFFER (an unknown paper becomes the default one, another orientation than 1 or 2
// portrait); answers IDOK, or a negative value for an unknown printer or missing settings.
constexpr DWORD DM_UPDATE = 1;
constexpr DWORD DM_COPY = 2;
constexpr DWORD DM_PROMPT = 4;
constexpr DWORD DM_MODIFY = 8;
constexpr DWORD DM_OUT_BUFFER = DM_COPY;
constexpr DWORD DM_IN_PROMPT = DM_PROMPT;
constexpr DWORD DM_IN_BUFFER = DM_MODIFY;
LONG DocumentPropertiesW(HWND window, HANDLE printer, LPWSTR deviceName, DEVMODEW* out,
                         DEVMODEW* in, DWORD mode);

// The driver's capabilities: the paper numbers (WORD each), sizes (POINT each, tenths of a
// millimetre) or names (64 characters each) into the output when one is given; the count, or
// -1 for an unknown printer or capability.
constexpr WORD DC_PAPERS = 2;
constexpr WORD DC_PAPERSIZE = 3;
constexpr WORD DC_PAPERNAMES = 16;
constexpr int kPaperNameSize = 64;
int DeviceCapabilitiesW(LPCWSTR device, LPCWSTR port, WORD capability, LPWSTR output,
                        const DEVMODEW* devMode);

// A printer's device context for the device (the driver and output names are not needed),
// with its paper and orientation from the settings when given; null for an unknown printer.
HDC CreateDCW(LPCWSTR driver, LPCWSTR device, LPCWSTR output, const DEVMODEW* devMode);
// Deletes a device context that CreateDCW made; FALSE for another handle.
BOOL DeleteDC(HDC dc);
int GetDeviceCaps(HDC dc, int index);
int StartDocW(HDC dc, const DOCINFOW* info);
int StartPage(HDC dc);
int EndPage(HDC dc);
int EndDoc(HDC dc);
int AbortDoc(HDC dc);
int SetAbortProc(HDC dc, ABORTPROC proc);
