#pragma once
// The comparison flag's class as the drawing system's start-up registers it: the flag entity's
// pseudo-constructor.
#include "drawcore/core/KvDrawServices.h"

class KvCompareFlagClass : public KvCompareEntity {
 public:
  QyRxClass::PseudoConstructor PseudoConstructor() override;
  static KvCompareFlagClass& Get();
};
