#pragma once
// One double-click filter per document: made with the document, its control being the one
// that owns the document's database, and deleted when the document goes, taken off a control
// still alive first so that the control never calls a deleted filter.
#include "drawcore/commands/AsdkDataManager.h"

namespace cadtools {

class CKvDrawClickEvent;

class CWinMsgContainer : public AsdkDataManager<CKvDrawClickEvent*> {
 public:
  CWinMsgContainer() = default;
  ~CWinMsgContainer() override { clear(); }
  CWinMsgContainer(const CWinMsgContainer&) = delete;
  CWinMsgContainer& operator=(const CWinMsgContainer&) = delete;

 protected:
  CKvDrawClickEvent* createData(QyApDocument* document) override;
  void deleteData(CKvDrawClickEvent* filter) override;
};

// The process's container and its reactor, made and the reactor registered on first use. Both
// live to the end of the process: the subsystems they are known to may be gone before them.
CWinMsgContainer& DoubleClickFilters();
void StartDoubleClickEditing();

}  // namespace cadtools
