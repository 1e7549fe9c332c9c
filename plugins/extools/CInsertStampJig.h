#pragma once
// Drags a stamp by its position until a point is given. The stamp belongs to the caller.
#include "cadapi/editor/QyEdJig.h"

class KvStampEntity;

class CInsertStampJig : public QyEdJig {
 public:
  explicit CInsertStampJig(KvStampEntity* stamp) : m_stamp(stamp) {}
  ~CInsertStampJig() override;

  DragStatus sampler() override;
  bool update() override { return true; }
  QyDbEntity* entity() const override;

  // One drag; true when it ended with a point.
  bool DragStamp();

 private:
  KvStampEntity* m_stamp;
};
