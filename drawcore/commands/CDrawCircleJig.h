#pragma once
// The drag of the circle command's radius: a typed or shown distance from the centre, else a
// picked point's distance from it. It owns the circle until the command takes it.
#include "cadapi/editor/QyEdJig.h"

class QyDbCircle;

class CDrawCircleJig : public QyEdJig {
 public:
  // Takes the circle.
  explicit CDrawCircleJig(QyDbCircle* circle) : m_circle(circle) {}
  ~CDrawCircleJig() override;
  CDrawCircleJig(const CDrawCircleJig&) = delete;
  CDrawCircleJig& operator=(const CDrawCircleJig&) = delete;

  DragStatus sampler() override;
  bool update() override;
  QyDbEntity* entity() const override;
  // Hands the circle over; the jig holds none afterwards.
  QyDbCircle* Release();

 private:
  QyDbCircle* m_circle;
};
