#pragma once
// The batch conversion of chosen drawing files to "jpg" files.
#include "plugins/cadtools/cut/CDWGBatchDialog.h"

class DWGBatchToJpgDialog : public CDWGBatchDialog {
 public:
  enum : UINT { IDD = 15017 };
  explicit DWGBatchToJpgDialog(CWnd* parent = nullptr) : CDWGBatchDialog(IDD, parent) {}
  BOOL OnInitDialog() override;
};
