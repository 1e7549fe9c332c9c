#include "drawcore/control/COcxDoc.h"

#include "drawcore/control/COcxDlg.h"
#include "kernel/desktop/KvKernelOptions.h"
#include "platform/ui/WinMessage.h"

COcxDoc::COcxDoc(COcxDlg* owner) : m_owner(owner) {
  m_cursors.defaultCursor = Kv::GetDefaultCursor();
  m_cursors.currentCursor = m_cursors.defaultCursor;
}

HWND COcxDoc::GetOcxWnd() const { return m_owner ? m_owner->GetSafeHwnd() : nullptr; }

HCURSOR COcxDoc::GetCursorOf(KvDocBase* document) {
  auto* doc = dynamic_cast<COcxDoc*>(document);
  return doc != nullptr ? doc->m_cursors.currentCursor : nullptr;
}

HCURSOR COcxDoc::SetCursorOf(KvDocBase* document, HCURSOR cursor) {
  auto* doc = dynamic_cast<COcxDoc*>(document);
  if (doc == nullptr) return nullptr;
  ViewCursorManager& cursors = doc->m_cursors;
  cursors.currentCursor = cursor != nullptr ? cursor : cursors.defaultCursor;
  return ::SetCursor(cursors.currentCursor);
}

bool COcxDoc::ReleaseCursorOf(KvDocBase* document) {
  auto* doc = dynamic_cast<COcxDoc*>(document);
  if (doc == nullptr) return false;
  ViewCursorManager& cursors = doc->m_cursors;
  if (cursors.currentCursor != cursors.defaultCursor) return false;
  cursors.currentCursor = nullptr;
  ::SetCursor(nullptr);
  return true;
}
