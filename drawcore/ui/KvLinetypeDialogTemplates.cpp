/*
 * Builds the templates of two linetype dialogs in code and registers them under the control
 * library's module handle, once during static initialisation and again whenever Register is
 * called. Each builder starts from a common 300 by 200 frame, sets its own items and then appends
 * the shared OK and Cancel buttons.
 */
#include "drawcore/ui/KvLinetypeDialogTemplates.h"

#include "drawcore/core/CKvDrawLocalResource.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CStatic.h"

namespace {

constexpr DWORD kShown = WS_VISIBLE;
constexpr DWORD kField = WS_VISIBLE | WS_TABSTOP;
constexpr DWORD kReadOnly = 0x0800;

UiDialogTemplate Template(UINT id, const TCHAR* caption) {
  UiDialogTemplate t;
  t.id = id;
  t.caption = caption;
  t.cx = 300;
  t.cy = 200;
  return t;
}

// Has to run after the items are assigned, because that assignment replaces the whole list and
// would drop both buttons.
void AddOkCancel(UiDialogTemplate& t) {
  t.items.push_back({_T("BUTTON"), IDOK, _T("确定"), kField | BS_DEFPUSHBUTTON, 180, 180, 50, 14});
  t.items.push_back({_T("BUTTON"), IDCANCEL, _T("取消"), kField, 240, 180, 50, 14});
}

UiDialogTemplate LineSelect() {
  UiDialogTemplate t = Template(IDD_LINESELECT_DIALOG, _T("线型选择"));
  t.items = {
      {_T("STATIC"), IDC_LS_ADY_STATIC, _T("已加载的线型"), kShown, 8, 6, 100, 10},
      {_T("STATIC"), IDC_LINETYPE_LIST_FRAME, _T(""), SS_BLACKFRAME, 8, 18, 284, 156},
      {_T("BUTTON"), IDC_LOAD_FROMFILE_BUTTON, _T("加载(&L)..."), kField, 8, 180, 60, 14},
  };
  AddOkCancel(t);
  return t;
}

UiDialogTemplate LoadLinetype() {
  UiDialogTemplate t = Template(IDD_LOAD_LINETYPE_DIALOG, _T("线型加载或重载"));
  // Button id 1012 also occurs in the selection dialog; ids need to be unique only within one
  // dialog.
  t.items = {
      {_T("BUTTON"), IDC_OPENLINEFILE_BUTTON, _T("文件(&F)..."), kField, 8, 6, 60, 14},
      {_T("EDIT"), IDC_LINEFILE_PATH, _T(""), kShown | kReadOnly, 74, 7, 218, 12},
      {_T("STATIC"), IDC_LLUSE_STATIC, _T("可用线型"), kShown, 8, 26, 100, 10},
      {_T("STATIC"), IDC_LINETYPE_LIST_FRAME, _T(""), SS_BLACKFRAME, 8, 38, 284, 136},
      {_T("BUTTON"), IDC_RELOADALL_BUTTON, _T("重新加载所有线型"), kField, 8, 180, 80, 14},
  };
  AddOkCancel(t);
  return t;
}

// The comma expression runs Register for its effect; true merely gives the constant a value.
const bool s_registered = (KvLinetypeDialogTemplates::Register(), true);

}  // namespace

void KvLinetypeDialogTemplates::Register() {
  HINSTANCE own = CKvDrawLocalResource::ControlResources();
  UiRegisterDialogTemplate(own, LineSelect());
  UiRegisterDialogTemplate(own, LoadLinetype());
}
