#pragma once
// The active document as the server drawing system serves it to the CAD API: the drawing of
// the control made active last (Kv::SetActiveDoc), its working database and its host
// application services, whose layout manager switches that drawing's current layout. Installed
// at the system's start; without an active control both answers are null.
#include "cadapi/runtime/KvIdList.h"

class KvDrawActiveDocument : public KvActiveDocument {
 public:
  QyDbDatabase* workingDatabase() override;
  QyDbHostApplicationServices* appServices() override;

  // The system's one service object.
  static KvDrawActiveDocument& Get();
};
