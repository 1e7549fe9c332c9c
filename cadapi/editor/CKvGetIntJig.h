#pragma once
// The integer prompt: a typed whole number (a keyword of the pending input options answers as
// a keyword). Desktop family only.
#include <cstdint>

#include "cadapi/editor/QyEdJig.h"
#include "cadapi/runtime/QyDbEntity.h"

// Never added to a database; draws nothing.
class CKvGetIntEntity : public QyDbEntity {
 public:
  ~CKvGetIntEntity() override = default;
  int32_t m_value = 0;
};

class CKvGetIntJig : public QyEdJig {
 public:
  CKvGetIntJig() : m_entity(new CKvGetIntEntity()) {}
  ~CKvGetIntJig() override;

  DragStatus sampler() override;
  bool update() override { return true; }
  QyDbEntity* entity() const override { return m_entity; }
  int32_t Value() const { return m_entity->m_value; }

 private:
  CKvGetIntEntity* m_entity;
};
