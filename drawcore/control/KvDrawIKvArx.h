#pragma once
// The CAD API's callback object of the drawing control. It holds no data: each answer reads
// the control's shared data.
#include "cadapi/runtime/IKvArx.h"

class KvDrawIKvArx : public IKvArx {
 public:
  bool IsSelectLockLayer() override;
  bool IsPanRunning() override;
};
