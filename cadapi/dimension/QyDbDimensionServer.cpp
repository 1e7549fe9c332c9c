// The server family's id links of a dimension, through which the container file keeps the
// dimension's block and style.
#include <list>

#include "cadapi/dimension/QyDbDimension.h"

void* QyDbDimension::GetInnerFileListId() const {
  static std::list<QyDbObjectId> ids;
  ids.clear();
  ids.push_back(m_dimImp->m_blockId);
  ids.push_back(m_dimImp->m_dimStyle);
  return &ids;
}

void QyDbDimension::SetInnerFileListId(void* list) {
  const auto* ids = static_cast<const std::list<QyDbObjectId>*>(list);
  if (ids == nullptr || ids->size() != 2) return;
  m_dimImp->m_blockId = ids->front();
  m_dimImp->m_dimStyle = ids->back();
}
