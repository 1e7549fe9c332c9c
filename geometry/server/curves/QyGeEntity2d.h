#pragma once
// The root of the 2d curves of the server geometry API: it carries the entity type id that the
// intersection and parallel tests switch on (18 line, 22 segment, 26 ray; 0 for the others).
#include "geometry/api/QyGe.h"

class QyGeEntity2d {
 public:
  QyGeEntity2d() = default;
  // Copies the type id and nothing else.
  QyGeEntity2d(const QyGeEntity2d& other) = default;
  QyGeEntity2d& operator=(const QyGeEntity2d& other) = default;
  virtual ~QyGeEntity2d();

  QyGe::EntityId Type() const { return m_type; }

 protected:
  explicit QyGeEntity2d(QyGe::EntityId type) : m_type(type) {}

  QyGe::EntityId m_type = static_cast<QyGe::EntityId>(0);
};
