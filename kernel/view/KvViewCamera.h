#pragma once
// A camera holds the size of a view in view units and changes the logic-to-view map of a view
// data object: zoom to a document window, pan, and scale about a point. A camera holds no
// resources; each is destroyed through its own class.
#include "kernel/core/KvKernelGeometry.h"

class KvViewData;

class KvViewCamera {
 public:
  // Makes the document window from p1 (lower corner) to p2 (upper corner) fill the view.
  virtual bool ZoomW(QyGePoint3d p1, QyGePoint3d p2, KvViewData* viewData, bool& recomputed) = 0;
  // Moves the image of the drawing by (dx, dy) view units.
  virtual bool Pan(double dx, double dy, KvViewData* viewData) = 0;
  // Zooms by the factor about the view point (x, y).
  virtual bool Scale(float x, float y, float factor, KvViewData* viewData) = 0;
  // The document corners of the view.
  virtual void GetViewDocBound(QyGePoint3d& minPoint, QyGePoint3d& maxPoint,
                               const KvViewData* viewData) const = 0;
  // Sets the view size.
  virtual void Init(double width, double height) = 0;

  double GetViewSX() const { return m_sx; }
  double GetViewSY() const { return m_sy; }

 protected:
  KvViewCamera() : m_sx(100.0), m_sy(100.0) {}
  KvViewCamera(const KvViewCamera&) = default;
  KvViewCamera& operator=(const KvViewCamera&) = default;
  ~KvViewCamera() = default;

  double m_sx;
  double m_sy;
};
