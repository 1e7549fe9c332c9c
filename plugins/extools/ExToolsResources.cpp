/*
 * Builds the plug-in's three dialog templates in code and files them under the module's own
 * handle, the same handle that ResourceScope makes current. Each template carries the IDD and
 * control ids of its dialog class, so template and class have to agree on them. Code that shows
 * one of these dialogs holds a ResourceScope while it does.
 */
#include "plugins/extools/ExToolsResources.h"

#include "cadapi/editor/QyApDocManager.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CEdit.h"
#include "plugins/extools/CInPasswordDialog.h"
#include "plugins/extools/CInScaleDialog.h"
#include "plugins/extools/CInTextDialog.h"

namespace extools {
namespace {

constexpr DWORD kShown = WS_VISIBLE;
// Adds the tab stop for buttons and edit fields; labels and the group box use kShown and are
// passed over by the Tab key.
constexpr DWORD kField = WS_VISIBLE | WS_TABSTOP;

UiDialogTemplate InText() {
  using D = CInTextDialog;
  UiDialogTemplate t;
  t.id = D::IDD;
  t.caption = _T("输入批注文字");
  // DS_SETFONT is what makes the face and point size below count.
  t.style = DS_SETFONT;
  t.face = _T("MS Shell Dlg");
  t.pointSize = 8;
  t.cx = 316;
  t.cy = 74;
  t.items = {
      {_T("BUTTON"), IDOK, _T("确定"), kField | BS_DEFPUSHBUTTON, 199, 53, 50, 14},
      {_T("BUTTON"), IDCANCEL, _T("取消"), kField, 259, 53, 50, 14},
      {_T("BUTTON"), D::kGroup, _T("批注内容"), kShown | BS_GROUPBOX, 7, 7, 291, 40},
      {_T("STATIC"), D::kLabel, _T("输入批注文字："), kShown, 17, 23, 72, 8},
      {_T("EDIT"), D::kEdit, _T(""), kField | WS_BORDER | ES_AUTOHSCROLL, 92, 20, 195, 14},
  };
  return t;
}

// The small value dialogs: a label and one edit field above OK and Cancel.
UiDialogTemplate ValueTemplate(UINT id, const TCHAR* caption, short height) {
  // Only id, caption and height differ between the value dialogs; the items stay empty for the
  // caller to fill.
  UiDialogTemplate t;
  t.id = id;
  t.caption = caption;
  t.style = DS_SETFONT;
  t.face = _T("MS Shell Dlg");
  t.pointSize = 8;
  t.cx = 221;
  t.cy = height;
  return t;
}

UiDialogTemplate InScale() {
  using D = CInScaleDialog;
  UiDialogTemplate t = ValueTemplate(D::IDD, _T("输入缩放比例"), 52);
  t.items = {
      {_T("BUTTON"), IDOK, _T("确定"), kField | BS_DEFPUSHBUTTON, 102, 31, 50, 14},
      {_T("BUTTON"), IDCANCEL, _T("取消"), kField, 164, 31, 50, 14},
      {_T("STATIC"), static_cast<UINT>(-1), _T("输入图章缩放比例:"), kShown, 7, 12, 76, 8},
      {_T("EDIT"), D::kEdit, _T(""), kField | ES_AUTOHSCROLL, 83, 10, 131, 14},
  };
  return t;
}

UiDialogTemplate InPassword() {
  using D = CInPasswordDialog;
  UiDialogTemplate t = ValueTemplate(D::IDD, _T("输入密码"), 53);
  // The label's id of -1 marks a control that is not addressed by id; ES_PASSWORD masks what is
  // typed.
  t.items = {
      {_T("BUTTON"), IDOK, _T("确定"), kField | BS_DEFPUSHBUTTON, 99, 32, 50, 14},
      {_T("BUTTON"), IDCANCEL, _T("取消"), kField, 164, 32, 50, 14},
      {_T("STATIC"), static_cast<UINT>(-1), _T("输入图章密码:"), kShown, 7, 12, 76, 8},
      {_T("EDIT"), D::kEdit, _T(""), kField | ES_PASSWORD | ES_AUTOHSCROLL, 83, 10, 131, 14},
  };
  return t;
}

}  // namespace

HINSTANCE ExToolsResources() {
  // The function's own address identifies the module it lies in; the lookup runs once and its
  // result is kept.
  static const HINSTANCE own = reinterpret_cast<HINSTANCE>(
      WinModuleFromAddress(reinterpret_cast<const void*>(&ExToolsResources)));
  return own;
}

void RegisterExToolsTemplates() {
  // The static's initializer runs on the first call only, which keeps later calls from registering
  // again.
  static const bool registered = [] {
    UiRegisterDialogTemplate(ExToolsResources(), InText());
    UiRegisterDialogTemplate(ExToolsResources(), InScale());
    UiRegisterDialogTemplate(ExToolsResources(), InPassword());
    return true;
  }();
  (void)registered;
}

// The manager is remembered so that push and pop reach the same one; when it is null, both do
// nothing.
ResourceScope::ResourceScope() : m_manager(Kv::qyDocManager()) {
  if (m_manager != nullptr) m_manager->pushResourceHandle(ExToolsResources());
}

ResourceScope::~ResourceScope() {
  if (m_manager != nullptr) m_manager->popResourceHandle();
}

}  // namespace extools
