#pragma once
// The program's side of the plug-ins' application interface: whether an update is waiting and
// its dialog, the drawing controls of the open drawings and the current one, and the debug
// switch of the server configuration. One object, made at start-up and handed to the public
// plug-in, which keeps it for the life of the process.
#include "cadshell/public/IKvKvCADPublic.h"

class IKvKvCADPublicImp : public IKvKvCADPublic {
 public:
  // True when the update check succeeds and found a build newer than the running one.
  bool NeedUpdata() override;
  void ShowUpdataDialog() override;
  // Appends the control of every open drawing (the first view of each drawing document of the
  // application's templates); the list is not emptied first.
  void GetAllKvDraw(std::vector<COcxDlg*>& controls) override;
  // The control of the active drawing view of the main frame; null when the main window is no
  // main frame, nothing is active or the active view shows no drawing.
  COcxDlg* GetCurrentKvDraw() override;
  bool IsDebug() override;
};
