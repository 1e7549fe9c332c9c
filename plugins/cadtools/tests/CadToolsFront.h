#pragma once
// What the CAD tools' command tests stand on: a program's public face whose one drawing
// control is the test's, and a command of the plug-in's table run by its name.
#include <gtest/gtest.h>

#include <vector>

#include "cadshell/public/IKvKvCADPublic.h"
#include "platform/win/CString.h"
#include "plugins/cadtools/CadToolsCommands.h"

class COcxDlg;

namespace cadtoolstest {

// The public face of a program with the one control `front`, never asking for an update.
class Front : public IKvKvCADPublic {
 public:
  bool NeedUpdata() override { return false; }
  void ShowUpdataDialog() override {}
  void GetAllKvDraw(std::vector<COcxDlg*>& controls) override { controls.push_back(front); }
  COcxDlg* GetCurrentKvDraw() override { return front; }
  bool IsDebug() override { return false; }
  COcxDlg* front = nullptr;
};

// Runs the plug-in's command of the name; a failure of the test when there is none.
inline void RunCommand(const TCHAR* name) {
  for (const cadtools::CadToolsCommand& row : cadtools::CadToolsCommands())
    if (CString(row.name) == name) return row.callback();
  ADD_FAILURE() << "no command " << CStringA(name).GetString();
}

}  // namespace cadtoolstest
