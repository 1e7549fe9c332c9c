#pragma once
// A chain of curves of the curve Booleans. While the input is split it is a piece of an input
// path; after the junction step a directed edge between two junctions (with its reversed twin);
// after tracing, the boundary of a face. Deleting a path deletes its curves and unlinks it from
// its neighbours in a traced chain and from its twin.
#include <cstdint>

#include "geometry/curves/Extents.h"
#include "geometry/curves/GeoObject.h"
#include "geometry/curves/GeoObjectArray.h"
#include "geometry/curves/GeoPoint.h"

class CBooleanCurve;
class CJunction;

class CBooleanPath : public CGeoObject {
 public:
  CBooleanPath(bool closed, bool cycle, int64_t value)
      : m_closed(closed), m_cycle(cycle), m_value(value) {}
  ~CBooleanPath() override;
  CBooleanPath(const CBooleanPath&) = delete;
  CBooleanPath& operator=(const CBooleanPath&) = delete;

  int32_t CurveCount() const { return m_curves.Count(); }
  CBooleanCurve* CurveAt(int32_t index) const;
  CBooleanCurve* FirstCurve() const;
  CBooleanCurve* LastCurve() const;
  // Appends the curve (owned from now on) and grows the extents by its extents.
  GeoStatus AddCurve(CBooleanCurve* curve);
  // Moves the curves from index on to the end of the other path, in order.
  GeoStatus MoveCurvesFrom(int32_t index, CBooleanPath& to);
  // Moves all curves of the other path to the end of this one.
  GeoStatus TakeCurvesOf(CBooleanPath& other);
  // The union of the curves' extents.
  void RecomputeExtents();
  const CExtents& Extents() const { return m_extents; }

  // Start of the first curve and end of the last; -1 for an empty path.
  GeoStatus StartPoint(C3Point& point) const;
  GeoStatus EndPoint(C3Point& point) const;

  // Unlinks the path from the chain neighbours that point at it.
  void UnlinkChain();

  bool IsClosed() const { return m_closed; }
  void SetClosed(bool closed) { m_closed = closed; }
  bool IsCycle() const { return m_cycle; }
  void SetCycle(bool cycle) { m_cycle = cycle; }
  int64_t Value() const { return m_value; }

  CBooleanPath* m_previous = nullptr;
  CBooleanPath* m_next = nullptr;
  CBooleanPath* m_twin = nullptr;
  CJunction* m_startJunction = nullptr;
  CJunction* m_endJunction = nullptr;

 private:
  CGeoObjectArray m_curves;
  CExtents m_extents;
  bool m_closed;
  bool m_cycle;
  int64_t m_value;
};
