#pragma once
// The hidden host of the drawing control that the empty-space search works in: the control
// covers the dialog's frame and goes with the dialog.
#include "platform/ui/CDialog.h"

class COcxDlg;

class CSearchSpaceDialog : public CDialog {
 public:
  CSearchSpaceDialog();
  // Frees the hosted control.
  ~CSearchSpaceDialog() override;
  BOOL OnInitDialog() override;
  COcxDlg* HostedControl() const { return m_control; }

 private:
  COcxDlg* m_control = nullptr;
};
