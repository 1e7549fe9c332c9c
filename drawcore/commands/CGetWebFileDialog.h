#pragma once
// The web address of a drawing to open, with a sample address the user can take over. OK
// refuses an empty address with a message and keeps the dialog open. The hint picture (bitmap
// 4020 of the control's resources, pure blue transparent) stands at the top-left corner of its
// frame.
#include "drawcore/core/CKvDrawDialog.h"

class CGetWebFileDialog : public CKvDrawDialog {
 public:
  CGetWebFileDialog(const CString& address, const CString& sampleAddress, CWnd* parent = nullptr);
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  CString m_address;
  CString m_sampleAddress;

 private:
  void PaintHint();
};
