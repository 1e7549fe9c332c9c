#include "plugins/cadtools/CadToolsResources.h"

#include "platform/ui/CButton.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CEdit.h"
#include "plugins/cadtools/CCompareDialog.h"
#include "plugins/cadtools/CKvAboutDialog.h"
#include "plugins/cadtools/CKvWriteBlockDialog.h"
#include "plugins/cadtools/CQuickCommandSetDailog.h"
#include "plugins/cadtools/cut/KvCutResources.h"

namespace cadtools {
namespace {

constexpr DWORD kShown = WS_VISIBLE;
constexpr DWORD kField = WS_VISIBLE | WS_TABSTOP;
constexpr DWORD kRadio = kField | 0x0009;  // an automatic radio button
constexpr UINT kLabel = 0xFFFF;

UiDialogTemplate WriteBlock() {
  using D = CKvWriteBlockDialog;
  UiDialogTemplate t;
  t.id = D::IDD;
  t.caption = _T("写块");
  t.style = DS_SETFONT;
  t.face = _T("宋体");
  t.pointSize = 9;
  t.cx = 300;
  t.cy = 250;
  t.items = {
      {_T("BUTTON"), D::kSourceGroup, _T("源"), kShown | BS_GROUPBOX, 7, 7, 286, 40},
      {_T("BUTTON"), D::kSourceBlock, _T("块(B):"), kRadio, 14, 19, 50, 10},
      {_T("COMBOBOX"), D::kBlockList, _T(""), kField | CBS_DROPDOWN, 70, 18, 120, 80},
      {_T("BUTTON"), D::kSourceDrawing, _T("整个图形(E)"), kRadio, 14, 32, 70, 10},
      {_T("BUTTON"), D::kSourceObjects, _T("对象(0)"), kRadio, 100, 32, 60, 10},
      {_T("BUTTON"), D::kBaseGroup, _T("基点"), kShown | BS_GROUPBOX, 7, 52, 140, 90},
      {_T("STATIC"), D::kPickPointLabel, _T("拾取点(K)"), kShown, 36, 66, 60, 8},
      {_T("STATIC"), kLabel, _T("X:"), kShown, 14, 84, 10, 8},
      {_T("EDIT"), D::kBaseX, _T(""), kField | WS_BORDER | ES_AUTOHSCROLL, 28, 82, 110, 12},
      {_T("STATIC"), kLabel, _T("Y:"), kShown, 14, 102, 10, 8},
      {_T("EDIT"), D::kBaseY, _T(""), kField | WS_BORDER | ES_AUTOHSCROLL, 28, 100, 110, 12},
      {_T("STATIC"), kLabel, _T("Z:"), kShown, 14, 120, 10, 8},
      {_T("EDIT"), D::kBaseZ, _T(""), kField | WS_BORDER | ES_AUTOHSCROLL, 28, 118, 110, 12},
      {_T("BUTTON"), D::kObjectGroup, _T("基点"), kShown | BS_GROUPBOX, 153, 52, 140, 90},
      {_T("STATIC"), D::kSelectLabel, _T("选择对象(T)"), kShown, 182, 66, 60, 8},
      {_T("BUTTON"), D::kRetain, _T("保留(R):"), kRadio, 160, 84, 80, 10},
      {_T("BUTTON"), D::kConvert, _T("转换为块(C)"), kRadio, 160, 100, 80, 10},
      {_T("BUTTON"), D::kDelete, _T("从图形中删除(D)"), kRadio, 160, 116, 90, 10},
      {_T("STATIC"), D::kPicture, _T(""), kShown, 160, 128, 12, 12},
      {_T("STATIC"), D::kTargetLabel, _T("未选定目标"), kShown, 176, 130, 80, 8},
      {_T("BUTTON"), D::kTargetGroup, _T("目标"), kShown | BS_GROUPBOX, 7, 148, 286, 72},
      {_T("STATIC"), D::kFileLabel, _T("文件名和路径(F):"), kShown, 14, 160, 80, 8},
      {_T("COMBOBOX"), D::kFileList, _T(""), kField | CBS_DROPDOWN, 14, 172, 240, 80},
      {_T("BUTTON"), D::kBrowse, _T("..."), kField, 260, 171, 26, 14},
      {_T("STATIC"), D::kUnitsLabel, _T("插入单位(U):"), kShown, 14, 192, 60, 8},
      {_T("COMBOBOX"), D::kUnitsList, _T(""), kField | CBS_DROPDOWNLIST, 80, 190, 120, 80},
      {_T("BUTTON"), IDOK, _T("确定"), kField | BS_DEFPUSHBUTTON, 186, 228, 50, 14},
      {_T("BUTTON"), IDCANCEL, _T("取消"), kField, 243, 228, 50, 14},
  };
  return t;
}

UiDialogTemplate QuickCommands() {
  using D = CQuickCommandSetDailog;
  UiDialogTemplate t;
  t.id = D::IDD;
  t.caption = _T("命令行快捷命令设置");
  t.style = DS_SETFONT;
  t.face = _T("宋体");
  t.pointSize = 9;
  t.cx = 420;
  t.cy = 240;
  t.items = {
      {_T("BUTTON"), kLabel, _T("分类"), kShown | BS_GROUPBOX, 7, 7, 90, 200},
      {_T("STATIC"), D::kCategoryFrame, _T(""), 0, 12, 18, 80, 184},
      {_T("BUTTON"), kLabel, _T("命令列表"), kShown | BS_GROUPBOX, 102, 7, 200, 200},
      {_T("STATIC"), D::kCommandFrame, _T(""), 0, 107, 18, 190, 184},
      {_T("BUTTON"), kLabel, _T("快捷命令"), kShown | BS_GROUPBOX, 307, 7, 106, 160},
      {_T("STATIC"), D::kAliasFrame, _T(""), 0, 312, 18, 96, 120},
      {_T("BUTTON"), D::kAdd, _T("增加(&A)"), kField, 312, 144, 45, 14},
      {_T("BUTTON"), D::kDelete, _T("删除(&D)"), kField, 362, 144, 45, 14},
      {_T("BUTTON"), D::kExport, _T("导出设置文件(&E)"), kField, 7, 216, 80, 14},
      {_T("BUTTON"), D::kImport, _T("导入设置文件(&I)"), kField, 92, 216, 80, 14},
      {_T("BUTTON"), D::kRestore, _T("恢复默认设置(&R)"), kField, 177, 216, 80, 14},
      {_T("BUTTON"), IDOK, _T("确定(&O)"), kField | BS_DEFPUSHBUTTON, 307, 216, 50, 14},
      {_T("BUTTON"), IDCANCEL, _T("取消(&C)"), kField, 363, 216, 50, 14},
  };
  return t;
}

}  // namespace

HINSTANCE CadToolsResources() {
  static const HINSTANCE own = reinterpret_cast<HINSTANCE>(
      WinModuleFromAddress(reinterpret_cast<const void*>(&CadToolsResources)));
  return own;
}

void RegisterCadToolsTemplates() {
  static const bool registered = [] {
    UiRegisterDialogTemplate(CadToolsResources(), WriteBlock());
    UiRegisterDialogTemplate(CadToolsResources(), QuickCommands());
    UiRegisterDialogTemplate(CadToolsResources(), CCompareDialog::Template());
    UiRegisterDialogTemplate(CadToolsResources(), CKvAboutDialog::Template());
    RegisterCutTemplates();
    return true;
  }();
  (void)registered;
}

}  // namespace cadtools
