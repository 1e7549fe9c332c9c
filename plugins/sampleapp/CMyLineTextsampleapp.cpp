/*
 * Draws a line of one to three segments with a label that states its length. LinePoints gives the
 * path from which both the segments and the length are taken. MakeLengthText builds the label anew
 * for each drawing or explode, so the text follows changes to the points, the scale or the suffix
 * and is never stored. Grips and snaps are worked out from the start and end points. The two filer
 * methods must go through the fields in the same order.
 */
#include "plugins/sampleapp/CMyLineTextsampleapp.h"

#include <cmath>
#include <memory>

#include "cadapi/database/QyDbHostApplicationServices.h"
#include "cadapi/draw/QyGiSubEntityTraits.h"
#include "cadapi/draw/QyGiWorldDraw.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/entities/QyDbPolyline.h"
#include "cadapi/runtime/QyDbDwgFiler.h"
#include "cadapi/runtime/QyDbExtents.h"
#include "cadapi/text/QyDbText.h"
#include "geometry/api/QyGeMatrix3d.h"
#include "geometry/api/QyGeVector3d.h"
#include "plugins/sampleapp/CMyLineTextsampleappQyDbGridPointData.h"

namespace sampleapp {

namespace {

// Below this a band width draws a single line.
constexpr double kThinnestBand = 0.001;
// Above this the segments get a pen width.
constexpr double kThinnestPen = 1e-4;
// A length scale nearer 0 than this cannot be divided by: it counts as 1.
constexpr double kSmallestScale = 1e-9;
// Cast to the horizontal and the vertical text mode below; the values are equal but belong to two
// different enumerations.
constexpr int kCentre = 1;
constexpr int kBottom = 1;
constexpr std::uint16_t kExplodedLineColour = 7;

QyGePoint3d Middle(const QyGePoint3d& a, const QyGePoint3d& b) { return a + (b - a) * 0.5; }

}  // namespace

QYRX_DEFINE_MEMBERS_EXCEPT_INIT(CMyLineTextsampleapp)
void CMyLineTextsampleapp::rxInit(LPCTSTR, short, LPCTSTR) {}

CMyLineTextsampleapp::CMyLineTextsampleapp() = default;
CMyLineTextsampleapp::~CMyLineTextsampleapp() = default;

QyRxObject* CMyLineTextsampleapp::Create() { return new CMyLineTextsampleapp(); }

// The path in drawing order. It holds at least the start and the end, so loops that begin at index
// 1 find at least one segment.
QyArray<QyGePoint3d> CMyLineTextsampleapp::LinePoints() const {
  QyArray<QyGePoint3d> points;
  points.append(startPoint);
  if (hasMidPoint1) points.append(midPoint1);
  if (hasMidPoint2) points.append(midPoint2);
  points.append(endPoint);
  return points;
}

double CMyLineTextsampleapp::EffectiveLengthScale() const {
  // NaN and infinity are caught here as well as values near 0, so the division in LineTextLength
  // has a usable divisor.
  if (!std::isfinite(lengthScale) || std::abs(lengthScale) < kSmallestScale) return 1.0;
  return lengthScale;
}

double CMyLineTextsampleapp::LineTextLength() const {
  assertReadEnabled();
  const QyArray<QyGePoint3d> points = LinePoints();
  double length = 0.0;
  for (int i = 1; i < points.length(); ++i) length += points[i - 1].distanceTo(points[i]);
  // Segments of 30 and 20 with a length scale of 100 give 0.5.
  return length / EffectiveLengthScale();
}

void CMyLineTextsampleapp::DrawLineTextSegment(const QyGePoint3d& a, const QyGePoint3d& b,
                                               QyGiWorldDraw* worldDraw) const {
  QyDbPolyline segment;
  // The pen width is set before the shape is chosen, so it thickens the outline of a band as well
  // as a single line.
  if (lineWidth2 > kThinnestPen) segment.setConstantWidth(lineWidth2);
  if (std::abs(lineWidth) < kThinnestBand) {
    segment.addVertexAt(QyGePoint2d(a.x, a.y), 0.0, -1.0, -1.0);
    segment.addVertexAt(QyGePoint2d(b.x, b.y), 0.0, -1.0, -1.0);
  } else {
    QyGeVector3d side = b - a;
    side.rotateBy(kQuarterTurn, QyGeVector3d::kZAxis);
    // Half the band width across the segment. From (0,0) to (10,0) with a width of 2, h is (0,1)
    // and the corners run (0,1), (10,1), (10,-1), (0,-1) and back to (0,1); the repeated first
    // corner closes the outline.
    const QyGeVector3d h = side.normal() * lineWidth * 0.5;
    const QyGePoint3d corners[] = {a + h, b + h, b - h, a - h, a + h};
    for (const QyGePoint3d& at : corners)
      segment.addVertexAt(QyGePoint2d(at.x, at.y), 0.0, -1.0, -1.0);
  }
  segment.worldDraw(worldDraw);
}

// Returns a new text that the caller must take over: worldDraw frees it after drawing, and explode
// passes it on in its array.
QyDbText* CMyLineTextsampleapp::MakeLengthText() const {
  assertReadEnabled();
  // With only the first intermediate point the second one holds no point of the line: the
  // label then goes on the segment from the first intermediate point to the end.
  QyGePoint3d a = startPoint, b = endPoint;
  // With both intermediate points the label goes on the segment between them, and with no first
  // intermediate point on the straight stretch from start to end.
  if (hasMidPoint1) {
    a = midPoint1;
    b = hasMidPoint2 ? midPoint2 : endPoint;
  }
  const QyGePoint3d middle = Middle(a, b);
  QyGeVector3d up = b - a;
  up.rotateBy(kQuarterTurn, QyGeVector3d::kZAxis);
  // Keeps the label from standing upside down. A line from (10,0) to (0,0) first gives an upward
  // vector of (0,-10), which is turned to (0,10), so the text reads the same as on a line drawn
  // the other way.
  if (up.dotProduct(QyGeVector3d::kYAxis) < 0) up = -up;
  up.normalize();
  // Measured from the up vector to the X axis about -Z, which equals the counter-clockwise angle
  // from the X axis to the up vector. The text runs a quarter turn behind it, so a horizontal line
  // gives a rotation of 0.
  const double angle = up.angleTo(QyGeVector3d::kXAxis, QyGeVector3d(0, 0, -1));
  // Clears half the band, half the pen and a gap of a third of the text height: a band of 2, a
  // height of 3 and no pen width give 1 + 1 + 0 = 2.
  const double offset = lineWidth * 0.5 + textHeight / 3 + lineWidth2 * 0.5;
  const QyGePoint3d at = middle + up * offset;
  CString label;
  label.Format(_T("L=%.2lf %s"), LineTextLength(), suffix.GetString());

  auto* text = new QyDbText();
  text->setTextString(label.GetString());
  text->setPosition(at);
  text->setAlignmentPoint(at);
  text->setHeight(textHeight);
  text->setHorizontalMode(static_cast<QyDb::TextHorzMode>(kCentre));
  text->setVerticalMode(static_cast<QyDb::TextVertMode>(kBottom));
  text->setColorIndex(static_cast<std::uint16_t>(textColorIndex));
  text->setRotation(angle - kQuarterTurn);
  if (!textStyleId.isNull()) text->setTextStyle(textStyleId);
  const QyDbDatabase* styles = database();
  // An entity that is in no database yet falls back on the working database, and the pointer stays
  // null when there are no host services.
  if (styles == nullptr) {
    QyDbHostApplicationServices* services = Kv::qydbHostApplicationServices();
    styles = services != nullptr ? services->workingDatabase() : nullptr;
  }
  // Comes after all the setters, because the alignment depends on the string, height, modes and
  // style.
  text->adjustAlignment(styles);
  return text;
}

bool CMyLineTextsampleapp::worldDraw(QyGiWorldDraw* worldDraw) {
  assertReadEnabled();
  const QyArray<QyGePoint3d> points = LinePoints();
  for (int i = 1; i < points.length(); ++i)
    DrawLineTextSegment(points[i - 1], points[i], worldDraw);
  std::unique_ptr<QyDbText> text(MakeLengthText());
  // Set after the segments are drawn, so that the label's colour does not apply to them.
  worldDraw->subEntityTraits().setColor(text->colorIndex());
  text->worldDraw(worldDraw);
  return true;
}

Qycore::ErrorStatus CMyLineTextsampleapp::explode(QyArray<void*>& entitySet) const {
  assertReadEnabled();
  auto* line = new QyDbLine(startPoint, endPoint);
  line->setColorIndex(kExplodedLineColour);
  // The line and the label are both new objects, owned by whoever receives the array.
  entitySet.append(line);
  entitySet.append(MakeLengthText());
  return Qycore::eOk;
}

Qycore::ErrorStatus CMyLineTextsampleapp::dwgOutFields(QyDbDwgFiler* filer) const {
  assertReadEnabled();
  // The base fields are left out for a custom entity filer, and dwgInFields decides by the same
  // test; otherwise the two would be out of step from the version on.
  if (filer->filerType() != QyDb::kCustomEntityFiler) {
    const Qycore::ErrorStatus status = QyDbEntity::dwgOutFields(filer);
    if (status != Qycore::eOk) return status;
  }
  filer->writeInt(kVersion);
  filer->writePoint3d(startPoint);
  filer->writePoint3d(endPoint);
  filer->writeHardPointerId(textStyleId);
  filer->writeDouble(lineWidth);
  filer->writeDouble(lengthScale);
  filer->writeDouble(textHeight);
  filer->writeDouble(lineWidth2);
  filer->writePoint3d(midPoint1);
  filer->writePoint3d(midPoint2);
  // The intermediate points are written even when these flags are false, so the record has the
  // same layout for every line.
  filer->writeBool(hasMidPoint1);
  filer->writeBool(hasMidPoint2);
  filer->writeInt(textColorIndex);
  filer->writeString(suffix.GetString());
  return Qycore::eOk;
}

Qycore::ErrorStatus CMyLineTextsampleapp::dwgInFields(QyDbDwgFiler* filer) {
  assertWriteEnabled(true, true, true);
  if (filer->filerType() != QyDb::kCustomEntityFiler) {
    const Qycore::ErrorStatus status = QyDbEntity::dwgInFields(filer);
    if (status != Qycore::eOk) return status;
  }
  int version = kVersion;
  filer->readInt(&version);
  filer->readPoint3d(&startPoint);
  filer->readPoint3d(&endPoint);
  filer->readHardPointerId(&textStyleId);
  filer->readDouble(&lineWidth);
  filer->readDouble(&lengthScale);
  filer->readDouble(&textHeight);
  filer->readDouble(&lineWidth2);
  filer->readPoint3d(&midPoint1);
  filer->readPoint3d(&midPoint2);
  filer->readBool(&hasMidPoint1);
  filer->readBool(&hasMidPoint2);
  int colour = textColorIndex;
  filer->readInt(&colour);
  textColorIndex = colour;
  const TCHAR* text = nullptr;
  filer->readString(text);
  // A null string leaves the suffix as it was.
  if (text != nullptr) suffix = text;
  return Qycore::eOk;
}

Qycore::ErrorStatus CMyLineTextsampleapp::getGripPoints(QyArray<QyGePoint3d>& points, QyArray<int>&,
                                                        QyArray<int>&) const {
  assertReadEnabled();
  // The order fixes the indices that moveGripPointsAt tests: 0 is the start, 1 the end and 2 the
  // middle.
  points.append(startPoint);
  points.append(endPoint);
  points.append(Middle(startPoint, endPoint));
  return Qycore::eOk;
}

Qycore::ErrorStatus CMyLineTextsampleapp::moveGripPointsAt(const QyArray<int>& indices,
                                                           const QyGeVector3d& offset) {
  assertWriteEnabled(true, true, true);
  if (indices.length() == 0) return Qycore::eOk;
  const int index = indices[0];
  // Index 2 passes both tests, so dragging the middle grip by (5,0) shifts start and end by (5,0)
  // and keeps their distance.
  if (index == 0 || index == 2) startPoint += offset;
  if (index == 1 || index == 2) endPoint += offset;
  return Qycore::eOk;
}

QyDbGridPointData* CMyLineTextsampleapp::getGripPointData(int index) {
  return new CMyLineTextsampleappQyDbGridPointData(index);
}

Qycore::ErrorStatus CMyLineTextsampleapp::getGeomExtents(QyDbExtents& extents) const {
  assertReadEnabled();
  extents.set(startPoint, endPoint);
  return Qycore::eOk;
}

Qycore::ErrorStatus CMyLineTextsampleapp::setColor(const QyCmColor& color, bool doSubents) {
  assertWriteEnabled(true, true, true);
  return QyDbEntity::setColor(color, doSubents);
}

Qycore::ErrorStatus CMyLineTextsampleapp::setColorIndex(uint16_t index, bool doSubents) {
  assertWriteEnabled(true, true, true);
  return QyDbEntity::setColorIndex(index, doSubents);
}

Qycore::ErrorStatus CMyLineTextsampleapp::transformBy(const QyGeMatrix3d& transform) {
  assertWriteEnabled(true, true, true);
  // Intermediate points are transformed even while their flags are off, so they stay in place
  // relative to the line.
  for (QyGePoint3d* point : {&startPoint, &endPoint, &midPoint1, &midPoint2})
    point->transformBy(transform);
  const double scale = transform.scale();
  // The widths and the text height grow with the drawing, but the length scale does not: doubling
  // a line of 50 at a length scale of 100 changes its label from 0.50 to 1.00.
  lineWidth *= scale;
  lineWidth2 *= scale;
  textHeight *= scale;
  return Qycore::eOk;
}

Qycore::ErrorStatus CMyLineTextsampleapp::getOsnapPoints(QyDb::OsnapMode mode, int,
                                                         const QyGePoint3d&, const QyGePoint3d&,
                                                         const QyGeMatrix3d&,
                                                         QyArray<QyGePoint3d>& snapPoints,
                                                         QyArray<int>&) const {
  assertReadEnabled();
  // Other snap modes add no points and still return eOk.
  if (mode == QyDb::kOsModeEnd) {
    snapPoints.append(startPoint);
    snapPoints.append(endPoint);
  } else if (mode == QyDb::kOsModeMid) {
    snapPoints.append(Middle(startPoint, endPoint));
  }
  return Qycore::eOk;
}

}  // namespace sampleapp
