#pragma once
// The active document as the drawing control serves it to the CAD API: the document the kernel
// holds active (the current control's), its working database and its host application
// services. Without an active document both answers are null.
#include "cadapi/runtime/KvIdList.h"

class KvControlActiveDocument : public KvActiveDocument {
 public:
  QyDbDatabase* workingDatabase() override;
  QyDbHostApplicationServices* appServices() override;

  // The control's one service object.
  static KvControlActiveDocument& Get();
};
