#include "drawcore/ui/KvDrawSetTemplates.h"

#include "drawcore/core/CKvDrawLocalResource.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CStatic.h"

namespace {

constexpr DWORD kShown = WS_VISIBLE;
constexpr DWORD kField = WS_VISIBLE | WS_TABSTOP;
constexpr DWORD kCheck = kField | BS_AUTOCHECKBOX;

UiDialogTemplate Template(UINT id, const TCHAR* caption, DWORD style, short cx, short cy) {
  UiDialogTemplate t;
  t.id = id;
  t.caption = caption;
  t.style = style;
  t.cx = cx;
  t.cy = cy;
  return t;
}

// The first seven modes in the left column, the other six in the right one, each check box
// leaving room on its left for the mode's picture, which the page paints.
UiDialogTemplate ObjectSnap() {
  UiDialogTemplate t = Template(IDD_SMODE_SET_PROPPAGE, _T("对象捕捉"), WS_CHILD, 260, 170);
  t.items.push_back(
      {_T("BUTTON"), IDC_OS_ENABLE_CHECK, _T("启用对象捕捉(&O)"), kCheck, 8, 6, 120, 10});
  t.items.push_back({_T("BUTTON"), IDC_OSMODESET_STATIC, _T("对象捕捉模式"), kShown | BS_GROUPBOX,
                     6, 20, 248, 146});
  const struct {
    UINT id;
    const TCHAR* text;
  } modes[] = {{IDC_OS_END_CHECK, _T("端点(&E)")},    {IDC_OS_MID_CHECK, _T("中点(&M)")},
               {IDC_OS_CEN_CHECK, _T("圆心(&C)")},    {IDC_OS_NODE_CHECK, _T("节点(&D)")},
               {IDC_OS_QUAD_CHECK, _T("象限点(&Q)")}, {IDC_OS_INT_CHECK, _T("交点(&I)")},
               {IDC_OS_EXT_CHECK, _T("延伸(&X)")},    {IDC_OS_INS_CHECK, _T("插入点(&S)")},
               {IDC_OS_PERP_CHECK, _T("垂足(&P)")},   {IDC_OS_TAN_CHECK, _T("切点(&N)")},
               {IDC_OS_NEA_CHECK, _T("最近点(&R)")},  {IDC_OS_APP_CHECK, _T("外观交点(&A)")},
               {IDC_OS_PAR_CHECK, _T("平行(&L)")}};
  for (int i = 0; i < 13; ++i) {
    const bool left = i < 7;
    const short row = static_cast<short>(left ? i : i - 7);
    t.items.push_back({_T("BUTTON"), modes[i].id, modes[i].text, kCheck,
                       static_cast<short>(left ? 30 : 150), static_cast<short>(34 + row * 16), 90,
                       10});
  }
  t.items.push_back({_T("BUTTON"), IDC_OS_SELALL_BUTTON, _T("全部选择"), kField, 190, 130, 56, 14});
  t.items.push_back({_T("BUTTON"), IDC_OS_DELALL_BUTTON, _T("全部取消"), kField, 190, 148, 56, 14});
  return t;
}

// The increment angle's combo box is made by the page beside its label.
UiDialogTemplate PolarTracking() {
  UiDialogTemplate t = Template(IDD_POLOARTRACE_DIALOG, _T("极轴追踪"), WS_CHILD, 260, 170);
  t.items = {
      {_T("BUTTON"), IDC_POLOARTACE_CHECK, _T("启用极轴追踪(&P)"), kCheck, 8, 6, 120, 10},
      {_T("BUTTON"), IDC_POLOARTRACE_STATIC, _T("极轴角设置"), kShown | BS_GROUPBOX, 6, 20, 130,
       60},
      {_T("STATIC"), IDC_POLOARTRACE_ANG_STATIC, _T("增量角(&I):"), kShown, 14, 36, 100, 10},
  };
  return t;
}

UiDialogTemplate GridAndSnap() {
  UiDialogTemplate t = Template(IDD_GRID_DIALOG, _T("栅格和捕捉"), WS_CHILD, 260, 170);
  t.items = {
      {_T("BUTTON"), IDC_GRID_CHECK, _T("启用栅格捕捉(&S)"), kCheck, 8, 6, 120, 10},
      {_T("BUTTON"), IDC_GRID_SPACE_STATIC, _T("捕捉间距"), kShown | BS_GROUPBOX, 6, 20, 150, 60},
      {_T("STATIC"), IDC_GRID_SPACEX_STATIC, _T("捕捉X轴间距(&P)："), kShown, 14, 36, 70, 10},
      {_T("EDIT"), IDC_GRID_SPACEX_EDIT, _T("10"), kField, 86, 34, 60, 12},
      {_T("STATIC"), IDC_GRID_SPACEY_STATIC, _T("捕捉Y轴间距(&C)："), kShown, 14, 56, 70, 10},
      {_T("EDIT"), IDC_GRID_SPACEY_EDIT, _T("10"), kField, 86, 54, 60, 12},
  };
  return t;
}

// Smaller than the sheet: the dialog grows to hold it when it opens.
UiDialogTemplate DraftingSettings() {
  UiDialogTemplate t = Template(IDD_DRAWSET_DIALOG, _T("草图设置"), 0, 200, 120);
  t.items = {
      {_T("BUTTON"), IDOK, _T("确定"), kField | BS_DEFPUSHBUTTON, 90, 100, 50, 14},
      {_T("BUTTON"), IDCANCEL, _T("取消"), kField, 146, 100, 50, 14},
  };
  return t;
}

// Entered once when the library loads, as a module's resource section is.
const bool s_registered = (KvDrawSetTemplates::Register(), true);

}  // namespace

void KvDrawSetTemplates::Register() {
  HINSTANCE own = CKvDrawLocalResource::ControlResources();
  for (const UiDialogTemplate& t :
       {ObjectSnap(), PolarTracking(), GridAndSnap(), DraftingSettings()})
    UiRegisterDialogTemplate(own, t);
}
