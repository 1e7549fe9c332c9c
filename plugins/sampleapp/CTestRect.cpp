#include "plugins/sampleapp/CTestRect.h"

#include <cmath>
#include <memory>

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/dimension/QyDbAlignedDimension.h"
#include "cadapi/entities/QyDbPolyline.h"
#include "cadapi/global/KvGlobalGeometry.h"
#include "cadapi/runtime/QyDbDwgFiler.h"
#include "cadapi/runtime/QyDbExtents.h"
#include "geometry/api/QyGeMatrix3d.h"
#include "geometry/api/QyGeVector3d.h"
#include "plugins/common/KvExplodedDraw.h"

namespace {

// The dimension line stands this far off the edge: 0.3 times 40 units.
constexpr double kDimensionOffset = 0.3 * 40;
constexpr double kTextHeight = 0.3;
constexpr double kOverallScale = 20;
constexpr double kOutlineWidth = 2;
constexpr double kQuarterTurn = M_PI / 2;

// The current dimension style of the rectangle's own drawing, or of the current drawing for a
// rectangle in none: a style of another drawing would be a dangling reference in this one.
QyDbObjectId DimensionStyleFor(const QyDbDatabase* own) {
  const QyDbDatabase* database = own != nullptr ? own : Kv::qydbCurDwg();
  return database != nullptr ? database->dimstyle() : QyDbObjectId();
}

// The dimension from `from` to `to` with its line on the side that the edge direction turned
// about `axis` by a quarter turn points to.
QyGePoint3d DimensionLinePoint(const QyGePoint3d& from, const QyGePoint3d& to,
                               const QyGeVector3d& axis) {
  QyGeVector3d side = (to - from).normal();
  side.rotateBy(kQuarterTurn, axis);
  const QyGePoint3d middle((from.x + to.x) / 2, (from.y + to.y) / 2, (from.z + to.z) / 2);
  return middle + side * kDimensionOffset;
}

}  // namespace

QYRX_DEFINE_MEMBERS_EXCEPT_INIT(CTestRect)
void CTestRect::rxInit(LPCTSTR, short, LPCTSTR) {}

CTestRect::CTestRect() = default;
CTestRect::~CTestRect() = default;

QyRxObject* CTestRect::Create() { return new CTestRect(); }

void CTestRect::setFirstCorner(const QyGePoint3d& point) {
  assertWriteEnabled(true, true, true);
  m_first = point;
}

void CTestRect::setSecondCorner(const QyGePoint3d& point) {
  assertWriteEnabled(true, true, true);
  m_second = point;
}

Qycore::ErrorStatus CTestRect::explode(QyArray<void*>& entitySet) const {
  assertReadEnabled();
  const double x1 = m_first.x, y1 = m_first.y, x2 = m_second.x, y2 = m_second.y;
  const QyGePoint3d up(x1, y2, 0);
  const QyGePoint3d across(x2, y1, 0);
  const QyDbObjectId style = DimensionStyleFor(database());

  auto* outline = new QyDbPolyline();
  const QyGePoint2d corners[] = {{x1, y1}, {x1, y2}, {x2, y2}, {x2, y1}};
  unsigned index = 0;
  for (const QyGePoint2d& corner : corners) outline->addVertexAt(index++, corner, 0.0, -1.0, -1.0);
  outline->setClosed(true);
  outline->setConstantWidth(kOutlineWidth);
  entitySet.append(outline);

  auto* left = new QyDbAlignedDimension(m_first, up, DimensionLinePoint(m_first, up, {0, 0, 1}),
                                        nullptr, QyDbObjectId());
  left->setDimensionStyle(style);
  left->setDimtxt(kTextHeight);
  left->setDimscale(kOverallScale);
  entitySet.append(left);

  auto* below = new QyDbAlignedDimension(
      m_first, across, DimensionLinePoint(m_first, across, {0, 0, -1}), nullptr, QyDbObjectId());
  below->setDimtxt(kTextHeight);
  below->setDimensionStyle(style);
  below->setDimscale(kOverallScale);
  entitySet.append(below);
  return Qycore::eOk;
}

bool CTestRect::worldDraw(QyGiWorldDraw* worldDraw) {
  assertReadEnabled();
  return KvExplodedDraw::DrawPieces(*this, worldDraw);
}

Qycore::ErrorStatus CTestRect::dwgOutFields(QyDbDwgFiler* filer) const {
  assertReadEnabled();
  if (filer->filerType() != QyDb::kCustomEntityFiler) {
    const Qycore::ErrorStatus status = QyDbEntity::dwgOutFields(filer);
    if (status != Qycore::eOk) return status;
  }
  filer->writeInt(kVersion);
  filer->writePoint3d(m_first);
  filer->writePoint3d(m_second);
  return Qycore::eOk;
}

Qycore::ErrorStatus CTestRect::dwgInFields(QyDbDwgFiler* filer) {
  assertWriteEnabled(true, true, true);
  if (filer->filerType() != QyDb::kCustomEntityFiler) {
    const Qycore::ErrorStatus status = QyDbEntity::dwgInFields(filer);
    if (status != Qycore::eOk) return status;
  }
  int version = kVersion;
  filer->readInt(&version);
  filer->readPoint3d(&m_first);
  filer->readPoint3d(&m_second);
  return Qycore::eOk;
}

Qycore::ErrorStatus CTestRect::getGripPoints(QyArray<QyGePoint3d>& points, QyArray<int>&,
                                             QyArray<int>&) const {
  assertReadEnabled();
  points.append(m_first);
  points.append(m_second);
  return Qycore::eOk;
}

Qycore::ErrorStatus CTestRect::moveGripPointsAt(const QyArray<int>& indices,
                                                const QyGeVector3d& offset) {
  assertWriteEnabled(true, true, true);
  if (indices.length() == 0) return Qycore::eOk;
  if (indices[0] == 0) m_first += offset;
  if (indices[0] == 1) m_second += offset;
  return Qycore::eOk;
}

Qycore::ErrorStatus CTestRect::getGeomExtents(QyDbExtents& extents) const {
  assertReadEnabled();
  extents.set(m_first, m_second);
  return Qycore::eOk;
}

Qycore::ErrorStatus CTestRect::transformBy(const QyGeMatrix3d& transform) {
  assertWriteEnabled(true, true, true);
  m_first.transformBy(transform);
  m_second.transformBy(transform);
  return Qycore::eOk;
}
