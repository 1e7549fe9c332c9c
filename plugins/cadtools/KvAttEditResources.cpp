#include "plugins/cadtools/KvAttEditResources.h"

#include "platform/ui/CButton.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CEdit.h"
#include "plugins/cadtools/CKvProOpDialog.h"
#include "plugins/cadtools/CKvPropertyDialog.h"
#include "plugins/cadtools/CKvTextOptionDialog.h"
#include "plugins/cadtools/CadToolsResources.h"

namespace cadtools {
namespace {

constexpr DWORD kShown = WS_VISIBLE;
constexpr DWORD kField = WS_VISIBLE | WS_TABSTOP;
constexpr DWORD kEdit = kField | WS_BORDER | ES_AUTOHSCROLL;
constexpr UINT kLabel = 0xFFFF;

UiDialogTemplate Base(UINT id, const TCHAR* caption, short cx, short cy) {
  UiDialogTemplate t;
  t.id = id;
  t.caption = caption;
  t.style = DS_SETFONT;
  t.face = _T("宋体");
  t.pointSize = 9;
  t.cx = cx;
  t.cy = cy;
  return t;
}

UiDialogTemplate Window() {
  using D = CKvProOpDialog;
  UiDialogTemplate t = Base(D::IDD, _T("增强属性编辑器"), 320, 230);
  t.items = {
      {_T("STATIC"), D::kBlockName, _T("块名："), kShown, 7, 7, 300, 10},
      {_T("STATIC"), D::kFrame, _T(""), 0, 7, 20, 306, 180},
      {_T("BUTTON"), D::kApply, _T("应用"), kField | WS_DISABLED, 150, 208, 50, 14},
      {_T("BUTTON"), IDOK, _T("确定"), kField | BS_DEFPUSHBUTTON, 206, 208, 50, 14},
      {_T("BUTTON"), IDCANCEL, _T("取消"), kField, 262, 208, 50, 14},
  };
  return t;
}

UiDialogTemplate AttributePage() {
  using D = CKvPropertyDialog;
  UiDialogTemplate t = Base(D::IDD, _T("属性"), 300, 160);
  t.items = {
      {_T("STATIC"), D::kListFrame, _T(""), 0, 7, 7, 286, 120},
      {_T("STATIC"), kLabel, _T("值(V)："), kShown, 7, 136, 40, 8},
      {_T("EDIT"), D::kValue, _T(""), kEdit, 50, 134, 243, 12},
  };
  return t;
}

UiDialogTemplate TextPage() {
  using D = CKvTextOptionDialog;
  UiDialogTemplate t = Base(D::IDD, _T("文字选项"), 300, 160);
  t.items = {
      {_T("STATIC"), kLabel, _T("文字样式(S)："), kShown, 7, 9, 60, 8},
      {_T("STATIC"), D::kStyleFrame, _T(""), 0, 70, 7, 120, 12},
      {_T("STATIC"), kLabel, _T("高度(E)："), kShown, 7, 29, 60, 8},
      {_T("EDIT"), D::kHeight, _T(""), kEdit | WS_DISABLED, 70, 27, 70, 12},
      {_T("STATIC"), kLabel, _T("宽度因子(W)："), kShown, 150, 29, 60, 8},
      {_T("EDIT"), D::kWidth, _T(""), kEdit | WS_DISABLED, 213, 27, 70, 12},
      {_T("STATIC"), kLabel, _T("旋转(R)："), kShown, 7, 49, 60, 8},
      {_T("EDIT"), D::kRotation, _T(""), kEdit | WS_DISABLED, 70, 47, 70, 12},
      {_T("STATIC"), kLabel, _T("倾斜因子(O)："), kShown, 150, 49, 60, 8},
      {_T("EDIT"), D::kOblique, _T(""), kEdit | WS_DISABLED, 213, 47, 70, 12},
      {_T("STATIC"), kLabel, _T("颜色(C)："), kShown, 7, 69, 60, 8},
      {_T("STATIC"), D::kColorFrame, _T(""), 0, 70, 67, 120, 12},
  };
  return t;
}

}  // namespace

void RegisterAttEditTemplates() {
  UiRegisterDialogTemplate(CadToolsResources(), Window());
  UiRegisterDialogTemplate(CadToolsResources(), AttributePage());
  UiRegisterDialogTemplate(CadToolsResources(), TextPage());
}

}  // namespace cadtools
