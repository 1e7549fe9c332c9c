#pragma once
// Drags the freehand cloud: a cursor move lays down a point once it is more than 50 units from
// the last one, any other sample always adds its point.
#include "cadapi/editor/QyEdJig.h"
#include "plugins/sampleapp/CRectSelEnt.h"

class CRectSelJig : public QyEdJig {
 public:
  // Moves no farther than this from the last point add nothing.
  static constexpr double kStep = 50.0;

  CRectSelJig() = default;
  ~CRectSelJig() override = default;

  DragStatus sampler() override;
  bool update() override { return true; }
  QyDbEntity* entity() const override { return const_cast<CRectSelEnt*>(&m_cloud); }

  CRectSelEnt m_cloud;
};
