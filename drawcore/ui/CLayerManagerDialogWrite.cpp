// What the layer manager writes to the database: a deletion at once, every row at OK.
#include <set>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbLayerTable.h"
#include "cadapi/database/QyDbLinetypeTable.h"
#include "cadapi/editor/QyApDocManager.h"
#include "cadapi/global/KvRegenExtents.h"
#include "cadapi/global/ZeDodedavoVozevu.h"
#include "cadapi/runtime/KvIdList.h"
#include "cadapi/runtime/KvResbuf.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "base/core/KvError.h"
#include "drawcore/commands/KvDrawCommandConventions.h"
#include "drawcore/core/ML.h"
#include "drawcore/ui/CLayerManagerDialog.h"
#include "drawcore/ui/KvLayerStateImages.h"
#include "drawcore/ui/KvLayerTexts.h"
#include "drawcore/ui/KvUiCustomEvent.h"
#include "kernel/desktop/KvLanguage.h"

namespace {

// Reverses the cast made when an id is put in a cell's data. A null id comes back null, which is
// how the callers recognise a row without a layer.
QyDbObjectId IdOf(LPARAM data) {
  QyDbObjectId id;
  id.setFromOldId(static_cast<int64_t>(data));
  return id;
}

}  // namespace

// Needs a database; OnDeleteLayer has checked it. When the block table cannot be read the answer
// is true, so the deletion is refused rather than risked.
bool CLayerManagerDialog::LayerHasEntities(const QyDbObjectId& layer) const {
  // Every block record: model space, each layout's paper space and the blocks. An entity left
  // on an erased layer would be saved naming a layer the drawing no longer has.
  QyDbObjectPointer<QyDbBlockTable> blocks(m_pDatabase->blockTableId(), QyDb::kForRead);
  QyDbBlockTableIterator* walk = nullptr;
  if (blocks.openStatus() != Qycore::eOk || blocks->newIterator(walk) != Qycore::eOk) return true;
  bool found = false;
  // Setting found ends both loops through their conditions instead of a return, so both iterators
  // are still deleted.
  for (walk->start(); !walk->done() && !found; walk->step()) {
    QyDbObjectId blockId;
    if (walk->getRecordId(blockId) != Qycore::eOk) continue;
    QyDbObjectPointer<QyDbBlockTableRecord> block(blockId, QyDb::kForRead);
    QyDbBlockTableRecordIterator* entities = nullptr;
    if (block.openStatus() != Qycore::eOk || block->newIterator(entities) != Qycore::eOk) continue;
    for (entities->start(); !entities->done() && !found; entities->step()) {
      QyDbObjectId id;
      if (entities->getEntityId(id) != Qycore::eOk) continue;
      // Read without the open protocol: an entity another holder has open still counts.
      KvIdListDirectReadObject read(id);
      const auto* entity = QyDbEntity::cast(read.GetObjectW());
      found = entity != nullptr && entity->layerId() == layer;
    }
    delete entities;
  }
  delete walk;
  return found;
}

// All refusals come before the question, and the question before any change: layer "0", the
// current layer and a layer in use each end with a message and leave the row in place.
void CLayerManagerDialog::OnDeleteLayer() {
  const int row = m_list.GetCurSel();
  if (row < 0 || row >= m_list.GetItemCount() || m_pDatabase == nullptr) return;
  const CString name = m_list.GetItemText(row, kName);
  if (name == _T("0")) {
    Message(
        Kv::GetLanguageString("ID_KV_NODELETE0LAYER", L"不能删除图层:\"0\",因为图层为系统默认图层"),
        MB_OK);
    return;
  }
  // The row's own layer; a row never saved has none.
  QyDbObjectId id = IdOf(m_list.GetItemData(row, kName));
  // A new row can bear the name of a layer already in the table. The checks below then apply to
  // that layer, and it is the one erased.
  if (id.isNull()) {
    QyDbObjectPointer<QyDbLayerTable> table(m_pDatabase->layerTableId(), QyDb::kForRead);
    if (table.openStatus() == Qycore::eOk) table->getAt(name, id);
  }
  if (!id.isNull() && id == m_pDatabase->clayer()) {
    Message(KvLayerTexts::WithText(Kv::GetLanguageString("ID_KV_NODELETECURLAYER",
                                                         L"不能删除图层:\"%s\",因为图层为当前层"),
                                   name),
            MB_OK);
    return;
  }
  if (!id.isNull() && LayerHasEntities(id)) {
    Message(KvLayerTexts::WithText(
                Kv::GetLanguageString("ID_KV_NODELETELAYER",
                                      L"不能删除图层:\"%s\",因为图层上还有依赖的对象"),
                name),
            MB_OK);
    return;
  }
  const CString question = KvLayerTexts::WithText(
      Kv::GetLanguageString("ID_KV_SURELAYER", L"你确定要删除图层:\"%s\"?"), name);
  // The row goes first: if the user declines or the list refuses, the database is not touched.
  if (Message(question, MB_YESNO) != IDYES || !m_list.DeleteItem(row)) return;
  // Selects the row that moved up, or the new last one. Deleting row 4 of five leaves four rows,
  // and min(4, 3) selects row 3.
  if (m_list.GetItemCount() > 0) m_list.SetCurSel(std::min(row, m_list.GetItemCount() - 1));
  m_list.Invalidate();
  if (id.isNull()) return;
  QyDbObjectPointer<QyDbLayerTableRecord> layer(id, QyDb::kForWrite);
  if (layer.openStatus() != Qycore::eOk) return;
  layer->erase();
  // Closed before the event is fired, so whoever handles it does not find the record still open
  // for write.
  layer.close();
  KvResbuf arguments;
  arguments.AddString(name.GetString());
  KvUiCustomEvent::Fire(_T("Kv_DeleteLayer"), arguments);
}

// Works in two passes. The first only checks names, so a duplicate leaves the database unchanged
// and the dialog open; the second writes the rows.
void CLayerManagerDialog::OnOK() {
  ZeDodedavoVozevu interior;
  std::set<CString> names;
  for (int row = 0; row < m_list.GetItemCount(); ++row) {
    CString upper = m_list.GetItemText(row, kName);
    // Names that differ only in case count as the same: Wall and WALL both enter the set as WALL,
    // and the second is reported.
    upper.MakeUpper();
    if (names.insert(upper).second) continue;
    Kv::ErrObj().Out(
        _T("%s"),
        KvLayerTexts::WithText(
            ML::GetLanguageString("ID_LAYERNAMEIVALID", L"图层名:%s重复，无效图层名"), upper)
            .GetString());
    return;
  }
  bool regenerate = false;
  KvResbuf added;
  for (int row = 0; row < m_list.GetItemCount(); ++row) {
    // A single row with an empty name passes the duplicate check and is skipped here; two of them
    // are already stopped above as duplicates.
    if (m_list.GetItemText(row, kName).IsEmpty()) continue;
    QyDbObjectId made;
    if (WriteRow(row, made)) regenerate = true;
    if (!made.isNull()) added.AddObjectId(made.asOldId());
  }
  // One regeneration after the last row serves all changes, however many rows asked for it.
  if (regenerate) Kv::Regen(Kv::qyDocManager()->document(m_pDatabase), QyDbObjectId());
  if (added.GetCount() > 0) KvUiCustomEvent::Fire(_T("Kv_NewAddLayer"), added);
  EndDialog(IDOK);
}

QyDbObjectId CLayerManagerDialog::MakeOrReviveLayer(const CString& name) {
  QyDbObjectPointer<QyDbLayerTable> table(m_pDatabase->layerTableId(), QyDb::kForWrite);
  if (table.openStatus() != Qycore::eOk) return QyDbObjectId();
  QyDbLayerTableRecord* erased = nullptr;
  // The last argument lets the lookup find erased records too. A live layer of the name is also
  // returned, and the row's settings are then written onto it instead of a second record being
  // made.
  if (table->getAt(name.GetString(), erased, QyDb::kForWrite, true) == Qycore::eOk) {
    // A layer of the name erased before (also by a deletion in this dialog) comes back.
    if (erased->isErased()) erased->erase(false);
    const QyDbObjectId id = erased->objectId();
    // WriteRow opens the record for write itself, so it must not stay open here.
    erased->close();
    return id;
  }
  QyDbObjectId id;
  auto* layer = new QyDbLayerTableRecord();
  // Until add succeeds the record belongs to this method and is deleted on failure. Afterwards it
  // belongs to the database and may only be closed.
  if (layer->setName(name) != Qycore::eOk || table->add(id, layer) != Qycore::eOk) {
    delete layer;
    return QyDbObjectId();
  }
  layer->close();
  return id;
}

bool CLayerManagerDialog::WriteRow(int row, QyDbObjectId& added) {
  QyDbObjectId id = IdOf(m_list.GetItemData(row, kName));
  if (id.isNull()) {
    id = MakeOrReviveLayer(m_list.GetItemText(row, kName));
    if (id.isNull()) return false;
    added = id;
    // From here on the row refers to its layer by id, like a row loaded by FillRows.
    m_list.SetItemData(row, static_cast<LPARAM>(id.asOldId()), kName);
  }
  QyDbObjectPointer<QyDbLayerTableRecord> layer(id, QyDb::kForWrite);
  if (layer.openStatus() != Qycore::eOk) return false;
  return WriteLayer(row, *layer.object());
}

// Sets only what differs from the record. The result is true for a freeze, plot or linetype
// change; a new name, colour, on or lock state does not ask for regeneration.
bool CLayerManagerDialog::WriteLayer(int row, QyDbLayerTableRecord& layer) {
  const CString name = m_list.GetItemText(row, kName);
  const TCHAR* current = nullptr;
  // A change of case alone is not written: Wall edited to WALL keeps the old spelling.
  if (layer.getName(current) == Qycore::eOk && name.CompareNoCase(current) != 0)
    layer.setName(name);
  const bool off = m_list.GetItemImage(row, kVisible) == KvLayerStateImages::kOff;
  if (layer.isOff() != off) layer.setIsOff(off);
  QyCmColor color;
  const auto word = static_cast<uint32_t>(m_list.GetItemData(row, kColor));
  color.setColor(word);
  // Black would vanish on the dark view: it is kept as the foreground colour 7.
  if ((word & 0xFFFFFFu) == 0) color.setColorIndex(7);
  // Compared after the black rule, so a layer already in colour 7 is not written again.
  if (color.color() != layer.color().color()) layer.setColor(color);
  bool regenerate = false;
  const bool locked = m_list.GetItemImage(row, kLock) == KvLayerStateImages::kLocked;
  if (layer.isLocked() != locked) layer.setIsLocked(locked);
  const bool frozen = m_list.GetItemImage(row, kFrozen) == KvLayerStateImages::kFrozen;
  // Counts as a change only when the database accepts it, since setIsFrozen can fail.
  if (layer.isFrozen() != frozen && layer.setIsFrozen(frozen) == Qycore::eOk) regenerate = true;
  const bool plots = m_list.GetItemImage(row, kPrint) == KvLayerStateImages::kPlottable;
  if (layer.isPlottable() != plots && layer.setIsPlottable(plots) == Qycore::eOk) regenerate = true;
  QyDbObjectId linetype = IdOf(m_list.GetItemData(row, kLinetype));
  // Without an id the cell's text is tried as a linetype name. If that fails too, the layer keeps
  // the linetype it has.
  if (linetype.isNull()) {
    QyDbObjectPointer<QyDbLinetypeTable> table(m_pDatabase->linetypeTableId(), QyDb::kForRead);
    if (table.openStatus() == Qycore::eOk)
      table->getAt(m_list.GetItemText(row, kLinetype), linetype);
  }
  if (linetype.isValid() && linetype != layer.linetypeObjectId()) {
    layer.setLinetypeObjectId(linetype);
    regenerate = true;
  }
  return regenerate;
}
