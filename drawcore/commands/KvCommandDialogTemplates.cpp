#include "drawcore/commands/KvCommandDialogTemplates.h"

#include "drawcore/commands/KvDrawLoadDwgStatusDialog.h"
#include "drawcore/core/CKvDrawLocalResource.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CFileDialog.h"
#include "platform/ui/CScrollBar.h"
#include "platform/ui/CStatic.h"

namespace {

constexpr DWORD kShown = WS_VISIBLE;
constexpr DWORD kField = WS_VISIBLE | WS_TABSTOP;
// The edit style of a password field.
constexpr DWORD kPassword = 0x0020;
constexpr DWORD kReadOnly = 0x0800;

UiDialogTemplate Template(UINT id, const TCHAR* caption, short cx, short cy) {
  UiDialogTemplate t;
  t.id = id;
  t.caption = caption;
  t.cx = cx;
  t.cy = cy;
  return t;
}

void AddOkCancel(UiDialogTemplate& t, short y) {
  t.items.push_back({_T("BUTTON"), IDOK, _T("确定"), kField | BS_DEFPUSHBUTTON, 60, y, 50, 14});
  t.items.push_back({_T("BUTTON"), IDCANCEL, _T("取消"), kField, 120, y, 50, 14});
}

UiDialogTemplate DrawText() {
  UiDialogTemplate t = Template(IDD_DRAWTEXT_DIALOG, _T("输入文字参数"), 220, 100);
  t.items = {
      {_T("BUTTON"), IDC_DRAWTEXT_STATIC, _T("输入文字相关参数"), kShown | BS_GROUPBOX, 5, 5, 210,
       70},
      {_T("STATIC"), IDC_DRAWTEST_CONTENT_STATIC, _T("文字内容:"), kShown, 12, 20, 60, 10},
      {_T("EDIT"), IDC_DRAWTEXT_CONTENT, _T(""), kField, 80, 18, 120, 12},
      {_T("STATIC"), IDC_DRAWTEXT_ROTANG_STATIC, _T("文字的旋转角度:"), kShown, 12, 45, 66, 10},
      {_T("EDIT"), IDC_DRAWTEXT_ROTANG, _T(""), kField, 80, 43, 100, 12},
      {_T("STATIC"), IDC_DRAWTEXT_D_STATIC, _T("度"), kShown, 185, 45, 15, 10},
  };
  AddOkCancel(t, 80);
  return t;
}

UiDialogTemplate Password() {
  UiDialogTemplate t = Template(IDD_GETPASSWORD_DIALOG, _T("输入KVG文件密码"), 180, 60);
  t.items = {{_T("STATIC"), 0xFFFF, _T("打开密码："), kShown, 8, 12, 45, 10},
             {_T("EDIT"), IDC_GETPASSWORD_EDIT, _T(""), kField | kPassword, 55, 10, 115, 12}};
  AddOkCancel(t, 38);
  return t;
}

UiDialogTemplate WebFile() {
  UiDialogTemplate t = Template(IDD_GETWEBFILE_DIALOG, _T("输入网上dwg文件地址..."), 260, 150);
  t.items = {
      {_T("BUTTON"), 0xFFFF, _T("输入dwg文件网上地址"), kShown | BS_GROUPBOX, 5, 5, 250, 40},
      {_T("STATIC"), 0xFFFF, _T("dwg的网上地址："), kShown, 12, 20, 60, 10},
      {_T("EDIT"), IDC_WEBFILE_ADDRESS, _T(""), kField, 75, 18, 170, 12},
      {_T("STATIC"), IDC_WEBFILE_HINT_FRAME, _T(""), kShown | SS_BLACKFRAME, 8, 52, 20, 20},
      {_T("STATIC"), 0xFFFF, _T("提示："), kShown, 32, 52, 30, 10},
      {_T("STATIC"), 0xFFFF, _T("DWG的网上地址格式是\"http://\"的网址，如下例子："), kShown, 32, 64,
       220, 10},
      {_T("EDIT"), IDC_WEBFILE_SAMPLE, _T(""), kShown | kReadOnly, 32, 78, 220, 12},
      {_T("BUTTON"), IDC_WEBFILE_USE_SAMPLE, _T("使用例程地址"), kField, 32, 96, 70, 14},
  };
  AddOkCancel(t, 128);
  return t;
}

UiDialogTemplate ObliqueDim() {
  UiDialogTemplate t = Template(IDD_OBLIQUEDIM_DIALOG, _T("输入倾斜角度"), 180, 60);
  t.items = {
      {_T("STATIC"), IDC_QD_ANGEL_STATIC, _T("输入尺寸标注的倾斜角度："), kShown, 8, 12, 100, 10},
      {_T("EDIT"), IDC_QD_ANGEL, _T(""), kField, 110, 10, 60, 12}};
  AddOkCancel(t, 38);
  return t;
}

// A child of the system's file dialog: the preview area beside the system's own controls.
UiDialogTemplate PreviewFile() {
  UiDialogTemplate t = Template(IDD_PREVIEWFILE_DIALOG, _T(""), 300, 120);
  t.style = WS_CHILD;
  t.items = {
      {_T("STATIC"), stc32, _T(""), 0, 0, 0, 180, 120},
      {_T("BUTTON"), 0xFFFF, _T("预览"), kShown | BS_GROUPBOX, 185, 0, 110, 115},
      {_T("STATIC"), IDC_PREVIEW_FRAME, _T(""), SS_BLACKFRAME, 190, 10, 100, 100},
  };
  return t;
}

// Hosts of a drawing control that are never shown.
UiDialogTemplate DrawToDC() {
  return Template(IDD_DRAWTODC_DIALOG, _T("把dwg文件绘制pDC的辅助对话框"), 300, 200);
}

UiDialogTemplate SearchSpace() {
  UiDialogTemplate t = Template(IDD_SEARCHSPACE_DIALOG, _T("Dialog"), 300, 200);
  t.items = {{_T("STATIC"), IDC_SEARCHSPACE_FRAME, _T(""), SS_BLACKFRAME, 5, 5, 290, 190}};
  return t;
}

// A child without title that the scroll bar fills.
UiDialogTemplate VerticalScroll() {
  UiDialogTemplate t = Template(IDD_VERTICALSCROLL_DIALOG, _T(""), 8, 100);
  t.style = WS_CHILD;
  t.items = {
      {_T("SCROLLBAR"), IDC_VERTICAL_SCROLLBAR, _T(""), WS_VISIBLE | SBS_VERT, 0, 0, 8, 100}};
  return t;
}

// The load's dialog: its one button stops the load.
UiDialogTemplate LoadDwgStatus() {
  UiDialogTemplate t = Template(IDD_LOADDWGSTATUS_DIALOG, _T("正在打开图纸..."), 309, 66);
  t.items = {{_T("BUTTON"), IDC_LOADDWGSTATUS_STOP, _T("停止打开"), kField | BS_DEFPUSHBUTTON, 129,
              40, 50, 14}};
  return t;
}

// Entered once when the library loads, as a module's resource section is.
const bool s_registered = (KvCommandDialogTemplates::Register(), true);

}  // namespace

void KvCommandDialogTemplates::Register() {
  HINSTANCE own = CKvDrawLocalResource::ControlResources();
  for (const UiDialogTemplate& t : {DrawText(), Password(), WebFile(), ObliqueDim(), PreviewFile(),
                                    DrawToDC(), SearchSpace(), VerticalScroll(), LoadDwgStatus()})
    UiRegisterDialogTemplate(own, t);
}
