/*
 * Implements the curve's list of points with bulges; indexed access is checked by Holds first, so
 * a bad index returns false and changes nothing.
 */
#include "web/geom/RqGeTypes.h"

const RqGePoint RqGePoint::kOrign(0.0f, 0.0f, 0.0f);

RqGeCurve::~RqGeCurve() = default;

void RqGeCurve::AddPoint(const RqGePoint& point, float bulge) {
  // Appends at the end, so existing indices stay valid.
  m_vertices.push_back({point, bulge});
}

int RqGeCurve::GetPointCount() const { return int(m_vertices.size()); }

bool RqGeCurve::GetPointAt(int index, RqGePoint& point) const {
  if (!Holds(index)) return false;
  point = m_vertices[std::size_t(index)].point;
  return true;
}

bool RqGeCurve::SetPointAt(int index, const RqGePoint& point) {
  if (!Holds(index)) return false;
  // Replaces the position only; the bulge stays as it was.
  m_vertices[std::size_t(index)].point = point;
  return true;
}

bool RqGeCurve::GetBulgeAt(int index, float& bulge) const {
  if (!Holds(index)) return false;
  bulge = m_vertices[std::size_t(index)].bulge;
  return true;
}

bool RqGeCurve::SetBulgeAt(int index, float bulge) {
  if (!Holds(index)) return false;
  m_vertices[std::size_t(index)].bulge = bulge;
  return true;
}

// Afterwards the count is 0 and any index is refused.
void RqGeCurve::RemoveAll() { m_vertices.clear(); }
