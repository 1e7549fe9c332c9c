#pragma once
// Brings the scroll bars of a control up to date once the control's window is made: one reactor
// for the process, heard from the kernel's system events from the time the library loads.
#include "kernel/core/KvSystemEventReactor.h"

class KvScrollManagerlReactor : public KvSystemEventReactor {
 public:
  KvScrollManagerlReactor();
  ~KvScrollManagerlReactor();
  KvScrollManagerlReactor(const KvScrollManagerlReactor&) = delete;
  KvScrollManagerlReactor& operator=(const KvScrollManagerlReactor&) = delete;

  void OcxDlgCreateComplete(KvDocBase* doc) override;
};
