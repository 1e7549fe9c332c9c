#include "kernel/desktop/IMessagePorc.h"

#include <algorithm>

#include "kernel/desktop/CCmdFace.h"

BOOL IMessagePorc::OnViewMsg(const MSG&) { return FALSE; }

BOOL IMessagePorc::OnCmdEditMsg(const MSG& msg) {
  if (msg.message != WM_CHAR) return FALSE;
  CCmdFace* face = Kv::GetDocCmdFace(m_document);
  if (face == nullptr) return FALSE;
  face->TypeChar(static_cast<wchar_t>(msg.wParam));
  return TRUE;
}

void IMessagePorc::RegistIntelliCmd(IIntelliCmd* handler) {
  if (handler && std::find(m_handlers.begin(), m_handlers.end(), handler) == m_handlers.end())
    m_handlers.push_back(handler);
}

void IMessagePorc::UnRegistIntelliCmd(IIntelliCmd* handler) { std::erase(m_handlers, handler); }
