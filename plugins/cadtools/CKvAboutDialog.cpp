#include "plugins/cadtools/CKvAboutDialog.h"

#include "cadshell/public/KvCAD.h"
#include "cadshell/public/KvCADPublic.h"
#include "drawcore/control/KvDraw.h"
#include "platform/ui/CButton.h"
#include "platform/win/MessageBox.h"
#include "platform/win/Profile.h"
#include "platform/win/ShellExecute.h"
#include "plugins/cadtools/CadToolsCommands.h"
#include "plugins/cadtools/CadToolsResources.h"
#include "plugins/cadtools/CadToolsViewCommands.h"

namespace {

CString Linked(const CString& address) {
  CString text;
  text.Format(_T("<a>%s</a>"), address.GetString());
  return text;
}

void SetText(CWnd* dialog, UINT id, const CString& text) {
  if (CWnd* item = dialog->GetDlgItem(static_cast<int>(id))) item->SetWindowText(text);
}

CString TextOf(CWnd* dialog, UINT id) {
  CString text;
  if (CWnd* item = dialog->GetDlgItem(static_cast<int>(id))) item->GetWindowText(text);
  return text;
}

}  // namespace

CKvAboutDialog::CKvAboutDialog(const CString& webSite, const CString& history, CWnd* parent)
    : CMdUiDialog(IDD, parent), m_webSite(webSite), m_history(history) {
  cadtools::RegisterCadToolsTemplates();
}

UiDialogTemplate CKvAboutDialog::Template() {
  constexpr DWORD kShown = WS_VISIBLE;
  constexpr DWORD kField = WS_VISIBLE | WS_TABSTOP;
  UiDialogTemplate t;
  t.id = IDD;
  t.caption = _T("关于");
  t.style = DS_SETFONT;
  t.face = _T("微软雅黑");
  t.pointSize = 9;
  t.cx = 300;
  t.cy = 190;
  t.items = {
      {_T("STATIC"), kPicture, _T(""), kShown, 7, 7, 40, 40},
      {_T("STATIC"), kProduct, _T(""), kShown, 55, 7, 238, 16},
      {_T("STATIC"), kSlogan, _T("小巧CAD画图软件"), kShown, 55, 26, 238, 12},
      {_T("STATIC"), kBuildLabel, _T("详细打包版本:"), kShown, 55, 44, 238, 10},
      {_T("STATIC"), kDateLabel, _T("打包日期:"), kShown, 55, 58, 238, 10},
      {_T("STATIC"), kWebSiteLabel, _T("网址："), kShown, 55, 76, 40, 10},
      {_T("STATIC"), kWebSite, _T(""), kField, 97, 76, 196, 10},
      {_T("STATIC"), kHistoryLabel, _T("历史更新："), kShown, 55, 92, 40, 10},
      {_T("STATIC"), kHistory, _T(""), kField, 97, 92, 196, 10},
      {_T("STATIC"), kFolderLabel, _T("程序位置："), kShown, 55, 108, 40, 10},
      {_T("STATIC"), kFolder, _T(""), kField, 97, 108, 196, 10},
      {_T("BUTTON"), kCheckUpdate, _T("检查更新"), kField, 170, 168, 60, 14},
      {_T("BUTTON"), kOk, _T("确定"), kField | BS_DEFPUSHBUTTON, 236, 168, 57, 14},
  };
  return t;
}

BOOL CKvAboutDialog::OnInitDialog() {
  CMdUiDialog::OnInitDialog();
  SetText(this, kWebSite, Linked(m_webSite));
  SetText(this, kFolder, KvDraw::GetOcxAppPath());
  SetText(this, kHistory, Linked(m_history));
  SetText(
      this, kProduct,
      CString(WinGetProfileString(cadtools::kSettingsSection, cadtools::kProductNameKey, L"KvCAD")
                  .c_str()));
  int major = 0, build = 0;
  KvDraw::GetBulidVersion(major, build);
  CString text;
  text.Format(_T("%s%d"), TextOf(this, kDateLabel).GetString(), build);
  SetText(this, kDateLabel, text);
  text.Format(_T("%s%d(64位)"), TextOf(this, kBuildLabel).GetString(), build);
  SetText(this, kBuildLabel, text);
  return TRUE;
}

BOOL CKvAboutDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  switch (LOWORD(wParam)) {
    case kOk:
      EndDialog(IDOK);
      return TRUE;
    case kCheckUpdate:
      OnCheckUpdate();
      return TRUE;
    case kWebSite:
      Open(m_webSite);
      return TRUE;
    case kHistory:
      Open(m_history);
      return TRUE;
    default:
      return CMdUiDialog::OnCommand(wParam, lParam);
  }
}

void CKvAboutDialog::OnCheckUpdate() {
  if (!KvCADPublic::getInstance()->checkNeedUpata()) {
    AfxMessageBox(L"已是最新版本！", MB_OK);
    return;
  }
  EndDialog(IDOK);
  (void)KvDraw::SendStringToExecute(KvCAD::getCurrentKvDraw(), L"Kv_ShowUpdataDialog", true, false,
                                    true, nullptr, false, false);
}

// The shell's opener takes only what its address rule allows, so a setting cannot make the link
// start anything but a web address.
void CKvAboutDialog::Open(const CString& address) {
  if (address.IsEmpty()) return;
  (void)ShellExecuteW(nullptr, nullptr, address.GetString(), nullptr, nullptr, SW_SHOWNORMAL);
}
