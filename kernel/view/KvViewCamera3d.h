#pragma once
// The camera that stands for a 3D view: it keeps a view size and changes nothing else.
#include "kernel/view/KvViewCamera.h"

class KvViewCamera3d final : public KvViewCamera {
 public:
  KvViewCamera3d() = default;
  ~KvViewCamera3d() = default;

  // False; the view data stays as it is.
  bool ZoomW(QyGePoint3d p1, QyGePoint3d p2, KvViewData* viewData, bool& recomputed) override;
  bool Pan(double dx, double dy, KvViewData* viewData) override;
  bool Scale(float x, float y, float factor, KvViewData* viewData) override;
  // Leaves its outputs as they are.
  void GetViewDocBound(QyGePoint3d& minPoint, QyGePoint3d& maxPoint,
                       const KvViewData* viewData) const override;
  void Init(double width, double height) override;
};
