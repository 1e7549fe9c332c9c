#include "plugins/cadtools/cut/KvCutResources.h"

#include "platform/ui/CButton.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CEdit.h"
#include "plugins/cadtools/CadToolsResources.h"
#include "plugins/cadtools/cut/CDWGCutDialog.h"
#include "plugins/cadtools/cut/CDWGToBMPDialog.h"
#include "plugins/cadtools/cut/CDWGToPDFDialog.h"
#include "plugins/cadtools/cut/CDWGBatchAddFlockDialog.h"
#include "plugins/cadtools/cut/CKvShowRateDialog.h"
#include "plugins/cadtools/cut/DWGBatchToPdfDialog.h"

namespace cadtools {
namespace {

constexpr DWORD kShown = WS_VISIBLE;
constexpr DWORD kField = WS_VISIBLE | WS_TABSTOP;
constexpr DWORD kCheck = kField | 0x0003;  // an automatic check box
constexpr DWORD kEdit = kField | WS_BORDER | ES_AUTOHSCROLL;

// The controls every area and batch dialog shares; the progress bar is made by the dialog.
std::vector<UiDialogItem> ConvertItems(bool blackWhiteShown, const TCHAR* choose) {
  using D = UtilDwgCut;
  return {
      {_T("BUTTON"), D::kStart, _T("开始转换"), WS_TABSTOP | BS_DEFPUSHBUTTON | kShown, 250, 200,
       60, 14},
      {_T("BUTTON"), D::kExit, _T("退出"), kField, 316, 200, 50, 14},
      {_T("STATIC"), D::kFolderLabel, _T("存储路径"), kShown, 7, 9, 40, 8},
      {_T("EDIT"), D::kFolder, _T(""), kEdit, 50, 7, 250, 12},
      {_T("BUTTON"), D::kChoosePath, choose, kField, 306, 6, 60, 14},
      {_T("SysListView32"), D::kList, _T(""), kField | WS_BORDER, 7, 26, 359, 150},
      {_T("STATIC"), D::kCurrentLabel, _T("正在转换："), kShown, 7, 184, 40, 8},
      {_T("STATIC"), D::kCurrent, _T("无"), kShown, 50, 184, 150, 8},
      {_T("BUTTON"), D::kBlackWhite, _T("黑白输出"), blackWhiteShown ? kCheck : (kCheck & ~kShown),
       7, 202, 60, 10},
  };
}

UiDialogTemplate AreaDialog(UINT id, const TCHAR* caption, bool blackWhiteShown) {
  UiDialogTemplate t;
  t.id = id;
  t.caption = caption;
  t.style = DS_SETFONT;
  t.face = _T("宋体");
  t.pointSize = 9;
  t.cx = 373;
  t.cy = 221;
  t.items = ConvertItems(blackWhiteShown, _T("选取路径"));
  return t;
}

UiDialogTemplate EncryptDialog() {
  using D = CDWGBatchAddFlockDialog;
  UiDialogTemplate t = AreaDialog(D::IDD, _T("正在批量加密"), false);
  t.items = ConvertItems(false, _T("选取路径..."));
  t.cy = 245;
  const std::vector<UiDialogItem> more = {
      {_T("STATIC"), D::kPasswordLabel, _T("密码："), kShown, 7, 222, 30, 8},
      {_T("EDIT"), D::kPassword, _T(""), kEdit | D::kPasswordStyle, 40, 220, 120, 12},
      {_T("BUTTON"), D::kShowPassword, _T("显示密码"), kCheck, 170, 222, 60, 10},
      {_T("BUTTON"), D::kReadOnly, _T("只读模式"), kCheck & ~kShown, 240, 222, 60, 10},
  };
  t.items.insert(t.items.end(), more.begin(), more.end());
  return t;
}

UiDialogTemplate ProgressDialog() {
  UiDialogTemplate t;
  t.id = CKvShowRateDialog::IDD;
  t.caption = _T("Dialog");
  t.style = DS_SETFONT;
  t.face = _T("宋体");
  t.pointSize = 9;
  t.cx = 300;
  t.cy = 200;
  t.items = {{_T("STATIC"), CKvShowRateDialog::kFrame, _T(""), kShown, 0, 0, 300, 200}};
  return t;
}

}  // namespace

void RegisterCutTemplates() {
  const HINSTANCE module = CadToolsResources();
  UiRegisterDialogTemplate(module, AreaDialog(CDWGCutDialog::IDD, _T("DWG剪切"), false));
  UiRegisterDialogTemplate(module, AreaDialog(CDWGToPDFDialog::IDD, _T("DWG转PDF"), true));
  UiRegisterDialogTemplate(module, AreaDialog(CDWGToBMPDialog::IDD, _T("DWG转图片"), true));
  UiRegisterDialogTemplate(module, AreaDialog(DWGBatchToPdfDialog::IDD, _T("DWG批量转"), true));
  UiRegisterDialogTemplate(module, EncryptDialog());
  UiRegisterDialogTemplate(module, ProgressDialog());
}

}  // namespace cadtools
