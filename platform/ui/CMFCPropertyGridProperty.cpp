/*
 * Keeps a grid entry's value and runs its in-place editing, from opening the edit to storing the
 * text. OnEdit closes earlier windows, places the edit and button, and creates the edit plus, for
 * an entry with options, a drop list. Typed and picked text take the same way: it stands in the
 * edit, and OnUpdateValue converts it to the value's kind, stores it and reports a change to the
 * grid. DestroyInPlace ends every edit and hands the windows to the grid for later deletion.
 * Groups own their entries, and the grid pointer is passed down the whole tree.
 */
#include "platform/ui/CMFCPropertyGridProperty.h"

#include <algorithm>

#include "platform/ui/AfxGlobalData.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CMFCPropertyGridCtrl.h"
#include "platform/ui/CMFCVisualManager.h"
#include "platform/ui/UiPropertyGridEdit.h"

namespace {
// The text's distance from its column's left edge.
constexpr int kTextMargin = 3;
}  // namespace

CMFCPropertyGridProperty::CMFCPropertyGridProperty(const CString& groupName, DWORD_PTR data,
                                                   BOOL isValueList)
    : m_strName(groupName), m_dwData(data), m_bGroup(TRUE), m_bIsValueList(isValueList) {}

CMFCPropertyGridProperty::CMFCPropertyGridProperty(const CString& name, const COleVariant& value,
                                                   LPCTSTR description, DWORD_PTR data,
                                                   LPCTSTR /*editMask*/, LPCTSTR /*editTemplate*/,
                                                   LPCTSTR /*validChars*/)
    : m_strName(name),
      m_strDescr(description == nullptr ? _T("") : description),
      m_varValue(value),
      m_varValueOrig(value),
      m_dwData(data) {}

// The grid drops its selection of this entry before the windows close. A group's entries are
// destroyed after this body and go through the same steps.
CMFCPropertyGridProperty::~CMFCPropertyGridProperty() {
  if (m_pWndList != nullptr) m_pWndList->UiForget(this);
  DestroyInPlace();
}

// Ownership passes only on TRUE; after FALSE the caller still owns the entry.
BOOL CMFCPropertyGridProperty::AddSubItem(CMFCPropertyGridProperty* property) {
  if (property == nullptr || !m_bGroup || property == this) return FALSE;
  property->m_pParent = this;
  property->SetOwnerList(m_pWndList);
  m_subItems.emplace_back(property);
  return TRUE;
}

CMFCPropertyGridProperty* CMFCPropertyGridProperty::GetSubItem(int index) const {
  if (index < 0 || index >= GetSubItemsCount()) return nullptr;
  return m_subItems[static_cast<size_t>(index)].get();
}

BOOL CMFCPropertyGridProperty::Expand(BOOL expand) {
  if (!m_bGroup) return FALSE;
  m_bExpanded = expand;
  if (m_pWndList != nullptr) m_pWndList->AdjustLayout();
  return TRUE;
}

void CMFCPropertyGridProperty::SetName(LPCTSTR name, BOOL redraw) {
  m_strName = name == nullptr ? _T("") : name;
  if (redraw) Redraw();
}

void CMFCPropertyGridProperty::SetValue(const COleVariant& value) {
  // An entry whose value is still empty accepts any kind and is then bound to it. Otherwise a
  // value of another kind is dropped silently.
  if (m_varValue.vt != VT_EMPTY && value.vt != m_varValue.vt) return;
  m_varValue = value;
  // An open edit is overwritten with the new text, so anything typed but not committed is lost.
  // The owner is not told of values set this way.
  if (m_bInPlaceEdit && m_pWndInPlace != nullptr) m_pWndInPlace->SetWindowText(FormatProperty());
  Redraw();
}

void CMFCPropertyGridProperty::SetOriginalValue(const COleVariant& value) {
  if (m_varValueOrig.vt != VT_EMPTY && value.vt != m_varValueOrig.vt) return;
  m_varValueOrig = value;
}

void CMFCPropertyGridProperty::ResetOriginalValue() {
  m_bIsModified = FALSE;
  // Going through SetValue also refreshes an open edit and repaints.
  SetValue(m_varValueOrig);
}

BOOL CMFCPropertyGridProperty::IsValueChanged() const { return m_varValue != m_varValueOrig; }

// Compares with the original rather than the previous value: with an original of 5, changing to 7
// sets the flag and changing back to 5 clears it.
void CMFCPropertyGridProperty::SetModifiedFlag() { m_bIsModified = IsValueChanged(); }

BOOL CMFCPropertyGridProperty::AddOption(LPCTSTR option, BOOL insertUnique) {
  const CString text = option == nullptr ? _T("") : option;
  if (insertUnique &&
      std::find(m_lstOptions.begin(), m_lstOptions.end(), text) != m_lstOptions.end())
    return FALSE;
  m_lstOptions.push_back(text);
  // This flag is what gives the entry its button and makes OnEdit create the drop list.
  m_dwFlags |= AFX_PROP_HAS_LIST;
  return TRUE;
}

void CMFCPropertyGridProperty::RemoveAllOptions() {
  m_lstOptions.clear();
  // An entry that also has AFX_PROP_HAS_BUTTON keeps its button, which is then drawn with dots
  // instead of the arrow.
  m_dwFlags &= ~AFX_PROP_HAS_LIST;
}

LPCTSTR CMFCPropertyGridProperty::GetOption(int index) const {
  if (index < 0 || index >= GetOptionCount()) return nullptr;
  // The pointer refers to the stored option, so it must not be kept across changes to the list.
  return m_lstOptions[static_cast<size_t>(index)].GetString();
}

BOOL CMFCPropertyGridProperty::Enable(BOOL enable) {
  m_bEnabled = enable;
  Redraw();
  return TRUE;
}

void CMFCPropertyGridProperty::Show(BOOL show, BOOL adjustLayout) {
  m_bIsVisible = show;
  // Passing FALSE lets a caller show or hide several entries and then lay out once.
  if (adjustLayout && m_pWndList != nullptr) m_pWndList->AdjustLayout();
}

void CMFCPropertyGridProperty::Redraw() {
  if (m_pWndList != nullptr && m_pWndList->GetSafeHwnd() != nullptr) m_pWndList->Invalidate();
}

CString CMFCPropertyGridProperty::FormatProperty() {
  if (m_bGroup && m_bIsValueList) {
    CString joined;
    for (const auto& sub : m_subItems) {
      // The separator depends on the text so far, not on the position: "10" and "20" give "10,
      // 20", while an empty text followed by "5" gives just "5".
      if (!joined.IsEmpty()) joined += _T(", ");
      joined += sub->FormatProperty();
    }
    return joined;
  }
  return m_varValue.ToText();
}

void CMFCPropertyGridProperty::OnDrawName(CDC* dc, CRect rect) {
  dc->SetTextColor(m_bEnabled ? afxGlobalData.clrWindowText : afxGlobalData.clrGrayedText);
  rect.left += kTextMargin;
  dc->DrawText(m_strName.GetString(), m_strName.GetLength(), &rect,
               DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
}

void CMFCPropertyGridProperty::OnDrawValue(CDC* dc, CRect rect) {
  const CString text = FormatProperty();
  dc->SetTextColor(m_bEnabled ? afxGlobalData.clrWindowText : afxGlobalData.clrGrayedText);
  rect.left += kTextMargin;
  dc->DrawText(text.GetString(), text.GetLength(), &rect,
               DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
}

void CMFCPropertyGridProperty::OnDrawButton(CDC* dc, CRect rectButton) {
  dc->FillRect(&rectButton, m_pWndList != nullptr && m_pWndList->DrawControlBarColors()
                                ? &afxGlobalData.brBarFace
                                : &afxGlobalData.brBtnFace);
  // The list flag wins when an entry has both a list and a button.
  if (m_dwFlags & AFX_PROP_HAS_LIST) {
    // The drop arrow.
    const int cx = (rectButton.left + rectButton.right) / 2;
    const int cy = (rectButton.top + rectButton.bottom) / 2;
    for (int i = 0; i < 4; ++i) {
      // Four rows, 7, 5, 3 and 1 pixels wide, each starting one pixel further right, form a
      // triangle pointing down.
      dc->FillSolidRect(cx - 3 + i, cy - 2 + i, 7 - 2 * i, 1, afxGlobalData.clrBtnText);
    }
  } else {
    const CString dots = _T("...");
    dc->SetTextColor(afxGlobalData.clrBtnText);
    dc->DrawText(dots.GetString(), dots.GetLength(), &rectButton,
                 DT_CENTER | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  }
  CMFCVisualManager::GetInstance()->OnDrawButtonBorder(
      dc, rectButton,
      m_bButtonIsDown ? CMFCVisualManager::ButtonsIsPressed : CMFCVisualManager::ButtonsIsRegular);
  if (m_bButtonIsFocused) {
    CRect focus = rectButton;
    focus.DeflateRect(2, 2);
    dc->DrawFocusRect(&focus);
  }
}

void CMFCPropertyGridProperty::OnDrawExpandBox(CDC* dc, CRect rect) {
  // The | 1 makes the size odd so that the strokes have a middle pixel. In a 17 by 17 cell, 17 / 2
  // is 8 and becomes 9; the box runs from 4 to 13 and the strokes cross at 8.
  const int size = std::min(rect.Width(), rect.Height()) / 2 | 1;
  const CRect box(rect.left + (rect.Width() - size) / 2, rect.top + (rect.Height() - size) / 2,
                  rect.left + (rect.Width() - size) / 2 + size,
                  rect.top + (rect.Height() - size) / 2 + size);
  dc->FillSolidRect(&box, afxGlobalData.clrWindow);
  dc->Draw3dRect(&box, afxGlobalData.clrBtnShadow, afxGlobalData.clrBtnShadow);
  const int cy = (box.top + box.bottom) / 2, cx = (box.left + box.right) / 2;
  dc->FillSolidRect(box.left + 2, cy, size - 4, 1, afxGlobalData.clrBtnText);
  // The horizontal stroke alone is the minus of an open group; this one turns it into the plus of
  // a closed group.
  if (!m_bExpanded) dc->FillSolidRect(cx, box.top + 2, 1, size - 4, afxGlobalData.clrBtnText);
}

void CMFCPropertyGridProperty::OnDrawDescription(CDC* dc, CRect rect) {
  rect.DeflateRect(kTextMargin, kTextMargin);
  dc->SetTextColor(afxGlobalData.clrWindowText);
  CRect nameRect = rect;
  // The name gets 16 pixels, or less in a low area, and the description starts right below it.
  nameRect.bottom = std::min(rect.bottom, rect.top + 16);
  dc->DrawText(m_strName.GetString(), m_strName.GetLength(), &nameRect,
               DT_LEFT | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  CRect textRect = rect;
  textRect.top = nameRect.bottom;
  dc->DrawText(m_strDescr.GetString(), m_strDescr.GetLength(), &textRect,
               DT_LEFT | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
}

void CMFCPropertyGridProperty::OnClickButton(CPoint /*point*/) {
  // A list entry's button drops its options with the shown one selected.
  if (m_pWndCombo == nullptr) return;
  // The edit's text comes first because it may hold typing that is not yet in the value. If no
  // option matches, FindStringExact gives -1 and SetCurSel clears the selection.
  const CString shown =
      m_pWndInPlace != nullptr ? m_pWndInPlace->GetWindowText() : FormatProperty();
  m_pWndCombo->SetCurSel(m_pWndCombo->FindStringExact(-1, shown.GetString()));
  m_pWndCombo->SetFocus();
  m_pWndCombo->ShowDropDown(TRUE);
}

BOOL CMFCPropertyGridProperty::OnEdit(LPPOINT /*click*/) {
  if (!HasValueField() || m_pWndList == nullptr || m_pWndList->GetSafeHwnd() == nullptr)
    return FALSE;
  DestroyInPlace();
  CRect rectEdit;
  CRect rectSpin;
  // Also places the button when the entry has one, which the grid needs for its hit test and
  // painting.
  AdjustInPlaceEditRect(rectEdit, rectSpin);
  BOOL defaultFormat = FALSE;
  m_pWndInPlace = CreateInPlaceEdit(rectEdit, defaultFormat);
  // DestroyInPlace has already reset the editing state, so a failure here leaves the entry cleanly
  // not editing.
  if (m_pWndInPlace == nullptr) return FALSE;
  // CreateInPlaceEdit sets defaultFormat to have the text filled in here; an override that fills
  // its own window can leave it FALSE.
  if (defaultFormat) m_pWndInPlace->SetWindowText(FormatProperty());
  if (m_dwFlags & AFX_PROP_HAS_LIST) {
    CRect rectCombo = m_Rect;
    // The list runs to the right end of the row, under the button too, while the edit stops at the
    // button.
    rectCombo.left = rectEdit.left - 4;
    m_pWndCombo = CreateCombo(m_pWndList, rectCombo);
    // A list that could not be created does not stop the edit; OnClickButton then does nothing.
    if (m_pWndCombo != nullptr) {
      m_pWndCombo->SetFont(m_pWndList->GetFont());
      for (const CString& option : m_lstOptions) m_pWndCombo->AddString(option.GetString());
      const int current = m_pWndCombo->FindStringExact(-1, FormatProperty().GetString());
      if (current != CB_ERR) m_pWndCombo->SetCurSel(current);
    }
  }
  m_pWndInPlace->SetFont(m_pWndList->GetFont());
  m_pWndInPlace->SetFocus();
  m_bInPlaceEdit = TRUE;
  return TRUE;
}

// Drops whatever text is in the edit. To keep it, OnUpdateValue must run first.
BOOL CMFCPropertyGridProperty::OnEndEdit() {
  DestroyInPlace();
  return TRUE;
}

void CMFCPropertyGridProperty::DestroyInPlace() {
  m_bInPlaceEdit = FALSE;
  CWnd* inPlace = m_pWndInPlace;
  CComboBox* combo = m_pWndCombo;
  // The pointers are cleared before any window is destroyed, because DestroyWindow sends messages
  // that can come back to this entry. OnUpdateValue and OnCloseCombo then find null and do
  // nothing.
  m_pWndInPlace = nullptr;
  m_pWndCombo = nullptr;
  for (CWnd* window : {static_cast<CWnd*>(combo), inPlace}) {
    if (window == nullptr) continue;
    window->DestroyWindow();
    // The window may be the one whose key ended the edit: the grid deletes it later.
    if (m_pWndList != nullptr)
      m_pWndList->UiRetire(window);
    else
      delete window;
  }
}

BOOL CMFCPropertyGridProperty::OnUpdateValue() {
  if (m_pWndInPlace == nullptr) return FALSE;
  const CString text = m_pWndInPlace->GetWindowText();
  // Texts are compared, before the value is replaced. Committing unchanged text therefore succeeds
  // without a report to the owner.
  const bool changed = FormatProperty() != text;
  // The conversion works on a copy, which carries the kind to convert to, so refused text leaves
  // the value as it was.
  COleVariant value = m_varValue;
  if (!value.FromText(text)) return FALSE;
  // Stored before the report, since the grid sets the modified flag from the new value and the
  // owner may read it.
  m_varValue = value;
  if (changed && m_pWndList != nullptr) m_pWndList->OnPropertyChanged(this);
  return TRUE;
}

void CMFCPropertyGridProperty::OnSelectCombo() {
  if (m_pWndCombo == nullptr || m_pWndInPlace == nullptr) return;
  const int selected = m_pWndCombo->GetCurSel();
  if (selected < 0) return;
  CString text;
  m_pWndCombo->GetLBText(selected, text);
  // The choice goes through the edit, so it is converted and reported exactly like typed text.
  m_pWndInPlace->SetWindowText(text.GetString());
  OnUpdateValue();
}

void CMFCPropertyGridProperty::OnCloseCombo() {
  if (m_pWndInPlace != nullptr) m_pWndInPlace->SetFocus();
}

CComboBox* CMFCPropertyGridProperty::CreateCombo(CWnd* parent, CRect rect) {
  // The height given to a drop-down combo box includes its dropped list, so this is room for the
  // options, not the height of the closed control.
  rect.bottom = rect.top + 400;
  auto* combo = new CComboBox;
  if (!combo->Create(WS_CHILD | CBS_DROPDOWNLIST | WS_VSCROLL, rect, parent,
                     CMFCPropertyGridCtrl::kInPlaceId)) {
    delete combo;
    return nullptr;
  }
  return combo;
}

CWnd* CMFCPropertyGridProperty::CreateInPlaceEdit(CRect rectEdit, BOOL& defaultFormat) {
  auto* edit = new UiPropertyGridEdit(m_pWndList, !m_bAllowEdit);
  if (!edit->Create(WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, rectEdit, m_pWndList,
                    CMFCPropertyGridCtrl::kInPlaceId)) {
    delete edit;
    return nullptr;
  }
  // On success the caller takes over the window, to be released through DestroyInPlace.
  defaultFormat = TRUE;
  return edit;
}

void CMFCPropertyGridProperty::AdjustInPlaceEditRect(CRect& rectEdit, CRect& rectSpin) {
  rectSpin = CRect();
  rectEdit = m_Rect;
  rectEdit.DeflateRect(0, 2);
  if (m_pWndList == nullptr) return;
  const int margin = m_pWndList->UiEditLeftMargin(m_bIsModified);
  // With the list at 0 and a name column of 100, the value text starts at 104. The edit starts at
  // 100 + 3 - 2 + 1 = 102, or at 103 with the margin of 1 used for bold entries.
  rectEdit.left = m_pWndList->GetListRect().left + m_pWndList->GetPropertyColumnWidth() +
                  kTextMargin - margin + 1;
  if (HasButton()) {
    AdjustButtonRect();
    rectEdit.right = m_rectButton.left;
  }
}

void CMFCPropertyGridProperty::AdjustButtonRect() {
  const int width = m_Rect.Height();
  m_rectButton = m_Rect;
  // For a row 17 high ending at 200, the button runs from 186 to 200 and starts one pixel below
  // the row's top.
  m_rectButton.left = m_rectButton.right - width + 3;
  m_rectButton.top++;
}

BOOL CMFCPropertyGridProperty::OnClickValue(UINT /*message*/, CPoint /*point*/) {
  return m_pWndInPlace != nullptr;
}

BOOL CMFCPropertyGridProperty::OnDblClk(CPoint /*point*/) { return FALSE; }

// Recurses so that a group filled before it joins a grid hands the grid on to all its entries.
void CMFCPropertyGridProperty::SetOwnerList(CMFCPropertyGridCtrl* grid) {
  m_pWndList = grid;
  for (auto& sub : m_subItems) sub->SetOwnerList(grid);
}
