#pragma once
// Keeps a few entities highlighted while a command works on them: filling the list highlights
// each listed entity, the destructor takes the highlight off again. Entities that do not open
// are skipped both times.
#include "cadapi/runtime/QyDbObjectId.h"
#include "geometry/api/QyArray.h"

class CTmpHighlightEntity {
 public:
  CTmpHighlightEntity() = default;
  virtual ~CTmpHighlightEntity();
  CTmpHighlightEntity(const CTmpHighlightEntity&) = delete;
  CTmpHighlightEntity& operator=(const CTmpHighlightEntity&) = delete;

  // Adds the entities to the list and highlights them.
  void Fill(const QyArray<QyDbObjectId>& ids);

  QyArray<QyDbObjectId> ids;
};
