#include "drawcore/ui/CLayerComboBox.h"

#include "cadapi/database/KvColorInformation.h"
#include "cadapi/database/KvUndo.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbLayerTable.h"
#include "cadapi/editor/CCmdRun.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/runtime/KvIdList.h"
#include "cadapi/runtime/KvResbuf.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "drawcore/ui/KvLayerStateImages.h"
#include "drawcore/ui/KvUiCustomEvent.h"
#include "kernel/display/KvDisplay.h"
#include "platform/ui/CDC.h"
#include "platform/ui/SystemParameters.h"
#include "platform/ui/UiResources.h"

IMPLEMENT_DYNAMIC(CLayerComboBox, CComboBox)

namespace {

// The bits of a combo style that say its type (simple, drop-down, drop-down list).
constexpr DWORD kTypeBits = 0x0C;

}  // namespace

BOOL CLayerComboBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  const DWORD own =
      (style & ~kTypeBits) | WS_VSCROLL | CBS_HASSTRINGS | CBS_OWNERDRAWVARIABLE | CBS_DROPDOWNLIST;
  return CComboBox::Create(own, rect, parent, id);
}

QyDbDatabase* CLayerComboBox::Database() const {
  return m_pDoc != nullptr ? m_pDoc->DataBase() : nullptr;
}

DWORD_PTR CLayerComboBox::ItemData(const QyDbLayerTableRecord& layer) {
  CString name;
  uint32_t rgb = 0;
  Kv::GetColorInformation(layer.color(), name, rgb, QyDbObjectId());
  DWORD_PTR data = rgb & 0xFFFFFFu;
  if (layer.isOff()) data |= kOffBit;
  if (layer.isFrozen()) data |= kFrozenBit;
  if (layer.isLocked()) data |= kLockedBit;
  return data;
}

void CLayerComboBox::Fill(QyDbLayerTableRecord* record) {
  ResetContent();
  QyDbDatabase* database = Database();
  if (database == nullptr) return;
  QyDbObjectPointer<QyDbLayerTable> table(database->layerTableId(), QyDb::kForRead);
  QyDbLayerTableIterator* walk = nullptr;
  if (table.openStatus() != Qycore::eOk || table->newIterator(walk) != Qycore::eOk) return;
  for (walk->start(); !walk->done(); walk->step()) {
    QyDbObjectId id;
    if (walk->getRecordId(id) != Qycore::eOk) continue;
    // The box reloads on every drop-down and CLAYER change: reading without the open protocol
    // keeps that cheap and works while a caller holds a layer open.
    if (record != nullptr && record->objectId() == id) {
      const TCHAR* name = nullptr;
      if (record->getName(name) != Qycore::eOk) continue;
      SetItemData(AddString(name), ItemData(*record));
      continue;
    }
    KvIdListDirectReadObject read(id);
    const auto* layer = QyDbLayerTableRecord::cast(read.GetObjectW());
    const TCHAR* name = nullptr;
    if (layer == nullptr || layer->getName(name) != Qycore::eOk) continue;
    SetItemData(AddString(name), ItemData(*layer));
  }
  delete walk;
}

CString CLayerComboBox::CurrentLayerName() const {
  QyDbDatabase* database = Database();
  if (database == nullptr) return CString();
  KvIdListDirectReadObject read(database->clayer());
  const auto* layer = QyDbLayerTableRecord::cast(read.GetObjectW());
  const TCHAR* name = nullptr;
  if (layer == nullptr || layer->getName(name) != Qycore::eOk) return CString();
  return CString(name);
}

void CLayerComboBox::Select(const CString& name, bool useCurrent, QyDbLayerTableRecord* record) {
  m_bBlank = false;
  if (m_bUpdating) return;
  CString chosen = name;
  if (chosen.IsEmpty() && useCurrent) {
    const TCHAR* own = nullptr;
    if (record != nullptr && record->getName(own) == Qycore::eOk) {
      chosen = own;
    } else {
      chosen = CurrentLayerName();
    }
  }
  if (chosen.IsEmpty()) {
    m_bBlank = true;
    Invalidate();
    return;
  }
  m_bUpdating = true;
  if (SelectName(chosen) == CB_ERR) {
    const CString shown = GetWindowText();
    Fill(record);
    // A name that names no layer is ignored: the layer shown before stays.
    if (SelectName(chosen) == CB_ERR) SelectName(shown);
  }
  m_bUpdating = false;
}

void CLayerComboBox::Refresh() {
  m_bBlank = false;
  if (m_bUpdating) return;
  Fill();
  Select(CString(), true);
}

void CLayerComboBox::OnDropDown() {
  m_bBlank = false;
  if (m_bUpdating) return;
  const CString text = GetWindowText();
  Fill();
  m_bUpdating = true;
  SelectName(text);
  m_bUpdating = false;
}

bool CLayerComboBox::MoveSelectionTo(QyDbDatabase* database, const QyDbObjectId& layer) {
  QyArray<QyDbObjectId> selected;
  database->imp()->CurSelectEntId(selected);
  if (selected.length() == 0) return false;
  if (KvUndo* undo = database->imp()->UndoController()) undo->InCmdFlag(_T(""), 0);
  KvResbuf changed;
  for (int32_t i = 0; i < selected.length(); ++i) {
    QyDbObjectPointer<QyDbEntity> entity(selected[i], QyDb::kForWrite);
    if (entity.openStatus() != Qycore::eOk) continue;
    if (entity->setLayer(layer, true) == Qycore::eOk) changed.AddObjectId(selected[i].asOldId());
  }
  if (m_pDoc != nullptr)
    KvDisplay::UpdateDisplay(m_pDoc, m_pDoc->DisplayHandle(), nullptr, 0, 0, nullptr, 0, true,
                             false);
  KvUiCustomEvent::Fire(_T("Kv_ObjectLayerModify"), changed);
  return true;
}

void CLayerComboBox::OnSelChange() {
  m_bBlank = false;
  QyDbDatabase* database = Database();
  if (database == nullptr) return;
  CString text;
  GetLBText(GetCurSel(), text);
  QyDbObjectPointer<QyDbLayerTable> table(database->layerTableId(), QyDb::kForRead);
  QyDbObjectId layer;
  if (table.openStatus() != Qycore::eOk || table->getAt(text, layer) != Qycore::eOk) return;
  table.close();
  if (Kv::IsRuningCommand() == 0 && MoveSelectionTo(database, layer)) return;
  m_bUpdating = true;
  database->setClayer(layer);
  m_bUpdating = false;
}

BOOL CLayerComboBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == WM_COMMAND && HIWORD(wParam) == CBN_DROPDOWN) {
    OnDropDown();
    if (result != nullptr) *result = 0;
    return TRUE;
  }
  if (message == WM_COMMAND && HIWORD(wParam) == CBN_SELCHANGE) {
    OnSelChange();
    if (result != nullptr) *result = 0;
    return TRUE;
  }
  return CComboBox::OnChildNotify(message, wParam, lParam, result);
}

BOOL CLayerComboBox::PreTranslateMessage(MSG* msg) {
  if (msg->message != WM_KEYDOWN || msg->wParam != VK_ESCAPE)
    return CComboBox::PreTranslateMessage(msg);
  if (m_pDoc != nullptr && m_pDoc->GetViewWindow() != nullptr) {
    ::SetFocus(m_pDoc->GetViewWindow());
    Select(CString(), true);
  }
  return TRUE;
}

void CLayerComboBox::MeasureItem(LPMEASUREITEMSTRUCT measureItem) {
  measureItem->itemHeight = kItemHeight;
}

void CLayerComboBox::DrawPictures(CDC* dc, const RECT& rect, DWORD_PTR data) {
  const int top = rect.top + 1;
  const int pictures[] = {
      (data & kOffBit) != 0 ? KvLayerStateImages::kOff : KvLayerStateImages::kOn,
      (data & kLockedBit) != 0 ? KvLayerStateImages::kLocked : KvLayerStateImages::kUnlocked,
      (data & kFrozenBit) != 0 ? KvLayerStateImages::kFrozen : KvLayerStateImages::kThawed};
  if (m_pImageList != nullptr) {
    for (int i = 0; i < 3; ++i) {
      HICON icon = m_pImageList->ExtractIcon(pictures[i]);
      if (icon == nullptr) continue;
      dc->DrawState(CPoint(rect.left + 16 * i, top), CSize(0, 0), icon, DST_ICON);
      DestroyIcon(icon);
    }
  }
  RECT square{rect.left + 49, rect.top + 3, rect.left + 59, rect.top + 13};
  dc->FillSolidRect(&square, static_cast<COLORREF>(data & 0xFFFFFFu));
  CBrush black(RGB(0, 0, 0));
  dc->FrameRect(&square, &black);
}

int CLayerComboBox::FindName(const CString& name) const {
  if (name.IsEmpty()) return CB_ERR;
  for (int i = 0; i < GetCount(); ++i) {
    CString item;
    GetLBText(i, item);
    if (item.CompareNoCase(name) == 0) return i;
  }
  return CB_ERR;
}

int CLayerComboBox::SelectName(const CString& name) {
  // The whole name, as layer names are compared: a text that only begins a layer's name names
  // no layer, and the list's own search by the start of the text would take that layer.
  const int index = FindName(name);
  return index == CB_ERR ? CB_ERR : SetCurSel(index);
}

int CLayerComboBox::FieldIndex() const { return FindName(GetWindowText()); }

void CLayerComboBox::DrawItem(LPDRAWITEMSTRUCT drawItem) {
  CDC* dc = drawItem->pDC;
  if (dc == nullptr) return;
  const RECT& rect = drawItem->rcItem;
  dc->FillSolidRect(&rect, GetSysColor(COLOR_WINDOW));
  int index = static_cast<int>(drawItem->itemID);
  if ((drawItem->itemState & ODS_COMBOBOXEDIT) != 0) {
    index = FieldIndex();
  }
  const bool valid = index >= 0 && index < GetCount();
  if (valid && !m_bBlank) DrawPictures(dc, rect, GetItemData(index));
  RECT textPart{rect.left + 64, rect.top, rect.right, rect.bottom};
  const bool selected = valid && (drawItem->itemState & ODS_SELECTED) != 0;
  dc->FillSolidRect(&textPart, GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  dc->SetTextColor(GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  dc->SetBkColor(GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  if (valid && !m_bBlank) {
    CString name;
    GetLBText(index, name);
    name = _T(" ") + name;
    dc->DrawText(name, name.GetLength(), &textPart,
                 DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
  }
  if (selected && (drawItem->itemState & ODS_FOCUS) != 0) dc->DrawFocusRect(&textPart);
}
