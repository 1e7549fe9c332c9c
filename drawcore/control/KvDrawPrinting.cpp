// The static face's printing: the active view printed into a printer's device context, and the
// main print dialog.
#include <algorithm>
#include <vector>

#include "base/core/KvError.h"
#include "cadapi/database/QyDbViewTable.h"
#include "cadapi/global/ZeDodedavoVozevu.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/core/KvDrawServices.h"
#include "drawcore/output/KvPrintPageDraw.h"
#include "geometry/api/QyGeMatrix3d.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/space/SpaceData.h"
#include "platform/ui/CDC.h"

namespace {

// The least side of a view that can be printed, and the print window the dialog gets without a
// point.
constexpr double kLeastViewSide = 0.001;
constexpr double kDefaultDialogSide = 10.0;
// The main print dialog's mode when the static face opens it.
constexpr int kDialogMode = 0;

}  // namespace

int KvDraw::PrintEntityInViewToDc(COcxDlg* control, CDC* dc, CRect rect, int lineWeights) {
  COcxDoc* document = control != nullptr ? control->GetDocument() : nullptr;
  if (document == nullptr || dc == nullptr || rect.Width() <= 0 || rect.Height() <= 0) return 0;
  const int sizeMm = dc->GetDeviceCaps(HORZSIZE);
  const int resolution = dc->GetDeviceCaps(HORZRES);
  if (sizeMm <= 0 || resolution <= 0) return 0;
  QyGePoint2d centre;
  double width = 0.0, height = 0.0;
  {
    QyDbObjectPointer<QyDbAbstractViewTableRecord> view(document->GetAcitveViewportId(),
                                                        QyDb::kForRead);
    if (view.openStatus() != Qycore::eOk) return 0;
    centre = view->centerPoint();
    width = view->width();
    height = view->height();
  }
  if (width < kLeastViewSide || height < kLeastViewSide) return 0;
  const QyGePoint2d low(centre.x - width / 2, centre.y - height / 2);
  const QyGePoint2d high(centre.x + width / 2, centre.y + height / 2);
  std::vector<int64_t> found;
  KvDisplay::GetFastSelectIds(low.x, low.y, high.x, high.y, document->DisplayHandle(),
                              SpaceData::kGetCross, found);
  if (found.empty()) return 1;
  QyArray<QyDbObjectId> ids;
  for (const int64_t oldId : found) {
    QyDbObjectId id;
    id.setFromOldId(oldId);
    ids.append(id);
  }
  const double pixelsPerMm = static_cast<double>(resolution) / sizeMm;
  const double unitsPerMm =
      std::max(height / (rect.Height() / pixelsPerMm), width / (rect.Width() / pixelsPerMm));
  const double pixelsPerUnit = pixelsPerMm / unitsPerMm;
  // The view's upper-left corner at the rectangle's, the drawing's y turned down the page.
  QyGeMatrix3d placement;
  placement.entry[0][0] = pixelsPerUnit;
  placement.entry[0][3] = rect.left - pixelsPerUnit * low.x;
  placement.entry[1][1] = -pixelsPerUnit;
  placement.entry[1][3] = rect.top + pixelsPerUnit * high.y;
  KvPrintPageDraw::DrawIds(ids, document->DataBase(), low, high, 0.0, rect.Width(), rect.Height(),
                           dc, placement, pixelsPerMm * 0.2, pixelsPerUnit, pixelsPerMm,
                           lineWeights);
  return 1;
}

int KvDraw::PrintDialog(COcxDlg* control, QyGePoint2d* centre, double width, double height) {
  const bool given = centre != nullptr;
  bool repick = false;
  double ratio = 0.0;
  KvDrawServices::Output().ShowMainPrintDialog(
      control, given, given ? *centre : QyGePoint2d(0, 0), given ? width : kDefaultDialogSide,
      given ? height : kDefaultDialogSide, repick, kDialogMode, ratio);
  return 1;
}

int KvDraw::Print2(COcxDlg* control, const QyGePoint3d& first, const QyGePoint3d& second,
                   CRect margins, HDC dc, void* devMode, void* devNames, int lineWidthFlag,
                   double rotationMode) {
  ZeDodedavoVozevu interior;
  const int printed = COcxDlg::Print2Imp(control, first, second, margins, dc, devMode, devNames,
                                         lineWidthFlag, rotationMode);
  if (printed != 0) Kv::ErrObj().Clear();
  return printed;
}

int KvDraw::Print(COcxDlg* control, const QyGePoint3d& first, const QyGePoint3d& second,
                  const wchar_t* printer, const wchar_t* paper, int orientation, CRect* margins,
                  const wchar_t* /*unused1*/, const wchar_t* /*unused2*/, const wchar_t* jobName,
                  int marginsAreArea, int lineWidthFlag, QyGePoint3d* centre, double scale,
                  CKvPrintPageHeader* header, bool fitToPaper) {
  ZeDodedavoVozevu interior;
  const int printed =
      COcxDlg::PrintImp(control, first, second, printer, paper, orientation, margins, jobName,
                        marginsAreArea, lineWidthFlag, centre, scale, header, fitToPaper);
  if (printed != 0) Kv::ErrObj().Clear();
  return printed;
}
