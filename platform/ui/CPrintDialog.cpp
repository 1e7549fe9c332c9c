#include "platform/ui/CPrintDialog.h"

#include <cstring>

#include "platform/ui/UiPrintDialogBlocks.h"
#include "platform/ui/UiPrinterTable.h"

IMPLEMENT_DYNAMIC(CPrintDialog, CDialog)

namespace {

thread_local DWORD t_extendedError = 0;

BOOL Fail(DWORD error) {
  t_extendedError = error;
  return FALSE;
}

}  // namespace

DWORD CommDlgExtendedError() { return t_extendedError; }
void UiSetDialogError(DWORD error) { t_extendedError = error; }

DWORD UiPrinterOfBlocks(HGLOBAL devMode, HGLOBAL devNames, UiPrinter* printer) {
  std::wstring device = UiDefaultPrinterName();
  if (device.empty()) return PDERR_NODEVICES;
  if (devNames != nullptr) {
    if (!UiReadDevNames(devNames, nullptr, &device, nullptr)) return PDERR_DNDMMISMATCH;
    if (!UiFindPrinter(device, nullptr)) return PDERR_PRINTERNOTFOUND;
  }
  if (const auto* mode = static_cast<const DEVMODEW*>(GlobalLock(devMode))) {
    const std::wstring named = UiDevModeDeviceName(*mode);
    GlobalUnlock(devMode);
    if (devNames != nullptr && named != device.substr(0, CCHDEVICENAME - 1))
      return PDERR_DNDMMISMATCH;
    if (devNames == nullptr) device = named;
  }
  return UiFindPrinter(device, printer) ? 0 : PDERR_PRINTERNOTFOUND;
}

// The settings of the printer made from the given block when it names the same printer, with
// the person's choices written over them.
HGLOBAL UiMakeChosenDevMode(const UiPrinter& printer, HGLOBAL given, short paper, int orientation,
                            int copies) {
  HGLOBAL block = UiMakeDevMode(printer.name);
  auto* mode = static_cast<DEVMODEW*>(GlobalLock(block));
  if (mode == nullptr) return nullptr;
  if (const auto* old = static_cast<const DEVMODEW*>(GlobalLock(given))) {
    if (GlobalSize(given) >= sizeof(DEVMODEW) && UiDevModeDeviceName(*old) == printer.name) {
      DEVMODEW copy;
      std::memcpy(&copy, old, sizeof copy);
      DocumentPropertiesW(nullptr, nullptr, const_cast<LPWSTR>(printer.name.c_str()), mode, &copy,
                          DM_IN_BUFFER | DM_OUT_BUFFER);
    }
    GlobalUnlock(given);
  }
  if (paper != 0) {
    if (const UiPaper* found = UiFindPaper(printer.papers, paper)) {
      mode->dmPaperSize = found->id;
      UiSetDevModeText(mode->dmFormName, CCHFORMNAME, found->name);
    }
  }
  if (orientation != 0) mode->dmOrientation = static_cast<short>(orientation);
  if (copies > 0) mode->dmCopies = static_cast<short>(copies);
  GlobalUnlock(block);
  return block;
}

HGLOBAL UiMakeDevNamesOf(const UiPrinter& printer) {
  return UiMakeDevNames(printer.driver, printer.name, printer.port,
                        printer.name == UiDefaultPrinterName());
}

CPrintDialog::CPrintDialog(BOOL printSetupOnly, DWORD flags, CWnd* parent) : CDialog(0, parent) {
  m_pd.lStructSize = sizeof(PRINTDLGW);
  m_pd.Flags = flags | (printSetupOnly ? PD_PRINTSETUP : 0);
  m_pd.nCopies = 1;
}

BOOL CPrintDialog::Run(PRINTDLGW& pd) {
  t_extendedError = 0;
  if ((pd.Flags & PD_RETURNDEFAULT) != 0) {
    if (pd.hDevMode != nullptr || pd.hDevNames != nullptr) return Fail(PDERR_RETDEFFAILURE);
    UiPrinter printer;
    if (!UiFindPrinter(UiDefaultPrinterName(), &printer)) return Fail(PDERR_NODEFAULTPRN);
    pd.hDevMode = UiMakeDevMode(printer.name);
    pd.hDevNames = UiMakeDevNamesOf(printer);
    if ((pd.Flags & PD_RETURNDC) != 0)
      pd.hDC = CreateDCW(printer.driver.c_str(), printer.name.c_str(), nullptr, nullptr);
    return TRUE;
  }
  UiPrinter printer;
  if (const DWORD error = UiPrinterOfBlocks(pd.hDevMode, pd.hDevNames, &printer))
    return Fail(error);
  m_printer = printer.name.c_str();
  m_paper = 0;
  m_orientation = 0;
  m_copies = pd.nCopies > 0 ? pd.nCopies : 1;
  UiDialogTemplate dialogTemplate;
  dialogTemplate.caption = (pd.Flags & PD_PRINTSETUP) != 0 ? _T("Print Setup") : _T("Print");
  if (DoModalIndirect(dialogTemplate) != IDOK) return FALSE;
  if (!UiFindPrinter(m_printer.GetString(), &printer)) return Fail(PDERR_PRINTERNOTFOUND);
  HGLOBAL mode = UiMakeChosenDevMode(printer, pd.hDevMode, m_paper, m_orientation, m_copies);
  HGLOBAL names = UiMakeDevNamesOf(printer);
  UiReleaseGlobal(pd.hDevMode);
  UiReleaseGlobal(pd.hDevNames);
  pd.hDevMode = mode;
  pd.hDevNames = names;
  pd.nCopies = static_cast<WORD>(m_copies);
  if ((pd.Flags & PD_RETURNDC) != 0) {
    const auto* locked = static_cast<const DEVMODEW*>(GlobalLock(mode));
    pd.hDC = CreateDCW(printer.driver.c_str(), printer.name.c_str(), nullptr, locked);
    GlobalUnlock(mode);
  }
  return TRUE;
}

INT_PTR CPrintDialog::DoModal() { return Run(m_pd) ? IDOK : IDCANCEL; }

BOOL CPrintDialog::GetDefaults() {
  m_pd.Flags |= PD_RETURNDEFAULT;
  const BOOL done = Run(m_pd);
  m_pd.Flags &= ~PD_RETURNDEFAULT;
  return done;
}

CString CPrintDialog::GetDeviceName() const {
  std::wstring device;
  UiReadDevNames(m_pd.hDevNames, nullptr, &device, nullptr);
  return CString(device.c_str());
}

CString CPrintDialog::GetDriverName() const {
  std::wstring driver;
  UiReadDevNames(m_pd.hDevNames, &driver, nullptr, nullptr);
  return CString(driver.c_str());
}

CString CPrintDialog::GetPortName() const {
  std::wstring port;
  UiReadDevNames(m_pd.hDevNames, nullptr, nullptr, &port);
  return CString(port.c_str());
}

DEVMODEW* CPrintDialog::GetDevMode() const {
  return static_cast<DEVMODEW*>(GlobalLock(m_pd.hDevMode));
}

int CPrintDialog::GetCopies() const {
  int copies = m_pd.nCopies;
  if (const DEVMODEW* mode = GetDevMode()) {
    if ((m_pd.Flags & PD_USEDEVMODECOPIES) != 0) copies = mode->dmCopies;
    GlobalUnlock(m_pd.hDevMode);
  }
  return copies < 1 ? 1 : copies;
}

HDC CPrintDialog::CreatePrinterDC() {
  std::wstring driver, device, port;
  if (!UiReadDevNames(m_pd.hDevNames, &driver, &device, &port)) return nullptr;
  const auto* mode = static_cast<const DEVMODEW*>(GlobalLock(m_pd.hDevMode));
  m_pd.hDC = CreateDCW(driver.c_str(), device.c_str(), port.c_str(), mode);
  if (mode != nullptr) GlobalUnlock(m_pd.hDevMode);
  return m_pd.hDC;
}

bool CPrintDialog::UiChoosePrinter(const CString& name) {
  UiPrinter printer;
  if (!UiFindPrinter(name.GetString(), &printer)) return false;
  m_printer = printer.name.c_str();
  m_paper = 0;
  return true;
}

bool CPrintDialog::UiChoosePaper(const CString& name) {
  UiPrinter printer;
  if (!UiFindPrinter(m_printer.GetString(), &printer)) return false;
  for (const UiPaper& paper : printer.papers) {
    if (paper.name != name.GetString()) continue;
    m_paper = paper.id;
    return true;
  }
  return false;
}

BOOL PrintDlgW(LPPRINTDLGW dialog) {
  if (dialog == nullptr) return Fail(0xFFFF);
  CPrintDialog shown((dialog->Flags & PD_PRINTSETUP) != 0, dialog->Flags,
                     CWnd::FromHandlePermanent(dialog->hwndOwner));
  return shown.Run(*dialog);
}
