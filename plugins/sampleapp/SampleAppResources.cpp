#include "plugins/sampleapp/SampleAppResources.h"

#include "cadapi/editor/QyApDocManager.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CEdit.h"
#include "plugins/sampleapp/CInBhDialog.h"

namespace sampleapp {
namespace {

// The frame of a modal box: a caption with the system menu and a modal border.
constexpr DWORD kCaption = 0x00C00000u;
constexpr DWORD kSystemMenu = 0x00080000u;
constexpr DWORD kModalFrame = 0x00000080u;
constexpr DWORD kShown = WS_VISIBLE;
constexpr DWORD kField = WS_VISIBLE | WS_TABSTOP;

UiDialogTemplate NumberDialog() {
  using D = CInBhDialog;
  UiDialogTemplate t;
  t.id = D::IDD;
  t.caption = _T("Dialog");
  t.style = WS_POPUP | kCaption | kSystemMenu | kModalFrame | DS_SETFONT;
  t.face = _T("MS Shell Dlg");
  t.pointSize = 8;
  t.cx = 316;
  t.cy = 52;
  t.items = {
      {_T("BUTTON"), IDOK, _T("确定"), kField | BS_DEFPUSHBUTTON, 205, 31, 50, 14},
      {_T("BUTTON"), IDCANCEL, _T("取消"), kField, 259, 31, 50, 14},
      {_T("STATIC"), static_cast<UINT>(-1), _T("输入编号:"), kShown, 7, 7, 48, 8},
      {_T("EDIT"), D::kNumberEdit, _T(""), kField | WS_BORDER | ES_AUTOHSCROLL, 75, 7, 234, 14},
  };
  return t;
}

}  // namespace

HINSTANCE SampleAppResources() {
  static const HINSTANCE own = reinterpret_cast<HINSTANCE>(
      WinModuleFromAddress(reinterpret_cast<const void*>(&SampleAppResources)));
  return own;
}

void RegisterSampleAppTemplates() {
  static const bool registered = [] {
    UiRegisterDialogTemplate(SampleAppResources(), NumberDialog());
    return true;
  }();
  (void)registered;
}

ResourceScope::ResourceScope() : m_manager(Kv::qyDocManager()) {
  if (m_manager != nullptr) m_manager->pushResourceHandle(SampleAppResources());
}

ResourceScope::~ResourceScope() {
  if (m_manager != nullptr) m_manager->popResourceHandle();
}

}  // namespace sampleapp
