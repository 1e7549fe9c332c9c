#pragma once
// The text prompt: any typed text (a keyword of the pending input options answers as a
// keyword). Desktop family only.
#include "cadapi/editor/QyEdJig.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "platform/win/CString.h"

// Never added to a database; draws nothing.
class CKvGetStringEntity : public QyDbEntity {
 public:
  ~CKvGetStringEntity() override = default;
  CString m_text;
};

class CKvGetStringJig : public QyEdJig {
 public:
  CKvGetStringJig() : m_entity(new CKvGetStringEntity()) {}
  ~CKvGetStringJig() override;

  // The typed text, at most 509 characters of it.
  DragStatus sampler() override;
  bool update() override { return true; }
  QyDbEntity* entity() const override { return m_entity; }
  const CString& Text() const { return m_entity->m_text; }

 private:
  CKvGetStringEntity* m_entity;
};
