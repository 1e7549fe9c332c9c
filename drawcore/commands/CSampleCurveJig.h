#pragma once
// The drag that places a sampled curve: each sampled point becomes the preview's current point.
#include "cadapi/editor/QyEdJig.h"
#include "drawcore/commands/CSampleCurveEnt.h"

class CSampleCurveJig : public QyEdJig {
 public:
  CSampleCurveJig() = default;
  ~CSampleCurveJig() override = default;

  DragStatus sampler() override;
  bool update() override;
  QyDbEntity* entity() const override { return const_cast<CSampleCurveEnt*>(&m_entity); }

  CSampleCurveEnt& Preview() { return m_entity; }

 private:
  CSampleCurveEnt m_entity;
};
