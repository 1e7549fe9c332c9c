#pragma once
#include "drawcore/commands/CKvDrawFilterWinMsgObject.h"

// Holds a filter object's current control while it lives and puts it back when it goes.
class CSetCKvDrawFilterWinMsgObjectOcxVar {
 public:
  explicit CSetCKvDrawFilterWinMsgObjectOcxVar(CKvDrawFilterWinMsgObject* object)
      : m_object(object), m_saved(object->m_curOcx) {}
  ~CSetCKvDrawFilterWinMsgObjectOcxVar() { m_object->m_curOcx = m_saved; }
  CSetCKvDrawFilterWinMsgObjectOcxVar(const CSetCKvDrawFilterWinMsgObjectOcxVar&) = delete;
  CSetCKvDrawFilterWinMsgObjectOcxVar& operator=(const CSetCKvDrawFilterWinMsgObjectOcxVar&) =
      delete;
  COcxDlg* Saved() const { return m_saved; }

 private:
  CKvDrawFilterWinMsgObject* m_object;
  COcxDlg* m_saved;
};
