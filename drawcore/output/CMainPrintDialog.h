#pragma once
// The main print dialog: the settings dialog in a frame, print and cancel, and the requests to
// pick the print window in the drawing (freely, or at the printable paper's proportions), which
// close the dialog for its caller to serve.
#include "drawcore/output/CPrintDialogBase.h"

class CMainPrintDialog : public CPrintDialogBase {
 public:
  static constexpr UINT kTemplateId = 4089;
  static constexpr UINT kFrame = 4026;

  CMainPrintDialog(CWnd* owner, CKvPrintPreView* holder, CKvPrintData* printData,
                   const KvPrintSetTarget& target);
  static void RegisterTemplate();

  // The printable paper's width over its height, each margin first cut to whole millimetres
  // (hundredths given); 0 when either side is not above 0.1 mm.
  static double FixedRatio(double paperWidth, double paperHeight, int32_t left, int32_t top,
                           int32_t right, int32_t bottom);

  BOOL OnInitDialog() override;
  // Prints, then closes with OK whatever the job did.
  void OnOK() override;
  void OnFreeSelect() override;
  void OnFixedRatioSelect() override;

  // 1 when the caller is to pick the print window; the proportions to keep, 0 for any.
  int m_selectionMode = 0;
  double m_fixedRatio = 0.0;
  // What the print answered (1 printed, 0 refused input, -1 the job failed); 0 before.
  int m_printResult = 0;
};
