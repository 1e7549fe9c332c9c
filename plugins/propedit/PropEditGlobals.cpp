#include "plugins/propedit/PropEditGlobals.h"

#include "drawcore/control/KvDraw.h"
#include "plugins/propedit/CPESystemEventReactor.h"
#include "plugins/propedit/CWinMsgContainer.h"

namespace KvPropEdit {

CWinMsgContainer& TextFilters() {
  static CWinMsgContainer filters;  // hears the document manager
  return filters;
}

static CPESystemEventReactor& SystemEvents() {
  static CPESystemEventReactor reactor(TextFilters());
  return reactor;
}

void StartGlobals() {
  static const bool started = [] {
    (void)TextFilters();
    KvDraw::RegistSystemEventReactor(&SystemEvents());
    return true;
  }();
  (void)started;
}

}  // namespace KvPropEdit
