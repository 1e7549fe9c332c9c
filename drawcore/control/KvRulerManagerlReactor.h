#pragma once
// Brings the rulers of a control up to date once the control's window is made: one reactor
// for the process, heard from the kernel's system events from the time the library loads.
#include "kernel/core/KvSystemEventReactor.h"

class KvRulerManagerlReactor : public KvSystemEventReactor {
 public:
  KvRulerManagerlReactor();
  ~KvRulerManagerlReactor();
  KvRulerManagerlReactor(const KvRulerManagerlReactor&) = delete;
  KvRulerManagerlReactor& operator=(const KvRulerManagerlReactor&) = delete;

  void OcxDlgCreateComplete(KvDocBase* doc) override;
};
