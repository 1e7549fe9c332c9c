#pragma once
// The history and prompt boxes of the command line. Keys typed into them belong on the command
// line: while the command face has a window that takes keys, they are handed to it and kept
// from the box, except with Ctrl held, so that copying from the history works.
#include "drawcore/commands/CBoldCaretEdit.h"

class CCmdEditDisplay : public CBoldCaretEdit {
 public:
  using CBoldCaretEdit::CBoldCaretEdit;
  BOOL PreTranslateMessage(MSG* msg) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  bool HandleKey(const MSG& msg);
};
