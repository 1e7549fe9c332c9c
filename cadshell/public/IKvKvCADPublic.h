#pragma once
// What the program offers the plug-ins through the public plug-in: updates, its drawing
// controls and whether it runs in debug mode. The program makes one at start-up and keeps it
// for the whole run.
#include <vector>

class COcxDlg;

class IKvKvCADPublic {
 public:
  virtual ~IKvKvCADPublic() = default;
  // Whether a newer build than the running one is offered.
  virtual bool NeedUpdata() = 0;
  virtual void ShowUpdataDialog() = 0;
  // Appends the control of every open drawing; the list is not emptied first.
  virtual void GetAllKvDraw(std::vector<COcxDlg*>& controls) = 0;
  // The control of the drawing in front, or null.
  virtual COcxDlg* GetCurrentKvDraw() = 0;
  virtual bool IsDebug() = 0;
};
