/*
 * Paints the marker through DrawExGripHandle, passing true so that rotation handles get a box.
 */
#include "drawcore/commands/KvExGripEdittingFocusObject.h"

KV_IMPLEMENT_DYNAMIC(KvExGripEdittingFocusObject, KvTempDisplayObject)

void KvExGripEdittingFocusObject::Draw(CDC* dc) {
  if (GetDisplayHandle() == nullptr) return;
  DrawExGripHandle(dc, GetDisplayHandle(), m_handle, m_corners, 0x0000FF, true);
}
