// The property grid's messages: painting, the mouse, the keys and its in-place windows'
// notifications.
#include <algorithm>

#include "platform/ui/AfxGlobalData.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CMFCPropertyGridCtrl.h"

// Paint, mouse, wheel and key messages are answered here and do not reach the base class. Size and
// font changes go to the base first, because AdjustLayout afterwards works from the new size or
// font.
LRESULT CMFCPropertyGridCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE:
    case WM_SETFONT: {
      const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
      AdjustLayout();
      return result;
    }
    case WM_PAINT:
      Paint();
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      OnLeftDown(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)), message == WM_LBUTTONDBLCLK);
      return 0;
    case WM_LBUTTONUP:
      // OnLeftDown sets this flag when the button is hit. The release clears it wherever the
      // pointer is by then.
      if (m_pSel != nullptr && m_pSel->m_bButtonIsDown) {
        m_pSel->m_bButtonIsDown = FALSE;
        Invalidate();
      }
      return 0;
    case WM_MOUSEWHEEL:
      // Just the sign of the delta counts, so deltas of 120 and 240 both scroll by three rows.
      Scroll(GET_WHEEL_DELTA_WPARAM(wParam) > 0 ? -3 : 3);
      return 0;
    case WM_KEYDOWN:
      OnKey(wParam);
      return 0;
    // The in-place edit and the option list share kInPlaceId, so the window handle in lParam tells
    // them apart. Commands from other windows go on to the base class.
    case WM_COMMAND:
      // The option list of the entry being edited.
      if (LOWORD(wParam) == kInPlaceId && m_pSel != nullptr && m_pSel->m_pWndCombo != nullptr &&
          reinterpret_cast<HWND>(lParam) == m_pSel->m_pWndCombo->GetSafeHwnd()) {
        // An accepted choice takes the value at once while the edit stays open. The list's other
        // notifications are consumed without effect.
        if (HIWORD(wParam) == CBN_SELENDOK)
          m_pSel->OnSelectCombo();
        else if (HIWORD(wParam) == CBN_CLOSEUP)
          m_pSel->OnCloseCombo();
        return 0;
      }
      break;
    default:
      break;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

BOOL CMFCPropertyGridCtrl::PreTranslateMessage(MSG* msg) {
  if (msg == nullptr || m_pSel == nullptr || !m_pSel->IsInPlaceEditing()) return FALSE;
  const WPARAM key = msg->wParam;
  // For these three keys the virtual key code equals the character code (13, 9 and 27), so one
  // test serves both WM_KEYDOWN and WM_CHAR.
  if (key != VK_RETURN && key != VK_TAB && key != VK_ESCAPE) return FALSE;
  if (msg->message != WM_KEYDOWN && msg->message != WM_CHAR) return FALSE;
  const CWnd* editor = m_pSel->GetInPlaceWnd();
  if (editor == nullptr || editor->GetSafeHwnd() == nullptr) return FALSE;
  bool inEditor = false;
  // The focus may be in a child of the editor, so the parents are searched too. The option list is
  // a child of the grid, not of the editor, and so keeps its own Enter and Esc.
  for (HWND w = msg->hwnd; w != nullptr && !inEditor; w = ::GetParent(w))
    inEditor = w == editor->GetSafeHwnd();
  if (!inEditor) return FALSE;
  // The character that follows the key press is the same key: it is taken without effect.
  if (msg->message == WM_KEYDOWN) EndEditItem(key != VK_ESCAPE ? TRUE : FALSE);
  // The key is consumed even when EndEditItem refuses the text; the edit then stays open for
  // correction.
  return TRUE;
}

void CMFCPropertyGridCtrl::OnLeftDown(CPoint point, bool doubleClick) {
  // No message of a retired window can be running now.
  m_retired.clear();
  SetFocus();
  ClickArea area = ClickName;
  CMFCPropertyGridProperty* hit = HitTest(point, &area);
  if (area == ClickDescription) return;
  // A click in the value column of the entry being edited must leave the edit open: its button
  // needs the list and the text that ending the edit would remove.
  const bool sameEdit =
      hit != nullptr && hit == m_pSel && hit->IsInPlaceEditing() && area == ClickValue;
  // If the pending text is refused, the click is dropped and the selection stays on the entry
  // being edited. A click outside the rows also commits the edit.
  if (!sameEdit && !EndEditItem(TRUE)) return;
  if (hit == nullptr) return;
  if (hit->IsGroup() && !hit->HasValueField()) {
    SetCurSel(hit);
    if (area == ClickExpandBox || doubleClick) hit->Expand(!hit->IsExpanded());
    return;
  }
  SetCurSel(hit);
  // The selection is checked again, so that editing starts only if SetCurSel really left this
  // entry selected.
  if (m_pSel != hit || area != ClickValue || !hit->IsEnabled()) return;
  if (!hit->IsInPlaceEditing() && !EditItem(hit, &point)) return;
  // Tested after EditItem because starting the edit is what places the button. One click where the
  // button appears can therefore open the edit and press the button.
  if (hit->HasButton() && hit->m_rectButton.PtInRect(point)) {
    hit->m_bButtonIsDown = TRUE;
    Invalidate();
    hit->OnClickButton(point);
    return;
  }
  if (doubleClick)
    hit->OnDblClk(point);
  else
    hit->OnClickValue(WM_LBUTTONDOWN, point);
}

void CMFCPropertyGridCtrl::OnKey(WPARAM key) {
  // Moving through the shown entries makes the arrows skip whatever lies in a closed group.
  const std::vector<CMFCPropertyGridProperty*> shown = UiShownEntries();
  if (shown.empty()) return;
  const auto at = std::find(shown.begin(), shown.end(), m_pSel);
  if (key == VK_DOWN || key == VK_UP) {
    // Without a shown selection either arrow picks the first row. At the ends the index is
    // clamped: with five rows, Down on index 4 gives 5, which becomes 4 again.
    long index = at == shown.end() ? 0 : at - shown.begin() + (key == VK_DOWN ? 1 : -1);
    index = std::clamp(index, 0L, static_cast<long>(shown.size()) - 1);
    SetCurSel(shown[static_cast<size_t>(index)]);
    return;
  }
  if (key == VK_RETURN && m_pSel != nullptr) {
    if (m_pSel->HasValueField())
      EditItem(m_pSel);
    else
      m_pSel->Expand(!m_pSel->IsExpanded());
  }
}

// Builds the font anew on each call so that it follows the grid's current font. As one font object
// is reused, a caller must select the previous font back into its device context before the next
// call.
CFont* CMFCPropertyGridCtrl::BoldFont() {
  const CFont* font = GetFont() != nullptr ? GetFont() : &afxGlobalData.fontRegular;
  LOGFONT bold = font->LogFont();
  bold.lfWeight = FW_BOLD;
  m_fontBold.DeleteObject();
  m_fontBold.CreateFontIndirect(&bold);
  return &m_fontBold;
}

void CMFCPropertyGridCtrl::Paint() {
  CPaintDC dc(this);
  CFont* regular = GetFont() != nullptr ? GetFont() : &afxGlobalData.fontRegular;
  CFont* old = dc.SelectObject(regular);
  dc.SetBkMode(TRANSPARENT);
  CRect client;
  GetClientRect(&client);
  dc.FillSolidRect(&client, afxGlobalData.clrWindow);
  const CRect list = GetListRect();
  if (m_bHeaderCtrl) {
    const CRect left(list.left, 0, list.left + m_nLeftColumnWidth, GetHeaderHeight());
    const CRect right(left.right, 0, list.right, GetHeaderHeight());
    for (const auto& [cell, text] :
         {std::pair{left, m_headerLeft}, std::pair{right, m_headerRight}}) {
      dc.FillSolidRect(&cell, afxGlobalData.clrBtnFace);
      dc.Draw3dRect(&cell, afxGlobalData.clrBtnHilite, afxGlobalData.clrBtnShadow);
      CRect textRect = cell;
      textRect.left += 4;
      dc.SetTextColor(afxGlobalData.clrBtnText);
      dc.DrawText(text.GetString(), text.GetLength(), &textRect,
                  DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    }
  }
  for (CMFCPropertyGridProperty* entry : UiShownEntries()) {
    // An empty rectangle marks an entry without a place on screen, such as one scrolled away.
    if (!entry->m_Rect.IsRectEmpty()) PaintEntry(dc, *entry);
  }
  if (m_bDescriptionArea) {
    const CRect area(list.left, list.bottom, list.right, client.bottom);
    dc.FillSolidRect(&area, afxGlobalData.clrBtnFace);
    dc.FillSolidRect(area.left, area.top, area.Width(), 1, afxGlobalData.clrBtnShadow);
    if (m_pSel != nullptr) m_pSel->OnDrawDescription(&dc, area);
  }
  dc.SelectObject(old);
}

void CMFCPropertyGridCtrl::PaintEntry(CDC& dc, CMFCPropertyGridProperty& entry) {
  const CRect row = entry.m_Rect;
  const CRect list = GetListRect();
  const int gutter = m_nRowHeight;
  int depth = 0;
  for (auto* up = entry.GetParent(); up != nullptr; up = up->GetParent()) ++depth;
  const COLORREF line = m_bVSDotNetLook ? afxGlobalData.clrBtnFace : afxGlobalData.clrBtnShadow;
  // The gutter at the left holds the expand boxes of groups.
  dc.FillSolidRect(list.left, row.top, gutter, row.Height(), afxGlobalData.clrBtnFace);
  if (entry.IsGroup() && !entry.HasValueField()) {
    const CRect band(list.left, row.top, list.right, row.bottom);
    if (m_bVSDotNetLook) dc.FillSolidRect(&band, afxGlobalData.clrBtnFace);
    // Boxes step right by one gutter per level: with a gutter of 17, a group at depth 1 has its
    // box from 17 to 34 and its name from 34 on.
    const CRect box(list.left + (depth * gutter), row.top, list.left + (depth + 1) * gutter,
                    row.bottom);
    entry.OnDrawExpandBox(&dc, box);
    CRect nameRect(box.right, row.top, list.right, row.bottom);
    if (&entry == m_pSel) {
      dc.FillSolidRect(&nameRect, afxGlobalData.clrHilite);
      dc.SetTextColor(afxGlobalData.clrTextHilite);
    }
    CFont* old = dc.SelectObject(BoldFont());
    nameRect.left += 2;
    dc.DrawText(entry.GetName().GetString(), entry.GetName().GetLength(), &nameRect,
                DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    dc.SelectObject(old);
    dc.FillSolidRect(list.left, row.bottom - 1, list.Width(), 1, line);
    return;
  }
  // Depths 0 and 1 start alike, and deeper entries move in by half a gutter each: with a gutter of
  // 17 the names start at 17, 17, 25 and 34 for depths 0 to 3.
  CRect nameRect(list.left + gutter + (std::max(0, depth - 1) * gutter / 2), row.top,
                 list.left + m_nLeftColumnWidth, row.bottom);
  // OnDrawName sets its own text colour, so the selected name is drawn here in the highlight
  // colours. A derived entry's OnDrawName is thus not called while it is selected.
  if (&entry == m_pSel) {
    dc.FillSolidRect(&nameRect, afxGlobalData.clrHilite);
    dc.SetTextColor(afxGlobalData.clrTextHilite);
    CRect text = nameRect;
    text.left += 3;
    dc.DrawText(entry.GetName().GetString(), entry.GetName().GetLength(), &text,
                DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
  } else {
    entry.OnDrawName(&dc, nameRect);
  }
  // Leaves out the column divider at the left and the row line at the bottom, which are drawn
  // last.
  const CRect valueRect(list.left + m_nLeftColumnWidth + 1, row.top, list.right, row.bottom - 1);
  // Drawn under an open in-place edit too: what the edit leaves free (a swatch) stays seen.
  const bool bold = m_bMarkModifiedProperties && entry.IsModified();
  CFont* oldFont = bold ? dc.SelectObject(BoldFont()) : nullptr;
  entry.OnDrawValue(&dc, valueRect);
  if (oldFont != nullptr) dc.SelectObject(oldFont);
  if (!entry.m_rectButton.IsRectEmpty()) entry.OnDrawButton(&dc, entry.m_rectButton);
  dc.FillSolidRect(list.left + m_nLeftColumnWidth, row.top, 1, row.Height(), line);
  dc.FillSolidRect(list.left + gutter, row.bottom - 1, list.Width() - gutter, 1, line);
}
