#pragma once
// The public face of the sub-entity collector that a selection fills: entities found inside
// block references, each with the transform that places it in the world.
#include <map>
#include <memory>

#include "cadapi/editor/CKvSSGetSubEntity.h"

class KvSSGetSubEntity {
 public:
  KvSSGetSubEntity() : m_collector(std::make_unique<CKvSSGetSubEntity>()) {}
  KvSSGetSubEntity(const KvSSGetSubEntity&) = delete;
  KvSSGetSubEntity& operator=(const KvSSGetSubEntity&) = delete;
  virtual ~KvSSGetSubEntity() = default;

  // The matrices are new and belong to the caller.
  void GetEntitys(std::map<QyDbObjectId, QyGeMatrix3d*>& entities) const {
    m_collector->GetEntitys(entities);
  }
  CKvSSGetSubEntity* Collector() const { return m_collector.get(); }

 private:
  std::unique_ptr<CKvSSGetSubEntity> m_collector;
};
