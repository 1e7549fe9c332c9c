#pragma once
// What happens inside one document that its tools follow: the view was zoomed in real time.
// Reactors are kept per document, in the order added, and not owned.
class KvDocBase;

class KvDocInteriorEvent {
 public:
  virtual ~KvDocInteriorEvent() = default;
  virtual void IntelliRealZoomedEvent() {}
};

namespace Kv {
// One added twice hears once.
void AddDocInteriorEventReactor(KvDocBase* document, KvDocInteriorEvent* reactor);
void RemoveDocInteriorEventReactor(KvDocBase* document, KvDocInteriorEvent* reactor);
// Tells every reactor of the document; one removed meanwhile hears no more.
void FireIntelliRealZoomedEvent(KvDocBase* document);
}  // namespace Kv
