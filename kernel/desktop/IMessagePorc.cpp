#include "kernel/desktop/IMessagePorc.h"

#include "kernel/desktop/CCmdFace.h"

BOOL IMessagePorc::OnViewMsg(const MSG&) { return FALSE; }

BOOL IMessagePorc::OnCmdEditMsg(const MSG& msg) {
  if (msg.message != WM_CHAR) return FALSE;
  CCmdFace* face = Kv::GetDocCmdFace(m_document);
  if (face == nullptr) return FALSE;
  face->TypeChar(static_cast<wchar_t>(msg.wParam));
  return TRUE;
}
