#pragma once
// The revision cloud dragged from its first point: each cursor position at least the minimum
// step from the last point taken becomes the next point, and the bulged segment to it shows
// over the view; a pick ends the cloud at the picked point.
#include <list>

#include "cadapi/editor/QyEdJig.h"
#include "plugins/extools/CArcDynamicDraw.h"
#include "plugins/extools/CRevcloudEnt.h"

namespace extools {

class CRevcloudJig : public QyEdJig {
 public:
  CRevcloudJig() = default;
  // Takes the segments still shown off the view.
  ~CRevcloudJig() override;
  DragStatus sampler() override;
  bool update() override { return true; }
  QyDbEntity* entity() const override { return const_cast<CRevcloudEnt*>(&m_entity); }

  // Takes every segment preview off the view and deletes it.
  void releasePreviews();

  CRevcloudEnt m_entity;
  std::list<CArcDynamicDraw*> m_arcPreviews;
  double m_bulge = -0.9;
  double m_minDistance = 50.0;
};

// The revision cloud command: the first point asked for, then the cloud dragged; a closed
// polyline of bulged segments on the control's dimension layer.
void RevcloudCommand();

}  // namespace extools
