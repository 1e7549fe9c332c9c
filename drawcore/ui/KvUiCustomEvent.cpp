/*
 * Forwards a named event to the registered listener and returns its answer, so false means either
 * no listener or one that declined.
 */
#include "drawcore/ui/KvUiCustomEvent.h"

#include "cadapi/editor/KvDocArx.h"
#include "cadapi/global/KvInitArx.h"
#include "drawcore/commands/KvDocumentControl.h"
#include "drawcore/core/IKvDrawCustomEventBase.h"
#include "drawcore/core/KvDrawData.h"

bool KvUiCustomEvent::Fire(const CString& name, KvResbuf& arguments) {
  IKvDrawCustomEventBase* listener = KvDrawData::Get().customEventSink;
  if (listener == nullptr) return false;
  // The listener must be given a reply text, but it is dropped here.
  CString reply;
  return listener->OnCustomEvent(KvDocumentControl::ControlOf(Kv::ActiveArxDoc()), name, &arguments,
                                 reply);
}
