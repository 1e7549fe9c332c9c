#include "drawcore/control/KvControlCustomFunctions.h"

#include <algorithm>
#include <set>
#include <vector>

#include "cadapi/database/KvArxGuards.h"
#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbHostApplicationServices.h"
#include "cadapi/editor/KplDbgSelSet.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/global/KvInitArx.h"
#include "cadapi/global/KvRegenExtents.h"
#include "cadapi/runtime/KvIdList.h"
#include "cadapi/runtime/KvResbuf.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "drawcore/commands/KvDocumentControl.h"
#include "drawcore/core/CKvDrawLocalResource.h"
#include "drawcore/core/KvDrawData.h"
#include "drawcore/network/CDesWriteFileTmp.h"

namespace {

struct Named {
  const TCHAR* name;
  KvCustomFunctions::Function body;
};

// The drafting settings dialog on the page for the active document; false without one.
bool ShowDraftingSettings(int page) {
  KvDocArx* document = Kv::ActiveArxDoc();
  if (document == nullptr) return false;
  COcxDlg* control = KvDocumentControl::ControlOf(document);
  // The dialog's template is the control library's, not the host's.
  const CKvDrawLocalResource resources;
  KvDrawServices::DraftingSettings().DoModal(page, document, control);
  return true;
}

// The ids of the pick-first selection, empty when nothing is selected.
std::set<QyDbObjectId> PickFirstIds() {
  std::set<QyDbObjectId> kept;
  KplDbgSelSet picked;
  if (picked.impliedSelect() != KplDbgSelSet::kSelected) return kept;
  QyArray<QyDbObjectId> ids;
  picked.asArray(ids);
  for (int32_t i = 0; i < ids.length(); ++i) kept.insert(ids[i]);
  return kept;
}

// Model space of the working database, open for read; null when it cannot be had.
QyDbBlockTableRecord* OpenModelSpace() {
  QyDbHostApplicationServices* services = Kv::qydbHostApplicationServices();
  QyDbDatabase* database = services != nullptr ? services->workingDatabase() : nullptr;
  if (database == nullptr) return nullptr;
  QyDbSymbolTable* symbols = nullptr;
  if (database->getBlockTable(symbols, QyDb::kForRead) != Qycore::eOk || symbols == nullptr)
    return nullptr;
  QyDbBlockTable* table = QyDbBlockTable::cast(symbols);
  QyDbBlockTableRecord* space = nullptr;
  const Qycore::ErrorStatus opened = table != nullptr
                                         ? table->getAt(_T("*Model_Space"), space, QyDb::kForRead)
                                         : Qycore::eNotApplicable;
  symbols->close();
  return opened == Qycore::eOk ? space : nullptr;
}

// The ids of the block's entities in the walk's order.
std::vector<QyDbObjectId> EntityIds(QyDbBlockTableRecord* space) {
  std::vector<QyDbObjectId> ids;
  QyDbBlockTableRecordIterator* walk = nullptr;
  if (space->newIterator(walk) != Qycore::eOk || walk == nullptr) return ids;
  for (walk->start(); !walk->done(); walk->step()) {
    QyDbObjectId id;
    if (walk->getEntityId(id) == Qycore::eOk) ids.push_back(id);
  }
  delete walk;
  return ids;
}

}  // namespace

KvCustomFunctions::Function KvControlCustomFunctions::Body(const CString& name) {
  static const Named kBodies[] = {{_T("Kv_ShowOsmodeDialog"), &ShowOsmodeDialog},
                                  {_T("Kv_ShowDrawSetDialog"), &ShowDrawSetDialog},
                                  {_T("Kv_GetPanRunning"), &GetPanRunning},
                                  {_T("Kv_SetPanExitNofity"), &SetPanExitNofity},
                                  {_T("Kv_EncryptString"), &EncryptString},
                                  {_T("sampleapp_HideEntitys"), &HideEntitys}};
  for (const Named& entry : kBodies)
    if (name == entry.name) return entry.body;
  return nullptr;
}

bool KvControlCustomFunctions::ShowOsmodeDialog(const KvResbuf* /*input*/, KvResbuf* /*output*/) {
  return ShowDraftingSettings(0);
}

bool KvControlCustomFunctions::ShowDrawSetDialog(const KvResbuf* input, KvResbuf* /*output*/) {
  int32_t page = 0;
  if (input == nullptr || !input->AtLong(0, page)) page = 0;
  return ShowDraftingSettings(page);
}

bool KvControlCustomFunctions::GetPanRunning(const KvResbuf* /*input*/, KvResbuf* output) {
  if (output != nullptr) output->AddLong(KvDrawData::Get().panRunning ? 1 : 0);
  return true;
}

bool KvControlCustomFunctions::SetPanExitNofity(const KvResbuf* input, KvResbuf* /*output*/) {
  int32_t value = 0;
  const bool empty = input == nullptr || input->GetCount() == 0;
  KvDrawData::Get().panExitNotify = empty || (input->AtLong(0, value) && value != 0);
  return true;
}

bool KvControlCustomFunctions::EncryptString(const KvResbuf* input, KvResbuf* output) {
  CString text;
  if (input == nullptr || output == nullptr || !input->AtString(0, text) || text.IsEmpty())
    return false;
  const CString enciphered = CDesWriteFileTmp::EncryptToHex(text);
  if (enciphered.IsEmpty()) return false;
  output->AddString(enciphered.GetString());
  return true;
}

bool KvControlCustomFunctions::HideEntitys(const KvResbuf* /*input*/, KvResbuf* /*output*/) {
  const CDesableNodifyObjectModify quiet;
  const CDisableAssertRead unchecked;
  const std::set<QyDbObjectId> kept = PickFirstIds();
  QyDbBlockTableRecord* space = OpenModelSpace();
  if (space == nullptr) return false;
  const std::vector<QyDbObjectId> ids = EntityIds(space);
  space->close();
  const int range = static_cast<int>(ids.size()) - static_cast<int>(kept.size());
  Kv::qyedSetStatusBarProgressMeter(L"隐藏实体...", std::max(range, 0));
  int hidden = 0;
  for (const QyDbObjectId& id : ids) {
    if (kept.count(id) != 0) continue;
    Kv::qyedSetStatusBarProgressMeterPos(hidden);
    QyDbObjectPointer<QyDbEntity> entity(id, QyDb::kForWrite);
    // One that cannot be opened stays as it is; the others are still hidden.
    if (entity.openStatus() != Qycore::eOk) continue;
    entity->setVisibility(QyDb::kInvisible);
    entity.close();
    ++hidden;
  }
  Kv::qyedRestoreStatusBar();
  Kv::qyedUpdateDisplay();
  return true;
}

KvControlCustomFunctions& KvControlCustomFunctions::Get() {
  static KvControlCustomFunctions functions;
  return functions;
}
