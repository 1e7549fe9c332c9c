/*
 * Keeps the four corners as the only state of its own and derives texts, sides, grips and snaps
 * from them on each call. Both measurements read just the first and last corner, the diagonal, so
 * whatever edits the corners must keep the other two consistent with it. explode builds the
 * pieces, and the extents are taken from pieces rather than from the corners.
 */
#include "plugins/annotate/KvCADMatrixArecDimension.h"

#include <cmath>

#include "cadapi/entities/QyDbLine.h"
#include "cadapi/runtime/QyDbDwgFiler.h"
#include "cadapi/text/QyDbText.h"
#include "cadshell/public/KvCADFun.h"
#include "geometry/api/QyGeMatrix3d.h"

using Qycore::ErrorStatus;

namespace {
QyRxObject* NewMatrixArec() { return new KvCADMatrixArecDimension(); }
}  // namespace

QYRX_DEFINE_MEMBERS(KvCADMatrixArecDimension, KvCADDimension, &NewMatrixArec)

KvCADMatrixArecDimension::KvCADMatrixArecDimension() = default;
KvCADMatrixArecDimension::~KvCADMatrixArecDimension() = default;

// The points are not sorted here: the caller supplies them in corner order, as CornersOf does,
// because explode joins them by position.
void KvCADMatrixArecDimension::setCorners(std::vector<QyGePoint3d> corners) {
  assertWriteEnabled(true, true, true);
  if (corners.size() <= 3) return;
  for (int i = 0; i < 4; ++i) m_corners[i] = corners[static_cast<size_t>(i)];
}

const QyGePoint3d& KvCADMatrixArecDimension::corner(int index) const {
  assertReadEnabled();
  // An index out of range is clamped, not rejected: 0 gives the first corner and 9 the fourth.
  return m_corners[(index < 1 ? 1 : index > 4 ? 4 : index) - 1];
}

double KvCADMatrixArecDimension::measuredArea() const {
  assertReadEnabled();
  const double s = annotationScale();
  // The scale applies to both side lengths, hence twice: corners (0,0) and (4,3) at scale 2 give
  // 12 * 2 * 2 = 48.
  return std::fabs((m_corners[3].x - m_corners[0].x) * (m_corners[3].y - m_corners[0].y)) * s * s;
}

double KvCADMatrixArecDimension::measuredPerimeter() const {
  assertReadEnabled();
  // A length takes the scale once: the rectangle from (0,0) to (4,3) at scale 2 gives (4 + 3) * 2
  // * 2 = 28.
  return (std::fabs(m_corners[3].x - m_corners[0].x) + std::fabs(m_corners[3].y - m_corners[0].y)) *
         2 * annotationScale();
}

ErrorStatus KvCADMatrixArecDimension::dwgOutFields(QyDbDwgFiler* filer) const {
  assertReadEnabled();
  (void)KvCADDimension::dwgOutFields(filer);
  // A version number goes between the base record and the corners. dwgInFields reads in exactly
  // this order, so a change to either method needs the same change in the other.
  filer->writeInt(1);
  for (const QyGePoint3d& c : m_corners) filer->writePoint3d(c);
  return Qycore::eOk;
}

ErrorStatus KvCADMatrixArecDimension::dwgInFields(QyDbDwgFiler* filer) {
  AssertWrite(ChangeKind::kGraphics);
  (void)KvCADDimension::dwgInFields(filer);
  int version = 0;
  // Reading the version keeps the filer in step with dwgOutFields; its value selects nothing here.
  filer->readInt(&version);
  for (QyGePoint3d& c : m_corners) filer->readPoint3d(&c);
  return Qycore::eOk;
}

ErrorStatus KvCADMatrixArecDimension::getGripPoints(QyArray<QyGePoint3d>& points, QyArray<int>&,
                                                    QyArray<int>&) const {
  assertReadEnabled();
  const QyGePoint3d& c1 = m_corners[0];
  const QyGePoint3d& c4 = m_corners[3];
  // The order of appending fixes the indices moveGripPointsAt switches on: 0 and 1 are the ends of
  // the diagonal, 2 and 3 the other two corners, 4 the centre.
  points.append(c1);
  points.append(c4);
  points.append(m_corners[1]);
  points.append(m_corners[2]);
  points.append(QyGePoint3d(c1.x + (c4.x - c1.x) * 0.5, c1.y + (c4.y - c1.y) * 0.5, 0));
  return Qycore::eOk;
}

ErrorStatus KvCADMatrixArecDimension::moveGripPointsAt(const QyArray<int>& indices,
                                                       const QyGeVector3d& d) {
  AssertWrite(ChangeKind::kGraphics);
  if (indices.isEmpty()) return Qycore::eOk;
  QyGePoint3d& c1 = m_corners[0];
  QyGePoint3d& c2 = m_corners[1];
  QyGePoint3d& c3 = m_corners[2];
  QyGePoint3d& c4 = m_corners[3];
  // A dragged corner hands its x shift to the corner on the same vertical side and its y shift to
  // the one on the same horizontal side, which keeps the rectangle axis-parallel. With corners
  // (0,0), (0,3), (4,0), (4,3), moving grip 0 by (1,1) gives (1,1), (1,3), (4,1), (4,3). An index
  // beyond 4 moves nothing.
  switch (indices[0]) {
    case 0:
      c1 += d;
      c2.x += d.x;
      c3.y += d.y;
      break;
    case 1:
      c4 += d;
      c3.x += d.x;
      c2.y += d.y;
      break;
    case 2:
      c2 += d;
      c4.y += d.y;
      c1.x += d.x;
      break;
    case 3:
      c3 += d;
      c1.y += d.y;
      c4.x += d.x;
      break;
    case 4:
      for (QyGePoint3d& c : m_corners) c += d;
      break;
    default:
      break;
  }
  return Qycore::eOk;
}

ErrorStatus KvCADMatrixArecDimension::getOsnapPoints(QyDb::OsnapMode mode, int, const QyGePoint3d&,
                                                     const QyGePoint3d&, const QyGeMatrix3d&,
                                                     QyArray<QyGePoint3d>& snapPoints,
                                                     QyArray<int>&) const {
  assertReadEnabled();
  if (mode == QyDb::kOsModeEnd)
    for (const QyGePoint3d& c : m_corners) snapPoints.append(c);
  return Qycore::eOk;
}

ErrorStatus KvCADMatrixArecDimension::transformBy(const QyGeMatrix3d& transform) {
  AssertWrite(ChangeKind::kGraphics);
  for (QyGePoint3d& c : m_corners) c.transformBy(transform);
  return Qycore::eOk;
}

ErrorStatus KvCADMatrixArecDimension::getGeomExtents(QyDbExtents& extents) const {
  return piecesExtents(extents);
}

ErrorStatus KvCADMatrixArecDimension::explode(QyArray<void*>& entitySet) const {
  assertReadEnabled();
  const QyGePoint3d& c1 = m_corners[0];
  const QyGePoint3d& c2 = m_corners[1];
  const QyGePoint3d& c3 = m_corners[2];
  const QyGePoint3d& c4 = m_corners[3];
  // The outline runs 1-2-4-3-1, because corners 2 and 3 lie opposite each other; joining the
  // corners in index order would draw the diagonals.
  const QyGePoint3d* sides[4][2] = {{&c1, &c2}, {&c2, &c4}, {&c4, &c3}, {&c3, &c1}};
  for (const auto& side : sides) {
    auto* line = new QyDbLine(*side[0], *side[1]);
    styleLine(line, QyDb::kLnWt025);
    entitySet.append(line);
  }
  const double h = TextHeight();
  const double dx = c4.x - c1.x, dy = c4.y - c1.y;
  // The differences are signed, so this is still the middle after a grip has been dragged past the
  // opposite side.
  const QyGePoint3d centre(c1.x + dx * 0.5, c1.y + dy * 0.5, c1.z + (c4.z - c1.z) * 0.5);
  entitySet.append(
      makeLabelText(*this, KvCADFun::GetPzString(measuredArea(), _T("面积")), h, centre));
  entitySet.append(makeLabelText(*this, KvCADFun::GetPzString(measuredPerimeter(), _T("周长")), h,
                                 QyGePoint3d(centre.x, centre.y - 1.5 * h, 0)));
  return Qycore::eOk;
}
