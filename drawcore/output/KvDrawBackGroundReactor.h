#pragma once
// What a plug-in derives from to paint behind a control's drawing: registered with a control,
// it is asked for a new background picture whenever the view changes.
#include "geometry/api/QyGePoint3d.h"
#include "platform/ui/CDC.h"

class COcxDlg;

class KvDrawBackGroundReactor {
 public:
  virtual ~KvDrawBackGroundReactor() = default;
  // Paints into the picture for the window between the corners, shown at the pixel corners
  // (top left, bottom right) with the twist; panRunning while the view is being panned.
  // Non-zero when something was painted.
  virtual int Draw(CDC* dc, COcxDlg* control, COLORREF background, const QyGePoint3d& corner1,
                   const QyGePoint3d& corner2, const CPoint& topLeft, const CPoint& bottomRight,
                   double twist, bool panRunning) = 0;
};
