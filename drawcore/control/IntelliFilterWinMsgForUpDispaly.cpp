/*
 * Passes a display update of a view on to three listeners in a fixed order: the document's message
 * filter, the control's aerial view, then the host's event sink. Install hands the process-wide
 * object from Get to the kernel's call-up manager, which then enters at CallUpDisplayFun. Nothing
 * is kept between updates: document and control are worked out from the display handle each time.
 */
#include "drawcore/control/IntelliFilterWinMsgForUpDispaly.h"

#include "cadapi/editor/KvDocArx.h"
#include "cadapi/runtime/KvResbuf.h"
#include "drawcore/commands/IntelliCmdDocData.h"
#include "drawcore/commands/IntelliCmdDocDataContainer.h"
#include "drawcore/commands/IntelliFilterWinMsg.h"
#include "drawcore/commands/KvDrawDsViewer.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/core/IKvDrawCustomEventBase.h"
#include "drawcore/core/KvDrawData.h"
#include "kernel/desktop/KvDisplayCallUp.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/display/KvViewBase.h"

IntelliFilterWinMsgForUpDispaly& IntelliFilterWinMsgForUpDispaly::Get() {
  // Registered for the process's life: never destroyed.
  static IntelliFilterWinMsgForUpDispaly* reactor = new IntelliFilterWinMsgForUpDispaly();
  return *reactor;
}

void IntelliFilterWinMsgForUpDispaly::Install() {
  Kv::SystemEventCallUpDisplayFunManager().RegisterReactor(&Get());
}

void IntelliFilterWinMsgForUpDispaly::CallUpDisplayFun(void* displayHandle, bool first,
                                                       bool second) {
  KvViewBase* view = displayHandle != nullptr ? KvDisplay::TraitsView(displayHandle) : nullptr;
  auto* document = view != nullptr ? dynamic_cast<KvDocArx*>(view->GetDoc()) : nullptr;
  if (document == nullptr) return;
  // A document that belongs to no control still has its filter told; the control then stays null,
  // the aerial view is skipped and the sink gets a null control.
  auto* own = dynamic_cast<COcxDoc*>(document);
  COcxDlg* control = own != nullptr ? own->GetOcxDlg() : nullptr;
  IntelliCmdDocDataContainer& container = IntelliCmdDocDataContainer::Get();
  if (container.hasData(document->QyApDoc())) {
    IntelliCmdDocData* data = container.docData(document->QyApDoc());
    if (data != nullptr && data->FilterWinMsg() != nullptr)
      data->FilterWinMsg()->FireUpdateDisplay(first, second);
  }
  // The aerial view follows what the main view shows.
  if (control != nullptr && control->DsViewer() != nullptr)
    control->DsViewer()->OnViewUpdated(first);
  const KvDrawData& settings = KvDrawData::Get();
  // The filter and the aerial view have been told by now, so a running pan holds back only the
  // host's event.
  if (!first || settings.panRunning || settings.customEventSink == nullptr) return;
  KvResbuf result;
  result.AddLong(second ? 1 : 0, KvResbuf::kNoCode);
  CString reply;
  // The reply is required by the call but not used.
  settings.customEventSink->OnCustomEvent(control, _T("Kv_UpdateDisplay"), &result, reply);
}
