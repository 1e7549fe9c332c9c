#include "platform/ui/CDialog.h"

#include <map>
#include <mutex>
#include <utility>

#include "platform/ui/CWinApp.h"
#include "platform/win/Debug.h"

namespace {

std::mutex& TemplateLock() {
  static std::mutex lock;
  return lock;
}

std::map<std::pair<HINSTANCE, UINT>, UiDialogTemplate>& Templates() {
  static std::map<std::pair<HINSTANCE, UINT>, UiDialogTemplate> templates;
  return templates;
}

HINSTANCE s_resourceHandle = nullptr;
UiDialogScript* s_script = nullptr;

}  // namespace

void UiRegisterDialogTemplate(HINSTANCE module, UINT id, const CString& caption, DWORD style) {
  std::lock_guard<std::mutex> lock(TemplateLock());
  Templates()[{module, id}] = UiDialogTemplate{id, caption, style};
}

const UiDialogTemplate* UiFindDialogTemplate(HINSTANCE module, UINT id) {
  std::lock_guard<std::mutex> lock(TemplateLock());
  auto it = Templates().find({module, id});
  if (it == Templates().end()) it = Templates().find({nullptr, id});
  return it == Templates().end() ? nullptr : &it->second;
}

void UiResetDialogTemplates() {
  std::lock_guard<std::mutex> lock(TemplateLock());
  Templates().clear();
}

HINSTANCE AfxGetResourceHandle() { return s_resourceHandle; }
void AfxSetResourceHandle(HINSTANCE module) { s_resourceHandle = module; }

CDialog::CDialog(UINT templateId, CWnd* parent) : m_nIDHelp(templateId), m_pParentWnd(parent) {}

HWND CDialog::PreModal() {
  if (m_pParentWnd != nullptr) return m_pParentWnd->GetSafeHwnd();
  CWnd* main = AfxGetMainWnd();
  return main ? main->GetSafeHwnd() : nullptr;
}

BOOL CDialog::CreateDlgIndirect(const UiDialogTemplate& dialogTemplate, CWnd* parent) {
  RECT rect{0, 0, 320, 200};
  if (!CreateEx(0, nullptr, dialogTemplate.caption.GetString(), WS_POPUP | dialogTemplate.style,
                rect, parent, dialogTemplate.id))
    return FALSE;
  SendMessage(WM_INITDIALOG);
  OnInitDialog();
  return TRUE;
}

BOOL CDialog::Create(UINT templateId, CWnd* parent) {
  const UiDialogTemplate* found = UiFindDialogTemplate(AfxGetResourceHandle(), templateId);
  if (found == nullptr) return FALSE;
  m_nIDHelp = templateId;
  m_pParentWnd = parent;
  const UiDialogTemplate copy = *found;
  if (!CreateDlgIndirect(copy, parent)) return FALSE;
  if (copy.style & WS_VISIBLE) ShowWindow(SW_SHOW);
  return TRUE;
}

INT_PTR CDialog::DoModal() {
  const UiDialogTemplate* found = UiFindDialogTemplate(AfxGetResourceHandle(), m_nIDHelp);
  if (found == nullptr) return -1;
  const UiDialogTemplate copy = *found;
  HWND parent = PreModal();
  const bool disableParent = parent != nullptr && ::IsWindowEnabled(parent);
  if (disableParent) ::EnableWindow(parent, FALSE);
  m_nModalResult = -1;
  try {
    CWnd* parentObject = CWnd::FromHandlePermanent(parent);
    if (CreateDlgIndirect(copy, parentObject)) RunModalLoop(MLF_SHOWONIDLE);
  } catch (...) {
    m_nModalResult = -1;
  }
  if (disableParent) ::EnableWindow(parent, TRUE);
  DestroyWindow();
  PostModal();
  return m_nModalResult;
}

BOOL CDialog::OnInitDialog() { return TRUE; }
void CDialog::OnOK() { EndDialog(IDOK); }
void CDialog::OnCancel() { EndDialog(IDCANCEL); }

void CDialog::EndModalLoop(int result) {
  m_nModalResult = result;
  m_nFlags &= ~kContinueModal;
}

void CDialog::EndDialog(int result) {
  EndModalLoop(result);
  if (m_hWnd != nullptr) ShowWindow(SW_HIDE);
}

int CDialog::RunModalLoop(DWORD flags) {
  m_nFlags |= kContinueModal;
  if ((flags & MLF_SHOWONIDLE) && m_hWnd != nullptr) {
    ShowWindow(SW_SHOWNORMAL);
    SetActiveWindow();
  }
  while (ContinueModal()) {
    UiDialogScript* script = UiDialogScript::Current();
    UiDialogScript::Step step;
    if (script != nullptr && script->TakeStep(*this, step)) {
      step(*this);
      continue;
    }
    if (script == nullptr) {
      CString caption;
      GetWindowText(caption);
      OutputDebugStringW(
          (CStringW(L"dialog cancelled, nobody to answer it: ") + CStringW(caption)).GetString());
    }
    EndDialog(IDCANCEL);
  }
  return m_nModalResult;
}

UiDialogScript::UiDialogScript() : m_previous(s_script) { s_script = this; }

UiDialogScript::~UiDialogScript() {
  if (s_script == this) s_script = m_previous;
}

UiDialogScript& UiDialogScript::Then(Step step) {
  m_steps.push_back(std::move(step));
  return *this;
}

UiDialogScript& UiDialogScript::End(int result) {
  return Then([result](CDialog& dialog) { dialog.EndDialog(result); });
}

size_t UiDialogScript::Unexpected() const {
  size_t n = 0;
  for (const Shown& s : m_shown) n += s.scripted ? 0 : 1;
  return n;
}

UiDialogScript* UiDialogScript::Current() { return s_script; }

bool UiDialogScript::TakeStep(CDialog& dialog, Step& step) {
  Shown shown;
  dialog.GetWindowText(shown.caption);
  shown.templateId = dialog.GetTemplateId();
  shown.scripted = m_next < m_steps.size();
  m_shown.push_back(shown);
  if (!shown.scripted) return false;
  step = std::move(m_steps[m_next++]);
  return true;
}
