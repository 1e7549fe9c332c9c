// The settings dialog's printer and page buttons: the system's print set-up and page set-up
// dialogs over the print data's blocks, run again with fresh blocks when the held ones no longer
// match a printer.
#include "drawcore/output/CKvPrintData.h"
#include "drawcore/output/CKvPrintSetDlg.h"
#include "platform/ui/CPageSetupDialog.h"
#include "platform/ui/CPrintDialog.h"

namespace {

// Blocks that name no printer there is, or not the default one: let go of them and ask again.
bool RetryWithoutBlocks(DWORD error) {
  return error == PDERR_DNDMMISMATCH || error == PDERR_PRINTERNOTFOUND ||
         error == PDERR_DEFAULTDIFFERENT;
}

}  // namespace

void CKvPrintSetDlg::OnSelectPrinter() {
  if (m_printData->m_hDevMode == nullptr) m_printData->LoadDefaultPrinter();
  PRINTDLGW pd{};
  pd.lStructSize = sizeof pd;
  pd.hwndOwner = GetSafeHwnd();
  pd.Flags = PD_PRINTSETUP | PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOPAGENUMS |
             PD_HIDEPRINTTOFILE | PD_NOSELECTION;
  pd.hDevMode = m_printData->m_hDevMode;
  pd.hDevNames = m_printData->m_hDevNames;
  BOOL chosen = PrintDlgW(&pd);
  // The blocks are the print data's: released once, through it.
  while (!chosen && RetryWithoutBlocks(CommDlgExtendedError())) {
    KvReleasePrintBlock(m_printData->m_hDevMode);
    KvReleasePrintBlock(m_printData->m_hDevNames);
    pd.hDevMode = nullptr;
    pd.hDevNames = nullptr;
    chosen = PrintDlgW(&pd);
  }
  if (!chosen && CommDlgExtendedError() != 0) return;
  m_printData->m_hDevMode = pd.hDevMode;
  m_printData->m_hDevNames = pd.hDevNames;
  if (chosen) RefreshPaperInfo();
}

void CKvPrintSetDlg::OnPageSetup() {
  if (m_printData->m_hDevMode == nullptr) m_printData->LoadDefaultPrinter();
  PAGESETUPDLGW psd{};
  psd.lStructSize = sizeof psd;
  psd.hwndOwner = GetSafeHwnd();
  psd.Flags = PSD_MARGINS | PSD_INHUNDREDTHSOFMILLIMETERS;
  psd.hDevMode = m_printData->m_hDevMode;
  psd.hDevNames = m_printData->m_hDevNames;
  psd.rtMargin = RECT{m_printData->m_marginLeft, m_printData->m_marginTop,
                      m_printData->m_marginRight, m_printData->m_marginBottom};
  BOOL chosen = PageSetupDlgW(&psd);
  while (!chosen && RetryWithoutBlocks(CommDlgExtendedError())) {
    KvReleasePrintBlock(m_printData->m_hDevMode);
    KvReleasePrintBlock(m_printData->m_hDevNames);
    psd.hDevMode = nullptr;
    psd.hDevNames = nullptr;
    chosen = PageSetupDlgW(&psd);
  }
  if (!chosen && CommDlgExtendedError() != 0) return;
  m_printData->m_hDevMode = psd.hDevMode;
  m_printData->m_hDevNames = psd.hDevNames;
  m_printData->m_marginLeft = psd.rtMargin.left;
  m_printData->m_marginTop = psd.rtMargin.top;
  m_printData->m_marginRight = psd.rtMargin.right;
  m_printData->m_marginBottom = psd.rtMargin.bottom;
  m_printData->m_fitArea = false;
  if (chosen) RefreshPaperInfo();
}
