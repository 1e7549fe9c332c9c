#include "cadapi/editor/QyEdHyperlinksCursor.h"

#include <map>

#include "cadapi/editor/KvDocArx.h"
#include "cadapi/entities/QyDbCurve.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/runtime/QyDbExtents.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "kernel/desktop/KvDisplayCursor.h"

QyEdHyperlinksCursor::QyEdHyperlinksCursor(KvDocArx* document) : m_document(document) {}

QyEdHyperlinksCursor::~QyEdHyperlinksCursor() {
  // The document may be gone already, so its cursor is not put back from here; the special
  // cursor only leaves the kernel's table of shapes, so that a later display at the same
  // address does not inherit it.
  m_special.reset();
}

void QyEdHyperlinksCursor::Hide() {
  if (m_special) {
    if (m_document != nullptr) m_document->SetCursor(m_savedCursor, m_savedKind);
    m_special.reset();
  }
  m_savedCursor = nullptr;
  m_savedKind = 0;
  m_id = QyDbObjectId();
}

void QyEdHyperlinksCursor::ReSet() {
  if (m_document != nullptr && m_document->IsFastExit()) return;
  Hide();
}

Qycore::ErrorStatus QyEdHyperlinksCursor::InitTip(const QyArray<QyDbObjectId>& ids,
                                                  const QyGePoint3d& point) {
  if (m_document == nullptr || m_document->IsFastExit()) return Qycore::eNotApplicable;
  Hide();
  if (m_document->DisplayHandle() == nullptr) return Qycore::eNotApplicable;
  // Ordered by distance; an entity at a distance already present is not inserted, so of equal
  // distances the first listed is kept.
  std::map<double, QyDbObjectId> nearest;
  for (int32_t i = 0; i < ids.length(); ++i) {
    QyDbObjectPointer<QyDbEntity> entity(ids[i], QyDb::kForRead);
    if (entity.openStatus() != Qycore::eOk) continue;
    if (entity->GetHyperlinks().IsEmpty()) continue;
    QyGePoint3d reference;
    if (const QyDbCurve* curve = QyDbCurve::cast(entity.object())) {
      if (curve->getClosestPointTo(point, reference, false) != Qycore::eOk) continue;
    } else {
      QyDbExtents extents;
      if (entity->getGeomExtents(extents) != Qycore::eOk) continue;
      reference.x = (extents.minPoint().x + extents.maxPoint().x) / 2.0;
      reference.y = (extents.minPoint().y + extents.maxPoint().y) / 2.0;
    }
    reference.z = 0.0;
    nearest.emplace(point.distanceTo(reference), ids[i]);
  }
  if (nearest.empty()) return Qycore::eNotApplicable;
  m_id = nearest.begin()->second;
  m_point = point;
  m_special = std::make_unique<KvSpecialCursor>(m_document->DisplayHandle(), kSpecialCursorKind);
  // Whatever cursor the document showed comes back, also one the host set.
  m_savedCursor = m_document->GetCursor();
  m_savedKind = m_document->GetCursorKind();
  m_document->SetCursorKind(kHyperlinkCursorKind);
  return Qycore::eOk;
}
