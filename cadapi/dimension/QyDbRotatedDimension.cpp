#include "cadapi/dimension/QyDbRotatedDimension.h"

#include "base/core/KvNumeric.h"
#include <cmath>
#include "cadapi/runtime/QyDbDwgFiler.h"
#include "geometry/api/QyGeMatrix3d.h"

using Qycore::ErrorStatus;

namespace {
QyRxObject* NewRotatedDimension() { return new QyDbRotatedDimension(); }
}  // namespace

QYRX_DEFINE_MEMBERS(QyDbRotatedDimension, QyDbDimension, &NewRotatedDimension)

QyDbRotatedDimension::QyDbRotatedDimension()
    : QyDbLinearDimensionBase(new QyDbRotatedDimensionImp()) {}

QyDbRotatedDimension::QyDbRotatedDimension(double rotation, const QyGePoint3d& xLine1Point,
                                           const QyGePoint3d& xLine2Point,
                                           const QyGePoint3d& dimLinePoint, const TCHAR* dimText,
                                           QyDbObjectId dimStyle)
    : QyDbRotatedDimension() {
  ownImp()->m_rotation = rotation;
  Init(xLine1Point, xLine2Point, dimLinePoint, dimText, dimStyle);
}

QyDbRotatedDimension::~QyDbRotatedDimension() = default;

// The rotation comes before the points.
ErrorStatus QyDbRotatedDimension::dwgOutFields(QyDbDwgFiler* filer) const {
  const ErrorStatus status = QyDbDimension::dwgOutFields(filer);
  if (status != Qycore::eOk) return status;
  filer->writeDouble(ownImp()->m_rotation);
  WritePoints(filer);
  return Qycore::eOk;
}

ErrorStatus QyDbRotatedDimension::dwgInFields(QyDbDwgFiler* filer) {
  const ErrorStatus status = QyDbDimension::dwgInFields(filer);
  if (status != Qycore::eOk) return status;
  filer->readDouble(&ownImp()->m_rotation);
  ReadPoints(filer);
  return Qycore::eOk;
}

double QyDbRotatedDimension::rotation() const {
  assertReadEnabled();
  return ownImp()->m_rotation;
}

ErrorStatus QyDbRotatedDimension::setRotation(double value) {
  AssertWrite(ChangeKind::kGraphics);
  ownImp()->m_rotation = value;
  return Qycore::eOk;
}

ErrorStatus QyDbRotatedDimension::transformBy(const QyGeMatrix3d& transform) {
  AssertWrite(ChangeKind::kGraphics);
  TransformTextAndMark(transform);
  TransformPoints(transform);
  QyGePoint3d origin(0, 0, 0), probe(10, 0, 0);
  origin.transformBy(transform);
  probe.transformBy(transform);
  QyDbRotatedDimensionImp* imp = ownImp();
  double rotation =
      imp->m_rotation + (probe - origin).angleTo(QyGeVector3d(1, 0, 0), QyGeVector3d(0, 0, -1));
  if (rotation > KvBase::k2PI) rotation = std::fmod(rotation, KvBase::k2PI);
  if (rotation < 0) rotation = std::fmod(rotation, KvBase::k2PI) + KvBase::k2PI;
  imp->m_rotation = rotation;
  return Qycore::eOk;
}
