#include "cadapi/editor/CKvSSGetSubEntity.h"

#include "cadapi/editor/CKvLogicTree.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/text/QyDbAttribute.h"
#include "cadapi/text/QyDbBlockReference.h"

void CKvSSGetSubEntity::Update(const std::vector<QyDbObjectId>& path, bool add,
                               const CKvLogicTree* filter) {
  if (path.size() < 2) return;
  const QyDbObjectId& entity = path.front();
  if (!add) {
    m_paths.erase(entity);
    return;
  }
  if (m_paths.count(entity) != 0) return;
  if (filter != nullptr && !filter->Test(entity)) return;
  m_paths.emplace(entity, std::vector<QyDbObjectId>(path.begin() + 1, path.end()));
}

void CKvSSGetSubEntity::GetEntitys(std::map<QyDbObjectId, QyGeMatrix3d*>& entities) const {
  for (const auto& [id, references] : m_paths) {
    QyDbObjectPointer<QyDbEntity> entity(id, QyDb::kForRead);
    if (entity.openStatus() != Qycore::eOk) continue;
    const size_t first = QyDbAttribute::cast(entity.object()) != nullptr ? 1 : 0;
    QyGeMatrix3d transform;
    bool complete = true;
    for (size_t i = first; i < references.size() && complete; ++i) {
      QyDbObjectPointer<QyDbBlockReference> reference(references[i], QyDb::kForRead);
      complete = reference.openStatus() == Qycore::eOk;
      if (complete) transform = transform * reference->blockTransform();
    }
    if (complete) entities[id] = new QyGeMatrix3d(transform);
  }
}
