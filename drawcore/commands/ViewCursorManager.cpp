/*
 * Keeps the cursor state of a document's view and finds the manager again through a map keyed by
 * document. A mouse move draws the cross-hair first, then converts the pixel to drawing
 * coordinates and on to the UCS for the information face. The end of a real-time zoom replays the
 * last cursor position through the same path.
 */
#include "drawcore/commands/ViewCursorManager.h"

#include <map>

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/editor/KvDocArx.h"
#include "geometry/api/QyGeMatrix3d.h"
#include "geometry/api/QyGePoint3d.h"
#include "kernel/core/CInformationFace.h"
#include "kernel/desktop/KvCursorDrawManager.h"
#include "kernel/desktop/KvCursorPosPrecisionMag.h"
#include "kernel/desktop/KvKernelOptions.h"
#include "kernel/desktop/KvViewDataServices.h"
#include "kernel/view/KvViewData.h"
#include "platform/ui/WinMessage.h"

namespace {
// Each document's manager, for the commands that change its view's cursor.
std::map<KvDocBase*, ViewCursorManager*>& Managers() {
  static std::map<KvDocBase*, ViewCursorManager*> managers;
  return managers;
}
}  // namespace

ViewCursorManager::ViewCursorManager(KvDocBase* document)
    : IIntelliCmd(document), m_current(Kv::GetDefaultCursor()), m_default(m_current) {
  // A later manager for the same document takes over the entry.
  if (document != nullptr) Managers()[document] = this;
}

ViewCursorManager::~ViewCursorManager() {
  auto it = Managers().find(GetDocument());
  // Removes the entry only if it is still this manager's own, so a successor stays registered.
  if (it != Managers().end() && it->second == this) Managers().erase(it);
}

ViewCursorManager* ViewCursorManager::Of(KvDocBase* document) {
  // Looks up with find, because operator[] would add a null entry for an unknown document.
  auto it = Managers().find(document);
  return it != Managers().end() ? it->second : nullptr;
}

BOOL ViewCursorManager::OnSetCursor() {
  ::SetCursor(m_current);
  return TRUE;
}

BOOL ViewCursorManager::OnViewMouseMove(UINT, POINT point) {
  KvDocArx* document = dynamic_cast<KvDocArx*>(GetDocument());
  if (document == nullptr) return FALSE;
  const QyGePoint2d pixel(point.x, point.y);
  KvCursorDrawManager::DrawCursor(document->DisplayHandle(), pixel, nullptr);
  KvViewData* view = document->ViewData();
  CInformationFace* information = document->GetInformationFace();
  if (view == nullptr || information == nullptr) return FALSE;
  // x and y come straight from the view's conversion; only z is taken from the 3D point.
  QyGePoint3d at(KvViewDataServices::VxToDx(*view, point.x, point.y),
                 KvViewDataServices::VyToDy(*view, point.x, point.y),
                 KvCursorPosPrecisionMag::GetReal3dPoint(document, pixel).z);
  if (QyDbDatabase* database = document->GetDatabase())
    at.transformBy(database->getUcsMatrix().inverse());
  information->SetCursorCoord(at.x, at.y, at.z);
  return FALSE;
}

void ViewCursorManager::IntelliRealZoomedEvent() {
  const QyGePoint2d pixel = KvCursorPosPrecisionMag::GetCurCursorPos(GetDocument());
  // Calls the handler directly, with no mouse message sent; the pixel's fraction is cut off.
  OnViewMouseMove(0, POINT{static_cast<LONG>(pixel.x), static_cast<LONG>(pixel.y)});
}

bool ViewCursorManager::GetCursorDocPos(QyGePoint3d& point) const {
  void* display = GetDocument() != nullptr ? GetDocument()->DisplayHandle() : nullptr;
  QyGePoint3d document;
  // On failure the caller's point is left untouched.
  if (display == nullptr || !KvCursorDrawManager::GetCursorPosDocCoord(display, document))
    return false;
  point.x = document.x;
  point.y = document.y;
  return true;
}
