#include "plugins/annotate/KvPickCommands.h"

#include "cadapi/global/KvRegenExtents.h"
#include "cadapi/runtime/KplDbgUtils.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/prompt/KplDbgUiPrPoint.h"
#include "plugins/annotate/KvCADArcLengthDimension.h"
#include "plugins/annotate/KvCADArcLengthDimensionWorldDraw.h"
#include "plugins/annotate/KvCADComCircleDimension.h"
#include "plugins/annotate/KvCADComCircleDimensionWorldDraw.h"
#include "plugins/annotate/KvCADConTiDimension.h"
#include "plugins/annotate/KvCADConTiDimensionWorldDraw.h"
#include "plugins/annotate/KvCADPtToLineDimension.h"
#include "plugins/annotate/KvCADViewLengthDimension.h"
#include "plugins/annotate/KvCADViewLengthDimensionWorldDraw.h"
#include "plugins/annotate/KvLastViewLength.h"
#include "cadapi/editor/QyApDocManager.h"
#include "plugins/annotate/KvCADPtToLineDimensionWorldDraw.h"

namespace annotate {
namespace {

// Asks the point until the preview has found what it looks for under the cursor: a click
// beside it keeps the prompt. False when the prompt ends otherwise.
template <class Found>
bool PickWith(const TCHAR* prompt, QyEdGetPointWorldDraw& preview, Found found) {
  KplDbgUiPrPoint pick(prompt);
  pick.setUserDraw(&preview);
  for (;;) {
    if (pick.go() != KplDbgUiPrBase::kValue) return false;
    if (found()) return true;
  }
}

// The point where the preview places the dimension; false when the prompt ends otherwise.
bool PlaceWith(QyEdGetPointWorldDraw& preview, const TCHAR* prompt, QyGePoint3d& placed) {
  KplDbgUiPrPoint place(prompt);
  place.setUserDraw(&preview);
  if (place.go() != KplDbgUiPrBase::kValue) return false;
  placed = place.value();
  return true;
}

// Puts the new dimension into the drawing on the dimension layer with its text style; its id,
// null when the drawing did not take it.
QyDbObjectId AddDimension(KvCADDimension* dimension) {
  (void)dimension->setLayer(KvDraw::getKvDimLayerId(nullptr), true);
  dimension->setTextStyleId(KvDraw::getKvDimTextStyle(nullptr));
  (void)dimension->setLineWeight(QyDb::kLnWt009, true);
  dimension->setAlwaysShowLineWeight(true);
  // A dimension the drawing did not take is nobody's: it goes rather than leaks.
  if (KplDbgUtils::addToCurrentSpace(dimension) != Qycore::eOk) {
    delete dimension;
    return QyDbObjectId();
  }
  const QyDbObjectId id = dimension->objectId();
  dimension->close();
  Kv::qyedUpdateDisplay();
  return id;
}

}  // namespace

void PtToLineCommand() {
  KplDbgUiPrPoint first(_T("选择第一个点"));
  if (first.go() != KplDbgUiPrBase::kValue) return;
  KvCADPtToLineDimensionWorldDraw preview(first.value());
  if (!PickWith(_T("选择直线"), preview, [&] { return preview.lineFound(); })) return;
  preview.setStage(1);
  QyGePoint3d placed;
  if (!PlaceWith(preview, _T("选择第二个点"), placed)) return;
  auto* dimension = new KvCADPtToLineDimension();
  dimension->setPoint1(first.value());
  dimension->setPoint2(preview.footPoint());
  dimension->setPoint3(placed);
  AddDimension(dimension);
}

void ArcLengthCommand() {
  KvCADArcLengthDimensionWorldDraw preview;
  if (!PickWith(_T("选择弧线"), preview, [&] { return preview.arcFound(); })) return;
  preview.setStage(1);
  QyGePoint3d placed;
  if (!PlaceWith(preview, _T("选择位置"), placed)) return;
  AddDimension(new KvCADArcLengthDimension(preview.radius(), preview.center(), preview.startAngle(),
                                           preview.endAngle(), placed));
}

void CompCircleCommand() {
  KvCADComCircleDimensionWorldDraw preview;
  if (!PickWith(_T("选择圆"), preview, [&] { return preview.circleFound(); })) return;
  preview.setStage(1);
  QyGePoint3d placed;
  if (!PlaceWith(preview, _T("选择位置"), placed)) return;
  AddDimension(
      new KvCADComCircleDimension(placed, preview.area(), preview.perimeter(), preview.radius()));
}

void ContinuousCommand() {
  KvCADConTiDimensionWorldDraw preview;
  QyArray<QyGePoint3d>& points = preview.points();
  for (;;) {
    const bool canStepBack = !points.isEmpty();
    KplDbgUiPrPoint next(canStepBack ? _T("选择下一个点 [回退(U)]<空格确定>") : _T("选择下一个点"));
    if (canStepBack) next.setKeyWords(_T("U"));
    next.setUserDraw(&preview);
    const int status = next.go();
    if (status == KplDbgUiPrBase::kValue) {
      points.append(next.value());
    } else if (status == KplDbgUiPrBase::kEmpty) {
      AddDimension(new KvCADConTiDimension(points));
      return;
    } else if (status == KplDbgUiPrBase::kKeyWord) {
      if (next.isKeyWordPicked(_T("U")) && !points.isEmpty())
        points.setLogicalLength(points.length() - 1);
    } else {
      // Any other answer ends the chain: a prompt that keeps failing never asks for ever.
      return;
    }
  }
}

void ViewLengthCommand() {
  QyApDocManager* manager = Kv::qyDocManager();
  QyApDocument* document = manager != nullptr ? manager->curDocument() : nullptr;
  KvLastViewLength& last = KvLastViewLength::Instance();
  KvCADViewLengthDimensionWorldDraw preview;
  for (;;) {
    KplDbgUiPrPoint pick(_T("选择一个连续测量标注"));
    pick.setUserDraw(&preview);
    if (pick.go() != KplDbgUiPrBase::kValue) break;
    last.clearLast(document);
    auto* labels = new KvCADViewLengthDimension();
    labels->setPoints(preview.points());
    last.setLast(document, AddDimension(labels));
  }
  // No labels outlive the command.
  last.clearLast(document);
  Kv::qyedUpdateDisplay();
}

}  // namespace annotate
