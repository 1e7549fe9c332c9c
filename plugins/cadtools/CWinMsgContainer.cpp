#include "plugins/cadtools/CWinMsgContainer.h"

#include "cadapi/editor/QyApDocument.h"
#include "drawcore/control/KvDraw.h"
#include "plugins/cadtools/CKvDrawClickEvent.h"
#include "plugins/cadtools/CPESystemEventReactor.h"

namespace cadtools {

CKvDrawClickEvent* CWinMsgContainer::createData(QyApDocument* document) {
  QyDbDatabase* database = document != nullptr ? document->database() : nullptr;
  return new CKvDrawClickEvent(KvDraw::GetOcxHandleFormDatabase(database));
}

// The filter's destructor unregisters it from its control before it goes.
void CWinMsgContainer::deleteData(CKvDrawClickEvent* filter) { delete filter; }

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
