#pragma once
// The CAD API's callback object of the drawing control. It holds no data: each answer reads
// the control's shared data or the control of the document it is given.
#include "cadapi/runtime/IKvArx.h"

class KvDrawIKvArx : public IKvArx {
 public:
  bool IsSelectLockLayer() override;
  // Hands the event to the host's listener with the document's control; nothing without one.
  void FireCustomEvent(KvDocBase* document, LPCTSTR name, const resbuf* arguments,
                       LPCTSTR result) override;
  bool IsPanRunning() override;
  HCURSOR GetCursor(KvDocBase* document) override;
  HCURSOR SetCursor(KvDocBase* document, HCURSOR cursor) override;
  bool ReleaseCursor(KvDocBase* document) override;
  // The handlers of a jig's menu ids, kept by the document's control until cleared; nothing
  // for a document of no control. Clearing answers 1 when a control's were cleared.
  void SetPopMenuCommandHandlers(KvDocBase* document, IKvPopMenuBarCustom* items,
                                 IKvRightKeyOsmodeSetPopMenu* osnap) override;
  int ClearPopMenuCommandHandlers(KvDocBase* document) override;
};
