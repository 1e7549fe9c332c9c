/*
 * Turns key presses on an idle document's command line into submitted commands or recalled
 * history. OnCmdEditMsg first drops a character left over from a handled key, then offers the
 * message to the base class, and only then looks at key presses. SendLine and ShowHistoryEntry do
 * the work and both rely on the document's command face and runner.
 */
#include "cadapi/editor/QyWaitMsgProcStrategy.h"

#include "cadapi/editor/CCmdRun.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/editor/QyApDocManagerImp.h"
#include "cadapi/runtime/ArxData.h"
#include "cadapi/runtime/IKvArx.h"
#include "cadapi/runtime/KvResbuf.h"
#include "kernel/desktop/KvLanguage.h"

QyWaitMsgProcStrategy::QyWaitMsgProcStrategy(KvDocArx* document)
    : IMessagePorc(document), m_document(document) {}

BOOL QyWaitMsgProcStrategy::OnCmdEditMsg(const MSG& msg) {
  // The mark lasts for one character: it is cleared even when the character differs, so a later
  // Enter or Space is not lost.
  if (msg.message == WM_CHAR && m_swallowChar != 0) {
    const bool swallow = msg.wParam == m_swallowChar;
    m_swallowChar = 0;
    if (swallow) return TRUE;
  }
  if (const BOOL handled = IMessagePorc::OnCmdEditMsg(msg)) return handled;
  if (msg.message != WM_KEYDOWN) return FALSE;
  CCmdRun* runner = m_document->GetCmdRunObject();
  switch (msg.wParam) {
    case VK_RETURN:
    case VK_SPACE:
      // With the setting off the key stays unhandled and no mark is set, so its character still
      // arrives.
      if (!ArxData::Get().enterRunPreCmd) return FALSE;
      // The key's own character would land on the emptied line.
      m_swallowChar = msg.wParam == VK_RETURN ? L'\r' : L' ';
      return SendLine();
    case VK_ESCAPE: {
      const CString cancel = Kv::GetLanguageString("ID_CANCLE_COMMANDTIP2", L" *取消*\n命令:");
      m_document->GetCmdFace()->AcutPrintfNoFormat(cancel);
      return FALSE;  // the kernel may act on the key as well
    }
    case VK_UP:
      runner->MoveUpKey();
      return ShowHistoryEntry();
    case VK_DOWN:
      if (!runner->MoveDownKey()) return FALSE;
      return ShowHistoryEntry();
    default:
      return FALSE;
  }
}

BOOL QyWaitMsgProcStrategy::SendLine() {
  CCmdFace* face = m_document->GetCmdFace();
  CString line = face->GetCmdText();
  // Only a wholly empty line repeats the previous command; blanks alone count as text here and are
  // trimmed afterwards.
  if (line.IsEmpty()) line = m_document->GetCmdRunObject()->GetPrvCmd();
  face->SetCmdText(CString());
  line.TrimLeft(_T(" "));
  if (IKvArx* host = ArxData::Get().arxCallback) {
    KvResbuf list;
    list.AddString(line.GetString(), 1000);
    resbuf* chain = list.GetResbuf();
    host->FireCustomEvent(m_document, _T("Kv_CommandLineString"), chain, _T(""));
    // The chain is released as soon as the event returns, so a listener that needs the text later
    // must copy it.
    Kv::qyutRelRb(chain);
  }
  QyApDocManagerImp::Get().sendStringToExecute(m_document, line.GetString(), true, false, true,
                                               nullptr, false, false);
  return TRUE;
}

BOOL QyWaitMsgProcStrategy::ShowHistoryEntry() {
  const CString entry = m_document->GetCmdRunObject()->GetListCommad();
  if (entry.IsEmpty()) return FALSE;
  // The observers hear of the entry also when it is already on the line.
  CCmdFace* face = m_document->GetCmdFace();
  if (face->GetCmdText() == entry)
    face->NotifyTextChanged();
  else
    face->SetCmdText(entry);
  return TRUE;
}
