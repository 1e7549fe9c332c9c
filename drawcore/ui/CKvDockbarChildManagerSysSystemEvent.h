#pragma once
// Tells the dock bar panels of a document's control that the document's database was made
// anew. One reactor for the process, heard from the kernel's system events from the time the
// library loads.
#include "kernel/core/KvSystemEventReactor.h"

class CKvDockbarChildManagerSysSystemEvent : public KvSystemEventReactor {
 public:
  CKvDockbarChildManagerSysSystemEvent();
  ~CKvDockbarChildManagerSysSystemEvent();
  CKvDockbarChildManagerSysSystemEvent(const CKvDockbarChildManagerSysSystemEvent&) = delete;
  CKvDockbarChildManagerSysSystemEvent& operator=(const CKvDockbarChildManagerSysSystemEvent&) =
      delete;

  void DatabaseReInit(KvDocBase* doc) override;
};
