/*
 * Creates and paints small popup windows that show a short text at a given point: a plain tip and
 * a field that can be edited. The dialog layer creates them from a template built in code, the
 * window layer adds font, colours, clamping and buffered painting, and the two concrete windows
 * supply drawContent and setTextAndPosition. createWindow comes first, because it sets the font
 * and colours that dialog initialisation and painting use. In the field, m_editing decides who
 * gets the mouse and the Esc key, and UpdateCapture applies it.
 */
#include "cadapi/editor/KvDynamicWindow.h"

#include <algorithm>

#include "cadapi/editor/KvDynamicInput.h"
#include "kernel/desktop/KvMessageCycle.h"
#include "platform/ui/SystemParameters.h"
#include "platform/win/Module.h"

namespace {

// Extended styles tool window and window edge; popup, disabled, set-font; 5 x 5 dialog units;
// 9 points, weight 400.
UiDialogTemplate MakeTemplate() {
  UiDialogTemplate t;
  t.id = KvDynamicDialog::kTemplateId;
  t.exStyle = 0x180;
  t.style = WS_POPUP | WS_DISABLED | DS_SETFONT;
  t.cx = t.cy = 5;
  t.pointSize = 9;
  t.weight = 400;
  t.face = CString(L"宋体");
  return t;
}

// The status-bar font of the last window creation that could read the system's metrics.
struct StatusFontCache {
  bool valid = false;
  LOGFONT font{};
};
StatusFontCache& Cache() {
  static StatusFontCache cache;
  return cache;
}

// The range starts just past WM_MOUSEMOVE (512), so plain moves do not end an edit. It also takes
// in button releases and double clicks.
bool IsMouseButtonOrWheel(UINT message) { return message >= 513 && message <= 526; }

bool IsKeyDown(const MSG* msg, int key) {
  return msg->message == WM_KEYDOWN && static_cast<int>(msg->wParam) == key;
}

}  // namespace

// ---------------------------------------------------------------- KvDynamicDialog

IMPLEMENT_DYNAMIC(KvDynamicDialog, CDialog)

KvDynamicDialog::~KvDynamicDialog() = default;

HINSTANCE KvDynamicDialog::ResourceModule() {
  static HINSTANCE module = [] {
    // The address of a function in this library leads to the module that holds it, which need not
    // be the program's main module.
    HINSTANCE found = WinModuleFromAddress(reinterpret_cast<const void*>(&MakeTemplate));
    static int fallback;  // a library found in no module still keys its resources by something
    return found ? found : static_cast<HINSTANCE>(&fallback);
  }();
  return module;
}

BOOL KvDynamicDialog::CreateFromLibrary(HWND parent) {
  static const bool registered = [] {
    UiRegisterDialogTemplate(ResourceModule(), MakeTemplate());
    return true;
  }();
  (void)registered;
  const HINSTANCE saved = AfxGetResourceHandle();
  // Create looks the template up under the current resource handle, so that is switched for this
  // one call and put back even when Create fails, since other dialogs depend on it.
  AfxSetResourceHandle(ResourceModule());
  const BOOL created = Create(kTemplateId, parent);
  AfxSetResourceHandle(saved);
  return created;
}

BOOL KvDynamicDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  return TRUE;
}

BOOL KvDynamicDialog::PreTranslateMessage(MSG* msg) {
  // FALSE lets both keys go on to normal dispatch. The standard dialog handling would take them as
  // Cancel and OK and end the dialog.
  if (msg && (IsKeyDown(msg, VK_ESCAPE) || IsKeyDown(msg, VK_RETURN))) return FALSE;
  return CDialog::PreTranslateMessage(msg);
}

LRESULT KvDynamicDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCHITTEST) return HTCAPTION;
  return CDialog::WindowProc(message, wParam, lParam);
}

// ---------------------------------------------------------------- KvDynamicWindow

KvDynamicWindow::KvDynamicWindow(KvDynamicInput* owner) : m_owner(owner) {}

KvDynamicWindow::~KvDynamicWindow() = default;

bool KvDynamicWindow::CachedStatusFont(LOGFONT& font) {
  if (!Cache().valid) return false;
  font = Cache().font;
  return true;
}

BOOL KvDynamicWindow::createWindow(HWND parent) {
  m_backColor = kBackColor;
  m_textColor = kTextColor;
  m_frameColor = kFrameColor;
  NONCLIENTMETRICS metrics{};
  metrics.cbSize = sizeof(metrics);
  if (SystemParametersInfo(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0)) {
    Cache().font = metrics.lfStatusFont;
    Cache().valid = true;
    m_font = Cache().font;
  } else {
    // Without the metrics there is nothing to copy: the window takes ui's default font
    // rather than whatever an earlier window happened to cache.
    m_font = UiDefaultLogFont();
  }
  m_parent = parent;
  // Font, colours and parent must be set by now: OnInitDialog runs inside this call, and the input
  // field builds its font from m_font there.
  return CreateFromLibrary(parent);
}

void KvDynamicWindow::setActive(int state) {
  if (state != m_active) m_active = state;
}

void KvDynamicWindow::beginEdit(const MSG*) { m_editing = true; }

LRESULT KvDynamicWindow::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      CPaintDC dc(this);
      PaintBuffered(&dc);
      return 0;
    }
    case WM_ERASEBKGND:
      // Reports the background as erased. PaintBuffered covers the whole client area, and a
      // separate erase before it would flicker.
      return 1;
    case kMsgIsEditing:
      return m_editing ? 1 : 0;
    case kMsgAlwaysOne:
      return 1;
    case WM_KILLFOCUS: {
      const LRESULT result = KvDynamicDialog::WindowProc(message, wParam, lParam);
      m_editing = false;
      return result;
    }
    default:
      return KvDynamicDialog::WindowProc(message, wParam, lParam);
  }
}

CSize KvDynamicWindow::MeasureText(const CString& text) const {
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  CBitmap bitmap;
  bitmap.CreateCompatibleBitmap(&dc, 100, 100);
  dc.SelectObject(&bitmap);
  CFont font;
  font.CreateFontIndirect(&m_font);
  dc.SelectObject(&font);
  return dc.GetTextExtent(text.GetString(), text.GetLength());
}

void KvDynamicWindow::PaintBuffered(CDC* target) {
  if (!m_hWnd || !target) return;
  RECT client;
  GetClientRect(&client);
  const int w = client.right - client.left, h = client.bottom - client.top;
  if (w <= 0 || h <= 0) return;
  CDC memory;
  memory.CreateCompatibleDC(target);
  CBitmap bitmap;
  if (!bitmap.CreateCompatibleBitmap(target, w, h)) return;
  memory.SelectObject(&bitmap);
  // Starts from the pixels now on the target, so whatever drawContent leaves out keeps its look.
  memory.BitBlt(0, 0, w, h, target, 0, 0, SRCCOPY);
  drawContent(&memory, client);
  target->BitBlt(0, 0, w, h, &memory, 0, 0, SRCCOPY);
}

void KvDynamicWindow::RepaintBuffered() {
  if (CDC* dc = m_hWnd ? GetDC() : nullptr) {
    PaintBuffered(dc);
    ReleaseDC(dc);
  }
}

POINT KvDynamicWindow::ClampToParent(POINT point) const {
  RECT r{0, 0, 0, 0};
  if (!::GetWindowRect(m_parent, &r)) return point;
  // These are screen coordinates. For a parent at (0,0)-(800,600) x stays within -5 to 1000 and y
  // within -5 to 605, so (1200,700) becomes (1000,605).
  point.x = std::max<LONG>(r.left - 5, std::min<LONG>(point.x, r.right + 200));
  point.y = std::max<LONG>(r.top - 5, std::min<LONG>(point.y, r.bottom + 5));
  return point;
}

void KvDynamicWindow::Place(const RECT& rect, bool resize, HDWP* positioning) {
  const UINT flags = SWP_NOZORDER | SWP_NOACTIVATE | (resize ? 0 : SWP_NOSIZE);
  const int cx = rect.right - rect.left, cy = rect.bottom - rect.top;
  // DeferWindowPos may return another handle, so it is stored back for the next window. On failure
  // it returns null, and windows placed after that with the same handle move directly through the
  // other branch.
  if (positioning && *positioning) {
    *positioning =
        DeferWindowPos(*positioning, m_hWnd, nullptr, rect.left, rect.top, cx, cy, flags);
  } else {
    RECT now;
    GetWindowRect(&now);
    if (resize)
      MoveWindow(rect.left, rect.top, cx, cy, TRUE);
    else
      MoveWindow(rect.left, rect.top, now.right - now.left, now.bottom - now.top, TRUE);
  }
}

void KvDynamicWindow::DrawFrameAndText(CDC* dc, const RECT& rect, COLORREF fill, bool text) {
  dc->SetBkMode(TRANSPARENT);
  dc->FillSolidRect(&rect, fill);
  CBrush frame(m_frameColor);
  dc->FrameRect(&rect, &frame);
  // The active input field stops here, since its edit control shows the value.
  if (!text) return;
  const RECT inner{rect.left + m_marginX, rect.top + m_marginY, rect.right - m_marginX,
                   rect.bottom - m_marginY};
  CFont font;
  font.CreateFontIndirect(&m_font);
  CFont* old = dc->SelectObject(&font);
  dc->SetTextColor(m_textColor);
  dc->TextOut(inner.left, inner.top, m_text.GetString(), m_text.GetLength());
  if (old) dc->SelectObject(old);
}

// ---------------------------------------------------------------- the tip

void KvDynamicTipWindow::setTextAndPosition(POINT point, const CString& text, int centred,
                                            HDWP* positioning, int* widthOut) {
  if (!m_hWnd) return;
  // The anchor is clamped, not the window, so a centred tip can still reach half its size past the
  // limit.
  point = ClampToParent(point);
  RECT now;
  GetWindowRect(&now);
  int width = now.right - now.left, height = now.bottom - now.top;
  if (widthOut) *widthOut = width;
  if (text == m_text) {
    const RECT r = centred == 1 ? RECT{point.x - width / 2, point.y - height / 2, 0, 0}
                                : RECT{point.x, point.y, 0, 0};
    Place(RECT{r.left, r.top, r.left + width, r.top + height}, false, positioning);
    return;
  }
  const CSize size = MeasureText(text);
  m_text = text;
  if (size.cx < 2 || size.cy < 5) return;  // nothing to show: left where and as it was
  // With margins of 3 and 2, a 40 x 14 text gives a 46 x 18 window; centred on (100,100), its
  // corner is (77,91).
  width = size.cx + 2 * m_marginX;
  height = size.cy + 2 * m_marginY;
  const POINT topLeft = centred == 1 ? POINT{point.x - width / 2, point.y - height / 2} : point;
  Place(RECT{topLeft.x, topLeft.y, topLeft.x + width, topLeft.y + height}, true, positioning);
  if (widthOut) *widthOut = width;
  RepaintBuffered();
}

void KvDynamicTipWindow::drawContent(CDC* dc, const RECT& rect) {
  DrawFrameAndText(dc, rect, m_backColor, true);
}

// ---------------------------------------------------------------- the input field

KvDynamicInputWindow::~KvDynamicInputWindow() {
  // A field that goes while the user edits in it gives back the capture and Esc.
  if (m_editing) {
    m_editing = false;
    UpdateCapture();
  }
  // m_editing is false by now, so the WM_DESTROY handler does not release the capture a second
  // time.
  if (m_hWnd) DestroyWindow();
}

BOOL KvDynamicInputWindow::OnInitDialog() {
  KvDynamicDialog::OnInitDialog();
  m_fontObject.DeleteObject();
  m_fontObject.CreateFontIndirect(&m_font);
  SetFont(&m_fontObject, FALSE);
  const DWORD style = WS_CHILD | WS_TABSTOP | ES_NOHIDESEL | ES_AUTOHSCROLL | ES_CENTER |
                      (m_active ? WS_VISIBLE : 0);
  m_edit.Create(style, RECT{0, 0, 10, 20}, this, kEditId);
  m_edit.SetFont(&m_fontObject, FALSE);
  RECT client;
  GetClientRect(&client);
  // m_edit did not exist when the window got its first size, so WM_SIZE is sent by hand to replace
  // the edit's 10 x 20 starting size.
  SendMessage(WM_SIZE, 0, MAKELPARAM(client.right, client.bottom));
  return TRUE;
}

LRESULT KvDynamicInputWindow::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE:
      if (m_edit.m_hWnd) {
        const int w = LOWORD(static_cast<uintptr_t>(lParam));
        const int h = HIWORD(static_cast<uintptr_t>(lParam));
        // Leaves the frame visible round the edit: a 60 x 20 client area gives an edit of 57 x 16
        // at (1,2).
        m_edit.SetWindowPos(nullptr, 1, 2, w - 3, h - 4, SWP_NOZORDER | SWP_NOACTIVATE);
      }
      return 0;
    case WM_COMMAND:
      if (LOWORD(wParam) == kEditId && HIWORD(wParam) == EN_CHANGE) {
        OnEditChange();
        return 0;
      }
      break;
    case WM_DESTROY:
      if (m_editing) {
        m_editing = false;
        UpdateCapture();
      }
      break;
    default:
      break;
  }
  return KvDynamicWindow::WindowProc(message, wParam, lParam);
}

void KvDynamicInputWindow::setTextAndPosition(POINT point, const CString& text, int centred,
                                              HDWP* positioning, int* widthOut) {
  if (!m_hWnd) return;
  // SetWindowText sends EN_CHANGE before it returns. With the flag up OnEditChange ignores it and
  // does not resize or rearrange in the middle of this call.
  m_updating = true;
  point = ClampToParent(point);
  const bool differs = text != m_text;
  RECT now;
  GetWindowRect(&now);
  int width = now.right - now.left, height = now.bottom - now.top;
  bool resize = false;
  // The text is measured only when its number of characters changes: from 12.5 to 13.7 the width
  // stays, so the field does not jitter as digits change.
  if (text.GetLength() != m_text.GetLength()) {
    const CSize size = MeasureText(text);
    if (size.cx >= 3) {
      const int wanted = size.cx + 2 * m_marginX + 2;
      resize = wanted != width;
      width = wanted;
      height = size.cy + 2 * m_marginY;
    }
  }
  m_text = text;
  const POINT topLeft = centred == 1 ? POINT{point.x - width / 2, point.y - height / 2} : point;
  Place(RECT{topLeft.x, topLeft.y, topLeft.x + width, topLeft.y + height}, resize, positioning);
  if (widthOut) *widthOut = width;
  if (differs) {
    m_edit.SetWindowText(text.GetString());
    if (!m_active) RepaintBuffered();
  }
  // Selects the whole value so that the next typed character replaces it.
  m_edit.SetSel(0, -1);
  m_edit.ScrollCaret();
  m_updating = false;
}

void KvDynamicInputWindow::setActive(int state) {
  if (state == m_active) return;
  m_active = state;
  // Without a window the state is just stored; OnInitDialog reads it to decide whether the edit
  // starts visible.
  if (!m_hWnd || !m_edit.m_hWnd) return;
  if (state != 0) {
    m_edit.ShowWindow(SW_SHOW);
  } else {
    m_edit.ShowWindow(SW_HIDE);
    RepaintBuffered();  // the value is drawn as static text again
  }
}

void KvDynamicInputWindow::beginEdit(const MSG* msg) {
  if (!m_edit.m_hWnd) return;
  m_edit.SetFocus();
  // Passes the message that started the edit on to the control, so a first typed key is not lost.
  if (msg) m_edit.PostMessage(msg->message, msg->wParam, msg->lParam);
  // Has to follow SetFocus: if this window had the focus, its WM_KILLFOCUS arrives inside that
  // call and would clear the flag again.
  m_editing = true;
  UpdateCapture();
}

CString KvDynamicInputWindow::getText() const { return m_edit.GetWindowText(); }

void KvDynamicInputWindow::UpdateCapture() {
  if (m_editing) {
    if (m_hWnd) SetCapture();
    ::SetCursor(LoadCursor(nullptr, IDC_ARROW));
    // While editing, Esc ends just the edit in PreTranslateMessage, so the message cycle is told
    // not to allow an exit by it.
    Kv::MessageCycleManager()->SetAllowEscExit(false);
  } else {
    if (m_hWnd && GetCapture() == m_hWnd) ReleaseCapture();
    ::SetCursor(nullptr);
    Kv::MessageCycleManager()->SetAllowEscExit(true);
  }
}

BOOL KvDynamicInputWindow::PreTranslateMessage(MSG* msg) {
  if (!msg) return FALSE;
  if (m_editing) {
    if (IsKeyDown(msg, VK_TAB)) {
      m_text = m_edit.GetWindowText();
      if (m_owner) m_owner->nextField(nullptr);
      return TRUE;
    }
    if (IsKeyDown(msg, VK_ESCAPE)) {
      // The first Esc is consumed and ends the edit; a second one finds m_editing false and is
      // passed on by the FALSE below.
      m_editing = false;
      UpdateCapture();
      return TRUE;
    }
    if (IsMouseButtonOrWheel(msg->message)) {
      // The click ends the editing and still goes on to its target.
      m_editing = false;
      UpdateCapture();
    }
  }
  if (IsKeyDown(msg, VK_ESCAPE) || IsKeyDown(msg, VK_RETURN)) return FALSE;
  return CDialog::PreTranslateMessage(msg);
}

void KvDynamicInputWindow::OnEditChange() {
  if (m_updating || !m_hWnd) return;
  const CString typed = m_edit.GetWindowText();
  // A field never becomes narrower than the value it showed.
  const CSize size = MeasureText(typed.GetLength() < m_text.GetLength() ? m_text : typed);
  if (size.cx <= 1 || size.cy < 5) return;
  // The same formula as in setTextAndPosition, so typing and updates from outside agree on the
  // width.
  const int width = size.cx + 2 * m_marginX + 2;
  const int height = size.cy + 2 * m_marginY;
  RECT now;
  GetWindowRect(&now);
  if (now.right - now.left == width) return;
  SetWindowPos(nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  if (m_owner) m_owner->arrangeWindows();
}

void KvDynamicInputWindow::drawContent(CDC* dc, const RECT& rect) {
  // Active gives a white field without text, inactive gives m_backColor with m_text drawn on it.
  DrawFrameAndText(dc, rect, m_active ? RGB(255, 255, 255) : m_backColor, m_active == 0);
}
