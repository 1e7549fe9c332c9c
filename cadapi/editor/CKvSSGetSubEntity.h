#pragma once
// The collector of entities selected inside block references: for each such entity the path of
// references that hold it, outermost first, so that the product of their block transforms maps
// the entity into the world.
#include <map>
#include <vector>

#include "cadapi/runtime/QyDbObjectId.h"
#include "geometry/api/QyGeMatrix3d.h"

class CKvLogicTree;

class CKvSSGetSubEntity {
 public:
  CKvSSGetSubEntity() = default;
  CKvSSGetSubEntity(const CKvSSGetSubEntity&) = delete;
  CKvSSGetSubEntity& operator=(const CKvSSGetSubEntity&) = delete;
  virtual ~CKvSSGetSubEntity() = default;

  // A unit's id path: the entity first, then the references that contain it. Adding takes a
  // path of more than one id whose entity is not yet kept and passes the filter (none: every
  // one); removing drops the entity of such a path.
  void Update(const std::vector<QyDbObjectId>& path, bool add, const CKvLogicTree* filter);
  // Each kept entity that opens, with a new matrix (the caller's) of its references' block
  // transforms multiplied in path order; an attribute starts at its second reference, since the
  // first is the one that owns it. An entity with a reference that does not open is left out.
  void GetEntitys(std::map<QyDbObjectId, QyGeMatrix3d*>& entities) const;
  size_t Count() const { return m_paths.size(); }

 private:
  std::map<QyDbObjectId, std::vector<QyDbObjectId>> m_paths;
};
