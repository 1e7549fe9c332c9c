#pragma once
// Registers a document's double-click filter with its control once the control window has
// been made. It takes itself off the control's event manager when it is destroyed.
#include "drawcore/core/CKvDrawSystemEventReactor.h"

namespace cadtools {

class CWinMsgContainer;

class CPESystemEventReactor : public CKvDrawSystemEventReactor {
 public:
  explicit CPESystemEventReactor(CWinMsgContainer& filters) : m_filters(filters) {}
  ~CPESystemEventReactor() override;
  CPESystemEventReactor(const CPESystemEventReactor&) = delete;
  CPESystemEventReactor& operator=(const CPESystemEventReactor&) = delete;

  void OcxDlgCreateComplete(QyApDocument* document) override;

 private:
  CWinMsgContainer& m_filters;
};

}  // namespace cadtools
