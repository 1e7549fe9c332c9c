#include "plugins/propedit/CKvGridColorProperty.h"

#include "cadapi/database/KvColorInformation.h"
#include "drawcore/core/ML.h"
#include "platform/ui/CMFCPropertyGridCtrl.h"
#include "plugins/propedit/CMyColorComboBox.h"
#include "plugins/propedit/PaletteMessages.h"

namespace KvPropEdit {

namespace {

// The colour list's styles: a child drop-down list with a vertical scroll bar and no integral
// height.
constexpr DWORD kComboStyle = 0x40200403;
constexpr UINT kComboId = 3;

CString ColorText(const QyCmColor& color) {
  CString text;
  uint32_t rgb = 0;
  Kv::qyedGetColorInformation(color, text, rgb);
  return text;
}

}  // namespace

CKvGridColorProperty::CKvGridColorProperty(const CString& name, const QyCmColor& colorValue,
                                           LPCTSTR description)
    : CMFCPropertyGridProperty(name, COleVariant(_T("")), description), color(colorValue) {
  rgb = initialRgb = Kv::qyedGetRGB(color);
  m_varValue = COleVariant(static_cast<long>(rgb));
  m_varValueOrig = m_varValue;
}

BOOL CKvGridColorProperty::IsValueChanged() const { return rgb != initialRgb; }

void CKvGridColorProperty::ResetOriginalValue() {
  CMFCPropertyGridProperty::ResetOriginalValue();
  rgb = initialRgb;
}

CString CKvGridColorProperty::FormatProperty() {
  if (varies) return ML::GetLanguageString("ID_ARXOPE_MUILTTYPE", L"*多种*");
  return ColorText(color);
}

BOOL CKvGridColorProperty::OnUpdateValue() { return m_pWndInPlace != nullptr; }

CComboBox* CKvGridColorProperty::CreateCombo(CWnd* parent, CRect rect) {
  rect.bottom = rect.top + 400;
  auto* combo = new CMyColorComboBox;
  if (!combo->Create(kComboStyle, rect, parent, kComboId)) {
    delete combo;
    return nullptr;
  }
  return combo;
}

BOOL CKvGridColorProperty::OnEdit(LPPOINT click) {
  if (!CMFCPropertyGridProperty::OnEdit(click)) return FALSE;
  auto* list = dynamic_cast<CMyColorComboBox*>(m_pWndCombo);
  if (list == nullptr) return TRUE;
  list->ResetContent();
  for (int index : {256, 0, 1, 2, 3, 4, 5, 6, 7}) list->AddColorIndex(index);
  int current = list->FindStringExact(-1, ColorText(color).GetString());
  if (current == CB_ERR) current = list->AddColor(color);
  list->SetCurSel(current);
  // The line that asks for any other colour: method 9, no value.
  QyCmColor other;
  other.setColor(0x09000000u);
  list->AddColor(other);
  return TRUE;
}

void CKvGridColorProperty::OnSelectCombo() {
  if (m_pWndCombo == nullptr) return;
  const int selected = m_pWndCombo->GetCurSel();
  if (selected < 0) return;
  CString text;
  m_pWndCombo->GetLBText(selected, text);
  const auto word = static_cast<uint32_t>(m_pWndCombo->GetItemData(selected));
  if ((word >> 24) == 9) {
    if (m_pWndList != nullptr && m_pWndList->GetParent() != nullptr)
      m_pWndList->GetParent()->SendMessage(WM_PE_OTHERCOLOR, 0, reinterpret_cast<LPARAM>(this));
    return;
  }
  if (m_pWndInPlace != nullptr) m_pWndInPlace->SetWindowText(text.GetString());
  const uint32_t previous = color.color();
  color.setColor(word);
  rgb = Kv::qyedGetRGB(color);
  if ((previous != color.color() || varies) && m_pWndList != nullptr)
    m_pWndList->OnPropertyChanged(this);
  varies = false;
}

void CKvGridColorProperty::OnDrawValue(CDC* dc, CRect rect) {
  CRect text = rect;
  text.left += rect.Height();
  CMFCPropertyGridProperty::OnDrawValue(dc, text);
  CRect swatch = rect;
  swatch.right = swatch.left + swatch.Height();
  swatch.DeflateRect(3, 3);
  swatch.top++;
  swatch.left++;
  dc->FillSolidRect(&swatch, varies ? RGB(255, 255, 255) : static_cast<COLORREF>(rgb));
  dc->Draw3dRect(&swatch, RGB(0, 0, 0), RGB(0, 0, 0));
}

void CKvGridColorProperty::AdjustInPlaceEditRect(CRect& rectEdit, CRect& rectSpin) {
  CMFCPropertyGridProperty::AdjustInPlaceEditRect(rectEdit, rectSpin);
  rectSpin = CRect();
  rectEdit.top = m_Rect.top + 2;
  rectEdit.bottom = m_Rect.bottom - 2;
  if (m_pWndList == nullptr) return;
  // The swatch stays visible left of the edit.
  rectEdit.left = m_pWndList->GetListRect().left + m_pWndList->GetPropertyColumnWidth() +
                  m_Rect.Height() + 4 - m_pWndList->UiEditLeftMargin(m_bIsModified);
}

}  // namespace KvPropEdit
