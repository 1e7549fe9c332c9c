/*
 * Shows what a grip drag would do by stretching private copies of the picked entities. The
 * constructor clones each entity that can be opened, along with a block reference's attributes,
 * and collects snap vectors and the XOR flag. During the drag the jig's sampler passes each point
 * to UpdateDragPoint, which moves the grips of the copies by the offset from the base point.
 * worldDraw then draws the copies as they stand and the line to the cursor. The sources are opened
 * only for reading.
 */
#include "drawcore/commands/KvGripEditDispEntity.h"

#include "cadapi/database/KvArxGuards.h"
#include "cadapi/dimension/QyDb2LineAngularDimension.h"
#include "cadapi/dimension/QyDbAlignedDimension.h"
#include "cadapi/dimension/QyDbRotatedDimension.h"
#include "cadapi/draw/QyGiSubEntityTraits.h"
#include "cadapi/draw/QyGiWorldDraw.h"
#include "cadapi/draw/QyGiWorldGeometry.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/picture/QyDbKvImageMark.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/text/QyDbAttribute.h"
#include "cadapi/text/QyDbBlockReference.h"
#include "drawcore/core/KvDrawServices.h"
#include "geometry/api/QyGeMatrix3d.h"

namespace {
std::unique_ptr<QyDbEntity> CopyOf(const QyDbEntity& source) {
  QyRxObject* made = source.clone();
  if (QyDbEntity* entity = QyDbEntity::cast(made)) return std::unique_ptr<QyDbEntity>(entity);
  // The clone belongs to the caller, so one that is no entity has to be deleted here; deleting
  // null does nothing.
  delete made;
  return nullptr;
}

// A copy of the source with its attributes; a flashing picture keeps its flash image.
void FillEntry(KvGripEditDispEntity::Entry& entry, const QyDbEntity& source, KvDocArx* document) {
  entry.copy = CopyOf(source);
  ClearBlockAttributes(entry.attributes);
  // An entry without a copy is the sign of failure; both callers test for it and leave the entry
  // unused.
  if (entry.copy == nullptr) return;
  CopyBlockAttributes(entry.copy.get(), &source, entry.attributes);
  if (const auto* reference = QyDbBlockReference::cast(&source))
    entry.attributesAt = reference->position();
  if (!KvDrawServices::Flash().IsFlashing(document, source.objectId())) return;
  if (auto* picture = QyDbKvImageMark::cast(entry.copy.get()))
    picture->setTwinkeImageToImage(QyDbKvImageMark::cast(&source)->getTwinke());
}
}  // namespace

void CopyBlockAttributes(const QyDbEntity* copy, const QyDbEntity* source,
                         KvPreviewAttributes& attributes) {
  const auto* reference = QyDbBlockReference::cast(source);
  // Both sides must be block references; otherwise the list stays as it was passed in.
  if (QyDbBlockReference::cast(copy) == nullptr || reference == nullptr) return;
  // The copies stay the preview's: added to the database they would be saved with it.
  for (const QyDbObjectId& id : reference->attributeIds()) {
    QyDbObjectPointer<QyDbAttribute> attribute(id, QyDb::kForRead);
    if (attribute.object() == nullptr) continue;
    QyRxObject* made = attribute->clone();
    if (QyDbAttribute* clone = QyDbAttribute::cast(made))
      attributes.emplace_back(clone);
    else
      delete made;
  }
}

void ClearBlockAttributes(KvPreviewAttributes& attributes) { attributes.clear(); }

std::unique_ptr<CSetDimDragStatus> MakeDimDragStatus(int index, QyDbEntity* entity,
                                                     const QyDbObjectId&) {
  if (entity == nullptr || index > 3) return nullptr;
  const bool angular = QyDb2LineAngularDimension::cast(entity) != nullptr;
  if (!angular && QyDbRotatedDimension::cast(entity) == nullptr &&
      QyDbAlignedDimension::cast(entity) == nullptr)
    return nullptr;
  int status = 2;
  // The cast is valid because only the three dimension classes tested above get this far.
  if (static_cast<QyDbDimension*>(entity)->isUsingDefaultTextPosition())
    status = index == 0 ? 4 : index == 1 ? 5 : 2;
  // Grip 1 of an angular dimension with its text in the default position gives 5 and 1; a rotated
  // dimension gives 5 and 0. Once the text has been moved, the first value is 2 for every grip.
  return std::make_unique<CSetDimDragStatus>(status, angular && index == 1 ? 1 : 0);
}

KvGripEditDispEntity::KvGripEditDispEntity(const QyGePoint3d& base,
                                           const std::map<QyDbObjectId, int32_t>& picked,
                                           KvDocArx* document)
    : m_base(base), m_current(base), m_document(document) {
  for (const auto& [id, index] : picked) {
    QyDbObjectPointer<QyDbEntity> source(id, QyDb::kForRead);
    if (source.object() == nullptr) continue;
    Entry entry;
    entry.index = index;
    entry.id = id;
    FillEntry(entry, *source.object(), m_document);
    if (entry.copy == nullptr) continue;
    QyArray<QyGeVector3d> snaps;
    if (source->getGripPointExSnap(index, snaps) == Qycore::eOk)
      for (int i = 0; i < snaps.length(); ++i) m_snapVectors.push_back(snaps[i]);
    // The entry is moved from here, so the lines below use the source and the index instead.
    m_entries.push_back(std::move(entry));
    // The grip data is handed over to this code, which deletes it. One entity that asks for XOR
    // drawing sets the flag for the whole drag.
    if (QyDbGridPointData* data = source->getGripPointData(index)) {
      if (data->DragWhenXorDraw()) m_xor = 1;
      delete data;
    }
  }
}

KvGripEditDispEntity::~KvGripEditDispEntity() {
  for (Entry& entry : m_entries) ClearBlockAttributes(entry.attributes);
}

void KvGripEditDispEntity::UpdateDragPoint(const QyGePoint3d& point) {
  m_current = point;
  // Measured from the base point, not from the previous sample, so it is the whole offset of the
  // drag.
  const QyGeVector3d v = m_current - m_base;
  if (v.isZeroLength()) return;
  for (Entry& entry : m_entries) {
    // Such an entity gets a fresh copy of its source for each point, so the whole offset is
    // applied to an unmoved shape. If the source cannot be opened or copied, the last preview
    // stays.
    if (entry.copy->cloneMeForDragging()) {
      QyDbObjectPointer<QyDbEntity> source(entry.id, QyDb::kForRead);
      if (source.object() == nullptr) continue;
      Entry renewed;
      FillEntry(renewed, *source.object(), m_document);
      if (renewed.copy == nullptr) continue;
      entry.copy = std::move(renewed.copy);
      entry.attributes = std::move(renewed.attributes);
      // Has to change together with the attributes: worldDraw measures their shift from this
      // position.
      entry.attributesAt = renewed.attributesAt;
    }
    QyArray<int> indices;
    indices.append(entry.index);
    entry.copy->moveGripPointsAt(indices, v);
  }
}

bool KvGripEditDispEntity::worldDraw(QyGiWorldDraw* draw) {
  if (draw == nullptr) return false;
  for (Entry& entry : m_entries) {
    draw->subEntityTraits().setEntityTraits(entry.copy.get(), true);
    if (auto* reference = QyDbBlockReference::cast(entry.copy.get())) {
      {
        QyDbBlockReferenceFastWorldDraw fast(reference);
        reference->worldDraw(draw);
      }
      // The attributes follow the reference's position as the grip moves it.
      const QyGeMatrix3d shift =
          QyGeMatrix3d::translation(reference->position() - entry.attributesAt);
      for (auto& attribute : entry.attributes) {
        // The stored attribute stays where it was copied. The shift is the full distance from
        // there, so applying it to the stored one would add it again at every draw: 5, then 10,
        // then 15.
        std::unique_ptr<QyDbEntity> moved = CopyOf(*attribute);
        if (moved == nullptr) continue;
        moved->transformBy(shift);
        draw->subEntityTraits().setEntityTraits(moved.get(), true);
        moved->worldDraw(draw);
      }
    } else {
      // Not used by name: it has to exist while worldDraw runs, because the dimension's block is
      // built according to it, and it ends with this branch.
      std::unique_ptr<CSetDimDragStatus> status =
          MakeDimDragStatus(entry.index, entry.copy.get(), entry.id);
      entry.copy->worldDraw(draw);
    }
  }
  draw->subEntityTraits().setColor(252);
  draw->geometry().line(m_base, m_current);
  return true;
}

QyEdJig::DragStatus KvGripEditJig::sampler() {
  QyGePoint3d point;
  const DragStatus status = acquirePoint(point, nullptr, 3);
  // A cancelled or otherwise unusual sample goes straight back to the caller and leaves the
  // preview at the last point.
  if (status != kNormal) return status;
  m_preview->UpdateDragPoint(point);
  return kNormal;
}
