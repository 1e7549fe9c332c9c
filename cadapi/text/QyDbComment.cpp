/*
 * Draws a note: text over a short landing line, a leader back to a base point, an optional marker
 * or open arrow at the leader's tip, and an optional shape such as a circle, polygon or cloud.
 * Only points, text, sizes and types are stored; explode builds the visible parts from them, and
 * worldDraw draws those same parts and deletes them. getTmpBoundingBox supplies the shape both to
 * explode, which ends the leader on it, and to grip moves, which put the base point back on it.
 * Two pairs share an unwritten order and must be changed together: getGripPoints with
 * moveGripPointsAt, and dwgOutFields with dwgInFields.
 */
#include "cadapi/text/QyDbComment.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "cadapi/entities/KvFiledCount.h"
#include "cadapi/entities/QyDbCircle.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/entities/QyDbPolyline.h"
#include "cadapi/runtime/KvRxGlobal.h"
#include "cadapi/runtime/QyDbDwgFiler.h"
#include "cadapi/text/QyDbMText.h"

using Qycore::ErrorStatus;

namespace {
// The factory that rxInit hands to the class descriptor.
QyRxObject* NewComment() { return new QyDbComment(); }

bool SamePoint(const QyGePoint3d& a, const QyGePoint3d& b) { return a.isEqualTo(b); }

// Shapes are built at Z 0, whatever Z the stored points have.
QyGePoint3d Corner(double x, double y) { return QyGePoint3d(x, y, 0); }

// The two-point cloud along the rectangle's corners in the given order, closed.
QyDbPolyline* RectangleCloud(const QyGePoint3d (&corners)[5], double step) {
  auto* cloud = new QyDbPolyline();
  // createCloudLine adds both ends of its edge, so an inner corner gets two coinciding vertices,
  // one from the edge that ends there and one from the edge that starts there.
  for (int i = 0; i < 4; ++i) QyDbComment::createCloudLine(corners[i], corners[i + 1], step, cloud);
  cloud->setClosed(true);
  return cloud;
}

// The points are given without repeating the first: setClosed supplies the last edge. Z is
// dropped. The caller owns the polyline.
QyDbPolyline* ClosedPolyline(const QyGePoint3d* points, int count) {
  auto* polyline = new QyDbPolyline();
  for (int i = 0; i < count; ++i)
    polyline->addVertexAt(QyGePoint2d(points[i].x, points[i].y), 0, -1, -1);
  polyline->setClosed(true);
  return polyline;
}
}  // namespace

QYRX_DEFINE_MEMBERS_EXCEPT_INIT(QyDbComment)

// Registered as custom classes are, under its own names unless the caller gives others.
void QyDbComment::rxInit(LPCTSTR dxfName, short, LPCTSTR appName) {
  // A second call changes nothing, even when it brings other names.
  if (gpDesc != nullptr) return;
  // An empty name counts as not given, the same as null.
  const bool dxfGiven = dxfName != nullptr && dxfName[0] != 0;
  const bool appGiven = appName != nullptr && appName[0] != 0;
  gpDesc = Kv::newQyRxClass(CString(_T("QyDbComment")), CString(_T("QyDbEntity")), 500, 201, 3071,
                            &NewComment, dxfGiven ? dxfName : _T("KvComment"),
                            appGiven ? appName : _T("KvDraw QyDbComment Custom Entity"));
}

QyDbComment::QyDbComment() = default;
QyDbComment::~QyDbComment() = default;

// --- Accessors ---

QyGePoint3d QyDbComment::GetBasePoint() const {
  assertReadEnabled();
  return m_basePoint;
}
// The setters here announce the change through AssertWrite before they touch the field, and store
// the value unchecked; odd values are dealt with where the parts are built.
void QyDbComment::SetBasePoint(const QyGePoint3d& point) {
  AssertWrite(ChangeKind::kGraphics);
  m_basePoint = point;
}
QyGePoint3d QyDbComment::GetPosition() const {
  assertReadEnabled();
  return m_position;
}
void QyDbComment::SetPosition(const QyGePoint3d& point) {
  AssertWrite(ChangeKind::kGraphics);
  m_position = point;
}
CString QyDbComment::GetText() const {
  assertReadEnabled();
  return m_text;
}
// With an empty text explode yields the shape alone, without leader, landing line or arrow, and
// the grips for the base point and position disappear.
void QyDbComment::SetText(const CString& text) {
  AssertWrite(ChangeKind::kGraphics);
  m_text = text;
}
double QyDbComment::GetTextHeight() const {
  assertReadEnabled();
  return m_textHeight;
}
void QyDbComment::SetTextHeight(double height) {
  AssertWrite(ChangeKind::kGraphics);
  m_textHeight = height;
}
int QyDbComment::EdgeNumber() const {
  assertReadEnabled();
  return m_edgeNumber;
}
// Used only with kArrowMarker: 3 or more gives a polygon of that many sides, 2 gives a circle, and
// other values give no marker.
void QyDbComment::SetEdgeNumber(int edges) {
  AssertWrite(ChangeKind::kGraphics);
  m_edgeNumber = edges;
}
double QyDbComment::ShapRadius() const {
  assertReadEnabled();
  return m_shapeRadius;
}
// A marker takes 0.001 or less as "not set" and uses twice the text height instead. The open arrow
// uses the value as it is, as the length of its two strokes.
void QyDbComment::SetShapRadius(double radius) {
  AssertWrite(ChangeKind::kGraphics);
  m_shapeRadius = radius;
}
QyDbComment::ArrowType QyDbComment::GetArrowType() const {
  assertReadEnabled();
  return m_arrowType;
}
void QyDbComment::SetArrowType(ArrowType type) {
  AssertWrite(ChangeKind::kGraphics);
  m_arrowType = type;
}
QyDbComment::BoundingBoxType QyDbComment::GetBoundingBoxType() const {
  assertReadEnabled();
  return m_boxType;
}
void QyDbComment::SetBoundingBoxType(BoundingBoxType type) {
  AssertWrite(ChangeKind::kGraphics);
  m_boxType = type;
}
// Returns the member itself, not a copy, so a reference kept by the caller shows later changes.
const QyArray<QyGePoint3d>& QyDbComment::getBounding() const {
  assertReadEnabled();
  return m_bounding;
}
// Two points are the opposite corners of a box, or the ends of a circle's diameter; three or more
// are an outline. With none, getTmpBoundingBox makes up two points around the base point.
void QyDbComment::setBounding(const QyArray<QyGePoint3d>& points) {
  AssertWrite(ChangeKind::kGraphics);
  m_bounding = points;
}

// --- The parts ---

QyDbMText* QyDbComment::GetDimText() const {
  const double h = m_textHeight;
  // The text runs away from the base point. With height 2, base (0,0) and position (10,5), it sits
  // at (11,5.5) attached bottom left; with the position left of the base it is mirrored and
  // attached bottom right. Equal X counts as right.
  const bool right = m_position.x - m_basePoint.x >= 0;
  QyGePoint3d location = m_position;
  location.y += 0.25 * h;
  location.x += right ? 0.5 * h : -0.5 * h;
  auto* text = new QyDbMText();
  text->setContents(m_text.GetString());
  text->setLocation(location);
  text->setTextHeight(h);
  text->setColor(color());
  text->setAttachment(right ? QyDbMText::kBottomLeft : QyDbMText::kBottomRight);
  text->setRotation(0);
  text->setTextStyle(textStyle());
  text->reCompute();
  return text;
}

// The caller owns the new text, which is not tied to the comment: edits come back through
// copyPropFromMText.
QyDbMText* QyDbComment::createDimText() const {
  assertReadEnabled();
  return GetDimText();
}

void QyDbComment::copyPropFromMText(const QyDbMText* text) {
  AssertWrite(ChangeKind::kGraphics);
  if (text == nullptr) return;
  m_text = text->contents();
  m_textHeight = text->textHeight();
  setColor(text->color(), true);
  // A text without a style leaves the comment's own style in place.
  if (!text->textStyle().isNull()) setTextStyle(text->textStyle());
}

// Adds vertices from p to q, a step apart and with both ends included: length 10 and step 4 give
// vertices at 0, 4, 8 and 10, the last gap being shorter. The polyline is left open, so that
// several edges can be chained into one.
void QyDbComment::createCloudLine(const QyGePoint3d& p, const QyGePoint3d& q, double step,
                                  QyDbPolyline* polyline) {
  if (polyline == nullptr) return;
  const double length = std::hypot(q.x - p.x, q.y - p.y);
  // A step of nothing (coinciding points, say) would never reach q.
  if (!(step > 0) || !std::isfinite(step) || length / step > kMaxCloudVertices)
    step = length > 0 ? length / kMaxCloudVertices : 1;
  const auto add = [polyline](double x, double y) {
    // The bulge of -0.5 turns the segments into arcs that lie to the left of the direction of
    // travel. An outline walked clockwise therefore puffs outwards; one walked the other way puffs
    // inwards.
    polyline->addVertexAt(QyGePoint2d(x, y), -0.5, -1, -1);
  };
  add(p.x, p.y);
  // Stops short of the length, since q is added on its own below. When p and q coincide the loop
  // does not run and both are still added.
  for (double d = step; d < length; d += step) {
    const double u = d / length;
    add(p.x + u * (q.x - p.x), p.y + u * (q.y - p.y));
  }
  add(q.x, q.y);
}

// Takes over the array and deletes it on return, also when it gives back null for fewer than three
// points. Pass a heap copy, never a member's address. The caller owns the polyline.
QyDbPolyline* QyDbComment::createCloudeLineForPoints(QyArray<QyGePoint3d>* points) {
  std::unique_ptr<QyArray<QyGePoint3d>> owned(points);
  if (points == nullptr || points->length() < 3) return nullptr;
  double minX = (*points)[0].x, maxX = minX, minY = (*points)[0].y, maxY = minY;
  for (const QyGePoint3d& p : *points) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  // The arcs are sized by the whole outline, not by the edge: a 30 by 40 box has a diagonal of 50,
  // so the step is 2.5.
  const double step = std::hypot(maxX - minX, maxY - minY) / 20;
  auto* cloud = new QyDbPolyline();
  const int n = points->length();
  // The modulo joins the last point back to the first.
  for (int i = 0; i < n; ++i) createCloudLine((*points)[i], (*points)[(i + 1) % n], step, cloud);
  cloud->setClosed(true);
  return cloud;
}

// Builds the shape anew at each call and hands it to the caller to delete. Null means there is no
// shape to draw: no box type, too few points, or two that coincide.
QyDbCurve* QyDbComment::getTmpBoundingBox() const {
  // A copy, so that the made-up points below never reach m_bounding and are not filed.
  QyArray<QyGePoint3d> points = m_bounding;
  if (points.isEmpty()) {
    const QyGeVector3d d = m_position - m_basePoint;
    const double length = d.length();
    if (length < 0.01) return nullptr;
    const QyGeVector3d u = d / length;
    // The two points lie on the leader's line at 0.7 of its length to either side of the base:
    // base (0,0) and position (6,8) give (-4.2,-5.6) and (4.2,5.6), which is a circle of radius 7
    // around the base.
    points.append(m_basePoint - u * (0.7 * length));
    points.append(m_basePoint + u * (0.7 * length));
  }
  const int n = points.length();
  const bool two = n >= 2 && !SamePoint(points[0], points[1]);
  const QyGePoint3d p0 = n > 0 ? points[0] : QyGePoint3d(0, 0, 0);
  const QyGePoint3d p1 = n > 1 ? points[1] : p0;
  switch (m_boxType) {
    case kBoxCircle:
      if (!two) return nullptr;
      return new QyDbCircle(Corner((p0.x + p1.x) / 2, (p0.y + p1.y) / 2), QyGeVector3d(0, 0, 1),
                            std::hypot(p1.x - p0.x, p1.y - p0.y) / 2);
    case kBoxRectangle: {
      if (!two) return nullptr;
      const QyGePoint3d corners[4] = {p0, Corner(p0.x, p1.y), p1, Corner(p1.x, p0.y)};
      return ClosedPolyline(corners, 4);
    }
    case kBoxPolygon:
      if (n < 3) return nullptr;
      return ClosedPolyline(points.asArrayPtr(), n);
    case kBoxCloud: {
      // The callee deletes its array, hence the heap copy.
      if (n >= 3) return createCloudeLineForPoints(new QyArray<QyGePoint3d>(points));
      if (!two) return nullptr;
      // Clockwise when p0 is the lower left corner and p1 the upper right, which makes the arcs
      // face outwards.
      const QyGePoint3d corners[5] = {p1, Corner(p1.x, p0.y), p0, Corner(p0.x, p1.y), p1};
      return RectangleCloud(corners, p0.distanceTo(p1) / 20);
    }
    case kBoxRoundCloud: {
      if (!two) return nullptr;
      const double cx = (p0.x + p1.x) / 2, cy = (p0.y + p1.y) / 2;
      const double r = std::hypot(p1.x - p0.x, p1.y - p0.y) / 2;
      auto* round = new QyArray<QyGePoint3d>();
      // Counts down from 360 to 10 in tens: 36 points, clockwise, so that the arcs face outwards.
      // 0 is left out because it would repeat 360.
      for (int degrees = 360; degrees > 0; degrees -= 10) {
        const double a = degrees * std::numbers::pi / 180;
        round->append(Corner(cx + r * std::cos(a), cy + r * std::sin(a)));
      }
      return createCloudeLineForPoints(round);
    }
    case kBoxLeaderCloud: {
      if (n != 2 || !two) return nullptr;
      const QyGePoint3d corners[5] = {p0, Corner(p0.x, p1.y), p1, Corner(p1.x, p0.y), p0};
      return RectangleCloud(corners, p0.distanceTo(p1) / 20);
    }
    default:
      return nullptr;
  }
}

// Appends new entities that the caller must delete. The order is shape, leader, text, landing
// line, then marker or arrow strokes.
ErrorStatus QyDbComment::explode(QyArray<void*>& entitySet) const {
  assertReadEnabled();
  QyGePoint3d tip = m_basePoint;
  if (m_boxType == kBoxLeaderCloud) {
    // A leader cloud needs exactly its two corners; without them nothing at all is built, not even
    // the text.
    if (m_bounding.length() != 2) return Qycore::eOk;
    tip = m_bounding[1];
  }
  std::unique_ptr<QyDbLine> leader(new QyDbLine(tip, m_position));
  if (QyDbCurve* shape = getTmpBoundingBox()) {
    QyArray<QyGePoint3d> crossings;
    // The leader is extended for the test, so a shape is met even when the leader as drawn would
    // stop inside or short of it. That can give crossings on both sides; the one nearest the
    // position wins, and the leader starts there instead of running through the shape.
    shape->intersectWith(leader.get(), QyDb::kExtendArg, crossings, 0, 0, kExtendAll);
    if (!crossings.isEmpty()) {
      int nearest = 0;
      for (int i = 1; i < crossings.length(); ++i) {
        if (crossings[i].distanceTo(m_position) < crossings[nearest].distanceTo(m_position))
          nearest = i;
      }
      tip = crossings[nearest];
      leader->setStartPoint(tip);
    }
    entitySet.append(shape);
  }
  // The leader is still held by its unique_ptr here, so leaving early frees it.
  if (m_text.IsEmpty()) return Qycore::eOk;
  entitySet.append(leader.release());
  QyDbMText* text = GetDimText();
  entitySet.append(text);

  const double h = m_textHeight;
  double width = 0;
  QyDbExtents box;
  if (text->getGeomExtents(box) == Qycore::eOk) width = box.maxPoint().x - box.minPoint().x;
  // The landing line runs under the text with half a text height to spare at either end: a text 12
  // wide and 2 high gets a line of 14. If the text can't be measured, the line is one text height
  // long.
  const double w = width + h;
  QyGePoint3d landing = m_position;
  landing.x += m_position.x - tip.x >= 0 ? w : -w;
  entitySet.append(new QyDbLine(m_position, landing));

  if (m_arrowType == kArrowMarker) {
    const double r = m_shapeRadius > 0.001 ? m_shapeRadius : 2 * h;
    if (m_edgeNumber >= 3) {
      // The lower limit of 0.01 keeps a huge edge count to some 629 vertices.
      const double step = std::max(0.01, 2 * std::numbers::pi / m_edgeNumber);
      auto* marker = new QyDbPolyline();
      // The extra 0.001 absorbs rounding in the summed angle, so the vertex at the full turn is
      // reached: 6 edges give 7 vertices, the last on top of the first.
      for (double t = 0; t <= 2 * std::numbers::pi + 0.001; t += step) {
        marker->addVertexAt(QyGePoint2d(tip.x + r * std::cos(t), tip.y + r * std::sin(t)), 0, -1,
                            -1);
      }
      marker->setClosed(true);
      entitySet.append(marker);
    } else if (m_edgeNumber == 2) {
      entitySet.append(new QyDbCircle(tip, QyGeVector3d(0, 0, 1), r));
    }
  } else if (m_arrowType == kArrowOpen) {
    QyGeVector3d v = m_position - tip;
    v.z = 0;
    // Turned 15 degrees one way and then 30 back, so the two strokes lie 15 degrees to either side
    // of the leader. Z is cleared first to keep them in the plane.
    v.rotateBy(std::numbers::pi / 12, QyGeVector3d(0, 0, 1));
    v.normalize();
    v *= m_shapeRadius;
    const QyGePoint3d a = tip + v;
    v.rotateBy(-std::numbers::pi / 6, QyGeVector3d(0, 0, 1));
    const QyGePoint3d b = tip + v;
    entitySet.append(new QyDbLine(a, tip));
    entitySet.append(new QyDbLine(b, tip));
  }
  return Qycore::eOk;
}

bool QyDbComment::worldDraw(QyGiWorldDraw* worldDraw) {
  assertReadEnabled();
  QyArray<void*> parts;
  explode(parts);
  for (void* part : parts) {
    // Whatever explode appends has to be a QyDbEntity, because the void pointers are cast back to
    // one here.
    auto* entity = static_cast<QyDbEntity*>(part);
    entity->worldDraw(worldDraw);
    delete entity;
  }
  return true;
}

// Boxes the base point, position, text and bounding points. Only X and Y are measured; Z stays as
// the caller's extents had it.
ErrorStatus QyDbComment::getGeomExtents(QyDbExtents& extents) const {
  assertReadEnabled();
  double minX = std::min(m_basePoint.x, m_position.x), maxX = std::max(m_basePoint.x, m_position.x);
  double minY = std::min(m_basePoint.y, m_position.y), maxY = std::max(m_basePoint.y, m_position.y);
  const auto merge = [&](double x, double y) {
    minX = std::min(minX, x);
    maxX = std::max(maxX, x);
    minY = std::min(minY, y);
    maxY = std::max(maxY, y);
  };
  std::unique_ptr<QyDbMText> text(GetDimText());
  QyDbExtents box;
  if (text->getGeomExtents(box) == Qycore::eOk) {
    merge(box.minPoint().x, box.minPoint().y);
    merge(box.maxPoint().x, box.maxPoint().y);
  }
  for (const QyGePoint3d& p : m_bounding) merge(p.x, p.y);
  QyGePoint3d lo = extents.minPoint(), hi = extents.maxPoint();
  lo.x = minX;
  lo.y = minY;
  hi.x = maxX;
  hi.y = maxY;
  return extents.set(lo, hi);
}

// The middle of the bounding points' box, not their average. It reads the first point unasked, so
// there must be at least one.
void QyDbComment::ShapeBoxCentre(QyGePoint3d& centre) const {
  double minX = m_bounding[0].x, maxX = minX, minY = m_bounding[0].y, maxY = minY;
  for (const QyGePoint3d& p : m_bounding) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  centre.set((minX + maxX) / 2, (minY + maxY) / 2, 0);
}

// The order is what moveGripPointsAt relies on: base point, position, centre, then the two
// corners. With an empty text the first two are left out, so the centre becomes 0. A leader cloud
// has its own order: two corners, then the position. An outline of three or more points offers
// only its centre.
ErrorStatus QyDbComment::getGripPoints(QyArray<QyGePoint3d>& points, QyArray<int>&,
                                       QyArray<int>&) const {
  assertReadEnabled();
  const int n = m_bounding.length();
  if (m_boxType == kBoxLeaderCloud) {
    if (n == 2) {
      points.append(m_bounding[0]);
      points.append(m_bounding[1]);
      points.append(m_position);
    }
    return Qycore::eOk;
  }
  if (!m_text.IsEmpty()) {
    points.append(m_basePoint);
    points.append(m_position);
  }
  if (n >= 2) {
    QyGePoint3d centre;
    ShapeBoxCentre(centre);
    points.append(centre);
  }
  if (n == 2) {
    points.append(m_bounding[0]);
    points.append(m_bounding[1]);
  }
  return Qycore::eOk;
}

ErrorStatus QyDbComment::moveGripPointsAt(const QyArray<int>& indices, const QyGeVector3d& offset) {
  AssertWrite(ChangeKind::kGraphics);
  if (indices.isEmpty()) return Qycore::eOk;
  // Only the first index is acted on, even when several grips are picked.
  int index = indices[0];
  const int n = m_bounding.length();
  if (m_boxType == kBoxLeaderCloud) {
    if (index == 0 && n == 2) m_bounding[0] += offset;
    if (index == 1 && n == 2) m_bounding[1] += offset;
    if (index == 2) m_position += offset;
    return Qycore::eOk;
  }
  // Without text the grips start at the centre, so shifting by 2 brings them back to the numbering
  // below: 0 becomes 2, the centre, and 1 becomes 3, the first corner.
  if (m_text.IsEmpty()) index += 2;
  switch (index) {
    case 0:
      m_basePoint += offset;
      break;
    case 1:
      m_position += offset;
      break;
    case 2: {
      for (int i = 0; i < n; ++i) m_bounding[i] += offset;
      if (n < 2) break;
      // The shape must be built after the points have moved. The base point then goes to the spot
      // on it nearest the position, which itself stays put, so the leader still ends on the shape.
      std::unique_ptr<QyDbCurve> shape(getTmpBoundingBox());
      QyGePoint3d nearest;
      if (shape && shape->getClosestPointTo(m_position, nearest, false) == Qycore::eOk)
        m_basePoint = nearest;
      break;
    }
    case 3:
      if (n == 2) m_bounding[0] += offset;
      break;
    case 4:
      if (n == 2) m_bounding[1] += offset;
      break;
    default:
      break;
  }
  return Qycore::eOk;
}

ErrorStatus QyDbComment::getOsnapPoints(QyDb::OsnapMode mode, int, const QyGePoint3d&,
                                        const QyGePoint3d&, const QyGeMatrix3d&,
                                        QyArray<QyGePoint3d>& snapPoints, QyArray<int>&) const {
  assertReadEnabled();
  // Only end snapping is answered; for other modes the list is left untouched and the result is
  // still eOk.
  if (mode == QyDb::kOsModeEnd) {
    snapPoints.append(m_basePoint);
    snapPoints.append(m_position);
  }
  return Qycore::eOk;
}

// --- Filing ---

ErrorStatus QyDbComment::dwgOutFields(QyDbDwgFiler* filer) const {
  // A custom entity filer gets the comment's own fields without the base class's. dwgInFields
  // makes the same test, otherwise the two would be out of step from the first value.
  if (filer->filerType() != QyDb::kCustomEntityFiler) {
    const ErrorStatus status = QyDbEntity::dwgOutFields(filer);
    if (status != Qycore::eOk) return status;
  }
  // The format version. The arrow type, box type and bounding points are read back only from
  // versions above 1, so a new field belongs at the end, under a higher number.
  filer->writeInt(2);
  filer->writePoint3d(m_basePoint);
  filer->writePoint3d(m_position);
  filer->writeHardPointerId(textStyle());
  filer->writeDouble(m_textHeight);
  filer->writeString(m_text.GetString());
  filer->writeInt(m_edgeNumber);
  filer->writeDouble(m_shapeRadius);
  filer->writeInt(m_arrowType);
  filer->writeInt(m_boxType);
  filer->writeInt(m_bounding.length());
  for (const QyGePoint3d& p : m_bounding) filer->writePoint3d(p);
  return filer->filerStatus();
}

ErrorStatus QyDbComment::dwgInFields(QyDbDwgFiler* filer) {
  AssertWrite(ChangeKind::kGraphics);
  if (filer->filerType() != QyDb::kCustomEntityFiler) {
    const ErrorStatus status = QyDbEntity::dwgInFields(filer);
    if (status != Qycore::eOk) return status;
  }
  int version = 0;
  filer->readInt(&version);
  // Zero or a negative number is read as version 1.
  if (version <= 0) version = 1;
  filer->readPoint3d(&m_basePoint);
  filer->readPoint3d(&m_position);
  QyDbHardPointerId style;
  filer->readHardPointerId(&style);
  setTextStyle(style);
  filer->readDouble(&m_textHeight);
  Kv::ReadFilerText(filer, m_text, false);
  filer->readInt(&m_edgeNumber);
  filer->readDouble(&m_shapeRadius);
  // Reset before the version is looked at, so that reading a version 1 record over a used object
  // leaves no old shape or arrow behind.
  m_bounding.setLogicalLength(0);
  m_arrowType = kArrowMarker;
  m_boxType = kBoxNone;
  if (version > 1) {
    int arrow = kArrowMarker, box = kBoxNone, count = 0;
    filer->readInt(&arrow);
    filer->readInt(&box);
    // The number is not checked against the enum. A box type that getTmpBoundingBox doesn't know
    // gives no shape, and an arrow type that explode doesn't know gives no arrow.
    m_arrowType = static_cast<ArrowType>(arrow);
    m_boxType = static_cast<BoundingBoxType>(box);
    filer->readInt(&count);
    // The count comes from the file, so it is tested before the loop trusts it, and the loop also
    // stops once the filer has run dry. On either failure the fields read so far keep their new
    // values.
    if (!KvFiled::CountFits(filer, count, kMaxBoundingPoints)) return Qycore::eInvalidInput;
    for (int i = 0; i < count; ++i) {
      if (KvFiled::RunDry(filer)) return Qycore::eInvalidInput;
      QyGePoint3d p;
      filer->readPoint3d(&p);
      m_bounding.append(p);
    }
  }
  return filer->filerStatus();
}
