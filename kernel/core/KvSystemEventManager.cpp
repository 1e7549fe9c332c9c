/*
 * Turns each system event into a walk over the registered reactors, calling the matching
 * notification on each. The start, destroy and sudden-exit firings also change two static flags
 * before they walk, so a reactor that asks for the state during its notification already gets the
 * new one. Two firings differ from the plain walk: the view-size one refuses to nest, and the
 * message one stops at the first reactor that answers.
 */
#include "kernel/core/KvSystemEventManager.h"

bool KvSystemEventManager::s_isSystemDestroying = false;
bool KvSystemEventManager::s_isSuddenExitApping = false;

namespace {
// Set while FireKvViewOnSize notifies; a reactor that resizes a view causes no nested firing.
bool g_firingViewOnSize = false;
}  // namespace

void KvSystemEventManager::FireSystemInitStartedEvent() {
  // A start after a shut-down ends the destroying: the controls it makes hand the current one
  // over again when they are released.
  s_isSystemDestroying = false;
  Walk([](KvSystemEventReactor* r) { r->SystemInitStarted(); });
}

void KvSystemEventManager::FireSystemInitedEvent() {
  Walk([](KvSystemEventReactor* r) { r->SystemInited(); });
}

// The flag stays set through FireSystemDestroyed and afterwards, so late clean-up code still sees
// the system as being destroyed until another start.
void KvSystemEventManager::FireSystemDestroyStarted() {
  s_isSystemDestroying = true;
  Walk([](KvSystemEventReactor* r) { r->SystemDestroyStarted(); });
}

void KvSystemEventManager::FireSystemDestroyed() {
  Walk([](KvSystemEventReactor* r) { r->SystemDestroyed(); });
}

void KvSystemEventManager::FireSystemSuddenExitInMessageCycle() {
  s_isSuddenExitApping = true;
  // Setting this flag as well lets code that asks only IsSystemDestroying cover the sudden exit
  // too.
  s_isSystemDestroying = true;
  Walk([](KvSystemEventReactor* r) { r->SystemSuddenExitInMessageCycle(); });
}

void KvSystemEventManager::FireInMessageCycle() {
  Walk([](KvSystemEventReactor* r) { r->InMessageCycle(); });
}

void KvSystemEventManager::FireOutMessageCycle() {
  Walk([](KvSystemEventReactor* r) { r->OutMessageCycle(); });
}

void KvSystemEventManager::FireStartRunCommand(KvDocBase* doc, const KvStringA& name,
                                               const QyEdCommand* command) {
  Walk([&](KvSystemEventReactor* r) { r->StartRunCommand(doc, name, command); });
}

void KvSystemEventManager::FireEndRunCommand(KvDocBase* doc, const KvStringA& name,
                                             const QyEdCommand* command) {
  Walk([&](KvSystemEventReactor* r) { r->EndRunCommand(doc, name, command); });
}

void KvSystemEventManager::FireDatabaseReInit(KvDocBase* doc) {
  Walk([doc](KvSystemEventReactor* r) { r->DatabaseReInit(doc); });
}

void KvSystemEventManager::FireEndDatabaseReInit(KvDocBase* doc) {
  Walk([doc](KvSystemEventReactor* r) { r->EndDatabaseReInit(doc); });
}

void KvSystemEventManager::FireBeginDestoryDispalyHandle(void* displayHandle) {
  Walk([displayHandle](KvSystemEventReactor* r) { r->BeginDestoryDispalyHandle(displayHandle); });
}

void KvSystemEventManager::FireOcxDlgCreateComplete(KvDocBase* doc) {
  Walk([doc](KvSystemEventReactor* r) { r->OcxDlgCreateComplete(doc); });
}

void KvSystemEventManager::FireOcxOpenDwgFile(KvDocBase* doc) {
  Walk([doc](KvSystemEventReactor* r) { r->OcxOpenDwgFile(doc); });
}

void KvSystemEventManager::FireKvViewOnSize(KvDocBase* doc, unsigned int type, int width,
                                            int height) {
  // If a reactor answers a firing of 800 by 600 by resizing the view to 640 by 480, the nested
  // firing returns here, and the reactors still to come hear 800 by 600.
  if (g_firingViewOnSize) return;
  // A guard object rather than a plain reset, so that an exception from a reactor cannot leave the
  // mark set and silence all later size events.
  struct Guard {
    Guard() { g_firingViewOnSize = true; }
    ~Guard() { g_firingViewOnSize = false; }
  } guard;
  Walk([&](KvSystemEventReactor* r) { r->KvViewOnSize(doc, type, width, height); });
}

// The message and both flags go to the reactors by reference, so a change made by a reactor that
// answers 0 is seen by the next one and by the caller. With answers 0, 2 and 5 the result is 2 and
// the third reactor is not asked.
int KvSystemEventManager::FireMessageCycleGetGetMessage(KvDocBase* doc, tagKVMSG& message,
                                                        bool& first, bool& second) {
  int answer = 0;
  WalkUntil([&](KvSystemEventReactor* r) {
    answer = r->MessageCycleGetGetMessage(doc, message, first, second);
    return answer != 0;
  });
  return answer;
}

bool KvSystemEventManager::IsSystemDestroying() { return s_isSystemDestroying; }

bool KvSystemEventManager::IsSuddenExitApping() { return s_isSuddenExitApping; }
