#pragma once
// Asks whether a drawing with TArch objects shall be handled by the online conversion, with a
// box to remember the answer so that the question is not asked again.
#include "cadapi/global/CMdUiDialog.h"

class CAskWhetherToConvertTzDialog : public CMdUiDialog {
 public:
  enum { IDD = 342 };
  static constexpr UINT kRememberBox = 1043;

  explicit CAskWhetherToConvertTzDialog(CWnd* parent = nullptr);

  // Registers the dialog's template in the module (done before the dialog is shown).
  static void RegisterTemplate(HINSTANCE module);

  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  // Don't ask again: shown in the box, read back from it by either button.
  BOOL m_dontAskAgain = FALSE;

 private:
  void ReadBox();
};
