/*
 * Implements a drawing entity that shows a print frame as an outline with a numbered flag. Its own
 * state is two opposite corners and the frame number; outline, flag and grips are worked out from
 * these whenever they are asked for. The corners may be in any order, and the drawing code sorts
 * them through Low and High. Methods open with an assert for read or write access before touching
 * the state, so the entity must be opened in the matching mode.
 */
#include "cadshell/batch/QyDbNewBatchPrintMark.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "cadapi/draw/QyGiSubEntityTraits.h"
#include "cadapi/draw/QyGiWorldDraw.h"
#include "cadapi/draw/QyGiWorldGeometry.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/entities/QyDbPolyline.h"
#include "cadapi/hatch/QyDbHatch.h"
#include "cadapi/runtime/KvRxGlobal.h"
#include "cadapi/runtime/QyDbDwgFiler.h"
#include "cadapi/runtime/QyDbExtents.h"
#include "cadapi/text/QyDbText.h"
#include "geometry/api/QyGeMatrix3d.h"
#include "geometry/api/QyGeVector3d.h"

using Qycore::ErrorStatus;

namespace {

constexpr int kFiledVersion = 1;
constexpr double kQuarterTurn = 0.78539816339744830962;  // 45 degrees
constexpr std::uint16_t kByLayer = 256;
constexpr std::uint16_t kTextColour = 117;
constexpr std::int32_t kPolylineLoop = 2;

QyGePoint3d Low(const QyGePoint3d& a, const QyGePoint3d& b) {
  return QyGePoint3d(std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z));
}
QyGePoint3d High(const QyGePoint3d& a, const QyGePoint3d& b) {
  return QyGePoint3d(std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z));
}

}  // namespace

// The start-up registers the class under its name; the one descriptor is kept in gpDesc,
// which isA answers and which desc() fills by the name while it is empty.
QYRX_DEFINE_MEMBERS_EXCEPT_INIT(QyDbNewBatchPrintMark)

void QyDbNewBatchPrintMark::rxInit(LPCTSTR, short, LPCTSTR) { RegisterClass(); }

QyDbNewBatchPrintMark::QyDbNewBatchPrintMark() = default;
QyDbNewBatchPrintMark::~QyDbNewBatchPrintMark() = default;

QyRxObject* QyDbNewBatchPrintMark::Create() { return new QyDbNewBatchPrintMark(); }

QyRxClass* QyDbNewBatchPrintMark::RegisterClass() {
  // A drawing system started again has a class dictionary of its own: the descriptor is the
  // one it holds.
  if (QyRxClass* known = Kv::ClassDictionaryAt(_T("QyDbNewBatchPrintMark"))) {
    gpDesc = known;
    return gpDesc;
  }
  // The name BatchPrintMark is the one the mark selection in KvBatchPrintMarks filters by;
  // changing it in one place alone would leave the marks unfound.
  gpDesc = Kv::newQyRxClass(_T("QyDbNewBatchPrintMark"), _T("QyDbEntity"), 500, 201, 3071,
                            &QyDbNewBatchPrintMark::Create, _T("BatchPrintMark"),
                            _T("KvDrawObj Test Custom Entity"), nullptr);
  return gpDesc;
}

// Sorting the corners first gives the same rectangle whichever two opposite corners are stored.
// Heights are dropped, as the vertices are 2D. The caller owns the returned polyline.
QyDbPolyline* QyDbNewBatchPrintMark::MakeFramePolyline() const {
  const QyGePoint3d m = Low(m_corner1, m_corner2);
  const QyGePoint3d M = High(m_corner1, m_corner2);
  auto* polyline = new QyDbPolyline();
  polyline->addVertexAt(0, QyGePoint2d(m.x, m.y));
  polyline->addVertexAt(1, QyGePoint2d(m.x, M.y));
  polyline->addVertexAt(2, QyGePoint2d(M.x, M.y));
  polyline->addVertexAt(3, QyGePoint2d(M.x, m.y));
  polyline->setClosed(true);
  return polyline;
}

// With the upper right corner at (100,50) and x at 15, h is 7.5 and the pole ends at about
// (110.6,60.6). The pennant is 30 wide and 7.5 high, with its notch at about (133.1,64.4), and the
// label is 4.5 high.
void QyDbNewBatchPrintMark::DrawFlag(QyGiWorldDraw* worldDraw, double x) const {
  const double h = x / 2;
  const QyGePoint3d A = High(m_corner1, m_corner2);
  const QyGeVector3d along = QyGeVector3d(1, 0, 0).rotateBy(kQuarterTurn, QyGeVector3d(0, 0, 1));
  const QyGePoint3d P = A + along * x;

  auto line = std::make_unique<QyDbLine>(A, P);
  line->setColorIndex(kByLayer);

  auto hatch = std::make_unique<QyDbHatch>();
  hatch->setHatchStyle(QyDbHatch::kNormal);
  hatch->setHatchObjectType(QyDbHatch::kHatchObject);
  hatch->setPattern(QyDbHatch::kPreDefined, _T("SOLID"));
  hatch->setColorIndex(kByLayer);
  QyArray<QyGePoint2d> pennant;
  pennant.append(QyGePoint2d(P.x, P.y));
  pennant.append(QyGePoint2d(P.x + 4 * h, P.y));
  pennant.append(QyGePoint2d(P.x + 3 * h, P.y + 0.5 * h));
  pennant.append(QyGePoint2d(P.x + 4 * h, P.y + h));
  pennant.append(QyGePoint2d(P.x, P.y + h));
  QyArray<double> bulges;
  // One zero bulge for each of the five vertices keeps the pennant's edges straight; the two
  // arrays must stay the same length.
  for (int i = 0; i < 5; ++i) bulges.append(0.0);
  hatch->appendLoop(kPolylineLoop, pennant, bulges);

  CString label;
  label.Format(_T("图框:%d"), m_frameNumber);
  auto text = std::make_unique<QyDbText>();
  text->setTextString(label);
  text->setVerticalMode(QyDb::kTextVertMid);
  text->setHorizontalMode(QyDb::kTextLeft);
  text->setHeight(0.6 * h);
  const QyGePoint3d at(P.x + 0.5 * h, P.y + 0.5 * h, 0);
  text->setPosition(at);
  // The alignment point is set along with the position because text that is not baseline-left is
  // placed by its alignment point.
  text->setAlignmentPoint(at);
  text->setColorIndex(kTextColour);

  // The text comes last so that the label is drawn over the solid pennant. Each piece's colour is
  // set before it is drawn, and the pieces are freed on return.
  QyDbEntity* pieces[] = {line.get(), hatch.get(), text.get()};
  for (QyDbEntity* piece : pieces) {
    worldDraw->subEntityTraits().setColor(piece->colorIndex());
    piece->worldDraw(worldDraw);
  }
}

bool QyDbNewBatchPrintMark::worldDraw(QyGiWorldDraw* worldDraw) {
  assertReadEnabled();
  // Both lengths are converted from view units at each drawing, so line width and flag keep their
  // size on screen while the frame itself scales with the zoom.
  const double pixel = worldDraw->geometry().ViewLongToDocLong(1.0);
  const double flag = worldDraw->geometry().ViewLongToDocLong(15.0);
  std::unique_ptr<QyDbPolyline> frame(MakeFramePolyline());
  frame->setConstantWidth(pixel);
  frame->worldDraw(worldDraw);
  DrawFlag(worldDraw, flag);
  return true;
}

// The order is a contract with moveGripPointsAt: 0 and 1 are the corners, 2 is the middle. Corners
// (0,0) and (100,50) put the middle grip at (50,25).
ErrorStatus QyDbNewBatchPrintMark::getGripPoints(QyArray<QyGePoint3d>& points, QyArray<int>&,
                                                 QyArray<int>&) const {
  assertReadEnabled();
  points.append(m_corner1);
  points.append(m_corner2);
  points.append(m_corner1 + (m_corner2 - m_corner1) * 0.5);
  return Qycore::eOk;
}

// Only the first index is acted on. Moving grip 2 by (10,0) turns corners (0,0) and (100,50) into
// (10,0) and (110,50), keeping the size; grips 0 and 1 resize the frame and may carry one corner
// past the other.
ErrorStatus QyDbNewBatchPrintMark::moveGripPointsAt(const QyArray<int>& indices,
                                                    const QyGeVector3d& offset) {
  assertWriteEnabled(true, true, true);
  if (indices.length() == 0) return Qycore::eOk;
  switch (indices[0]) {
    case 0:
      m_corner1 += offset;
      break;
    case 1:
      m_corner2 += offset;
      break;
    case 2:
      m_corner1 += offset;
      m_corner2 += offset;
      break;
    default:
      break;
  }
  return Qycore::eOk;
}

ErrorStatus QyDbNewBatchPrintMark::getGeomExtents(QyDbExtents& extents) const {
  assertReadEnabled();
  extents.set(m_corner1, m_corner2);
  return Qycore::eOk;
}

// Only the two points are transformed, and the outline stays parallel to the axes. A quarter turn
// about the origin takes (0,0) and (100,50) to (0,0) and (-50,100), drawn as a box 50 wide and 100
// high.
ErrorStatus QyDbNewBatchPrintMark::transformBy(const QyGeMatrix3d& transform) {
  assertWriteEnabled(true, true, true);
  m_corner1.transformBy(transform);
  m_corner2.transformBy(transform);
  return Qycore::eOk;
}

// Leaves just the outline, without flag or number. The new polyline is not in any drawing yet, and
// the receiver of the set takes it over.
ErrorStatus QyDbNewBatchPrintMark::explode(QyArray<void*>& entitySet) const {
  assertReadEnabled();
  entitySet.append(MakeFramePolyline());
  return Qycore::eOk;
}

// A custom entity filer gets only this class's own fields; for other filers the base entity's
// fields go first. The order of version, corners and number must match dwgInFields exactly, or
// stored marks would be misread.
ErrorStatus QyDbNewBatchPrintMark::dwgOutFields(QyDbDwgFiler* filer) const {
  assertReadEnabled();
  if (filer->filerType() != QyDb::kCustomEntityFiler) {
    const ErrorStatus status = QyDbEntity::dwgOutFields(filer);
    if (status != Qycore::eOk) return status;
  }
  filer->writeInt(kFiledVersion);
  filer->writePoint3d(m_corner1);
  filer->writePoint3d(m_corner2);
  filer->writeInt(m_frameNumber);
  return Qycore::eOk;
}

ErrorStatus QyDbNewBatchPrintMark::dwgInFields(QyDbDwgFiler* filer) {
  assertWriteEnabled(true, true, true);
  if (filer->filerType() != QyDb::kCustomEntityFiler) {
    const ErrorStatus status = QyDbEntity::dwgInFields(filer);
    if (status != Qycore::eOk) return status;
  }
  // The version has to be read although nothing depends on its value, because the corners follow
  // it in the stream.
  int version = 0;
  filer->readInt(&version);
  filer->readPoint3d(&m_corner1);
  filer->readPoint3d(&m_corner2);
  int number = 0;
  filer->readInt(&number);
  m_frameNumber = number;
  return Qycore::eOk;
}

// Stores the points as given, without sorting, and corner1 and corner2 return them the same way.
// Callers that need a minimum and a maximum must order them themselves.
void QyDbNewBatchPrintMark::setCorners(const QyGePoint3d& first, const QyGePoint3d& second) {
  assertWriteEnabled(true, true, true);
  m_corner1 = first;
  m_corner2 = second;
}

void QyDbNewBatchPrintMark::setFrameNumber(std::int32_t number) {
  assertWriteEnabled(true, true, true);
  m_frameNumber = number;
}

QyGePoint3d QyDbNewBatchPrintMark::corner1() const {
  assertReadEnabled();
  return m_corner1;
}
QyGePoint3d QyDbNewBatchPrintMark::corner2() const {
  assertReadEnabled();
  return m_corner2;
}
std::int32_t QyDbNewBatchPrintMark::frameNumber() const {
  assertReadEnabled();
  return m_frameNumber;
}
