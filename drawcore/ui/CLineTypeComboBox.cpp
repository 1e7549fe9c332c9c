/*
 * Keeps a linetype drop-down in step with its document and carries out the user's pick. The fill
 * takes its names from KvLinetypeSample, and SelectByName then settles which entry is shown. A
 * pick goes to the selected entities or, when a command runs or nothing is selected, to the
 * current linetype of the database. While m_updating is set the box is changing itself or CELTYPE,
 * and the handlers that test it return early. m_blank makes DrawItem leave out the sample until a
 * later call clears it.
 */
#include "drawcore/ui/CLineTypeComboBox.h"

#include <vector>

#include "cadapi/database/KvUndo.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbLinetypeTable.h"
#include "cadapi/editor/CCmdRun.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/runtime/KvIdList.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "drawcore/ui/KvLinetypeSample.h"
#include "kernel/display/KvDisplay.h"
#include "platform/ui/CDC.h"
#include "platform/ui/SystemParameters.h"

namespace {

// An empty string stands for a missing database, a record that does not open and a name that
// cannot be read, so the caller tests for emptiness alone.
CString CurrentLinetypeName(QyDbDatabase* database) {
  if (database == nullptr) return CString();
  QyDbObjectPointer<QyDbLinetypeTableRecord> record(database->celtype(), QyDb::kForRead);
  const TCHAR* name = nullptr;
  if (record.openStatus() != Qycore::eOk || record->getName(name) != Qycore::eOk) return CString();
  return name != nullptr ? CString(name) : CString();
}

}  // namespace

void CLineTypeComboBox::FillLineType(QyDbLinetypeTableRecord* record) {
  ResetContent();
  QyDbDatabase* database = m_document != nullptr ? m_document->DataBase() : nullptr;
  for (const CString& name : KvLinetypeSample::ListNames(database, record)) AddString(name);
}

void CLineTypeComboBox::SelectByName(const CString& name, bool useCurrent,
                                     QyDbLinetypeTableRecord* record) {
  m_blank = false;
  // The blank state is already cleared at this point, so even a call made during an update ends
  // it, but the selection stays as it is.
  if (m_updating) return;
  CString shown = name;
  if (shown.IsEmpty() && useCurrent) {
    const TCHAR* own = nullptr;
    if (record != nullptr) {
      record->getName(own);
      shown = own != nullptr ? CString(own) : CString();
    } else {
      shown = CurrentLinetypeName(m_document != nullptr ? m_document->DataBase() : nullptr);
    }
  }
  // No name could be found, so the list and its selection are kept and only the drawing changes.
  if (shown.IsEmpty()) {
    m_blank = true;
    Invalidate();
    return;
  }
  // The flag covers the refill as well as the selection, so that a handler called back from either
  // one does not start another fill.
  m_updating = true;
  // A linetype added since the last fill is listed first rather than shown as another whose
  // name begins the same.
  if (FindStringExact(-1, shown) < 0) FillLineType(record);
  SelectName(shown);
  m_updating = false;
}

void CLineTypeComboBox::OnCelTypeChanged() {
  m_blank = false;
  // A notification that arrives while OnCbnSelchange sets CELTYPE ends here; the box already shows
  // the picked name.
  if (m_updating) return;
  FillLineType();
  SelectByName(CString(), true);
}

// The shown text is read before the refill, because ResetContent drops the selection together with
// the entries. An empty text falls back on the current linetype.
void CLineTypeComboBox::OnDropDown() {
  m_blank = false;
  if (m_updating) return;
  // Linetypes added since the last fill appear.
  const CString text = GetWindowText();
  FillLineType();
  SelectByName(text, true);
}

void CLineTypeComboBox::OnCbnSelchange() {
  m_blank = false;
  if (GetCurSel() < 0 || m_updating || m_document == nullptr) return;
  QyDbDatabase* database = m_document->DataBase();
  const QyDbObjectId id = KvLinetypeSample::FindLinetype(database, GetWindowText());
  if (id.isNull()) return;
  const std::set<QyDbObjectId>& selection = database->imp()->CurSelectEntId();
  // With entities selected and no command running, the pick changes those entities and returns,
  // leaving CELTYPE as it was.
  if (Kv::IsRuningCommand() == 0 && !selection.empty()) {
    // The ids are copied because the set is a reference into the database: a change to it during
    // the loop could invalidate its iterators.
    const std::vector<QyDbObjectId> ids(selection.begin(), selection.end());
    if (KvUndo* undo = database->imp()->UndoController()) undo->InCmdFlag(_T(""), 0);
    for (const QyDbObjectId& entityId : ids) {
      QyDbObjectPointer<QyDbEntity> entity(entityId, QyDb::kForWrite);
      // An entity that cannot be opened for writing is passed over, and the rest still get the
      // linetype.
      if (entity.openStatus() != Qycore::eOk) continue;
      entity->setLinetype(id, true);
    }
    KvDisplay::UpdateDisplay(m_document, m_document->DisplayHandle(), nullptr, 0, 0, nullptr, 0,
                             true, false);
    return;
  }
  m_updating = true;
  database->setCeltype(id);
  m_updating = false;
}

// Escape pressed in the box itself hands the focus back to the view and shows the current linetype
// again. TRUE ends the handling, so the key is not dispatched any further.
BOOL CLineTypeComboBox::PreTranslateMessage(MSG* msg) {
  if (msg != nullptr && msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE &&
      msg->hwnd == m_hWnd) {
    if (m_document != nullptr) {
      if (HWND view = m_document->GetViewWindow()) ::SetFocus(view);
    }
    SelectByName(CString(), true);
    return TRUE;
  }
  return KvOwnerDrawComboBase::PreTranslateMessage(msg);
}

BOOL CLineTypeComboBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  return RouteListNotify(
      message, wParam, lParam, result, [this] { OnCbnSelchange(); }, [this] { OnDropDown(); });
}

void CLineTypeComboBox::DrawItem(LPDRAWITEMSTRUCT drawItem) {
  if (drawItem == nullptr || drawItem->pDC == nullptr) return;
  drawItem->pDC->FillSolidRect(&drawItem->rcItem, GetSysColor(COLOR_WINDOW));
  CString text;
  const int index = DrawnItem(*drawItem, text);
  QyDbDatabase* database = m_document != nullptr ? m_document->DataBase() : nullptr;
  if (index >= 0 && !m_blank && database != nullptr)
    KvLinetypeSample::DrawSample(*drawItem, database, text);
  DrawTextArea(*drawItem, KvLinetypeSample::kTextLeft, index, text, !m_blank);
}
