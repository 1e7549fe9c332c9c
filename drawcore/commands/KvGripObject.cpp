/*
 * Decides when two grips count as the same one and paints a grip as a filled box in the configured
 * colour.
 */
#include "drawcore/commands/KvGripObject.h"

#include "drawcore/commands/KvGripFunctions.h"
#include "drawcore/core/KvDrawData.h"

KV_IMPLEMENT_DYNAMIC(KvGripObject, KvTempDisplayObject)

bool KvGripObject::IsEqual(const KvTempDisplayObject* other) const {
  if (other == nullptr || !other->IsKindOf(&KvGripObject::classKvGripObject)) return false;
  const auto* grip = static_cast<const KvGripObject*>(other);
  // There is no tolerance: once an edit shifts the point in x or y, the new grip differs from the
  // old.
  return grip->m_point.x == m_point.x && grip->m_point.y == m_point.y &&
         grip->m_entity == m_entity && grip->m_index == m_index;
}

void KvGripObject::Draw(CDC* dc) {
  DrawGripBox(dc, GetGripRect(this, m_point), KvDrawData::Get().gripColor);
}
