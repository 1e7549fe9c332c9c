#pragma once
// The notification interface of system events. A component derives a reactor, overrides the
// notifications it cares about and registers it with Kv::SystemEventManager(); it removes the
// reactor before destroying it. Every notification does nothing here.
#include "kernel/core/KvKernelPlatform.h"

class KvDocBase;
class QyEdCommand;

class KvSystemEventReactor {
  friend class KvSystemEventManager;

 protected:
  KvSystemEventReactor() = default;
  KvSystemEventReactor(const KvSystemEventReactor&) = default;
  KvSystemEventReactor& operator=(const KvSystemEventReactor&) = default;
  // Reactors are never destroyed through this class.
  ~KvSystemEventReactor() = default;

  virtual void SystemInitStarted();
  virtual void SystemInited();
  virtual void SystemDestroyStarted();
  virtual void SystemDestroyed();
  virtual void SystemSuddenExitInMessageCycle();
  virtual void StartRunCommand(KvDocBase* doc, const KvStringA& name, const QyEdCommand* command);
  virtual void EndRunCommand(KvDocBase* doc, const KvStringA& name, const QyEdCommand* command);
  virtual void DatabaseReInit(KvDocBase* doc);
  virtual void EndDatabaseReInit(KvDocBase* doc);
  virtual void BeginDestoryDispalyHandle(void* displayHandle);
  virtual void OcxDlgCreateComplete(KvDocBase* doc);
  virtual void OcxOpenDwgFile(KvDocBase* doc);
  // 0 lets the next reactor answer.
  virtual int MessageCycleGetGetMessage(KvDocBase* doc, tagKVMSG& message, bool& first,
                                        bool& second);
  virtual void KvViewOnSize(KvDocBase* doc, unsigned int type, int width, int height);
  // A nested message cycle begins, and has ended.
  virtual void InMessageCycle();
  virtual void OutMessageCycle();
};
