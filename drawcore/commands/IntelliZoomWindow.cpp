#include "drawcore/commands/IntelliZoomWindow.h"

#include "cadapi/editor/KvDocArx.h"
#include "cadapi/editor/QyApDocManagerImp.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "drawcore/commands/KvRealTimeZoomStep.h"
#include "drawcore/core/KvDrawData.h"
#include "kernel/view/KvViewData.h"

BOOL IntelliZoomWindow::OnViewRButtonDown(UINT, POINT point) {
  if (!KvDrawData::Get().rButtonDownZoomWindow) return FALSE;
  KvDocArx* document = KvRealTimeZoomStep::ArxDocument(GetDocument());
  KvViewData* view = document != nullptr ? document->ViewData() : nullptr;
  if (view == nullptr) return FALSE;
  const QyGePoint2d at = KvRealTimeZoomStep::ToDrawing(*view, point.x, point.y);
  const double corner[3] = {at.x, at.y, 0.0};
  resbuf* arguments = Kv::qyutBuildList(KvRb::kPoint2d, corner, KvRb::kRtNone);
  QyApDocManagerImp::Get().sendStringToExecute(document, _T("WindowZoom"), true, false, false,
                                               arguments, false, false);
  return TRUE;
}
