#include "drawcore/control/COcxDoc.h"

#include "drawcore/control/COcxDlg.h"
#include "drawcore/core/KvDrawData.h"
#include "drawcore/output/KvDrawAnimationData.h"
#include "drawcore/ui/CStatusBarInformationManager.h"
#include "kernel/desktop/KvDocInteriorEvent.h"
#include "kernel/desktop/KvLoadDwg.h"
#include "kernel/desktop/KvKernelOptions.h"
#include "kernel/desktop/KvMessageManager.h"
#include "platform/ui/WinMessage.h"

COcxDoc::COcxDoc(COcxDlg* owner)
    : m_owner(owner),
      m_cursors(std::make_unique<ViewCursorManager>(this)),
      m_grid(std::make_unique<KvGridDraw>(this)),
      m_gridDatabase(DataBase()),
      m_layouts(std::make_unique<CLayoutControl>(this)),
      m_animation(std::make_unique<KvDrawAnimationData>(
          this, [owner]() -> HWND { return owner != nullptr ? owner->GetSafeHwnd() : nullptr; })) {
  Kv::GetDocMessageManager(this)->RegistIntelliCmd(m_cursors.get());
  Kv::AddDocInteriorEventReactor(this, m_cursors.get());
  // New documents start from the control library's defaults.
  m_settings.maxGridNum = KvDrawData::Get().maxGridNum;
  if (m_gridDatabase != nullptr) m_gridDatabase->addReactor(m_grid.get());
  m_statusInformation = std::make_unique<CStatusBarInformationManager>(this, owner);
  m_statusInformation->Attach();
}

// The manager takes itself off the message manager's lists as it goes. A load still running
// would read into, and draw for, a document that is gone: it stops and goes first.
COcxDoc::~COcxDoc() {
  // The animation shows its sources again while the drawing is still there.
  m_animation.reset();
  m_statusInformation.reset();
  KvLoadDwgDirector::Release(this);
  if (m_gridDatabase != nullptr) m_gridDatabase->removeReactor(m_grid.get());
  Kv::RemoveDocInteriorEventReactor(this, m_cursors.get());
}

HWND COcxDoc::GetOcxWnd() const { return m_owner ? m_owner->GetSafeHwnd() : nullptr; }

HCURSOR COcxDoc::GetCursorOf(KvDocBase* document) {
  auto* doc = dynamic_cast<COcxDoc*>(document);
  return doc != nullptr ? doc->m_cursors->CurrentCursor() : nullptr;
}

HCURSOR COcxDoc::SetCursorOf(KvDocBase* document, HCURSOR cursor) {
  auto* doc = dynamic_cast<COcxDoc*>(document);
  if (doc == nullptr) return nullptr;
  ViewCursorManager& cursors = *doc->m_cursors;
  cursors.SetCurrentCursor(cursor != nullptr ? cursor : cursors.DefaultCursor());
  const HCURSOR shown = ::GetCursor();
  // The view shows it too whenever the mouse moves over it.
  doc->SetCursor(cursors.CurrentCursor());
  ::SetCursor(cursors.CurrentCursor());
  return shown;
}

bool COcxDoc::ReleaseCursorOf(KvDocBase* document) {
  auto* doc = dynamic_cast<COcxDoc*>(document);
  if (doc == nullptr) return false;
  ViewCursorManager& cursors = *doc->m_cursors;
  if (cursors.CurrentCursor() != cursors.DefaultCursor()) return false;
  cursors.SetCurrentCursor(nullptr);
  ::SetCursor(nullptr);
  return true;
}
