#include "cadapi/editor/CCmdRun.h"

#include <algorithm>
#include <cstdarg>

#include "cadapi/editor/KvDocArx.h"
#include "cadapi/editor/KvQuickCommand.h"
#include "cadapi/editor/QyApDocManagerImp.h"
#include "cadapi/editor/QyEditor.h"
#include "cadapi/database/KvUndo.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/runtime/ArxData.h"
#include "cadapi/runtime/IKvArx.h"
#include "cadapi/runtime/KvIdList.h"
#include "cadapi/runtime/KvServices.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "kernel/core/KvKernel.h"
#include "kernel/core/KvSystemEventManager.h"
#include "kernel/desktop/KvLanguage.h"
#include "kernel/desktop/CTempMessageCommandManager.h"
#include "kernel/desktop/KvMessageCycle.h"
#include "kernel/display/KvDisplay.h"
#include "platform/win/Debug.h"

namespace {

KvStartCommandFunction g_startFilter = nullptr;

CString Upper(const CString& text) {
  CString s = text;
  s.MakeUpper();
  return s;
}

QyEditorImp* Editor() { return QyEditorImp::cast(Kv::qyedEditor()); }

KvStringA Narrow(const CString& text) {
  const CStringA narrow(text);
  return KvStringA(narrow.GetString());
}

CString Text(const char* key, const wchar_t* defaultText) {
  return Kv::GetLanguageString(key, defaultText);
}

// A command changes entities wherever it was started from (a menu, a queued text, a palette),
// and their units in the display change with them; only the view's own cycles paint as they
// go. Once the command has ended, a view whose picture no longer shows its display is
// painted again.
void RepaintWhenStale(KvDocArx* doc) {
  // A command may have closed its own drawing.
  const auto& live = KvDocArx::AllDocuments();
  if (std::find(live.begin(), live.end(), doc) == live.end()) return;
  if (doc->IsFastExit() || KvSystemEventManager::IsSuddenExitApping() ||
      KvSystemEventManager::IsSystemDestroying())
    return;
  void* display = doc->DisplayHandle();
  if (display != nullptr && KvDisplay::IsAllBuferInvalid(display)) doc->RedrawView();
}

}  // namespace

CCmdRun::~CCmdRun() {
  for (Request& r : m_queue) Kv::qyutRelRb(r.arguments);
}

void CCmdRun::Print(const CString& text) { m_document->GetCmdFace()->AcutPrintfNoFormat(text); }

void CCmdRun::PrintPrompt() {
  m_document->GetCmdFace()->AcutPrintf(L"\n%s:", Text("ID_COMLINE_COMTIP", L"命令"));
}

int CCmdRun::RunCmd(const CString& text, bool echo, resbuf* arguments, bool direct) {
  return CCmdRunManager::Get().Dispatch(this, text, echo, arguments, direct);
}

void CCmdRun::ExitAllCmd() {
  if (m_document->IsRunningCommand()) m_document->SetIsMustEndCommand(true);
  Kv::MessageCycleManager()->SetExitMessageCycleFlag();
  Kv::GetDocTempMessageCommandManager(m_document)->EndCmd();
}

void CCmdRun::ImpRunOpt(const CString& text, bool echo, resbuf* arguments) {
  KvDocArx* doc = m_document;
  if (doc->IsMustEndCommand()) {
    Kv::qyutRelRb(arguments);
    return;
  }
  KvMessageCycleManager* cycles = Kv::MessageCycleManager();
  if (!doc->IsRunningCommand() && cycles->GetCurrentMessageCycle() &&
      cycles->GetCurrentMessageCycle()->Kind() == 0) {
    // A view tool's cycle is running: it ends, and the request with it.
    cycles->SetExitMessageCycleFlag();
    Kv::qyutRelRb(arguments);
    return;
  }
  Kv::SetActiveDoc(doc);
  if (text.IsEmpty()) {
    PrintPrompt();
    Kv::qyutRelRb(arguments);
    return;
  }
  if (echo) {
    QyEdCommandStack* stack = Kv::qyedRegCmds();
    const QyEdCommand* command = stack ? stack->lookupGlobalCmd(text.GetString()) : nullptr;
    if (command && (command->commandFlags() & 0x10000000)) echo = false;
  }
  m_queue.push_back(Request{text, echo, arguments});
  if (doc->IsRunningCommand()) {
    doc->SetIsMustEndCommand(false);
    return;
  }
  {
    KvCommandRunLock lock(doc);
    while (!m_queue.empty() && !doc->IsMustEndCommand()) {
      Request request = m_queue.front();
      m_queue.pop_front();
      if (request.echo) doc->GetCmdFace()->AcutPrintf(L"%s\n", request.text);
      ImpRunOptHelper(request.text, request.arguments);
      if (doc->IsMustEndCommand()) {
        const CString cancel = Text("ID_CANCLE_COMMANDTIP", L"%s *取消*\n");
        doc->GetCmdFace()->AcutPrintf(cancel.GetString(), request.text);
        while (!m_queue.empty()) {
          Request dropped = m_queue.front();
          m_queue.pop_front();
          doc->GetCmdFace()->AcutPrintf(cancel.GetString(), dropped.text);
          Kv::qyutRelRb(dropped.arguments);
        }
        PrintPrompt();
      }
    }
  }
  doc->SetIsMustEndCommand(false);
}

int CCmdRun::ImpRunOptHelper(const CString& text, resbuf* arguments) {
  KvDocArx* doc = m_document;
  QyEdCommandStack* stack = Kv::qyedRegCmds();
  const CString upper = Upper(text);
  const QyEdCommand* command = stack ? stack->lookupGlobalCmd(upper.GetString()) : nullptr;
  if (!command && stack) {
    const CString target = KvQuickCommand::Get().Translate(upper);
    if (!target.IsEmpty()) {
      command = stack->lookupGlobalCmd(target.GetString());
      if (command) doc->GetCmdFace()->AcutPrintf(L"%s \n", target);
    }
  }
  QyEditorImp* editor = Editor();
  if (!command) {
    if (editor) editor->FireUnknownCommand(text.GetString(), nullptr);
    // The language text is the format; the command text only its argument.
    const CString unknown = Text("ID_NOFIND_COMMANDTIP", L"未知命令\"%s\"。\n命令:");
    doc->GetCmdFace()->AcutPrintf(unknown.GetString(), upper);
    Kv::qyutRelRb(arguments);
    return 0;
  }
  m_autoRestore = true;
  const int32_t flags = command->commandFlags();
  // A command boundary on the undo list of the document's database, so that an undo takes
  // back the whole command; commands flagged 0x1000000 leave none.
  if (!(flags & 0x1000000)) {
    QyDbDatabase* database = KvServices::ActiveDocument().workingDatabase();
    if (KvUndo* undo = database ? database->imp()->UndoController() : nullptr)
      undo->InCmdFlag(text.GetString(), 0);
  }
  // Only a run without arguments of a command not flagged 0x4000000 is recorded (becomes the
  // command an empty Enter repeats and enters the history), unless the command asks to be
  // recorded always.
  if ((flags & 0x10000000) || (!arguments && !(flags & 0x4000000))) {
    m_previous = upper;
    m_position = 0;
    m_browsing = false;
    CString entry = text;
    for (auto it = m_history.begin(); it != m_history.end(); ++it) {
      if (it->CompareNoCase(text.GetString()) == 0) {
        entry = *it;
        m_history.erase(it);
        break;
      }
    }
    m_history.push_front(entry);
  }
  {
    QyEdCommandStackImpSetCommandParam params(stack, arguments, text);
    const KvStringA name = Narrow(text);
    Kv::SystemEventManager().FireStartRunCommand(doc, name, command);
    if (editor) editor->FireCommandWillStart(text.GetString());
    stack->MoveEntityLists();
    Kv::qyutRelRb(stack->imp()->returnArgs);
    stack->imp()->returnArgs = nullptr;
    // What the resting cursor highlighted belongs to the idle view, not to the command.
    if (ArxData::Get().dynamicHighlight) doc->clearDynamicHighlight();
    // A command may show the command window; it is put back as it was afterwards.
    IKvArx* host = ArxData::Get().arxCallback;
    const bool askHost = host && ArxData::Get().autoShowCommandWindows;
    const bool commandWindowShown = askHost && host->IsCommandWindowShown(doc);
    {
      KvCommandRunNameLock nameLock(doc, text);
      if (!g_startFilter || g_startFilter(text.GetString(), command->exData())) {
        if (QyRxFunctionPtr function = command->functionAddr()) function();
      }
      if (askHost) host->ShowCommandWindow(doc, commandWindowShown);
      if (editor) editor->FireCommandEnded(text.GetString());
      if (KvSystemEventManager::IsSuddenExitApping() || KvSystemEventManager::IsSystemDestroying())
        OutputDebugStringW(L"KVError: No FireEndRunCommand");
      else
        Kv::SystemEventManager().FireEndRunCommand(doc, name, command);
    }
  }
  RepaintWhenStale(doc);
  return 1;
}

bool CCmdRun::MoveUpKey() {
  if (!m_browsing) {
    m_browsing = true;
    return true;
  }
  ++m_position;
  if (m_position >= static_cast<int32_t>(m_history.size())) m_position = 0;
  return true;
}

bool CCmdRun::MoveDownKey() {
  if (!m_browsing) return false;
  --m_position;
  if (m_position < 0) m_position = static_cast<int32_t>(m_history.size()) - 1;
  return true;
}

CString CCmdRun::GetListCommad() const {
  if (m_position < 0 || m_position >= static_cast<int32_t>(m_history.size())) return CString();
  auto it = m_history.begin();
  std::advance(it, m_position);
  return *it;
}

CCmdRunManager& CCmdRunManager::Get() {
  static CCmdRunManager* manager = new CCmdRunManager();  // lives to the end of the process
  return *manager;
}

CCmdRunManager::CCmdRunManager() { Kv::SystemEventManager().RegisterReactor(this); }

CCmdRunManager::~CCmdRunManager() {
  Kv::qyutRelRb(m_pendingArguments);
  Kv::qyutRelRb(m_scripted);
}

void CCmdRunManager::SetScriptedInput(resbuf* list, resbuf* cursor) {
  if (m_scripted != list) Kv::qyutRelRb(m_scripted);
  m_scripted = list;
  m_scriptedCursor = cursor;
}

void CCmdRunManager::ClearScriptedInput() { SetScriptedInput(nullptr, nullptr); }

int CCmdRunManager::Dispatch(CCmdRun* runner, const CString& text, bool echo, resbuf* arguments,
                             bool direct) {
  if (m_suddenExit) {
    Kv::qyutRelRb(arguments);
    return 0;
  }
  if (direct) {
    QyEdCommandStack* stack = Kv::qyedRegCmds();
    const CString upper = Upper(text);
    const QyEdCommand* command = stack ? stack->lookupGlobalCmd(upper.GetString()) : nullptr;
    if (!command && stack) {
      const CString target = KvQuickCommand::Get().Translate(upper);
      if (!target.IsEmpty()) command = stack->lookupGlobalCmd(target.GetString());
    }
    if (!command) {
      Kv::qyutRelRb(arguments);
      return 0;
    }
    // Called from an idle document, it is a command of its own and starts without a previous
    // point; inside a running command it leaves that command's points alone.
    KvDocArx* doc = runner->Document();
    const bool idle = !doc->IsRunningCommand();
    if (idle) doc->SetPointStatus(doc->GetPointStatus() | 0x1 | 0x8);
    {
      QyEdCommandStackImpSetCommandFunParam params(stack, arguments);
      stack->MoveEntityLists();
      Kv::qyutRelRb(stack->imp()->returnArgs);
      stack->imp()->returnArgs = nullptr;
      if (QyRxFunctionPtr function = command->functionAddr()) function();
    }
    // Inside a running command the command's own end paints.
    if (idle) RepaintWhenStale(doc);
    return 1;
  }
  if (m_running == runner) {
    runner->ImpRunOpt(text, echo, arguments);
    return 1;
  }
  if (m_running) {
    m_running->ExitAllCmd();
    Kv::qyutRelRb(m_pendingArguments);
    m_pending = runner;
    m_pendingText = text;
    m_pendingEcho = echo ? 1 : 0;
    m_pendingArguments = arguments;
    return 1;
  }
  Kv::qyutRelRb(m_pendingArguments);
  m_pending = runner;
  m_pendingText = text;
  m_pendingEcho = echo ? 1 : 0;
  m_pendingArguments = arguments;
  while (m_pending && !m_pendingText.IsEmpty()) {
    CCmdRun* next = m_pending;
    m_running = next;
    m_pending = nullptr;
    const CString nextText = m_pendingText;
    m_pendingText.Empty();
    resbuf* nextArguments = m_pendingArguments;
    m_pendingArguments = nullptr;
    next->ImpRunOpt(nextText, m_pendingEcho != 0, nextArguments);
    if (next->Document()->IsFastExit()) break;
  }
  m_pendingText.Empty();
  m_pending = nullptr;
  Kv::qyutRelRb(m_pendingArguments);
  m_pendingArguments = nullptr;
  m_pendingEcho = 0;
  m_running = nullptr;
  return 1;
}

void CCmdRunManager::SystemSuddenExitInMessageCycle() {
  m_suddenExit = 1;
  if (m_running) m_running->ExitAllCmd();
  m_pending = nullptr;
  Kv::MessageCycleManager()->SetExitMessageCycleFlag();
}

namespace Kv {

void SetKvStartCommandFunction(KvStartCommandFunction filter) { g_startFilter = filter; }

int IsRuningCommand() {
  CCmdRun* running = CCmdRunManager::Get().RunningRunner();
  return running && running->Document()->IsRunningCommand() ? 1 : 0;
}

int qyedCommand(resbuf*& list) {
  resbuf* owned = list;
  list = nullptr;
  if (owned == nullptr) return 5014;
  if (Kv::DXFToType(owned->restype) != KvRb::kString || owned->resval.rstring == nullptr ||
      owned->resval.rstring[0] == 0) {
    Kv::qyutRelRb(owned);
    return 5014;
  }
  auto* doc = dynamic_cast<KvDocArx*>(Kv::ActiveDoc());
  if (!doc) {
    Kv::qyutRelRb(owned);
    return KvRb::kError;
  }
  CCmdRunManager& manager = CCmdRunManager::Get();
  manager.SetScriptedInput(owned, owned->rbnext);
  const CString name(owned->resval.rstring);
  // Direct: the command runs now, also inside a running command, and has ended on return.
  const int status = QyApDocManagerImp::Get().sendStringToExecute(doc, name.GetString(), true,
                                                                  false, false, nullptr, true);
  // A drag that could not use the list has dropped it already; otherwise it goes now.
  manager.ClearScriptedInput();
  return status == 0 ? KvRb::kNormal : KvRb::kError;
}

int qyedCommand(resbuf*&& list) {
  resbuf* owned = list;
  return qyedCommand(owned);
}

int qyedCommand(int code, ...) {
  va_list cursor;
  va_start(cursor, code);
  resbuf* list = Kv::qyutBuildListImp(code, cursor);
  va_end(cursor);
  return qyedCommand(list);
}

}  // namespace Kv
