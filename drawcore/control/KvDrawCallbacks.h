#pragma once
// The callback objects the drawing system's start-up hands the kernel and the CAD API.
#include "drawcore/core/KvDrawServices.h"

class KvDrawCallbacks : public KvStartCallbacks {
 public:
  IKernel* MakeKernelInterface() override;
  IKvArx* MakeArxInterface() override;

  static KvDrawCallbacks& Get();
};
