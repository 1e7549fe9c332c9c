#pragma once
// The control windows that the host dialogs of the lower folders make inside themselves: real
// controls, made, read into and freed through the control's own face.
#include "drawcore/core/KvDrawServices.h"

class KvControlHostedControls : public KvHostedControls {
 public:
  COcxDlg* CreateControl(CWnd* parent, const RECT& rect, const CString& toolbarFiles) override;
  void FreeControl(COcxDlg* control) override;
  int OpenDrawing(COcxDlg* control, const CString& path, int mode) override;
  void RegisterStatusReactor(COcxDlg* control, CStatusBarInformationReactor* reactor) override;
  void RemoveStatusReactor(COcxDlg* control, CStatusBarInformationReactor* reactor) override;
  QyDbDatabase* Database(COcxDlg* control) override;
  QyDbObjectId CurrentViewportId(COcxDlg* control) override;
  // Through the document's display, on no background of its own.
  bool DrawWindowToDC(COcxDlg* control, CDC* dc, int width, int height, const QyGePoint2d& corner1,
                      const QyGePoint2d& corner2) override;
  // Listed with the live controls, so that it is released as they are.
  COcxDlg* CreateHiddenControl(CWnd* parent, const RECT& rect) override;
  CWnd* ControlWindow(COcxDlg* control) override;
  CWnd* ViewWindow(COcxDlg* control) override;
  KvDocArx* Document(COcxDlg* control) override;
  void StopTimers(COcxDlg* control) override;

  // The control's one service object.
  static KvControlHostedControls& Get();
};
