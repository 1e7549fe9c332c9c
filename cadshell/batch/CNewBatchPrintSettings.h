#pragma once
// The batch print dialog's choices: kept in the control's profile between runs, and handed
// over through the document's batch print data from a frame viewing to the next run.
#include "platform/win/CString.h"

class NewBatchPrintData;

struct CNewBatchPrintSettings {
  int frameStyle = 0;  // 0 closed polylines, 1 block references, 2 loose lines
  int outputType = 0;  // 0 print, 1 PDF, 2 drawing files
  bool boldPrint = false;
  bool blackWhite = false;
  bool autoPdfHeight = false;
  CString pdfWidthText = _T("2610");
  CString pdfHeightText = _T("3912");
  // Filled by the searches; not kept in the profile.
  CString layerName;
  CString blockName;

  void Load();
  void Save() const;
  // The document's data, when a frame viewing left it waiting, replaces these choices and
  // stops waiting; false when nothing was waiting.
  bool TakeWaiting(NewBatchPrintData& data);
  // The choices wait in the document's data for the next run.
  void LeaveWaiting(NewBatchPrintData& data) const;
  // The start button's text for the output type.
  static const TCHAR* StartButtonText(int outputType);
};
