// Command text for a document's command runner, which only the desktop family has.
#include "cadapi/editor/QyApDocManagerImp.h"

#include "base/core/KvDebug.h"
#include "base/core/KvError.h"
#include "cadapi/editor/CCmdRun.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/editor/KvQuickCommand.h"
#include "cadapi/editor/KvViewArx.h"
#include "cadapi/editor/QyEdCommandStack.h"
#include "cadapi/editor/QyEditor.h"
#include "cadapi/runtime/ArxData.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "kernel/core/KvKernel.h"
#include "kernel/desktop/KvControlRelease.h"
#include "platform/ui/WinMessage.h"

namespace {

KvDocArx* ActiveArxDoc() { return dynamic_cast<KvDocArx*>(Kv::ActiveDoc()); }

// The library's document of an API document: the live one it answers for.
KvDocArx* ArxDocOf(QyApDocument* document) {
  for (KvDocArx* live : KvDocArx::AllDocuments()) {
    if (live->QyApDoc() == document) return live;
  }
  return nullptr;
}

}  // namespace

Qycore::ErrorStatus QyApDocManagerImp::sendStringToExecute(QyApDocument* document,
                                                           const TCHAR* text, bool activate,
                                                           bool wrapUpInactiveDoc, bool echo,
                                                           resbuf* arguments, bool direct,
                                                           bool timed) {
  if (document != nullptr) {
    KvDocArx* target = ArxDocOf(document);
    if (target == nullptr) {
      Kv::qyutRelRb(arguments);
      return kNoDocument;
    }
    return sendStringToExecute(target, text, activate, wrapUpInactiveDoc, echo, arguments, direct,
                               timed);
  }
  return sendStringToExecute(static_cast<KvDocArx*>(nullptr), text, activate, wrapUpInactiveDoc,
                             echo, arguments, direct, timed);
}

Qycore::ErrorStatus QyApDocManagerImp::sendStringToExecute(KvDocArx* document, const TCHAR* text,
                                                           bool, bool, bool echo, resbuf* arguments,
                                                           bool direct, bool timed) {
  Kv::ErrObj().Clear();
  if (document == nullptr) document = ActiveArxDoc();
  if (document == nullptr) {
    Kv::qyutRelRb(arguments);
    return kNoDocument;
  }
  if (document->IsFastExit()) {
    Kv::qyutRelRb(arguments);
    return kRefused;
  }
  if (document->IsKvDrawXIniting()) {
    Kv::qyutRelRb(arguments);
    KV_DEBUG_BEGIN_HERE();
    Kv::BugObj().OutInfoEndNoFormat(L"IsKvDrawXIniting sendStringToExecute error");
    Kv::ErrObj().Set2(L"控件还没有初始化完成,不能执行命令");
    return kRefused;
  }
  CString line = text != nullptr ? text : _T("");
  line.Trim(_T(" "));
  if (timed) {
    // The view runs it after its command time, through this manager again; a view without its
    // window has no timer to run it (the arguments are freed then).
    return document->GetViewArx()->DoTimeCommand(line, arguments) ? Qycore::eOk : kRefused;
  }
  if (!direct && document->IsRunningCommand()) {
    // The running command ends through its own Esc handling when its cycle next reads; the
    // new text waits in the runner's queue meanwhile. Before the view has its window the keys
    // go to the thread's queue, where the running cycle reads them as its own.
    PostMessage(document->GetViewWindow(), WM_KEYDOWN, VK_ESCAPE, 0);
    PostMessage(document->GetViewWindow(), WM_KEYUP, VK_ESCAPE, 0);
    document->SetCancelledForNewCommand(true);
  }
  // Only the newest entry is compared, so A, B, A makes three entries.
  auto sameAsNewest = [this](const CString& candidate) {
    return !m_recent.empty() && m_recent.front().CompareNoCase(candidate.GetString()) == 0;
  };
  bool candidate = !sameAsNewest(line);
  if (arguments == nullptr && !direct && candidate) {
    QyEdCommandStack* stack = Kv::qyedRegCmds();
    CString upper = line;
    upper.MakeUpper();
    const QyEdCommand* command =
        stack != nullptr ? stack->lookupGlobalCmd(upper.GetString()) : nullptr;
    if (command == nullptr) {
      const CString alias = KvQuickCommand::Get().GetCommand(upper);
      if (!alias.IsEmpty()) {
        command = stack != nullptr ? stack->lookupGlobalCmd(alias.GetString()) : nullptr;
        if (!ArxData::Get().showShortcutCommandString) {
          document->GetCmdFace()->AcutPrintf(_T("%s\n"), upper);
          echo = false;
        }
        if (command != nullptr) {
          if (sameAsNewest(alias)) candidate = false;
          line = alias;
        }
      }
    }
    // Commands that take argument lists or never echo are run by code, not typed.
    if (command == nullptr || (command->commandFlags() & (0x10000000 | 0x4000000)) != 0)
      candidate = false;
    if (candidate) m_recent.push_front(line);
  }
  if (m_recent.size() > kMaxRecentTexts) m_recent.pop_back();
  const int taken = document->GetCmdRunObject()->RunCmd(line, echo, arguments, direct);
  if (document->IsFastExit()) {
    // The command asked for the control to go: the host releases it, and the document with it.
    KvT::FreeOcx(document);
    return kRanAndFreed;
  }
  return taken ? Qycore::eOk : kRefused;
}
