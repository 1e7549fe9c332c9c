#pragma once
// What a host or a plug-in derives to hear what happens to control windows and to the
// clipboard; it registers the reactor with the control's event manager
// (CKvDrawSystemEventManager) and removes it before destroying it. Every notification does
// nothing here; the conversion question answers yes.
#include <map>

#include "cadapi/runtime/QyDbObjectId.h"
#include "geometry/api/QyArray.h"

class QyApDocument;

class CKvDrawSystemEventReactor {
 public:
  CKvDrawSystemEventReactor() = default;
  CKvDrawSystemEventReactor(const CKvDrawSystemEventReactor&) = default;
  CKvDrawSystemEventReactor& operator=(const CKvDrawSystemEventReactor&) = default;
  virtual ~CKvDrawSystemEventReactor() = default;

  // A control window finished its creation.
  virtual void OcxDlgCreateComplete(QyApDocument* /*document*/) {}
  // A control finished opening a drawing.
  virtual void OpenFileComplete(QyApDocument* /*document*/) {}
  // The drawing system finished its start-up.
  virtual void SystemInited() {}
  // The drawing system finished its shut-down.
  virtual void SystemDestroyed() {}
  // The clipboard copies the entities (the flag as the clipboard passes it).
  virtual void CopyClip(QyApDocument* /*document*/, bool /*flag*/, QyArray<QyDbObjectId>& /*ids*/) {
  }
  // The clipboard pasted the entities.
  virtual void PasteClip(QyApDocument* /*document*/, const QyArray<QyDbObjectId>& /*ids*/) {}
  // The copy command made copies: source id to copy id.
  virtual void CopyCommand(QyApDocument* /*document*/,
                           const std::map<QyDbObjectId, QyDbObjectId>& /*copies*/) {}
  // Whether a drawing with TArch objects may be sent to the conversion service.
  virtual bool askWhetherToConvertTz() { return true; }
};
