#pragma once
// Asks for a comment text: the text the caller sets shows in the edit field, and after OK the
// member holds what was typed.
#include "platform/ui/CDialog.h"

class CInTextDialog : public CDialog {
 public:
  enum : UINT { IDD = 1002, kEdit = 1000, kLabel = 1003, kGroup = 1004 };

  explicit CInTextDialog(CWnd* parent = nullptr);
  BOOL OnInitDialog() override;
  void OnOK() override;

  CString m_text;
};
