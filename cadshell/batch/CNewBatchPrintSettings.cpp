/*
 * Moves the dialog's choices between three places: the members, the control's profile and a
 * document's waiting data. Load and Save must use the same keys, while TakeWaiting and
 * LeaveWaiting form a one-time handover guarded by the pending flag. Layer and block names travel
 * only by the handover.
 */
#include "cadshell/batch/CNewBatchPrintSettings.h"

#include "cadshell/batch/NewBatchPrintData.h"
#include "drawcore/control/KvDraw.h"

// A key missing from the profile yields the default given here, so a first run starts with style
// 0, printing, and a 2610 by 3912 page.
void CNewBatchPrintSettings::Load() {
  frameStyle = KvDraw::GetProfileIntW(_T("iTkStyle"), 0);
  outputType = KvDraw::GetProfileIntW(_T("iOutType"), 0);
  boldPrint = KvDraw::GetProfileBOOL(_T("isBoldPrint"), 0) != 0;
  blackWhite = KvDraw::GetProfileBOOL(_T("isBlackWhite"), 0) != 0;
  autoPdfHeight = KvDraw::GetProfileBOOL(_T("isAutoPDFCalcHeight"), 0) != 0;
  pdfWidthText = KvDraw::GetProfileStringW(_T("strPdfWidth"), _T("2610"));
  pdfHeightText = KvDraw::GetProfileStringW(_T("strPdfHeight"), _T("3912"));
}

void CNewBatchPrintSettings::Save() const {
  KvDraw::SetProfileInt(_T("iTkStyle"), frameStyle);
  KvDraw::SetProfileInt(_T("iOutType"), outputType);
  KvDraw::SetProfileBOOL(_T("isBoldPrint"), boldPrint ? 1 : 0);
  KvDraw::SetProfileBOOL(_T("isBlackWhite"), blackWhite ? 1 : 0);
  KvDraw::SetProfileBOOL(_T("isAutoPDFCalcHeight"), autoPdfHeight ? 1 : 0);
  KvDraw::SetProfileString(_T("strPdfWidth"), pdfWidthText);
  KvDraw::SetProfileString(_T("strPdfHeight"), pdfHeightText);
}

// With nothing pending the members keep what they had, for instance the values from Load. Clearing
// the flag makes a second call return false until LeaveWaiting sets it again.
bool CNewBatchPrintSettings::TakeWaiting(NewBatchPrintData& data) {
  if (!data.pending) return false;
  data.pending = false;
  frameStyle = data.frameStyle;
  outputType = data.outputType;
  boldPrint = data.boldPrint != 0;
  blackWhite = data.blackWhite != 0;
  layerName = data.layerName;
  blockName = data.blockName;
  pdfWidthText = data.pdfWidthText;
  pdfHeightText = data.pdfHeightText;
  autoPdfHeight = data.autoPdfHeight != 0;
  return true;
}

void CNewBatchPrintSettings::LeaveWaiting(NewBatchPrintData& data) const {
  data.frameStyle = frameStyle;
  data.outputType = outputType;
  data.boldPrint = boldPrint ? 1 : 0;
  data.blackWhite = blackWhite ? 1 : 0;
  data.layerName = layerName;
  data.blockName = blockName;
  data.pdfWidthText = pdfWidthText;
  data.pdfHeightText = pdfHeightText;
  data.autoPdfHeight = autoPdfHeight ? 1 : 0;
  data.pending = true;
}

// Any value other than 1 or 2 gets the print text.
const TCHAR* CNewBatchPrintSettings::StartButtonText(int outputType) {
  if (outputType == 1) return _T("开始输出PDF(&O)");
  if (outputType == 2) return _T("开始输出DWG(&O)");
  return _T("开始打印(&O)");
}
