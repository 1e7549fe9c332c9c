/*
 * Each command asks its points or runs its drags in turn, stops at the first step that does not
 * end normally, and hands the finished entity to Append. Line turns each world point back into
 * user coordinates for the next rubber band, while the other commands build straight from world
 * points. The rectangle and the arc use one jig for two drags and switch its stage in between, so
 * the second drag still has the first one's point.
 */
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
#include "drawcore/commands/KvDrawCommandSteps.h"
#include "kernel/desktop/KvLanguage.h"

namespace {

// The drags' dynamic input: the distance from the last point, or the X and Y coordinates.
constexpr int kDistanceInput = 0;
constexpr int kCoordinateInput = 2;

}  // namespace

using KvDrawCommand::Append;
using KvDrawCommand::AskPoint;
using KvDrawCommand::Drag;
using KvDrawCommand::WorkingDatabase;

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
    // `previous` is the world point the entity needs and `base` the same point in user coordinates
    // for the prompt, so both must move on together. Points A, B and C give the lines A-B and B-C.
    previous = next;
    base = KplDbgUtils::wcsToUcs(previous, nullptr);
  }
}

void DrawRect() {
  // Lives until the function returns, so it covers both drags.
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
  // The corners may come in either order: (10, 2) and (4, 8) give x from 4 to 10 and y from 2 to
  // 8.
  const double minX = std::min(a.x, b.x), maxX = std::max(a.x, b.x);
  const double minY = std::min(a.y, b.y), maxY = std::max(a.y, b.y);
  // From the lower-left corner clockwise: up, right, down.
  auto* rectangle = new QyDbPolyline(QyDbPolyline::kLwPolyline);
  for (const QyGePoint2d& corner : {QyGePoint2d(minX, minY), QyGePoint2d(minX, maxY),
                                    QyGePoint2d(maxX, maxY), QyGePoint2d(maxX, minY)})
    rectangle->addVertexAt(corner, 0.0, -1.0, -1.0);
  // Four vertices make only three sides; closing adds the bottom one.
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
  // Three points need not define an arc, so even a normal end of the drag can leave nothing to
  // append.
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
  // The circle is taken from the jig only after a normal end; its radius began at 0.
  Append(jig.Release());
}

}  // namespace KvDrawShapes
