/*
 * Keeps a list of reactors for each document in one map shared by the functions below, and calls
 * them in the order added. Reactors may add or remove reactors while an event is being told.
 */
#include "kernel/desktop/KvDocInteriorEvent.h"

#include <algorithm>
#include <map>
#include <vector>

namespace {

std::map<KvDocBase*, std::vector<KvDocInteriorEvent*>>& Reactors() {
  static std::map<KvDocBase*, std::vector<KvDocInteriorEvent*>> reactors;
  return reactors;
}

}  // namespace

namespace Kv {

void AddDocInteriorEventReactor(KvDocBase* document, KvDocInteriorEvent* reactor) {
  if (document == nullptr || reactor == nullptr) return;
  std::vector<KvDocInteriorEvent*>& list = Reactors()[document];
  if (std::find(list.begin(), list.end(), reactor) == list.end()) list.push_back(reactor);
}

void RemoveDocInteriorEventReactor(KvDocBase* document, KvDocInteriorEvent* reactor) {
  auto found = Reactors().find(document);
  if (found == Reactors().end()) return;
  std::erase(found->second, reactor);
  // A document without reactors keeps no entry, so its pointer does not linger as a key.
  if (found->second.empty()) Reactors().erase(found);
}

void FireIntelliRealZoomedEvent(KvDocBase* document) {
  auto found = Reactors().find(document);
  if (found == Reactors().end()) return;
  // A copy, since a callback that changes the list would invalidate the iteration; a reactor added
  // meanwhile first hears the next event.
  const std::vector<KvDocInteriorEvent*> reactors = found->second;
  for (KvDocInteriorEvent* r : reactors) {
    // Looked up anew each time, because the previous callback may have erased the entry.
    auto now = Reactors().find(document);
    if (now == Reactors().end()) return;
    if (std::find(now->second.begin(), now->second.end(), r) != now->second.end())
      r->IntelliRealZoomedEvent();
  }
}

}  // namespace Kv
