#pragma once
// The start-up's step for the views' resources: the shared record's resources manager, made and
// loaded from the control library's resources with them current, and deleted at the shut-down.
#include "drawcore/core/KvDrawServices.h"

class KvDrawResourcesStart : public KvStartResources {
 public:
  static KvDrawResourcesStart& Get();
  // Once: a manager made already stays.
  void Make() override;
  void Free() override;
};
