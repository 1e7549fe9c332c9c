#pragma once
// Keeps a control window's toggle panes and its redo and undo buttons current: a change of one
// of the variables they show asks every window inside the control for its command states.
#include "cadapi/database/QyDbDatabase.h"

class CWnd;

class CKvDrawStatusBarDatabaseReactor : public QyDbDatabaseReactor {
 public:
  explicit CKvDrawStatusBarDatabaseReactor(CWnd* control) : m_control(control) {}
  void headerSysVarChanged(const QyDbDatabase* database, LPCTSTR name, bool success) override;
  // Whether the variable is one the panes or the buttons show.
  static bool IsShownVariable(LPCTSTR name);

 private:
  CWnd* m_control;
};
