/*
 * Draws, files, edits and explodes a comment out of its two points, text, style, height and frame
 * fields. createText places a temporary text, UnderlineEnd measures it, and worldDraw and explode
 * combine both with the leader, so a changed field shows at the next drawing with nothing to
 * refresh. dwgOutFields and dwgInFields have to keep the same field order. The overrides first
 * assert read or write access, so the entity must be open for it.
 */
#include "plugins/extools/KvCommentEntity.h"

#include <algorithm>
#include <memory>

#include "cadapi/draw/QyGiWorldDraw.h"
#include "cadapi/draw/QyGiWorldGeometry.h"
#include "cadapi/entities/QyDbCircle.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/entities/QyDbPolyline.h"
#include "cadapi/runtime/QyDbDwgFiler.h"
#include "cadapi/runtime/QyDbExtents.h"
#include "cadapi/text/QyDbText.h"
#include "geometry/api/QyGeMatrix3d.h"
#include "geometry/api/QyGeVector3d.h"

namespace {

constexpr double kTolerance = 0.001;
// The smallest parameter step of a polygon frame.
constexpr double kSmallestStep = 0.01;
// Text modes: left or right, and the base line.
constexpr int kLeft = 0;
constexpr int kRight = 2;
constexpr int kBaseLine = 1;

const QyGeVector3d kNormal(0, 0, 1);

// The underline's width when the text reports no extents (an empty text).
double TextWidth(const QyDbText& text) {
  QyDbExtents extents;
  if (text.getGeomExtents(extents) != Qycore::eOk || !extents.IsValid()) return 0.0;
  // The extent along x is the text's length because createText sets the rotation to 0.
  return extents.maxPoint().x - extents.minPoint().x;
}

}  // namespace

// The rxInit below registers nothing; RegisterCommentClass in ExToolsRegistration.cpp sets gpDesc
// instead.
QYRX_DEFINE_MEMBERS_EXCEPT_INIT(KvCommentEntity)
void KvCommentEntity::rxInit(LPCTSTR, short, LPCTSTR) {}

KvCommentEntity::KvCommentEntity() = default;
KvCommentEntity::~KvCommentEntity() = default;

QyRxObject* KvCommentEntity::Create() { return new KvCommentEntity(); }

bool KvCommentEntity::FacesRight() const {
  // The dot product with the x axis is the difference in x. Zero counts as right, so a comment
  // whose two points coincide has its text on the right.
  return (m_textPoint - m_basePoint).dotProduct(QyGeVector3d::kXAxis) >= 0;
}

double KvCommentEntity::DrawnFrameRadius() const {
  // With no radius of its own and a text height of 12, the frame is drawn with radius 24.
  return m_frameRadius > kTolerance ? m_frameRadius : 2.0 * m_textHeight;
}

QyDbText* KvCommentEntity::createText() const {
  const double h = m_textHeight;
  const bool right = FacesRight();
  // The text stands a quarter of its height above the underline and half its height away from the
  // text point: at height 12 the offset is (6, 3) facing right and (-6, 3) facing left.
  QyGePoint3d at = m_textPoint + QyGeVector3d(0, 0.25 * h, 0);
  at += QyGeVector3d(right ? 0.5 * h : -0.5 * h, 0, 0);
  auto* text = new QyDbText();
  text->setTextString(m_text.GetString());
  text->setPosition(at);
  // Facing left the text is right-justified and placed by its alignment point, so it ends there
  // and grows away from the leader; position and alignment point are therefore set alike.
  text->setAlignmentPoint(at);
  text->setHeight(h);
  text->setHorizontalMode(static_cast<QyDb::TextHorzMode>(right ? kLeft : kRight));
  text->setVerticalMode(static_cast<QyDb::TextVertMode>(kBaseLine));
  text->setRotation(0.0);
  if (!m_textStyle.isNull()) text->setTextStyle(m_textStyle);
  return text;
}

QyGePoint3d KvCommentEntity::UnderlineEnd() const {
  std::unique_ptr<QyDbText> text(createText());
  // The extra height covers the half-height gap before the text and as much beyond it: a text 40
  // wide at height 12 gets an underline of 52, and an empty text one of 12.
  const double width = TextWidth(*text) + m_textHeight;
  return m_textPoint + QyGeVector3d(FacesRight() ? width : -width, 0, 0);
}

QyDbEntity* KvCommentEntity::createFrame() const {
  const double r = DrawnFrameRadius();
  if (m_frameKind == kCircleFrame) return new QyDbCircle(m_basePoint, kNormal, r);
  if (m_frameKind < 3) return nullptr;
  QyDbCircle circle(m_basePoint, kNormal, r);
  double end = 0.0;
  circle.getEndParam(end);
  // The circle's parameter runs from 0 to 2 pi, so kind 4 steps by about 1.571 and puts corners at
  // 0, 90, 180 and 270 degrees. Kinds above 628 would step by less than 0.01 and are held at that.
  const double step = std::max(kSmallestStep, end / m_frameKind);
  auto frame = std::make_unique<QyDbPolyline>();
  unsigned index = 0;
  // With the end tolerance the last corner repeats the first.
  for (double t = 0.0; t <= end + kTolerance; t += step) {
    QyGePoint3d at;
    circle.getPointAtParam(t, at);
    frame->addVertexAt(index++, QyGePoint2d(at.x, at.y), 0.0, -1.0, -1.0);
  }
  frame->setClosed(true);
  return frame.release();
}

bool KvCommentEntity::worldDraw(QyGiWorldDraw* worldDraw) {
  assertReadEnabled();
  // The distance between the points is the radius: (0, 0) and (3, 4) give 5. Leader, text,
  // underline and frame are left out.
  if (m_circleMode) {
    QyDbCircle circle(m_basePoint, kNormal, m_basePoint.distanceTo(m_textPoint));
    circle.worldDraw(worldDraw);
    return true;
  }
  worldDraw->geometry().line(m_basePoint, m_textPoint);
  std::unique_ptr<QyDbText> text(createText());
  text->worldDraw(worldDraw);
  worldDraw->geometry().line(m_textPoint, UnderlineEnd());
  std::unique_ptr<QyDbEntity> frame(createFrame());
  if (frame != nullptr) frame->worldDraw(worldDraw);
  return true;
}

Qycore::ErrorStatus KvCommentEntity::explode(QyArray<void*>& entitySet) const {
  assertReadEnabled();
  QyDbEntity* pieces[] = {new QyDbLine(m_basePoint, m_textPoint), createText(),
                          new QyDbLine(m_textPoint, UnderlineEnd())};
  // The full colour is set after the index, so it is the one that remains. The array carries plain
  // pointers, and the pieces pass to the caller with it.
  for (QyDbEntity* piece : pieces) {
    piece->setColorIndex(colorIndex());
    piece->setColor(color());
    entitySet.append(piece);
  }
  return Qycore::eOk;
}

Qycore::ErrorStatus KvCommentEntity::dwgOutFields(QyDbDwgFiler* filer) const {
  assertReadEnabled();
  // dwgInFields skips the base class's fields under the same condition; the two tests have to stay
  // alike or the reading loses its place.
  if (filer->filerType() != QyDb::kCustomEntityFiler) {
    const Qycore::ErrorStatus status = QyDbEntity::dwgOutFields(filer);
    if (status != Qycore::eOk) return status;
  }
  // The version goes first because the reader decides by it which of the later fields are there.
  filer->writeInt(kVersion);
  filer->writePoint3d(m_basePoint);
  filer->writePoint3d(m_textPoint);
  filer->writeHardPointerId(m_textStyle);
  filer->writeDouble(m_textHeight);
  filer->writeString(m_text.GetString());
  filer->writeBool(m_circleMode);
  filer->writeInt(m_frameKind);
  filer->writeDouble(m_frameRadius);
  return Qycore::eOk;
}

Qycore::ErrorStatus KvCommentEntity::dwgInFields(QyDbDwgFiler* filer) {
  assertWriteEnabled(true, true, true);
  if (filer->filerType() != QyDb::kCustomEntityFiler) {
    const Qycore::ErrorStatus status = QyDbEntity::dwgInFields(filer);
    if (status != Qycore::eOk) return status;
  }
  int version = 1;
  filer->readInt(&version);
  filer->readPoint3d(&m_basePoint);
  filer->readPoint3d(&m_textPoint);
  filer->readHardPointerId(&m_textStyle);
  filer->readDouble(&m_textHeight);
  const TCHAR* text = nullptr;
  filer->readString(text);
  if (text != nullptr) m_text = text;
  // Version 1 ends after the text, so the mode is switched off here and read only from version 2
  // on. Frame kind and radius follow from version 3; older data leaves them as they were, which in
  // a new entity means no frame.
  m_circleMode = false;
  if (version >= 2) filer->readBool(&m_circleMode);
  if (version >= 3) {
    int kind = m_frameKind;
    filer->readInt(&kind);
    m_frameKind = kind;
    filer->readDouble(&m_frameRadius);
  }
  return Qycore::eOk;
}

Qycore::ErrorStatus KvCommentEntity::getGripPoints(QyArray<QyGePoint3d>& points, QyArray<int>&,
                                                   QyArray<int>&) const {
  assertReadEnabled();
  // The order matters: moveGripPointsAt takes index 0 as the base point and 1 as the text point.
  points.append(m_basePoint);
  points.append(m_textPoint);
  return Qycore::eOk;
}

Qycore::ErrorStatus KvCommentEntity::moveGripPointsAt(const QyArray<int>& indices,
                                                      const QyGeVector3d& offset) {
  assertWriteEnabled(true, true, true);
  if (indices.length() == 0) return Qycore::eOk;
  if (indices[0] == 0) m_basePoint += offset;
  if (indices[0] == 1) m_textPoint += offset;
  return Qycore::eOk;
}

Qycore::ErrorStatus KvCommentEntity::getGeomExtents(QyDbExtents& extents) const {
  assertReadEnabled();
  extents.set(m_textPoint, m_basePoint);
  std::unique_ptr<QyDbText> text(createText());
  QyDbExtents own;
  // An empty text reports no extents and adds nothing to the two points.
  if (text->getGeomExtents(own) == Qycore::eOk && own.IsValid()) {
    extents.addPoint(own.minPoint());
    extents.addPoint(own.maxPoint());
  }
  return Qycore::eOk;
}

Qycore::ErrorStatus KvCommentEntity::transformBy(const QyGeMatrix3d& transform) {
  assertWriteEnabled(true, true, true);
  m_basePoint.transformBy(transform);
  m_textPoint.transformBy(transform);
  const double scale = transform.scale();
  m_textHeight *= scale;
  // A radius of 0 stays 0, and DrawnFrameRadius then follows the scaled height: height 12 scaled
  // by 2 becomes 24, and the drawn radius goes from 24 to 48.
  m_frameRadius *= scale;
  return Qycore::eOk;
}

Qycore::ErrorStatus KvCommentEntity::getOsnapPoints(QyDb::OsnapMode mode, int, const QyGePoint3d&,
                                                    const QyGePoint3d&, const QyGeMatrix3d&,
                                                    QyArray<QyGePoint3d>& snapPoints,
                                                    QyArray<int>&) const {
  assertReadEnabled();
  if (mode == QyDb::kOsModeEnd) {
    snapPoints.append(m_basePoint);
    snapPoints.append(m_textPoint);
  }
  return Qycore::eOk;
}
