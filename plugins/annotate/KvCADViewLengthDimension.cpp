/*
 * Sets an underline and a text beside each segment of a point chain, sized by the text height and
 * turned along the segment. makeLabels does the geometry and hands over newly allocated entities;
 * worldDraw calls it afresh each time, draws the pieces and frees them. A chain of n points gives
 * n - 1 labels, so an empty or single-point chain draws nothing.
 */
#include "plugins/annotate/KvCADViewLengthDimension.h"

#include <memory>

#include "cadapi/draw/QyGiWorldDraw.h"
#include "cadapi/draw/QyGiWorldGeometry.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/text/QyDbText.h"
#include "cadshell/public/KvCADFun.h"

namespace {

QyRxObject* NewViewLength() { return new KvCADViewLengthDimension(); }

constexpr double kQuarterTurn = 1.5707963;
constexpr double kRotationTurn = 1.570796325;

QyGeVector3d Unit(const QyGeVector3d& v) {
  if (v.isZeroLength()) return QyGeVector3d(0, 0, 0);
  return v.normal();
}

// The X axis turned by the angle about Z.
QyGeVector3d Turned(double angle) {
  QyGeVector3d v = QyGeVector3d::kXAxis;
  v.rotateBy(angle, QyGeVector3d::kZAxis);
  return Unit(v);
}

}  // namespace

QYRX_DEFINE_MEMBERS(KvCADViewLengthDimension, KvCADDimension, &NewViewLength)

KvCADViewLengthDimension::KvCADViewLengthDimension() : m_points(0, 8) {}
KvCADViewLengthDimension::~KvCADViewLengthDimension() = default;

const QyArray<QyGePoint3d>& KvCADViewLengthDimension::points() const {
  assertReadEnabled();
  return m_points;
}

void KvCADViewLengthDimension::setPoints(const QyArray<QyGePoint3d>& points) {
  assertWriteEnabled(true, true, true);
  m_points = points;
}

void KvCADViewLengthDimension::makeLabels(QyArray<void*>& entitySet) const {
  assertReadEnabled();
  const double h = TextHeight();
  for (int i = 1; i < m_points.length(); ++i) {
    const QyGePoint3d& a = m_points[i - 1];
    const QyGePoint3d& b = m_points[i];
    QyGeVector3d n = b - a;
    n.rotateBy(kQuarterTurn, QyGeVector3d::kZAxis);
    // Keeps the normal on the upper side, so a segment drawn from right to left is labelled like
    // one drawn from left to right and its text is not upside down.
    if (n.dotProduct(QyGeVector3d::kYAxis) < 0) n = -n;
    n = Unit(n);
    // The reading direction is the normal's angle from the X axis less a quarter turn: between
    // (0,0) and (4,4), in either order, the normal stands at 135 degrees and theta is 45.
    const double theta = n.angleTo(QyGeVector3d::kXAxis, -QyGeVector3d::kZAxis) - kRotationTurn;
    const double length = (b - a).length();
    // The scale changes only the number shown; the placing below uses the unscaled length.
    const CString string = KvCADFun::GetPzString(length * annotationScale(), nullptr);
    const QyGePoint3d m = a + Unit(b - a) * (length * 0.5);
    // The underline lies a quarter of the text height off the segment's midpoint and the text
    // point twice as far. Its width allows half a text height per character: six characters at
    // height 2 give 6 to each side, 12 in all.
    const QyGeVector3d across = Turned(theta + kQuarterTurn) * (h * 0.25);
    const QyGeVector3d along = Turned(theta) * (string.GetLength() * 0.5 * h);
    entitySet.append(new QyDbLine(m + across - along, m + across + along));
    entitySet.append(makeLabelText(*this, string, h, m + across * 2, theta));
  }
}

bool KvCADViewLengthDimension::worldDraw(QyGiWorldDraw* draw) {
  QyArray<void*> labels(0, 8);
  makeLabels(labels);
  for (void* piece : labels) {
    // Takes over each piece as it is reached, so it is freed at the end of its pass, after it has
    // been drawn.
    std::unique_ptr<QyDbEntity> entity(static_cast<QyDbEntity*>(piece));
    // The underline takes the draw's current traits, not a line entity's own.
    if (const QyDbLine* line = QyDbLine::cast(entity.get()))
      draw->geometry().line(line->startPoint(), line->endPoint());
    else
      entity->worldDraw(draw);
  }
  return true;
}
