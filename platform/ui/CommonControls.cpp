/*
 * Counts the start-up calls in one process-wide record, under a lock so that threads neither lose
 * a count nor read a half-changed record.
 */
#include "platform/ui/CommonControls.h"

#include <mutex>

namespace {

std::mutex s_lock;
CommonControlsRecord s_record;

}  // namespace

BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* request) {
  if (request == nullptr || request->dwSize != sizeof(INITCOMMONCONTROLSEX)) return FALSE;
  std::lock_guard<std::mutex> hold(s_lock);
  ++s_record.commonControlsCalls;
  // Classes add up over the requests: 0x1 and then 0x4 leave 0x5.
  s_record.commonControlClasses |= request->dwICC;
  return TRUE;
}

BOOL AfxInitRichEdit2() {
  std::lock_guard<std::mutex> hold(s_lock);
  ++s_record.richEdit2Calls;
  return TRUE;
}

void AfxEnableControlContainer() {
  std::lock_guard<std::mutex> hold(s_lock);
  ++s_record.controlContainerCalls;
}

CommonControlsRecord CommonControlsStarted() {
  std::lock_guard<std::mutex> hold(s_lock);
  return s_record;
}
