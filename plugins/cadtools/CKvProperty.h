#pragma once
// The enhanced attribute editor's sheet: the attribute page, then the text page.
#include "platform/ui/CPropertySheet.h"

namespace cadtools {

class CKvProperty : public CPropertySheet {
 public:
  explicit CKvProperty(CWnd* parent);
  // The attribute page, then the text page, show the rows again.
  virtual void refresh();
};

// A page's Enter or Esc (IDOK, IDCANCEL) sent on to the dialog that holds its sheet.
void ForwardToEditor(CWnd& page, UINT command);

}  // namespace cadtools
