// The command machinery, the system's event reactors and undo through the static face.
#include "cadapi/database/KvArxOptions.h"
#include "cadapi/database/KvUndo.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/editor/CCmdRun.h"
#include "cadapi/editor/QyApDocManagerImp.h"
#include "cadapi/editor/QyEdCommandStack.h"
#include "cadapi/editor/QyEditor.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDlgObjectAlloc.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/core/CKvDrawSystemEventManager.h"
#include "drawcore/core/IKvDrawCustomEventBase.h"
#include "drawcore/core/KvDrawData.h"
#include "kernel/core/KvKernel.h"

namespace {

// The run status that hands the command line's keys to the message manager first.
constexpr int32_t kRunStatusCommandMessages = 2;

COcxDlg* OrCurrent(COcxDlg* control) {
  return control != nullptr ? control : KvDraw::GetCurOcxHandle();
}

KvUndo* UndoOf(COcxDlg* control) {
  control = OrCurrent(control);
  if (control == nullptr || control->GetDocument() == nullptr) return nullptr;
  QyDbDatabase* database = control->GetDocument()->GetDatabase();
  return database != nullptr ? database->imp()->UndoController() : nullptr;
}

}  // namespace

bool KvDraw::AddCommand(const wchar_t* group, const wchar_t* globalName, const wchar_t* localName,
                        int /*unused*/, void (*callback)()) {
  QyEdCommandStack* stack = Kv::qyedRegCmds();
  if (stack == nullptr) return false;
  return stack->addCommand(group, globalName, localName, 1, callback) == Qycore::eOk;
}

bool KvDraw::SendStringToExecute(COcxDlg* control, const wchar_t* text, bool activate,
                                 bool wrapUpInactiveDoc, bool echo, resbuf* arguments, bool direct,
                                 bool timed) {
  control = OrCurrent(control);
  if (control == nullptr || control->GetDocument() == nullptr) return false;
  return QyApDocManagerImp::Get().sendStringToExecute(control->GetDocument(), text, activate,
                                                      wrapUpInactiveDoc, echo, arguments, direct,
                                                      timed) == Qycore::eOk;
}

void KvDraw::StopAllCommand() {
  for (COcxDlg* control : COcxDlgObjectAlloc::Get().Controls()) {
    COcxDoc* document = control->GetDocument();
    if (document != nullptr && document->GetCmdRunObject() != nullptr)
      document->GetCmdRunObject()->ExitAllCmd();
  }
}

int KvDraw::IsRuningCommand(CString* name) {
  for (COcxDlg* control : COcxDlgObjectAlloc::Get().Controls()) {
    COcxDoc* document = control->GetDocument();
    if (document == nullptr || !document->IsRunningCommand()) continue;
    if (name != nullptr) *name = document->GetRunningCommandName();
    return 1;
  }
  return 0;
}

void KvDraw::SetRunStatus(RunStatus status) {
  Kv::SetRunStatus(static_cast<Kv::RunStatus>(status));
  if (static_cast<int32_t>(status) == kRunStatusCommandMessages)
    KvDrawData::Get().commandMessageModify = 1;
}

KvDraw::RunStatus KvDraw::GetRunStatus() {
  return static_cast<RunStatus>(static_cast<int32_t>(Kv::GetRunStatus()));
}

void KvDraw::DisableExitProcess(bool disable) { KvDrawData::Get().disableExitProcess = disable; }

void KvDraw::RegistSystemEventReactor(CKvDrawSystemEventReactor* reactor) {
  if (reactor != nullptr) CKvDrawSystemEventManager::Get().RegisterReactor(reactor);
}

void KvDraw::UnRegistSystemEventReactor(CKvDrawSystemEventReactor* reactor) {
  CKvDrawSystemEventManager::Get().RemoveReactor(reactor);
}

bool KvDraw::FireCustomEventToKvDrawX(COcxDlg* control, const CString& name, KvResbuf* arguments,
                                      CString& reply) {
  IKvDrawCustomEventBase* listener = KvDrawData::Get().customEventSink;
  if (listener == nullptr) return false;
  return listener->OnCustomEvent(control, name, arguments, reply);
}

bool KvDraw::EnableUndo(bool enable) {
  const bool previous = Kv::IsEnableUndo();
  Kv::SetIsEnableUndo(enable);
  return previous;
}

void KvDraw::ClearUndoData(COcxDlg* control) {
  if (KvUndo* undo = UndoOf(control)) undo->Clear();
}

void KvDraw::UndoMark(COcxDlg* control) {
  if (KvUndo* undo = UndoOf(control)) undo->UndoMark();
}

void KvDraw::UndoBack(COcxDlg* control) {
  if (KvUndo* undo = UndoOf(control)) undo->UndoBack();
}

bool KvDraw::HasUndo(COcxDlg* control) {
  return control != nullptr && control->GetDocument() != nullptr &&
         !control->GetDocument()->UndoDataIsEmpty();
}

bool KvDraw::HasRedo(COcxDlg* control) {
  return control != nullptr && control->GetDocument() != nullptr &&
         !control->GetDocument()->RedoDataIsEmpty();
}

bool KvDraw::EnableClipboard(bool enable) {
  const bool previous = KvDrawData::Get().clipboard;
  KvDrawData::Get().clipboard = enable;
  return previous;
}
