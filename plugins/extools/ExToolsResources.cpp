#include "plugins/extools/ExToolsResources.h"

#include "cadapi/editor/QyApDocManager.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CEdit.h"
#include "plugins/extools/CInTextDialog.h"

namespace extools {
namespace {

constexpr DWORD kShown = WS_VISIBLE;
constexpr DWORD kField = WS_VISIBLE | WS_TABSTOP;

UiDialogTemplate InText() {
  using D = CInTextDialog;
  UiDialogTemplate t;
  t.id = D::IDD;
  t.caption = _T("输入批注文字");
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

}  // namespace

HINSTANCE ExToolsResources() {
  static const HINSTANCE own = reinterpret_cast<HINSTANCE>(
      WinModuleFromAddress(reinterpret_cast<const void*>(&ExToolsResources)));
  return own;
}

void RegisterExToolsTemplates() {
  static const bool registered = [] {
    UiRegisterDialogTemplate(ExToolsResources(), InText());
    return true;
  }();
  (void)registered;
}

ResourceScope::ResourceScope() : m_manager(Kv::qyDocManager()) {
  if (m_manager != nullptr) m_manager->pushResourceHandle(ExToolsResources());
}

ResourceScope::~ResourceScope() {
  if (m_manager != nullptr) m_manager->popResourceHandle();
}

}  // namespace extools
