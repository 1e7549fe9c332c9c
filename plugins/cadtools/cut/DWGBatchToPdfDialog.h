#pragma once
// The batch conversion of chosen drawing files to "pdf" files.
#include "plugins/cadtools/cut/CDWGBatchDialog.h"

class DWGBatchToPdfDialog : public CDWGBatchDialog {
 public:
  enum : UINT { IDD = 15017 };
  explicit DWGBatchToPdfDialog(CWnd* parent = nullptr) : CDWGBatchDialog(IDD, parent) {}
  BOOL OnInitDialog() override;
};
