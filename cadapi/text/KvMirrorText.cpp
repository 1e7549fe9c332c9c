/*
 * Both overloads reflect the text's base point and a second point one unit along its direction,
 * and take the new angle from the difference. The single-line text then corrects its points by its
 * measured width or height; the multi-line text swaps its attachment instead and needs no
 * measuring. The setters run last, after all inputs are read.
 */
#include "cadapi/text/KvMirrorText.h"

#include <cmath>
#include <memory>
#include <numbers>

#include "cadapi/text/QyDbMText.h"
#include "cadapi/text/QyDbText.h"
#include "geometry/api/QyGeTol.h"

using Qycore::ErrorStatus;

namespace {
constexpr double kZero = 1e-11;

// Brings an angle into the range from 0 to below 2 pi. The last test catches rounding: -1e-20 plus
// 2 pi gives 2 pi itself, which becomes 0.
double Normalized(double angle) {
  angle = std::fmod(angle, 2 * std::numbers::pi);
  if (angle < 0) angle += 2 * std::numbers::pi;
  if (angle >= 2 * std::numbers::pi) angle = 0;
  return angle;
}
}  // namespace

void KvMirrorText(QyDbText* text, const QyGePoint3d& p1, const QyGePoint3d& p2) {
  // The text's box as if it were not turned.
  double w = 0, h = 0;
  {
    // Measured on an unturned copy, so the text itself stays as it is; if no extents are found, w
    // and h stay 0.
    std::unique_ptr<QyDbText> flat(QyDbText::cast(text->clone()));
    if (flat) {
      flat->setRotation(0.0);
      QyDbExtents box;
      if (flat->getGeomExtents(box) == Qycore::eOk) {
        w = box.maxPoint().x - box.minPoint().x;
        h = box.maxPoint().y - box.minPoint().y;
      }
    }
  }
  double nx = -(p2.y - p1.y), ny = p2.x - p1.x;
  const double length = std::hypot(nx, ny);
  if (length <= kZero) return;
  nx /= length;
  ny /= length;
  // d is the signed distance from the line. For the line from (0,0) to (0,1) the normal is (-1,0),
  // so (3,4) has d = -3 and goes to (-3,4).
  auto reflect = [&](const QyGePoint3d& q) {
    const double d = (q.x - p1.x) * nx + (q.y - p1.y) * ny;
    return QyGePoint3d(q.x - 2 * d * nx, q.y - 2 * d * ny, q.z);
  };

  const QyGePoint3d P = text->position();
  const QyGePoint3d Q = text->alignmentPoint();
  const double r = Normalized(text->rotation());
  const bool leftBaseline =
      text->horizontalMode() == QyDb::kTextLeft && text->verticalMode() == QyDb::kTextBase;
  const int horz = text->horizontalMode();

  const QyGePoint3d reflectedP = reflect(P);
  const QyGePoint3d tip = reflect(QyGePoint3d(P.x + std::cos(r), P.y + std::sin(r), P.z));
  const double dx = tip.x - reflectedP.x, dy = tip.y - reflectedP.y;
  double a = std::hypot(dx, dy) <= kZero ? 0.0 : Normalized(std::atan2(dy, dx));
  // At a vertical line r = 0 gives a = pi and a product of -1; the half turn brings a back to 0.
  const bool turned = std::cos(r) * std::cos(a) < 0;
  if (turned) a = Normalized(a + std::numbers::pi);
  double ux = std::cos(a), uy = std::sin(a);
  const double vx = -std::sin(a), vy = std::cos(a);
  if (text->isMirroredInY()) {
    ux = -ux;
    uy = -uy;
  }

  QyGePoint3d position, alignment;
  const QyGePoint3d reflectedQ = reflect(Q);
  if (turned) {
    // The reflected start is now the far end: a text from x = 1 to 6 mirrored at x = 0 has it at
    // -1, so the new start is -1 - 5 = -6.
    position.set(reflectedP.x - w * ux, reflectedP.y - w * uy, reflectedP.z);
    if (leftBaseline) {
      alignment.set(0, 0, reflectedP.z);
    } else {
      double shift = 0;
      if (horz == QyDb::kTextLeft)
        shift = -w;
      else if (horz == QyDb::kTextRight || horz == QyDb::kTextAlign || horz == QyDb::kTextFit)
        shift = w;
      alignment.set(reflectedQ.x + shift * ux, reflectedQ.y + shift * uy, reflectedQ.z);
    }
  } else {
    position.set(reflectedP.x - h * vx, reflectedP.y - h * vy, reflectedP.z);
    if (leftBaseline) {
      alignment.set(0, 0, reflectedP.z);
    } else {
      // d is the height of Q above P in the text's own axes. Reflection puts Q d below reflectedP,
      // so adding 2d - h leaves it d above the new position, itself h below reflectedP.
      const double d = std::cos(r) * (Q.y - P.y) - std::sin(r) * (Q.x - P.x);
      alignment.set(reflectedQ.x + (2 * d - h) * vx, reflectedQ.y + (2 * d - h) * vy, reflectedQ.z);
    }
  }
  text->setAlignmentPoint(alignment);
  text->setPosition(position);
  text->setRotation(a);
}

void KvMirrorText(QyDbMText* text, const QyGePoint3d& p1, const QyGePoint3d& p2) {
  double nx = -(p2.y - p1.y), ny = p2.x - p1.x;
  const double length = std::hypot(nx, ny);
  if (length <= kZero) return;
  nx /= length;
  ny /= length;
  auto reflect = [&](const QyGePoint3d& q) {
    const double d = (q.x - p1.x) * nx + (q.y - p1.y) * ny;
    return QyGePoint3d(q.x - 2 * d * nx, q.y - 2 * d * ny, q.z);
  };
  const QyGePoint3d location = text->location();
  const double r = text->rotation();
  const QyGePoint3d reflected = reflect(location);
  const QyGePoint3d tip =
      reflect(QyGePoint3d(location.x + std::cos(r), location.y + std::sin(r), location.z));
  double dx = tip.x - reflected.x, dy = tip.y - reflected.y;
  int attachment = text->attachment();
  if (std::fabs(nx) > std::fabs(ny)) {
    // Nearer to vertical: read the other way round and swap left and right.
    dx = -dx;
    dy = -dy;
    // Attachments run from 1 to 9 in rows of three, so 1 becomes 3 and 6 becomes 4; the middle
    // column stays.
    const int column = (attachment - 1) % 3;
    if (attachment >= 1 && attachment <= 9 && column != 1) attachment += column == 0 ? 2 : -2;
  } else {
    const int row = (attachment - 1) / 3;
    if (attachment >= 1 && attachment <= 9 && row != 1) attachment += row == 0 ? 6 : -6;
  }
  text->setLocation(reflected);
  text->setRotation(std::atan2(dy, dx));
  text->setAttachment(static_cast<QyDbMText::AttachmentPoint>(attachment));
}
