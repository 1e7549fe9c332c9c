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

}  // namespace cadtools
