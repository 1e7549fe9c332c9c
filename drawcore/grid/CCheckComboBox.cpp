/*
 * Keeps the text of a closed combo box in step with the ticks in its list. Changing a tick clears
 * m_bTextUpdated, and the next text request or paint of the closed field has RecalcText join the
 * ticked items again. Dropping the list makes the combo the current one, and the list's first
 * colour request puts CheckListProc in front of the list's own procedure. That procedure is
 * static, so it finds its combo through g_current and turns spaces and clicks into Toggle calls,
 * which also notify the parent.
 */
#include "drawcore/grid/CCheckComboBox.h"

#include <algorithm>
#include <vector>

#include "platform/ui/SystemParameters.h"
#include "platform/win/Locale.h"

IMPLEMENT_DYNAMIC(CCheckComboBox, CComboBox)

namespace {

// One per process: the procedure the first subclassed list had, and the combo whose list is
// open.
WNDPROC g_savedListProc = nullptr;
CCheckComboBox* g_current = nullptr;

}  // namespace

CString CCheckComboBox::ListSeparator() {
  char buffer[21] = {};
  CString separator;
  if (GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SLIST, buffer, static_cast<int>(sizeof buffer)) >
      0)
    for (const char* p = buffer; *p != 0; ++p)
      separator += static_cast<TCHAR>(static_cast<unsigned char>(*p));
  if (separator.IsEmpty()) separator = _T(";");
  // A separator of "," becomes ", ", and one that already ends in blanks still gets just one. A
  // separator of blanks alone becomes a single space.
  separator.TrimRight();
  separator += _T(" ");
  return separator;
}

void CCheckComboBox::CheckNamed(const CString& joined) {
  CString cut = ListSeparator();
  // Cutting at the trimmed separator accepts "A,B" as well as "A, B". The trimmed text is empty
  // when the separator is only blanks; the whole text then counts as one name.
  cut.Trim();
  std::vector<CString> names;
  int start = 0;
  // With "A,B" and a cut of ",", start goes 0, 2, 4 and the names are A and B. An empty text still
  // gives one empty name, which is why empty items are excluded below.
  while (start <= joined.GetLength()) {
    int at = cut.IsEmpty() ? -1 : joined.Find(cut.GetString(), start);
    if (at < 0) at = joined.GetLength();
    CString name = joined.Mid(start, at - start);
    name.Trim();
    names.push_back(name);
    start = at + (cut.IsEmpty() ? 1 : cut.GetLength());
  }
  for (int i = 0; i < GetCount(); ++i) {
    CString item;
    GetLBText(i, item);
    const bool named =
        !item.IsEmpty() && std::find(names.begin(), names.end(), item) != names.end();
    SetCheck(i, named ? 1 : 0);
  }
}

CCheckComboBox::~CCheckComboBox() {
  // CheckListProc calls through this pointer, so it must not outlive the combo.
  if (g_current == this) g_current = nullptr;
}

CCheckComboBox* CCheckComboBox::Current() { return g_current; }

void CCheckComboBox::SetCurrent(CCheckComboBox* combo) { g_current = combo; }

BOOL CCheckComboBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  // CBS_HASSTRINGS makes an owner-drawn box keep its item strings, which GetLBText reads for
  // drawing and joining.
  const DWORD checkStyle =
      (style & ~DWORD{0xC}) | CBS_DROPDOWNLIST | CBS_OWNERDRAWVARIABLE | CBS_HASSTRINGS;
  return CComboBox::Create(checkStyle, rect, parent, id);
}

int CCheckComboBox::SetCheck(int index, int check) {
  const int result = SetItemData(index, static_cast<DWORD_PTR>(check));
  if (result >= 0) {
    // The text is only marked stale here; the joining waits until someone asks for it.
    m_bTextUpdated = 0;
    Invalidate();
  }
  return result;
}

int CCheckComboBox::GetCheck(int index) const { return static_cast<int>(GetItemData(index)); }

// Like SetCheck, this sends the parent no CBN_SELCHANGE; only Toggle does.
void CCheckComboBox::SelectAll(int check) {
  for (int i = 0; i < GetCount(); ++i)
    if (SetItemData(i, static_cast<DWORD_PTR>(check)) >= 0) {
      m_bTextUpdated = 0;
      Invalidate();
    }
}

void CCheckComboBox::RecalcText() {
  // SetCheck and SelectAll clear this flag, so code that changes a tick must go through them for
  // the text to follow.
  if (m_bTextUpdated) return;
  const CString separator = ListSeparator();
  CString text;
  bool first = true;
  for (int i = 0; i < GetCount(); ++i) {
    if (GetItemData(i) == 0) continue;
    CString item;
    GetLBText(i, item);
    // A flag rather than a test for empty text decides this, so an empty ticked item in first
    // place still gets a separator after it.
    if (!first) text += separator;
    text += item;
    first = false;
  }
  m_strText = text;
  m_bTextUpdated = 1;
}

LRESULT CCheckComboBox::OnGetText(WPARAM size, LPARAM buffer) {
  RecalcText();
  if (buffer == 0) return 0;
  auto* out = reinterpret_cast<TCHAR*>(buffer);
  if (size > 0) {
    // The size counts the terminator: a size of 5 takes at most 4 characters and the final zero.
    const int n = std::min(m_strText.GetLength(), static_cast<int>(size) - 1);
    std::copy(m_strText.GetString(), m_strText.GetString() + n, out);
    out[n] = 0;
  }
  return m_strText.GetLength();
}

LRESULT CCheckComboBox::OnGetTextLength() {
  RecalcText();
  return m_strText.GetLength();
}

void CCheckComboBox::OnDropDown() { g_current = this; }

LRESULT CCheckComboBox::OnCtlColorListBox(WPARAM wParam, LPARAM list) {
  HWND listBox = reinterpret_cast<HWND>(list);
  // One subclassing per combo: a second one would get CheckListProc itself back as the previous
  // procedure.
  if (m_hListBox == nullptr && listBox != nullptr && listBox != m_hWnd) {
    m_hListBox = listBox;
    const auto previous = reinterpret_cast<WNDPROC>(::SetWindowLongPtr(
        listBox, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CCheckComboBox::CheckListProc)));
    // Only the first list's procedure is kept and serves the later lists too, which relies on drop
    // lists sharing one window procedure.
    if (g_savedListProc == nullptr) g_savedListProc = previous;
  }
  return CComboBox::WindowProc(WM_CTLCOLORLISTBOX, wParam, list);
}

LRESULT CCheckComboBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CTLCOLORLISTBOX:
      return OnCtlColorListBox(wParam, lParam);
    case WM_GETTEXT:
      return OnGetText(wParam, lParam);
    case WM_GETTEXTLENGTH:
      return OnGetTextLength();
    default:
      return CComboBox::WindowProc(message, wParam, lParam);
  }
}

BOOL CCheckComboBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == WM_COMMAND && HIWORD(wParam) == CBN_DROPDOWN) {
    // The notice comes before the list is shown, so g_current is set by the time the user can
    // click in it.
    OnDropDown();
    if (result != nullptr) *result = 0;
    return TRUE;
  }
  return CComboBox::OnChildNotify(message, wParam, lParam, result);
}

void CCheckComboBox::Toggle(HWND list, int index, WNDPROC listProc) {
  RECT item{0, 0, 0, 0};
  ::CallWindowProc(listProc, list, LB_GETITEMRECT, static_cast<WPARAM>(index),
                   reinterpret_cast<LPARAM>(&item));
  ::InvalidateRect(list, &item, FALSE);
  // The parent is told after the flip, so a handler that reads the window text gets the new joined
  // text. The repaint requested above also finds the new state, as InvalidateRect only marks the
  // area.
  SetCheck(index, !GetCheck(index));
  if (HWND parent = ::GetParent(m_hWnd))
    ::SendMessage(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), CBN_SELCHANGE),
                  reinterpret_cast<LPARAM>(m_hWnd));
}

LRESULT CCheckComboBox::CheckListProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam) {
  WNDPROC saved = g_savedListProc;
  CCheckComboBox* combo = g_current;
  if (saved == nullptr) return 0;
  // With no current combo the list behaves as an ordinary one.
  if (combo == nullptr) return ::CallWindowProc(saved, list, message, wParam, lParam);
  switch (message) {
    case WM_CHAR:
      if (wParam != VK_SPACE) break;
      // The saved procedure is asked directly, because a message sent to the list would come back
      // here and get the -1 given below for LB_GETCURSEL.
      if (const auto sel = static_cast<int>(::CallWindowProc(saved, list, LB_GETCURSEL, 0, 0));
          sel != LB_ERR)
        combo->Toggle(list, sel, saved);
      return 0;
    case WM_LBUTTONDOWN: {
      CWnd* listWindow = CWnd::FromHandlePermanent(list);
      RECT client{0, 0, 0, 0};
      // If the list has no permanent window object the rectangle stays empty and no click toggles
      // anything.
      if (listWindow != nullptr) listWindow->GetClientRect(&client);
      const POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      if (pt.x >= client.left && pt.x < client.right && pt.y >= client.top &&
          pt.y < client.bottom) {
        const auto height = static_cast<int>(::CallWindowProc(saved, list, LB_GETITEMHEIGHT, 0, 0));
        const auto top = static_cast<int>(::CallWindowProc(saved, list, LB_GETTOPINDEX, 0, 0));
        // With rows 20 high and row 3 on top, a click at y 45 gives 3 + 2 = 5. The item's
        // rectangle is then checked, since a click below the last row also yields an index.
        const int index = height > 0 ? top + pt.y / height : -1;
        RECT item{0, 0, 0, 0};
        const LRESULT found =
            ::CallWindowProc(saved, list, LB_GETITEMRECT, static_cast<WPARAM>(index),
                             reinterpret_cast<LPARAM>(&item));
        if (found != LB_ERR && pt.x >= item.left && pt.x < item.right && pt.y >= item.top &&
            pt.y < item.bottom)
          combo->Toggle(list, index, saved);
      }
      // The click still goes on to the saved procedure after a toggle.
      break;
    }
    case WM_LBUTTONUP:
      // A click never closes the list.
      return 0;
    case LB_GETCURSEL:
      // The combo never takes a selection from the list and keeps showing the joined text.
      return -1;
    default:
      break;
  }
  return ::CallWindowProc(saved, list, message, wParam, lParam);
}

void CCheckComboBox::DrawItem(LPDRAWITEMSTRUCT drawItem) {
  CDC* dc = drawItem->pDC;
  if (dc == nullptr) return;
  RECT textRect = drawItem->rcItem;
  CString text;
  // A negative item id stands for the closed field, which shows the joined text and has no check
  // box.
  if (static_cast<int>(drawItem->itemID) < 0) {
    RecalcText();
    text = m_strText;
  } else {
    GetLBText(static_cast<int>(drawItem->itemID), text);
    TEXTMETRIC metrics;
    dc->GetTextMetrics(&metrics);
    RECT box = drawItem->rcItem;
    box.left = 0;
    // A text height of 16 without external leading gives a box 22 wide, and the item's text area
    // starts there.
    box.right = box.left + metrics.tmHeight + metrics.tmExternalLeading + 6;
    box.top += 1;
    box.bottom -= 1;
    dc->SetBkColor(GetSysColor(COLOR_WINDOW));
    dc->SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
    dc->DrawFrameControl(&box, DFC_BUTTON,
                         DFCS_BUTTONCHECK | (drawItem->itemData != 0 ? DFCS_CHECKED : 0));
    textRect.left = box.right;
  }
  const bool selected = (drawItem->itemState & ODS_SELECTED) != 0;
  const COLORREF back = GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW);
  dc->SetBkColor(back);
  dc->SetTextColor(GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  dc->FillSolidRect(&textRect, back);
  const CString shown = CString(_T(" ")) + text;
  dc->DrawText(shown.GetString(), shown.GetLength(), &textRect,
               DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
  if (selected && (drawItem->itemState & ODS_FOCUS)) dc->DrawFocusRect(&textRect);
}

void CCheckComboBox::MeasureItem(LPMEASUREITEMSTRUCT measureItem) {
  CDC dc;
  // The combo's own font is measured when it has one; otherwise the metrics are those of the font
  // the new context starts with.
  if (GetFont() != nullptr && GetFont()->IsCreated()) dc.SelectObject(GetFont());
  TEXTMETRIC metrics;
  dc.GetTextMetrics(&metrics);
  measureItem->itemHeight = static_cast<UINT>(metrics.tmHeight + metrics.tmExternalLeading + 2);
  // Index -1 sets the height of the closed field, once per combo. The flag is set first, so a
  // measure request raised by that call would not repeat it.
  if (!m_bItemHeightSet) {
    m_bItemHeightSet = 1;
    SetItemHeight(-1, measureItem->itemHeight);
  }
}
