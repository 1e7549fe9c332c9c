#pragma once
// The small dialog in which a single-line text gets a new string: one field holding the text,
// all of it selected when the dialog opens. OK and Cancel are the base dialog's; `text` holds
// the field's text after OK.
#include "platform/ui/CDialog.h"

class CEdit;

namespace KvPropEdit {

class CTextPropertyDilaog : public CDialog {
 public:
  explicit CTextPropertyDilaog(CWnd* parent = nullptr);
  BOOL OnInitDialog() override;
  void OnOK() override;

  CString text;
  // The field while the dialog runs.
  CEdit* edit = nullptr;
};

}  // namespace KvPropEdit
