#include "drawcore/control/KvDrawIKvArx.h"

#include "cadapi/editor/KvDocArx.h"
#include "cadapi/runtime/KvResbuf.h"
#include "drawcore/commands/CCmdChildDlg.h"
#include "drawcore/commands/IntelliCmdDocData.h"
#include "drawcore/commands/IntelliCmdDocDataContainer.h"
#include "drawcore/commands/IntelliPanToolForLB.h"
#include "drawcore/commands/IntelliSelect.h"
#include "drawcore/commands/KvDrawCommandConventions.h"
#include "drawcore/commands/KvDrawEditCommands.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/core/IKvDrawCustomEventBase.h"
#include "drawcore/core/KvDrawData.h"
#include "drawcore/core/KvDrawServices.h"

bool KvDrawIKvArx::TextToCurves(const QyDbEntity* text, QyArray<void*>& curves) {
  return KvDraw::TextToCurves(text, curves);
}

QyDbObjectId KvDrawIKvArx::LoadLinetypeFromFile(QyDbObjectId& id, LPCTSTR name, LPCTSTR file,
                                                QyDbDatabase* database, bool replace) {
  id = KvDraw::LoadLinetypeFromFile(CString(file != nullptr ? file : _T("")),
                                    CString(name != nullptr ? name : _T("")), database, replace);
  return id;
}

bool KvDrawIKvArx::IsSelectLockLayer() { return KvDrawData::Get().selectLockLayer; }

bool KvDrawIKvArx::GetGroupSelection(const QyDbObjectId& id, QyDbDatabase* database,
                                     QyArray<QyDbObjectId>& ids) {
  std::vector<QyDbObjectId> members;
  if (!IntelliSelect::AddGroupMembers(id, database, members)) return false;
  for (const QyDbObjectId& member : members) ids.append(member);
  return true;
}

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

namespace {
COcxDlg* ControlOf(KvDocBase* document) {
  auto* doc = dynamic_cast<COcxDoc*>(document);
  return doc != nullptr ? doc->GetOcxDlg() : nullptr;
}
}  // namespace

int KvDrawIKvArx::ShowMessageBox(LPCTSTR text, UINT type, HWND parent) {
  return Kv::KvMessageBox(CString(text != nullptr ? text : _T("")), type, parent);
}

void KvDrawIKvArx::ShowCommandWindow(KvDocBase* document, bool show) {
  COcxDlg* control = ControlOf(document);
  if (control == nullptr || KvDrawData::Get().deskCommandWindow) return;
  control->ShowCommandWindow(show);
}

bool KvDrawIKvArx::IsCommandWindowShown(KvDocBase* document) {
  COcxDlg* control = ControlOf(document);
  if (control == nullptr || KvDrawData::Get().deskCommandWindow) return false;
  const CCmdChildDlg* line = control->CommandLine();
  return line != nullptr && line->IsShown() != 0;
}

bool KvDrawIKvArx::IsLeftButtonPan(KvDocBase* document) {
  auto* doc = dynamic_cast<KvDocArx*>(document);
  QyApDocument* apDocument = doc != nullptr ? doc->QyApDoc() : nullptr;
  IntelliCmdDocDataContainer& container = IntelliCmdDocDataContainer::Get();
  if (apDocument == nullptr || !container.hasData(apDocument)) return false;
  const IntelliCmdDocData* data = container.docData(apDocument);
  return data != nullptr && data->PanToolForLB() != nullptr && data->PanToolForLB()->IsEnabled();
}

int KvDrawIKvArx::DragGen(const int32_t name[2], LPCTSTR prompt, int cursor,
                          KvDragGenSampler sampler, QyGePoint3d& point) {
  return KvDrawEdit::DragMoveEntities(name, prompt, cursor, sampler, point);
}

bool KvDrawIKvArx::IsTwinkleEntity(const QyDbObjectId& id, KvDocBase* document) {
  return KvDrawServices::Flash().IsFlashing(document, id);
}
