/*
 * Draws the object snap markers and the small cross of a far candidate straight onto a device
 * context, and decides when two such temporary objects count as the same. DrawMarker picks a shape
 * by mode number, using sizes worked out once and a colour read at each call. AppendOrDelete hands
 * an object to the display's control and then looks whether it was kept, so a refused object does
 * not leak.
 */
#include "cadapi/editor/KvOsmodeObject.h"

#include <algorithm>
#include <cmath>

#include "cadapi/database/KvArxOptions.h"
#include "kernel/view/KvViewData.h"
#include "platform/ui/CDC.h"

namespace {

// The sizes derived from the marker size: taken once, at the first drawing that needs them.
struct MarkerSizes {
  double size;
  double side;    // triangle side
  double circum;  // triangle circumradius
  double below;   // triangle base below the point
  double nodeRadius;
  double diagonal;  // half the node cross and the insertion squares
  int half;         // half the box side
};

// A function-local static, so a marker size changed in the options after the first drawing has no
// effect on later ones.
const MarkerSizes& Sizes() {
  static const MarkerSizes sizes = [] {
    MarkerSizes s{};
    s.size = Kv::getOsmodeObjectSize();
    s.side = s.size * 1.2;
    // Circumradius of an equilateral triangle: half the side over sin 60. A size of 10 gives side
    // 12, circumradius about 6.93 and a base about 3.46 below the point, which puts the snap point
    // at the triangle's centre.
    s.circum = s.side * 0.5 / std::sin(60.0 * 3.14159265358979323846 / 180.0);
    s.below = s.circum * std::sin(30.0 * 3.14159265358979323846 / 180.0);
    s.nodeRadius = s.size / 1.3;
    s.diagonal = s.size / 1.5;
    s.half = static_cast<int>(s.size * 0.5);
    return s;
  }();
  return sizes;
}

// Truncates toward zero rather than rounding: 7.9 becomes 7 and -7.9 becomes -7.
int T(double v) { return static_cast<int>(v); }

void Line(CDC* dc, int x1, int y1, int x2, int y2) {
  dc->MoveTo(x1, y1);
  dc->LineTo(x2, y2);
}

// Selects the objects for its lifetime and puts the previous ones back.
class Pens {
 public:
  explicit Pens(CDC* dc) : m_dc(dc) {
    // Ellipse fills its inside with the selected brush; a hollow one leaves the drawing visible
    // within the marker.
    m_brush.m_hollow = true;
    m_oldBrush = dc->SelectObject(&m_brush);
    m_oldPen = dc->SelectObject(&m_pen);
  }
  // The body runs before the members are destroyed, so the pen and brush are already out of the
  // device context when they are deleted.
  ~Pens() {
    m_dc->SelectObject(m_oldPen);
    m_dc->SelectObject(m_oldBrush);
  }
  void Use(int width, COLORREF color) {
    m_pen.CreatePen(PS_SOLID, width, color);
    m_dc->SelectObject(&m_pen);
  }

 private:
  CDC* m_dc;
  CPen m_pen;
  CBrush m_brush;
  CPen* m_oldPen;
  CBrush* m_oldBrush;
};

}  // namespace

// The markers join the base library's record chain under the kernel's temporary objects when
// the library loads, so that they are found and deleted by class.
KV_IMPLEMENT_DYNAMIC(KvOsmodeObjectBase, KvTempDisplayObjectNoBuffer)
KV_IMPLEMENT_DYNAMIC(KvOsmodeObject, KvOsmodeObjectBase)
KV_IMPLEMENT_DYNAMIC(KvTraceOsmodeObject, KvOsmodeObjectBase)
KV_IMPLEMENT_DYNAMIC(KvOsmodeTipObject, KvTempDisplayObjectNoBuffer)

bool KvOsmodeObjectBase::IsEqual(const KvTempDisplayObjectNoBuffer* other) const {
  const auto* marker = dynamic_cast<const KvOsmodeObjectBase*>(other);
  if (marker == nullptr) return false;
  // Mode and click point are not compared: two markers of different modes at one point are equal.
  return QyGePoint3d(m_x, m_y, 0.0).isEqualTo(QyGePoint3d(marker->m_x, marker->m_y, 0.0));
}

void KvOsmodeObjectBase::DrawMarker(CDC* dc, double px, double py, int mode) {
  if (dc == nullptr) return;
  const MarkerSizes& s = Sizes();
  const COLORREF color = Kv::getOsmodeObjectColor();
  const int x = T(px);
  const int y = T(py);
  const int left = x - s.half, right = x + s.half, top = y - s.half, bottom = y + s.half;
  Pens pens(dc);
  // Client y grows downward, so subtracting from y moves up. A mode without its own case gets the
  // square box.
  switch (mode) {
    case 2: {
      pens.Use(2, color);
      // The first point is repeated because Polyline does not close a figure. For size 10 at (100,
      // 100) the apex is (100, 93) and the base runs from (94, 103) to (106, 103).
      const POINT points[] = {{x, T(y - s.circum)},
                              {T(x + s.side / 2), T(y + s.below)},
                              {T(x - s.side / 2), T(y + s.below)},
                              {x, T(y - s.circum)}};
      dc->Polyline(points, 4);
      break;
    }
    case 3:
      pens.Use(1, color);
      dc->Ellipse(left, top, right, bottom);
      break;
    case 4: {
      pens.Use(1, color);
      const double r = s.nodeRadius;
      dc->Ellipse(T(x - r), T(y - r), T(x + r), T(y + r));
      const double d = s.diagonal;
      Line(dc, T(x - d), T(y - d), T(x + d), T(y + d));
      Line(dc, T(x - d), T(y + d), T(x + d), T(y - d));
      break;
    }
    case 7: {
      pens.Use(2, color);
      const int d = T(s.diagonal);
      // One closed stroke around two offset blocks, upper left and lower right. They join through
      // the opening between y - 2 and y + 2 at x, where no edge is drawn.
      const POINT points[] = {{x - d, y - d}, {x - d, y + 2}, {x, y + 2},
                              {x, y + d},     {x + d, y + d}, {x + d, y - 2},
                              {x, y - 2},     {x, y - d},     {x - d, y - d}};
      dc->Polyline(points, 9);
      break;
    }
    case 8: {
      pens.Use(2, color);
      const POINT corner[] = {{left, top}, {left, bottom}, {right, bottom}};
      dc->Polyline(corner, 3);
      // With the corner above, this closes a small square in the lower left quarter.
      const POINT inner[] = {{left, y}, {x, y}, {x, bottom}};
      dc->Polyline(inner, 3);
      break;
    }
    case 9:
      pens.Use(1, color);
      dc->Ellipse(left, top, right, bottom);
      pens.Use(2, color);
      Line(dc, left, top, right, top);
      break;
    case 10:
      pens.Use(2, color);
      Line(dc, left, top, right, top);
      Line(dc, left, bottom, right, bottom);
      pens.Use(1, color);
      Line(dc, right, top, left, bottom);
      Line(dc, right, bottom, left, top);
      break;
    case 11:
      pens.Use(2, color);
      Line(dc, left, top, right, bottom);
      Line(dc, left, bottom, right, top);
      break;
    default: {
      pens.Use(2, color);
      const POINT box[] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}, {left, top}};
      dc->Polyline(box, 5);
      break;
    }
  }
}

bool KvOsmodeTipObject::IsEqual(const KvTempDisplayObjectNoBuffer* other) const {
  const auto* tip = dynamic_cast<const KvOsmodeTipObject*>(other);
  // The cast would also accept a derived class; the typeid test demands the exact one. The null
  // check comes first because typeid needs an object to look at.
  if (tip == nullptr || typeid(*other) != typeid(KvOsmodeTipObject)) return false;
  return tip->m_id == m_id && tip->m_point.isEqualTo(m_point) && tip->m_mode == m_mode;
}

void KvOsmodeTipObject::Draw(CDC* dc) {
  const KvViewData* view = GetViewData();
  if (dc == nullptr || view == nullptr) return;
  // The point is kept in drawing coordinates and converted at each drawing, so the cross follows
  // its place when the view changes. The markers hold view points instead.
  const QyGePoint3d v = KvTempObjects::DrawingToClient(*view, m_point);
  const int x = T(v.x), y = T(v.y);
  CPen pen(PS_SOLID, 1, RGB(255, 255, 255));
  CPen* old = dc->SelectObject(&pen);
  // LineTo leaves out its end pixel, so ending at -4 gives an arm from +3 to -3, seven pixels
  // centred on the point.
  Line(dc, x + 3, y + 3, x - 4, y - 4);
  Line(dc, x - 3, y + 3, x + 4, y - 4);
  dc->SelectObject(old);
}

namespace KvTempObjects {

bool AppendOrDelete(KvTempDisplayObjectNoBuffer* object) {
  if (object == nullptr) return false;
  KvTempDisplayObjectControlNoBuffer::Append(object);
  const std::vector<KvTempDisplayObjectNoBuffer*> present =
      KvTempDisplayObjectControlNoBuffer::Get(object->GetDisplayHandle());
  // Presence is tested by address, so an equal object already there does not count as this one.
  // After a false result the caller's pointer must not be used again.
  if (std::find(present.begin(), present.end(), object) != present.end()) return true;
  delete object;
  return false;
}

}  // namespace KvTempObjects
