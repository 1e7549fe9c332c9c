/*
 * Default bodies for the notifications, which KvSystemEventManager reaches as a friend because
 * they are protected. An event that a derived reactor does not override ends here without effect.
 */
#include "kernel/core/KvSystemEventReactor.h"

void KvSystemEventReactor::SystemInitStarted() {}
void KvSystemEventReactor::SystemInited() {}
void KvSystemEventReactor::SystemDestroyStarted() {}
void KvSystemEventReactor::SystemDestroyed() {}
void KvSystemEventReactor::SystemSuddenExitInMessageCycle() {}
void KvSystemEventReactor::StartRunCommand(KvDocBase*, const KvStringA&, const QyEdCommand*) {}
void KvSystemEventReactor::EndRunCommand(KvDocBase*, const KvStringA&, const QyEdCommand*) {}
void KvSystemEventReactor::DatabaseReInit(KvDocBase*) {}
void KvSystemEventReactor::EndDatabaseReInit(KvDocBase*) {}
void KvSystemEventReactor::BeginDestoryDispalyHandle(void*) {}
void KvSystemEventReactor::OcxDlgCreateComplete(KvDocBase*) {}
void KvSystemEventReactor::OcxOpenDwgFile(KvDocBase*) {}

int KvSystemEventReactor::MessageCycleGetGetMessage(KvDocBase*, tagKVMSG&, bool&, bool&) {
  // Zero keeps the manager's walk going; any other default would stop it at the first reactor
  // without an override and hide the message from those registered later.
  return 0;
}

void KvSystemEventReactor::KvViewOnSize(KvDocBase*, unsigned int, int, int) {}
void KvSystemEventReactor::InMessageCycle() {}
void KvSystemEventReactor::OutMessageCycle() {}
