/*
 * Keeps untransformed copies of the sources and draws them one per call, with `m_next` marking how
 * far the round has come. ResetPos starts the next round, and the derived class supplies the
 * transform for the current point.
 */
#include "drawcore/commands/KvDrawTransformPreview.h"

#include "cadapi/draw/EntityWorldDrawOption.h"
#include "cadapi/draw/QyGiSubEntityTraits.h"
#include "cadapi/draw/QyGiWorldDraw.h"
#include "cadapi/draw/QyGiWorldGeometry.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/text/QyDbBlockReference.h"
#include "drawcore/commands/CCMoveEntitys.h"

namespace {
// A preview copy of the object, made the way the move preview makes its copies; null when it is
// no entity.
QyDbEntity* PreviewCopy(const QyDbObject& source) {
  // The copy comes as a general object, so one that is no entity has to be deleted here.
  QyRxObject* made = CloneEntityByFiling(&source);
  if (QyDbEntity* entity = QyDbEntity::cast(made)) return entity;
  delete made;
  return nullptr;
}
}  // namespace

KvDrawTransformPreview::KvDrawTransformPreview(const QyArray<QyDbObjectId>& ids,
                                               const QyGePoint3d& base)
    : m_base(base), m_current(base) {
  for (int32_t i = 0; i < ids.length(); ++i) {
    QyDbObjectPointer<QyDbObject> source(ids[i], QyDb::kForRead);
    if (source.object() == nullptr) continue;
    if (QyDbEntity* copy = PreviewCopy(*source.object())) m_copies.push_back(copy);
  }
}

KvDrawTransformPreview::~KvDrawTransformPreview() {
  for (QyDbEntity* copy : m_copies) delete copy;
}

bool KvDrawTransformPreview::worldDraw(QyGiWorldDraw* draw) {
  if (draw == nullptr) return true;
  draw->subEntityTraits().setColor(7);
  draw->geometry().line(m_base, m_current);
  return true;
}

int KvDrawTransformPreview::DoSetpWorldDraw(EntityWorldDrawOption* option) {
  if (option == nullptr || m_next >= static_cast<int32_t>(m_copies.size()) || !Drawable()) return 0;
  // The kept copy is copied again, so every round transforms from the original position and
  // nothing adds up as the cursor moves.
  QyDbEntity* step = PreviewCopy(*m_copies[static_cast<size_t>(m_next)]);
  if (step != nullptr && Transform(*step)) {
    if (auto* reference = QyDbBlockReference::cast(step)) {
      // Stays alive for the length of the draw call below.
      QyDbBlockReferenceFastWorldDraw fast(reference);
      option->WorldDraw(step, false, QyDbObjectId());
    } else {
      option->WorldDraw(step, false, QyDbObjectId());
    }
  }
  delete step;
  // Moves on even when this copy could not be made or transformed, so one failing entity does not
  // hold up the rest.
  ++m_next;
  return 1;
}
