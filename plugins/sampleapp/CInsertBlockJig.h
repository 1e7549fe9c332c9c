#pragma once
// Drags a block reference to where the user picks; an empty answer is accepted and ends the
// drag without a point.
#include "cadapi/editor/QyEdJig.h"

class QyDbBlockReference;

class CInsertBlockJig : public QyEdJig {
 public:
  explicit CInsertBlockJig(QyDbBlockReference* reference) : m_reference(reference) {}
  ~CInsertBlockJig() override = default;

  DragStatus sampler() override;
  bool update() override { return true; }
  QyDbEntity* entity() const override;

 private:
  QyDbBlockReference* m_reference;  // not owned
};
