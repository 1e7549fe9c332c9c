#include "cadshell/KvCommandEditorReactor.h"

#include "cadshell/cloud/KvCADUsersData.h"

void KvCommandEditorReactor::commandWillStart(const TCHAR* command) {
  KvCADUsersData::GetInstance()->AddFeature(CString(command != nullptr ? command : L""));
}

void KvCommandEditorReactor::commandEnded(const TCHAR* /*command*/) {
  KvCADUsersData::GetInstance()->AddFeature(CString());
}
