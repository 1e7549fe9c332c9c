#pragma once
// The button with the control's picture for picking in the drawing, for plug-in dialogs.
#include "platform/ui/CMFCButton.h"

class QyUiPickButton : public CMFCButton {
  DECLARE_DYNCREATE(QyUiPickButton)

 public:
  QyUiPickButton() = default;
  // Shows the pick picture the control loaded at start-up: no hot or disabled picture; the
  // picture stays the control's and its colours are not mapped again. Without the control's
  // resources the button keeps no picture.
  void AutoLoad();
};
