#pragma once
// The oblique angle of dimensions in degrees; the command checks what is typed.
#include "drawcore/core/CKvDrawDialog.h"

class CObliqueDimDialog : public CKvDrawDialog {
 public:
  explicit CObliqueDimDialog(CWnd* parent = nullptr);
  BOOL OnInitDialog() override;
  void OnOK() override;

  // Degrees, as text ("%.3lf" from the command).
  CString m_angle;
};
