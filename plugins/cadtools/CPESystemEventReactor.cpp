#include "plugins/cadtools/CPESystemEventReactor.h"

#include "cadapi/editor/QyApDocument.h"
#include "drawcore/control/KvDraw.h"
#include "plugins/cadtools/CKvDrawClickEvent.h"
#include "plugins/cadtools/CWinMsgContainer.h"

namespace cadtools {

CPESystemEventReactor::~CPESystemEventReactor() { KvDraw::UnRegistSystemEventReactor(this); }

void CPESystemEventReactor::OcxDlgCreateComplete(QyApDocument* document) {
  if (document == nullptr) return;
  CKvDrawClickEvent* filter = m_filters.docData(document);
  if (filter == nullptr || filter->registered) return;
  // The document is announced before its control takes its database, so the control is
  // looked up again once its window is complete.
  if (filter->control == nullptr)
    filter->control = KvDraw::GetOcxHandleFormDatabase(document->database());
  if (filter->control == nullptr) return;
  KvDraw::RegisterFilterWinMsg(filter->control, filter);
  filter->registered = true;
}

}  // namespace cadtools
