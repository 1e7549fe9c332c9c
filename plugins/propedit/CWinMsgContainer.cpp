#include "plugins/propedit/CWinMsgContainer.h"

#include "cadapi/editor/QyApDocument.h"
#include "drawcore/control/KvDraw.h"
#include "plugins/propedit/CWinMsg.h"

namespace KvPropEdit {

CWinMsg* CWinMsgContainer::createData(QyApDocument* document) {
  QyDbDatabase* database = document != nullptr ? document->database() : nullptr;
  return new CWinMsg(KvDraw::GetOcxHandleFormDatabase(database));
}

// The filter's destructor takes it off its control first, so the control never calls a
// deleted filter.
void CWinMsgContainer::deleteData(CWinMsg* filter) { delete filter; }

}  // namespace KvPropEdit
