#pragma once
// The kernel's one list of system event reactors (Kv::SystemEventManager()). Whoever causes an
// event calls its Fire function, which notifies every registered reactor in registration order.
#include "kernel/core/CReactorControl.h"
#include "kernel/core/KvSystemEventReactor.h"

class KvSystemEventManager : public CReactorControl<KvSystemEventReactor> {
 public:
  KvSystemEventManager() = default;
  ~KvSystemEventManager() override = default;

  // Clears the destroying flag (a start after a shut-down), then notifies.
  void FireSystemInitStartedEvent();
  void FireSystemInitedEvent();
  // Marks the system as being destroyed before the first reactor hears of it.
  void FireSystemDestroyStarted();
  void FireSystemDestroyed();
  // Marks a sudden exit and the system as being destroyed, then notifies.
  void FireSystemSuddenExitInMessageCycle();
  void FireStartRunCommand(KvDocBase* doc, const KvStringA& name, const QyEdCommand* command);
  void FireEndRunCommand(KvDocBase* doc, const KvStringA& name, const QyEdCommand* command);
  void FireDatabaseReInit(KvDocBase* doc);
  void FireEndDatabaseReInit(KvDocBase* doc);
  void FireBeginDestoryDispalyHandle(void* displayHandle);
  void FireOcxDlgCreateComplete(KvDocBase* doc);
  void FireOcxOpenDwgFile(KvDocBase* doc);
  // A firing from inside a KvViewOnSize notification calls nobody and returns.
  void FireKvViewOnSize(KvDocBase* doc, unsigned int type, int width, int height);
  // The first non-zero answer, in registration order (later reactors are not asked); 0 when
  // nobody answers.
  int FireMessageCycleGetGetMessage(KvDocBase* doc, tagKVMSG& message, bool& first, bool& second);
  void FireInMessageCycle();
  void FireOutMessageCycle();

  // Set by the destroy and sudden-exit firings; the destroying flag is cleared by the next
  // start, the sudden-exit flag never.
  static bool IsSystemDestroying();
  static bool IsSuddenExitApping();

 private:
  static bool s_isSystemDestroying;
  static bool s_isSuddenExitApping;
};
