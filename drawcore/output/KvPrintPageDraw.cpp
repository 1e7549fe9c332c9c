#include "drawcore/output/KvPrintPageDraw.h"

#include "drawcore/output/CKvImageBackGround.h"
#include "drawcore/output/CKvPrintPageHeader.h"

#include <map>
#include <vector>

#include "cadapi/database/KvUndo.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbLayerTable.h"
#include "cadapi/database/QyDbViewTable.h"
#include "cadapi/draw/KvBulidSpaceDataOpt.h"
#include "cadapi/draw/KvOwnDisplay.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/layout/QyDbViewport.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "geometry/api/QyGePoint2d.h"
#include "kernel/builder/GraphUnitDraw.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/space/SpaceData.h"
#include "kernel/view/KvViewData.h"
#include "platform/ui/CDC.h"
#include "platform/ui/CRgn.h"

namespace {

// The kernel's build of the page: dashes per line, and the gap limit in the view's units.
constexpr int kMostDashes = 2000;
constexpr double kGapLimitInPoints = 5.0;
// The page's display shows a little more than the window, so that lines on its edge are built.
constexpr double kWindowWidening = 1.1;
constexpr uint32_t kPaperColour = 0xFFFFFF;

// Whether entities print by their layers, each layer read once for a job's entities.
class PlottableLayers {
 public:
  bool IsPrinted(const QyDbObjectId& id) {
    QyDbObjectPointer<QyDbEntity> entity(id, QyDb::kForRead);
    if (entity.openStatus() != Qycore::eOk) return true;
    if (entity->isKindOf(QyDbViewport::desc())) return true;
    const QyDbObjectId layerId = entity->layerId();
    const auto known = m_layers.find(layerId);
    if (known != m_layers.end()) return known->second;
    QyDbObjectPointer<QyDbLayerTableRecord> layer(layerId, QyDb::kForRead);
    // An entity whose layer cannot be read is printed; the next one may find it readable.
    if (layer.openStatus() != Qycore::eOk) return true;
    const bool plottable = layer->isPlottable();
    m_layers.emplace(layerId, plottable);
    return plottable;
  }

 private:
  std::map<QyDbObjectId, bool> m_layers;
};

// The view record as it was remembered. A record that still holds the window is left alone:
// writing a window whose proportions are not the view's would widen it to the view's.
void RestoreView(const QyDbObjectId& viewId, const QyGePoint2d& centre, double width,
                 double height) {
  {
    QyDbObjectPointer<QyDbAbstractViewTableRecord> view(viewId, QyDb::kForRead);
    if (view.openStatus() != Qycore::eOk) return;
    if (view->centerPoint() == centre && view->width() == width && view->height() == height) return;
  }
  QyDbObjectPointer<QyDbAbstractViewTableRecord> view(viewId, QyDb::kForWrite);
  if (view.openStatus() != Qycore::eOk) return;
  view->setCenterPoint(centre);
  view->setWidth(width);
  view->setHeight(height);
}

// A 2d map as the 3d map of the plane z = 0.
QyGeMatrix3d Planar(const QyGeMatrix2d& m) {
  QyGeMatrix3d planar;
  for (int row = 0; row < 2; ++row) {
    planar.entry[row][0] = m.entry[row][0];
    planar.entry[row][1] = m.entry[row][1];
    planar.entry[row][3] = m.entry[row][2];
  }
  return planar;
}

}  // namespace

namespace KvPrintPageDraw {

QyArray<QyDbObjectId> CollectPrintIds(KvDocArx* document, const QyGePoint2d& origin,
                                      const QyGePoint2d& farCorner) {
  QyArray<QyDbObjectId> ids;
  QyDbDatabase* database = document != nullptr ? document->DataBase() : nullptr;
  if (database == nullptr) return ids;
  CNoRecordUndoManager noUndo(database->imp()->UndoController(), false);
  const QyDbObjectId viewId = document->GetAcitveViewportId();
  QyDbAbstractViewTableRecordImp::RecordPrvViweData(viewId, false);
  QyGePoint2d centre;
  double width = 0.0, height = 0.0;
  bool remembered = false;
  {
    QyDbObjectPointer<QyDbAbstractViewTableRecord> view(viewId, QyDb::kForRead);
    if (view.openStatus() == Qycore::eOk) {
      centre = view->centerPoint();
      width = view->width();
      height = view->height();
      remembered = true;
    }
  }
  std::vector<int64_t> found;
  KvDisplay::GetFastSelectIds(origin.x, origin.y, farCorner.x, farCorner.y,
                              document->DisplayHandle(), SpaceData::kGetCross, found);
  PlottableLayers layers;
  for (const int64_t oldId : found) {
    QyDbObjectId id;
    id.setFromOldId(oldId);
    if (layers.IsPrinted(id)) ids.append(id);
  }
  QyDbAbstractViewTableRecordImp::RecordPrvViweData(viewId, true);
  if (remembered) RestoreView(viewId, centre, width, height);
  return ids;
}

bool DrawIds(const QyArray<QyDbObjectId>& ids, QyDbDatabase* database, const QyGePoint2d& first,
             const QyGePoint2d& second, double angle, int width, int height, CDC* dc,
             const QyGeMatrix3d& drawingToPage, double lineScale, double pixelsPerUnit,
             double pixelsPerMm, int lineWidthFlag) {
  if (dc == nullptr || database == nullptr) return false;
  KvOwnDisplay display;
  KvViewData* view = display.Handle() != nullptr ? KvDisplay::ViewData(display.Handle()) : nullptr;
  SpaceData* space =
      display.Handle() != nullptr ? KvDisplay::TraitsSearchSpace(display.Handle()) : nullptr;
  if (view == nullptr || space == nullptr) return false;
  bool recomputed = false;
  if (!view->setViewSize(width, height, true, recomputed)) return false;
  const QyGePoint2d middle((first.x + second.x) / 2, (first.y + second.y) / 2);
  const QyGePoint2d low = middle + (first - middle) * kWindowWidening;
  const QyGePoint2d high = middle + (second - middle) * kWindowWidening;
  if (!view->ZoomW(QyGePoint3d(low.x, low.y, 0), QyGePoint3d(high.x, high.y, 0), angle, recomputed))
    return false;
  // Paper is white: what the view's colour decides is decided for white.
  KvDisplay::SetBkColor(display.Handle(), kPaperColour);
  KvBulidSpaceDataOpt::WordDrawEntitysToDisplaySpace(
      ids, display.Handle(), nullptr, database, kMostDashes,
      kGapLimitInPoints * view->getPointSize(), 1.0, true, -1.0);
  const QyGePoint3d corner0 = view->VToL(QyGePoint3d(0.0, 0.0, 0.0));
  const QyGePoint3d corner1 = view->VToL(QyGePoint3d(view->GetVxlong(), view->GetVylong(), 0.0));
  std::vector<SpaceData::stuGraphUnit*> chains;
  SpaceData::stuGraphUnit* virtualChain = nullptr;
  if (!space->GetForDisplayAndVirtual(corner0.x, corner0.y, corner1.x, corner1.y, chains,
                                      virtualChain))
    return true;
  if (virtualChain != nullptr) chains.push_back(virtualChain);
  GraphUnitDraw draw(chains, *view, space);
  return draw.PrintDraw(lineScale, drawingToPage * view->GetMatLToD(), pixelsPerUnit, pixelsPerMm,
                        dc, -1, -1, lineWidthFlag != 0);
}

void DrawPrintPage(const QyGePoint2d& origin, const QyGePoint2d& farCorner, double angle,
                   const QyArray<QyDbObjectId>& ids, CDC* dc, double lineScale,
                   const QyGeMatrix2d& drawingToPaper, double pixelsPerUnit, double pixelsPerMm,
                   KvDocArx* document, int lineWidthFlag, CKvPrintPageHeader* header, CRgn* clip,
                   const CKvImageBackGround* imageBackground) {
  if (dc == nullptr || document == nullptr) return;
  if (clip != nullptr) dc->SelectClipRgn(clip);
  // The paper's y runs up from its bottom edge, the device's rows down from its top.
  QyGeMatrix2d paperToDevice;
  paperToDevice.entry[1][1] = -1.0;
  paperToDevice.entry[1][2] = dc->GetDeviceCaps(VERTRES);
  DrawIds(ids, document->DataBase(), origin, farCorner, angle, dc->GetDeviceCaps(HORZRES),
          dc->GetDeviceCaps(VERTRES), dc, Planar(paperToDevice * drawingToPaper), lineScale,
          pixelsPerUnit, pixelsPerMm, lineWidthFlag);
  if (imageBackground != nullptr && imageBackground->HasImage())
    imageBackground->Draw(dc, dc->GetDeviceCaps(HORZRES), dc->GetDeviceCaps(VERTRES));
  if (clip != nullptr) dc->SelectClipRgn(nullptr);
  // The header lies outside the clip, on the margins.
  if (header != nullptr) header->DoPrint(dc, pixelsPerMm);
}

}  // namespace KvPrintPageDraw
