/*
 * Turns a text position and three unscaled circle measures into stacked texts. explode alone
 * decides what is shown: worldDraw draws and frees its pieces, and getGeomExtents measures them
 * through piecesExtents. Both filing methods handle the base record first and then the fields in
 * one shared order. Grips and transforms touch only the position; after construction the measures
 * change only in dwgInFields.
 */
#include "plugins/annotate/KvCADComCircleDimension.h"

#include "cadapi/draw/QyGiSubEntityTraits.h"
#include "cadapi/draw/QyGiWorldDraw.h"
#include "cadapi/runtime/QyDbDwgFiler.h"
#include "cadapi/text/QyDbText.h"
#include "cadshell/public/KvCADFun.h"
#include "geometry/api/QyGeMatrix3d.h"

using Qycore::ErrorStatus;

namespace {

QyRxObject* NewComCircle() { return new KvCADComCircleDimension(); }

}  // namespace

QYRX_DEFINE_MEMBERS(KvCADComCircleDimension, KvCADDimension, &NewComCircle)

KvCADComCircleDimension::KvCADComCircleDimension() = default;

KvCADComCircleDimension::KvCADComCircleDimension(const QyGePoint3d& textPosition, double area,
                                                 double perimeter, double radius)
    : m_textPosition(textPosition), m_area(area), m_perimeter(perimeter), m_radius(radius) {}

KvCADComCircleDimension::~KvCADComCircleDimension() = default;

const QyGePoint3d& KvCADComCircleDimension::textPosition() const {
  assertReadEnabled();
  return m_textPosition;
}
double KvCADComCircleDimension::area() const {
  assertReadEnabled();
  return m_area;
}
double KvCADComCircleDimension::perimeter() const {
  assertReadEnabled();
  return m_perimeter;
}
double KvCADComCircleDimension::radius() const {
  assertReadEnabled();
  return m_radius;
}

bool KvCADComCircleDimension::worldDraw(QyGiWorldDraw* draw) {
  assertReadEnabled();
  // One weight is set ahead of all the texts, in place of the base class's weight per piece.
  draw->subEntityTraits().setLineWeight(QyDb::kLnWt025);
  QyArray<void*> texts(0, 4);
  (void)explode(texts);
  for (void* piece : texts) {
    // explode hands over ownership through void pointers, so each piece is cast back to an entity,
    // drawn and then deleted here.
    auto* text = static_cast<QyDbEntity*>(piece);
    text->worldDraw(draw);
    delete text;
  }
  return true;
}

ErrorStatus KvCADComCircleDimension::explode(QyArray<void*>& entitySet) const {
  assertReadEnabled();
  const double h = TextHeight();
  const double s = annotationScale();
  const QyGePoint3d& p = m_textPosition;
  // Area grows with the square of the scale, the lengths with the scale itself: radius 10 at scale
  // 2 shows radius 20, perimeter about 125.66 and area about 1256.64. The lines sit one text
  // height apart, around p.y, with z set to 0.
  entitySet.append(makeLabelText(*this, KvCADFun::GetPzString(m_area * s * s, L"面积"), h,
                                 QyGePoint3d(p.x, p.y + h, 0)));
  entitySet.append(makeLabelText(*this, KvCADFun::GetPzString(m_perimeter * s, L"周长"), h,
                                 QyGePoint3d(p.x, p.y, 0)));
  entitySet.append(makeLabelText(*this, KvCADFun::GetPzString(m_radius * s, L"半径"), h,
                                 QyGePoint3d(p.x, p.y - h, 0)));
  return Qycore::eOk;
}

ErrorStatus KvCADComCircleDimension::dwgOutFields(QyDbDwgFiler* filer) const {
  assertReadEnabled();
  (void)KvCADDimension::dwgOutFields(filer);
  filer->writeInt(1);
  filer->writePoint3d(m_textPosition);
  filer->writeDouble(m_area);
  filer->writeDouble(m_perimeter);
  filer->writeDouble(m_radius);
  return Qycore::eOk;
}

ErrorStatus KvCADComCircleDimension::dwgInFields(QyDbDwgFiler* filer) {
  AssertWrite(ChangeKind::kGraphics);
  (void)KvCADDimension::dwgInFields(filer);
  int version = 0;
  // The version has to be read to reach the fields behind it, though no branch depends on it.
  filer->readInt(&version);
  filer->readPoint3d(&m_textPosition);
  filer->readDouble(&m_area);
  filer->readDouble(&m_perimeter);
  filer->readDouble(&m_radius);
  return Qycore::eOk;
}

ErrorStatus KvCADComCircleDimension::getGripPoints(QyArray<QyGePoint3d>& points, QyArray<int>&,
                                                   QyArray<int>&) const {
  assertReadEnabled();
  points.append(m_textPosition);
  return Qycore::eOk;
}

ErrorStatus KvCADComCircleDimension::moveGripPointsAt(const QyArray<int>& indices,
                                                      const QyGeVector3d& offset) {
  AssertWrite(ChangeKind::kGraphics);
  // Only the first index counts: an empty list or a first index other than 0 moves nothing and
  // still returns eOk.
  if (!indices.isEmpty() && indices[0] == 0) m_textPosition += offset;
  return Qycore::eOk;
}

ErrorStatus KvCADComCircleDimension::getOsnapPoints(QyDb::OsnapMode mode, int, const QyGePoint3d&,
                                                    const QyGePoint3d&, const QyGeMatrix3d&,
                                                    QyArray<QyGePoint3d>& snapPoints,
                                                    QyArray<int>&) const {
  assertReadEnabled();
  if (mode == QyDb::kOsModeEnd) snapPoints.append(m_textPosition);
  return Qycore::eOk;
}

ErrorStatus KvCADComCircleDimension::transformBy(const QyGeMatrix3d& transform) {
  AssertWrite(ChangeKind::kGraphics);
  m_textPosition.transformBy(transform);
  return Qycore::eOk;
}

ErrorStatus KvCADComCircleDimension::getGeomExtents(QyDbExtents& extents) const {
  return piecesExtents(extents);
}
