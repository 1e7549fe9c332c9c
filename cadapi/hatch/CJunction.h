#pragma once
// A point where edges of the curve Booleans meet, with the edges that start there (owned).
#include "cadapi/hatch/CPathList.h"
#include "geometry/curves/GeoObject.h"
#include "geometry/curves/GeoPoint.h"

class CJunction : public CGeoObject {
 public:
  explicit CJunction(const C3Point& point) : m_point(point) {}
  ~CJunction() override = default;

  const C3Point& Point() const { return m_point; }
  CPathList& Edges() { return m_edges; }

 private:
  CPathList m_edges;
  C3Point m_point;
};
