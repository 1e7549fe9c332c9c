#include "drawcore/commands/KvDrawDimensionCommands.h"

#include <cmath>
#include <iterator>
#include <optional>
#include <set>

#include "base/core/KvNumeric.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbHostApplicationServices.h"
#include "cadapi/dimension/QyDb2LineAngularDimension.h"
#include "cadapi/dimension/QyDbAlignedDimension.h"
#include "cadapi/dimension/QyDbDiametricDimension.h"
#include "cadapi/dimension/QyDbRadialDimension.h"
#include "cadapi/dimension/QyDbRotatedDimension.h"
#include "cadapi/editor/KplDbgRbList.h"
#include "cadapi/entities/QyDbArc.h"
#include "cadapi/entities/QyDbCircle.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/global/KvGlobalCommand.h"
#include "cadapi/global/KvGlobalInput.h"
#include "cadapi/global/KvInitArx.h"
#include "cadapi/runtime/KplDbgUtils.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "drawcore/commands/CDraw2LineAngularDimensionJig.h"
#include "drawcore/commands/KvDrawCommandSteps.h"
#include "drawcore/commands/CDrawAlignedDimensionJig.h"
#include "drawcore/commands/CDrawDiametricDimensionJig.h"
#include "drawcore/commands/CDrawRadialDimensionJig.h"
#include "drawcore/commands/CDrawRotatedDimensionJig.h"
#include "drawcore/commands/CObliqueDimDialog.h"
#include "drawcore/commands/KvDrawCommandConventions.h"
#include "drawcore/commands/ViewCursorManager.h"
#include "drawcore/core/CKvDrawLocalResource.h"
#include "kernel/desktop/KvLanguage.h"
#include "platform/win/Crt.h"
#include "platform/win/MessageBox.h"

namespace {

// The input result of a point or a pick that came.
constexpr int kInputCame = 5100;
// The drags' dynamic input: the X and Y coordinates.
constexpr int kCoordinateInput = 2;
// The result code of a real.
constexpr int kRealResult = 5001;
// The entity-type filter code of a pick.
constexpr int kTypeFilter = 5020;

using KvDrawCommand::WorkingDatabase;

QyDbObjectId CurrentDimensionStyle() {
  QyDbDatabase* database = WorkingDatabase();
  return database != nullptr ? database->dimstyle() : QyDbObjectId();
}

using KvDrawCommand::AskPoint;

// The two extension-line origins of a linear dimension, as world points.
bool AskTwoPoints(const char* firstKey, const char* secondKey, QyGePoint3d& p1, QyGePoint3d& p2) {
  QyGePoint3d user1, user2;
  if (!AskPoint(nullptr, Kv::GetLanguageString(firstKey, L"\n 指定第一条尺寸界线原点:"), user1, p1))
    return false;
  return AskPoint(&user1, Kv::GetLanguageString(secondKey, L"\n 指定第二条尺寸界线原点:"), user2,
                  p2);
}

// One entity of the listed types picked; false for anything else.
bool Pick(const char* key, const wchar_t* prompt, const wchar_t* types, QyDbObjectId& id,
          QyGePoint3d& point) {
  const KplDbgRbList filter(Kv::qyutBuildList(kTypeFilter, types, 0));
  const CString text = Kv::GetLanguageString(key, prompt);
  return KplDbgUtils::selectEnt(text, filter, id, point) == kInputCame;
}

bool Dragged(QyEdJig& jig) {
  return jig.drag(nullptr, nullptr, 0, kCoordinateInput, 0, 0, 0) == QyEdJig::kNormal;
}

// Appends the dimension to the current space and leaves the value as the command's result; a
// dimension the space refused is not left behind and gives no result.
void AppendWithResult(QyDbDimension* dimension, double value) {
  if (KplDbgUtils::addToCurrentSpaceAndClose(dimension, WorkingDatabase()) != Qycore::eOk) {
    delete dimension;
    return;
  }
  Kv::qyedSetRetArgs(Kv::qyutBuildList(kRealResult, value, 0));
}

// Drags the new dimension; a drag that did not end normally deletes it. True when it stays.
template <class Jig, class Dimension>
bool DragNew(Jig& jig, Dimension*& dimension) {
  if (Dragged(jig)) return true;
  delete dimension;
  dimension = nullptr;
  return false;
}

template <class Jig, class Dimension>
void DrawOnCurve(const char* key, double (*value)(const Dimension&)) {
  QyDbObjectId curve;
  QyGePoint3d picked;
  if (!Pick(key, L"选择圆弧或圆:", L"CIRCLE,ARC", curve, picked)) return;
  auto* dimension = new Dimension();
  dimension->setDimensionStyle(CurrentDimensionStyle());
  Jig jig(dimension, curve);
  jig.SetDimPoint(picked);
  if (!DragNew(jig, dimension)) return;
  AppendWithResult(dimension, value(*dimension));
}

double Radius(const QyDbRadialDimension& dimension) {
  return dimension.center().distanceTo(dimension.chordPoint());
}

double Diameter(const QyDbDiametricDimension& dimension) {
  return dimension.chordPoint().distanceTo(dimension.farChordPoint());
}

// The angle of the vector in the xy plane, measured as the sector test measures every angle.
double PlaneAngle(const QyGeVector3d& v) {
  return QyGeVector3d::kXAxis.angleTo(v, -QyGeVector3d::kZAxis);
}

// Where the two lines, extended both ways, cross first; the origin when they do not.
QyGePoint3d Crossing(const QyGePoint3d& s1, const QyGePoint3d& e1, const QyGePoint3d& s2,
                     const QyGePoint3d& e2) {
  const QyDbLine first(s1, e1), second(s2, e2);
  QyArray<QyGePoint3d> points;
  if (first.intersectWith(&second, QyDb::kExtendBoth, points) != Qycore::eOk || points.isEmpty())
    return QyGePoint3d::kOrigin;
  return points[0];
}

// The cursor in drawing coordinates at z 0; the origin without a display.
QyGePoint3d CursorInDrawing() {
  QyGePoint3d cursor = QyGePoint3d::kOrigin;
  const ViewCursorManager* manager = ViewCursorManager::Of(Kv::ActiveArxDoc());
  if (manager == nullptr || !manager->GetCursorDocPos(cursor)) return QyGePoint3d::kOrigin;
  cursor.z = 0.0;
  return cursor;
}

struct LinePair {
  QyGePoint3d s1, e1, s2, e2;
};

// The two picked lines' ends; false (with the message where there is one) when they cannot be
// measured.
bool ReadLines(const QyDbObjectId& first, const QyDbObjectId& second, LinePair& lines) {
  if (first == second) {
    Kv::qyutPrintf(
        L"%s",
        Kv::GetLanguageString("ID_SELECT_LINE_DIFFERENT", L"不能选择同一个直线").GetString());
    return false;
  }
  const QyDbObjectPointer<QyDbCurve> one(first, QyDb::kForRead);
  const QyDbObjectPointer<QyDbCurve> two(second, QyDb::kForRead);
  if (one.openStatus() != Qycore::eOk || two.openStatus() != Qycore::eOk) return false;
  one->getStartPoint(lines.s1);
  one->getEndPoint(lines.e1);
  two->getStartPoint(lines.s2);
  two->getEndPoint(lines.e2);
  if ((lines.e1 - lines.s1).isParallelTo(lines.e2 - lines.s2)) {
    Kv::qyutPrintf(L"%s",
                   Kv::GetLanguageString("ID_NOT_PARALLEL", L"两个直线不能平行").GetString());
    return false;
  }
  return true;
}

// The oblique angle the dialog shows for o, in degrees: a dimension without obliquing shows 90.
CString ShownOblique(double oblique) {
  const double shown = std::fabs(oblique) < KvBase::kDblEpsilon ? KvBase::kPI / 2 : oblique;
  CString text;
  text.Format(L"%.3lf", shown * 180.0 / KvBase::kPI);
  return text;
}

// The typed angle in radians; 90 degrees means no obliquing.
double TypedOblique(const CString& text) {
  const double value = text.IsEmpty() ? 0.0 : _wtof(text.GetString()) * KvBase::kPI / 180.0;
  return std::fabs(value - KvBase::kPI / 2) < KvBase::kDblEpsilon ? 0.0 : value;
}

// The oblique dialog, from the control's own templates, showing the angle; the typed angle, none
// when cancelled.
std::optional<double> AskOblique(double oblique) {
  const CKvDrawLocalResource resources;
  CObliqueDimDialog dialog(nullptr);
  dialog.m_angle = ShownOblique(oblique);
  if (dialog.DoModal() != IDOK) return std::nullopt;
  return TypedOblique(dialog.m_angle);
}

// Between 5 and 90 degrees, or none at all; what is not a number at all ("nan", "inf") neither.
bool ReasonableOblique(double angle) {
  if (!std::isfinite(angle)) return false;
  return !(std::fabs(angle) > 0.0) ||
         (angle >= 5.0 * KvBase::kPI / 180.0 && angle <= KvBase::kPI / 2);
}

}  // namespace

namespace KvDrawDimensions {

bool PlaceOnCurve(const QyDbObjectId& curve, const QyGePoint3d& cursor, CurvePlace& place) {
  const QyDbObjectPointer<QyDbEntity> entity(curve, QyDb::kForRead);
  if (entity.openStatus() != Qycore::eOk) return false;
  const QyDbArc* arc = QyDbArc::cast(entity.object());
  const QyDbCircle* circle = QyDbCircle::cast(entity.object());
  if (arc == nullptr && circle == nullptr) return false;
  const QyDbCurve* asCurve = arc != nullptr ? static_cast<const QyDbCurve*>(arc) : circle;
  place.centre = arc != nullptr ? arc->center() : circle->center();
  const double radius = arc != nullptr ? arc->radius() : circle->radius();
  if (asCurve->getClosestPointTo(cursor, place.chord, false) != Qycore::eOk)
    place.chord = place.centre + radius * QyGeVector3d::kXAxis;
  place.startAngle = arc != nullptr ? arc->startAngle() : 0.0;
  place.endAngle = arc != nullptr ? arc->endAngle() : KvBase::k2PI;
  if (place.startAngle > place.endAngle) place.endAngle += KvBase::k2PI;
  return true;
}

double RotatedValue(const QyGePoint3d& p1, const QyGePoint3d& p2, const QyGePoint3d& text) {
  const double dx = std::fabs(p1.x - p2.x), dy = std::fabs(p1.y - p2.y);
  if (text.y > p1.y && text.y > p2.y) return dx;
  if (text.x > p1.x && text.y > p2.y) return dy;
  return std::max(dx, dy);
}

double SectorAngle(const QyGePoint3d& s1, const QyGePoint3d& e1, const QyGePoint3d& s2,
                   const QyGePoint3d& e2, const QyGePoint3d& cursor) {
  const QyGeVector3d d = e1 - s1, f = e2 - s2;
  const std::set<double> angles = {PlaneAngle(d), PlaneAngle(f), PlaneAngle(-d), PlaneAngle(-f)};
  const double smallest = *angles.begin(), largest = *angles.rbegin();
  const double at = PlaneAngle(cursor - Crossing(s1, e1, s2, e2));
  if (at < smallest || at >= largest) return KvBase::k2PI - (largest - smallest);
  const auto after = angles.upper_bound(at);
  return *after - *std::prev(after);
}

void DrawAlignedDimension() {
  QyGePoint3d p1, p2;
  if (!AskTwoPoints("ID_SPECIFY_FIRST", "ID_SPECIFY_SECOND", p1, p2)) return;
  Kv::qyutPrintf(L"%s",
                 Kv::GetLanguageString("ID_SPECIFY_POSITION", L"指定尺寸线位置:").GetString());
  auto* dimension = new QyDbAlignedDimension(p1, p2, p2, nullptr, CurrentDimensionStyle());
  CDrawAlignedDimensionJig jig(dimension);
  if (!DragNew(jig, dimension)) return;
  AppendWithResult(dimension, dimension->xLine1Point().distanceTo(dimension->xLine2Point()));
}

void DrawRotatedDimension() {
  QyGePoint3d p1, p2;
  if (!AskTwoPoints("ID_SPECIFY_FIRST1", "ID_SPECIFY_SECOND1", p1, p2)) return;
  Kv::qyutPrintf(L"%s",
                 Kv::GetLanguageString("ID_SELECT_LINE_POSITION", L"指定尺寸线位置:").GetString());
  auto* dimension = new QyDbRotatedDimension(0.0, p1, p2, p2, nullptr, CurrentDimensionStyle());
  CDrawRotatedDimensionJig jig(dimension);
  if (!DragNew(jig, dimension)) return;
  AppendWithResult(dimension, RotatedValue(p1, p2, dimension->textPosition()));
}

void DrawRadialDimension() {
  DrawOnCurve<CDrawRadialDimensionJig, QyDbRadialDimension>("ID_SELECT_ARC", &Radius);
}

void DrawDiametricDimension() {
  DrawOnCurve<CDrawDiametricDimensionJig, QyDbDiametricDimension>("ID_SELECT_ARC1", &Diameter);
}

void Draw2LineAngularDimension() {
  QyDbObjectId first, second;
  QyGePoint3d picked;
  if (!Pick("ID_SELECT_LINE_PART", L"选择直线段1:", L"LINE", first, picked)) return;
  if (!Pick("ID_SELECT_LINE_PART1", L"选择直线段2:", L"LINE", second, picked)) return;
  LinePair lines;
  if (!ReadLines(first, second, lines)) return;
  auto* dimension =
      new QyDb2LineAngularDimension(lines.s1, lines.e1, lines.s2, lines.e2, QyGePoint3d::kOrigin,
                                    nullptr, CurrentDimensionStyle());
  CDraw2LineAngularDimensionJig jig(dimension);
  if (!DragNew(jig, dimension)) return;
  const double angle = SectorAngle(lines.s1, lines.e1, lines.s2, lines.e2, CursorInDrawing());
  AppendWithResult(dimension, angle * 360.0 / KvBase::k2PI);
}

void ObliqueDimension() {
  QyDbObjectId id;
  QyGePoint3d picked;
  if (!Pick("ID_SELECT_DIMENSION", L"选择需要倾斜的尺寸标注:", L"ROTATEDDIMENSION,ALIGNEDDIMENSION",
            id, picked))
    return;
  QyDbObjectPointer<QyDbDimension> dimension(id, QyDb::kForRead);
  if (dimension.openStatus() != Qycore::eOk) return;
  QyDbLinearDimensionBase* linear = QyDbAlignedDimension::cast(dimension.object());
  if (linear == nullptr) linear = QyDbRotatedDimension::cast(dimension.object());
  if (linear == nullptr) return;
  const double oblique = linear->oblique();
  const std::optional<double> typed = AskOblique(oblique);
  if (!typed.has_value()) return;
  if (std::fabs(*typed - oblique) < 0.001) return;
  if (!ReasonableOblique(*typed)) {
    Kv::KvMessageBox(Kv::GetLanguageString("ID_ANGLE_UNREASONABLE", L"角度不合理.."), MB_OK,
                     nullptr);
    return;
  }
  if (linear->upgradeOpen() == Qycore::eOk) linear->setOblique(*typed);
}

}  // namespace KvDrawDimensions
