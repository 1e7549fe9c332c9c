/*
 * Samples typed text through a local buffer into the entity, which keeps its own copy after the
 * buffer is gone.
 */
#include "cadapi/editor/CKvGetStringJig.h"

CKvGetStringJig::~CKvGetStringJig() {
  delete m_entity;
  if (s_pCurrentJig == this) s_pCurrentJig = nullptr;
}

QyEdJig::DragStatus CKvGetStringJig::sampler() {
  wchar_t buffer[512] = {};
  const DragStatus status = acquireString(buffer);
  if (status == kNormal) m_entity->m_text = buffer;
  return status;
}
