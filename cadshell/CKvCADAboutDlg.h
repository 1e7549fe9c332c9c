#pragma once
// The About box: the program's name, its version and build, and an OK button.
#include "platform/ui/CDialog.h"

class CKvCADAboutDlg : public CDialog {
 public:
  static constexpr UINT IDD = 100;
  static constexpr int kVersionText = 1001;

  explicit CKvCADAboutDlg(CWnd* parent = nullptr);
  BOOL OnInitDialog() override;
  // The version line: "版本 6.0.b (build N)".
  static CString VersionText();
};
