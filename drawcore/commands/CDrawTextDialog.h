#pragma once
// The text command's parameters: the text and its rotation angle in degrees. OK refuses an
// empty text and an angle that is not a number, with a message, and keeps the dialog open.
#include "drawcore/core/CKvDrawDialog.h"

class CEdit;

class CDrawTextDialog : public CKvDrawDialog {
 public:
  explicit CDrawTextDialog(CWnd* parent = nullptr);
  BOOL OnInitDialog() override;
  void OnOK() override;

  CString m_text;
  // Degrees, as typed.
  CString m_angle;
  // The text field while the dialog runs.
  CEdit* m_textEdit = nullptr;
};
