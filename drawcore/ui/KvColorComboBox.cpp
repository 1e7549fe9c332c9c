#include "drawcore/ui/KvColorComboBox.h"

#include <vector>

#include "cadapi/database/KvColorInformation.h"
#include "cadapi/database/KvUndo.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/editor/CCmdRun.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/runtime/KvResbuf.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "drawcore/commands/IKvReadDrawTarget.h"
#include "drawcore/commands/KvDocumentControl.h"
#include "drawcore/core/IKvDrawCustomEventBase.h"
#include "drawcore/core/KvDrawData.h"
#include "kernel/core/KvKernel.h"
#include "kernel/display/KvDisplay.h"
#include "platform/ui/CColorDialog.h"
#include "platform/ui/CDC.h"
#include "platform/ui/SystemParameters.h"

namespace {

CString ColorName(const QyCmColor& color) {
  CString name;
  uint32_t rgb = 0;
  Kv::GetColorInformation(color, name, rgb, QyDbObjectId());
  return name;
}

QyCmColor SelectColorEntry() {
  QyCmColor entry;
  entry.setColor(uint32_t{KvColorComboBox::kSelectColorMethod} << 24);
  return entry;
}

}  // namespace

void KvColorComboBox::AppendStandardColors() {
  AddString(256);
  for (int index = 0; index <= 7; ++index) AddString(index);
  const int entry = CComboBox::AddString(ColorName(SelectColorEntry()));
  SetItemData(entry, SelectColorEntry().color());
  SetCurSel(0);
}

void KvColorComboBox::FillColor() {
  m_blank = false;
  AppendStandardColors();
}

int KvColorComboBox::AddString(int colorIndex) {
  QyCmColor color;
  color.setColorIndex(static_cast<uint16_t>(colorIndex));
  return AddString(color);
}

int KvColorComboBox::AddString(const QyCmColor& color) {
  const int index = CComboBox::AddString(ColorName(color));
  if (index >= 0) SetItemData(index, color.color());
  return index;
}

int KvColorComboBox::InsertColor(const QyCmColor& color) {
  const int at = GetCount() > 0 ? GetCount() - 1 : 0;
  const int index = InsertString(at, ColorName(color));
  if (index >= 0) SetItemData(index, color.color());
  return index;
}

int KvColorComboBox::FindColor(const QyCmColor& color) const {
  for (int i = 0; i < GetCount(); ++i)
    if (static_cast<uint32_t>(GetItemData(i)) == color.color()) return i;
  return -1;
}

QyCmColor KvColorComboBox::GetColor(int index) const {
  QyCmColor color;
  color.setColor(static_cast<uint32_t>(GetItemData(index)));
  return color;
}

// Only the item of the very name: "1,2,3" must not show as "1,2,30" listed before it.
void KvColorComboBox::ShowByName(const QyCmColor& color) {
  const int found = FindStringExact(-1, ColorName(color));
  SetCurSel(found >= 0 ? found : AddString(color));
}

void KvColorComboBox::SelectColor(const QyCmColor* color, bool useCurrent,
                                  const QyDbObjectId& layerId) {
  if (m_updating) return;
  m_layerId = layerId;
  m_updating = true;
  m_blank = false;
  QyDbDatabase* database = m_document != nullptr ? m_document->DataBase() : nullptr;
  QyCmColor shown;
  if (color != nullptr) {
    shown = *color;
  } else if (useCurrent && database != nullptr) {
    shown = database->cecolor();
    m_layerId = database->clayer();
  } else {
    m_blank = true;
    Invalidate();
    m_layerId = QyDbObjectId();
    m_updating = false;
    return;
  }
  ShowByName(shown);
  m_updating = false;
}

void KvColorComboBox::ColorSysVarChanged() {
  m_layerId = QyDbObjectId();
  if (m_document == nullptr) return;
  m_blank = false;
  SelectColor(nullptr, true, QyDbObjectId());
}

bool KvColorComboBox::AskColor(QyCmColor& chosen) {
  KvDocBase* active = Kv::ActiveDoc();
  auto* target = dynamic_cast<IKvReadDrawTarget*>(active);
  CWnd* parent = target != nullptr ? CWnd::FromHandlePermanent(target->GetOcxWnd()) : nullptr;
  CColorDialog dialog(0, 0, parent);
  if (dialog.DoModal() != IDOK) return false;
  const COLORREF rgb = dialog.GetColor();
  chosen.setRGB(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
  chosen.setColorMethod(QyCmColor::kByColor);
  const int found = FindStringExact(-1, ColorName(chosen));
  SetCurSel(found >= 0 ? found : InsertColor(chosen));
  return true;
}

bool KvColorComboBox::ApplyToSelection(const QyCmColor& color) {
  QyDbDatabase* database = m_document->DataBase();
  if (database == nullptr || Kv::IsRuningCommand() != 0) return false;
  const std::set<QyDbObjectId>& selection = database->imp()->CurSelectEntId();
  if (selection.empty()) return false;
  const std::vector<QyDbObjectId> ids(selection.begin(), selection.end());
  if (KvUndo* undo = database->imp()->UndoController()) undo->InCmdFlag(_T(""), 0);
  KvResbuf changed;
  for (const QyDbObjectId& id : ids) {
    QyDbObjectPointer<QyDbEntity> entity(id, QyDb::kForWrite);
    if (entity.openStatus() != Qycore::eOk) continue;
    entity->setColor(color, true);
    entity.close();
    changed.AddObjectId(id.asOldId(), KvResbuf::kNoCode);
  }
  KvDisplay::UpdateDisplay(m_document, m_document->DisplayHandle(), nullptr, 0, 0, nullptr, 0, true,
                           false);
  if (IKvDrawCustomEventBase* sink = KvDrawData::Get().customEventSink) {
    CString reply;
    sink->OnCustomEvent(KvDocumentControl::ControlOf(m_document),
                        CString(_T("Kv_ObjectColorModify")), &changed, reply);
  }
  return true;
}

void KvColorComboBox::OnCbnSelchange() {
  const int current = GetCurSel();
  if (current < 0) return;
  m_blank = false;
  if (m_updating) return;
  m_updating = true;
  QyCmColor color = GetColor(current);
  bool accepted = true;
  if (color.colorMethod() == kSelectColorMethod) accepted = AskColor(color);
  if (m_document != nullptr) {
    QyDbDatabase* database = m_document->DataBase();
    if (accepted) {
      if (!ApplyToSelection(color) && database != nullptr) database->setCecolor(color);
    } else if (database != nullptr) {
      ShowByName(database->cecolor());
    } else {
      SetCurSel(0);
    }
  } else if (accepted) {
    if (HWND parent = ::GetParent(m_hWnd))
      ::SendMessage(parent, kColorPickedMessage, static_cast<WPARAM>(GetDlgCtrlID()), 0);
  }
  m_updating = false;
}

BOOL KvColorComboBox::PreTranslateMessage(MSG* msg) {
  if (m_document != nullptr && msg != nullptr && msg->message == WM_KEYDOWN &&
      msg->wParam == VK_ESCAPE && msg->hwnd == m_hWnd) {
    if (HWND view = m_document->GetViewWindow()) ::SetFocus(view);
    ColorSysVarChanged();
    return TRUE;
  }
  return KvOwnerDrawComboBase::PreTranslateMessage(msg);
}

BOOL KvColorComboBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  return RouteListNotify(
      message, wParam, lParam, result, [this] { OnCbnSelchange(); }, [this] { OnDropDown(); });
}

void KvColorComboBox::DrawSwatch(const DRAWITEMSTRUCT& draw, const QyCmColor& color) const {
  CDC* dc = draw.pDC;
  CString name;
  uint32_t rgb = 0;
  Kv::GetColorInformation(color, name, rgb, m_layerId);
  const int left = 5;
  const int top = static_cast<int>(draw.rcItem.top) + 4;
  const RECT square{left, top, left + 10, top + 10};
  if (color.colorMethod() != kSelectColorMethod && color.colorIndex() == 7) {
    // Colour 7 is black on a light ground and white on a dark one: both halves are shown.
    CPen none(PS_NULL, 0, 0);
    CPen* oldPen = dc->SelectObject(&none);
    CBrush white(RGB(255, 255, 255));
    CBrush* oldBrush = dc->SelectObject(&white);
    const POINT lower[] = {{left, top}, {left, top + 10}, {left + 10, top + 10}};
    dc->Polygon(lower, 3);
    CBrush black(RGB(0, 0, 0));
    dc->SelectObject(&black);
    const POINT upper[] = {{left, top}, {left + 10, top}, {left + 10, top + 10}};
    dc->Polygon(upper, 3);
    dc->SelectObject(oldBrush);
    dc->SelectObject(oldPen);
  } else {
    dc->FillSolidRect(&square, static_cast<COLORREF>(rgb));
  }
  CBrush frame(RGB(0, 0, 0));
  dc->FrameRect(&square, &frame);
}

void KvColorComboBox::DrawItem(LPDRAWITEMSTRUCT drawItem) {
  if (drawItem == nullptr || drawItem->pDC == nullptr) return;
  drawItem->pDC->FillSolidRect(&drawItem->rcItem, GetSysColor(COLOR_WINDOW));
  CString text;
  const int index = DrawnItem(*drawItem, text);
  if (index >= 0 && !m_blank) DrawSwatch(*drawItem, GetColor(index));
  DrawTextArea(*drawItem, 20, index, text, !m_blank);
}
