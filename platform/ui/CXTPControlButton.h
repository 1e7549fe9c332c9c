#pragma once
// A push button of a command bar: a click sends its id to the bar's owner as a command.
#include "platform/ui/CXTPControl.h"

class CXTPControlButton : public CXTPControl {
 public:
  CXTPControlButton() : CXTPControl(xtpControlButton) {}
};
