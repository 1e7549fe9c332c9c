#include "drawcore/commands/KvDrawShapeCommands.h"

#include <algorithm>

#include "cadapi/editor/KplDbgDisableOrtho.h"
#include "cadapi/entities/QyDbArc.h"
#include "cadapi/entities/QyDbCircle.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/entities/QyDbPolyline.h"
#include "cadapi/global/KvGlobalInput.h"
#include "cadapi/runtime/KplDbgUtils.h"
#include "cadapi/database/QyDbHostApplicationServices.h"
#include "cadapi/runtime/KvIdList.h"
#include "drawcore/commands/CDrawArcEnt.h"
#include "drawcore/commands/CDrawArcJig.h"
#include "drawcore/commands/CDrawCircleJig.h"
#include "drawcore/commands/CDrawRectSelJig.h"
#include "kernel/desktop/KvLanguage.h"

namespace {

// The input result of a point that came.
constexpr int kPointCame = 5100;
// The drags' dynamic input: the distance from the last point, or the X and Y coordinates.
constexpr int kDistanceInput = 0;
constexpr int kCoordinateInput = 2;

QyDbDatabase* WorkingDatabase() {
  QyDbHostApplicationServices* services = Kv::qydbHostApplicationServices();
  return services != nullptr ? services->workingDatabase() : nullptr;
}

// A point asked on the command line, as a world point; false when anything else came.
bool AskPoint(const QyGePoint3d* base, const CString& prompt, QyGePoint3d& world) {
  const double from[3] = {base != nullptr ? base->x : 0.0, base != nullptr ? base->y : 0.0,
                          base != nullptr ? base->z : 0.0};
  double point[3] = {0, 0, 0};
  if (Kv::qyedGetPoint(base != nullptr ? from : nullptr, prompt, point, nullptr, false) !=
      kPointCame)
    return false;
  KplDbgUtils::ucsToWcs(point, nullptr);
  world = QyGePoint3d(point[0], point[1], point[2]);
  return true;
}

// Appends the entity to the current space of the working database and closes it; an entity the
// space refused is not left behind.
void Append(QyDbEntity* entity) {
  if (KplDbgUtils::addToCurrentSpaceAndClose(entity, WorkingDatabase()) != Qycore::eOk)
    delete entity;
}

QyEdJig::DragStatus Drag(QyEdJig& jig, int xorPen, int dynamicInput) {
  return jig.drag(nullptr, nullptr, xorPen, dynamicInput, 0, 0, 0);
}

}  // namespace

namespace KvDrawShapes {

void Line() {
  QyGePoint3d previous;
  if (!AskPoint(nullptr, Kv::GetLanguageString("ID_NEXT_POINT", L"\n 指定第一点:"), previous))
    return;
  // Each next point is asked with a rubber band from the previous one, in user coordinates.
  QyGePoint3d base = KplDbgUtils::wcsToUcs(previous, nullptr);
  QyGePoint3d next;
  while (AskPoint(&base, Kv::GetLanguageString("ID_NEXT_POINT1", L"\n 指定下一点:"), next)) {
    Append(new QyDbLine(previous, next));
    previous = next;
    base = KplDbgUtils::wcsToUcs(previous, nullptr);
  }
}

void DrawRect() {
  const QyEdImpJigOrthoTmpDisable noOrtho(WorkingDatabase());
  Kv::qyutPrompt(Kv::GetLanguageString("ID_PLEASE_TWO_POINT", L"\n 请点矩形框的两点："));
  Kv::qyutPrompt(L"\n 指定矩形第一点:");
  CDrawRectSelJig jig;
  if (Drag(jig, 0, kCoordinateInput) != QyEdJig::kNormal) return;
  Kv::qyutPrompt(L"\n 指定矩形第二点:");
  jig.BeginSecondCorner();
  if (Drag(jig, 0, kCoordinateInput) != QyEdJig::kNormal) return;
  const QyGePoint3d& a = jig.Preview().firstCorner;
  const QyGePoint3d& b = jig.Preview().secondCorner;
  const double minX = std::min(a.x, b.x), maxX = std::max(a.x, b.x);
  const double minY = std::min(a.y, b.y), maxY = std::max(a.y, b.y);
  // From the lower-left corner clockwise: up, right, down.
  auto* rectangle = new QyDbPolyline(QyDbPolyline::kLwPolyline);
  for (const QyGePoint2d& corner : {QyGePoint2d(minX, minY), QyGePoint2d(minX, maxY),
                                    QyGePoint2d(maxX, maxY), QyGePoint2d(maxX, minY)})
    rectangle->addVertexAt(corner, 0.0, -1.0, -1.0);
  rectangle->setClosed(true);
  rectangle->setConstantWidth(0.0);
  Append(rectangle);
}

void DrawArc() {
  const QyEdImpJigOrthoTmpDisable noOrtho(WorkingDatabase());
  QyGePoint3d start;
  if (!AskPoint(nullptr, L"\n 指定圆弧的起点:", start)) return;
  Kv::qyutPrompt(L"\n 指定圆弧的第二个点:");
  CDrawArcJig jig(start);
  if (Drag(jig, 1, kDistanceInput) != QyEdJig::kNormal) return;
  Kv::qyutPrompt(L"\n 指定圆弧的端点:");
  jig.Preview().stage = 1;
  if (Drag(jig, 1, kDistanceInput) != QyEdJig::kNormal) return;
  QyDbArc* arc = jig.Preview().GetArc();
  if (arc == nullptr) {
    Kv::qyutPrompt(L"\n 端点 *无效*");
    return;
  }
  Append(arc);
}

void DrawCircle() {
  QyGePoint3d centre;
  if (!AskPoint(nullptr, L"\n 指定圆的圆心:", centre)) return;
  Kv::qyutPrompt(L"\n 指定圆的半径:");
  CDrawCircleJig jig(new QyDbCircle(centre, QyGeVector3d::kZAxis, 0.0));
  if (Drag(jig, 1, kDistanceInput) != QyEdJig::kNormal) return;
  Append(jig.Release());
}

}  // namespace KvDrawShapes
