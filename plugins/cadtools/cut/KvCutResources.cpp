/*
 * Builds the dialog templates in memory and registers them under the plug-in's module, the same
 * handle that KvResourceScope makes current while a dialog runs. The area, batch and encryption
 * templates start from one shared list of controls, while the progress and PDF export templates
 * have lists of their own. UtilDwgCut finds its controls by the ids used here, so an item and the
 * class that looks it up have to change together.
 */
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
#include "plugins/cadtools/cut/CNewDwgToPdfDialog.h"
#include "plugins/cadtools/cut/DWGBatchToPdfDialog.h"

namespace cadtools {
namespace {

constexpr DWORD kShown = WS_VISIBLE;
constexpr DWORD kField = WS_VISIBLE | WS_TABSTOP;
// Masking kShown out of this gives a box that exists in the dialog but is not seen.
constexpr DWORD kCheck = kField | 0x0003;  // an automatic check box
// ES_AUTOHSCROLL lets the text run on past the visible width, which long paths need.
constexpr DWORD kEdit = kField | WS_BORDER | ES_AUTOHSCROLL;

// The controls every area and batch dialog shares; the progress bar is made by the dialog.
std::vector<UiDialogItem> ConvertItems(bool blackWhiteShown, const TCHAR* choose) {
  using D = UtilDwgCut;
  // The black-and-white box is listed even when it is not to be shown: only its WS_VISIBLE bit is
  // cleared. GetDlgItem still finds a hidden control, so UtilDwgCut can set and read its check in
  // the same way in every dialog built from this list.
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
  // DS_SETFONT marks a template that carries its own font, given by the face and point size below.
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
  // Starts from the area template and replaces its items, because the path button has a different
  // text here. The height grows from 221 to 245 to make room for the password row, whose edit
  // field reaches from 220 to 232.
  UiDialogTemplate t = AreaDialog(D::IDD, _T("正在批量加密"), false);
  t.items = ConvertItems(false, _T("选取路径..."));
  t.cy = 245;
  const std::vector<UiDialogItem> more = {
      {_T("STATIC"), D::kPasswordLabel, _T("密码："), kShown, 7, 222, 30, 8},
      {_T("EDIT"), D::kPassword, _T(""), kEdit | D::kPasswordStyle, 40, 220, 120, 12},
      {_T("BUTTON"), D::kShowPassword, _T("显示密码"), kCheck, 170, 222, 60, 10},
      {_T("BUTTON"), D::kReadOnly, _T("只读模式"), kCheck & ~kShown, 240, 222, 60, 10},
  };
  // Tab order follows the order of the items, so the password controls come after all the shared
  // ones.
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
  // A single static control covers the whole 300 by 200 area and carries the id by which the
  // dialog can find it.
  t.items = {{_T("STATIC"), CKvShowRateDialog::kFrame, _T(""), kShown, 0, 0, 300, 200}};
  return t;
}

UiDialogTemplate PdfExportDialog() {
  using D = CNewDwgToPdfDialog;
  constexpr DWORD kRadio = kField | 0x0009;  // an automatic radio button
  // The id for captions and group boxes that need no lookup. Several items share it, so GetDlgItem
  // cannot tell them apart; a label whose text has to change needs an id of its own.
  constexpr UINT kLabel = 0xFFFF;
  UiDialogTemplate t;
  t.id = D::IDD;
  t.caption = _T("CAD转PDF");
  t.style = DS_SETFONT;
  t.face = _T("宋体");
  t.pointSize = 9;
  t.cx = 330;
  t.cy = 260;
  // The auto-run box is created without WS_VISIBLE, so it can be looked up by its id although the
  // user does not see it.
  t.items = {
      {_T("STATIC"), kLabel, _T("输入文件:"), kShown, 7, 9, 44, 8},
      {_T("EDIT"), D::kInput, _T(""), kEdit, 55, 7, 230, 12},
      {_T("BUTTON"), D::kChooseInput, _T("..."), kField, 290, 6, 30, 14},
      {_T("BUTTON"), D::kUseOpen, _T("转换当前打开的图纸"), kCheck, 55, 22, 120, 10},
      {_T("STATIC"), kLabel, _T("输出文件:"), kShown, 7, 39, 44, 8},
      {_T("EDIT"), D::kOutput, _T(""), kEdit, 55, 37, 230, 12},
      {_T("BUTTON"), D::kChooseOutput, _T("..."), kField, 290, 36, 30, 14},
      {_T("STATIC"), kLabel, _T("图纸标题:"), kShown, 7, 57, 44, 8},
      {_T("EDIT"), D::kTitle, _T(""), kEdit, 55, 55, 100, 12},
      {_T("STATIC"), kLabel, _T("图纸宽度:"), kShown, 7, 75, 44, 8},
      {_T("EDIT"), D::kWidth, _T(""), kEdit, 55, 73, 60, 12},
      {_T("STATIC"), kLabel, _T("图纸高度:"), kShown, 125, 75, 44, 8},
      {_T("EDIT"), D::kHeight, _T(""), kEdit, 170, 73, 60, 12},
      {_T("BUTTON"), D::kAutoHeight, _T("图纸高度自动适应"), kCheck, 235, 75, 90, 10},
      {_T("BUTTON"), D::kExportLayouts, _T("是否导出布局"), kCheck, 7, 92, 80, 10},
      {_T("BUTTON"), D::kBlackWhite, _T("使用黑白色导出"), kCheck, 100, 92, 90, 10},
      {_T("BUTTON"), D::kAutoRun, _T("软件启动运行"), kCheck & ~kShown, 200, 92, 80, 10},
      {_T("BUTTON"), kLabel, _T("导出区域"), kShown | BS_GROUPBOX, 7, 106, 316, 70},
      {_T("BUTTON"), D::kRangeExtents, _T("图纸界线"), kRadio, 14, 118, 60, 10},
      {_T("BUTTON"), D::kRangeShown, _T("显示区域"), kRadio, 80, 118, 60, 10},
      {_T("BUTTON"), D::kRangePicked, _T("选择区域"), kRadio, 146, 118, 60, 10},
      {_T("BUTTON"), D::kPick, _T("开始选择(&S)"), kField, 220, 116, 60, 14},
      {_T("EDIT"), D::kX1, _T(""), kEdit, 14, 136, 70, 12},
      {_T("EDIT"), D::kY1, _T(""), kEdit, 90, 136, 70, 12},
      {_T("EDIT"), D::kX2, _T(""), kEdit, 14, 154, 70, 12},
      {_T("EDIT"), D::kY2, _T(""), kEdit, 90, 154, 70, 12},
      {_T("BUTTON"), kLabel, _T("批量转换"), kShown | BS_GROUPBOX, 7, 180, 316, 50},
      {_T("STATIC"), kLabel, _T("批量把一个目录下所有DWG文件转换成pdf"), kShown, 14, 192, 300, 8},
      {_T("BUTTON"), D::kFolder, _T("选择DWG所在目录，开始批量转PDF(&B)"), kField, 14, 206, 200,
       14},
      {_T("BUTTON"), IDOK, _T("开始转换(&O)"), kField | BS_DEFPUSHBUTTON, 200, 238, 60, 14},
      {_T("BUTTON"), IDCANCEL, _T("退出(&E)"), kField, 265, 238, 58, 14},
  };
  return t;
}

}  // namespace

// A dialog's template has to be registered before the dialog is created. The UtilDwgCut
// constructor sees to this by calling the plug-in's template registration.
void RegisterCutTemplates() {
  const HINSTANCE module = CadToolsResources();
  UiRegisterDialogTemplate(module, AreaDialog(CDWGCutDialog::IDD, _T("DWG剪切"), false));
  UiRegisterDialogTemplate(module, AreaDialog(CDWGToPDFDialog::IDD, _T("DWG转PDF"), true));
  UiRegisterDialogTemplate(module, AreaDialog(CDWGToBMPDialog::IDD, _T("DWG转图片"), true));
  // This one template serves both the PDF and the JPG batch dialog, as both use the id 15017. Its
  // caption therefore names no format: each dialog adds its own "PDF" or "JPG" in OnInitDialog.
  UiRegisterDialogTemplate(module, AreaDialog(DWGBatchToPdfDialog::IDD, _T("DWG批量转"), true));
  UiRegisterDialogTemplate(module, EncryptDialog());
  UiRegisterDialogTemplate(module, ProgressDialog());
  UiRegisterDialogTemplate(module, PdfExportDialog());
}

}  // namespace cadtools
