#include "drawcore/commands/IntelliHotKey.h"

#include "cadapi/editor/KvDocArx.h"
#include "cadapi/editor/QyApDocManager.h"
#include "platform/ui/WinMessage.h"

BOOL IntelliHotKey::OnCmdEditMsg(const MSG& msg) {
  // Only the press counts: its character and its release are the command line's.
  if (msg.message != WM_KEYDOWN || msg.wParam != static_cast<WPARAM>(VK_DELETE)) return FALSE;
  auto* document = dynamic_cast<KvDocArx*>(GetDocument());
  if (!m_deleteKeyEnabled || document == nullptr || document->IsRunningCommand()) return FALSE;
  QyApDocManager* manager = Kv::qyDocManager();
  if (manager == nullptr) return FALSE;
  // Not echoed: the key is no command the user typed.
  manager->sendStringToExecute(document->QyApDoc(), kDeleteCommand, true, false, false);
  return TRUE;
}
