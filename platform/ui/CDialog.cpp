/*
 * Builds dialogs from templates held in memory and runs them modally. A template is looked up by
 * module and id, copied, and turned into a window with its child controls; the modal loop then
 * dispatches messages until EndDialog clears the continue flag. Whenever the queue is empty, the
 * loop takes the next step of the current script, or lets a system answer or a person at an
 * interactive input source reply, and otherwise cancels the dialog. The parent stays disabled
 * during the run, and the window is destroyed only after the loop has ended.
 */
#include "platform/ui/CDialog.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/ui/CButton.h"
#include "platform/ui/CEdit.h"
#include "platform/ui/CScrollBar.h"
#include "platform/ui/CStatic.h"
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

UiDialogScript* s_script = nullptr;
UiSystemDialogAnswer s_systemAnswer = nullptr;

// Whether the window is the dialog or lies inside it.
bool InDialog(HWND window, HWND dialog) {
  // The step limit ends the walk even if the parent chain should form a circle.
  for (size_t steps = 0; window != nullptr && steps < 4096; ++steps) {
    if (window == dialog) return true;
    window = ::GetParent(window);
  }
  return false;
}

// A dialog a person answers takes the keyboard, as the system's dialog manager gives it: to
// its first visible, enabled control with WS_TABSTOP, else to the dialog itself, unless its
// OnInitDialog already put it inside. Otherwise the focus stays in the owner, which the modal
// run disables, and no key reaches the dialog. The focus it had before the dialog was made,
// which OnInitDialog may already have moved into it; null when that is unknown.
HWND TakeFocus(CDialog& dialog, HWND beforeDialog) {
  HWND before = ::GetFocus();
  if (before != nullptr && ::IsWindow(before) && InDialog(before, dialog.GetSafeHwnd()))
    return beforeDialog;
  CWnd* first = &dialog;
  for (CWnd* child : dialog.UiChildren())
    if ((child->GetStyle() & WS_TABSTOP) && child->IsWindowVisible() && child->IsWindowEnabled()) {
      first = child;
      break;
    }
  first->SetFocus();
  return before;
}

// At the end of the run the focus goes back where it was, when it is still in the dialog.
void GiveFocusBack(CDialog& dialog, HWND before) {
  HWND now = ::GetFocus();
  // No focus, or focus on a window that is gone, counts as inside, since hiding the dialog can
  // leave it so. Focus that a handler moved to another live window is left alone.
  const bool inside = now == nullptr || !::IsWindow(now) || InDialog(now, dialog.GetSafeHwnd());
  if (before != nullptr && ::IsWindow(before) && inside) ::SetFocus(before);
}

}  // namespace

void UiRegisterDialogTemplate(HINSTANCE module, UINT id, const CString& caption, DWORD style) {
  UiDialogTemplate dialogTemplate;
  dialogTemplate.id = id;
  dialogTemplate.caption = caption;
  dialogTemplate.style = style;
  UiRegisterDialogTemplate(module, dialogTemplate);
}

void UiRegisterDialogTemplate(HINSTANCE module, const UiDialogTemplate& dialogTemplate) {
  std::lock_guard<std::mutex> lock(TemplateLock());
  // Registering the same module and id again replaces the earlier template in place.
  Templates()[{module, dialogTemplate.id}] = dialogTemplate;
}

const UiDialogTemplate* UiFindDialogTemplate(HINSTANCE module, UINT id) {
  std::lock_guard<std::mutex> lock(TemplateLock());
  auto it = Templates().find({module, id});
  // Templates registered under a null module serve as a fallback for every module.
  if (it == Templates().end()) it = Templates().find({nullptr, id});
  // The pointer leads into the map and the lock is gone on return. A later registration can change
  // the entry and a reset destroys it, so Create and DoModal copy the template before any handler
  // runs.
  return it == Templates().end() ? nullptr : &it->second;
}

void UiResetDialogTemplates() {
  std::lock_guard<std::mutex> lock(TemplateLock());
  Templates().clear();
}

IMPLEMENT_DYNAMIC(CDialog, CWnd)

CDialog::CDialog(UINT templateId, CWnd* parent) : m_nIDHelp(templateId), m_pParentWnd(parent) {}

HWND CDialog::PreModal() {
  // This has to be read before the parent is disabled and the dialog made, as both can move the
  // focus.
  m_focusBeforeModal = ::GetFocus();
  if (m_pParentWnd != nullptr) return m_pParentWnd->GetSafeHwnd();
  CWnd* main = AfxGetMainWnd();
  return main ? main->GetSafeHwnd() : nullptr;
}

BOOL CDialog::CreateDlgIndirect(const UiDialogTemplate& dialogTemplate, CWnd* parent) {
  // A parent object without a window is refused, while a null parent is allowed and gives a dialog
  // without one.
  if (parent != nullptr && parent->m_hWnd == nullptr) return FALSE;
  return CreateDlgIndirect(dialogTemplate, parent ? parent->m_hWnd : HWND{nullptr});
}

namespace {

// Dialog base units: the font's average character width and its height.
CSize BaseUnits(const LOGFONT& font) {
  CFont measureFont;
  measureFont.CreateFontIndirect(&font);
  CDC measure;
  measure.CreateCompatibleDC(nullptr);
  measure.SelectObject(&measureFont);
  const CString letters(_T("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  const CSize size = measure.GetTextExtent(letters.GetString(), letters.GetLength());
  // The 52 letters are averaged with rounding: a width of 364 gives 364 / 26 = 14, then (14 + 1) /
  // 2 = 7. The lower limit of 1 keeps the units from becoming zero.
  return CSize(std::max<int>(1, (size.cx / 26 + 1) / 2), std::max<int>(1, size.cy));
}

RECT DialogUnitsToPixels(const CSize& base, int x, int y, int cx, int cy) {
  // The far edges are scaled from the sum, so neighbours meet. With a base width of 7, an item at
  // 3 of width 5 ends at 8 * 7 / 4 = 14, where an item at 8 begins; scaling the width alone would
  // end it at 13.
  return RECT{x * base.cx / 4, y * base.cy / 8, (x + cx) * base.cx / 4, (y + cy) * base.cy / 8};
}

std::unique_ptr<CWnd> MakeControl(const CString& className) {
  if (className.CompareNoCase(_T("STATIC")) == 0) return std::make_unique<CStatic>();
  if (className.CompareNoCase(_T("BUTTON")) == 0) return std::make_unique<CButton>();
  if (className.CompareNoCase(_T("EDIT")) == 0) return std::make_unique<CEdit>();
  if (className.CompareNoCase(_T("SCROLLBAR")) == 0) return std::make_unique<CScrollBar>();
  // An unknown class name still gets a plain window, so the item keeps its place, text and id.
  return std::make_unique<CWnd>();
}

}  // namespace

SIZE UiDialogTemplateSize(const UiDialogTemplate& t) {
  // This fallback, and the font set up below, must match CreateDlgIndirect, or the size reported
  // here differs from the dialog made.
  if (t.cx <= 0 || t.cy <= 0) return SIZE{320, 200};
  LOGFONT font = UiDefaultLogFont();
  if (t.style & DS_SETFONT) {
    font = LOGFONT{};
    // Points become pixels at 96 dots per inch, with 36 added to round: 8 points give 804 / 72 =
    // 11, so the height is -11.
    font.lfHeight = -static_cast<LONG>((t.pointSize * 96 + 36) / 72);
    font.lfWeight = t.weight;
    const int n = std::min(t.face.GetLength(), LF_FACESIZE - 1);
    for (int i = 0; i < n; ++i) font.lfFaceName[i] = t.face[i];
  }
  const RECT r = DialogUnitsToPixels(BaseUnits(font), 0, 0, t.cx, t.cy);
  return SIZE{r.right, r.bottom};
}

void CDialog::MakeItems(const UiDialogTemplate& dialogTemplate, const LOGFONT& font) {
  if (dialogTemplate.items.empty()) return;
  const CSize base = BaseUnits(font);
  for (const UiDialogItem& item : dialogTemplate.items) {
    std::unique_ptr<CWnd> control = MakeControl(item.className);
    const RECT rect = DialogUnitsToPixels(base, item.x, item.y, item.cx, item.cy);
    // A control that cannot be created is dropped and the others are still made.
    if (!control->CreateEx(0, item.className.GetString(), item.text.GetString(),
                           item.style | WS_CHILD, rect, this, item.id))
      continue;
    // The controls share the dialog's font member, so it must already have been created when this
    // runs.
    if (dialogTemplate.style & DS_SETFONT) control->SetFont(&m_templateFont, FALSE);
    m_items.push_back(std::move(control));
  }
}

BOOL CDialog::DestroyWindow() {
  // The controls go before the dialog's own window. Clearing m_items then deletes the objects, so
  // a pointer to a template control is invalid after this, including after DoModal returns.
  for (auto& item : m_items) item->DestroyWindow();
  m_items.clear();
  return CWnd::DestroyWindow();
}

BOOL CDialog::CreateDlgIndirect(const UiDialogTemplate& dialogTemplate, HWND parent) {
  RECT rect{0, 0, 320, 200};
  LOGFONT font = UiDefaultLogFont();
  if (dialogTemplate.style & DS_SETFONT) {
    font = LOGFONT{};
    font.lfHeight = -static_cast<LONG>((dialogTemplate.pointSize * 96 + 36) / 72);
    font.lfWeight = dialogTemplate.weight;
    const int n = std::min(dialogTemplate.face.GetLength(), LF_FACESIZE - 1);
    for (int i = 0; i < n; ++i) font.lfFaceName[i] = dialogTemplate.face[i];
  }
  const auto& t = dialogTemplate;
  const bool child = (t.style & WS_CHILD) != 0;
  if (t.cx > 0 && t.cy > 0) {
    rect = DialogUnitsToPixels(BaseUnits(font), t.x, t.y, t.cx, t.cy);
    // Template positions are relative to the parent's client area. A popup is placed in screen
    // coordinates and needs the shift; a child window does not.
    if (parent != nullptr && !child) {
      POINT origin{0, 0};
      ::ClientToScreen(parent, &origin);
      rect = RECT{rect.left + origin.x, rect.top + origin.y, rect.right + origin.x,
                  rect.bottom + origin.y};
    }
  }
  const DWORD kind = child ? 0 : WS_POPUP;
  // WS_VISIBLE is held back so that nobody sees the dialog before its controls exist and
  // OnInitDialog has run. Create and RunModalLoop show it afterwards.
  if (!CreateEx(t.exStyle, nullptr, t.caption.GetString(), kind | (t.style & ~WS_VISIBLE), rect,
                parent, t.id))
    return FALSE;
  if (t.style & DS_SETFONT) {
    // The old font is released first because the same object may be created again after an earlier
    // run.
    m_templateFont.DeleteObject();
    m_templateFont.CreateFontIndirect(&font);
    SetFont(&m_templateFont, FALSE);
  }
  MakeItems(t, font);
  SendMessage(WM_INITDIALOG);
  OnInitDialog();
  // A handler may have destroyed the window during initialisation, so the handle is tested again.
  // The result of OnInitDialog is not used.
  return m_hWnd != nullptr;
}

BOOL CDialog::Create(UINT templateId, HWND parent) {
  const UiDialogTemplate* found = UiFindDialogTemplate(AfxGetResourceHandle(), templateId);
  if (found == nullptr) return FALSE;
  m_nIDHelp = templateId;
  m_pParentWnd = CWnd::FromHandlePermanent(parent);
  const UiDialogTemplate copy = *found;
  if (!CreateDlgIndirect(copy, parent)) return FALSE;
  if (copy.style & WS_VISIBLE) ShowWindow(SW_SHOW);
  return TRUE;
}

LRESULT CDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // A command that OnCommand handles stops here and does not reach CWnd.
  if (message == WM_COMMAND && OnCommand(wParam, lParam)) return 0;
  // Closing a dialog is its cancel button, never its destruction under a running loop.
  if (message == WM_CLOSE) {
    SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), 0);
    return 0;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

BOOL CDialog::OnCommand(WPARAM wParam, LPARAM) {
  // Only the id is looked at, so a button, a key and a command sent from code all end in the same
  // handler.
  switch (LOWORD(wParam)) {
    case IDOK:
      OnOK();
      return TRUE;
    case IDCANCEL:
      OnCancel();
      return TRUE;
    default:
      return FALSE;
  }
}

BOOL CDialog::PreTranslateMessage(MSG* msg) {
  if (msg == nullptr || msg->message != WM_KEYDOWN || m_hWnd == nullptr) return FALSE;
  bool ours = false;
  // The message counts as ours when it is for the dialog or for a window below it; others pass
  // untouched.
  for (HWND w = msg->hwnd; w != nullptr && !ours; w = ::GetParent(w)) ours = w == m_hWnd;
  if (!ours) return FALSE;
  switch (msg->wParam) {
    case VK_RETURN:
      SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, 0), 0);
      return TRUE;
    case VK_ESCAPE:
      SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), 0);
      return TRUE;
    case VK_TAB: {
      std::vector<CWnd*> stops;
      for (CWnd* child : UiChildren())
        if ((child->GetStyle() & WS_TABSTOP) && child->IsWindowVisible()) stops.push_back(child);
      // With nowhere to go the Tab key is still consumed.
      if (stops.empty()) return TRUE;
      auto it = std::find(stops.begin(), stops.end(), CWnd::GetFocus());
      // Tab moves in the order of UiChildren and wraps: with stops A, B and C it goes from C to A.
      // When the focus is on none of them it starts at A.
      CWnd* next = (it == stops.end() || it + 1 == stops.end()) ? stops.front() : *(it + 1);
      next->SetFocus();
      return TRUE;
    }
    default:
      return FALSE;
  }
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
  // Without a template this returns before the parent is disabled, so there is nothing to undo.
  if (found == nullptr) return -1;
  const UiDialogTemplate copy = *found;
  HWND parent = PreModal();
  // A parent that was already disabled, as by an outer modal dialog, is left so and not enabled at
  // the end.
  const bool disableParent = parent != nullptr && ::IsWindowEnabled(parent);
  if (disableParent) ::EnableWindow(parent, FALSE);
  m_nModalResult = -1;
  try {
    CWnd* parentObject = CWnd::FromHandlePermanent(parent);
    // The flag is set before the window is made, so an EndDialog call inside OnInitDialog holds:
    // ContinueModal is then false and the loop never starts.
    SetContinueModal();
    if (CreateDlgIndirect(copy, parentObject) && ContinueModal()) RunModalLoop(MLF_SHOWONIDLE);
  } catch (...) {
    // The modal loop is the outermost loop of the dialog's messages: whatever a handler let
    // escape ends the dialog with -1, and the parent is enabled again below, as it would be
    // after any other end.
    m_nModalResult = -1;
  }
  // Clears the flag also when creation failed or an exception ended the run, and keeps the result
  // as it stands.
  EndModalLoop(m_nModalResult);
  // The parent is enabled before the dialog is destroyed; otherwise the system would find it
  // disabled and could activate some other window.
  if (disableParent) ::EnableWindow(parent, TRUE);
  DestroyWindow();
  PostModal();
  return m_nModalResult;
}

BOOL CDialog::OnInitDialog() { return TRUE; }
void CDialog::OnOK() { EndDialog(IDOK); }
void CDialog::OnCancel() { EndDialog(IDCANCEL); }

void CDialog::EndModalLoop(int result) {
  // Only the result and the flag change here. The loop notices at its next test, after the current
  // handler has returned.
  m_nModalResult = result;
  m_nFlags &= ~kContinueModal;
}

void CDialog::EndDialog(int result) {
  EndModalLoop(result);
  // The window is hidden, not destroyed, because the caller may be one of its own handlers.
  // DoModal destroys it once the loop is over.
  if (m_hWnd != nullptr) ShowWindow(SW_HIDE);
}

int CDialog::RunModalLoop(DWORD flags) {
  if ((flags & MLF_SHOWONIDLE) && m_hWnd != nullptr) {
    ShowWindow(SW_SHOWNORMAL);
    SetActiveWindow();
  }
  bool askedSystem = false;
  HWND focusBefore = nullptr;
  while (ContinueModal()) {
    // What has arrived (the input a step made, messages posted by handlers) is handled before
    // the next step, as the dialog's own loop would; nothing is waited for.
    MSG msg{};
    while (ContinueModal() && ::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) {
        ::PostQuitMessage(static_cast<int>(msg.wParam));
        // WM_QUIT is posted again before the dialog ends, so that the loop outside this one also
        // sees it and stops.
        EndDialog(IDCANCEL);
        break;
      }
      if (!UiPreTranslateMessage(&msg)) ::DispatchMessage(&msg);
    }
    if (!ContinueModal()) break;
    UiDialogScript* script = UiDialogScript::Current();
    // A person answers when nothing is scripted: wait for their input as the dialog's own loop
    // would. A pump that ends (the last window gone) cancels the dialog.
    UiInputSource* source = UiGetThreadInputSource();
    if (script == nullptr && source != nullptr && source->IsInteractive()) {
      // The system answer is asked at most once in a run, and the focus is taken only if it
      // declines.
      if (!askedSystem) {
        askedSystem = true;
        if (s_systemAnswer != nullptr && s_systemAnswer(*this)) continue;
        focusBefore = TakeFocus(*this, std::exchange(m_focusBeforeModal, nullptr));
      }
      // GetMessage gives 0 for WM_QUIT and -1 for an error. Both end the dialog, but only a quit
      // is passed on.
      if (::GetMessage(&msg, nullptr, 0, 0) <= 0) {
        if (msg.message == WM_QUIT) ::PostQuitMessage(static_cast<int>(msg.wParam));
        EndDialog(IDCANCEL);
        break;
      }
      if (!UiPreTranslateMessage(&msg)) ::DispatchMessage(&msg);
      continue;
    }
    UiDialogScript::Step step;
    if (script != nullptr && script->TakeStep(*this, step)) {
      // One step runs per pass, so the messages it causes are handled before the next step is
      // taken.
      step(*this);
      continue;
    }
    if (script == nullptr) {
      CString caption;
      GetWindowText(caption);
      OutputDebugStringW(
          (CStringW(L"dialog cancelled, nobody to answer it: ") + CStringW(caption)).GetString());
    }
    // The run ends here directly instead of through OnCancel, which a derived dialog could
    // override to stay open and so keep the loop turning.
    EndDialog(IDCANCEL);
  }
  // In a scripted run focusBefore is still null, so the focus is not moved.
  GiveFocusBack(*this, focusBefore);
  return m_nModalResult;
}

UiSystemDialogAnswer UiSetSystemDialogAnswer(UiSystemDialogAnswer answer) {
  // The previous answer is returned so that the caller can put it back later.
  return std::exchange(s_systemAnswer, answer);
}

// Scripts nest: the newest one is current and remembers the one before. They must be destroyed in
// the reverse order, as objects in nested scopes are.
UiDialogScript::UiDialogScript() : m_previous(s_script) { s_script = this; }

UiDialogScript::~UiDialogScript() {
  if (s_script == this) s_script = m_previous;
}

UiDialogScript& UiDialogScript::Then(Step step) {
  m_steps.push_back(std::move(step));
  return *this;
}

UiDialogScript& UiDialogScript::End(int result) {
  // Ending is itself a step, so it waits its turn behind the steps added before it.
  return Then([result](CDialog& dialog) { dialog.EndDialog(result); });
}

size_t UiDialogScript::Unexpected() const {
  size_t n = 0;
  // Counts the times a dialog asked for a step when none was left.
  for (const Shown& s : m_shown) n += s.scripted ? 0 : 1;
  return n;
}

UiDialogScript* UiDialogScript::Current() { return s_script; }

bool UiDialogScript::TakeStep(CDialog& dialog, Step& step) {
  Shown shown;
  dialog.GetWindowText(shown.caption);
  shown.templateId = dialog.GetTemplateId();
  shown.scripted = m_next < m_steps.size();
  // Each request is recorded, including one that finds no step, so a dialog that takes three steps
  // appears three times.
  m_shown.push_back(shown);
  if (!shown.scripted) return false;
  // The step is moved out and the position advanced before it runs, so it runs once, and a dialog
  // opened from within it goes on with the following step.
  step = std::move(m_steps[m_next++]);
  return true;
}

INT_PTR CDialog::DoModalIndirect(const UiDialogTemplate& dialogTemplate) {
  HWND parent = PreModal();
  const bool disableParent = parent != nullptr && ::IsWindowEnabled(parent);
  if (disableParent) ::EnableWindow(parent, FALSE);
  m_nModalResult = -1;
  // As in DoModal, the flag must precede creation so that OnInitDialog can end the dialog. The
  // template is used without a copy and must stay unchanged while the window is made.
  SetContinueModal();
  if (CreateDlgIndirect(dialogTemplate, CWnd::FromHandlePermanent(parent)) && ContinueModal())
    RunModalLoop(MLF_SHOWONIDLE);
  EndModalLoop(m_nModalResult);
  if (disableParent) ::EnableWindow(parent, TRUE);
  DestroyWindow();
  PostModal();
  return m_nModalResult;
}
