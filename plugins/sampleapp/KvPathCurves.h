#pragma once
// The curves a path walk meets around a point: the lines, lightweight polylines and arcs of the
// current space, and those inside the block references there (at any depth), seen through the
// references' transforms. Nothing is exploded or otherwise changed: a curve inside a reference
// is read where it lies in its block and its points are carried into the world.
#include <vector>

#include "cadapi/runtime/QyDbObjectId.h"
#include "geometry/api/QyGeMatrix3d.h"
#include "geometry/api/QyGePoint3d.h"

namespace sampleapp {

class KvPathCurve {
 public:
  // One reference a curve is seen through, and which of its cells (a reference laid out in
  // rows and columns shows its block once a cell, the first at its own place).
  struct Through {
    QyDbObjectId reference;
    int cell = 0;
    bool operator<(const Through& other) const {
      return reference != other.reference ? reference < other.reference : cell < other.cell;
    }
    bool operator==(const Through& other) const {
      return reference == other.reference && cell == other.cell;
    }
  };

  KvPathCurve() = default;
  // A curve of the space itself.
  explicit KvPathCurve(const QyDbObjectId& id) : m_id(id) {}
  KvPathCurve(const QyDbObjectId& id, std::vector<Through> references, const QyGeMatrix3d& toWorld)
      : m_id(id), m_references(std::move(references)), m_toWorld(toWorld) {}

  // The curve's own id (in its block when it lies inside a reference).
  const QyDbObjectId& id() const { return m_id; }
  // The references it is seen through, the one in the space first; empty for a space curve.
  const std::vector<Through>& references() const { return m_references; }
  // The reference of the space it is seen through; null for a space curve.
  QyDbObjectId outerReference() const;
  // The curve's start and end in world coordinates; false when it does not open as a curve.
  bool Ends(QyGePoint3d& start, QyGePoint3d& end) const;
  // The point halfway along the curve, in world coordinates.
  bool Middle(QyGePoint3d& middle) const;
  // The world point nearest to `point` on the curve; false when it cannot be read.
  bool Closest(const QyGePoint3d& point, QyGePoint3d& closest) const;

  // By id, then by the references: the same curve seen through two references (or two cells of
  // one) is two curves.
  bool operator<(const KvPathCurve& other) const;
  bool operator==(const KvPathCurve& other) const;

 private:
  QyDbObjectId m_id;
  std::vector<Through> m_references;
  QyGeMatrix3d m_toWorld = QyGeMatrix3d::kIdentity;
};

// The space's curves crossing the square of half side `reach` about the world point, in
// selection order, then the curves inside the references crossing it that have an end in the
// square.
std::vector<KvPathCurve> CurvesNearPoint(const QyGePoint3d& point, double reach);

}  // namespace sampleapp
