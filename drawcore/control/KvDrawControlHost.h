#pragma once
// The control host the drawing system's lower folders reach the live control windows through:
// the list made at start-up, every control released at shut-down, and the kernel's request to
// release the control of a document.
#include "drawcore/core/KvDrawServices.h"

class COcxDlg;

class KvDrawControlHost : public KvControlHost {
 public:
  void MakeControlList() override;
  void ReleaseAllControls() override;
  int ReleaseControlOf(KvDocBase* document) override;
  // KvDraw::SetCurOcxHandle and KvDraw::ViewLongToDocCoord.
  COcxDlg* SetCurrentControl(COcxDlg* control) override;
  double PixelsToDrawing(COcxDlg* control, int32_t pixels) override;

  static KvDrawControlHost& Get();
  // Makes another live control current when the control's document is the active one: the
  // first other control, or none; nothing while the system goes down.
  static void HandOverCurrent(COcxDlg* control);
  // Destroys the control's window and deletes it through the live list.
  static void Release(COcxDlg* control);
};
