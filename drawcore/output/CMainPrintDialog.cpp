/*
 * Puts the print settings dialog inside a frame with print and cancel buttons. Every way of going
 * on closes with IDOK, so the caller tells them apart by the public fields: m_selectionMode is 1
 * when a print window is to be picked, with m_fixedRatio giving its proportions, and otherwise
 * m_printResult holds the outcome of the print.
 */
#include "drawcore/output/CMainPrintDialog.h"

#include "drawcore/core/CKvDrawLocalResource.h"
#include "drawcore/core/KvDrawLanguage.h"
#include "drawcore/output/CKvPrintData.h"
#include "drawcore/output/KvPrintManage.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CDC.h"

CMainPrintDialog::CMainPrintDialog(CWnd* owner, CKvPrintPreView* holder, CKvPrintData* printData,
                                   const KvPrintSetTarget& target)
    : CPrintDialogBase(kTemplateId, owner, holder, printData, target) {}

void CMainPrintDialog::RegisterTemplate() {
  HINSTANCE own = CKvDrawLocalResource::ControlResources();
  // Registers once; later calls find the template and return.
  if (UiFindDialogTemplate(own, kTemplateId) != nullptr) return;
  UiDialogTemplate t;
  t.id = kTemplateId;
  t.caption = _T("打印设置");
  t.cx = 477;
  t.cy = 370;
  t.items = {
      {_T("STATIC"), kFrame, _T(""), 0, 5, 5, 464, 347},
      {_T("BUTTON"), IDOK, _T("打印(&P)"), WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 340, 352, 60,
       14},
      {_T("BUTTON"), IDCANCEL, _T("取消(&C)"), WS_VISIBLE | WS_TABSTOP, 408, 352, 60, 14},
  };
  UiRegisterDialogTemplate(own, t);
}

double CMainPrintDialog::FixedRatio(double paperWidth, double paperHeight, int32_t left,
                                    int32_t top, int32_t right, int32_t bottom) {
  // The margins are integers, so the division drops the fraction: 210 by 297 with margins of 250
  // loses 2 on each side, giving 206 / 293, about 0.703.
  const double height = paperHeight - top / 100 - bottom / 100;
  if (height <= 0.1) return 0.0;
  const double width = paperWidth - left / 100 - right / 100;
  if (width <= 0.1) return 0.0;
  return width / height;
}

BOOL CMainPrintDialog::OnInitDialog() {
  CPrintDialogBase::OnInitDialog();
  if (KvDrawLanguage* language = KvDrawLanguage::Instance()) {
    const CStringW& caption = language->GetString("IDD_MAINPRINT_DIALOG", L"", nullptr);
    // An empty translation leaves the template's own text standing.
    if (!caption.IsEmpty()) SetWindowText(caption);
    const CStringW& print = language->GetString("ID_PRINT", L"", nullptr);
    if (CWnd* button = GetDlgItem(IDOK); button != nullptr && !print.IsEmpty())
      button->SetWindowText(print);
    const CStringW& cancel = language->GetString("IDCANCEL", L"", nullptr);
    if (CWnd* button = GetDlgItem(IDCANCEL); button != nullptr && !cancel.IsEmpty())
      button->SetWindowText(cancel);
  }
  // Comes after the base initialization, since the frame control must exist to give the position.
  EmbedSettings(kFrame, m_target);
  return TRUE;
}

void CMainPrintDialog::OnOK() {
  if (CKvPrintSetDlg* settings = SetDialog()) m_printResult = settings->DoPrint();
  EndDialog(IDOK);
}

void CMainPrintDialog::OnFreeSelect() {
  m_selectionMode = 1;
  m_fixedRatio = 0.0;
  EndDialog(IDOK);
}

void CMainPrintDialog::OnFixedRatioSelect() {
  m_selectionMode = 1;
  // Zero stands for free proportions and remains the answer when no printer or printer DC can be
  // had.
  m_fixedRatio = 0.0;
  if (m_printData->m_hDevMode == nullptr) m_printData->LoadDefaultPrinter();
  if (m_printData->m_hDevMode != nullptr && m_printData->m_hDevNames != nullptr) {
    if (HDC dc = CreatePrinterDC(m_printData->m_hDevNames, m_printData->m_hDevMode)) {
      // HORZSIZE and VERTSIZE report the size in millimetres, the unit FixedRatio works in.
      m_fixedRatio = FixedRatio(GetDeviceCaps(dc, HORZSIZE), GetDeviceCaps(dc, VERTSIZE),
                                m_printData->m_marginLeft, m_printData->m_marginTop,
                                m_printData->m_marginRight, m_printData->m_marginBottom);
      DeleteDC(dc);
    }
  }
  EndDialog(IDOK);
}
