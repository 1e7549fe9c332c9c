/*
 * Fills an owner-drawn list with the linetype names of one database, turns the chosen name back
 * into a record id and paints each item with its sample line. The database pointer kept by the
 * fill serves both the lookup and the painting, so the database has to outlive its use by the box;
 * before a fill the lookup gives a null id and items are not painted.
 */
#include "drawcore/ui/KvLineTypeComboBox.h"

#include "cadapi/database/QyDbLinetypeTable.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "drawcore/ui/KvLinetypeSample.h"
#include "platform/ui/CDC.h"
#include "platform/ui/SystemParameters.h"

void KvLineTypeComboBox::FillLineType(QyDbDatabase* database) {
  m_database = database;
  ResetContent();
  for (const CString& name : KvLinetypeSample::ListNames(database)) AddString(name);
}

void KvLineTypeComboBox::SelectLineType(const QyDbObjectId& id) {
  CString name(_T("Continuous"));
  QyDbObjectPointer<QyDbLinetypeTableRecord> record(id, QyDb::kForRead);
  const TCHAR* own = nullptr;
  if (record.openStatus() == Qycore::eOk && record->getName(own) == Qycore::eOk && own != nullptr)
    name = own;
  SelectName(name);
}

QyDbObjectId KvLineTypeComboBox::GetCurLineType() const {
  const int current = GetCurSel();
  if (current < 0 || m_database == nullptr) return QyDbObjectId();
  // Items hold only text, no id, so the record is looked up again by its name.
  CString name;
  GetLBText(current, name);
  QyDbSymbolTableRecordPointer<QyDbLinetypeTableRecord> record(name, m_database, QyDb::kForRead);
  if (record.openStatus() != Qycore::eOk) return QyDbObjectId();
  return record->objectId();
}

void KvLineTypeComboBox::DrawItem(LPDRAWITEMSTRUCT drawItem) {
  if (drawItem == nullptr || drawItem->pDC == nullptr || m_database == nullptr) return;
  drawItem->pDC->FillSolidRect(&drawItem->rcItem, GetSysColor(COLOR_WINDOW));
  CString text;
  const int index = DrawnItem(*drawItem, text);
  if (index >= 0) KvLinetypeSample::DrawSample(*drawItem, m_database, text);
  DrawTextArea(*drawItem, KvLinetypeSample::kTextLeft, index, text, true);
}
