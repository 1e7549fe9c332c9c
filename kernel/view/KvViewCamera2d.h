#pragma once
// The camera of the plan view.
#include "kernel/view/KvViewCamera.h"

class KvViewCamera2d final : public KvViewCamera {
 public:
  KvViewCamera2d() = default;
  ~KvViewCamera2d() = default;

  // A new camera of 100 by 100 view units; null when storage cannot be had.
  static KvViewCamera2d* create();

  // The window's centre goes to the view's centre and the window's longer side, relative to
  // the view's aspect, fills the view. In a twisted view p1 and p2 are opposite corners of a
  // window turned by the twist, and the view keeps its twist. A window that leaves the logic square
  // first re-centres the logic square on it (`recomputed`). A window that gives no finite, positive
  // scale (a window of no size, a reversed window, a view of no size) is refused: false, and the
  // matrices stay.
  bool ZoomW(QyGePoint3d p1, QyGePoint3d p2, KvViewData* viewData, bool& recomputed) override;
  // The shift is taken in single precision. A shift that is not finite is refused.
  bool Pan(double dx, double dy, KvViewData* viewData) override;
  // Zooming in stops at one logic unit per view unit. A factor that is not finite and
  // positive is refused.
  bool Scale(float x, float y, float factor, KvViewData* viewData) override;
  // The view points (0, 0) and (SX, SY), each with the z its output held on entry, in document
  // space (in view space when the view data is in 3D mode).
  void GetViewDocBound(QyGePoint3d& minPoint, QyGePoint3d& maxPoint,
                       const KvViewData* viewData) const override;
  void Init(double width, double height) override;
};
