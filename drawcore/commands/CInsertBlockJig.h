#pragma once
// The drag of an inserted block: each acquired point becomes the reference's position. The
// reference stays the command's, which appends it or deletes it after the drag.
#include "cadapi/editor/QyEdJig.h"

class QyDbBlockReference;

class CInsertBlockJig : public QyEdJig {
 public:
  explicit CInsertBlockJig(QyDbBlockReference* reference) : m_reference(reference) {}

  DragStatus sampler() override;
  bool update() override;
  QyDbEntity* entity() const override;

 private:
  QyDbBlockReference* m_reference;
};
