/*
 * Holds a polygon and a text position, and derives area and perimeter from them on demand, so
 * moved vertices need no separate update of the values. Both measurements rebuild the outline as a
 * closed polyline of straight sides and apply the annotation scale. explode makes the sides and
 * the two labels, and the extents are taken from those pieces. Grip indices and the filed record
 * each rely on a fixed order that the paired methods share.
 */
#include "plugins/annotate/KvCADArecDimension.h"

#include <cmath>

#include "cadapi/entities/KvFiledCount.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/entities/QyDbPolyline.h"
#include "cadapi/runtime/QyDbDwgFiler.h"
#include "cadapi/text/QyDbText.h"
#include "cadshell/public/KvCADFun.h"
#include "geometry/api/QyGeMatrix3d.h"

using Qycore::ErrorStatus;

namespace {

QyRxObject* NewArec() { return new KvCADArecDimension(); }

// "面积:50.00" with the decimal places; with none the value truncated toward zero, as a whole
// number (a value beyond the whole numbers' range is held at its end).
CString LabelOf(const TCHAR* prefix, double value, int places) {
  CString text;
  if (places != 0) {
    CString format;
    // The format is built first: with two places the prefix "面积:" gives "面积:%.2lf". The prefix
    // becomes part of a format string, so it must not contain a percent sign.
    format.Format(_T("%s%%.%dlf"), prefix, places);
    text.Format(format.GetString(), value);
    return text;
  }
  const double whole = std::trunc(value);
  const long long limit = 9007199254740992LL;  // 2^53: every whole number below it is exact
  // Converting a double outside the range of long long is undefined, hence the limits before the
  // cast. Infinities are held at a limit; a value that is not a number fails all three tests and
  // is shown as 0.
  long long shown = 0;
  if (whole >= static_cast<double>(limit))
    shown = limit;
  else if (whole <= -static_cast<double>(limit))
    shown = -limit;
  else if (std::isfinite(whole))
    shown = static_cast<long long>(whole);
  text.Format(_T("%s%lld"), prefix, shown);
  return text;
}

}  // namespace

QYRX_DEFINE_MEMBERS(KvCADArecDimension, KvCADDimension, &NewArec)

KvCADArecDimension::KvCADArecDimension() = default;
KvCADArecDimension::~KvCADArecDimension() = default;

const QyArray<QyGePoint3d>& KvCADArecDimension::vertices() const {
  assertReadEnabled();
  return m_vertices;
}

ErrorStatus KvCADArecDimension::setVertices(const QyArray<QyGePoint3d>& vertices) {
  assertWriteEnabled(true, true, true);
  if (vertices.length() > kMaxVertices) return Qycore::eInvalidInput;
  m_vertices = vertices;
  return Qycore::eOk;
}

const QyGePoint3d& KvCADArecDimension::textPosition() const {
  assertReadEnabled();
  return m_textPosition;
}

void KvCADArecDimension::setTextPosition(const QyGePoint3d& position) {
  assertWriteEnabled(true, true, true);
  m_textPosition = position;
}

double KvCADArecDimension::measuredArea() const {
  assertReadEnabled();
  QyDbPolyline outline;
  // Only x and y enter the outline, so the area is that of the polygon's projection on the XY
  // plane.
  for (const QyGePoint3d& v : m_vertices) outline.addVertexAt(QyGePoint2d(v.x, v.y), 0, -1, -1);
  outline.setClosed(true);
  double area = 0;
  (void)outline.getArea(area);
  const double s = annotationScale();
  // The sign of the area would depend on the direction in which the vertices run, so it is
  // dropped. A 10 by 5 rectangle at scale 2 measures 50 * 2 * 2 = 200.
  return std::fabs(area) * s * s;
}

double KvCADArecDimension::measuredPerimeter() const {
  assertReadEnabled();
  QyDbPolyline outline;
  for (const QyGePoint3d& v : m_vertices) outline.addVertexAt(QyGePoint2d(v.x, v.y), 0, -1, -1);
  outline.setClosed(true);
  // On a closed polyline the end parameter lies back at the first vertex, so the distance there
  // includes the closing side. The same 10 by 5 rectangle at scale 2 gives 30 * 2 = 60.
  double end = 0, length = 0;
  (void)outline.getEndParam(end);
  (void)outline.getDistAtParam(end, length);
  return length * annotationScale();
}

ErrorStatus KvCADArecDimension::dwgOutFields(QyDbDwgFiler* filer) const {
  assertReadEnabled();
  (void)KvCADDimension::dwgOutFields(filer);
  filer->writeInt(1);
  filer->writePoint3d(m_textPosition);
  // The count must precede the vertices, as dwgInFields checks it before it reads any of them.
  filer->writeInt(m_vertices.length());
  for (const QyGePoint3d& v : m_vertices) filer->writePoint3d(v);
  return Qycore::eOk;
}

ErrorStatus KvCADArecDimension::dwgInFields(QyDbDwgFiler* filer) {
  AssertWrite(ChangeKind::kGraphics);
  (void)KvCADDimension::dwgInFields(filer);
  int version = 0, count = 0;
  filer->readInt(&version);
  filer->readPoint3d(&m_textPosition);
  filer->readInt(&count);
  // The old vertices go before the first status check, so a failed read never leaves them beside a
  // newly read text position.
  m_vertices.setLogicalLength(0);
  if (filer->filerStatus() != Qycore::eOk) return filer->filerStatus();
  if (count < 0 || !KvFiled::CountFits(filer, count, kMaxVertices)) return Qycore::eInvalidInput;
  for (int i = 0; i < count; ++i) {
    // Checked again for each vertex, since a record may end early in spite of a plausible count.
    // The vertices read before the failure stay, so the returned status matters.
    if (KvFiled::RunDry(filer)) return Qycore::eInvalidInput;
    QyGePoint3d v;
    filer->readPoint3d(&v);
    if (filer->filerStatus() != Qycore::eOk) return filer->filerStatus();
    m_vertices.append(v);
  }
  return Qycore::eOk;
}

ErrorStatus KvCADArecDimension::getGripPoints(QyArray<QyGePoint3d>& points, QyArray<int>&,
                                              QyArray<int>&) const {
  assertReadEnabled();
  // This order defines the indices that moveGripPointsAt receives: with four vertices, 0 to 3 are
  // the vertices and 4 is the text position.
  for (const QyGePoint3d& v : m_vertices) points.append(v);
  points.append(m_textPosition);
  return Qycore::eOk;
}

ErrorStatus KvCADArecDimension::moveGripPointsAt(const QyArray<int>& indices,
                                                 const QyGeVector3d& offset) {
  AssertWrite(ChangeKind::kGraphics);
  if (indices.isEmpty()) return Qycore::eOk;
  const int index = indices[0], n = m_vertices.length();
  if (index == n)
    m_textPosition += offset;
  else if (index >= 0 && index < n)
    m_vertices[index] += offset;
  return Qycore::eOk;
}

ErrorStatus KvCADArecDimension::getOsnapPoints(QyDb::OsnapMode mode, int, const QyGePoint3d&,
                                               const QyGePoint3d&, const QyGeMatrix3d&,
                                               QyArray<QyGePoint3d>& snapPoints,
                                               QyArray<int>&) const {
  assertReadEnabled();
  if (mode == QyDb::kOsModeEnd)
    for (const QyGePoint3d& v : m_vertices) snapPoints.append(v);
  snapPoints.append(m_textPosition);
  return Qycore::eOk;
}

ErrorStatus KvCADArecDimension::transformBy(const QyGeMatrix3d& transform) {
  AssertWrite(ChangeKind::kGraphics);
  for (QyGePoint3d& v : m_vertices) v.transformBy(transform);
  m_textPosition.transformBy(transform);
  return Qycore::eOk;
}

ErrorStatus KvCADArecDimension::getGeomExtents(QyDbExtents& extents) const {
  return piecesExtents(extents);
}

ErrorStatus KvCADArecDimension::explode(QyArray<void*>& entitySet) const {
  assertReadEnabled();
  const int n = m_vertices.length();
  // Without this return the closing side below would index an empty array.
  if (n == 0) return Qycore::eOk;
  const auto side = [&](const QyGePoint3d& from, const QyGePoint3d& to) {
    auto* line = new QyDbLine(from, to);
    styleLine(line, QyDb::kLnWt025);
    entitySet.append(line);
  };
  // Four vertices give three sides here, and the line after the loop adds the fourth between the
  // first and last vertex.
  for (int i = 1; i < n; ++i) side(m_vertices[i - 1], m_vertices[i]);
  side(m_vertices[0], m_vertices[n - 1]);
  // Leaving before the texts also skips both measurements, which are needed for the labels only.
  if (!m_showText) return Qycore::eOk;
  const double h = TextHeight();
  const int places = KvCADFun::GetPzXsW();
  entitySet.append(
      makeLabelText(*this, LabelOf(_T("面积:"), measuredArea(), places), h, m_textPosition));
  // With a text height of 2 and the area text at y = 100, the perimeter text goes to y = 97.
  entitySet.append(makeLabelText(*this, LabelOf(_T("周长:"), measuredPerimeter(), places), h,
                                 QyGePoint3d(m_textPosition.x, m_textPosition.y - 1.5 * h, 0)));
  return Qycore::eOk;
}
