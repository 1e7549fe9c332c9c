/*
 * Works in view coordinates: the last point is brought there from the drawing, and the cursor's
 * larger offset from it picks the axis that stays free.
 */
#include "cadapi/editor/QyEdImpJigOrtho.h"

#include <cmath>

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/editor/KvOsmodeObject.h"
#include "cadapi/editor/QyEdImpJigOsnap.h"
#include "cadapi/editor/QyEdJig.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/view/KvViewData.h"
#include "platform/ui/WinMessage.h"

void QyEdImpJigOrtho::ApplyOrtho(const QyGePoint3d& cursor) {
  m_applied = false;
  KvDocArx* document = m_cycle != nullptr ? m_cycle->Doc() : nullptr;
  if (document == nullptr) return;
  int orthoMode = 0;
  if (QyDbDatabase* database = QyEdImpJigOsnap::Database(document))
    if (!database->imp()->SysVar().GetSysVar(_T("ORTHOMODE"), orthoMode)) orthoMode = 0;
  const bool shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
  if (!shift && orthoMode == 0) return;
  // Bit 0x1, set when a command starts, means there is no previous point to go from.
  if ((QyEdImpJigOsnap::PointStatus(document) & (0x1 | 0x4)) != 0) return;
  QyGePoint3d base(0, 0, 0);
  if (!document->GetLastPoint(base)) base = QyGePoint3d(0, 0, 0);
  void* display = document->DisplayHandle();
  if (KvViewData* view = display != nullptr ? KvDisplay::ViewData(display) : nullptr)
    base = KvTempObjects::DrawingToClient(*view, base);
  // With the base at (100, 100) and the cursor at (180, 130), 80 > 30 gives (180, 100). Equal
  // offsets take the vertical.
  if (std::fabs(cursor.x - base.x) > std::fabs(cursor.y - base.y)) {
    m_x = cursor.x;
    m_y = base.y;
  } else {
    m_x = base.x;
    m_y = cursor.y;
  }
  m_applied = true;
}
