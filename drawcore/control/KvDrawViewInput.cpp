// The static face's switches of the view's input handlers.
#include "drawcore/commands/IntelliCmdDocData.h"
#include "drawcore/commands/IntelliCmdDocDataContainer.h"
#include "drawcore/commands/IntelliPanTool.h"
#include "drawcore/commands/IntelliRealTimeZoom.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/core/KvDrawData.h"

bool KvDraw::EnableMouseMoveView(COcxDlg* control, bool enable) {
  COcxDoc* document = control != nullptr ? control->GetDocument() : nullptr;
  if (document == nullptr || document->QyApDoc() == nullptr) {
    const bool previous = KvDrawData::Get().mouseMoveView;
    KvDrawData::Get().mouseMoveView = enable;
    return previous;
  }
  IntelliCmdDocData* data = IntelliCmdDocDataContainer::Get().docData(document->QyApDoc());
  if (data == nullptr || data->RealTimeZoom() == nullptr) return false;
  const bool previous = data->RealTimeZoom()->IsEnabled();
  data->RealTimeZoom()->SetEnabled(enable);
  if (data->PanTool() != nullptr) data->PanTool()->SetEnabled(enable);
  return previous;
}

void KvDraw::RButtonDownZoomWindow(bool enable) {
  KvDrawData::Get().rButtonDownZoomWindow = enable;
}
