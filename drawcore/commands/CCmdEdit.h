#pragma once
// The input box of the command line. Its keys go first to the document's message manager,
// which drives the command runner; in message mode 0 that happens as the message is
// pre-translated, in mode 1 in the window procedure (the other place lets it pass). The box
// also starts the desk command window's toggle on F2, holds keys back while the message cycles
// take no input, and, in mode 1, repeats a backspace whose key-down the kernel swallowed.
#include "drawcore/commands/CBoldCaretEdit.h"

class CCmdEdit : public CBoldCaretEdit {
 public:
  using CBoldCaretEdit::CBoldCaretEdit;
  // Set for the command line of the desk command window: Enter and Space give the focus back
  // to the view.
  void SetReturnFocus(bool on) { m_returnFocus = on; }
  bool IsReturnFocus() const { return m_returnFocus; }
  int IsShowBoldCaret() override;
  BOOL PreTranslateMessage(MSG* msg) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  // True when the message is taken.
  bool HandleKey(const MSG& msg, int mode);
  bool m_returnFocus = false;
};
