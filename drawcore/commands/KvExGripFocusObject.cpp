/*
 * Compares and paints the hover highlight; two highlights match by handle kind alone, whatever
 * their positions.
 */
#include "drawcore/commands/KvExGripFocusObject.h"

KV_IMPLEMENT_DYNAMIC(KvExGripFocusObject, KvTempDisplayObject)

bool KvExGripFocusObject::IsEqual(const KvTempDisplayObject* other) const {
  // The class test has to come before the downcast below.
  if (other == nullptr || !other->IsKindOf(&KvExGripFocusObject::classKvExGripFocusObject))
    return false;
  return static_cast<const KvExGripFocusObject*>(other)->m_handle.kind == m_handle.kind;
}

void KvExGripFocusObject::Draw(CDC* dc) {
  DrawExGripHandle(dc, GetDisplayHandle(), m_handle, m_corners, 0x00FF00, false);
}
