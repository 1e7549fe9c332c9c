#pragma once
// The drag of the arc command's second and end points; it owns the arc preview.
#include "cadapi/editor/QyEdJig.h"

class CDrawArcEnt;
class QyGePoint3d;

class CDrawArcJig : public QyEdJig {
 public:
  explicit CDrawArcJig(const QyGePoint3d& start);
  ~CDrawArcJig() override;
  CDrawArcJig(const CDrawArcJig&) = delete;
  CDrawArcJig& operator=(const CDrawArcJig&) = delete;

  DragStatus sampler() override;
  bool update() override;
  QyDbEntity* entity() const override;
  CDrawArcEnt& Preview() const { return *m_entity; }

 private:
  CDrawArcEnt* m_entity;
};
