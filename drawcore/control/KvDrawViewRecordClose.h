#pragma once
// What the control does when the CAD API closes a view record: when the record is the current
// view of a control's document and was open for write, the control's rulers, aerial view and
// scroll bars follow it, its temporary vector lines are emptied, and, while view notification
// is on, the document's filter objects and then the host's custom-event listener are told of
// the view's new centre and size ("Kv_ViewModify").
#include "cadapi/database/QyDbViewTable.h"

class KvDrawViewRecordClose : public IQyDbAbstractViewTableRecordCloseEvent {
 public:
  void OnClose(QyDbAbstractViewTableRecord* record) override;

  static KvDrawViewRecordClose& Get();

 private:
  // Set while the listener handles the event: a close it causes tells nothing more.
  bool m_notifying = false;
};
