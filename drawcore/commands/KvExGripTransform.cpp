// The transform a dragged handle of the extended grip frame stands for.
#include <algorithm>
#include <cmath>

#include "base/core/KvNumeric.h"
#include "drawcore/commands/KvExGripFunctions.h"
#include "geometry/api/QyGeMatrix3d.h"

namespace {
constexpr double kFrameTolerance = 1e-7;
// Floor for a side's scale: a side dragged onto the opposite one would otherwise give scale 0 and
// a matrix without an inverse.
constexpr double kSmallestScale = 1e-5;

// Scales one axis by s about the fixed point: the y axis when `alongY`, else the x axis.
QyGeMatrix3d AxisScaling(double s, const QyGePoint3d& fixed, bool alongY) {
  QyGeMatrix3d axes;
  axes.setCoordSystem(QyGePoint3d::kOrigin,
                      alongY ? QyGeVector3d(1.0, 0.0, 0.0) : QyGeVector3d(s, 0.0, 0.0),
                      alongY ? QyGeVector3d(0.0, s, 0.0) : QyGeVector3d(0.0, 1.0, 0.0),
                      QyGeVector3d(0.0, 0.0, 1.0));
  const QyGeVector3d to(fixed.x, fixed.y, fixed.z);
  // Read from the right: the fixed point goes to the origin, the axis is scaled there, and the
  // point goes back, so it does not move.
  return QyGeMatrix3d::translation(to) * axes * QyGeMatrix3d::translation(-to);
}
}  // namespace

// The corners run p0 bottom left, p1 top left, p2 top right, p3 bottom right, but p3 is passed
// before p2. The frame is turned level about p0, the handle's transform is worked out there, and
// the result is turned back. On false the transform is left untouched.
bool ComputeExGripTransform(int kind, const QyGePoint3d& dragged, const QyGePoint3d& p0,
                            const QyGePoint3d& p1, const QyGePoint3d& p3, const QyGePoint3d& p2,
                            QyGeMatrix3d& transform) {
  const double a = std::atan2(p3.y - p0.y, p3.x - p0.x);
  const QyGeMatrix3d toFrame = QyGeMatrix3d::rotation(-a, QyGeVector3d::kZAxis, p0);
  const QyGeMatrix3d back = QyGeMatrix3d::rotation(a, QyGeVector3d::kZAxis, p0);
  const QyGePoint3d l = toFrame * p0;
  const QyGePoint3d u = toFrame * p2;
  const QyGePoint3d q = toFrame * dragged;
  const double w = u.x - l.x;
  const double h = u.y - l.y;
  // The 1.0 only avoids a division by zero; the corner case that reads the aspect has already
  // refused a flat frame.
  const double aspect = std::fabs(h) >= kFrameTolerance ? w / h : 1.0;
  const QyGePoint3d c(l.x + w / 2.0, l.y + h / 2.0, l.z + (u.z - l.z) / 2.0);
  const bool flat = KvT::IsZero(w, kFrameTolerance) || KvT::IsZero(h, kFrameTolerance);
  QyGeMatrix3d t;
  switch (kind) {
    case ExGripHandle::kCentre:
      t = QyGeMatrix3d::translation(q - c);
      break;
    case ExGripHandle::kRotateBottomLeft:
    case ExGripHandle::kRotateTopLeft:
    case ExGripHandle::kRotateTopRight:
    case ExGripHandle::kRotateBottomRight: {
      const QyGePoint3d corners[4] = {p0, p1, p2, p3};
      // Relies on the four rotate kinds being consecutive, in the order of the corners array.
      const QyGePoint3d k = toFrame * corners[kind - ExGripHandle::kRotateBottomLeft];
      const double kx = k.x - c.x, ky = k.y - c.y, qx = q.x - c.x, qy = q.y - c.y;
      // Cross and dot product give the signed angle from corner to cursor. A corner at (1, 0) from
      // the centre and a cursor at (0, 1) give atan2(1, 0), a quarter turn counterclockwise.
      const double turn = std::atan2(kx * qy - ky * qx, kx * qx + ky * qy);
      t = QyGeMatrix3d::rotation(turn, QyGeVector3d::kZAxis, c);
      break;
    }
    // A one-axis stretch of a frame without that extent would divide by zero.
    case ExGripHandle::kBottomSide:
    case ExGripHandle::kTopSide: {
      if (flat) return false;
      const double fixedY = kind == ExGripHandle::kBottomSide ? l.y + h : l.y;
      // With the bottom at 0, h = 10 and the cursor at -5, the fixed side is y = 10 and s = 15 /
      // 10 = 1.5.
      const double s = std::max(std::fabs(q.y - fixedY) / h, kSmallestScale);
      t = AxisScaling(s, QyGePoint3d(c.x, fixedY, 0.0), true);
      break;
    }
    case ExGripHandle::kLeftSide:
    case ExGripHandle::kRightSide: {
      if (flat) return false;
      const double fixedX = kind == ExGripHandle::kLeftSide ? l.x + w : l.x;
      const double s = std::max(std::fabs(q.x - fixedX) / w, kSmallestScale);
      t = AxisScaling(s, QyGePoint3d(fixedX, c.y, 0.0), false);
      break;
    }
    case ExGripHandle::kBottomLeft:
    case ExGripHandle::kTopLeft:
    case ExGripHandle::kTopRight:
    case ExGripHandle::kBottomRight: {
      if (flat) return false;
      // Holds the corner opposite each handle and is indexed by kind itself, so the corner kinds
      // must stay 0 to 3 in this order.
      const QyGePoint3d fixed[4] = {u, QyGePoint3d(u.x, l.y, 0.0), l, QyGePoint3d(l.x, u.y, 0.0)};
      const QyGePoint3d& f = fixed[kind];
      const double dx = std::fabs(q.x - f.x);
      const double dy = std::fabs(q.y - f.y);
      if (KvT::IsZero(dx, kFrameTolerance) || KvT::IsZero(dy, kFrameTolerance)) return false;
      // The frame keeps its proportions and fits the box between the fixed corner and the point.
      const double s = aspect > dx / dy ? dx / w : dy / h;
      // For a 20 by 10 frame and a 30 by 20 box, the aspect 2 exceeds 1.5, so s = 30 / 20 and the
      // frame becomes 30 by 15.
      t = QyGeMatrix3d::scaling(s, f);
      break;
    }
    default:
      break;
  }
  transform = back * t * toFrame;
  return true;
}
