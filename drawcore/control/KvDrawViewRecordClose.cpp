#include "drawcore/control/KvDrawViewRecordClose.h"

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/editor/QyApDocument.h"
#include "cadapi/runtime/KvResbuf.h"
#include "drawcore/commands/IntelliCmdDocData.h"
#include "drawcore/commands/IntelliCmdDocDataContainer.h"
#include "drawcore/commands/IntelliFilterWinMsg.h"
#include "drawcore/commands/KvDrawDsViewer.h"
#include "drawcore/commands/KvDynamicDrawVectorLine.h"
#include "drawcore/commands/KvRulerManager.h"
#include "drawcore/commands/KvScrollManager.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/core/IKvDrawCustomEventBase.h"
#include "drawcore/core/KvDrawData.h"

namespace {
// The control document the record's database belongs to; null for any other.
COcxDoc* ControlDocumentOf(QyDbAbstractViewTableRecord* record) {
  QyDbDatabase* database = record->database();
  QyApDocument* document = database != nullptr ? database->imp()->GetDocument() : nullptr;
  return document != nullptr ? dynamic_cast<COcxDoc*>(document->Doc()) : nullptr;
}
}  // namespace

KvDrawViewRecordClose& KvDrawViewRecordClose::Get() {
  static KvDrawViewRecordClose handler;
  return handler;
}

void KvDrawViewRecordClose::OnClose(QyDbAbstractViewTableRecord* record) {
  if (record == nullptr || record->objectId().isNull() || !record->isWriteEnabled()) return;
  COcxDoc* document = ControlDocumentOf(record);
  if (document == nullptr || document->GetAcitveViewportId() != record->objectId()) return;
  // The view aids follow every zoom and pan.
  if (COcxDlg* control = document->GetOcxDlg()) {
    if (KvRulerManager* rulers = control->RulerManager()) rulers->UpdateRulers(record);
    if (KvDrawDsViewer* aerial = control->DsViewer()) aerial->UpdateViewRect();
    if (KvScrollManager* scroll = control->ScrollManager()) scroll->UpdateScrollBars(record);
  }
  // The temporary vector lines belong to the view they were drawn in: a new view drops them,
  // keeping the object for the next line.
  if (KvDynamicDrawVectorLine* lines = KvDynamicDrawVectorLine::Find(document->DisplayHandle()))
    lines->Clear();
  KvDrawData& data = KvDrawData::Get();
  if (!data.viewModifyNotify || m_notifying) return;
  m_notifying = true;
  const QyGePoint2d centre = record->centerPoint();
  IntelliCmdDocDataContainer& container = IntelliCmdDocDataContainer::Get();
  if (container.hasData(document->QyApDoc())) {
    IntelliCmdDocData* inputs = container.docData(document->QyApDoc());
    if (inputs != nullptr && inputs->FilterWinMsg() != nullptr)
      inputs->FilterWinMsg()->FireViewModify(centre, record->width(), record->height());
  }
  if (data.customEventSink != nullptr) {
    KvResbuf arguments;
    arguments.AddDouble(centre.x);
    arguments.AddDouble(centre.y);
    arguments.AddDouble(record->width());
    arguments.AddDouble(record->height());
    CString result;
    data.customEventSink->OnCustomEvent(document->GetOcxDlg(), CString(_T("Kv_ViewModify")),
                                        &arguments, result);
  }
  m_notifying = false;
}
