#include "drawcore/commands/CKvDrawFilterWinMsgObject.h"

#include "drawcore/commands/KvDocumentControl.h"
#include "kernel/core/KvKernel.h"

int64_t CKvDrawFilterWinMsgObject::OnViewMsg(MSG*) { return 0; }
int64_t CKvDrawFilterWinMsgObject::OnCmdEditMsg(MSG*) { return 0; }
int64_t CKvDrawFilterWinMsgObject::OnViewLButtonDown(UINT, QyGePoint2d) { return 0; }
int64_t CKvDrawFilterWinMsgObject::OnViewLButtonUp(UINT, QyGePoint2d) { return 0; }
int64_t CKvDrawFilterWinMsgObject::OnViewMouseMove(UINT, QyGePoint2d) { return 0; }
int64_t CKvDrawFilterWinMsgObject::OnViewMButtonDown(UINT, QyGePoint2d) { return 0; }
int64_t CKvDrawFilterWinMsgObject::OnViewMButtonUp(UINT, QyGePoint2d) { return 0; }
int64_t CKvDrawFilterWinMsgObject::OnViewMouseWheel(UINT, short, CPoint) { return 0; }
int64_t CKvDrawFilterWinMsgObject::OnViewMButtonDblClk(UINT, QyGePoint2d) { return 0; }
int64_t CKvDrawFilterWinMsgObject::OnViewLButtonDblClk(UINT, QyGePoint2d) { return 0; }
int64_t CKvDrawFilterWinMsgObject::OnViewRButtonDown(UINT, QyGePoint2d) { return 0; }
int64_t CKvDrawFilterWinMsgObject::OnViewRButtonUp(UINT, QyGePoint2d) { return 0; }
void CKvDrawFilterWinMsgObject::OnUpdateDisplay(bool, bool) {}
void CKvDrawFilterWinMsgObject::OnViewModify(QyGePoint2d, double, double) {}

COcxDlg* CKvDrawFilterWinMsgObject::GetCurOcx() const {
  if (m_curOcx != nullptr) return m_curOcx;
  return KvDocumentControl::ControlOf(Kv::ActiveDoc());
}
