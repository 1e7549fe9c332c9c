/*
 * Turns a left-button drag into a chain of scale steps about one fixed point. The button press
 * stores that point, the mouse position and the cursor; each move zooms by its distance from the
 * last accepted position, and the release gives the cursor back. BeginMsgCyc and EndCursors frame
 * this with the display's special cursor.
 */
#include "drawcore/commands/KvRealTimeZoomMsgCyc.h"

#include <cmath>

#include "cadapi/editor/KvDocArx.h"
#include "drawcore/commands/KvRealTimeZoomStep.h"
#include "drawcore/commands/KvResourcesManager.h"
#include "drawcore/core/KvDrawData.h"
#include "kernel/desktop/KvKernelOptions.h"
#include "kernel/view/KvViewData.h"

namespace {
// The resources manager's cursors of the drag zoom: zooming, at the smallest, at the largest.
constexpr int kZoomCursor = 1;
constexpr int kReduceLimitCursor = 2;
constexpr int kEnlargeLimitCursor = 3;
// The display's cursor kind while the drag zoom runs.
constexpr int kSpecialKind = 3;
}  // namespace

KvRealTimeZoomMsgCyc::KvRealTimeZoomMsgCyc(KvDocBase* document)
    : KvCmdMessageCycle(document), m_bound(document) {}

KvRealTimeZoomMsgCyc::~KvRealTimeZoomMsgCyc() = default;

KvDocArx* KvRealTimeZoomMsgCyc::ArxDocument() const {
  return KvRealTimeZoomStep::ArxDocument(m_bound);
}

void KvRealTimeZoomMsgCyc::ShowResourceCursor(int kind) {
  KvDocArx* document = ArxDocument();
  KvResourcesManager* resources = KvDrawData::Get().resourcesManager;
  if (document == nullptr || resources == nullptr) return;
  document->SetCursor(resources->GetResource(kind));
}

BOOL KvRealTimeZoomMsgCyc::OnViewLButtonDown(UINT, POINT point) {
  KvDocArx* document = ArxDocument();
  KvViewData* view = document != nullptr ? document->ViewData() : nullptr;
  m_dragging = true;
  m_last = QyGePoint2d(point.x, point.y);
  if (document == nullptr) return FALSE;
  SetCapture(document->GetViewWindow());
  m_savedCursor = document->GetCursor();
  // Taken once per drag, so all its steps zoom about the same drawing point.
  if (view != nullptr)
    m_centre =
        KvRealTimeZoomStep::ToDrawing(*view, view->GetVxlong() * 0.5, view->GetVylong() * 0.5);
  return FALSE;
}

BOOL KvRealTimeZoomMsgCyc::OnViewLButtonUp(UINT, POINT point) {
  m_dragging = false;
  m_last = QyGePoint2d(point.x, point.y);
  ReleaseCapture();
  if (KvDocArx* document = ArxDocument())
    document->SetCursor(m_savedCursor != nullptr ? m_savedCursor : Kv::GetDefaultCursor());
  return FALSE;
}

BOOL KvRealTimeZoomMsgCyc::OnViewMouseMove(UINT, POINT point) {
  if (!m_dragging) return FALSE;
  KvDocArx* document = ArxDocument();
  KvViewData* view = document != nullptr ? document->ViewData() : nullptr;
  if (view == nullptr) return TRUE;
  const double d = std::hypot(point.x - m_last.x, point.y - m_last.y);
  const double factor = 1.0 + d / kPixelsPerStep;
  const double scale = KvRealTimeZoomStep::Scale(*view);
  // Moving up enlarges.
  const double s = point.y < m_last.y ? scale * factor : scale / factor;
  const int result = KvRealTimeZoomStep::Zoom(document, s, m_centre, false);
  if (result == 0) {
    ShowResourceCursor(kZoomCursor);
    // Moved on only after an accepted step; at a limit the old position stays, and the next
    // distance is measured from there.
    m_last = QyGePoint2d(point.x, point.y);
    return TRUE;
  }
  KvRealTimeZoomStep::ShowLimitTip(document, result);
  ShowResourceCursor(result == KvRealTimeZoomStep::kCannotEnlarge ? kEnlargeLimitCursor
                                                                  : kReduceLimitCursor);
  return TRUE;
}

int KvRealTimeZoomMsgCyc::BeginMsgCyc() {
  ShowResourceCursor(kZoomCursor);
  KvDocArx* document = ArxDocument();
  if (document != nullptr && document->DisplayHandle() != nullptr)
    m_special = std::make_unique<KvSpecialCursor>(document->DisplayHandle(), kSpecialKind);
  return 1;
}

void KvRealTimeZoomMsgCyc::EndMsgCyc() { EndCursors(true); }

void KvRealTimeZoomMsgCyc::EndCursors(bool restore) {
  KvDocArx* document = ArxDocument();
  // With no document, or one in fast exit, no cursor is set on it and the special one is dropped
  // without restoring.
  const bool going = document == nullptr || document->IsFastExit();
  if (restore && !going) document->SetCursor(Kv::GetDefaultCursor());
  if (m_special && (going || !restore)) m_special->SetNoRestore();
  m_special.reset();
}
