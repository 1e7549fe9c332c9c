#pragma once
// Drags an image mark to where the user picks.
#include "cadapi/editor/QyEdJig.h"

class QyDbKvImageMark;

class CEntityInsertJig : public QyEdJig {
 public:
  explicit CEntityInsertJig(QyDbKvImageMark* mark) : m_mark(mark) {}
  ~CEntityInsertJig() override = default;

  DragStatus sampler() override;
  bool update() override { return true; }
  QyDbEntity* entity() const override;

 private:
  QyDbKvImageMark* m_mark;  // not owned
};
