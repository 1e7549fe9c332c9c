/*
 * Describes the two text dialogs as data and registers them, with the toggle pictures, under this
 * module's handle. A static initialiser does this when the library loads, before any dialog can be
 * asked for, and Register can be called again to repeat it.
 */
#include "plugins/propedit/PropEditDialogTemplates.h"

#include "platform/ui/CButton.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CEdit.h"
#include "platform/win/Module.h"
#include "plugins/propedit/MTextToggleBitmaps.h"

namespace KvPropEdit {
namespace {

constexpr DWORD kShown = WS_VISIBLE;
// Controls that take the keyboard are also tab stops; labels and frames use kShown, so Tab passes
// them by.
constexpr DWORD kField = WS_VISIBLE | WS_TABSTOP;

UiDialogTemplate TextProperty() {
  UiDialogTemplate t;
  t.id = IDD_TEXTPROPERTY_DIALOG;
  t.caption = _T("文字编辑");
  t.style = DS_SETFONT;
  t.face = _T("MS Shell Dlg");
  t.pointSize = 8;
  t.cx = 316;
  t.cy = 90;
  // The edit field stands first and so comes first in the tab order, ahead of the two buttons.
  t.items = {
      {_T("EDIT"), IDC_TEXTPROPERTY_EDIT, _T(""),
       kField | WS_BORDER | ES_AUTOHSCROLL | ES_NOHIDESEL, 26, 34, 273, 14},
      {_T("BUTTON"), IDOK, _T("确定"), kField | BS_DEFPUSHBUTTON, 205, 69, 50, 14},
      {_T("BUTTON"), IDCANCEL, _T("取消"), kField, 259, 69, 50, 14},
      {_T("BUTTON"), 0xFFFF, _T("文字内容"), kShown | BS_GROUPBOX, 7, 6, 302, 56},
      {_T("STATIC"), 0xFFFF, _T("输入新文字内容："), kShown, 15, 20, 81, 8},
  };
  return t;
}

UiDialogTemplate MText() {
  UiDialogTemplate t;
  t.id = IDD_MTEXT_DIALOG;
  t.caption = _T("多行文本编辑");
  t.style = DS_SETFONT;
  t.face = _T("宋体");
  t.pointSize = 9;
  t.cx = 463;
  t.cy = 226;
  // The marks have style 0, without WS_VISIBLE, so they only hold a rectangle. Their ids are
  // shifted by 0x100: the style list's mark is 2001 + 256 = 2257, which leaves 2001 free for the
  // real control. The editor's frame is hidden too but has an id of its own.
  t.items = {
      {_T("STATIC"), IDC_MTEXT_STYLE + kListPlaceOffset, _T(""), 0, 7, 7, 88, 186},
      {_T("STATIC"), IDC_MTEXT_FONT + kListPlaceOffset, _T(""), 0, 100, 7, 109, 186},
      {_T("STATIC"), IDC_MTEXT_HEIGHT + kListPlaceOffset, _T(""), 0, 214, 7, 59, 169},
      {_T("STATIC"), IDC_MTEXT_BOLD + kListPlaceOffset, _T(""), 0, 276, 7, 16, 14},
      {_T("STATIC"), IDC_MTEXT_ITALIC + kListPlaceOffset, _T(""), 0, 293, 7, 16, 14},
      {_T("STATIC"), IDC_MTEXT_UNDERLINE + kListPlaceOffset, _T(""), 0, 310, 7, 16, 14},
      {_T("STATIC"), IDC_MTEXT_COLOR + kListPlaceOffset, _T(""), 0, 333, 7, 93, 181},
      {_T("BUTTON"), 0xFFFF, _T(""), kShown | BS_GROUPBOX, 7, 22, 449, 12},
      {_T("BUTTON"), IDC_MTEXT_EDITOR_PLACE, _T(""), BS_GROUPBOX, 7, 39, 449, 160},
      {_T("BUTTON"), IDOK, _T("确定"), kField | BS_DEFPUSHBUTTON, 344, 205, 50, 14},
      {_T("BUTTON"), IDCANCEL, _T("取消"), kField, 406, 205, 50, 14},
  };
  return t;
}

// The comma expression runs Register for its effect and yields true just to give the constant a
// value.
const bool s_registered = (PropEditDialogTemplates::Register(), true);

}  // namespace

HINSTANCE PropEditDialogTemplates::Resources() {
  // Looks the module up by the address of a function inside it. Being a local static, the handle
  // is ready even when Register runs during static initialisation.
  static const HINSTANCE own = reinterpret_cast<HINSTANCE>(
      WinModuleFromAddress(reinterpret_cast<const void*>(&PropEditDialogTemplates::Resources)));
  return own;
}

void PropEditDialogTemplates::Register() {
  for (const UiDialogTemplate& t : {TextProperty(), MText()})
    UiRegisterDialogTemplate(Resources(), t);
  MTextToggleBitmaps::Register(Resources());
}

}  // namespace KvPropEdit
