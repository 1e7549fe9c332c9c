#pragma once
// The boxes of the command line: rich edits that show a bold caret (2 pixels wide, as high as
// the default format's characters plus 2) while IsShowBoldCaret holds, and hand a right click
// to their dialog for its pop-up menu.
#include "platform/ui/CRichEditCtrl.h"

class CCmdChildDlg;
class KvDocArx;

class CBoldCaretEdit : public CRichEditCtrl {
 public:
  CBoldCaretEdit(CCmdChildDlg* owner, KvDocArx* document) : m_owner(owner), m_document(document) {}
  virtual int IsShowBoldCaret() { return m_showCaret; }
  void SetShowBoldCaret(int show) { m_showCaret = show; }
  void UpdateCaret();
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 protected:
  CCmdChildDlg* m_owner;
  KvDocArx* m_document;
  int m_showCaret = 1;
};
