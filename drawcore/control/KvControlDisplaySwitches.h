#pragma once
// The display switches of a control window as the lower folders' commands reach them: the
// view's drawing quality, line weights and background through the static face, the embedded
// aerial view, full screen and the tool bars.
#include "drawcore/core/KvDrawServices.h"

class KvControlDisplaySwitches : public KvControlDisplay {
 public:
  bool IsHighQualityDraw(COcxDlg* control) override;
  bool IsShowLineWeight(COcxDlg* control) override;
  void SetHighQualityDraw(COcxDlg* control, bool on) override;
  void SetShowLineWeight(COcxDlg* control, bool on) override;
  void SetViewColor(COcxDlg* control, COLORREF colour) override;
  void RefreshAerialView(COcxDlg* control) override;
  void SetFullScreen(COcxDlg* control, int mode) override;
  // The control windows of this library carry no command bars, so there is nothing to
  // customise: false.
  bool CustomizeToolbars(COcxDlg* control) override;

  // The control's one service object.
  static KvControlDisplaySwitches& Get();
};
