/*
 * Measures the box around the selected entities and paints it with its handles. UpdateExtents does
 * its work only while the dirty flag is set, and Draw uses whatever corners are stored, so a
 * change to the entity set shows only after SetDirty and UpdateExtents.
 */
#include "drawcore/commands/KvExGripObject.h"

#include "cadapi/entities/QyDbLine.h"
#include "cadapi/entities/QyDbPolyline.h"
#include "cadapi/entities/QyDbSpline.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/runtime/QyDbExtents.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/text/QyDbMText.h"
#include "cadapi/text/QyDbText.h"
#include "drawcore/commands/KvExGripFunctions.h"
#include "drawcore/commands/KvGripFunctions.h"
#include "drawcore/core/KvDrawData.h"
#include "kernel/core/KvExtents.h"
#include "platform/ui/CDC.h"

KV_IMPLEMENT_DYNAMIC(KvExGripObject, KvTempDisplayObject)

KvExGripObject::KvExGripObject(void* displayHandle)
    : KvTempDisplayObject(displayHandle),
      m_sideHandleClasses{QyDbLine::desc(), QyDbPolyline::desc(), QyDbText::desc(),
                          QyDbMText::desc(), QyDbSpline::desc()} {}

void KvExGripObject::UpdateExtents() {
  if (!IsDirty()) return;
  // Cleared before measuring, so that the early return below leaves the frame invalid and still
  // dirty, and the next call tries again.
  m_valid = 0;
  m_sideHandles = 1;
  KvExtents box;
  for (const QyDbObjectId& id : m_entities) {
    QyDbObjectPointer<QyDbEntity> entity(id, QyDb::kForRead);
    if (entity.object() == nullptr) continue;
    QyDbExtents extents;
    if (entity->getGeomExtents(extents) == Qycore::eOk) {
      box.addPoint(extents.minPoint());
      box.addPoint(extents.maxPoint());
    }
    // One entity of another class takes the side handles from the whole frame. The exact class is
    // looked up, so a class derived from a listed one does not count.
    if (m_sideHandles != 0 && m_sideHandleClasses.count(entity->isA()) == 0) m_sideHandles = 0;
  }
  if (!box.isValid()) return;
  const QyGePoint2d low = box.minPoint();
  const QyGePoint2d high = box.maxPoint();
  // The new box is upright, so any turn that an edit left in the corners ends here.
  m_corners[0] = QyGePoint3d(low.x, low.y, 0.0);
  m_corners[2] = QyGePoint3d(high.x, high.y, 0.0);
  m_corners[1] = QyGePoint3d(low.x, high.y, m_corners[1].z);
  m_corners[3] = QyGePoint3d(high.x, low.y, m_corners[3].z);
  m_valid = 1;
  m_dirty = 0;
}

void KvExGripObject::Draw(CDC* dc) {
  if (dc == nullptr || !IsValid()) return;
  const std::vector<ExGripHandle> handles = BuildExGripHandles(*this);
  if (KvDrawData::Get().drawExGripFrame && handles.size() > 1) {
    CPen pen(PS_SOLID, 1, RGB(91, 91, 91));
    CPen* previous = dc->SelectObject(&pen);
    const POINT first = GripPixelOf(GetDisplayHandle(), m_corners[0]);
    dc->MoveTo(first.x, first.y);
    // Ending at corner 0 closes the outline.
    for (int i : {1, 2, 3, 0}) {
      const POINT p = GripPixelOf(GetDisplayHandle(), m_corners[i]);
      dc->LineTo(p.x, p.y);
    }
    // The local pen must be out of the device context before it is destroyed.
    dc->SelectObject(previous);
  }
  const uint32_t colour = KvDrawData::Get().exGripColor;
  for (const ExGripHandle& handle : handles)
    DrawExGripHandle(dc, GetDisplayHandle(), handle, m_corners, colour, false);
}
