#include "drawcore/commands/CCmdChildDlg.h"

#include <algorithm>

#include "cadapi/editor/KvDocArx.h"
#include "drawcore/commands/CCmdWindowSplitterWnd.h"
#include "drawcore/commands/KvResourcesManager.h"
#include "drawcore/core/KvDrawData.h"
#include "kernel/core/KvSystemEventManager.h"
#include "kernel/desktop/KvLanguage.h"
#include "platform/ui/CEdit.h"
#include "platform/ui/CMenu.h"
#include "platform/ui/Clipboard.h"

namespace {

// The margin around the boxes.
constexpr int kMargin = 2;
// The system's vertical scroll bar width.
constexpr int kVScrollWidth = 17;
constexpr int kScrollBarWidth = 17;
constexpr int kDefaultPromptWidth = 40;

COLORREF SystemColor(int which) {
  switch (which) {
    case 0:
      return RGB(160, 160, 160);  // button shadow
    case 1:
      return RGB(105, 105, 105);  // 3D dark shadow
    case 2:
      return RGB(255, 255, 255);  // button highlight
    default:
      return RGB(240, 240, 240);  // button face
  }
}

RECT ClientOf(const CWnd& window) {
  RECT r{0, 0, 0, 0};
  window.GetClientRect(&r);
  return r;
}

}  // namespace

void CCmdChildDlg::RegisterTemplate() {
  static const bool registered = [] {
    UiDialogTemplate t;
    t.id = kTemplateId;
    t.style = WS_CHILD | DS_SETFONT;
    t.pointSize = 10;
    t.weight = 400;
    t.face = _T("宋体");
    UiRegisterDialogTemplate(nullptr, t);
    return true;
  }();
  (void)registered;
}

CCmdChildDlg::CCmdChildDlg(KvDocArx* document, CWnd* parent)
    : CDialog(kTemplateId, parent),
      m_history(this, document),
      m_prompt(this, document),
      m_input(this, document),
      m_document(document) {
  if (parent != nullptr) m_splitter = std::make_unique<CCmdWindowSplitterWnd>(this, parent, 4, 1);
}

CCmdChildDlg::~CCmdChildDlg() {
  Detach();
  if (m_splitter) m_splitter->DestroyWindow();
  DestroyWindow();
}

ICmdChildDlgHost* CCmdChildDlg::Host() const {
  return dynamic_cast<ICmdChildDlgHost*>(GetParentWnd());
}

void CCmdChildDlg::Attach(CCmdFace* face) {
  Detach();
  m_face = face;
  if (m_face) m_face->AddObserver(this);
}

void CCmdChildDlg::Detach() {
  if (m_face) m_face->RemoveObserver(this);
  m_face = nullptr;
}

BOOL CCmdChildDlg::Create(UINT templateId, CWnd* parent) {
  RegisterTemplate();
  if (!CDialog::Create(templateId, parent)) return FALSE;
  if (m_splitter) {
    // The control's own splitter cursor, from the resources loaded at start-up.
    const KvResourcesManager* resources = KvDrawData::Get().resourcesManager;
    HCURSOR cursor = resources != nullptr ? resources->CommandLineSplitterCursor() : nullptr;
    m_splitter->SetCursorHandle(cursor);
    WNDCLASS windowClass{};
    windowClass.hCursor = cursor;
    windowClass.lpszClassName = CCmdWindowSplitterWnd::kClassName;
    if (!GetClassInfo(nullptr, CCmdWindowSplitterWnd::kClassName, nullptr))
      AfxRegisterClass(&windowClass);
    m_splitter->CreateEx(0, CCmdWindowSplitterWnd::kClassName, _T("KvSplitter"),
                         WS_CHILD | WS_VISIBLE, RECT{0, 0, 0, 0}, parent, 0);
  }
  return TRUE;
}

void CCmdChildDlg::CreateBoxes() {
  // The template's controls; OnSize places them.
  const RECT none{0, 0, 10, 10};
  m_history.Create(WS_VISIBLE | ES_MULTILINE | ES_WANTRETURN | ES_AUTOHSCROLL | WS_VSCROLL, none,
                   this, kHistoryId);
  m_prompt.Create(WS_VISIBLE | ES_WANTRETURN, none, this, kPromptId);
  m_input.Create(WS_VISIBLE | ES_WANTRETURN, none, this, kInputId);
  m_scrollBar.CreateEx(0, _T("SCROLLBAR"), nullptr, WS_CHILD | WS_VISIBLE, none, this,
                       kScrollBarId);
  m_cancelButton.CreateEx(0, _T("BUTTON"), _T("Button1"), WS_CHILD, none, this, IDCANCEL);
  RECT prompt{kMargin, kMargin, kMargin + kDefaultPromptWidth, kMargin + 20};
  m_prompt.MoveWindow(prompt.left, prompt.top, prompt.right - prompt.left,
                      prompt.bottom - prompt.top, FALSE);
  m_scrollBar.MoveWindow(0, 0, kScrollBarWidth, 20, FALSE);
}

BOOL CCmdChildDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  CreateBoxes();
  m_prompt.SetShowBoldCaret(0);
  const DWORD mask = static_cast<DWORD>(m_input.SendMessage(EM_GETEVENTMASK));
  m_input.SendMessage(EM_SETEVENTMASK, 0, static_cast<LPARAM>(mask | ENM_CHANGE));
  CHARFORMAT2 format{};
  m_prompt.SendMessage(EM_GETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&format));
  LOGFONT description{};
  description.lfHeight = format.yHeight / 15;
  description.lfWeight = (format.dwEffects & CFE_BOLD) ? 700 : 400;
  description.lfItalic = (format.dwEffects & CFE_ITALIC) ? 1 : 0;
  description.lfUnderline = (format.dwEffects & CFE_UNDERLINE) ? 1 : 0;
  description.lfStrikeOut = (format.dwEffects & CFE_STRIKEOUT) ? 1 : 0;
  description.lfCharSet = format.bCharSet;
  description.lfPitchAndFamily = format.bPitchAndFamily;
  for (int i = 0; i < LF_FACESIZE - 1 && format.szFaceName[i]; ++i)
    description.lfFaceName[i] = format.szFaceName[i];
  m_font.DeleteObject();
  m_font.CreateFontIndirect(&description);
  m_prompt.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(&m_font), TRUE);
  OnSize();
  if (m_face != nullptr)
    m_face->AcutPrintf(_T("\n%s:"),
                       Kv::GetLanguageString("ID_COMLINE_COMTIP", L"\n命令").GetString());
  return TRUE;
}

void CCmdChildDlg::MoveChildWindows(const RECT& rect) {
  RECT rest = rect;
  if (m_splitter && m_splitter->GetSafeHwnd() != nullptr) {
    const int thickness = m_splitter->Thickness();
    const int width = (rect.right - rect.left) / 2 * 2;
    m_splitter->MoveWindow(rect.left, rect.top, width, thickness, TRUE);
    rest.top += thickness;
  }
  if (m_hWnd != nullptr)
    MoveWindow(rest.left, rest.top, rest.right - rest.left,
               std::max<LONG>(0, rest.bottom - rest.top), TRUE);
}

void CCmdChildDlg::ShowHistory(const CString& output) {
  const int historyLength = output.ReverseFind(_T('\n')) + 1;
  if (historyLength < m_historyShown || m_history.GetWindowTextLength() != m_historyShown) {
    // The output was cleared (or the box changed): show it again whole.
    m_historyText = output.Left(historyLength);
    m_history.SetWindowText(m_historyText);
    m_historyShown = historyLength;
    return;
  }
  if (historyLength == m_historyShown) return;
  const CString added = output.Mid(m_historyShown, historyLength - m_historyShown);
  m_history.SetSel(m_historyShown, m_historyShown);
  m_history.ReplaceSel(added.GetString());
  m_historyShown = historyLength;
}

void CCmdChildDlg::PlacePrompt(const CString& prompt) {
  CSize extent{0, 0};
  if (CDC* dc = m_prompt.GetDC()) {
    CFont* old = dc->SelectObject(&m_font);
    extent = dc->GetTextExtent(prompt.GetString(), prompt.GetLength());
    dc->SelectObject(old);
    m_prompt.ReleaseDC(dc);
  }
  RECT promptRect, inputRect;
  m_prompt.GetWindowRect(&promptRect);
  m_input.GetWindowRect(&inputRect);
  POINT promptAt{promptRect.left, promptRect.top};
  POINT inputAt{inputRect.left, inputRect.top};
  ScreenToClient(&promptAt);
  ScreenToClient(&inputAt);
  const int promptHeight = promptRect.bottom - promptRect.top;
  m_prompt.MoveWindow(promptAt.x, promptAt.y, extent.cx, promptHeight, TRUE);
  const int inputLeft = promptAt.x + extent.cx;
  const int inputRight = inputAt.x + (inputRect.right - inputRect.left);
  m_input.MoveWindow(inputLeft, inputAt.y, std::max(0, inputRight - inputLeft),
                     inputRect.bottom - inputRect.top, TRUE);
  if (m_prompt.GetWindowText() != prompt) m_prompt.SetWindowText(prompt);
}

void CCmdChildDlg::Update(CCmdFace* face) {
  if (KvSystemEventManager::IsSystemDestroying() || face == nullptr) return;
  if (m_document != nullptr && m_document->IsFastExit()) return;
  if (m_hWnd == nullptr || m_input.GetSafeHwnd() == nullptr) return;
  m_inputText = face->GetCmdText();
  ShowHistory(face->GetOutput());
  if (m_input.GetWindowText() != m_inputText) m_input.SetWindowText(m_inputText);
  m_input.SetSel(m_inputText.GetLength(), m_inputText.GetLength());
  PlacePrompt(face->GetCmdTip());
  m_history.SendMessage(EM_SCROLL, SB_BOTTOM);
}

void CCmdChildDlg::OnInputChanged() {
  m_inputText = m_input.GetWindowText();
  // Setting the face's text tells every view of it, this one included, which then finds
  // nothing to change.
  if (m_face != nullptr) m_face->SetCmdText(m_inputText);
}

BOOL CCmdChildDlg::IsValidWindow() {
  return m_input.GetSafeHwnd() != nullptr && m_input.IsWindowVisible() && IsWindowVisible();
}

BOOL CCmdChildDlg::SendKeyboardMsg(const MSG& msg) {
  if (!IsValidWindow()) return FALSE;
  m_input.SetFocus();
  return m_input.PostMessage(msg.message, msg.wParam, msg.lParam);
}

void CCmdChildDlg::RequestPopup(CBoldCaretEdit* box, POINT screen) {
  m_popupBox = box;
  m_popupPoint = screen;
  SetTimer(kPopupTimer, 10, nullptr);
}

void CCmdChildDlg::OnTimer(UINT_PTR id) {
  if (id != kPopupTimer) return;
  KillTimer(kPopupTimer);
  CBoldCaretEdit* box = m_popupBox;
  if (box == nullptr) return;
  m_popupBox = nullptr;
  if (box->GetSafeHwnd() == nullptr) return;
  LONG start = 0, end = 0;
  box->GetSel(start, end);
  const UINT selection = start == end ? MF_GRAYED : 0;
  const UINT paste = IsClipboardFormatAvailable(CF_TEXT) ? 0 : MF_GRAYED;
  CMenu menu;
  menu.CreatePopupMenu();
  menu.AppendMenu(MF_STRING | selection, kPopupCopy, L"复制(&C)");
  menu.AppendMenu(MF_STRING | selection, kPopupCut, L"剪切(&T)");
  menu.AppendMenu(MF_STRING | paste, kPopupPaste, L"粘贴(&P)");
  const UINT chosen = static_cast<UINT>(menu.TrackPopupMenuEx(
      TPM_RETURNCMD | TPM_NONOTIFY, m_popupPoint.x, m_popupPoint.y, GetSafeHwnd()));
  switch (chosen) {
    case kPopupCopy:
      box->SendMessage(WM_COPY);
      break;
    case kPopupCut:
      box->SendMessage(WM_CUT);
      Invalidate();
      break;
    case kPopupPaste:
      box->SendMessage(WM_PASTE);
      Invalidate();
      break;
    default:
      break;
  }
}

void CCmdChildDlg::OnSize() {
  if (m_history.GetSafeHwnd() == nullptr) return;
  const RECT client = ClientOf(*this);
  const RECT prompt = ClientOf(m_prompt);
  const RECT scroll = ClientOf(m_scrollBar);
  const int W = client.right, H = client.bottom;
  const int pw = prompt.right, ph = std::max<int>(prompt.bottom, 1), sw = scroll.right;
  const int y = H - kMargin - ph;
  const int scrollX = W - kMargin - kVScrollWidth - sw;
  m_scrollBar.MoveWindow(scrollX, y, sw, ph, FALSE);
  m_input.MoveWindow(kMargin + pw, y, std::max(0, scrollX - (kMargin + pw)), ph, FALSE);
  m_history.MoveWindow(kMargin, kMargin, std::max(0, W - 2 * kMargin), std::max(0, y - kMargin - 2),
                       FALSE);
  m_prompt.MoveWindow(kMargin, y, pw, ph, FALSE);
  Invalidate();
}

void CCmdChildDlg::OnPaint() {
  CPaintDC dc(this);
  const RECT client = ClientOf(*this);
  const RECT scroll = ClientOf(m_scrollBar);
  const int W = client.right, H = client.bottom;
  const int ph = ClientOf(m_prompt).bottom;
  const int y = H - kMargin - ph;
  const int scrollX = W - kMargin - kVScrollWidth - scroll.right;
  dc.FillSolidRect(0, 0, W, 1, SystemColor(0));
  dc.FillSolidRect(0, 1, W, 1, SystemColor(1));
  dc.FillSolidRect(0, 0, 1, H, SystemColor(0));
  dc.FillSolidRect(1, 0, 1, H, SystemColor(1));
  dc.FillSolidRect(0, H - 1, scrollX, 1, SystemColor(2));
  dc.FillSolidRect(0, H - 2, scrollX, 1, SystemColor(3));
  dc.FillSolidRect(W - 1, 0, 1, y, SystemColor(2));
  dc.FillSolidRect(W - 2, 0, 1, y, SystemColor(2));
  dc.FillSolidRect(kMargin, y - 2, W - 2 * kMargin, 1, SystemColor(0));
  dc.FillSolidRect(kMargin, y - 1, std::max(0, scrollX - kMargin), 1, SystemColor(2));
  dc.FillSolidRect(scrollX, y - 1, scroll.right, 1, SystemColor(3));
  dc.FillSolidRect(scrollX - 1, y, 1, ph, SystemColor(2));
}

BOOL CCmdChildDlg::PreTranslateMessage(MSG* msg) {
  if (msg != nullptr && (msg->message == WM_KEYDOWN || msg->message == WM_KEYUP) &&
      (msg->wParam == VK_ESCAPE || msg->wParam == VK_RETURN))
    return TRUE;
  return CDialog::PreTranslateMessage(msg);
}

LRESULT CCmdChildDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case kEditQuery:
      return 1;
    case WM_SIZE: {
      const LRESULT result = CDialog::WindowProc(message, wParam, lParam);
      OnSize();
      return result;
    }
    case WM_PAINT:
      OnPaint();
      return CDialog::WindowProc(message, wParam, lParam);
    case WM_TIMER:
      OnTimer(static_cast<UINT_PTR>(wParam));
      return 0;
    case WM_COMMAND:
      if (LOWORD(wParam) == kInputId && HIWORD(wParam) == EN_CHANGE) {
        OnInputChanged();
        return 0;
      }
      return CDialog::WindowProc(message, wParam, lParam);
    default:
      return CDialog::WindowProc(message, wParam, lParam);
  }
}
