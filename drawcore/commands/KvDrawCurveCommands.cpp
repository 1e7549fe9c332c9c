#include "drawcore/commands/KvDrawCurveCommands.h"

#include <cmath>

#include "base/core/KvNumeric.h"
#include "cadapi/database/QyDbHostApplicationServices.h"
#include "cadapi/editor/KplDbgDisableOrtho.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/entities/QyDbEllipse.h"
#include "cadapi/entities/QyDbPoint.h"
#include "cadapi/global/KvGlobalInput.h"
#include "cadapi/runtime/KplDbgUtils.h"
#include "drawcore/commands/CDrawEllipseArcJig.h"
#include "drawcore/commands/CDrawEllipseJig.h"
#include "drawcore/commands/CDrawSplineJig.h"
#include "drawcore/commands/KvDrawCommandSteps.h"
#include "geometry/api/QyGeTol.h"
#include "kernel/desktop/KvLanguage.h"

namespace {

// The point command's input options: the preview drawn normally (0x200) with the dynamic input
// of X and Y coordinates (0x400).
constexpr int kPointInputOptions = 0x600;

}  // namespace

namespace KvDrawCurves {

QyDbDatabase* WorkingDatabase() { return KvDrawCommand::WorkingDatabase(); }

bool AskPoint(const QyGePoint3d* base, const CString& prompt, QyGePoint3d& world) {
  // The rubber band starts from the base point in the user system the input speaks.
  QyGePoint3d user;
  if (base != nullptr) user = KplDbgUtils::wcsToUcs(*base, nullptr);
  return KvDrawCommand::AskPoint(base != nullptr ? &user : nullptr, prompt, world);
}

void Append(QyDbEntity* entity) { KvDrawCommand::Append(entity); }

QyEdJig::DragStatus Drag(QyEdJig& jig, int xorPen, int dynamicInput) {
  return KvDrawCommand::Drag(jig, xorPen, dynamicInput);
}

QyDbEllipse* AskEllipseAxis(QyGePoint3d& second) {
  QyGePoint3d first;
  if (!AskPoint(nullptr, Kv::GetLanguageString("ID_ELLIPSE_EP1", L"\n 指定椭圆的轴端点:"), first))
    return nullptr;
  if (!AskPoint(&first, Kv::GetLanguageString("ID_ELLIPSE_EP2", L"\n 指定轴的另一个端点:"), second))
    return nullptr;
  if (first.isEqualTo(second, QyGeContext::gTol)) {
    Kv::qyutPrompt(Kv::GetLanguageString("ID_INVALID", L"\n *无效*"));
    return nullptr;
  }
  const QyGePoint3d centre((first.x + second.x) / 2, (first.y + second.y) / 2,
                           (first.z + second.z) / 2);
  const QyGeVector3d major = (second - first) / 2;
  return new QyDbEllipse(centre, QyGeVector3d::kZAxis, major, 1.0, 0.0, KvBase::k2PI);
}

double RadiusRatioAt(const QyDbEllipse& ellipse, const QyGePoint3d& cursor) {
  double distance = ellipse.center().distanceTo(cursor);
  if (std::fabs(distance) <= KvBase::kDblEpsilon) distance = KvBase::kDblEpsilon;
  return distance / ellipse.majorAxis().length();
}

void DrawSpline() {
  const QyEdImpJigOrthoTmpDisable noOrtho(WorkingDatabase());
  CDrawSplineJig jig;
  jig.Run();
}

void DrawEllipse() {
  const QyEdImpJigOrthoTmpDisable noOrtho(WorkingDatabase());
  CDrawEllipseJig jig;
  jig.Run();
}

void DrawEllipseArc() {
  const QyEdImpJigOrthoTmpDisable noOrtho(WorkingDatabase());
  CDrawEllipseArcJig jig;
  jig.Run();
}

void DrawPoint() {
  for (;;) {
    // The options hold for the next request only, so they are set before each one.
    Kv::qyedInitGet(kPointInputOptions, nullptr, 0);
    QyGePoint3d point;
    if (!AskPoint(nullptr, Kv::GetLanguageString("ID_NEXT_POINT2", L"\n 指定点:"), point)) return;
    Append(new QyDbPoint(point));
  }
}

}  // namespace KvDrawCurves
