/*
 * Shows one entity as XOR graphics over the view. ShowEntity prepares the graphics object and
 * stores the entity, RedrawEntity erases the old strokes, rebuilds them and draws, and HideEntity
 * erases and deletes the graphics. Erasing means drawing the same units a second time, so it has
 * to happen before they are cleared. The command registers for document and system events at its
 * begin and unregisters at its end and again on destruction. The entity is borrowed: nothing here
 * deletes it.
 */
#include "drawcore/commands/TempDynDisplayMessageCommand.h"

#include "cadapi/draw/EntityWorldDrawOption.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/editor/KvOsmodeObject.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "drawcore/commands/TempDynDisplayMessageCommandGraphData.h"
#include "kernel/core/KvKernel.h"
#include "kernel/core/KvSystemEventManager.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/view/KvViewData.h"
#include "platform/ui/WinMessage.h"

namespace {

// Null both for a missing document and for one of another type, so callers need a single test.
KvDocArx* ArxDoc(KvDocBase* document) { return dynamic_cast<KvDocArx*>(document); }

}  // namespace

TempDynDisplayMessageCommand::TempDynDisplayMessageCommand() = default;

TempDynDisplayMessageCommand::~TempDynDisplayMessageCommand() {
  // The registrations go first, so that no event reaches a command that is being destroyed.
  StopHearing();
  if (m_graphics == nullptr) return;
  // While the system or the document goes, the dying display takes its objects with it.
  if (!CanDraw()) return;
  // Taken out of the display's list before the delete, or the list would keep a dangling pointer.
  KvTempDisplayObjectControlNoBuffer::Del(m_graphics);
  delete m_graphics;
  m_graphics = nullptr;
}

bool TempDynDisplayMessageCommand::CanDraw() const {
  if (KvSystemEventManager::IsSystemDestroying()) return false;
  KvDocArx* document = ArxDoc(GetDocument());
  return document != nullptr && !document->IsFastExit();
}

void TempDynDisplayMessageCommand::EraseOnView() {
  KvDocArx* document = ArxDoc(GetDocument());
  // CanDraw() has to stand before the window test, since it is what proves the document pointer
  // non-null.
  if (m_graphics == nullptr || !CanDraw() || !IsWindow(document->GetViewWindow())) return;
  // Drawn once more with the XOR pen, the graphics are gone from the picture.
  m_graphics->Draw(document->GetViewDC());
}

void TempDynDisplayMessageCommand::ShowEntity(QyDbEntity* entity) {
  // An existing graphics object is emptied and reused; a new one is made only when there is none
  // and the document has a display.
  if (m_graphics != nullptr) {
    EraseOnView();
    m_graphics->Clear();
  } else if (KvDocBase* document = GetDocument()) {
    void* display = document->DisplayHandle();
    if (display != nullptr) {
      m_graphics = new TempDynDisplayMessageCommandGraphData(display);
      KvTempDisplayObjectControlNoBuffer::Append(m_graphics);
    }
  }
  // Stored even when no graphics could be made; RedrawEntity then returns without drawing.
  m_entity = entity;
}

void TempDynDisplayMessageCommand::RedrawEntity() {
  KvDocArx* document = ArxDoc(GetDocument());
  if (m_entity == nullptr || m_graphics == nullptr || document == nullptr || !CanDraw()) return;
  EraseOnView();
  m_graphics->Clear();
  {
    // The inner scope destroys the option before the rebuilt units are drawn.
    EntityWorldDrawOption option(m_graphics, document->GetDatabase(), false, false, false, 1.0,
                                 static_cast<QyGiRegenType>(4));
    option.WorldDraw(m_entity, false, QyDbObjectId());
  }
  if (IsWindow(document->GetViewWindow())) m_graphics->Draw(document->GetViewDC());
}

void TempDynDisplayMessageCommand::HideEntity() {
  if (m_graphics != nullptr) {
    EraseOnView();
    KvTempDisplayObjectControlNoBuffer::Del(m_graphics);
    delete m_graphics;
    m_graphics = nullptr;
  }
  m_entity = nullptr;
}

void TempDynDisplayMessageCommand::OnBeginCommand() {
  CTempMessageCommand::OnBeginCommand();
  Kv::AddDocInteriorEventReactor(GetDocument(), this);
  Kv::SystemEventManager().RegisterReactor(this);
}

void TempDynDisplayMessageCommand::OnEndCommand(bool forced) {
  CTempMessageCommand::OnEndCommand(forced);
  StopHearing();
  if (m_graphics != nullptr) HideEntity();
}

void TempDynDisplayMessageCommand::StopHearing() {
  Kv::RemoveDocInteriorEventReactor(GetDocument(), this);
  Kv::SystemEventManager().RemoveReactor(this);
}

void TempDynDisplayMessageCommand::IntelliRealZoomedEvent() {
  // The band follows the zoomed view at the cursor, without waiting for a move.
  KvDocArx* document = ArxDoc(GetDocument());
  if (document == nullptr) return;
  POINT cursor{};
  if (!GetCursorPos(&cursor)) return;
  // GetCursorPos reports screen pixels, while the mouse handler takes pixels of the view window.
  ScreenToClient(document->GetViewWindow(), &cursor);
  // Flags 0 report no button or key as held.
  OnViewMouseMove(0, cursor);
}

void TempDynDisplayMessageCommand::BeginDestoryDispalyHandle(void* displayHandle) {
  // The end of any other display leaves the graphics alone.
  if (m_graphics != nullptr && m_graphics->GetDisplayHandle() == displayHandle) HideEntity();
}

bool TempDynDisplayMessageCommand::ToDrawing(POINT point, QyGePoint2d& drawing) const {
  KvDocBase* document = GetDocument();
  void* display = document != nullptr ? document->DisplayHandle() : nullptr;
  KvViewData* view = display != nullptr ? KvDisplay::ViewData(display) : nullptr;
  // On this path the caller's point is left unchanged.
  if (view == nullptr) return false;
  const QyGePoint3d d = KvTempObjects::ClientToDrawing(*view, QyGePoint3d(point.x, point.y, 0));
  drawing = QyGePoint2d(d.x, d.y);
  return true;
}
