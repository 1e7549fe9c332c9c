#pragma once
// What the rotate, scale and mirror previews share: a copy of every source entity that opened,
// made by filing as the move preview makes its own when the preview is built (later changes of
// the sources are not seen), a base point and the current point, and a drawing of one
// transformed copy per step so that a large selection still follows the cursor. The copies
// belong to no database and are owned by the preview.
#include <cstdint>
#include <vector>

#include "cadapi/editor/QyDbJigLargeNumbersEntity.h"
#include "cadapi/runtime/QyDbObjectId.h"
#include "geometry/api/QyArray.h"
#include "geometry/api/QyGePoint3d.h"

class KvDrawTransformPreview : public QyDbJigLargeNumbersEntity {
 public:
  KvDrawTransformPreview(const QyArray<QyDbObjectId>& ids, const QyGePoint3d& base);
  ~KvDrawTransformPreview() override;

  // The rubber band from the base point to the current point, in colour 7.
  bool worldDraw(QyGiWorldDraw* draw) override;
  void ResetPos() override { m_next = 0; }
  // Draws a fresh copy of the next kept copy, transformed; 0 once every copy was drawn or when
  // the preview stands for no transform.
  int DoSetpWorldDraw(EntityWorldDrawOption* option) override;

  const QyGePoint3d& BasePoint() const { return m_base; }
  const QyGePoint3d& CurrentPoint() const { return m_current; }
  void SetCurrentPoint(const QyGePoint3d& point) { m_current = point; }
  size_t CopyCount() const { return m_copies.size(); }

 protected:
  // Whether the current state stands for a transform that is worth drawing.
  virtual bool Drawable() const { return true; }
  // Transforms one fresh copy; false when the copy is not to be drawn.
  virtual bool Transform(QyDbEntity& copy) const = 0;
  const std::vector<QyDbEntity*>& Copies() const { return m_copies; }

 private:
  std::vector<QyDbEntity*> m_copies;
  QyGePoint3d m_base;
  QyGePoint3d m_current;
  int32_t m_next = 0;
};
