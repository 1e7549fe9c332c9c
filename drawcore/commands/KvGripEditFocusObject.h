#pragma once
// The highlight of the grip under the cursor: the grip's box drawn in green over the view. There
// is at most one, found and deleted by its own class.
#include "drawcore/commands/KvGripObject.h"

class KvGripEditFocusObject : public KvTempDisplayObject {
  KV_DECLARE_DYNAMIC(KvGripEditFocusObject)

 public:
  explicit KvGripEditFocusObject(const KvGripObject& grip)
      : KvTempDisplayObject(grip.GetDisplayHandle()),
        m_grip(grip.GetDisplayHandle(), grip.GripPoint(), grip.EntityId(), grip.GripIndex()) {}

  const KvGripObject& Grip() const { return m_grip; }
  bool IsEqual(const KvTempDisplayObject* other) const override;
  void Draw(CDC* dc) override;

 private:
  KvGripObject m_grip;
};

// The marker of the grip being dragged: the box at the base point drawn in red.
class KvGripEdittingFocusObject : public KvTempDisplayObject {
  KV_DECLARE_DYNAMIC(KvGripEdittingFocusObject)

 public:
  KvGripEdittingFocusObject(void* displayHandle, const QyGePoint3d& base)
      : KvTempDisplayObject(displayHandle), m_base(base) {}
  bool IsEqual(const KvTempDisplayObject*) const override { return false; }
  void Draw(CDC* dc) override;

 private:
  QyGePoint3d m_base;
};
