#pragma once
// One segment of a revision cloud shown over the view while the cloud is dragged: the arc of
// the segment's bulge from its start to its end, or the straight line when it bulges too little.
// One pixel wide, black on a white view and white on any other.
#include "drawcore/commands/CKvDrawDynamicDrawObject.h"
#include "geometry/api/QyGePoint3d.h"

namespace extools {

class CArcDynamicDraw : public CKvDrawDynamicDrawObject {
 public:
  CArcDynamicDraw(COcxDlg* control, const QyGePoint3d& start, const QyGePoint3d& end, double bulge);
  ~CArcDynamicDraw() override;
  void Draw(CDC* dc) override;

  QyGePoint3d m_startPoint;
  QyGePoint3d m_endPoint;
  double m_bulge;
};

}  // namespace extools
