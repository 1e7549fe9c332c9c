#pragma once
// The drag of a caller's selection set: at each point the caller's function gives the
// transform the preview shows; nothing is changed in the drawing. The jig owns its preview.
#include "cadapi/editor/QyEdJig.h"
#include "cadapi/runtime/IKvArx.h"
#include "drawcore/commands/CCMoveEntitys.h"
#include "geometry/api/QyGeMatrix3d.h"

class CDragGenMoveEntitysJig : public QyEdJig {
 public:
  // Takes the preview over and points it at this jig's current transform (identity at first).
  CDragGenMoveEntitysJig(KvDragGenSampler transformFunction, CCMoveEntitys* preview);
  ~CDragGenMoveEntitysJig() override;
  CDragGenMoveEntitysJig(const CDragGenMoveEntitysJig&) = delete;
  CDragGenMoveEntitysJig& operator=(const CDragGenMoveEntitysJig&) = delete;

  DragStatus sampler() override;
  bool update() override;
  QyDbEntity* entity() const override { return m_preview; }

  const QyGeMatrix3d& Transform() const { return m_transform; }
  // The last acquired point in the user coordinate system.
  const QyGePoint3d& LastUserPoint() const { return m_lastUserPoint; }

 private:
  CCMoveEntitys* m_preview;
  KvDragGenSampler m_function;
  QyGeMatrix3d m_transform;
  QyGePoint3d m_lastUserPoint;
};
