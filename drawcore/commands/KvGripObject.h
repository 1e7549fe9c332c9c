#pragma once
// One grip of one entity in one view: the small box drawn over the grip point that the user
// drags to stretch the entity. The view's temporary display list owns it and finds it again by
// its class record; there is no container of grips of its own.
#include "cadapi/runtime/QyDbObjectId.h"
#include "geometry/api/QyGePoint3d.h"
#include "kernel/desktop/KvTempDisplayObject.h"

class KvGripObject : public KvTempDisplayObject {
  KV_DECLARE_DYNAMIC(KvGripObject)

 public:
  // The point is in drawing coordinates, as the entity's getGripPoints returned it at `index`.
  KvGripObject(void* displayHandle, const QyGePoint3d& point, const QyDbObjectId& entity, int index)
      : KvTempDisplayObject(displayHandle), m_point(point), m_entity(entity), m_index(index) {}

  const QyGePoint3d& GripPoint() const { return m_point; }
  const QyDbObjectId& EntityId() const { return m_entity; }
  int GripIndex() const { return m_index; }

  // The same grip: a grip of the same entity and index at exactly the same x and y. The z is
  // left out so that a grip found again in a flat view matches its first image.
  bool IsEqual(const KvTempDisplayObject* other) const override;
  // The box in the grip colour with a grey outline.
  void Draw(CDC* dc) override;

 private:
  QyGePoint3d m_point;
  QyDbObjectId m_entity;
  int32_t m_index;
};
