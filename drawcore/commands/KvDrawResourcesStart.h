#pragma once
// The start-up's step for the views' resources: one resources manager for the process, loaded
// from the control library's resources on the first call (the start-up has them current).
#include "drawcore/core/KvDrawServices.h"

class KvDrawResourcesStart : public KvStartResources {
 public:
  static KvDrawResourcesStart& Get();
  KvResourcesManager* MakeResourcesManager() override;
};
