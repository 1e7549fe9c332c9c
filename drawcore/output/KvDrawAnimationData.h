#pragma once
// The animation of one control document: for each animated entity a clone that is drawn in its
// place while the entity itself is hidden on the display only, so that the drawing, its file
// and its undo never see the animation. The flashing of the clones lives here as well.
#include <functional>
#include <map>
#include <memory>

#include "cadapi/runtime/QyDbObjectId.h"
#include "platform/ui/WinMessage.h"

class KvDocBase;
class KvDrawAnimationTwinke;
class QyDbEntity;

class KvDrawAnimationData {
 public:
  struct Record {
    std::unique_ptr<QyDbEntity> clone;
    bool stopped = false;
  };

  // The document's data, found again by the document; `controlWindow` names the control window
  // that owns the flashing timer (null while it has none).
  KvDrawAnimationData(KvDocBase* document, std::function<HWND()> controlWindow);
  // Clears (the sources are shown again) and deletes the flashing.
  virtual ~KvDrawAnimationData();
  KvDrawAnimationData(const KvDrawAnimationData&) = delete;
  KvDrawAnimationData& operator=(const KvDrawAnimationData&) = delete;

  // The data of the document; null when it has none.
  static KvDrawAnimationData* Of(KvDocBase* document);

  // Frees every clone and empties the records; every source is shown on the display again.
  void Clear();

  KvDocBase* Document() const { return m_document; }
  HWND ControlWindow() const { return m_controlWindow ? m_controlWindow() : nullptr; }
  std::map<QyDbObjectId, Record>& Records() { return m_records; }
  KvDrawAnimationTwinke& Twinke() { return *m_twinke; }

 private:
  KvDocBase* m_document;
  std::function<HWND()> m_controlWindow;
  std::map<QyDbObjectId, Record> m_records;
  std::unique_ptr<KvDrawAnimationTwinke> m_twinke;
};
