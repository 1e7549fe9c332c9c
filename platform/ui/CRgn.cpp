#include "platform/ui/CRgn.h"

#include <algorithm>
#include <cstdint>
#include <cmath>
#include <numbers>

namespace {

// Steps of a rounded corner.
constexpr int kCornerSteps = 6;

bool Inside(const std::vector<POINT>& polygon, double x, double y) {
  bool inside = false;
  for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
    const double xi = polygon[i].x, yi = polygon[i].y, xj = polygon[j].x, yj = polygon[j].y;
    if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
  }
  return inside;
}

}  // namespace

int CRgn::Kind() const {
  if (m_polygons.empty()) return NULLREGION;
  return m_polygons.size() == 1 && m_polygons[0].size() == 4 ? SIMPLEREGION : COMPLEXREGION;
}

BOOL CRgn::CreateRectRgn(int left, int top, int right, int bottom) {
  m_polygons.clear();
  if (right > left && bottom > top)
    m_polygons.push_back({{left, top}, {right, top}, {right, bottom}, {left, bottom}});
  return TRUE;
}

BOOL CRgn::CreateRoundRectRgn(int left, int top, int right, int bottom, int width, int height) {
  const double rx = std::min(std::abs(width), right - left) / 2.0;
  const double ry = std::min(std::abs(height), bottom - top) / 2.0;
  if (rx < 1.0 || ry < 1.0) return CreateRectRgn(left, top, right, bottom);
  m_polygons.clear();
  if (right <= left || bottom <= top) return TRUE;
  std::vector<POINT> polygon;
  // Corner centres, clockwise from the top right on a y-down screen.
  const double cx[4] = {right - rx, right - rx, left + rx, left + rx};
  const double cy[4] = {top + ry, bottom - ry, bottom - ry, top + ry};
  const double start[4] = {-std::numbers::pi / 2, 0.0, std::numbers::pi / 2, std::numbers::pi};
  for (int c = 0; c < 4; ++c) {
    for (int i = 0; i <= kCornerSteps; ++i) {
      const double a = start[c] + (std::numbers::pi / 2) * i / kCornerSteps;
      const POINT p{static_cast<LONG>(std::lround(cx[c] + rx * std::cos(a))),
                    static_cast<LONG>(std::lround(cy[c] + ry * std::sin(a)))};
      if (polygon.empty() || polygon.back().x != p.x || polygon.back().y != p.y)
        polygon.push_back(p);
    }
  }
  m_polygons.push_back(std::move(polygon));
  return TRUE;
}

BOOL CRgn::CreatePolygonRgn(const POINT* points, int count, int) {
  if (points == nullptr || count < 3) return FALSE;
  m_polygons.clear();
  m_polygons.emplace_back(points, points + count);
  return TRUE;
}

int CRgn::CombineRgn(const CRgn* a, const CRgn* b, int mode) {
  if (a == nullptr) return 0;
  if (mode == RGN_COPY) {
    if (a != this) m_polygons = a->m_polygons;
    return Kind();
  }
  if (mode != RGN_OR || b == nullptr) return 0;
  std::vector<std::vector<POINT>> joined = a->m_polygons;
  joined.insert(joined.end(), b->m_polygons.begin(), b->m_polygons.end());
  m_polygons = std::move(joined);
  return Kind();
}

int CRgn::OffsetRgn(int dx, int dy) {
  for (auto& polygon : m_polygons)
    for (POINT& p : polygon) {
      p.x += dx;
      p.y += dy;
    }
  return Kind();
}

BOOL CRgn::PtInRegion(int x, int y) const {
  for (const auto& polygon : m_polygons)
    if (Inside(polygon, x + 0.5, y + 0.5)) return TRUE;
  return FALSE;
}

int CRgn::GetRgnBox(RECT* box) const {
  if (box == nullptr) return 0;
  *box = RECT{0, 0, 0, 0};
  if (m_polygons.empty()) return NULLREGION;
  RECT r{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
  for (const auto& polygon : m_polygons)
    for (const POINT& p : polygon) {
      r.left = std::min(r.left, p.x);
      r.top = std::min(r.top, p.y);
      r.right = std::max(r.right, p.x);
      r.bottom = std::max(r.bottom, p.y);
    }
  *box = r;
  return Kind();
}

BOOL CRgn::DeleteObject() {
  const bool had = !m_polygons.empty();
  m_polygons.clear();
  return had ? TRUE : FALSE;
}
