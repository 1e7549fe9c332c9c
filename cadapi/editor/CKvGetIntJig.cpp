/*
 * Samples a typed integer into the entity the jig owns, which keeps its last accepted value when a
 * sample ends with another status.
 */
#include "cadapi/editor/CKvGetIntJig.h"

CKvGetIntJig::~CKvGetIntJig() {
  delete m_entity;
  if (s_pCurrentJig == this) s_pCurrentJig = nullptr;
}

QyEdJig::DragStatus CKvGetIntJig::sampler() {
  int value = 0;
  const DragStatus status = acquireInt(value);
  if (status == kNormal) m_entity->m_value = value;
  return status;
}
