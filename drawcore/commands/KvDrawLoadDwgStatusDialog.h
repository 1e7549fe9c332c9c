#pragma once
// The dialog shown while a drawing loads: "正在打开图纸..." with the one button "停止打开", which
// stops the load (what was read so far stays) and closes the dialog. A close message ends it.
#include "drawcore/core/CKvDrawDialog.h"

class KvDrawLoadDwg;

// The dialog's template.
constexpr UINT IDD_LOADDWGSTATUS_DIALOG = 4155;
// The stop button.
constexpr UINT IDC_LOADDWGSTATUS_STOP = 1;

class KvDrawLoadDwgStatusDialog : public CKvDrawDialog {
 public:
  KvDrawLoadDwgStatusDialog(KvDrawLoadDwg* load, CWnd* parent);

 protected:
  // The stop button: the director of the load's document stops it.
  void OnOK() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  KvDrawLoadDwg* load;
};
