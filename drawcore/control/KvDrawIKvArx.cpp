#include "drawcore/control/KvDrawIKvArx.h"

#include "cadapi/runtime/KvResbuf.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/core/IKvDrawCustomEventBase.h"
#include "drawcore/core/KvDrawData.h"

bool KvDrawIKvArx::IsSelectLockLayer() { return KvDrawData::Get().selectLockLayer; }

void KvDrawIKvArx::FireCustomEvent(KvDocBase* document, LPCTSTR name, const resbuf* arguments,
                                   LPCTSTR result) {
  IKvDrawCustomEventBase* listener = KvDrawData::Get().customEventSink;
  auto* control = dynamic_cast<COcxDoc*>(document);
  if (listener == nullptr || control == nullptr) return;
  // The listener gets a list of its own: the caller keeps its chain.
  KvResbuf list;
  list.Init(Kv::DuplicateResBuf(arguments));
  CString text(result != nullptr ? result : _T(""));
  listener->OnCustomEvent(control->GetOcxDlg(), CString(name != nullptr ? name : _T("")), &list,
                          text);
}

bool KvDrawIKvArx::IsPanRunning() { return KvDrawData::Get().panRunning; }

HCURSOR KvDrawIKvArx::GetCursor(KvDocBase* document) { return COcxDoc::GetCursorOf(document); }

HCURSOR KvDrawIKvArx::SetCursor(KvDocBase* document, HCURSOR cursor) {
  return COcxDoc::SetCursorOf(document, cursor);
}

bool KvDrawIKvArx::ReleaseCursor(KvDocBase* document) { return COcxDoc::ReleaseCursorOf(document); }

void KvDrawIKvArx::SetPopMenuCommandHandlers(KvDocBase* document, IKvPopMenuBarCustom* items,
                                             IKvRightKeyOsmodeSetPopMenu* osnap) {
  auto* doc = dynamic_cast<COcxDoc*>(document);
  if (doc != nullptr && doc->GetOcxDlg() != nullptr)
    doc->GetOcxDlg()->SetPopMenuCommandHandlers(items, osnap);
}

int KvDrawIKvArx::ClearPopMenuCommandHandlers(KvDocBase* document) {
  auto* doc = dynamic_cast<COcxDoc*>(document);
  if (doc == nullptr || doc->GetOcxDlg() == nullptr) return 0;
  doc->GetOcxDlg()->SetPopMenuCommandHandlers(nullptr, nullptr);
  return 1;
}
