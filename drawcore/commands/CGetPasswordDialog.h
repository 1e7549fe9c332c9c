#pragma once
// The password of an enciphered drawing: a plain dialog with one password field.
#include "platform/ui/CDialog.h"

class CGetPasswordDialog : public CDialog {
 public:
  explicit CGetPasswordDialog(CWnd* parent = nullptr);
  void OnOK() override;

  CString m_password;
};
