// The static face's printing: the active view printed into a printer's device context, and the
// main print dialog.
#include <algorithm>
#include <vector>

#include "cadapi/database/QyDbViewTable.h"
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

// The print window the dialog gets without a point.
constexpr double kDefaultDialogSide = 10.0;
// The main print dialog's mode when the static face opens it.
constexpr int kDialogMode = 0;

}  // namespace

int KvDraw::PrintDialog(COcxDlg* control, QyGePoint2d* centre, double width, double height) {
  const bool given = centre != nullptr;
  bool repick = false;
  int shape = 0;
  KvDrawServices::Output().ShowMainPrintDialog(
      control, given, given ? *centre : QyGePoint2d(0, 0), given ? width : kDefaultDialogSide,
      given ? height : kDefaultDialogSide, repick, kDialogMode, shape);
  return 1;
}
