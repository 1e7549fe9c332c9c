#pragma once
// The undo's messages as the drawing control shows them: printed on the command line of the
// active document; nothing without one.
#include "cadapi/runtime/KvServices.h"

class KvControlUndoEcho : public KvUndoEchoService {
 public:
  void Echo(const TCHAR* text) override;

  // The control's one service object.
  static KvControlUndoEcho& Get();
};
