// The static face's access to the control windows and the objects behind them, the conversions
// between drawing coordinates and view pixels, and the refresh of the display.
#include <cmath>
#include <cstdint>

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/global/KvInitArx.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDlgObjectAlloc.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/output/CKvCDCBackGroud.h"
#include "geometry/api/QyGeMatrix3d.h"
#include "kernel/core/KvKernel.h"
#include "kernel/core/KvSystemEventManager.h"
#include "kernel/desktop/KvViewDataServices.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/view/KvViewData.h"

namespace {

// The control owning the document; null for a document of no control.
COcxDlg* ControlOf(KvDocBase* document) {
  auto* own = dynamic_cast<COcxDoc*>(document);
  return own != nullptr ? own->GetOcxDlg() : nullptr;
}

COcxDlg* OrCurrent(COcxDlg* control) {
  return control != nullptr ? control : KvDraw::GetCurOcxHandle();
}

KvViewData* ViewDataOf(COcxDlg* control) {
  return control != nullptr ? control->GetDocument()->ViewData() : nullptr;
}

// A coordinate cut to the integer range, truncated toward zero; 0 for NaN.
int64_t Truncate(double value, double limit) {
  if (!(value == value)) return 0;
  if (value >= limit) return static_cast<int64_t>(limit);
  if (value <= -limit) return -static_cast<int64_t>(limit);
  return static_cast<int64_t>(value);
}

// The pixel a view coordinate is drawn on: the nearest whole coordinate, as the display draws it.
int PixelOf(double value) {
  if (!(value == value)) return 0;
  const double held = std::fmax(-2147483648.0, std::fmin(2147483647.0, std::floor(value + 0.5)));
  return static_cast<int>(held);
}

// The control whose buffers may be dropped now; null when none.
COcxDlg* BufferOwner(COcxDlg* control) {
  if (control == nullptr) {
    if (KvSystemEventManager::IsSuddenExitApping() || KvSystemEventManager::IsSystemDestroying())
      return nullptr;
    return KvDraw::GetCurOcxHandle();
  }
  return control->GetDocument()->IsFastExit() ? nullptr : control;
}

}  // namespace

COcxDlg* KvDraw::GetCurOcxHandle() { return ControlOf(Kv::ActiveDoc()); }

COcxDlg* KvDraw::SetCurOcxHandle(COcxDlg* control) {
  COcxDlg* previous = GetCurOcxHandle();
  if (control != nullptr) Kv::SetActiveDoc(control->GetDocument());
  return previous;
}

void KvDraw::getAllKvDraw(std::vector<COcxDlg*>& controls) {
  for (COcxDlg* control : COcxDlgObjectAlloc::Get().Controls()) controls.push_back(control);
}

COcxDlg* KvDraw::GetOcxHandleFormDatabase(QyDbDatabase* database) {
  if (database == nullptr) return nullptr;
  for (KvDocArx* document : KvDocArx::AllDocuments())
    if (document->DataBase() == database) return ControlOf(document);
  return nullptr;
}

CWnd* KvDraw::GetKvDrawWnd(COcxDlg* control) { return OrCurrent(control); }

CWnd* KvDraw::GetKvDrawView(COcxDlg* control) {
  control = OrCurrent(control);
  return control != nullptr ? control->GetViewWnd() : nullptr;
}

KvDocArx* KvDraw::GetDoc(COcxDlg* control) {
  return control != nullptr ? control->GetDocument() : nullptr;
}

QyDbDatabase* KvDraw::GetDatabase(COcxDlg* control) {
  return control != nullptr ? control->GetDocument()->DataBase() : nullptr;
}

CPoint KvDraw::DocToViewCoord(COcxDlg* control, const QyGePoint3d& point) {
  const KvViewData* view = ViewDataOf(control);
  if (view == nullptr) return CPoint();
  // The graph unit the point lies in, counted from the logic square's origin.
  const QyGePoint2d origin = view->LToD(QyGePoint2d(0.0, 0.0));
  const double unit = view->LlongToDlong(1.0);
  if (!(unit > 0.0)) return CPoint();
  const double limit = 4.0 * KvViewData::c_uiLlong;
  const double gx = static_cast<double>(Truncate((point.x - origin.x) / unit, limit));
  const double gy = static_cast<double>(Truncate((point.y - origin.y) / unit, limit));
  const QyGeMatrix3d toView = view->GetMatLToW();
  const double vx = toView(0, 0) * gx + toView(0, 1) * gy + toView(0, 3);
  const double vy = toView(1, 0) * gx + toView(1, 1) * gy + toView(1, 3);
  // Pixels count rows down from the top of the view, as the display is drawn.
  const double height = std::trunc(view->GetVylong());
  return CPoint(PixelOf(vx), PixelOf(height - vy));
}

QyGePoint3d KvDraw::ViewToDocCoord(COcxDlg* control, const CPoint& pixel) {
  const KvViewData* view = ViewDataOf(control);
  if (view == nullptr) return QyGePoint3d(0.0, 0.0, 0.0);
  return QyGePoint3d(KvViewDataServices::VxToDx(*view, pixel.x, pixel.y),
                     KvViewDataServices::VyToDy(*view, pixel.x, pixel.y), 0.0);
}

long KvDraw::DocLongToViewCoord(COcxDlg* control, double length) {
  const KvViewData* view = ViewDataOf(control);
  if (view == nullptr || !(view->getPointSize() > 0.0)) return 0;
  return static_cast<long>(Truncate(length / view->getPointSize(), 2147483647.0));
}

double KvDraw::ViewLongToDocCoord(COcxDlg* control, long pixels) {
  const KvViewData* view = ViewDataOf(control);
  return view != nullptr ? static_cast<double>(pixels) * view->getPointSize() : 0.0;
}

void KvDraw::UpdateDisplay(COcxDlg* control) {
  control = OrCurrent(control);
  if (control == nullptr) return;
  KvDocArx* document = control->GetDocument();
  KvDisplay::UpdateDisplay(document, document->DisplayHandle(), nullptr, 0, 0, nullptr, 0, true,
                           false);
}

void KvDraw::ReDraw(COcxDlg* control) {
  if (control != nullptr) {
    control->RedrawAll();
    return;
  }
  for (COcxDlg* live : COcxDlgObjectAlloc::Get().Controls()) live->RedrawAll();
}

void KvDraw::SetUcs(COcxDlg* control, double x, double y, double z) {
  SetUcsMatrix(control, QyGeMatrix3d::translation(QyGeVector3d(x, y, z)));
}

void KvDraw::SetUcsMatrix(COcxDlg* control, const QyGeMatrix3d& matrix) {
  control = OrCurrent(control);
  QyDbDatabase* database = GetDatabase(control);
  if (database == nullptr) return;
  database->imp()->setUcsMatrix(matrix);
  // Temporary objects are drawn without a buffer here: there is none to mark invalid.
}

bool KvDraw::IsModelSpace(COcxDlg* control) {
  if (control != nullptr) return control->GetDocument()->IsModelSpace();
  KvDocArx* active = Kv::ActiveArxDoc();
  return active != nullptr ? active->IsModelSpace() : true;
}

void KvDraw::ClearDisplayBuffer(COcxDlg* control) {
  control = BufferOwner(control);
  if (control == nullptr) return;
  void* display = control->GetDocument()->DisplayHandle();
  if (display != nullptr) KvDisplay::InvalidateAllBufer(display);
  // The reactors' picture was painted for the buffers that just went.
  CKvCDCBackGroud* painted = control->DcBackground();
  if (painted != nullptr && painted->HasReactors()) painted->ClearCache();
}

void KvDraw::ClearTempObjectDisplayBuffer(COcxDlg*) {
  // Temporary objects are drawn without a buffer here: there is none to mark invalid.
}

int KvDraw::SuddenExit(COcxDlg* control) {
  if (control != nullptr) return control->GetDocument()->IsFastExit() ? 1 : 0;
  return KvSystemEventManager::IsSuddenExitApping() || KvSystemEventManager::IsSystemDestroying()
             ? 1
             : 0;
}
