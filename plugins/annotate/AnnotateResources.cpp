/*
 * Describes the plug-in's dialogs in code and registers them under the module that contains this
 * code. Both dialog constructors call the registration, so a template is known before its window
 * is created, whichever dialog comes first.
 */
#include "plugins/annotate/AnnotateResources.h"

#include "platform/ui/CButton.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CEdit.h"
#include "plugins/annotate/AnnoSelectScale.h"
#include "plugins/annotate/CLayerToolDialog.h"

namespace annotate {
namespace {

constexpr DWORD kShown = WS_VISIBLE;
constexpr DWORD kField = WS_VISIBLE | WS_TABSTOP;

// Lays out the calibration dialog in dialog units with a margin of 7: the cancel button ends at
// 143 + 50 = 193, as does the field at 7 + 186, in a width of 200.
UiDialogTemplate SelectScale() {
  using D = AnnoSelectScale;
  UiDialogTemplate t;
  t.id = D::IDD;
  t.caption = _T("输入实际尺寸");
  t.style = DS_SETFONT;
  t.face = _T("宋体");
  t.pointSize = 9;
  t.cx = 200;
  t.cy = 70;
  t.items = {
      {_T("STATIC"), D::kHint, _T("输入两点间的真实尺寸以设置比例"), kShown, 7, 7, 186, 10},
      {_T("EDIT"), D::kEdit, _T(""), kField | WS_BORDER | ES_AUTOHSCROLL, 7, 22, 186, 12},
      {_T("BUTTON"), D::kAccept, _T("确定"), kField | BS_DEFPUSHBUTTON, 86, 48, 50, 14},
      {_T("BUTTON"), D::kCancel, _T("取消"), kField, 143, 48, 50, 14},
  };
  return t;
}

}  // namespace

HINSTANCE AnnotateResources() {
  // Any address inside the module identifies it; this function's own will do.
  static const HINSTANCE own = reinterpret_cast<HINSTANCE>(
      WinModuleFromAddress(reinterpret_cast<const void*>(&AnnotateResources)));
  return own;
}

void RegisterAnnotateTemplates() {
  // The initialiser of a local static runs once, even with several threads calling.
  static const bool registered = [] {
    UiRegisterDialogTemplate(AnnotateResources(), SelectScale());
    UiRegisterDialogTemplate(AnnotateResources(), CLayerToolDialog::Template());
    UiAddBitmapResource(AnnotateResources(), CLayerToolDialog::kImagesBitmap,
                        CLayerToolDialog::Images());
    return true;
  }();
  (void)registered;
}

}  // namespace annotate
