/*
 * Compares and paints the two grip markers. Both take their rectangle from GetGripRect, so a
 * marker covers the same pixels as an ordinary grip box at that point.
 */
#include "drawcore/commands/KvGripEditFocusObject.h"

#include "drawcore/commands/KvGripFunctions.h"

KV_IMPLEMENT_DYNAMIC(KvGripEditFocusObject, KvTempDisplayObject)
KV_IMPLEMENT_DYNAMIC(KvGripEdittingFocusObject, KvTempDisplayObject)

bool KvGripEditFocusObject::IsEqual(const KvTempDisplayObject* other) const {
  if (other == nullptr || !other->IsKindOf(&KvGripEditFocusObject::classKvGripEditFocusObject))
    return false;
  // The held grips decide: same entity, index, x and y.
  return m_grip.IsEqual(&static_cast<const KvGripEditFocusObject*>(other)->m_grip);
}

void KvGripEditFocusObject::Draw(CDC* dc) {
  DrawGripBox(dc, GetGripRect(this, m_grip.GripPoint()), 0x00FF00);
}

void KvGripEdittingFocusObject::Draw(CDC* dc) {
  DrawGripBox(dc, GetGripRect(this, m_base), 0x0000FF);
}
