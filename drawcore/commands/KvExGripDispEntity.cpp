/*
 * Shows what a dragged handle would do by drawing transformed clones, leaving the database
 * entities untouched. The constructor clones the entities once; the jig's sampler stores each
 * cursor point, and DoSetpWorldDraw turns that point into a transform for one clone per call. The
 * step counter carries over between calls, so ResetPos has to run before the copies can be drawn
 * again.
 */
#include "drawcore/commands/KvExGripDispEntity.h"

#include "cadapi/draw/EntityWorldDrawOption.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/text/QyDbBlockReference.h"
#include "cadapi/text/QyDbMText.h"
#include "geometry/api/QyGeMatrix3d.h"

namespace {
std::unique_ptr<QyDbEntity> CopyOf(const QyDbEntity& source) {
  // The clone belongs to the caller; one that is not an entity is deleted here rather than leaked.
  QyRxObject* made = source.clone();
  if (QyDbEntity* entity = QyDbEntity::cast(made)) return std::unique_ptr<QyDbEntity>(entity);
  delete made;
  return nullptr;
}
}  // namespace

Qycore::ErrorStatus TransformExGripEntity(QyDbEntity* entity, const QyGeMatrix3d& transform) {
  if (auto* text = QyDbMText::cast(entity)) return text->InnerTransformBy(transform);
  return entity->transformBy(transform);
}

KvExGripDispEntity::KvExGripDispEntity(const ExGripCorners& corners, const ExGripHandle& handle,
                                       const std::set<QyDbObjectId>& entities, KvViewData* view)
    : m_corners(corners), m_handle(handle), m_current(handle.x, handle.y, 0.0), m_view(view) {
  for (const QyDbObjectId& id : entities) {
    QyDbObjectPointer<QyDbEntity> source(id, QyDb::kForRead);
    // An entity that cannot be opened is skipped, so there may be fewer copies than ids.
    if (source.object() == nullptr) continue;
    if (std::unique_ptr<QyDbEntity> copy = CopyOf(*source.object()))
      m_copies.push_back(std::move(copy));
  }
}

KvExGripDispEntity::~KvExGripDispEntity() = default;

int KvExGripDispEntity::DoSetpWorldDraw(EntityWorldDrawOption* option) {
  if (option == nullptr || m_view == nullptr || m_step >= static_cast<int32_t>(m_copies.size()))
    return 0;
  QyGeMatrix3d transform;
  const QyGePoint3d q = ExGripFramePointOf(*m_view, m_handle, m_current);
  // The corners go in as P0, P1, P3, P2, not in index order.
  if (!ComputeExGripTransform(m_handle.kind, q, m_corners[0], m_corners[1], m_corners[3],
                              m_corners[2], transform))
    return 0;
  // The transform is measured from the starting position, so transforming the stored copy itself
  // would pile up from one pass to the next.
  std::unique_ptr<QyDbEntity> step = CopyOf(*m_copies[m_step]);
  if (step != nullptr && TransformExGripEntity(step.get(), transform) == Qycore::eOk) {
    if (auto* reference = QyDbBlockReference::cast(step.get())) {
      QyDbBlockReferenceFastWorldDraw fast(reference);
      option->WorldDraw(step.get(), false, QyDbObjectId());
    } else {
      option->WorldDraw(step.get(), false, QyDbObjectId());
    }
  }
  // Counts on even when the clone or transform failed, so one such entity is left out and the rest
  // still draw.
  ++m_step;
  return 1;
}

QyEdJig::DragStatus KvExGripJig::sampler() {
  QyGePoint3d point;
  const DragStatus status = acquirePoint(point, nullptr, 3);
  if (status != kNormal) return status;
  m_preview->SetCurrentPoint(point);
  return kNormal;
}
