/*
 * Creates one filter container and one reactor built on it, and registers that reactor with KvDraw
 * a single time, however often StartDoubleClickEditing runs.
 */
#include "plugins/cadtools/CWinMsgContainer.h"

#include "drawcore/control/KvDraw.h"
#include "plugins/cadtools/CPESystemEventReactor.h"

namespace cadtools {

CWinMsgContainer& DoubleClickFilters() {
  static auto* filters = new CWinMsgContainer;
  return *filters;
}

void StartDoubleClickEditing() {
  static const bool started = [] {
    static auto* reactor = new CPESystemEventReactor(DoubleClickFilters());
    KvDraw::RegistSystemEventReactor(reactor);
    return true;
  }();
  (void)started;
}

}  // namespace cadtools
