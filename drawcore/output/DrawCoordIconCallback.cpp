// The coordinate-system icon, laid out on a small grid of icon pixels with y upwards whose axes
// cross at (4, 4), and carried into the view through the user coordinate system.
#include <cmath>
#include <initializer_list>

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/editor/KvDocArx.h"
#include "drawcore/output/KvViewOverlayCallbacks.h"
#include "kernel/desktop/KvViewDataServices.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/display/KvViewBase.h"
#include "kernel/view/KvViewData.h"
#include "platform/ui/CDC.h"

namespace {

struct IconPoint {
  double x, y;
};

// Icon pixels to DC pixels: the icon point (45, 45) sits on the anchor in user coordinates, one
// icon pixel is k user units, and the user point goes to the world through the matrix.
class IconMapping {
 public:
  IconMapping(const KvViewData& view, const QyGeMatrix3d& userToWorld, const QyGePoint3d& anchor,
              double k)
      : m_view(view), m_userToWorld(userToWorld), m_anchor(anchor), m_k(k) {}

  POINT ToPixel(const IconPoint& p) const {
    QyGePoint3d world(m_anchor.x + m_k * (p.x - 45.0), m_anchor.y + m_k * (p.y - 45.0), 0.0);
    world.transformBy(m_userToWorld);
    const QyGePoint2d v = m_view.DToV(QyGePoint2d(world.x, world.y));
    // View units count upward from the bottom, DC pixels downward from the top.
    return POINT{static_cast<LONG>(std::lround(v.x)),
                 static_cast<LONG>(std::lround(m_view.GetVylong() - v.y))};
  }

  void Polyline(CDC* dc, std::initializer_list<IconPoint> points) const {
    bool first = true;
    for (const IconPoint& p : points) {
      const POINT pixel = ToPixel(p);
      if (first)
        dc->MoveTo(pixel.x, pixel.y);
      else
        dc->LineTo(pixel.x, pixel.y);
      first = false;
    }
  }

 private:
  const KvViewData& m_view;
  QyGeMatrix3d m_userToWorld;
  QyGePoint3d m_anchor;
  double m_k;
};

// The user-to-world matrix of the database of the view's document; the identity without one.
QyGeMatrix3d UserToWorld(void* display) {
  KvViewBase* view = KvDisplay::TraitsView(display);
  auto* document = view != nullptr ? dynamic_cast<KvDocArx*>(view->GetDoc()) : nullptr;
  QyDbDatabase* database = document != nullptr ? document->DataBase() : nullptr;
  return database != nullptr ? database->getUcsMatrix() : QyGeMatrix3d::kIdentity;
}

// Whether the pixel (rounded as the lines' ends are) lies at least 8 pixels inside every edge
// of the view; a point far outside, or not finite, never does.
bool WellInside(double x, double y, double width, double height) {
  constexpr double kMargin = 8.0;
  x = std::round(x);
  y = std::round(y);
  return x >= kMargin && y >= kMargin && x <= width - kMargin && y <= height - kMargin;
}

void DrawOutlines(CDC* dc, const IconMapping& map, bool userSystem, double s, bool reverse) {
  if (!userSystem) map.Polyline(dc, {{0, 0}, {0, 8}, {8, 8}, {8, 0}, {0, 0}});
  map.Polyline(dc, {{s, 4}, {43, 4}});
  map.Polyline(dc, {{43, 0}, {43, 8}, {54, 4}, {43, 0}});
  map.Polyline(dc, {{4, s}, {4, 43}});
  map.Polyline(dc, {{0, 43}, {8, 43}, {4, 54}, {0, 43}});
  if (!reverse) {
    map.Polyline(dc, {{64, 0}, {73, 10}});
    map.Polyline(dc, {{64, 9}, {73, -1}});
    map.Polyline(dc, {{4, 63}, {4, 68.5}, {-1, 73}});
    map.Polyline(dc, {{4, 68.5}, {10, 73}});
  } else {
    map.Polyline(dc, {{0, 64}, {10, 73}});
    map.Polyline(dc, {{9, 64}, {-1, 73}});
    map.Polyline(dc, {{68.5, 0}, {68.5, 5.5}, {74, 10}});
    map.Polyline(dc, {{68.5, 5.5}, {63, 10}});
  }
}

}  // namespace

bool DrawCoordIconCallback(CDC* dc, void* display, bool reverseLetters, bool atOrigin) {
  if (dc == nullptr) return false;
  KvViewData* view = display != nullptr ? KvDisplay::ViewData(display) : nullptr;
  if (view == nullptr || view->IsPrintPreview()) return true;
  const QyGeMatrix3d userToWorld = UserToWorld(display);
  const QyGeMatrix3d worldToUser = userToWorld.inverse();
  const bool userSystem = !userToWorld.isEqualTo(QyGeMatrix3d::kIdentity);
  const double k = worldToUser.scale() * view->getPointSize();
  const double width = view->GetVxlong(), height = view->GetVylong();

  QyGePoint3d origin = QyGePoint3d::kOrigin;
  origin.transformBy(userToWorld);
  const QyGePoint2d originView = view->DToV(QyGePoint2d(origin.x, origin.y));
  const bool onOrigin = atOrigin && WellInside(originView.x, height - originView.y, width, height);
  QyGePoint3d anchor(41.0 * k, 41.0 * k, 0.0);
  if (!onOrigin) {
    // The drawing point under the corner pixel, in user coordinates.
    const double cornerY = KvViewDataServices::GetVylongJs(*view) - 64.0;
    anchor = QyGePoint3d(KvViewDataServices::VxToDx(*view, 64.0, cornerY),
                         KvViewDataServices::VyToDy(*view, 64.0, cornerY), 0.0);
    anchor.transformBy(worldToUser);
  }
  const IconMapping map(*view, userToWorld, anchor, k);
  const double axisStart = onOrigin ? 0.0 : (userSystem ? 4.0 : 8.0);

  const COLORREF background = static_cast<COLORREF>(view->GetBkColor()) & 0x00FFFFFFu;
  const bool white = background == RGB(255, 255, 255);
  CPen outline(PS_SOLID, 1, white ? RGB(0, 0, 0) : RGB(255, 255, 255));
  CPen inner(PS_SOLID, 1, RGB(155, 155, 155));
  CPen* previous = dc->SelectObject(&outline);
  DrawOutlines(dc, map, userSystem, axisStart, reverseLetters);
  dc->SelectObject(&inner);
  map.Polyline(dc, {{43, 2}, {54, 4}, {43, 6}});
  map.Polyline(dc, {{2, 43}, {4, 54}, {6, 43}});
  dc->SelectObject(previous);
  return true;
}
