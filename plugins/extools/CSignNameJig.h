#pragma once
// One signature stroke written with touch or a pen: from the touch going down to it going up,
// each position at least the minimum step from the last point taken joins the stroke and shows
// at once in the signature's pen.
#include <vector>

#include "cadapi/editor/QyEdJig.h"
#include "plugins/extools/CSignNameDynamicDraw.h"
#include "plugins/extools/CSignNameEnt.h"

namespace extools {

class CSignNameJig : public QyEdJig {
 public:
  CSignNameJig() = default;
  // Takes the preview off the view when it still shows.
  ~CSignNameJig() override;
  DragStatus sampler() override;
  bool update() override { return true; }
  QyDbEntity* entity() const override { return const_cast<CSignNameEnt*>(&m_entity); }

  // Takes the preview off the view and deletes it.
  void releasePreview();

  CSignNameEnt m_entity;
  CSignNameDynamicDraw* m_preview = nullptr;
  double m_minDistance = 10.0;
  double m_penWidth = 0;
};

// One stroke dragged with the jig: the step (when above 0.01) and the pen width become the
// jig's, the preview starts at the cursor point and shows the pen's picture. The stroke's
// points come out without the last one, where the touch went up; the cursor point becomes the
// pen's last position. True when the stroke ended normally.
bool DragSignName(CSignNameJig& jig, std::vector<QyGePoint3d>& points, double step, double penWidth,
                  QyGePoint3d& cursor);

// The signature command: strokes one after another, each a polyline on the control's
// dimension layer, until the user cancels. A current colour by layer becomes white (index 7),
// and stays so.
void SignNameCommand();

}  // namespace extools
