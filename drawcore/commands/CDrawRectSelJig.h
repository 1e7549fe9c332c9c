#pragma once
// The drag of the rectangle command's corners: each sampled point goes into the first corner
// while that stage is on, into the second corner afterwards.
#include "cadapi/editor/QyEdJig.h"
#include "drawcore/commands/CDrawRectSelEnt.h"

class CDrawRectSelJig : public QyEdJig {
 public:
  CDrawRectSelJig() = default;
  ~CDrawRectSelJig() override = default;

  DragStatus sampler() override;
  bool update() override;
  QyDbEntity* entity() const override { return const_cast<CDrawRectSelEnt*>(&m_entity); }

  // Turns the first-corner stage off; the second corner starts at the first.
  void BeginSecondCorner();
  const CDrawRectSelEnt& Preview() const { return m_entity; }

 private:
  CDrawRectSelEnt m_entity;
};
