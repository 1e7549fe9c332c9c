#pragma once
// The notification interface of what happens inside one document's view, for the tools that
// follow the view while they run (drags, rubber bands, cursors). Every notification does nothing
// here.
class KvDocInteriorEvent {
 public:
  virtual ~KvDocInteriorEvent() = default;
  // The view was zoomed in real time (by the wheel or a zoom drag).
  virtual void IntelliRealZoomedEvent() {}
};
