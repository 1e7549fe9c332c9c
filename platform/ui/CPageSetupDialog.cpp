/*
 * Runs the page setup dialog over a PAGESETUPDLGW, the member's own or one passed to
 * PageSetupDlgW. Run finds the printer from the structure's blocks, shows the dialog, then
 * replaces the blocks and works out paper size, least margins and margins from the choices. While
 * the dialog is up, choices gather in members and reach the structure only after OK. Sizes are in
 * thousandths of an inch or hundredths of a millimetre, as the flags say.
 */
#include "platform/ui/CPageSetupDialog.h"

#include <algorithm>

#include "platform/ui/CPrintDialog.h"
#include "platform/ui/UiPrintDialogBlocks.h"
#include "platform/ui/UiPrinterTable.h"

IMPLEMENT_DYNAMIC(CPageSetupDialog, CDialog)

namespace {

bool InInches(DWORD flags) { return (flags & PSD_INTHOUSANDTHSOFINCHES) != 0; }

// Tenths of a millimetre and device pixels in the dialog's units.
LONG FromTenths(int tenths, DWORD flags) {
  // An A4 width of 2100 tenths gives 8267 thousandths of an inch or 21000 hundredths of a
  // millimetre; fractions are dropped.
  return InInches(flags) ? static_cast<LONG>(tenths * 1000LL / 254) : tenths * 10;
}
LONG FromPixels(int pixels, int dpi, DWORD flags) {
  // 100 pixels at 600 dpi give 166 thousandths of an inch or 423 hundredths of a millimetre. The
  // long long factor keeps the product from overflowing int.
  return static_cast<LONG>(pixels * (InInches(flags) ? 1000LL : 2540LL) / dpi);
}

// The paper the settings hold, its orientation, and the sizes that follow into the structure.
void FillSizes(const UiPrinter& printer, HGLOBAL devMode, PAGESETUPDLGW& psd) {
  const UiPaper* paper = UiFindPaper(printer.papers, printer.defaultPaper);
  int orientation = 1;
  if (const auto* mode = static_cast<const DEVMODEW*>(GlobalLock(devMode))) {
    // The paper in the settings wins only if this printer has it; otherwise the printer's default
    // stands, and failing that its first paper.
    if (const UiPaper* held = UiFindPaper(printer.papers, mode->dmPaperSize)) paper = held;
    orientation = mode->dmOrientation == DMORIENT_LANDSCAPE ? 2 : 1;
    GlobalUnlock(devMode);
  }
  if (paper == nullptr && !printer.papers.empty()) paper = &printer.papers.front();
  // A printer without papers leaves the sizes in the structure as they were.
  if (paper == nullptr) return;
  LONG width = FromTenths(paper->width, psd.Flags), height = FromTenths(paper->height, psd.Flags);
  LONG edgeX = FromPixels(printer.offsetX, printer.dpiX, psd.Flags);
  LONG edgeY = FromPixels(printer.offsetY, printer.dpiY, psd.Flags);
  // Papers are listed upright, so landscape swaps the sides, and the unprintable edges turn with
  // them: 8267 by 11692 becomes 11692 by 8267.
  if (orientation == 2) {
    std::swap(width, height);
    std::swap(edgeX, edgeY);
  }
  psd.ptPaperSize = POINT{width, height};
  psd.rtMinMargin = RECT{edgeX, edgeY, edgeX, edgeY};
}

// Only raises margins: a left margin of 100 with a least of 166 becomes 166, and one of 500 stays.
void KeepAboveLeast(PAGESETUPDLGW& psd) {
  psd.rtMargin.left = std::max(psd.rtMargin.left, psd.rtMinMargin.left);
  psd.rtMargin.top = std::max(psd.rtMargin.top, psd.rtMinMargin.top);
  psd.rtMargin.right = std::max(psd.rtMargin.right, psd.rtMinMargin.right);
  psd.rtMargin.bottom = std::max(psd.rtMargin.bottom, psd.rtMinMargin.bottom);
}

}  // namespace

CPageSetupDialog::CPageSetupDialog(DWORD flags, CWnd* parent) : CDialog(0, parent) {
  m_psd.lStructSize = sizeof(PAGESETUPDLGW);
  m_psd.Flags = flags;
}

BOOL CPageSetupDialog::Run(PAGESETUPDLGW& psd) {
  // Cleared first so that the caller can tell a cancel, FALSE with error 0, from a failure, FALSE
  // with a code.
  UiSetDialogError(0);
  UiPrinter printer;
  if ((psd.Flags & PSD_RETURNDEFAULT) != 0) {
    // This mode makes new blocks and shows no dialog, so both handles must come in null; otherwise
    // the caller's blocks would be overwritten and lost.
    if (psd.hDevMode != nullptr || psd.hDevNames != nullptr) {
      UiSetDialogError(PDERR_RETDEFFAILURE);
      return FALSE;
    }
    if (!UiFindPrinter(UiDefaultPrinterName(), &printer)) {
      UiSetDialogError(PDERR_NODEFAULTPRN);
      return FALSE;
    }
    psd.hDevMode = UiMakeDevMode(printer.name);
    psd.hDevNames = UiMakeDevNamesOf(printer);
    FillSizes(printer, psd.hDevMode, psd);
    return TRUE;
  }
  if (const DWORD error = UiPrinterOfBlocks(psd.hDevMode, psd.hDevNames, &printer)) {
    UiSetDialogError(error);
    return FALSE;
  }
  m_printer = printer.name.c_str();
  // Reset so that a second run of the same object does not start from the paper and orientation
  // chosen in the first.
  m_paper = 0;
  m_orientation = 0;
  // One inch, or 25 millimetres, on each side when the caller gives no margins.
  const LONG standard = InInches(psd.Flags) ? 1000 : 2500;
  m_margins =
      (psd.Flags & PSD_MARGINS) != 0 ? psd.rtMargin : RECT{standard, standard, standard, standard};
  UiDialogTemplate dialogTemplate;
  dialogTemplate.caption = _T("Page Setup");
  // On a cancel the new blocks are not yet made, and the caller's handles and margins stay as they
  // were.
  if (DoModalIndirect(dialogTemplate) != IDOK) return FALSE;
  // Looked up again by name, because the printer may have been changed while the dialog was up.
  if (!UiFindPrinter(m_printer.GetString(), &printer)) {
    UiSetDialogError(PDERR_PRINTERNOTFOUND);
    return FALSE;
  }
  // The new settings are built from the old block, so that one may be released only afterwards.
  // Handles the caller copied earlier are no longer valid then.
  HGLOBAL mode = UiMakeChosenDevMode(printer, psd.hDevMode, m_paper, m_orientation, 0);
  HGLOBAL names = UiMakeDevNamesOf(printer);
  UiReleaseGlobal(psd.hDevMode);
  UiReleaseGlobal(psd.hDevNames);
  psd.hDevMode = mode;
  psd.hDevNames = names;
  // Must come before KeepAboveLeast, which needs the least margins of the printer and orientation
  // just chosen.
  FillSizes(printer, mode, psd);
  psd.rtMargin = m_margins;
  KeepAboveLeast(psd);
  return TRUE;
}

// Cancel and failure both give IDCANCEL; the dialog error set by Run tells them apart.
INT_PTR CPageSetupDialog::DoModal() { return Run(m_psd) ? IDOK : IDCANCEL; }

void CPageSetupDialog::GetMargins(LPRECT margins, LPRECT minMargins) const {
  if (margins != nullptr) *margins = m_psd.rtMargin;
  if (minMargins != nullptr) *minMargins = m_psd.rtMinMargin;
}

CString CPageSetupDialog::GetDeviceName() const {
  std::wstring device;
  UiReadDevNames(m_psd.hDevNames, nullptr, &device, nullptr);
  return CString(device.c_str());
}

// The block stays locked on return, so the caller has to balance each call with GlobalUnlock.
DEVMODEW* CPageSetupDialog::GetDevMode() const {
  return static_cast<DEVMODEW*>(GlobalLock(m_psd.hDevMode));
}

bool CPageSetupDialog::UiChoosePrinter(const CString& name) {
  UiPrinter printer;
  if (!UiFindPrinter(name.GetString(), &printer)) return false;
  m_printer = printer.name.c_str();
  // The chosen paper is dropped because it was picked from the former printer's list; margins and
  // orientation stay. An unknown name changes nothing.
  m_paper = 0;
  return true;
}

// Searches only the papers of the currently chosen printer, so the printer must be chosen first.
// The name has to match exactly, and a miss keeps the earlier paper.
bool CPageSetupDialog::UiChoosePaper(const CString& name) {
  UiPrinter printer;
  if (!UiFindPrinter(m_printer.GetString(), &printer)) return false;
  for (const UiPaper& paper : printer.papers) {
    if (paper.name != name.GetString()) continue;
    m_paper = paper.id;
    return true;
  }
  return false;
}

BOOL PageSetupDlgW(LPPAGESETUPDLGW dialog) {
  if (dialog == nullptr) return FALSE;
  CPageSetupDialog shown(dialog->Flags, CWnd::FromHandlePermanent(dialog->hwndOwner));
  // Run works directly on the caller's structure, so the results and the new handles are the
  // caller's when it returns.
  return shown.Run(*dialog);
}
