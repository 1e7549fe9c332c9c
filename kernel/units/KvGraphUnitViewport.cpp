/*
 * Builds a sheet viewport from its frame and draws another display's units inside it.
 * GraphUnitOpt::ViewPort derives the frame, creates the unit and passes the display on to
 * BuildViewport, which stores the frame lines, a counter-clockwise clip outline and the matrix
 * from the display's logic space to the sheet's. At draw time DrawContent walks the display's
 * units through a ClippingDrawer, which maps lines and triangles with that matrix, cuts them to
 * the outline and sends fresh vertex arrays to the real drawer. The clipping relies on the
 * outline's winding, so BuildViewport must have finished before anything is drawn.
 */
#include "kernel/units/KvGraphUnitViewport.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <utility>

#include "kernel/builder/GraphUnitOpt.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/space/KvClip.h"
#include "kernel/space/KvVboDrawInterface.h"
#include "kernel/space/SpaceData.h"
#include "kernel/view/KvViewData.h"

namespace {

struct Point {
  double x, y, z;
};

// Twice the signed area of the triangle o, a, (x, y): positive when the point lies left of the
// line from o to a, zero when it lies on it. Inside a counter-clockwise outline the value is
// therefore never negative for a convex shape, which the tests below depend on.
double Cross(const QyGePoint2d& o, const QyGePoint2d& a, double x, double y) {
  return (a.x - o.x) * (y - o.y) - (a.y - o.y) * (x - o.x);
}

// Signed shoelace area, positive for counter-clockwise order. BuildViewport uses the sign to fix
// the winding and a zero result to reject a flat outline.
double Area(const std::vector<QyGePoint2d>& polygon) {
  double twice = 0.0;
  for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++)
    twice += polygon[j].x * polygon[i].y - polygon[i].x * polygon[j].y;
  return twice * 0.5;
}

// The outline without repeated points (a closing point that repeats the first included).
std::vector<QyGePoint2d> Cleaned(const std::vector<QyGePoint2d>& points) {
  std::vector<QyGePoint2d> out;
  for (const QyGePoint2d& p : points)
    if (out.empty() || out.back().x != p.x || out.back().y != p.y) out.push_back(p);
  // Stopping at one point keeps front() and back() valid when all the points coincide; the caller
  // then refuses the outline for having fewer than 3 points.
  while (out.size() > 1 && out.back().x == out.front().x && out.back().y == out.front().y)
    out.pop_back();
  return out;
}

// Expects counter-clockwise order: a right turn at some corner makes the outline non-convex, while
// collinear points pass. For (0,0), (4,0), (1,1), (0,4) the turn at (1,1) gives -8, so the result
// is false.
bool IsConvex(const std::vector<QyGePoint2d>& ccw) {
  const size_t n = ccw.size();
  for (size_t i = 0; i < n; ++i) {
    const QyGePoint2d& c = ccw[(i + 2) % n];
    if (Cross(ccw[i], ccw[(i + 1) % n], c.x, c.y) < 0.0) return false;
  }
  return true;
}

// Ear clipping of a counter-clockwise simple polygon into triangles; a polygon that crosses
// itself gives the ears found before it stalls.
std::vector<std::vector<QyGePoint2d>> EarTriangles(std::vector<QyGePoint2d> ccw) {
  std::vector<std::vector<QyGePoint2d>> out;
  while (ccw.size() > 3) {
    const size_t n = ccw.size();
    bool cut = false;
    for (size_t i = 0; i < n && !cut; ++i) {
      const QyGePoint2d& a = ccw[(i + n - 1) % n];
      const QyGePoint2d& b = ccw[i];
      const QyGePoint2d& c = ccw[(i + 1) % n];
      // A reflex or straight corner cannot be an ear.
      if (Cross(a, b, c.x, c.y) <= 0.0) continue;
      bool empty = true;
      for (size_t k = 0; k < n && empty; ++k) {
        if (k == i || k == (i + 1) % n || k == (i + n - 1) % n) continue;
        const QyGePoint2d& p = ccw[k];
        // Points on the border count as inside, so they block the ear too. With (0,0), (4,0),
        // (1,1), (0,4) the corner (0,0) is refused because (1,1) lies in its triangle; the corner
        // (4,0) is cut instead and leaves (0,0), (1,1), (0,4) as the last triangle.
        empty = !(Cross(a, b, p.x, p.y) >= 0.0 && Cross(b, c, p.x, p.y) >= 0.0 &&
                  Cross(c, a, p.x, p.y) >= 0.0);
      }
      if (!empty) continue;
      // The corners must be copied out before the erase, since a, b and c refer into the vector.
      out.push_back({a, b, c});
      ccw.erase(ccw.begin() + static_cast<std::ptrdiff_t>(i));
      cut = true;
    }
    // A full pass without an ear would repeat unchanged for ever, so the search ends here.
    if (!cut) return out;
  }
  if (ccw.size() == 3) out.push_back(ccw);
  return out;
}

// Sutherland-Hodgman of a polygon against one convex counter-clockwise piece.
std::vector<Point> ClipToConvex(std::vector<Point> subject, const std::vector<QyGePoint2d>& piece) {
  // Each pass cuts the subject with the half-plane left of one edge, and the result feeds the next
  // edge. An empty subject ends the loop early.
  for (size_t e = 0; e < piece.size() && !subject.empty(); ++e) {
    const QyGePoint2d& a = piece[e];
    const QyGePoint2d& b = piece[(e + 1) % piece.size()];
    std::vector<Point> kept;
    for (size_t i = 0; i < subject.size(); ++i) {
      const Point& p = subject[i];
      const Point& q = subject[(i + 1) % subject.size()];
      const double dp = Cross(a, b, p.x, p.y), dq = Cross(a, b, q.x, q.y);
      if (dp >= 0.0) kept.push_back(p);
      if ((dp >= 0.0) != (dq >= 0.0)) {
        // The two signs differ here, so the divisor cannot be zero. With dp = 3 and dq = -1, t is
        // 0.75 and the new point lies three quarters of the way from p to q; z is interpolated
        // with it.
        const double t = dp / (dp - dq);
        kept.push_back({p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t, p.z + (q.z - p.z) * t});
      }
    }
    subject = std::move(kept);
  }
  return subject;
}

// Takes the geometry a display hands to a drawer, maps it onto the sheet, clips it to the
// viewport's outline and hands the visible part on, in vertex arrays of its own.
class ClippingDrawer : public KvVboDrawInterface {
 public:
  // The matrix and the outline are held by reference and must outlive the drawer. The outline must
  // not be empty, as its first point seeds the bounding box.
  ClippingDrawer(KvVboDrawInterface* target, const QyGeMatrix3d& toSheet,
                 const std::vector<QyGePoint2d>& clip, const QyGeMatrix3d* outer)
      : m_target(target), m_toSheet(toSheet), m_clip(clip), m_outer(outer) {
    // A convex outline serves as its own single clipping piece; others are split into triangles,
    // because ClipToConvex works only against convex pieces.
    m_convex = IsConvex(clip);
    if (m_convex)
      m_pieces.push_back(clip);
    else
      m_pieces = EarTriangles(clip);
    m_min = m_max = clip.front();
    for (const QyGePoint2d& p : clip) {
      m_min = QyGePoint2d(std::min(m_min.x, p.x), std::min(m_min.y, p.y));
      m_max = QyGePoint2d(std::max(m_max.x, p.x), std::max(m_max.y, p.y));
    }
  }

  void DrawLines3d(const KvVBO::_kvV3F_C4B* v, const uint16_t* i, uint16_t n, uint64_t layer,
                   const QyGeMatrix3d* matrix) override {
    // Vertices reach the target already in the sheet's logic space, so the unit's own matrix is
    // used up in Map and the target receives just the outer matrix.
    Lines(v, i, n, layer, matrix,
          [this](auto* out, const uint16_t* idx, uint16_t count, uint64_t key) {
            m_target->DrawLines3d(out, idx, count, key, m_outer);
          });
  }
  void DrawLines2d(const KvVBO::_kvV2F_C4B* v, const uint16_t* i, uint16_t n, uint64_t layer,
                   const QyGeMatrix3d* matrix) override {
    Lines(v, i, n, layer, matrix,
          [this](auto* out, const uint16_t* idx, uint16_t count, uint64_t key) {
            m_target->DrawLines2d(out, idx, count, key, m_outer);
          });
  }
  void DrawTriangles2d(const KvVBO::_kvV2F_C4B_TRIANGLE* v, const uint16_t* i, uint16_t n,
                       uint64_t layer, const QyGeMatrix3d* matrix) override {
    Triangles(v, i, n, layer, matrix,
              [this](auto* out, const uint16_t* idx, uint16_t count, uint64_t key) {
                m_target->DrawTriangles2d(out, idx, count, key, m_outer);
              });
  }
  void DrawTriangles3d(const KvVBO::_kvV3F_C4B_TRIANGLE* v, const uint16_t* i, uint16_t n,
                       uint64_t layer, const QyGeMatrix3d* matrix) override {
    Triangles(v, i, n, layer, matrix,
              [this](auto* out, const uint16_t* idx, uint16_t count, uint64_t key) {
                m_target->DrawTriangles3d(out, idx, count, key, m_outer);
              });
  }
  // An owner draws itself: it is placed, not clipped.
  void DrawOwner3d(void* owner, uint64_t layer, const QyGeMatrix3d* matrix) override {
    // Matrices apply from right to left: the owner's own placement, then the map to the sheet,
    // then the outer matrix.
    QyGeMatrix3d place = matrix != nullptr ? m_toSheet * *matrix : m_toSheet;
    if (m_outer != nullptr) place = *m_outer * place;
    m_target->DrawOwner3d(owner, layer, &place);
  }
  // A unit the host paints is placed as the rest and held to the outline by the target's clip.
  void DrawHostUnit(const SpaceData::stuGraphUnit* unit, const QyGeMatrix3d* matrix) override {
    QyGeMatrix3d place = matrix != nullptr ? m_toSheet * *matrix : m_toSheet;
    // The outline is copied because the outer matrix has to move it into the same space as the
    // placement, while the shared clip must stay in sheet space for the other units.
    std::vector<QyGePoint2d> outline = m_clip;
    if (m_outer != nullptr) {
      place = *m_outer * place;
      for (QyGePoint2d& p : outline) {
        QyGePoint3d q(p.x, p.y, 0.0);
        q.transformBy(*m_outer);
        p = QyGePoint2d(q.x, q.y);
      }
    }
    m_target->DrawClippedHostUnit(unit, &place, outline);
  }
  void DrawBlockReferenceUnits(BlockReferenceMap**) override {}

 private:
  // Vertices handed on in one call at most; indices are 16 bits.
  static constexpr size_t kBatch = 65532;

  template <class V>
  Point Map(const V& v, const QyGeMatrix3d* matrix) const {
    QyGePoint3d p(v.x, v.y, 0.0);
    // Vertex types without a z member are placed at z = 0 before the matrices apply.
    if constexpr (requires { v.z; }) p.z = v.z;
    if (matrix != nullptr) p.transformBy(*matrix);
    p.transformBy(m_toSheet);
    return {p.x, p.y, p.z};
  }

  // The bounding box rejects distant points cheaply. For a convex outline the edge tests count a
  // point on the border as inside.
  bool Inside(double x, double y) const {
    if (x < m_min.x || x > m_max.x || y < m_min.y || y > m_max.y) return false;
    if (!m_convex) return KvT::PointInPolyline(m_clip, x, y);
    for (size_t e = 0; e < m_clip.size(); ++e)
      if (Cross(m_clip[e], m_clip[(e + 1) % m_clip.size()], x, y) < 0.0) return false;
    return true;
  }

  // The stretches of the segment (as parameters along it) that lie inside the outline.
  void Stretches(const Point& p, const Point& q, std::vector<std::pair<double, double>>& out) {
    out.clear();
    // Both ends beyond the same side of the box: no part can be visible.
    if ((p.x < m_min.x && q.x < m_min.x) || (p.x > m_max.x && q.x > m_max.x) ||
        (p.y < m_min.y && q.y < m_min.y) || (p.y > m_max.y && q.y > m_max.y))
      return;
    const bool pIn = Inside(p.x, p.y), qIn = Inside(q.x, q.y);
    // Two inside ends prove the whole segment visible only for a convex outline; otherwise it may
    // leave and return between them.
    if (m_convex && pIn && qIn) {
      out.emplace_back(0.0, 1.0);
      return;
    }
    // The segment is split wherever it meets an edge, and the middle of each part decides whether
    // that part is kept. From (-1,1) to (3,1) across the square 0..2 the cuts are 0, 0.25, 0.75
    // and 1; only the middle part has its midpoint inside, giving the stretch 0.25 to 0.75.
    m_cuts.assign({0.0, 1.0});
    const double dx = q.x - p.x, dy = q.y - p.y;
    for (size_t e = 0; e < m_clip.size(); ++e) {
      const QyGePoint2d& a = m_clip[e];
      const QyGePoint2d& b = m_clip[(e + 1) % m_clip.size()];
      const double ex = b.x - a.x, ey = b.y - a.y;
      const double d = dx * ey - dy * ex;
      // Parallel to the edge, so there is no single crossing; the neighbouring edges supply the
      // cuts.
      if (d == 0.0) continue;
      const double t = ((a.x - p.x) * ey - (a.y - p.y) * ex) / d;
      const double u = ((a.x - p.x) * dy - (a.y - p.y) * dx) / d;
      // t runs along the segment and u along the edge. Both edge ends count, so a hit on a corner
      // may be recorded twice; the empty part between equal cuts is dropped below.
      if (t > 0.0 && t < 1.0 && u >= 0.0 && u <= 1.0) m_cuts.push_back(t);
    }
    std::sort(m_cuts.begin(), m_cuts.end());
    for (size_t k = 0; k + 1 < m_cuts.size(); ++k) {
      const double t0 = m_cuts[k], t1 = m_cuts[k + 1];
      if (t1 <= t0) continue;
      const double tm = (t0 + t1) * 0.5;
      if (!Inside(p.x + dx * tm, p.y + dy * tm)) continue;
      // Adjoining visible parts are merged, so that merely touching the outline does not break a
      // line in two.
      if (!out.empty() && out.back().second == t0)
        out.back().second = t1;
      else
        out.emplace_back(t0, t1);
    }
  }

  template <class V>
  static V Vertex(const Point& p, KvGLColor4B colour) {
    V v{};
    v.x = static_cast<float>(p.x);
    v.y = static_cast<float>(p.y);
    if constexpr (requires { v.z; }) v.z = static_cast<float>(p.z);
    v.colors = colour;
    return v;
  }

  template <class V, class Send>
  void Flush(std::vector<V>& out, uint64_t layer, Send send) {
    if (out.empty()) return;
    // Output vertices are not shared, so the indices simply count up from 0. Clearing the vertices
    // afterwards lets the caller go on filling the same vector.
    m_indices.resize(out.size());
    for (size_t k = 0; k < out.size(); ++k) m_indices[k] = static_cast<uint16_t>(k);
    send(out.data(), m_indices.data(), static_cast<uint16_t>(out.size()), layer);
    out.clear();
  }

  template <class V, class Send>
  void Lines(const V* v, const uint16_t* i, uint16_t n, uint64_t layer, const QyGeMatrix3d* matrix,
             Send send) {
    if (v == nullptr || i == nullptr) return;
    std::vector<V> out;
    std::vector<std::pair<double, double>> stretches;
    // Indices are taken in pairs, and an odd one left at the end is ignored.
    for (uint16_t k = 0; k + 1 < n; k += 2) {
      const V& a = v[i[k]];
      const V& b = v[i[k + 1]];
      const Point p = Map(a, matrix), q = Map(b, matrix);
      Stretches(p, q, stretches);
      for (const auto& [t0, t1] : stretches) {
        auto at = [&](double t) {
          return Point{p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t, p.z + (q.z - p.z) * t};
        };
        // A cut end takes the colour of the original end on its side; colours are not
        // interpolated.
        out.push_back(Vertex<V>(at(t0), a.colors));
        out.push_back(Vertex<V>(at(t1), b.colors));
        if (out.size() >= kBatch) Flush(out, layer, send);
      }
    }
    Flush(out, layer, send);
  }

  template <class V, class Send>
  void Triangles(const V* v, const uint16_t* i, uint16_t n, uint64_t layer,
                 const QyGeMatrix3d* matrix, Send send) {
    if (v == nullptr || i == nullptr) return;
    std::vector<V> out;
    for (uint16_t k = 0; k + 2 < n; k += 3) {
      // The first vertex's colour is applied to the whole triangle, including the corners made by
      // clipping.
      const KvGLColor4B colour = v[i[k]].colors;
      const std::vector<Point> triangle{Map(v[i[k]], matrix), Map(v[i[k + 1]], matrix),
                                        Map(v[i[k + 2]], matrix)};
      // The shortcut needs a convex outline, since a notch could cut into a triangle whose three
      // corners are all inside.
      if (m_convex && Inside(triangle[0].x, triangle[0].y) &&
          Inside(triangle[1].x, triangle[1].y) && Inside(triangle[2].x, triangle[2].y)) {
        for (const Point& p : triangle) out.push_back(Vertex<V>(p, colour));
      } else {
        for (const std::vector<QyGePoint2d>& piece : m_pieces) {
          const std::vector<Point> part = ClipToConvex(triangle, piece);
          // A clipped part is convex, so a fan from its first point fills it: 5 points give 3
          // triangles, and fewer than 3 points give none.
          for (size_t f = 1; f + 1 < part.size(); ++f) {
            out.push_back(Vertex<V>(part[0], colour));
            out.push_back(Vertex<V>(part[f], colour));
            out.push_back(Vertex<V>(part[f + 1], colour));
          }
        }
      }
      if (out.size() >= kBatch) Flush(out, layer, send);
    }
    Flush(out, layer, send);
  }

  KvVboDrawInterface* m_target;
  const QyGeMatrix3d& m_toSheet;
  const std::vector<QyGePoint2d>& m_clip;
  const QyGeMatrix3d* m_outer;
  bool m_convex = true;
  std::vector<std::vector<QyGePoint2d>> m_pieces;
  QyGePoint2d m_min, m_max;
  // Scratch storage kept between calls to avoid allocating for every segment or batch.
  std::vector<double> m_cuts;
  std::vector<uint16_t> m_indices;
};

}  // namespace

KvGraphUnitViewport::~KvGraphUnitViewport() { ReleaseDisplay(); }

// Clearing the pointer makes a second call harmless, so failure paths and the destructor can both
// use it.
void KvGraphUnitViewport::ReleaseDisplay() {
  if (m_display != nullptr) KvDisplay::Release(m_display);
  m_display = nullptr;
}

bool KvGraphUnitViewport::BuildViewport(const QyGePoint3d& lowerLeft, const QyGePoint3d& upperRight,
                                        const std::vector<QyGePoint2d>& frame, void* display,
                                        GraphUnitOpt* builder) {
  ReleaseDisplay();
  m_display = display;
  // Cleared before any early return, so a failed build cannot leave an old outline behind for
  // DrawContent.
  m_clip.clear();
  m_sheetSpace = builder != nullptr ? builder->GetSpaceData() : nullptr;
  KvViewData* sheet = builder != nullptr ? builder->GetViewData() : nullptr;
  const std::vector<QyGePoint2d> outline = Cleaned(frame);
  if (sheet == nullptr || outline.size() < 3) {
    FreeVbo();
    ReleaseDisplay();
    return false;
  }
  // The stored frame repeats its first point to close the line, while the clip outline leaves it
  // out because its edges wrap around by index.
  std::vector<QyGePoint2d> closed = outline;
  closed.push_back(outline.front());
  const double z = sheet->DToL(QyGePoint3d(outline.front().x, outline.front().y, 0.0)).z;
  if (!BuildLines2d(closed, z, builder)) {
    ReleaseDisplay();
    return false;
  }
  for (const QyGePoint2d& p : outline) m_clip.push_back(sheet->DToL(p));
  // The conversion to logic space may mirror the outline, so the winding is settled after it
  // rather than on the input.
  if (Area(m_clip) < 0.0) std::reverse(m_clip.begin(), m_clip.end());

  // The display's view spans the rectangle's width, centred on it (its height follows from
  // its own proportions): view space to the sheet, then the sheet to its logic space.
  KvViewData* view = m_display != nullptr ? KvDisplay::ViewData(m_display) : nullptr;
  const double viewWidth = view != nullptr ? view->GetVxlong() : 0.0;
  const double width = upperRight.x - lowerLeft.x;
  // Without a usable scale or clip area the frame still stands: the display is released and the
  // result is true, and DrawContent then has nothing to draw. The negated comparison also catches
  // a NaN view width.
  if (!(viewWidth > 0.0) || !std::isfinite(width) || width == 0.0 || Area(m_clip) == 0.0) {
    ReleaseDisplay();
    return true;
  }
  const QyGePoint3d centre((lowerLeft.x + upperRight.x) * 0.5, (lowerLeft.y + upperRight.y) * 0.5,
                           0.0);
  // Read from right to left: move the view's centre to the origin, scale, then move to the
  // rectangle's centre. For a view 200 wide and a rectangle from x = 10 to 60 the scale is 0.25,
  // so view x = 0 goes to -100, -25 and finally 10.
  const QyGeMatrix3d viewToSheet =
      QyGeMatrix3d::translation(QyGeVector3d(centre.x, centre.y, 0.0)) *
      QyGeMatrix3d::scaling(width / viewWidth) *
      QyGeMatrix3d::translation(QyGeVector3d(-viewWidth * 0.5, -view->GetVylong() * 0.5, 0.0));
  m_toSheet = sheet->GetMatDToL() * viewToSheet * view->GetMatLToW();
  return true;
}

void KvGraphUnitViewport::DrawVbo(KvVboDrawInterface* drawer, const QyGeMatrix3d* matrix) {
  KvGraphUnitLine::DrawVbo(drawer, matrix);
  DrawContent(drawer, matrix);
}

void KvGraphUnitViewport::DrawContent(KvVboDrawInterface* drawer, const QyGeMatrix3d* matrix) {
  // The outline check also protects the clipper, whose constructor reads the first point.
  if (drawer == nullptr || m_display == nullptr || m_clip.size() < 3) return;
  SpaceData* space = KvDisplay::TraitsSearchSpace(m_display);
  if (space == nullptr) return;
  std::vector<SpaceData::stuGraphUnit*> chains;
  space->GetAll(chains);
  const SpaceBlockSource* blocks = space->GetBlockSource();
  if (blocks == nullptr && m_sheetSpace != nullptr) blocks = m_sheetSpace->GetBlockSource();
  ClippingDrawer clipper(drawer, m_toSheet, m_clip, matrix);
  for (SpaceData::stuGraphUnit* chain : chains)
    for (SpaceData::stuGraphUnit* unit = chain; unit != nullptr; unit = unit->resultNext)
      clipper.DrawGraphUnit(unit, blocks, nullptr);
}

// Owns the display until BuildViewport takes it over, so the exits before that call must release
// it. Fewer than 3 boundary points fall back to the rectangle of the two corners.
void GraphUnitOpt::ViewPort(const QyGePoint3d& lowerLeft, const QyGePoint3d& upperRight,
                            const std::vector<QyGePoint3d>& boundary, void* display,
                            double /*scale*/) {
  std::vector<QyGePoint2d> frame;
  if (boundary.size() >= 3) {
    for (const QyGePoint3d& p : boundary) frame.emplace_back(p.x, p.y);
  } else {
    frame = {QyGePoint2d(lowerLeft.x, lowerLeft.y), QyGePoint2d(upperRight.x, lowerLeft.y),
             QyGePoint2d(upperRight.x, upperRight.y), QyGePoint2d(lowerLeft.x, upperRight.y)};
  }
  bool finite = true;
  for (const QyGePoint2d& p : frame) finite = finite && std::isfinite(p.x) && std::isfinite(p.y);
  if (!finite || viewData == nullptr || spaceData == nullptr || displayParam == nullptr ||
      !IsBuildBuffers()) {
    if (display != nullptr) KvDisplay::Release(display);
    return;
  }
  // The unit's extent comes from the frame, which may differ from the corner rectangle that sets
  // the content's scale.
  QyGePoint2d low = frame.front(), high = frame.front();
  for (const QyGePoint2d& p : frame) {
    low = QyGePoint2d(std::min(low.x, p.x), std::min(low.y, p.y));
    high = QyGePoint2d(std::max(high.x, p.x), std::max(high.y, p.y));
  }
  const QyGePoint3d lo = ToLogic(low.x, low.y);
  const QyGePoint3d hi = ToLogic(high.x, high.y);
  SpaceData::stuGraphUnit* unit =
      NewUnit(lo.x, lo.y, lo.z, hi.x, hi.y, lo.z, true, displayParam->unitFlags);
  auto* kind =
      unit != nullptr ? new (std::nothrow) KvGraphUnitViewport(displayParam->layer) : nullptr;
  if (kind == nullptr) {
    if (display != nullptr) KvDisplay::Release(display);
    FreeGraphUnit(unit);
    return;
  }
  // From here the display belongs to the new object and must not be released again, whatever the
  // result.
  const bool built = kind->BuildViewport(lowerLeft, upperRight, frame, display, this);
  if (!AttachBuiltKind(unit, kind, built)) FreeGraphUnit(unit);
}
