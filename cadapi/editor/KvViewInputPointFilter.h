#pragma once
// The message filter of a document's view: every mouse message of the view becomes a drawing
// point, and every key-down and key-up of the view or the command line a key code, for the
// document's input point manager. A non-zero answer means a monitor took the event; it is the
// filter's result, and the message goes no further.
//
// While no message cycle runs, the view's window procedure and the command line's handler hand
// the messages in. While one runs, the filter hears every message the cycle takes, before the
// cycle does, so the monitors see the points of a drag as well and may take its clicks; the
// window procedure then leaves the messages the cycle passes on alone, so that nothing is heard
// twice. Desktop family only.
#include "kernel/desktop/KvMessageCycle.h"
#include "platform/ui/WinMessage.h"

class KvViewArx;

class KvViewInputPointFilter : public IKvMessageCycleListener {
 public:
  // Listens to the message cycles for the life of the filter.
  explicit KvViewInputPointFilter(KvViewArx* view);
  ~KvViewInputPointFilter() override;
  KvViewInputPointFilter(const KvViewInputPointFilter&) = delete;
  KvViewInputPointFilter& operator=(const KvViewInputPointFilter&) = delete;

  // The manager's answer for a message of the view or of the document's command line; 0 for
  // other messages and windows, and without a document or view data.
  LRESULT Filter(const MSG& msg);
  // A message the view's window procedure got: filtered unless a message cycle runs (the cycle
  // let the filter hear it when it took it).
  LRESULT FilterDispatched(const MSG& msg);
  bool OnMessageCycleGetMessage(const MSG& msg) override { return Filter(msg) != 0; }
  // Off, the filter hands nothing over (a drawing control's own handler does it then).
  void SetEnabled(bool enabled) { m_enabled = enabled; }
  bool IsEnabled() const { return m_enabled; }

 private:
  KvViewArx* m_view;
  bool m_enabled = true;
};
