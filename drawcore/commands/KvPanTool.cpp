/*
 * Pans a view with the mouse. BeginPan records the anchor and takes a picture of the background,
 * MovePan shifts the view by the distance from the anchor, and EndPan or AbandonPan finishes.
 * m_active marks a pan of this tool, while panRunning in KvDrawData is shared with the whole
 * program. EndPan also restores the cursor and refreshes the display; AbandonPan just gives up the
 * capture, the flags and the picture.
 */
#include "drawcore/commands/KvPanTool.h"

#include <cmath>

#include "cadapi/database/KvUndo.h"
#include "cadapi/database/QyDbSymbolTable.h"
#include "cadapi/database/QyDbViewTable.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/global/KvRegenExtents.h"
#include "cadapi/runtime/ArxData.h"
#include "cadapi/runtime/IKvArx.h"
#include "drawcore/commands/KvGridDraw.h"
#include "drawcore/commands/KvResourcesManager.h"
#include "drawcore/core/KvDrawData.h"
#include "drawcore/core/KvDrawServices.h"
#include "kernel/desktop/KvBmpDC.h"
#include "kernel/desktop/KvDisplayCursor.h"
#include "kernel/desktop/KvMessageCycle.h"
#include "kernel/desktop/KvViewDataServices.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/view/KvViewData.h"
#include "platform/ui/WinMessage.h"

namespace {

IKvArx* Host() { return ArxData::Get().arxCallback; }

int Truncated(double value) {
  // Casting a NaN or a value outside the range of int is undefined, so these are caught first:
  // infinity gives 0, 5e12 gives 1000000000, and an ordinary -3.7 gives -3.
  if (!std::isfinite(value)) return 0;
  if (value > 1e9) return 1000000000;
  if (value < -1e9) return -1000000000;
  return static_cast<int>(value);
}

// The edges held by a pan, as the tool reads them: x held either way, y held either way.
constexpr uint32_t kHeldX =
    KvViewDataServices::kPanHeldPositiveX | KvViewDataServices::kPanHeldNegativeX;
constexpr uint32_t kHeldY =
    KvViewDataServices::kPanHeldNegativeY | KvViewDataServices::kPanHeldPositiveY;

}  // namespace

KvPanTool::KvPanTool(KvDocBase* document, bool capture)
    : m_document(document), m_capture(capture) {}

KvPanTool::~KvPanTool() = default;

int KvPanTool::EdgeCursor(uint32_t flags) {
  // The flags are a bit set: 3 is 1 and 2 together, 9 is 8 and 1. No held edge, or a combination
  // without a case such as 5, gets the pan hand, kind 4.
  switch (flags) {
    case 1:
      return 9;
    case 2:
      return 7;
    case 3:
      return 8;
    case 4:
      return 12;
    case 6:
      return 11;
    case 8:
      return 14;
    case 9:
      return 10;
    case 12:
      return 13;
    case 15:
      return 5;
    default:
      return 4;
  }
}

void KvPanTool::SetDocumentCursor(KvDocBase* document, int kind) {
  const KvResourcesManager* resources = KvDrawData::Get().resourcesManager;
  HCURSOR cursor = resources != nullptr ? resources->GetResource(kind) : nullptr;
  // Without the cursor of the kind the document's cursor stays as it is.
  if (cursor == nullptr || document == nullptr) return;
  if (IKvArx* host = Host()) host->SetCursor(document, cursor);
}

void KvPanTool::ZoomExtents(KvDocBase* document) {
  auto* doc = dynamic_cast<KvDocArx*>(document);
  // A null document, or one that is not a KvDocArx, is left alone.
  if (doc == nullptr) return;
  Kv::ZoomE(doc->QyApDoc());
  KvDisplay::UpdateDisplay(doc, doc->DisplayHandle(), nullptr, 0, 0, nullptr, 0, true, false);
}

void KvPanTool::MarkUndo(KvDocBase* document) {
  auto* doc = dynamic_cast<KvDocArx*>(document);
  QyDbDatabase* database = doc != nullptr ? doc->DataBase() : nullptr;
  if (KvUndo* undo = database != nullptr ? database->imp()->UndoController() : nullptr)
    undo->InCmdFlag(_T("IntelliPanTool"), 0);
}

void KvPanTool::RunCycle(KvDocBase* viewDocument, KvDocBase* document, KvMessageCycle& cycle) {
  auto* viewDoc = dynamic_cast<KvDocArx*>(viewDocument);
  std::unique_ptr<CPushDisplayDataForQyDbAbstractViewTableRecord> guard;
  if (viewDoc != nullptr)
    guard = std::make_unique<CPushDisplayDataForQyDbAbstractViewTableRecord>(
        viewDoc, viewDoc->GetAcitveViewportId(), 2, true);
  std::unique_ptr<KvSpecialCursor> cursor;
  if (document != nullptr && document->DisplayHandle() != nullptr)
    cursor = std::make_unique<KvSpecialCursor>(document->DisplayHandle(), 3);
  // Both guards must be in place before the cycle starts and last until it returns.
  Kv::MessageCycleManager()->DoMessageCycle(&cycle);
  // Released in the reverse order of their making, the cursor before the view's display data.
  cursor.reset();
  guard.reset();
}

int KvPanTool::BeginPan(const QyGePoint2d& point) {
  m_active = true;
  KvDrawData::Get().panRunning = true;
  m_anchor = point;
  IKvArx* host = Host();
  // Read before MovePan puts up its edge cursors, so that EndPan can bring it back.
  m_savedCursor = host != nullptr && m_document != nullptr ? host->GetCursor(m_document) : nullptr;
  if (m_capture) {
    auto* doc = dynamic_cast<KvDocArx*>(m_document);
    // With the capture the window goes on receiving mouse moves after the cursor has left it, so a
    // drag can run past its edge.
    if (doc != nullptr && doc->GetViewWindow() != nullptr) SetCapture(doc->GetViewWindow());
  }
  m_background.reset();
  if (m_document != nullptr) {
    m_background = KvDrawServices::PanBackground().BeginMovingPicture(m_document);
    // Kept apart from m_anchor, which advances with the moves: the picture is shifted by the whole
    // distance since it was taken.
    m_backgroundAnchor = point;
  }
  return 0;
}

std::unique_ptr<KvBmpDC> KvPanTool::MovedBackground(const QyGePoint2d& point) const {
  if (m_background == nullptr || m_background->GetBitmap() == nullptr) return nullptr;
  void* display = m_document->DisplayHandle();
  if (display == nullptr || KvDisplay::ViewData(display) == nullptr) return nullptr;
  const int dx = Truncated(point.x - m_backgroundAnchor.x);
  const int dy = Truncated(point.y - m_backgroundAnchor.y);
  const int width = m_background->Width(), height = m_background->Height();
  // A shift by the full width or height leaves nothing of the picture in sight: at width 800 a dx
  // of 799 still copies one column, 800 none.
  if (std::abs(dx) >= width || std::abs(dy) >= height) return nullptr;
  auto moved = std::make_unique<KvBmpDC>();
  if (!moved->Create(width, height, KvDisplay::GetBkColor(display))) return nullptr;
  // With dx = 10 the columns 0 to 9 are not reached by the copy and keep what Create put there.
  moved->BitBlt(dx, dy, width, height, m_background.get(), 0, 0, SRCCOPY);
  return moved;
}

int KvPanTool::MovePan(const QyGePoint2d& point) {
  auto* doc = dynamic_cast<KvDocArx*>(m_document);
  if (!m_active || doc == nullptr) return 0;
  QyDbViewportTableRecord* record = nullptr;
  if (Kv::OpenObjectAs(doc->GetAcitveViewportId(), QyDb::kForWrite, false, record) != Qycore::eOk)
    return 0;
  // May be null; the pan then goes on without a shifted picture.
  std::unique_ptr<KvBmpDC> moved = MovedBackground(point);
  // The picture follows the mouse: right and down on the screen are right and down in the view,
  // whose y runs upward.
  uint32_t flags = 0u;
  bool changed = false;
  // Going from an anchor of 100,100 to 103,98 asks for Pan(3, 2), since the y difference is
  // reversed.
  const bool panned =
      record->viewImp()->Pan(Truncated(point.x - m_anchor.x), Truncated(m_anchor.y - point.y),
                             flags, doc->IsModelSpace(), moved.get(), changed);
  // Closed before the display update, so that the repaint does not meet the record still open for
  // write.
  record->close();
  if (changed)
    KvDisplay::UpdateDisplay(doc, doc->DisplayHandle(), nullptr, 0, 0, moved.get(), 0, true, true);
  if (panned) {
    // A held axis keeps its old anchor, so its distance is asked for again. If x is held at anchor
    // 100 while the mouse goes to 130, a move back to 125 still asks for 25, and the point under
    // the mouse is not lost.
    if ((flags & kHeldX) == 0u) m_anchor.x = point.x;
    if ((flags & kHeldY) == 0u) m_anchor.y = point.y;
  }
  if (m_capture) SetDocumentCursor(doc, EdgeCursor(flags));
  return 0;
}

void KvPanTool::AbandonPan() {
  // A second call, or one without a running pan, does nothing.
  if (!m_active) return;
  if (m_capture) ReleaseCapture();
  KvDrawData::Get().panRunning = false;
  m_active = false;
  // Pairs with BeginMovingPicture and runs just when BeginPan got a picture.
  if (m_background != nullptr && m_document != nullptr)
    KvDrawServices::PanBackground().EndMovingPicture(m_document);
  m_background.reset();
}

void KvPanTool::EndPan() {
  // Skipped after AbandonPan, which has already released the capture.
  if (m_active && m_capture) {
    ReleaseCapture();
    // A null cursor makes the document's default one current.
    if (IKvArx* host = Host(); host != nullptr && m_document != nullptr)
      host->SetCursor(m_document, m_savedCursor);
  }
  KvDrawData& data = KvDrawData::Get();
  // Must be read before the flag is cleared, because it decides whether the refresh below runs.
  // After AbandonPan, or on a second EndPan, it is false unless another pan has set it, and the
  // method stops after the clean-up.
  const bool wasRunning = data.panRunning;
  data.panRunning = false;
  m_active = false;
  if (m_background != nullptr && m_document != nullptr)
    KvDrawServices::PanBackground().EndMovingPicture(m_document);
  m_background.reset();
  auto* doc = dynamic_cast<KvDocArx*>(m_document);
  if (!wasRunning || doc == nullptr || doc->IsFastExit()) return;
  KvGridDraw* grid = KvGridDraw::Of(doc);
  // The result is kept because a changed grid needs a repaint even when there are no background
  // layers.
  const bool gridChanged = grid != nullptr && grid->Update();
  if (IKvArx* host = Host()) host->FireCustomEvent(doc, _T("Kv_UpdateDisplay"), nullptr, _T(""));
  if (data.panExitNotify) {
    // Reactors on the view record see a modification after every pan.
    QyDbViewportTableRecord* record = nullptr;
    if (Kv::OpenObjectAs(doc->GetAcitveViewportId(), QyDb::kForWrite, false, record) == Qycore::eOk)
      record->close();
  }
  void* display = doc->DisplayHandle();
  if (KvDrawServices::PanBackground().HasBackgroundLayers(doc)) {
    // The buffers are invalidated before the update so that it does not reuse what they held
    // during the pan.
    if (display != nullptr) KvDisplay::InvalidateAllBufer(display);
    KvDisplay::UpdateDisplay(doc, display, nullptr, 0, 0, nullptr, 0, true, false);
  } else if (gridChanged) {
    KvDisplay::UpdateDisplay(doc, display, nullptr, 0, 0, nullptr, 0, true, false);
  }
}
