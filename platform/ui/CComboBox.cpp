/*
 * Implements a combo box whose items, selection and text live here, while a separate popup window
 * shows the list. Many of the public methods only send a CB_ message to the combo's own window,
 * and HandleComboMessage does the work, so direct calls and messages share one path. DropDown and
 * UiCloseUp open and close the popup and tell the parent through Notify. The parent's handler may
 * destroy the combo, which is why m_hWnd is tested again after a notification. Where an edit part
 * exists, it answers requests for the text.
 */
#include "platform/ui/CComboBox.h"

#include <algorithm>
#include <cwctype>

#include "platform/ui/SystemParameters.h"
#include "platform/ui/UiComboDropList.h"

IMPLEMENT_DYNAMIC(CComboBox, CWnd)

namespace {

// The frame around the selection field, in pixels on each side.
constexpr int kFieldInset = 3;

// Compares character by character without regard to case. An empty prefix matches any text.
bool BeginsWithNoCase(const CString& text, LPCTSTR prefix) {
  const int n = static_cast<int>(std::char_traits<TCHAR>::length(prefix));
  if (n > text.GetLength()) return false;
  for (int i = 0; i < n; ++i)
    if (std::towlower(static_cast<wint_t>(text[i])) !=
        std::towlower(static_cast<wint_t>(prefix[i])))
      return false;
  return true;
}

}  // namespace

CComboBox::CComboBox() : m_list(std::make_unique<UiComboDropList>(this)) {}

CComboBox::~CComboBox() {
  // A derived combo's edit part is gone by now; its own destructor destroyed its window.
  if (m_list->GetSafeHwnd() != nullptr) m_list->DestroyWindow();
  // Calls the base version by name, because this class's DestroyWindow would touch m_edit, which
  // may already be destroyed.
  if (m_hWnd != nullptr) CWnd::DestroyWindow();
}

BOOL CComboBox::DestroyWindow() {
  if (m_list->GetSafeHwnd() != nullptr) m_list->DestroyWindow();
  if (m_edit != nullptr && m_edit->GetSafeHwnd() != nullptr) m_edit->DestroyWindow();
  // Cleared so that later text messages no longer go to the edit part.
  m_edit = nullptr;
  return CWnd::DestroyWindow();
}

BOOL CComboBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  if (!CreateEx(0, _T("COMBOBOX"), _T(""), style | WS_CHILD, rect, parent, id)) return FALSE;
  // Must come before the edit part is made, since UiFieldRect takes its height from this value.
  m_fieldHeight = DefaultItemHeight();
  // The 1 by 1 size is only a start; DropDown places and sizes the list each time it opens.
  if (!m_list->CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, _T("ComboLBox"), _T(""),
                        WS_POPUP | WS_BORDER, RECT{0, 0, 1, 1}, this, 0)) {
    DestroyWindow();
    return FALSE;
  }
  // CBS_DROPDOWNLIST consists of the bits of CBS_SIMPLE and CBS_DROPDOWN together, so the whole
  // value is compared; a test for any bit would also catch the styles that have an edit part.
  if ((GetStyle() & CBS_DROPDOWNLIST) != CBS_DROPDOWNLIST) {
    CEdit* edit = UiEditPart();
    // m_edit is set only once the window exists. If there is no edit part or it can't be made, the
    // combo still works without one and Create succeeds.
    if (edit != nullptr &&
        edit->Create(WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, UiFieldRect(), this, UiEditPartId()))
      m_edit = edit;
  }
  if (IsOwnerDrawn()) {
    // The selection field is measured like an item, before any item exists.
    MEASUREITEMSTRUCT measure{ODT_COMBOBOX,
                              static_cast<UINT>(GetDlgCtrlID()),
                              static_cast<UINT>(-1),
                              0,
                              static_cast<UINT>(m_fieldHeight),
                              0};
    MeasureItem(&measure);
  }
  return TRUE;
}

HWND CComboBox::UiDropListWindow() const { return m_list->GetSafeHwnd(); }

bool CComboBox::IsOwnerDrawn() const {
  return (GetStyle() & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) != 0;
}

int CComboBox::DefaultItemHeight() const {
  // A device context of its own serves to measure the font; without a created font, its default
  // one counts.
  CDC dc;
  if (GetFont() != nullptr && GetFont()->IsCreated()) dc.SelectObject(GetFont());
  TEXTMETRIC tm;
  dc.GetTextMetrics(&tm);
  return tm.tmHeight;
}

// SendMessage returns only after the parent's handler has run, so items, selection and even the
// window may have changed when this returns.
void CComboBox::Notify(WORD code) {
  if (HWND parent = ::GetParent(m_hWnd))
    ::SendMessage(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), code),
                  reinterpret_cast<LPARAM>(m_hWnd));
}

int CComboBox::AddString(LPCTSTR text) {
  return static_cast<int>(SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)));
}
int CComboBox::InsertString(int index, LPCTSTR text) {
  return static_cast<int>(
      SendMessage(CB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text)));
}
int CComboBox::DeleteString(UINT index) {
  return static_cast<int>(SendMessage(CB_DELETESTRING, index));
}
void CComboBox::ResetContent() { SendMessage(CB_RESETCONTENT); }
int CComboBox::GetCount() const { return static_cast<int>(m_items.size()); }
int CComboBox::SetCurSel(int index) {
  return static_cast<int>(SendMessage(CB_SETCURSEL, static_cast<WPARAM>(index)));
}
int CComboBox::SelectString(int startAfter, LPCTSTR text) {
  return static_cast<int>(SendMessage(CB_SELECTSTRING, static_cast<WPARAM>(startAfter),
                                      reinterpret_cast<LPARAM>(text)));
}
int CComboBox::FindString(int startAfter, LPCTSTR text) const {
  return static_cast<int>(const_cast<CComboBox*>(this)->SendMessage(
      CB_FINDSTRING, static_cast<WPARAM>(startAfter), reinterpret_cast<LPARAM>(text)));
}
int CComboBox::FindStringExact(int startAfter, LPCTSTR text) const {
  return static_cast<int>(const_cast<CComboBox*>(this)->SendMessage(
      CB_FINDSTRINGEXACT, static_cast<WPARAM>(startAfter), reinterpret_cast<LPARAM>(text)));
}
void CComboBox::GetLBText(int index, CString& text) const {
  text = index >= 0 && index < GetCount() ? m_items[index].text : CString();
}
int CComboBox::GetLBTextLen(int index) const {
  return index >= 0 && index < GetCount() ? m_items[index].text.GetLength()
                                          : static_cast<int>(CB_ERR);
}
DWORD_PTR CComboBox::GetItemData(int index) const {
  // An invalid index gives CB_ERR, which can't be told apart from stored data of -1.
  return static_cast<DWORD_PTR>(
      const_cast<CComboBox*>(this)->SendMessage(CB_GETITEMDATA, static_cast<WPARAM>(index)));
}
int CComboBox::SetItemData(int index, DWORD_PTR data) {
  return static_cast<int>(
      SendMessage(CB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(data)));
}
int CComboBox::SetItemHeight(int index, UINT height) {
  return static_cast<int>(SendMessage(CB_SETITEMHEIGHT, static_cast<WPARAM>(index), height));
}
int CComboBox::GetItemHeight(int index) const {
  return static_cast<int>(
      const_cast<CComboBox*>(this)->SendMessage(CB_GETITEMHEIGHT, static_cast<WPARAM>(index)));
}
void CComboBox::ShowDropDown(BOOL show) { SendMessage(CB_SHOWDROPDOWN, show ? TRUE : FALSE); }
BOOL CComboBox::GetDroppedState() const {
  return m_list->GetSafeHwnd() != nullptr && m_list->IsWindowVisible();
}
int CComboBox::SetDroppedWidth(UINT width) {
  return static_cast<int>(SendMessage(CB_SETDROPPEDWIDTH, width));
}
int CComboBox::GetDroppedWidth() const {
  RECT r{0, 0, 0, 0};
  GetWindowRect(&r);
  // The list is never narrower than the combo: a width of 80 set on a combo 120 wide gives 120.
  return std::max(m_droppedWidth, static_cast<int>(r.right - r.left));
}

int CComboBox::Insert(int index, LPCTSTR text) {
  // -1 appends, and an index equal to the count also inserts at the end.
  if (index < -1 || index > GetCount()) return static_cast<int>(CB_ERR);
  const int at = index == -1 ? GetCount() : index;
  Item item;
  item.text = text ? CString(text) : CString();
  item.height = m_fieldHeight;
  m_items.insert(m_items.begin() + at, item);
  // Keeps the selection on the same item: with item 2 selected, an insertion at 0, 1 or 2 makes it
  // 3. No selection (-1) is below any position and stays.
  if (m_cur >= at) ++m_cur;
  // A variable item is measured once, as it is inserted, and its data is still 0 then. The height
  // starts as the field's, so a MeasureItem that does nothing keeps it.
  if (GetStyle() & CBS_OWNERDRAWVARIABLE) {
    MEASUREITEMSTRUCT measure{ODT_COMBOBOX,
                              static_cast<UINT>(GetDlgCtrlID()),
                              static_cast<UINT>(at),
                              0,
                              static_cast<UINT>(m_fieldHeight),
                              0};
    MeasureItem(&measure);
    m_items[at].height = static_cast<int>(measure.itemHeight);
  }
  return at;
}

void CComboBox::DrawItem(LPDRAWITEMSTRUCT) {}

void CComboBox::MeasureItem(LPMEASUREITEMSTRUCT) {}

RECT CComboBox::UiFieldRect() const {
  RECT r{0, 0, 0, 0};
  GetClientRect(&r);
  // Leaves the width of a scroll bar free at the right: with a bar of 16, a client width of 100
  // gives 100 - 3 - 16 = 81. On a very narrow combo the field becomes empty instead of having its
  // right edge left of its left one.
  const int right = std::max(
      kFieldInset, static_cast<int>(r.right) - kFieldInset - GetSystemMetrics(SM_CXVSCROLL));
  return RECT{kFieldInset, kFieldInset, right, kFieldInset + m_fieldHeight};
}

RECT CComboBox::UiListItemRect(int index) const {
  if (index < 0 || index >= GetCount()) return RECT{0, 0, 0, 0};
  RECT client{0, 0, 0, 0};
  m_list->GetClientRect(&client);
  int top = 0;
  // Heights may differ, so the top is the sum of those above: with heights 16, 20 and 16, item 2
  // runs from 36 to 52.
  for (int i = 0; i < index; ++i) top += m_items[i].height;
  return RECT{0, top, client.right, top + m_items[index].height};
}

int CComboBox::UiListItemAt(int y) const {
  int top = 0;
  for (int i = 0; i < GetCount(); ++i) {
    // The lower edge belongs to the next item. A y above the first or below the last item gives
    // -1.
    if (y >= top && y < top + m_items[i].height) return i;
    top += m_items[i].height;
  }
  return -1;
}

void CComboBox::UiDrawListItem(CDC* dc, int index, int listSelection, bool focused) {
  if (!IsOwnerDrawn() || index < 0 || index >= GetCount()) return;
  UINT state = 0;
  // The selection passed in is the open list's own, which may differ from m_cur until the list
  // closes.
  if (index == listSelection) state |= ODS_SELECTED | (focused ? ODS_FOCUS : 0);
  if (GetFont() != nullptr && GetFont()->IsCreated()) dc->SelectObject(GetFont());
  DRAWITEMSTRUCT draw{ODT_COMBOBOX,
                      static_cast<UINT>(GetDlgCtrlID()),
                      static_cast<UINT>(index),
                      ODA_DRAWENTIRE,
                      state,
                      m_hWnd,
                      dc,
                      UiListItemRect(index),
                      m_items[index].data};
  DrawItem(&draw);
}

void CComboBox::PaintField() {
  CPaintDC dc(this);
  if (!IsOwnerDrawn()) return;
  if (GetFont() != nullptr && GetFont()->IsCreated()) dc.SelectObject(GetFont());
  UINT state = ODS_COMBOBOXEDIT;
  if (::GetFocus() == m_hWnd) state |= ODS_SELECTED | ODS_FOCUS;
  // With nothing selected, DrawItem still runs for the field, with item id -1 and data 0, so an
  // override must check the id before it uses it as an index.
  const bool has = m_cur >= 0 && m_cur < GetCount();
  DRAWITEMSTRUCT draw{ODT_COMBOBOX,
                      static_cast<UINT>(GetDlgCtrlID()),
                      has ? static_cast<UINT>(m_cur) : static_cast<UINT>(-1),
                      ODA_DRAWENTIRE,
                      state,
                      m_hWnd,
                      &dc,
                      UiFieldRect(),
                      has ? m_items[m_cur].data : 0};
  DrawItem(&draw);
}

void CComboBox::DropDown() {
  if (GetDroppedState() || m_list->GetSafeHwnd() == nullptr) return;
  // Sent before anything is measured, so a parent may fill the list in its handler and the size
  // below takes the new items into account.
  Notify(CBN_DROPDOWN);
  if (m_hWnd == nullptr) return;
  RECT screen{0, 0, 0, 0};
  GetWindowRect(&screen);
  // The combo's window height includes the room for the list: with a field of 16, a combo 200 high
  // leaves 200 - (6 + 16) = 178 for it.
  const int fieldBottom = kFieldInset * 2 + m_fieldHeight;
  int height = static_cast<int>(screen.bottom - screen.top) - fieldBottom;
  if (height < m_fieldHeight) {
    // A combo made no taller than its field shows every item.
    height = 0;
    for (const Item& item : m_items) height += item.height;
    height = std::max(height, m_fieldHeight);
  }
  m_list->SetWindowPos(nullptr, screen.left, screen.top + fieldBottom, GetDroppedWidth(), height,
                       SWP_NOZORDER | SWP_NOACTIVATE);
  // The list opens on the combo's current item; moving in it changes m_cur only when the list
  // closes with its selection taken.
  m_list->SetSelection(m_cur);
  // Shown without activation, so the focus can stay on the combo; losing it would close the list
  // through WM_KILLFOCUS.
  m_list->ShowWindow(SW_SHOWNA);
  ::SendMessage(m_hWnd, WM_CTLCOLORLISTBOX, 0, reinterpret_cast<LPARAM>(m_list->GetSafeHwnd()));
  ::SetCapture(m_list->GetSafeHwnd());
  m_list->Invalidate();
}

void CComboBox::UiCloseUp(bool takeSelection) {
  // Once the list is hidden, a nested call, as from a handler that moves the focus, ends here.
  if (!GetDroppedState()) return;
  HWND list = m_list->GetSafeHwnd();
  // The combo takes the list's selection as a list box answers it, so that a procedure put on
  // the list decides what the combo shows.
  const int chosen = takeSelection ? static_cast<int>(::SendMessage(list, LB_GETCURSEL, 0, 0)) : -1;
  // Released only if the list still holds it, so a capture taken by another window stays.
  if (::GetCapture() == list) ::ReleaseCapture();
  m_list->ShowWindow(SW_HIDE);
  // Choosing the current item again is no change. Item, text and edit part are all set before
  // CBN_SELCHANGE, so the handler reads the new state.
  if (chosen >= 0 && chosen < GetCount() && chosen != m_cur) {
    m_cur = chosen;
    m_text = m_items[chosen].text;
    if (m_edit != nullptr) m_edit->SetWindowText(m_text);
    Notify(CBN_SELCHANGE);
  }
  if (m_hWnd == nullptr) return;
  // Sent even when the same item was chosen again, but not on a cancel, where chosen is -1. The
  // count is tested anew because the CBN_SELCHANGE handler may have removed items.
  if (chosen >= 0 && chosen < GetCount()) Notify(CBN_SELENDOK);
  if (m_hWnd == nullptr) return;
  Notify(CBN_CLOSEUP);
  Invalidate();
}

LRESULT CComboBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  bool handled = true;
  // Combo messages are tried first. A separate flag tells whether one was handled, since 0 is also
  // a valid result.
  const LRESULT result = HandleComboMessage(message, wParam, lParam, &handled);
  if (handled) return result;
  switch (message) {
    case WM_PAINT:
      PaintField();
      return CWnd::WindowProc(message, wParam, lParam);
    case WM_LBUTTONDOWN:
      ::SetFocus(m_hWnd);
      // A click on the field toggles the list, and closing it this way takes no selection.
      if (GetDroppedState())
        UiCloseUp(false);
      else
        DropDown();
      return 0;
    case WM_KILLFOCUS:
      UiCloseUp(false);
      return 0;
    case WM_CHAR:
    case WM_KEYDOWN:
      // While the list is open the keyboard works on it, as the list of a combo does.
      if (GetDroppedState()) return ::SendMessage(m_list->GetSafeHwnd(), message, wParam, lParam);
      // The count must be above 0, or std::clamp would get an upper bound below its lower one.
      // With nothing selected both keys lead to item 0: down gives 0, and up gives -2, clamped to
      // 0.
      if (message == WM_KEYDOWN && (wParam == VK_DOWN || wParam == VK_UP) && GetCount() > 0) {
        const int next = std::clamp(m_cur + (wParam == VK_DOWN ? 1 : -1), 0, GetCount() - 1);
        if (next != m_cur) {
          // SetCurSel tells the parent nothing, so a change made by key is announced separately.
          SetCurSel(next);
          Notify(CBN_SELCHANGE);
        }
      }
      return 0;
    case WM_CTLCOLORLISTBOX:
      return 0;
    case WM_SETTEXT:
      // The text goes to the edit part as well as to the combo's own window, because reading it
      // back asks the edit part first.
      if (m_edit != nullptr) m_edit->SetWindowText(reinterpret_cast<LPCTSTR>(lParam));
      return CWnd::WindowProc(message, wParam, lParam);
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
      // The edit part holds what was typed.
      if (m_edit != nullptr) return m_edit->SendMessage(message, wParam, lParam);
      return CWnd::WindowProc(message, wParam, lParam);
    default:
      return CWnd::WindowProc(message, wParam, lParam);
  }
}

LRESULT CComboBox::HandleComboMessage(UINT message, WPARAM wParam, LPARAM lParam, bool* handled) {
  // The casts bring back the -1 that callers pass through the unsigned wParam.
  const int index = static_cast<int>(static_cast<intptr_t>(wParam));
  const bool valid = index >= 0 && index < GetCount();
  switch (message) {
    case CB_ADDSTRING:
      return Insert(-1, reinterpret_cast<LPCTSTR>(lParam));
    case CB_INSERTSTRING:
      return Insert(index, reinterpret_cast<LPCTSTR>(lParam));
    case CB_DELETESTRING:
      if (!valid) return CB_ERR;
      m_items.erase(m_items.begin() + index);
      // A deleted selection becomes -1, which the next test leaves alone. Otherwise the selection
      // follows its item: with 3 selected, deleting 1 makes it 2.
      if (m_cur == index) m_cur = -1;
      if (m_cur > index) --m_cur;
      return GetCount();
    case CB_RESETCONTENT:
      m_items.clear();
      m_cur = -1;
      return 0;
    case CB_GETCOUNT:
      return GetCount();
    case CB_GETCURSEL:
      return m_cur;
    case CB_SETCURSEL:
      // An invalid index, -1 included, clears selection and text and answers CB_ERR, so that
      // answer is normal when the aim was to deselect.
      m_cur = valid ? index : -1;
      m_text = valid ? m_items[index].text : CString();
      if (m_edit != nullptr) m_edit->SetWindowText(m_text);
      Invalidate();
      return valid ? index : CB_ERR;
    case CB_FINDSTRING:
    case CB_FINDSTRINGEXACT:
    case CB_SELECTSTRING: {
      const auto* text = reinterpret_cast<LPCTSTR>(lParam);
      if (text == nullptr) return CB_ERR;
      // The search starts after the given item and wraps around; -1 searches from the start.
      const int n = GetCount();
      for (int k = 1; k <= n; ++k) {
        // With four items and a start of 2 the order is 3, 0, 1, 2, so the given item itself is
        // tried last. A start of -1 gives 0, 1, 2, 3.
        const int i = ((index < 0 ? -1 : index) + k) % n;
        if (!BeginsWithNoCase(m_items[i].text, text)) continue;
        // An exact match is a prefix match of equal length, still without regard to case.
        if (message == CB_FINDSTRINGEXACT &&
            m_items[i].text.GetLength() != static_cast<int>(std::char_traits<TCHAR>::length(text)))
          continue;
        return message == CB_SELECTSTRING ? SetCurSel(i) : i;
      }
      return CB_ERR;
    }
    case CB_GETLBTEXT:
      if (!valid || lParam == 0) return CB_ERR;
      // The terminating null is copied too, so the caller's buffer needs room for CB_GETLBTEXTLEN
      // plus one characters.
      std::copy(m_items[index].text.GetString(),
                m_items[index].text.GetString() + m_items[index].text.GetLength() + 1,
                reinterpret_cast<TCHAR*>(lParam));
      return m_items[index].text.GetLength();
    case CB_GETLBTEXTLEN:
      return GetLBTextLen(index);
    case CB_GETITEMDATA:
      return valid ? static_cast<LRESULT>(m_items[index].data) : CB_ERR;
    case CB_SETITEMDATA:
      if (!valid) return CB_ERR;
      m_items[index].data = static_cast<DWORD_PTR>(lParam);
      return 0;
    case CB_SETITEMHEIGHT:
      if (lParam <= 0 || lParam > 255) return CB_ERR;
      // Index -1 means the selection field. Items inserted later start with the new height, while
      // existing ones keep theirs.
      if (index == -1) {
        m_fieldHeight = static_cast<int>(lParam);
      } else {
        if (!valid) return CB_ERR;
        m_items[index].height = static_cast<int>(lParam);
      }
      return 0;
    case CB_GETITEMHEIGHT:
      if (index == -1) return m_fieldHeight;
      return valid ? m_items[index].height : CB_ERR;
    case CB_SHOWDROPDOWN:
      if (wParam)
        DropDown();
      else
        UiCloseUp(false);
      return TRUE;
    case CB_GETDROPPEDSTATE:
      return GetDroppedState();
    case CB_SETDROPPEDWIDTH:
      // Stored as given, but the answer is the width in effect, which may be the combo's own.
      m_droppedWidth = static_cast<int>(wParam);
      return GetDroppedWidth();
    case CB_GETDROPPEDWIDTH:
      return GetDroppedWidth();
    case CB_SETHORIZONTALEXTENT:
      m_horizontalExtent = static_cast<int>(wParam);
      return 0;
    default:
      *handled = false;
      return 0;
  }
}
