/*
 * Keeps the geometry of a measured arc and draws a concentric arc through a placed point.
 * makePieces is the one source of the picture: worldDraw draws its pieces and deletes them, while
 * explode passes them on to the caller. The distance from the centre to the placed point sets the
 * radius of the drawn arc, whereas m_radius serves only for the measured length. Moving the placed
 * point therefore changes the drawing but not the value.
 */
#include "plugins/annotate/KvCADArcLengthDimension.h"

#include "cadapi/draw/QyGiSubEntityTraits.h"
#include "cadapi/draw/QyGiWorldDraw.h"
#include "cadapi/entities/QyDbArc.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/runtime/QyDbDwgFiler.h"
#include "cadapi/runtime/QyDbExtents.h"
#include "cadapi/text/QyDbText.h"
#include "cadshell/public/KvCADFun.h"
#include "geometry/api/QyGeMatrix3d.h"

using Qycore::ErrorStatus;

namespace {

QyRxObject* NewArcLength() { return new KvCADArcLengthDimension(); }

constexpr double kFullTurn = 6.2831852;
constexpr double kQuarterTurn = 1.5707963;
constexpr double kRotationTurn = 1.570796325;
constexpr double kTickTurn = 0.78539815;

// A zero vector has no direction to normalise; it stays zero, so whatever is offset along it stays
// in place.
QyGeVector3d Unit(const QyGeVector3d& v) {
  if (v.isZeroLength()) return QyGeVector3d(0, 0, 0);
  return v.normal();
}

QyGePoint3d Flat(QyGePoint3d p) {
  p.z = 0;
  return p;
}

}  // namespace

QYRX_DEFINE_MEMBERS(KvCADArcLengthDimension, KvCADDimension, &NewArcLength)

KvCADArcLengthDimension::KvCADArcLengthDimension() = default;

// The radius is that of the measured arc; the dimension arc gets its own from the distance between
// the centre and arcPoint.
KvCADArcLengthDimension::KvCADArcLengthDimension(double radius, const QyGePoint3d& center,
                                                 double startAngle, double endAngle,
                                                 const QyGePoint3d& arcPoint)
    : m_center(center),
      m_radius(radius),
      m_startAngle(startAngle),
      m_endAngle(endAngle),
      m_arcPoint(arcPoint) {}

KvCADArcLengthDimension::~KvCADArcLengthDimension() = default;

const QyGePoint3d& KvCADArcLengthDimension::center() const {
  assertReadEnabled();
  return m_center;
}
double KvCADArcLengthDimension::radius() const {
  assertReadEnabled();
  return m_radius;
}
double KvCADArcLengthDimension::startAngle() const {
  assertReadEnabled();
  return m_startAngle;
}
double KvCADArcLengthDimension::endAngle() const {
  assertReadEnabled();
  return m_endAngle;
}
const QyGePoint3d& KvCADArcLengthDimension::arcPoint() const {
  assertReadEnabled();
  return m_arcPoint;
}

bool KvCADArcLengthDimension::worldDraw(QyGiWorldDraw* draw) {
  assertReadEnabled();
  QyArray<void*> pieces(0, 8);
  (void)makePieces(pieces);
  // The pieces belong to this call, so each is deleted once drawn. Its weight goes to the traits
  // first, because the traits apply to geometry drawn after them.
  for (void* piece : pieces) {
    auto* entity = static_cast<QyDbEntity*>(piece);
    draw->subEntityTraits().setLineWeight(entity->lineWeight());
    entity->worldDraw(draw);
    delete entity;
  }
  return true;
}

ErrorStatus KvCADArcLengthDimension::dwgOutFields(QyDbDwgFiler* filer) const {
  assertReadEnabled();
  (void)KvCADDimension::dwgOutFields(filer);
  // The format version comes first, then centre, placed point, start angle, end angle and radius.
  // dwgInFields reads in exactly this order, so a change here needs the same change there.
  filer->writeInt(1);
  filer->writePoint3d(m_center);
  filer->writePoint3d(m_arcPoint);
  filer->writeDouble(m_startAngle);
  filer->writeDouble(m_endAngle);
  filer->writeDouble(m_radius);
  return Qycore::eOk;
}

ErrorStatus KvCADArcLengthDimension::dwgInFields(QyDbDwgFiler* filer) {
  AssertWrite(ChangeKind::kGraphics);
  (void)KvCADDimension::dwgInFields(filer);
  int version = 0;
  filer->readInt(&version);
  filer->readPoint3d(&m_center);
  filer->readPoint3d(&m_arcPoint);
  filer->readDouble(&m_startAngle);
  filer->readDouble(&m_endAngle);
  filer->readDouble(&m_radius);
  return Qycore::eOk;
}

ErrorStatus KvCADArcLengthDimension::getGripPoints(QyArray<QyGePoint3d>& points, QyArray<int>&,
                                                   QyArray<int>&) const {
  assertReadEnabled();
  points.append(m_arcPoint);
  return Qycore::eOk;
}

ErrorStatus KvCADArcLengthDimension::moveGripPointsAt(const QyArray<int>& indices,
                                                      const QyGeVector3d& offset) {
  AssertWrite(ChangeKind::kGraphics);
  // Index 0 is the only grip that getGripPoints offers; other indices and an empty list change
  // nothing.
  if (!indices.isEmpty() && indices[0] == 0) m_arcPoint += offset;
  return Qycore::eOk;
}

ErrorStatus KvCADArcLengthDimension::getOsnapPoints(QyDb::OsnapMode mode, int, const QyGePoint3d&,
                                                    const QyGePoint3d&, const QyGeMatrix3d&,
                                                    QyArray<QyGePoint3d>& snapPoints,
                                                    QyArray<int>&) const {
  assertReadEnabled();
  if (mode == QyDb::kOsModeEnd) snapPoints.append(m_arcPoint);
  return Qycore::eOk;
}

ErrorStatus KvCADArcLengthDimension::getGeomExtents(QyDbExtents& extents) const {
  assertReadEnabled();
  QyDbArc arc(m_center, (m_arcPoint - m_center).length(), m_startAngle, m_endAngle);
  QyDbExtents box;
  (void)arc.getGeomExtents(box);
  QyGePoint3d top = box.maxPoint();
  if (m_center.x > top.x) top.x = m_center.x;
  if (m_center.y > top.y) top.y = m_center.y;
  (void)extents.set(box.minPoint(), top);
  return Qycore::eOk;
}

ErrorStatus KvCADArcLengthDimension::transformBy(const QyGeMatrix3d& transform) {
  AssertWrite(ChangeKind::kGraphics);
  // A rotation must turn the angles as well as move the centre, so a temporary arc takes the
  // transform and hands all three back. The placed point is transformed separately and keeps
  // defining the radius of the dimension arc.
  QyDbArc arc(m_center, (m_arcPoint - m_center).length(), m_startAngle, m_endAngle);
  (void)arc.transformBy(transform);
  m_arcPoint.transformBy(transform);
  m_center = arc.center();
  m_startAngle = arc.startAngle();
  m_endAngle = arc.endAngle();
  return Qycore::eOk;
}

ErrorStatus KvCADArcLengthDimension::explode(QyArray<void*>& entitySet) const {
  return makePieces(entitySet);
}

ErrorStatus KvCADArcLengthDimension::makePieces(QyArray<void*>& entitySet) const {
  assertReadEnabled();
  auto* arc = new QyDbArc(m_center, (m_arcPoint - m_center).length(), m_startAngle, m_endAngle);
  (void)arc->setLineWeight(QyDb::kLnWt025, true);
  entitySet.append(arc);
  double sweep = m_endAngle - m_startAngle;
  // An arc that crosses angle zero has its end below its start: from 5.5 to 0.5 the difference is
  // -5, and the sweep becomes 6.2831852 - 5 = 1.2831852. Equal angles count as a full turn.
  if (!(sweep > 0)) sweep = kFullTurn - (m_startAngle - m_endAngle);
  QyGePoint3d s, e;
  (void)arc->getStartPoint(s);
  (void)arc->getEndPoint(e);
  // The middle of the arc is its start turned about the centre by half the sweep, which also holds
  // for arcs longer than a half turn, where the middle of the chord would point the wrong way.
  QyGeVector3d toMiddle = s - m_center;
  toMiddle.rotateBy(sweep * 0.5, QyGeVector3d::kZAxis);
  const QyGePoint3d m = m_center + toMiddle;
  const double chord = (s - e).length();
  const double reach = (s - m_center).length();
  // A tenth of the smaller length, rounded through single precision.
  const double g = static_cast<double>(static_cast<float>(reach > chord ? chord : reach) / 10.0f);
  // The label and the outer ends of the radial lines lie one step outside the arc, at z = 0.
  const QyGePoint3d label = Flat(m + Unit(m - m_center) * g);
  const QyGePoint3d startEnd = Flat(s + Unit(s - m_center) * g);
  const QyGePoint3d endEnd = Flat(e + Unit(e - m_center) * g);
  // Both ticks take their direction from the chord, not from the tangent at their end, so they are
  // parallel. Each reaches one step to either side of its arc end.
  QyGeVector3d r = Unit(s - e);
  r.rotateBy(kTickTurn, QyGeVector3d::kZAxis);
  r *= g;
  const auto line = [&](const QyGePoint3d& from, const QyGePoint3d& to, QyDb::LineWeight weight) {
    auto* piece = new QyDbLine(from, to);
    styleLine(piece, weight);
    entitySet.append(piece);
  };
  line(s - r, s + r, QyDb::kLnWt025);
  line(e - r, e + r, QyDb::kLnWt025);
  line(m_center, startEnd, QyDb::kLnWt000);
  line(m_center, endEnd, QyDb::kLnWt000);
  // The text runs along the chord. Its normal is flipped whenever it points down, which keeps the
  // text from standing on its head. For s = (1,1) and e = (-1,1) about the origin, the turned
  // chord is (0,-2), flipped to (0,2); its angle is a quarter turn, and taking off kRotationTurn
  // leaves about 0, a horizontal text.
  QyGeVector3d n = e - s;
  n.rotateBy(kQuarterTurn, QyGeVector3d::kZAxis);
  if (n.dotProduct(QyGeVector3d::kYAxis) < 0) n = -n;
  n = Unit(n);
  const double angle = n.angleTo(QyGeVector3d::kXAxis, -QyGeVector3d::kZAxis);
  // The measured arc's length, whatever the radius of the dimension arc.
  const CString value = KvCADFun::GetPzString(annotationScale() * sweep * m_radius, L"弧长");
  // The step g doubles as the text height, so a small arc gets a small label.
  entitySet.append(makeLabelText(*this, value, g, label, angle - kRotationTurn));
  return Qycore::eOk;
}
