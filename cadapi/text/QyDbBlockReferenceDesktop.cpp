// The block reference's members of the desktop family: the spatial filter made on demand and
// its boundary, the object-to-world matrix of the drawing-file module, the explode hooks and
// the drawing that gives way to mouse input.
#include "cadapi/text/QyDbBlockReference.h"

#include "cadapi/database/KvFileModules.h"
#include "cadapi/database/QyDbDictionary.h"
#include "cadapi/database/QyDbSpatialFilter.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "geometry/api/QyGeMatrix3d.h"

using Qycore::ErrorStatus;

// Finds or creates the reference's spatial filter, sets its boundary, scopes the fast-drawing flag
// and mirrors the reference with its attributes. The filter lives two dictionaries deep under the
// extension dictionary, and each missing level is made on the way down. A null id from the filing
// step means the filter was not taken, so its creator still has to delete it. Boundary changes go
// through the same find-or-create step.
QyDbObjectId QyDbBlockReferenceImp::CreateSpatialFilter() {
  const QyDbObjectId found = GetSpatialFilterId();
  if (!found.isNull()) {
    QyDbObjectPointer<QyDbSpatialFilter> live(found, QyDb::kForRead);
    // An id alone is not enough: the entry must also open, otherwise a new filter is tried.
    if (live.openStatus() == Qycore::eOk) return found;
  }
  auto* filter = new QyDbSpatialFilter();
  const QyDbObjectId id = FileSpatialFilter(filter);
  if (id.isNull()) {
    delete filter;
    return found;
  }
  filter->close();
  return id;
}

QyDbObjectId QyDbBlockReferenceImp::FileSpatialFilter(QyDbSpatialFilter* filter) {
  if (m_reference->extensionDictionary().isNull() &&
      m_reference->createExtensionDictionary() != Qycore::eOk)
    return QyDbObjectId();
  QyDbObjectPointer<QyDbDictionary> extension(m_reference->extensionDictionary(), QyDb::kForWrite);
  if (extension.openStatus() != Qycore::eOk) return QyDbObjectId();
  QyDbObjectId filters;
  if (extension->getAt(_T("ACAD_FILTER"), filters) != Qycore::eOk) {
    auto* made = new QyDbDictionary();
    // The new dictionary belongs to this code until setAt succeeds; then it is only closed, and
    // filters holds its id for the next step.
    if (extension->setAt(_T("ACAD_FILTER"), made, filters) != Qycore::eOk) {
      delete made;
      return QyDbObjectId();
    }
    made->close();
  }
  QyDbObjectPointer<QyDbDictionary> dictionary(filters, QyDb::kForWrite);
  // An entry already under this key is never replaced; the null id tells the caller to keep
  // ownership of its filter.
  if (dictionary.openStatus() != Qycore::eOk || dictionary->has(_T("SPATIAL")))
    return QyDbObjectId();
  QyDbObjectId id;
  if (dictionary->setAt(_T("SPATIAL"), filter, id) != Qycore::eOk) return QyDbObjectId();
  return id;
}

QyGeMatrix3d QyDbBlockReferenceImp::FileModuleOcsToWorld(const QyGeVector3d& normal) {
  return COdDbOptNew2().GetOCSToWCSMatrix(normal);
}

bool QyDbBlockReference::setSpatialFilterBoundary(const QyArray<QyGePoint2d>& points) {
  AssertWrite(ChangeKind::kGraphics);
  const QyDbObjectId id = m_referenceImp->CreateSpatialFilter();
  if (id.isNull()) return false;
  QyDbObjectPointer<QyDbSpatialFilter> filter(id, QyDb::kForWrite);
  m_referenceImp->m_clipFilterDirty = true;
  // A filter that did not open kept its old boundary: that is no success.
  if (filter.openStatus() != Qycore::eOk) return false;
  filter->setBoundary(points);
  // A boundary given is a clip in force.
  filter->setEnable(true);
  return true;
}

QyDbBlockReferenceFastWorldDraw::QyDbBlockReferenceFastWorldDraw(QyDbBlockReference* reference)
    : m_reference(reference), m_saved(reference->referenceImp()->m_fastDrawing) {
  // The earlier value was saved first, so nested scopes unwind properly: an inner one ending
  // inside an outer one puts back true, not false.
  m_reference->referenceImp()->m_fastDrawing = true;
}

QyDbBlockReferenceFastWorldDraw::~QyDbBlockReferenceFastWorldDraw() {
  m_reference->referenceImp()->m_fastDrawing = m_saved;
}

void QyDbBlockReferenceFastWorldDraw::StopFastWorldDraw() {
  // Ends fast drawing early; the destructor still restores the saved value.
  m_reference->referenceImp()->m_fastDrawing = false;
}

ErrorStatus QyDbBlockReference::Mirror(QyGePoint3d p1, QyGePoint3d p2) {
  AssertWrite(ChangeKind::kGraphics);
  if (p1.isEqualTo(p2)) return Qycore::eInvalidInput;
  QyDbBlockReferenceImp& r = *m_referenceImp;
  r.m_position.transformBy(QyGeMatrix3d::mirroring(p1, p2));
  const QyGeVector3d n = normal();
  setNormal(QyGeVector3d(n.x, n.y, -n.z));
  QyGeVector3d d = p2 - p1;
  // A mirror line has no direction, so it is turned to point upwards, which keeps t between 0 and
  // 180 degrees.
  if (d.y < 0) d = -d;
  const double t = d.angleTo(QyGeVector3d(1, 0, 0), QyGeVector3d(0, 0, -1));
  // This reads the normal already flipped above, so the order matters. With a normal of +z and a
  // line from (0,0) to (1,1), t is 45 degrees, the normal is now -z, and the rotation grows by 2 *
  // (90 - 45) = 90 degrees.
  if (normal().z == -1.0)
    r.m_rotation += 2 * (KvBase::kPI / 2 - t);
  else
    r.m_rotation += 2 * (t + KvBase::kPI / 2);
  // Attributes keep their own world placement and do not follow the reference's transform, so each
  // is mirrored separately; one that cannot be opened is left in place.
  for (const QyDbObjectId& id : r.m_attributeIds) {
    QyDbObjectPointer<QyDbEntity> attribute(id, QyDb::kForWrite);
    if (attribute.openStatus() == Qycore::eOk) attribute->Mirror(p1, p2);
  }
  return Qycore::eOk;
}

QyDbObjectId QyDbBlockReference::createSpatialFilter() {
  AssertWrite(ChangeKind::kGraphics);
  return m_referenceImp->CreateSpatialFilter();
}

bool QyDbBlockReference::getClipPoints(QyArray<QyGePoint2d>& points) const {
  assertReadEnabled();
  // Answers from the clip filter held in memory, without opening the stored one; false when none
  // is held.
  const KvFilter* clip = m_referenceImp->m_clipFilter.get();
  return clip != nullptr && clip->GetClipPolygon(points, false);
}
