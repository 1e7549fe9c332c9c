/*
 * Opens a printer and holds its settings and names as two global memory blocks. Open chooses
 * between OpenNamed, which builds both blocks with the driver's help, and OpenDefault, which takes
 * the handles kept by the shared default printer data. m_ownsHandles records which of the two
 * happened and decides whether Reset frees the blocks. SetPaper edits the opened settings block in
 * place, so it needs a successful Open first.
 */
#include "drawcore/output/CKvPrintObject.h"

#include <algorithm>
#include <string>

#include "base/core/KvDebug.h"
#include "base/core/KvError.h"
#include "drawcore/output/CKvPrintData.h"
#include "drawcore/output/KvPrintManage.h"
#include "platform/ui/WinSpool.h"
#include "platform/win/MessageBox.h"

namespace {

constexpr const wchar_t* kCannotReach = L"连接打印机通信失败...";
constexpr const wchar_t* kNoInformation = L"得到打印机信息失败...";

// The level-2 information locked, and let go with the printer when the scope ends.
class PrinterInfo {
 public:
  // GlobalLock gives null for a null handle, so a failed query leaves m_info null; test the object
  // before using the arrow operator.
  explicit PrinterInfo(const wchar_t* name) : m_block(GetPrinterInfo2(name)) {
    m_info = static_cast<PRINTER_INFO_2W*>(GlobalLock(m_block));
  }
  ~PrinterInfo() { KvReleasePrintBlock(m_block); }
  PrinterInfo(const PrinterInfo&) = delete;
  PrinterInfo& operator=(const PrinterInfo&) = delete;
  const PRINTER_INFO_2W* operator->() const { return m_info; }
  explicit operator bool() const { return m_info != nullptr; }

 private:
  HGLOBAL m_block;
  PRINTER_INFO_2W* m_info = nullptr;
};

// A std::wstring must not be built from a null pointer, so a missing string becomes an empty one.
std::wstring Text(LPCWSTR text) { return text != nullptr ? std::wstring(text) : std::wstring(); }

}  // namespace

CKvPrintObject::~CKvPrintObject() {
  Reset();
  m_printerName.Empty();
}

void CKvPrintObject::Reset() {
  // Borrowed blocks still belong to the default printer's data. The handles are nulled below in
  // both cases, so that a later Reset can't free the same blocks again.
  if (m_ownsHandles) {
    KvReleasePrintBlock(m_hDevMode);
    KvReleasePrintBlock(m_hDevNames);
  }
  m_ownsHandles = true;
  m_hDevMode = nullptr;
  m_hDevNames = nullptr;
  m_usesDefaultPrinter = false;
}

bool CKvPrintObject::Open(const wchar_t* printerName) {
  if (printerName == nullptr || *printerName == 0) return OpenDefault();
  return OpenNamed(printerName);
}

bool CKvPrintObject::OpenNamed(const wchar_t* printerName) {
  Kv::ErrObj().Clear();
  // Blocks of an earlier opening would be lost otherwise.
  Reset();
  const std::wstring name = printerName;
  HANDLE printer = OpenPrinterByName(name.c_str());
  if (printer == nullptr) {
    Kv::ErrObj().Set2(kCannotReach);
    return false;
  }
  PrinterInfo info(name.c_str());
  if (!info) {
    ClosePrinter(printer);
    Kv::ErrObj().Set2(kNoInformation);
    return false;
  }
  // DocumentPropertiesW takes the device name as a writable string, hence this copy.
  std::wstring device = name;
  // With no buffers and mode 0 the call only returns the number of bytes the driver needs, or a
  // negative value on failure.
  const LONG driverSize = DocumentPropertiesW(nullptr, printer, device.data(), nullptr, nullptr, 0);
  const size_t ownSize =
      sizeof(DEVMODEW) + (info->pDevMode != nullptr ? info->pDevMode->dmDriverExtra : 0);
  // The larger size wins and a negative answer counts as 0: with an own size of 320, a driver
  // answer of 1000 allocates 1000 bytes, an answer of -1 allocates 320.
  const size_t size = std::max(static_cast<size_t>(std::max<LONG>(driverSize, 0)), ownSize);
  HGLOBAL modeBlock = GlobalAlloc(GHND, size);
  auto* mode = static_cast<DEVMODEW*>(GlobalLock(modeBlock));
  // Fills the block with the driver's current settings; a failed allocation or lock is caught by
  // the null test before the driver is called.
  if (mode == nullptr ||
      DocumentPropertiesW(nullptr, printer, device.data(), mode, nullptr, DM_OUT_BUFFER) != IDOK) {
    KvReleasePrintBlock(modeBlock);
    ClosePrinter(printer);
    Kv::ErrObj().Set2(kNoInformation);
    return false;
  }
  HGLOBAL namesBlock = UiMakeDevNames(Text(info->pDriverName), Text(info->pPrinterName),
                                      Text(info->pPortName), false);
  // The driver sees the settings once more and makes them valid.
  const LONG checked = DocumentPropertiesW(nullptr, printer, device.data(), mode, mode,
                                           DM_IN_BUFFER | DM_OUT_BUFFER);
  GlobalUnlock(modeBlock);
  ClosePrinter(printer);
  if (checked != IDOK || namesBlock == nullptr) {
    KvReleasePrintBlock(modeBlock);
    KvReleasePrintBlock(namesBlock);
    Kv::ErrObj().Set2(kNoInformation);
    return false;
  }
  // The members take the blocks only after every step has succeeded. A failed opening therefore
  // leaves the null handles set by Reset, and SetPaper then returns false.
  m_hDevMode = modeBlock;
  m_hDevNames = namesBlock;
  m_ownsHandles = true;
  m_printerName = name.c_str();
  return true;
}

bool CKvPrintObject::OpenDefault() {
  Kv::ErrObj().Clear();
  Reset();
  wchar_t name[1024] = {};
  DWORD size = 1024;
  if (!GetDefaultPrinterName(name, &size)) {
    Kv::ErrObj().Set2(L"取系统默认打印机名失败... ...");
    return false;
  }
  m_printerName = name;
  CKvPrintData& data = CKvPrintData::DefaultPrinterData();
  data.LoadMargins();
  // The shared data keeps its blocks between calls, so the printer is loaded only when no settings
  // block is held yet.
  if (data.m_hDevMode == nullptr) data.LoadDefaultPrinter();
  if (data.m_hDevMode == nullptr || data.m_hDevNames == nullptr) {
    Kv::ErrObj().Set2(L"取系统默认打印机设置失败... ...");
    return false;
  }
  m_hDevMode = data.m_hDevMode;
  m_hDevNames = data.m_hDevNames;
  // Marks the handles as borrowed, which keeps Reset and the destructor from freeing them.
  m_ownsHandles = false;
  m_usesDefaultPrinter = true;
  return true;
}

bool CKvPrintObject::SetPaper(const wchar_t* paperName, int orientation, bool force) {
  if (m_hDevMode == nullptr || m_printerName.IsEmpty()) return false;
  // 0xFFFF stands for "no paper found" and leaves dmPaperSize as it was. The default printer skips
  // the lookup unless forced, yet its orientation is still written, and that write goes into the
  // shared block.
  WORD paper = 0xFFFF;
  if (!m_usesDefaultPrinter || force) {
    if (paperName != nullptr && *paperName != 0) {
      PrinterInfo info(m_printerName.GetString());
      const std::wstring port = info ? Text(info->pPortName) : std::wstring();
      paper = FindPaperByName(m_printerName.GetString(), port.c_str(), paperName);
      if (paper == 0xFFFF) {
        KV_DEBUG_BEGIN_HERE();
        Kv::BugObj().OutInfoEnd(L"取打印机的%s的%s图纸失败，使用默认打印图纸大小",
                                m_printerName.GetString(), paperName);
      }
    }
  } else {
    KV_DEBUG_BEGIN_HERE();
    Kv::BugObj().OutInfoEndNoFormat(L"使用系统缺省的打机设置，用户转入图纸大小不被使用");
  }
  auto* mode = static_cast<DEVMODEW*>(GlobalLock(m_hDevMode));
  if (mode == nullptr) return false;
  mode->dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_PAPERLENGTH | DM_PAPERWIDTH;
  mode->dmOrientation = static_cast<short>(orientation);
  if (paper != 0xFFFF) mode->dmPaperSize = static_cast<short>(paper);
  // An earlier custom length and width would otherwise stay in the block beside the paper number.
  mode->dmPaperLength = 0;
  mode->dmPaperWidth = 0;
  bool accepted = true;
  // Only a printer opened by name has its changed settings passed through the driver, whose answer
  // becomes the result. For the default printer a successful lock is enough.
  if (!m_usesDefaultPrinter) {
    HANDLE printer = OpenPrinterByName(m_printerName.GetString());
    std::wstring device = m_printerName.GetString();
    accepted =
        printer != nullptr && DocumentPropertiesW(nullptr, printer, device.data(), mode, mode,
                                                  DM_IN_BUFFER | DM_OUT_BUFFER) == IDOK;
    if (printer != nullptr) ClosePrinter(printer);
  }
  GlobalUnlock(m_hDevMode);
  return accepted;
}
