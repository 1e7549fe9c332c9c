#pragma once
// One double-click filter per document: made with the document, its control being the one
// that owns the document's database, and deleted when the document goes (unregistered first
// from a control still alive).
#include "drawcore/commands/AsdkDataManager.h"

namespace KvPropEdit {

class CWinMsg;

class CWinMsgContainer : public AsdkDataManager<CWinMsg*> {
 public:
  CWinMsgContainer() = default;
  ~CWinMsgContainer() override { clear(); }
  CWinMsgContainer(const CWinMsgContainer&) = delete;
  CWinMsgContainer& operator=(const CWinMsgContainer&) = delete;

 protected:
  CWinMsg* createData(QyApDocument* document) override;
  void deleteData(CWinMsg* filter) override;
};

}  // namespace KvPropEdit
