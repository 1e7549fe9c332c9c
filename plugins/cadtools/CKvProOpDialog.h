#pragma once
// The window of the enhanced attribute editor: the two-page sheet over its frame, the block's
// name, and "应用", "确定" and "取消", which ask the controller to write the rows.
#include "cadapi/global/CMdUiDialog.h"

namespace cadtools {

class CKvAttdefController;
class CKvProperty;

class CKvProOpDialog : public CMdUiDialog {
 public:
  enum : UINT { IDD = 15020, kFrame = 15057, kBlockName = 15053, kApply = 15013 };

  CKvProOpDialog(CWnd* parent, CKvProperty* sheet, CKvAttdefController* controller);

  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;

  CKvProperty* sheet() const { return m_sheet; }

 private:
  CKvProperty* m_sheet;
  CKvAttdefController* m_controller;
};

}  // namespace cadtools
