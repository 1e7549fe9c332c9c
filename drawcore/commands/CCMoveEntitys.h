#pragma once
// The move preview: copies of the entities to move, made once when the preview is built, drawn
// from the base point to the current point one copy per drawing step, so that a large selection
// still follows the cursor (a waiting mouse message ends the steps and the next update starts
// over). The paste and the drag of a caller's selection use it too: there a transform owned by
// the caller replaces the move and no rubber band is drawn. Never added to a database.
#include <cstdint>
#include <vector>

#include "cadapi/editor/QyDbJigLargeNumbersEntity.h"
#include "cadapi/runtime/QyDbObjectId.h"
#include "geometry/api/QyArray.h"
#include "geometry/api/QyGeMatrix3d.h"
#include "geometry/api/QyGePoint3d.h"

class QyRxObject;

class CCMoveEntitys : public QyDbJigLargeNumbersEntity {
 public:
  // A copy of each entity that opens for read, in order; base and current point both `point`.
  // With `hide` each copied source is made invisible (its caller shows it again).
  CCMoveEntitys(const QyArray<QyDbObjectId>& ids, const QyGePoint3d& point, bool hide);
  ~CCMoveEntitys() override;
  CCMoveEntitys(const CCMoveEntitys&) = delete;
  CCMoveEntitys& operator=(const CCMoveEntitys&) = delete;

  // The rubber band from the base to the current point, unless a caller's transform is set.
  bool worldDraw(QyGiWorldDraw* draw) override;
  void ResetPos() override;
  // Draws the next copy moved by the current transform: 1 while copies follow, 0 when all are
  // drawn or the cursor sits on the base point.
  int DoSetpWorldDraw(EntityWorldDrawOption* option) override;

  // The caller's transform when one is set (the outs untouched); else false when the current
  // point is the base point, or the move from base to current point with both points written
  // to the outs that are given.
  bool GetTransform(QyGeMatrix3d& matrix, QyGePoint3d* base, QyGePoint3d* current) const;

  const QyGePoint3d& BasePoint() const { return m_base; }
  const QyGePoint3d& CurrentPoint() const { return m_current; }
  void SetCurrentPoint(const QyGePoint3d& point) { m_current = point; }
  // The caller's transform, which must outlive the preview; null goes back to the move.
  void SetOutsideTransform(const QyGeMatrix3d* transform) { m_outside = transform; }
  size_t CopyCount() const { return m_copies.size(); }

 private:
  std::vector<QyDbEntity*> m_copies;
  QyGePoint3d m_base;
  QyGePoint3d m_current;
  int32_t m_next = 0;
  const QyGeMatrix3d* m_outside = nullptr;
};

// A copy of the object through an in-memory filer: a new object of its class that belongs to
// no database and is the caller's; null when the class makes no object. Other objects than
// database objects come back as made, unfilled.
QyRxObject* CloneEntityByFiling(const QyRxObject* object);

// Moves the entity by the matrix: a multi-line text with its own transformation, which keeps
// its layout, any other entity with the generic one.
Qycore::ErrorStatus TransformEditedEntity(QyDbEntity* entity, const QyGeMatrix3d& matrix);
