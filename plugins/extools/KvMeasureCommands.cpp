/*
 * Asks for points, measures between or around them and shows the figures in a message box. The
 * distance command takes two points; the area command branches at its first prompt, either to a
 * polygon collected pick by pick or to a hatch built around an inner point. Picked points are
 * turned into world coordinates before they are used. Texts that carry numbers get their format
 * through KvLanguageFormat, so the arguments passed here must stay in step with the built-in
 * formats.
 */
#include "plugins/extools/KvMeasureCommands.h"

#include <memory>

#include "cadapi/entities/QyDbPolyline.h"
#include "cadapi/global/KvGlobalInput.h"
#include "cadapi/global/KvRegenExtents.h"
#include "cadapi/hatch/QyDbHatch.h"
#include "cadapi/runtime/KplDbgUtils.h"
#include "cadapi/runtime/QyDbExtents.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/core/ML.h"
#include "drawcore/prompt/KplDbgTmpDisableSnap.h"
#include "drawcore/prompt/KplDbgUiPrPoint.h"
#include "plugins/extools/KvCaleAreaWorldDraw.h"
#include "plugins/extools/KvLanguageFormat.h"

namespace extools {
namespace {

// The one result of qyedGetPoint that lets the distance command go on; any other ends it without a
// message.
constexpr int kPointTaken = 5100;
constexpr int kInsidePointInput = 2;

// Shown in a box and printed on the command line as it is, never read as a format.
void Report(const CString& text) {
  Kv::qyutPrintf(_T("%s"), text.GetString());
  KvDraw::KvMessageBox(text, 0, nullptr);
}

// The polygon of the points, closed: its area and the length of its outline.
void ReportPolygon(const std::vector<QyGePoint3d>& points) {
  // The outline is made from x and y alone, z is dropped. Picks at (0,0), (4,0) and (4,3) give an
  // area of 6.00 and a perimeter of 12.00, the closing side of 5 included.
  QyDbPolyline polygon(QyDbPolyline::kLwPolyline);
  for (size_t i = 0; i < points.size(); ++i)
    (void)polygon.addVertexAt(static_cast<unsigned>(i), QyGePoint2d(points[i].x, points[i].y), 0,
                              -1, -1);
  (void)polygon.setClosed(true);
  double area = 0.0, end = 0.0, perimeter = 0.0;
  (void)polygon.getArea(area);
  (void)polygon.getEndParam(end);
  (void)polygon.getDistAtParam(end, perimeter);
  CString areaText, perimeterText, text;
  areaText.Format(KvLanguageFormat::Of("IDNO1_", L"面积:%.2lf"), area);
  perimeterText.Format(KvLanguageFormat::Of("IDNO1_", L"周长:%.2lf"), perimeter);
  text.Format(_T("%s,%s"), areaText.GetString(), perimeterText.GetString());
  Report(text);
}

// The points picked one after another from the first, the polygon following the cursor.
// Points are kept in world coordinates, where the preview draws.
void PointArea(const QyGePoint3d& first) {
  // Both the list of corners and what is drawn under the cursor: a point pushed here is part of
  // the polygon at the next prompt.
  KvCaleAreaWorldDraw preview;
  preview.m_points.push_back(KplDbgUtils::ucsToWcs(first, nullptr));
  const CString prompt = ML::GetLanguageString("IDNO1_", L"点取下一个点");
  KplDbgUiPrPoint next(prompt.GetString());
  next.setUserDraw(&preview);
  // Any answer but a point ends the picking; with fewer than three points nothing is reported.
  while (next.go() == KplDbgUiPrBase::kValue)
    preview.m_points.push_back(KplDbgUtils::ucsToWcs(next.value(), nullptr));
  if (preview.m_points.size() > 2) ReportPolygon(preview.m_points);
}

// The region's hatch shows filled while its figures are read, and goes at the click that ends
// the command: the drawing keeps no hatch of it.
void ShowRegion(QyDbHatch* made) {
  // Takes ownership at once, so that the early returns below delete the hatch.
  std::unique_ptr<QyDbHatch> hatch(made);
  QyDbExtents extents;
  if (hatch->getGeomExtents(extents) != Qycore::eOk) return;
  double area = 0.0, perimeter = 0.0;
  (void)hatch->clacAreaAndGirth(area, perimeter);
  if (KplDbgUtils::addToCurrentSpace(hatch.get()) != Qycore::eOk) return;
  const QyDbObjectId id = hatch->objectId();
  // The drawing owns the hatch from here on. It has to be closed before it can be opened again for
  // erasing, which is why the id is taken first.
  hatch.release()->close();
  // The fill has to be on screen before the message box opens over it.
  Kv::qyedUpdateDisplay();
  CString text;
  text.Format(KvLanguageFormat::Of("ID_ARX_AREA_PINRT", L"\n 计算的面积为:%lf,周长为:%lf"), area,
              perimeter);
  Report(text);
  const CString prompt = ML::GetLanguageString("ID_ARX_EXIT", L"\n 点击退出");
  KplDbgUiPrPoint done(prompt.GetString());
  done.setDynamicInputType(kInsidePointInput);
  (void)done.go();
  QyDbObjectPointer<QyDbHatch> shown(id, QyDb::kForWrite);
  if (shown.openStatus() == Qycore::eOk) (void)shown->erase(true);
}

// Asks again after a point with no region around it; ends after the first region found, or at any
// answer that is not a point.
void BoundaryArea() {
  KplDbgTmpDisableSnap noSnap;
  const CString prompt = ML::GetLanguageString("ID_ARX_AREA_GETPOINT", L"拾取闭合区域内部点");
  KplDbgUiPrPoint inside(prompt.GetString());
  inside.setDynamicInputType(kInsidePointInput);
  while (inside.go() == KplDbgUiPrBase::kValue) {
    QyDbHatch* hatch = KvDraw::BuilderHatchFromPoint(KplDbgUtils::ucsToWcs(inside.value(), nullptr),
                                                     0, nullptr, nullptr, CString());
    if (hatch == nullptr) {
      KvDraw::KvMessageBox(CString(L"未找有效边界 \n 边界不闭合，或者边界对象不可访问."), 0,
                           nullptr);
      continue;
    }
    ShowRegion(hatch);
    return;
  }
}

}  // namespace

void MeasurementDistanceCommand() {
  double first[3] = {0, 0, 0};
  double second[3] = {0, 0, 0};
  const CString firstPrompt = ML::GetLanguageString("ID_ARX_point1", L"\n 点取第一个点：");
  if (Kv::qyedGetPoint(nullptr, firstPrompt.GetString(), first) != kPointTaken) return;
  const CString secondPrompt = ML::GetLanguageString("ID_ARX_point2", L"\n 点取第二个点：");
  // The first point goes in as the base point of the second pick.
  if (Kv::qyedGetPoint(first, secondPrompt.GetString(), second) != kPointTaken) return;
  const QyGePoint3d from =
      KplDbgUtils::ucsToWcs(QyGePoint3d(first[0], first[1], first[2]), nullptr);
  const QyGePoint3d to =
      KplDbgUtils::ucsToWcs(QyGePoint3d(second[0], second[1], second[2]), nullptr);
  CString text;
  // The distance is taken in space, z included: (0,0,0) to (3,4,0) shows 5.000000.
  text.Format(KvLanguageFormat::Of("ID_ARX_distance", L"两点距离为:%lf"), from.distanceTo(to));
  KvDraw::KvMessageBox(text, 0, nullptr);
}

// The keyword leads to the region search, a point becomes the polygon's first corner, and any
// other answer ends the command.
void CaleAreaCommand() {
  const CString prompt = ML::GetLanguageString("IDNO1_", L"点取计算边界点或 [自动搜索边界(D)]");
  KplDbgUiPrPoint first(prompt.GetString(), _T("D"));
  const int status = first.go();
  if (status == KplDbgUiPrBase::kKeyWord && first.isKeyWordPicked(_T("D")))
    BoundaryArea();
  else if (status == KplDbgUiPrBase::kValue)
    PointArea(first.value());
}

}  // namespace extools
