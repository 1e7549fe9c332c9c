#pragma once
// The common base of the control's own dialogs: the API's application icon, and a title that
// carries the product's build name ("build-[title]", the build name alone for an empty title).
#include "platform/ui/CDialog.h"

class CKvDrawDialog : public CDialog {
 public:
  CKvDrawDialog(UINT templateId, CWnd* parent = nullptr);
  BOOL OnInitDialog() override;

 protected:
  HICON m_hIcon = nullptr;
};
