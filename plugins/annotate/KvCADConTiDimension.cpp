/*
 * Keeps a list of points and derives the rest from it: explode builds the crosses, lines and texts
 * on request, and the base class draws them. Grips, snaps, extents and transforms work on the
 * points directly, so the pieces follow at the next explode. Reading a chain checks the count
 * before the loop and the filer during it, and a failure there leaves the list empty.
 */
#include "plugins/annotate/KvCADConTiDimension.h"

#include <algorithm>

#include "cadapi/entities/KvFiledCount.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/runtime/QyDbDwgFiler.h"
#include "cadapi/runtime/QyDbExtents.h"
#include "cadapi/text/QyDbText.h"
#include "drawcore/control/KvDraw.h"
#include "geometry/api/QyGeMatrix3d.h"

using Qycore::ErrorStatus;

namespace {

QyRxObject* NewConTi() { return new KvCADConTiDimension(); }

constexpr double kQuarterTurn = 1.5707963;
// The cross's half diagonal, in drawing units whatever the zoom.
constexpr double kCrossReach = 12;

}  // namespace

QYRX_DEFINE_MEMBERS(KvCADConTiDimension, KvCADDimension, &NewConTi)

KvCADConTiDimension::KvCADConTiDimension() = default;
KvCADConTiDimension::KvCADConTiDimension(const QyArray<QyGePoint3d>& points) : m_points(points) {}
KvCADConTiDimension::~KvCADConTiDimension() = default;

const QyArray<QyGePoint3d>& KvCADConTiDimension::points() const {
  assertReadEnabled();
  return m_points;
}

ErrorStatus KvCADConTiDimension::dwgOutFields(QyDbDwgFiler* filer) const {
  assertReadEnabled();
  (void)KvCADDimension::dwgOutFields(filer);
  filer->writeInt(1);
  filer->writeInt(m_points.length());
  for (const QyGePoint3d& p : m_points) filer->writePoint3d(p);
  return Qycore::eOk;
}

ErrorStatus KvCADConTiDimension::dwgInFields(QyDbDwgFiler* filer) {
  AssertWrite(ChangeKind::kGraphics);
  (void)KvCADDimension::dwgInFields(filer);
  int version = 0, count = 0;
  filer->readInt(&version);
  filer->readInt(&count);
  // Points held before are dropped ahead of the checks, so the early returns below leave an empty
  // chain too.
  m_points.setLogicalLength(0);
  if (filer->filerStatus() != Qycore::eOk) return filer->filerStatus();
  // The count comes from the record itself, so it is tested against the record and kMaxPoints
  // before the loop relies on it.
  if (count < 0 || !KvFiled::CountFits(filer, count, kMaxPoints)) return Qycore::eInvalidInput;
  for (int i = 0; i < count; ++i) {
    // Tested before each read, so a record that ends early gives no points at all rather than a
    // shortened chain.
    if (KvFiled::RunDry(filer)) {
      m_points.setLogicalLength(0);
      return Qycore::eInvalidInput;
    }
    QyGePoint3d p;
    filer->readPoint3d(&p);
    if (filer->filerStatus() != Qycore::eOk) {
      m_points.setLogicalLength(0);
      return filer->filerStatus();
    }
    m_points.append(p);
  }
  return Qycore::eOk;
}

ErrorStatus KvCADConTiDimension::getGripPoints(QyArray<QyGePoint3d>& points, QyArray<int>&,
                                               QyArray<int>&) const {
  assertReadEnabled();
  for (const QyGePoint3d& p : m_points) points.append(p);
  return Qycore::eOk;
}

ErrorStatus KvCADConTiDimension::moveGripPointsAt(const QyArray<int>& indices,
                                                  const QyGeVector3d& offset) {
  AssertWrite(ChangeKind::kGraphics);
  if (indices.isEmpty()) return Qycore::eOk;
  const int i = indices[0];
  // Only the first index is used, and one outside the list is ignored.
  if (i >= 0 && i < m_points.length()) m_points[i] += offset;
  return Qycore::eOk;
}

ErrorStatus KvCADConTiDimension::getOsnapPoints(QyDb::OsnapMode mode, int, const QyGePoint3d&,
                                                const QyGePoint3d&, const QyGeMatrix3d&,
                                                QyArray<QyGePoint3d>& snapPoints,
                                                QyArray<int>&) const {
  assertReadEnabled();
  if (mode == QyDb::kOsModeEnd)
    for (const QyGePoint3d& p : m_points) snapPoints.append(p);
  return Qycore::eOk;
}

ErrorStatus KvCADConTiDimension::getGeomExtents(QyDbExtents& extents) const {
  assertReadEnabled();
  if (m_points.isEmpty()) return Qycore::eOk;
  // Starting from the first point rather than from zero keeps the origin out of the box. The box
  // covers the points alone, without the crosses and texts explode adds.
  QyGePoint3d low = m_points[0], high = m_points[0];
  for (const QyGePoint3d& p : m_points) {
    low.x = std::min(low.x, p.x);
    low.y = std::min(low.y, p.y);
    high.x = std::max(high.x, p.x);
    high.y = std::max(high.y, p.y);
  }
  (void)extents.set(QyGePoint3d(low.x, low.y, 0), QyGePoint3d(high.x, high.y, 0));
  return Qycore::eOk;
}

ErrorStatus KvCADConTiDimension::transformBy(const QyGeMatrix3d& transform) {
  AssertWrite(ChangeKind::kGraphics);
  for (QyGePoint3d& p : m_points) p.transformBy(transform);
  return Qycore::eOk;
}

QyDbText* KvCADConTiDimension::makeChainSegmentText(const KvCADDimension& dim,
                                                    const QyGePoint3d& start,
                                                    const QyGePoint3d& end, double height) {
  if (height < 0) height = KvDraw::ViewLongToDocCoord(KvDraw::GetCurOcxHandle(), 10);
  QyDbText* text = makeSegmentText(dim, start, end, nullptr, height);
  (void)text->setLineWeight(QyDb::kLnWt025, true);
  return text;
}

void KvCADConTiDimension::appendCross(QyArray<void*>& entitySet, const QyGePoint3d& point,
                                      QyGeVector3d& v) const {
  // With v at (12, 12) the first line joins the corners 12 up and right and 12 down and left of
  // the point; the turned v, about (-12, 12), gives the other diagonal. v stays turned for the
  // caller, which only changes the order of the diagonals in the next cross.
  for (int i = 0; i < 2; ++i) {
    auto* tick = new QyDbLine(QyGePoint3d(point.x + v.x, point.y + v.y, 0),
                              QyGePoint3d(point.x - v.x, point.y - v.y, 0));
    styleLine(tick, QyDb::kLnWt025);
    entitySet.append(tick);
    if (i == 0) v.rotateBy(kQuarterTurn, QyGeVector3d::kZAxis);
  }
}

ErrorStatus KvCADConTiDimension::explode(QyArray<void*>& entitySet) const {
  assertReadEnabled();
  const int n = m_points.length();
  // A single point has no segment, so it yields nothing, not even its cross.
  if (n < 2) return Qycore::eOk;
  QyGeVector3d v(kCrossReach, kCrossReach, 0);
  // With two points the total would only repeat the one segment's length.
  if (n > 2) {
    double total = 0;
    // The sum runs along the chain and is scaled once: (0, 0), (3, 4), (3, 10) give 5 + 6 = 11,
    // shown as 22.000 at scale 2.
    for (int i = 1; i < n; ++i) total += (m_points[i] - m_points[i - 1]).length();
    CString string;
    string.Format(_T("  总长:%.3lf"), total * annotationScale());
    const double h = KvDraw::ViewLongToDocCoord(KvDraw::GetCurOcxHandle(), 14);
    // The anchor is midway between the first and last points, not halfway along the path, moved
    // left by half the text height.
    const QyGePoint3d q =
        m_points[0] + (m_points[n - 1] - m_points[0]) * 0.5 - QyGeVector3d(h * 0.5, 0, 0);
    auto* text = new QyDbText();
    text->setTextString(string.GetString());
    text->setPosition(q);
    text->setAlignmentPoint(q);
    text->setHeight(h);
    text->setTextStyle(KvDraw::getKvDimTextStyle(nullptr));
    text->setVerticalMode(QyDb::kTextBottom);
    text->setHorizontalMode(QyDb::kTextRight);
    entitySet.append(text);
  }
  for (int i = 1; i < n; ++i) {
    // The cross's second diagonal turns v a quarter; the next cross turns it on.
    appendCross(entitySet, m_points[i - 1], v);
    auto* line = new QyDbLine(m_points[i - 1], m_points[i]);
    styleLine(line, QyDb::kLnWt000);
    entitySet.append(line);
    entitySet.append(makeChainSegmentText(*this, m_points[i - 1], m_points[i], -1));
  }
  // The loop puts a cross only at each segment's start, so the last point gets its own here; three
  // points give 11 pieces in all.
  appendCross(entitySet, m_points[n - 1], v);
  return Qycore::eOk;
}
