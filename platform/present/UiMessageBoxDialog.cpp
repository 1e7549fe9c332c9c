/*
 * Asks a question in a modal dialog built on the spot. Ask lays out a template from the text and
 * the box type, registers it, runs the dialog and returns the id of the button that ended it. The
 * type also stays in the dialog, so the key and command handlers work from the same button list as
 * the layout.
 */
#include "platform/present/UiMessageBoxDialog.h"

#include <string>
#include <vector>

#include "platform/ui/CButton.h"
#include "platform/win/CodePage.h"
#include "platform/win/MessageBox.h"

namespace {

// The template id the boxes use; registered anew for each box.
constexpr UINT kBoxTemplate = 0x7F0B;

// The ids in the order they appear from left to right; an unknown type gets a lone OK.
std::vector<int> Buttons(UINT type) {
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
      return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE:
      return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL:
      return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO:
      return {IDYES, IDNO};
    case MB_RETRYCANCEL:
      return {IDRETRY, IDCANCEL};
    case MB_CANCELTRYCONTINUE:
      return {IDCANCEL, IDTRYAGAIN, IDCONTINUE};
    default:
      return {IDOK};
  }
}

const wchar_t* ButtonText(int id) {
  switch (id) {
    case IDCANCEL:
      return L"Cancel";
    case IDABORT:
      return L"Abort";
    case IDRETRY:
      return L"Retry";
    case IDIGNORE:
      return L"Ignore";
    case IDYES:
      return L"Yes";
    case IDNO:
      return L"No";
    case IDTRYAGAIN:
      return L"Try Again";
    case IDCONTINUE:
      return L"Continue";
    default:
      return L"OK";
  }
}

CString Wide(const std::string& utf8) { return CString(WinMultiByteToWide(utf8, CP_UTF8).c_str()); }

}  // namespace

UiMessageBoxDialog::UiMessageBoxDialog(UINT type, CWnd* owner)
    : CDialog(kBoxTemplate, owner), m_type(type) {}

bool UiMessageBoxDialog::HasButton(int id) const {
  for (int b : Buttons(m_type))
    if (b == id) return true;
  return false;
}

BOOL UiMessageBoxDialog::OnInitDialog() {
  CenterWindow();
  // The keys go to the box from the start: its default button holds the focus.
  if (CWnd* button = GetDlgItem(WinDefaultButton(m_type))) button->SetFocus();
  return CDialog::OnInitDialog();
}

BOOL UiMessageBoxDialog::PreTranslateMessage(MSG* msg) {
  if (msg != nullptr && msg->message == WM_KEYDOWN &&
      (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE)) {
    int id = WinDefaultButton(m_type);
    if (msg->wParam == VK_ESCAPE) {
      // Esc on a box with neither Cancel nor a lone OK, such as MB_YESNO, leaves id at 0: the key
      // is swallowed and the box stays open.
      const bool onlyOk = Buttons(m_type).size() == 1;
      id = HasButton(IDCANCEL) ? IDCANCEL : (onlyOk ? IDOK : 0);
    }
    if (id != 0) EndDialog(id);
    return TRUE;
  }
  return CDialog::PreTranslateMessage(msg);
}

// Only ids of buttons on this box may end it, since the id becomes the answer.
BOOL UiMessageBoxDialog::OnCommand(WPARAM wParam, LPARAM) {
  const int id = LOWORD(wParam);
  if (!HasButton(id)) return FALSE;
  EndDialog(id);
  return TRUE;
}

int UiMessageBoxDialog::Ask(HWND owner, const std::string& text, const std::string& caption,
                            UINT type) {
  UiInputSource* source = UiGetThreadInputSource();
  if (source == nullptr || !source->IsInteractive()) return 0;
  // In dialog units: the text above, the buttons in a row at the bottom right.
  const std::vector<int> buttons = Buttons(type);
  UiDialogTemplate t;
  t.id = kBoxTemplate;
  t.caption = Wide(caption);
  t.cx = 240;
  t.cy = 90;
  t.items.push_back(UiDialogItem{_T("STATIC"), 0xFFFF, Wide(text), WS_VISIBLE, 10, 10, 220, 46});
  // Each button is 50 wide with a gap of 6, so a step is 56. Three buttons start at 240 - 10 - 168
  // = 62, then 118 and 174, and the last ends at 224.
  short x = static_cast<short>(t.cx - 10 - 56 * static_cast<short>(buttons.size()));
  for (int id : buttons) {
    const DWORD style =
        (id == WinDefaultButton(type) ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) | WS_VISIBLE | WS_TABSTOP;
    t.items.push_back(UiDialogItem{_T("BUTTON"), static_cast<UINT>(id), CString(ButtonText(id)),
                                   style, x, 66, 50, 14});
    x = static_cast<short>(x + 56);
  }
  // Must come before DoModal, because the dialog knows its template only by id.
  UiRegisterDialogTemplate(nullptr, t);
  UiMessageBoxDialog box(type, CWnd::FromHandlePermanent(owner));
  const INT_PTR answer = box.DoModal();
  // A result of 0 or less names no button. It becomes the default button, as 0 from Ask would mean
  // that nobody could be asked.
  return answer > 0 ? static_cast<int>(answer) : WinDefaultButton(type);
}
