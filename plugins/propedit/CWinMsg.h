#pragma once
// A document's window-message filter: a left double click in its control's view on a text,
// a multi-line text or a comment (on a layer that is neither locked, frozen nor off) opens its
// editor. The filter unregisters itself from a control still alive when it is deleted, since
// the control window can outlive the document's data.
#include "drawcore/commands/CKvDrawFilterWinMsgObject.h"

class COcxDlg;

namespace KvPropEdit {

class CWinMsg : public CKvDrawFilterWinMsgObject {
 public:
  explicit CWinMsg(COcxDlg* control) : control(control) {}
  ~CWinMsg() override;
  CWinMsg(const CWinMsg&) = delete;
  CWinMsg& operator=(const CWinMsg&) = delete;

  // Non-zero when the double click was handled; a single-line text's edit leaves it unhandled
  // so that later filters and the control still see it.
  int64_t OnViewLButtonDblClk(UINT flags, QyGePoint2d point) override;

  // The control that owns the document's database; may be null.
  COcxDlg* control = nullptr;
  bool registered = false;
};

}  // namespace KvPropEdit
