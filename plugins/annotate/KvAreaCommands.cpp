#include "plugins/annotate/KvAreaCommands.h"

#include <memory>
#include <vector>

#include "cadapi/entities/QyDbPolyline.h"
#include "cadapi/global/KvRegenExtents.h"
#include "cadapi/hatch/QyDbHatch.h"
#include "cadapi/runtime/KplDbgUtils.h"
#include "cadapi/runtime/QyDbExtents.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/prompt/KplDbgTmpDisableSnap.h"
#include "drawcore/prompt/KplDbgUiPrPoint.h"
#include "plugins/annotate/KvCADArecDimension.h"
#include "plugins/annotate/KvCADArecDimensionWorldDraw.h"
#include "plugins/annotate/KvCADMatrixArecDimension.h"
#include "plugins/annotate/KvCADMatrixArecDimensionWorldDraw.h"

namespace annotate {
namespace {

constexpr double kBoundaryChord = 0.01;

// On the dimension layer with its text style, thin lines always shown; a dimension the drawing
// did not take is nobody's: it goes rather than leaks.
void AddDimension(KvCADDimension* dimension) {
  if (KplDbgUtils::addToCurrentSpace(dimension) != Qycore::eOk) {
    delete dimension;
    return;
  }
  (void)dimension->setLayer(KvDraw::getKvDimLayerId(nullptr), true);
  dimension->setTextStyleId(KvDraw::getKvDimTextStyle(nullptr));
  (void)dimension->setLineWeight(QyDb::kLnWt009, true);
  dimension->setAlwaysShowLineWeight(true);
  dimension->close();
  // Shown at once, not only at the next redraw.
  Kv::qyedUpdateDisplay();
}

// Asks where the texts go, with the preview following the cursor; the dimension of the
// vertices there, when a point came.
void PlaceTexts(KvCADArecDimensionWorldDraw& preview, const QyArray<QyGePoint3d>& vertices) {
  preview.textMode = true;
  KplDbgUiPrPoint place(_T("确认文字位置"));
  place.setUserDraw(&preview);
  if (place.go() != KplDbgUiPrBase::kValue) return;
  auto* dimension = new KvCADArecDimension();
  dimension->setTextPosition(KplDbgUtils::ucsToWcs(place.value(), nullptr));
  if (dimension->setVertices(vertices) != Qycore::eOk) {
    delete dimension;
    return;
  }
  AddDimension(dimension);
}

// The vertices clicked one by one; a space confirms, "U" steps back. A vertex is the point
// entered (typed or snapped), not where the cursor was last drawn.
void ManualArea(const QyGePoint3d& first) {
  KvCADArecDimensionWorldDraw preview;
  preview.vertices.append(first);
  using Draw = KvCADArecDimensionWorldDraw;
  for (;;) {
    const bool canStepBack = preview.vertices.length() > 1;
    KplDbgUiPrPoint next(canStepBack ? _T("点取下一个点 [回退(U)]<空格确定>") : _T("点取下一个点"),
                         canStepBack ? _T("U") : nullptr);
    next.setUserDraw(&preview);
    preview.textMode = false;
    const int status = next.go();
    const bool floating = preview.pointMode == Draw::kMoveLast;
    if (status == KplDbgUiPrBase::kValue) {
      if (floating)
        preview.vertices[preview.vertices.length() - 1] = next.value();
      else
        preview.vertices.append(next.value());
      preview.pointMode = Draw::kAppend;
    } else if (status == KplDbgUiPrBase::kEmpty) {
      if (floating && !preview.vertices.isEmpty())
        preview.vertices.setLogicalLength(preview.vertices.length() - 1);
      // While the texts are placed the polygon stays and the texts follow the cursor.
      preview.pointMode = Draw::kMoveLast;
      const QyArray<QyGePoint3d> vertices = preview.vertices;
      if (vertices.length() > 2) PlaceTexts(preview, vertices);
      return;
    } else if (status == KplDbgUiPrBase::kKeyWord && next.isKeyWordPicked(_T("U"))) {
      if (!preview.vertices.isEmpty())
        preview.vertices.setLogicalLength(preview.vertices.length() - 1);
    } else {
      return;
    }
  }
}

// The first boundary loop around the point, sampled; empty when there is none. False when no
// hatch was found at all.
bool BoundaryAt(const QyGePoint3d& point, QyArray<QyGePoint3d>& vertices) {
  std::unique_ptr<QyDbHatch> hatch(
      KvDraw::BuilderHatchFromPoint(point, 0, nullptr, nullptr, CString()));
  if (!hatch) return false;
  QyDbExtents extents;
  if (hatch->getGeomExtents(extents) != Qycore::eOk) return true;
  std::vector<QyDbPolyline*> loops;
  (void)hatch->getPolylines(loops);
  std::vector<std::unique_ptr<QyDbPolyline>> owned(loops.begin(), loops.end());
  if (owned.empty() || !owned[0]) return true;
  QyArray<double> params;
  (void)owned[0]->InnerGetSamplePoints(kBoundaryChord, vertices, params);
  return true;
}

void BoundaryArea() {
  KplDbgTmpDisableSnap noSnap;
  QyArray<QyGePoint3d> vertices;
  for (;;) {
    KplDbgUiPrPoint inside(_T("拾取闭合区域内部点"));
    inside.setDynamicInputType(2);
    if (inside.go() != KplDbgUiPrBase::kValue) return;
    if (BoundaryAt(inside.value(), vertices)) break;
    KvDraw::KvMessageBox(_T("未找有效边界 \n 边界不闭合，或者边界对象不可访问."), 0, nullptr);
  }
  if (vertices.length() <= 2) return;
  KvCADArecDimensionWorldDraw preview;
  preview.vertices = vertices;
  preview.pointMode = KvCADArecDimensionWorldDraw::kMoveLast;
  PlaceTexts(preview, vertices);
}

}  // namespace

void MatrixArecCommand() {
  KplDbgUiPrPoint first(_T("选择第一个点"));
  if (first.go() != KplDbgUiPrBase::kValue) return;
  const QyGePoint3d start = KplDbgUtils::ucsToWcs(first.value(), nullptr);
  KvCADMatrixArecDimensionWorldDraw preview(start);
  KplDbgUiPrPoint second(_T("选择第二个点"));
  second.setUserDraw(&preview);
  if (second.go() != KplDbgUiPrBase::kValue) return;
  auto* dimension = new KvCADMatrixArecDimension();
  // The corner entered (typed or snapped), not where the cursor was last drawn.
  dimension->setCorners(KvCADMatrixArecDimensionWorldDraw::CornersOf(
      start, KplDbgUtils::ucsToWcs(second.value(), nullptr)));
  AddDimension(dimension);
}

void ArecCommand() {
  KplDbgUiPrPoint first(_T("点取计算边界点或 [自动搜索边界(D)]"), _T("D"));
  const int status = first.go();
  if (status == KplDbgUiPrBase::kValue)
    ManualArea(first.value());
  else if (status == KplDbgUiPrBase::kKeyWord && first.isKeyWordPicked(_T("D")))
    BoundaryArea();
  else if (status == KplDbgUiPrBase::kKeyWord)
    ManualArea(QyGePoint3d(0, 0, 0));
}

}  // namespace annotate
