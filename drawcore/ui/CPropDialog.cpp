/*
 * Hosts a property palette and passes its own size on to the property editors. Create registers
 * the template and makes the window, and WindowProc turns each WM_SIZE into a call of OnSize. That
 * call reaches the editors only after SetControl and SetAttached have been used.
 */
#include "drawcore/ui/CPropDialog.h"

#include "drawcore/core/CKvDrawLocalResource.h"
#include "drawcore/core/CPropManagerReactorControl.h"
#include "drawcore/core/IKvObjectProperty.h"
#include "drawcore/core/KvDrawData.h"
#include "drawcore/core/KvDrawPanelKeys.h"

IMPLEMENT_DYNAMIC(CPropDialog, CDialog)

namespace {
constexpr DWORD kSysMenu = 0x00080000u;
constexpr DWORD kFixedSys = 0x0008u;
}  // namespace

CPropDialog::CPropDialog() : CDialog(kTemplateId, nullptr) {}

void CPropDialog::RegisterTemplate() {
  // The initializer of a function's static variable runs once, so repeated calls do not register
  // the template again.
  static const bool registered = [] {
    UiDialogTemplate t;
    t.id = kTemplateId;
    t.style = WS_CHILD | kSysMenu | DS_SETFONT | kFixedSys;
    t.cx = 316;
    t.cy = 185;
    t.pointSize = 8;
    t.face = _T("MS Shell Dlg");
    UiRegisterDialogTemplate(CKvDrawLocalResource::ControlResources(), t);
    return true;
  }();
  (void)registered;
}

BOOL CPropDialog::Create(CWnd* parent) {
  // The template must be registered first, since CDialog::Create refers to it only by its id.
  RegisterTemplate();
  CKvDrawLocalResource local;
  return CDialog::Create(kTemplateId, parent);
}

void CPropDialog::OnSize(int cx, int cy) {
  // Size messages that arrive before a palette is in the dialog end here.
  if (GetSafeHwnd() == nullptr || m_control == nullptr || !m_attached) return;
  KvDrawData& data = KvDrawData::Get();
  if (!data.propertyEditWindow || data.propertyEditReactors == nullptr) return;
  const RECT rect{0, 0, cx, cy};
  COcxDlg* control = m_control;
  // The editors are asked in turn until one returns a nonzero value, which marks the resize as
  // handled.
  data.propertyEditReactors->OfferUntil([&rect, control](IKvObjectProperty* reactor) {
    return reactor->MovePropertyEditWindow(rect, control) != 0;
  });
}

BOOL CPropDialog::PreTranslateMessage(MSG* msg) {
  return KvDrawPanelKeys::PreTranslateMessage(*this, msg);
}

LRESULT CPropDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SIZE) {
    // The base class handles the message first, so the editors are called after its own
    // processing.
    const LRESULT result = CDialog::WindowProc(message, wParam, lParam);
    OnSize(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    return result;
  }
  return CDialog::WindowProc(message, wParam, lParam);
}
