// A block reference repeated in rows and columns: the grid's counts and spacings and where its
// cells lie.
#include <algorithm>
#include <cmath>

#include "cadapi/runtime/QyDbExtents.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/text/QyDbAttribute.h"
#include "cadapi/text/QyDbBlockReference.h"

using Qycore::ErrorStatus;

namespace {
constexpr double kDblEpsilon = 2.220446049250313e-16;
}  // namespace

QyGeVector3d QyDbBlockReferenceImp::CellOffset(const QyGeMatrix3d& blockTransform, int column,
                                               int row) const {
  // The spacings are drawing units along the turned axes: in the block's own units they are
  // divided by the scale, so that the block transform turns (and mirrors) them without
  // scaling. An axis scaled to nothing has no direction: its cells fall together.
  const double x = std::fabs(m_scale.sx) > kDblEpsilon ? column * m_columnSpacing / m_scale.sx : 0;
  const double y = std::fabs(m_scale.sy) > kDblEpsilon ? row * m_rowSpacing / m_scale.sy : 0;
  QyGeVector3d offset(x, y, 0);
  offset.transformBy(blockTransform);
  return offset;
}

bool QyDbBlockReferenceImp::AddCellsAndAttributes(QyDbExtents& extents, bool any) const {
  if (m_attributeIds.empty() && !IsGrid()) return any;
  const QyGePoint3d first = extents.minPoint(), last = extents.maxPoint();
  double box[4] = {first.x, first.y, last.x, last.y};
  const auto add = [&](const QyGePoint3d& low, const QyGePoint3d& high) {
    if (!any) {
      box[0] = low.x, box[1] = low.y, box[2] = high.x, box[3] = high.y;
      any = true;
      return;
    }
    box[0] = std::min(box[0], low.x), box[1] = std::min(box[1], low.y);
    box[2] = std::max(box[2], high.x), box[3] = std::max(box[3], high.y);
  };
  // The attributes are measured where they stand, the reference's own cell.
  for (const QyDbObjectId& id : m_attributeIds) {
    QyDbObjectPointer<QyDbAttribute> attribute(id, QyDb::kForRead);
    if (attribute.openStatus() != Qycore::eOk || attribute->isInvisible() ||
        attribute->visibility() != 0)
      continue;
    QyDbExtents part;
    if (attribute->getGeomExtents(part) == Qycore::eOk) add(part.minPoint(), part.maxPoint());
  }
  if (!any) return false;
  // Every cell is the first moved in the plane, and the offsets grow with the row and column:
  // the cells at the grid's corners span them all.
  const QyGeMatrix3d block = ComputeBlockTransform();
  const QyGePoint3d low(box[0], box[1], 0), high(box[2], box[3], 0);
  const int lastColumn = m_columnSpacing != 0.0 ? m_columns - 1 : 0;
  const int lastRow = m_rowSpacing != 0.0 ? m_rows - 1 : 0;
  for (const auto& [column, row] :
       {std::pair{lastColumn, 0}, {0, lastRow}, {lastColumn, lastRow}}) {
    const QyGeVector3d offset = CellOffset(block, column, row);
    add(low + offset, high + offset);
  }
  // Z stays as the block's box had it.
  extents.set(QyGePoint3d(box[0], box[1], 0), QyGePoint3d(box[2], box[3], 0));
  return true;
}

bool QyDbBlockReferenceImp::IsGrid() const {
  return (m_columns > 1 && m_columnSpacing != 0.0) || (m_rows > 1 && m_rowSpacing != 0.0);
}

ErrorStatus QyDbBlockReference::setGrid(int columns, int rows, double columnSpacing,
                                        double rowSpacing) {
  if (columns < 1 || rows < 1 || !std::isfinite(columnSpacing) || !std::isfinite(rowSpacing))
    return Qycore::eInvalidInput;
  AssertWrite(ChangeKind::kGraphics);
  QyDbBlockReferenceImp& r = *m_referenceImp;
  r.m_columns = columns;
  r.m_rows = rows;
  r.m_columnSpacing = columnSpacing;
  r.m_rowSpacing = rowSpacing;
  return Qycore::eOk;
}

int QyDbBlockReference::columnCount() const {
  assertReadEnabled();
  return m_referenceImp->m_columns;
}

int QyDbBlockReference::rowCount() const {
  assertReadEnabled();
  return m_referenceImp->m_rows;
}

double QyDbBlockReference::columnSpacing() const {
  assertReadEnabled();
  return m_referenceImp->m_columnSpacing;
}

double QyDbBlockReference::rowSpacing() const {
  assertReadEnabled();
  return m_referenceImp->m_rowSpacing;
}
