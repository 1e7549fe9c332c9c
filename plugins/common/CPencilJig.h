#pragma once
// One pencil stroke: the first drag waits for the starting pick, the second collects the
// cursor's positions, each at least the minimum distance from the last one taken, until the
// closing pick. The stroke shows over the view while it grows.
#include <vector>

#include "cadapi/editor/QyEdJig.h"
#include "plugins/common/CPencilDynamicDraw.h"
#include "plugins/common/CPencilEnt.h"
#include "plugins/common/CPencilNamespace.h"

namespace KV_PENCIL_NAMESPACE {

class CPencilJig : public QyEdJig {
 public:
  CPencilJig() = default;
  // Takes the preview off the view when it still shows.
  ~CPencilJig() override;
  DragStatus sampler() override;
  bool update() override { return true; }
  QyDbEntity* entity() const override { return const_cast<CPencilEnt*>(&m_entity); }

  // Takes the preview off the view and deletes it.
  void releasePreview();

  CPencilEnt m_entity;
  CPencilDynamicDraw* m_preview = nullptr;
  double m_minDistance = 10.0;
  bool m_waitStart = true;
};

// The stroke as a polyline on the dimension layer of the current control's drawing, shown, and
// tagged as a stroke; nothing for fewer than two points. Whether it was made.
bool AddStroke(const std::vector<QyGePoint3d>& points);

// The pencil command: strokes one after another, each a lightweight polyline on the control's
// dimension layer, until the user cancels. A stroke of fewer than two points makes nothing.
void PencilCommand();

}  // namespace KV_PENCIL_NAMESPACE
