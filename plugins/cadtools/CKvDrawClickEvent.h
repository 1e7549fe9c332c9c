#pragma once
// A document's double-click filter: a left double click in its control's view picks the first
// entity on a layer that is neither locked, frozen nor off and sends its editor by name: the
// enhanced attribute editor for a block reference with attributes, the review-mark editor for
// a review mark, the property editor for anything else. Texts, multi-line texts and comments
// are left to the property editor's own text filter.
#include "drawcore/commands/CKvDrawFilterWinMsgObject.h"

class COcxDlg;

namespace cadtools {

class CKvDrawClickEvent : public CKvDrawFilterWinMsgObject {
 public:
  explicit CKvDrawClickEvent(COcxDlg* control) : control(control) {}
  ~CKvDrawClickEvent() override;
  CKvDrawClickEvent(const CKvDrawClickEvent&) = delete;
  CKvDrawClickEvent& operator=(const CKvDrawClickEvent&) = delete;

  // 1 when an editor was sent; 0 leaves the double click to the other filters and the control.
  int64_t OnViewLButtonDblClk(UINT flags, QyGePoint2d point) override;

  // The control that owns the document's database; may be null.
  COcxDlg* control = nullptr;
  bool registered = false;
};

}  // namespace cadtools
