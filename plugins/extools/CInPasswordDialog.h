#pragma once
// Asks for the password of a stamp drawing: the characters typed show as stars, and after OK
// the member holds what was typed.
#include "platform/ui/CDialog.h"

class CInPasswordDialog : public CDialog {
 public:
  enum : UINT { IDD = 1006, kEdit = 1002 };

  explicit CInPasswordDialog(CWnd* parent = nullptr);
  BOOL OnInitDialog() override;
  void OnOK() override;

  CString m_password;
};
