#include "cadshell/CKvCADAboutDlg.h"

#include "drawcore/control/KvDraw.h"
#include "platform/ui/CButton.h"

namespace {

void RegisterTemplate() {
  UiDialogTemplate t;
  t.id = CKvCADAboutDlg::IDD;
  t.caption = _T("关于 CAD柯维画图");
  t.style = DS_SETFONT;
  t.cx = 220;
  t.cy = 72;
  t.pointSize = 9;
  t.face = _T("宋体");
  t.items = {
      {_T("STATIC"), 0, _T("CAD柯维画图"), WS_VISIBLE, 12, 10, 150, 10},
      {_T("STATIC"), CKvCADAboutDlg::kVersionText, _T(""), WS_VISIBLE, 12, 24, 150, 10},
      {_T("BUTTON"), IDOK, _T("确定"), WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 160, 50, 50, 14},
  };
  UiRegisterDialogTemplate(nullptr, t);
}

}  // namespace

CKvCADAboutDlg::CKvCADAboutDlg(CWnd* parent) : CDialog(IDD, parent) {
  static const bool registered = (RegisterTemplate(), true);
  (void)registered;
}

CString CKvCADAboutDlg::VersionText() {
  int version = 0;
  int build = 0;
  KvDraw::GetBulidVersion(version, build);
  CString text;
  text.Format(_T("版本 6.0.b (build %d)"), build);
  return text;
}

BOOL CKvCADAboutDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  if (CWnd* line = GetDlgItem(kVersionText)) line->SetWindowText(VersionText().GetString());
  return TRUE;
}
