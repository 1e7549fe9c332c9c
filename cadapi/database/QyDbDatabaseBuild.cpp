// Building a new database: the root objects under their fixed handles; its preview image.
#include <cstdlib>
#include <cstring>
#include <vector>

#include <algorithm>
#include <iterator>

#include "cadapi/database/KvArxGuards.h"
#include "cadapi/database/KvBulidDefaultLinetype.h"
#include "cadapi/database/KvArxOptions.h"
#include "cadapi/database/KvUndo.h"
#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/runtime/KvDbGlobal.h"
#include "cadapi/database/QyDbDatabaseShells.h"
#include "cadapi/database/QyDbDimStyleTable.h"
#include "cadapi/database/QyDbLayerTable.h"
#include "cadapi/database/QyDbLinetypeTable.h"
#include "cadapi/database/QyDbRegAppTable.h"
#include "cadapi/database/QyDbTextStyleTable.h"
#include "cadapi/database/QyDbDictionary.h"
#include "cadapi/runtime/ArxData.h"
#include "cadapi/runtime/KvServices.h"
#include "kernel/fonts/KvShxFilesManage.h"
#include "kernel/desktop/KvLanguage.h"
#include "platform/win/KvFamily.h"

using Qycore::ErrorStatus;

namespace {

// The fixed handles of the root objects; the two families number them apart (only the server
// family has a material dictionary).
constexpr uint32_t kNamedObjectsDictionaryHandle = kv::kServerFamily ? 0x17 : 0x1017;
constexpr uint32_t kMaterialDictionaryHandle = 0x18;

// Whether records get English descriptions: when the desktop kernel's language is English. The
// server kernel has no language, so its records keep the native texts.
bool EnglishRecordDescriptions() {
  if constexpr (kv::kServerFamily) {
    return false;
  } else {
    return Kv::GetLanguageKey() == CStringW(L"en");
  }
}
}  // namespace

QyDbHandle CSetObjectFixHandle::s_handle;
QyDbObject* CSetObjectFixHandle::s_pObject = nullptr;

CSetObjectFixHandle::CSetObjectFixHandle(QyDbObject* object, const QyDbHandle& handle,
                                         QyDbDatabaseImp* database)
    : m_database(database) {
  s_handle = handle;
  if (handle.isNull()) {
    s_pObject = nullptr;
    return;
  }
  m_previous = database->SetAddOBjectProc(&CSetObjectFixHandle::CallAddObject);
  s_pObject = object;
}

CSetObjectFixHandle::~CSetObjectFixHandle() {
  if (s_handle.isNull()) return;
  m_database->SetAddOBjectProc(m_previous);
  s_handle.setNull();
  s_pObject = nullptr;
}

void CSetObjectFixHandle::CallAddObject(QyDbObject* object, QyDbHandle* handle) {
  if (object == s_pObject && handle != nullptr) *handle = s_handle;
}

namespace {
// Adds a new object with its fixed handle into the database's own store and closes it.
template <class T>
QyDbObjectId AddFixed(QyDbDatabaseImp* imp, uint32_t handle) {
  auto* object = new T();
  CSetObjectFixHandle fixed(object, QyDbHandle(handle, 0), imp);
  QyDbObjectId id;
  if (imp->addQyDbObject(id, object, nullptr, true) != Qycore::eOk) {
    delete object;
    return QyDbObjectId();
  }
  object->close();
  return id;
}

// Adds a named record to an open table with its fixed handle and closes it.
template <class T>
QyDbObjectId AddRecord(QyDbDatabaseImp* imp, QyDbSymbolTable* table, LPCTSTR name,
                       uint32_t handle) {
  auto* record = new T();
  record->setName(name);
  CSetObjectFixHandle fixed(record, QyDbHandle(handle, 0), imp);
  QyDbObjectId id;
  if (table->add(id, record) != Qycore::eOk) {
    delete record;
    return QyDbObjectId();
  }
  record->close();
  return id;
}

// Adds a named record to an open table with its fixed handle and closes it; null when the
// table refuses it.
QyDbObjectId AddOpen(QyDbDatabaseImp* imp, QyDbSymbolTable* table, QyDbSymbolTableRecord* record,
                     uint32_t handle) {
  QyDbObjectId id;
  {
    CSetObjectFixHandle fixed(record, QyDbHandle(handle, 0), imp);
    if (table->add(id, record) != Qycore::eOk) {
      delete record;
      return QyDbObjectId();
    }
  }
  record->close();
  return id;
}

// Sets a new object under the key of an open dictionary with its fixed handle; left open.
template <class T>
T* SetFixed(QyDbDatabaseImp* imp, QyDbDictionary* dictionary, LPCTSTR key, uint32_t handle,
            QyDbObjectId& id) {
  auto* object = new T();
  CSetObjectFixHandle fixed(object, QyDbHandle(handle, 0), imp);
  if (dictionary->setAt(key, object, id) != Qycore::eOk) {
    delete object;
    return nullptr;
  }
  return object;
}
}  // namespace

void QyDbDatabaseImp::BulidDefaultDatabase() {
  QyCmColor byLayer;
  byLayer.setColorIndex(256);
  m_sysVar->SetCurColor(byLayer);
  m_sysVar->SetLineWeight(-1);

  m_textStyleTableId = AddFixed<QyDbTextStyleTable>(this, 0x1001);
  m_linetypeTableId = AddFixed<QyDbLinetypeTable>(this, 0x1002);
  m_layerTableId = AddFixed<QyDbLayerTable>(this, 0x1003);
  m_blockTableId = AddFixed<QyDbBlockTable>(this, 0x1004);
  m_viewportTableId = AddFixed<QyDbViewportTable>(this, 0x1005);
  m_regAppTableId = AddFixed<QyDbRegAppTable>(this, 0x1006);
  m_dimStyleTableId = AddFixed<QyDbDimStyleTable>(this, 0x1016);
  {
    QyDbObjectPointer<QyDbBlockTable> blocks(m_blockTableId, QyDb::kForWrite);
    if (blocks.openStatus() == Qycore::eOk)
      m_modelSpaceId =
          AddRecord<QyDbBlockTableRecord>(this, blocks.object(), _T("*Model_Space"), 0x1007);
  }
  {
    QyDbObjectPointer<QyDbViewportTable> viewports(m_viewportTableId, QyDb::kForWrite);
    if (viewports.openStatus() == Qycore::eOk)
      AddRecord<QyDbViewportTableRecord>(this, viewports.object(), _T("*Active"), 0x1008);
  }
  m_namedObjectsDictionaryId = AddFixed<QyDbDictionary>(this, kNamedObjectsDictionaryHandle);
  {
    QyDbObjectPointer<QyDbDictionary> root(m_namedObjectsDictionaryId, QyDb::kForWrite);
    if (root.openStatus() == Qycore::eOk) {
      QyDbDictionary* layouts = SetFixed<QyDbDictionary>(this, root.object(), kLayoutDictionaryName,
                                                         0x1009, m_layoutDictionaryId);
      if (layouts != nullptr) {
        QyDbObjectId layoutId;
        if (QyDbLayout* model =
                SetFixed<QyDbLayout>(this, layouts, kModelLayoutName, 0x100a, layoutId)) {
          model->setLayoutName(kModelLayoutName);
          model->setBlockTableRecordId(m_modelSpaceId);
          model->close();
          m_sysVar->SetCurLayoutId(layoutId);
        }
        layouts->close();
      }
      QyDbObjectId id;
      if constexpr (kv::kServerFamily) {
        // The server family keeps render materials, and neither groups nor multiline styles.
        if (QyDbDictionary* materials = SetFixed<QyDbDictionary>(
                this, root.object(), kMaterialDictionaryName, kMaterialDictionaryHandle, id)) {
          m_materialDictionaryId = id;
          materials->close();
        }
      } else {
        if (QyDbDictionary* groups =
                SetFixed<QyDbDictionary>(this, root.object(), kGroupDictionaryName, 0x100b, id)) {
          m_groupDictionaryId = id;
          groups->close();
        }
        if (QyDbDictionary* styles =
                SetFixed<QyDbDictionary>(this, root.object(), kMLStyleDictionaryName, 0x100c, id)) {
          m_mlineStyleDictionaryId = id;
          styles->close();
        }
      }
    }
  }
  m_sysVarUndoObjectId = AddFixed<QyDbSysVarUndoObject>(this, 0x100d);
  if (m_sysVarUndoObjectId.isValid())
    m_sysVarUndoObjectId.record()->flags |= KvIdFlag::kDefaultBuild;
}

void QyDbDatabaseImp::AddCurSelectEntId(const QyDbObjectId& id, bool keep) {
  m_selection.insert(id);
  m_selectionOrder.emplace(id, ArxData::Get().selectCount);
  Kv::AddSelectCount();
  if (keep) m_keptSelection.insert(id);
}

void QyDbDatabaseImp::AddCurSelectEntIds(const std::vector<QyDbObjectId>& ids, bool keep) {
  // Each insert is told the place after the one before: right for ascending ids, and only a
  // search lost otherwise.
  auto at = m_selection.end();
  auto orderAt = m_selectionOrder.end();
  for (const QyDbObjectId& id : ids) {
    at = std::next(m_selection.insert(at, id));
    orderAt = std::next(m_selectionOrder.try_emplace(orderAt, id, ArxData::Get().selectCount));
    Kv::AddSelectCount();
    if (keep) m_keptSelection.insert(id);
  }
}

void QyDbDatabaseImp::RemoveCurSelectEntId(const QyDbObjectId& id) {
  m_selection.erase(id);
  m_selectionOrder.erase(id);
}

void QyDbDatabaseImp::ClearCurSelectEntId(bool restoreKept) {
  m_selection.clear();
  m_selectionOrder.clear();
  if (!restoreKept) return;
  const std::set<QyDbObjectId> kept = m_keptSelection;
  for (const QyDbObjectId& id : kept) AddCurSelectEntId(id, false);
  m_keptSelection.clear();
}

void QyDbDatabaseImp::CurSelectEntId(QyArray<QyDbObjectId>& ids) const {
  if (!ArxData::Get().enableOrderSelect) {
    const std::vector<QyDbObjectId> selected(m_selection.begin(), m_selection.end());
    ids.append(selected.data(), static_cast<int32_t>(selected.size()));
    return;
  }
  std::vector<std::pair<int32_t, QyDbObjectId>> ordered;
  for (const QyDbObjectId& id : m_selection) {
    const auto it = m_selectionOrder.find(id);
    ordered.emplace_back(it != m_selectionOrder.end() ? it->second : 0, id);
  }
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<QyDbObjectId> selected;
  selected.reserve(ordered.size());
  for (const auto& entry : ordered) selected.push_back(entry.second);
  ids.append(selected.data(), static_cast<int32_t>(selected.size()));
}

const TCHAR* QyDbDatabaseImp::DefaultComments() { return _T("File was created by kvdraw"); }

void QyDbDatabaseImp::addCustomSummaryInfo(LPCTSTR key, LPCTSTR value) {
  m_customInfo.emplace_back(CString(key != nullptr ? key : _T("")),
                            CString(value != nullptr ? value : _T("")));
}

bool QyDbDatabaseImp::getCustomSummaryInfo(int index, TCHAR** key, TCHAR** value) const {
  if (index < 0 || index >= numCustomInfo() || key == nullptr || value == nullptr) return false;
  *key = Kv::NewString(m_customInfo[static_cast<size_t>(index)].first.GetString());
  *value = Kv::NewString(m_customInfo[static_cast<size_t>(index)].second.GetString());
  return true;
}

void QyDbDatabaseImp::BulidDefaultDrawing() {
  QyDbObjectId shapeStyleId;
  {
    QyDbObjectPointer<QyDbTextStyleTable> styles(m_textStyleTableId, QyDb::kForWrite);
    if (styles.openStatus() == Qycore::eOk) {
      auto* standard = new QyDbTextStyleTableRecord();
      standard->setName(_T("Standard"));
      standard->styleImp()->SetFontFiles(CString(KvShxFilesManage::GetDefTxtShx().c_str()),
                                         CString(KvShxFilesManage::GetDefBigTxtShx().c_str()));
      const QyDbObjectId standardId = AddOpen(this, styles.object(), standard, 0x100e);
      m_sysVar->SetCurTextStyleId(standardId);
      m_sysVar->SetSysVar(KvDabebaseSystemVariable::kDIMTXSTY, standardId);
      // The shape file of the linetypes that draw shapes.
      auto* shapes = new QyDbTextStyleTableRecord();
      shapes->setName(_T("KvDrawLinetypeShp"));
      shapes->setIsShapeFile(true);
      shapes->styleImp()->SetFontFiles(_T("ltypeshp.shx"), nullptr);
      shapeStyleId = AddOpen(this, styles.object(), shapes, 0x1050);
    }
  }
  {
    QyDbObjectPointer<QyDbLinetypeTable> linetypes(m_linetypeTableId, QyDb::kForWrite);
    if (linetypes.openStatus() == Qycore::eOk) {
      struct Basic {
        LPCTSTR name;
        CStringW description;
        int32_t kind;
        uint32_t handle;
      };
      const bool english = EnglishRecordDescriptions();
      const Basic basics[] = {
          {_T("Continuous"), english ? L"_______Continuous" : L"_______实线",
           QyDbLinetypeTableRecordImp::kContinuous, 0x100f},
          {_T("ByLayer"), english ? L"_______ByLayer" : L"_______随层",
           QyDbLinetypeTableRecordImp::kByLayer, 0x1010},
          {_T("ByBlock"), english ? L"_______ByBlock" : L"_______随块",
           QyDbLinetypeTableRecordImp::kByBlock, 0x1011},
      };
      QyDbObjectId byLayer;
      for (const Basic& basic : basics) {
        auto* record = new QyDbLinetypeTableRecord();
        record->setName(basic.name);
        record->setComments(CString(basic.description));
        record->linetypeImp()->setKind(basic.kind);
        const QyDbObjectId id = AddOpen(this, linetypes.object(), record, basic.handle);
        if (basic.kind == QyDbLinetypeTableRecordImp::kByLayer) byLayer = id;
        if (basic.kind == QyDbLinetypeTableRecordImp::kContinuous) {
          // Dimension lines and extension lines start solid.
          for (LPCTSTR name :
               {KvDabebaseSystemVariable::kDIMLTYPE, KvDabebaseSystemVariable::kDIMLTEX1,
                KvDabebaseSystemVariable::kDIMLTEX2})
            m_sysVar->SetSysVar(name, id);
        }
      }
      KvBulidDefaultLinetype builtIn(linetypes.object(), this);
      builtIn.BuildAll(shapeStyleId);
      m_sysVar->SetCurLineTypeId(byLayer);
    }
  }
  {
    QyDbObjectPointer<QyDbLayerTable> layers(m_layerTableId, QyDb::kForWrite);
    if (layers.openStatus() == Qycore::eOk) {
      auto* zero = new QyDbLayerTableRecord();
      zero->setName(_T("0"));
      QyDbObjectId id;
      {
        CSetObjectFixHandle fixed(zero, QyDbHandle(0x1014, 0), this);
        if (layers->add(id, zero) != Qycore::eOk) {
          delete zero;
          zero = nullptr;
        }
      }
      if (zero != nullptr) {
        zero->close();
        m_sysVar->SetCurLayerId(id);
        m_sysVar->SetZeroLayerId(id);
      }
    }
  }
  Kv::AddDefaultDimStyle(this);
}

void QyDbDatabaseImp::InitOpt() {
  m_comments = DefaultComments();
#ifndef KV_SERVER_FAMILY
  m_title.Empty();
  m_subject.Empty();
  m_author.Empty();
  m_keywords.Empty();
#endif
  m_status |= 0x1;
  m_undo = new KvUndo(m_recordUndoDefault, this);
  m_sysVar = new KvDabebaseSystemVariable(m_owner, this);
  m_store = new KvIdList();
  m_store->setDatabase(m_owner);
  m_handles = new QyDbHandleTable();
  {
    // The build itself cannot be undone.
    CNoRecordUndoManager noUndo(m_undo, false);
    CTempDisableQyDbAbstractViewTableRecordCloseEvent noViewEvents;
    m_modelSpaceId.setNull();
    BulidDefaultDatabase();
    m_undo->Clear();
    if (m_buildDefaultDrawing) {
      BulidDefaultDrawing();
      m_undo->Clear();
    }
#ifdef KV_SERVER_FAMILY
    BuildBackgroundObject();
    m_undo->Clear();
#endif
  }
  m_status &= static_cast<uint16_t>(~0x1);
  uint32_t low = 0x6000;
  uint32_t high = 0;
  m_handles->RaiseCounter(low, high);
  // A desktop program's new drawings start from its user's drafting settings.
  if (Kv::qyedGetAcadWinApp() != nullptr)
    KvServices::DatabaseBuild().TakeDraftingSettings(*m_sysVar);
  // The root objects are the database's own: no caller added them.
  m_lastAdded.setNull();
  m_modified = false;
  m_commandModified = false;
}

void QyDbDatabaseImp::SetPrvViewImageDataFromBitmap(HBITMAP bitmap) {
  std::free(m_preview);
  m_preview = nullptr;
  m_previewSize = 0;
  BITMAP description{};
  if (bitmap == nullptr || GetObject(bitmap, sizeof(description), &description) == 0) return;
  constexpr size_t kHeader = sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD);
  std::vector<uint8_t> header(kHeader, 0);
  auto* info = reinterpret_cast<BITMAPINFO*>(header.data());
  info->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info->bmiHeader.biWidth = description.bmWidth;
  info->bmiHeader.biHeight = description.bmHeight;
  info->bmiHeader.biPlanes = 1;
  info->bmiHeader.biBitCount = 8;
  info->bmiHeader.biCompression = BI_RGB;
  const int64_t stride = (int64_t{description.bmWidth} * 8 + 31) / 32 * 4;
  const int64_t pixelBytes = int64_t{description.bmHeight} * stride;
  info->bmiHeader.biSizeImage = static_cast<uint32_t>(pixelBytes);
  info->bmiHeader.biClrUsed = 256;
  // A preview must fit a 16-bit size; a larger one is not kept (and not read).
  if (pixelBytes <= 0 || static_cast<int64_t>(kHeader) + pixelBytes >= 65535) return;
  std::vector<uint8_t> pixels(static_cast<size_t>(pixelBytes));
  HDC screen = GetDC(nullptr);
  const int lines = GetDIBits(screen, bitmap, 0, static_cast<UINT>(description.bmHeight),
                              pixels.data(), info, DIB_RGB_COLORS);
  ReleaseDC(nullptr, screen);
  if (lines <= 0) return;
  info->bmiHeader.biClrUsed = 256;
  const size_t total = kHeader + pixels.size();
  m_preview = static_cast<uint8_t*>(std::malloc(total));
  std::memcpy(m_preview, header.data(), kHeader);
  std::memcpy(m_preview + kHeader, pixels.data(), pixels.size());
  m_previewSize = static_cast<int32_t>(total);
}

void QyDbDatabaseImp::ClearOpt() {
#ifdef KV_SERVER_FAMILY
  // The object goes with the id store below.
  m_backgroundObjectId.setNull();
#endif
  m_selection.clear();
  m_selectionOrder.clear();
  m_keptSelection.clear();
  m_lastAdded.setNull();
  delete m_store;
  m_store = nullptr;
  delete m_undo;
  m_undo = nullptr;
  delete m_sysVar;
  m_sysVar = nullptr;
  delete m_handles;
  m_handles = nullptr;
  std::free(m_preview);
  m_preview = nullptr;
  m_previewSize = 0;
}

// --- Table access and draw orders of the public database ---

namespace {
template <class T, class Out>
ErrorStatus OpenRoot(const QyDbObjectId& id, QyDb::OpenMode mode, Out*& out) {
  T* typed = nullptr;
  const ErrorStatus status = Kv::OpenObjectAs(id, mode, false, typed);
  out = typed;
  return status;
}
}  // namespace

ErrorStatus QyDbDatabase::getBlockTable(QyDbSymbolTable*& table, QyDb::OpenMode mode) {
  return OpenRoot<QyDbBlockTable>(m_imp->blockTableId(), mode, table);
}
ErrorStatus QyDbDatabase::getLayerTable(QyDbSymbolTable*& table, QyDb::OpenMode mode) {
  return OpenRoot<QyDbLayerTable>(m_imp->layerTableId(), mode, table);
}
ErrorStatus QyDbDatabase::getLinetypeTable(QyDbSymbolTable*& table, QyDb::OpenMode mode) {
  return OpenRoot<QyDbLinetypeTable>(m_imp->linetypeTableId(), mode, table);
}
ErrorStatus QyDbDatabase::getTextStyleTable(QyDbSymbolTable*& table, QyDb::OpenMode mode) {
  return OpenRoot<QyDbTextStyleTable>(m_imp->textStyleTableId(), mode, table);
}
ErrorStatus QyDbDatabase::getRegAppTable(QyDbSymbolTable*& table, QyDb::OpenMode mode) {
  return OpenRoot<QyDbRegAppTable>(m_imp->regAppTableId(), mode, table);
}
ErrorStatus QyDbDatabase::getDimStyleTable(QyDbSymbolTable*& table, QyDb::OpenMode mode) {
  return OpenRoot<QyDbDimStyleTable>(m_imp->dimStyleTableId(), mode, table);
}
ErrorStatus QyDbDatabase::getNamedObjectsDictionary(QyDbDictionary*& dictionary,
                                                    QyDb::OpenMode mode) {
  return OpenRoot<QyDbDictionary>(m_imp->namedObjectsDictionaryId(), mode, dictionary);
}
ErrorStatus QyDbDatabase::getLayoutDictionary(QyDbDictionary*& dictionary, QyDb::OpenMode mode) {
  return OpenRoot<QyDbDictionary>(m_imp->layoutDictionaryId(), mode, dictionary);
}

const QyGeMatrix3d& QyDbDatabase::getUcsMatrix() const { return *m_imp->SysVar().getUcsMatrix(); }

int32_t QyDbDatabase::DrawOrderBound(const QyDbObjectId& blockRecord, bool least) const {
  QyDbObjectId blockId = blockRecord;
  if (blockId.isNull()) {
    QyDbObjectPointer<QyDbLayout> layout(currentLayoutId(), QyDb::kForRead);
    if (layout.openStatus() == Qycore::eOk) blockId = layout->getBlockTableRecordId();
  }
  QyDbObjectPointer<QyDbBlockTableRecord> record(blockId, QyDb::kForRead);
  if (record.openStatus() != Qycore::eOk) return 0;
  QyDbBlockTableRecordIterator* it = nullptr;
  record->newIterator(it, true, true);
  bool any = false;
  int32_t bound = 0;
  for (; !it->done(); it->step(true, true)) {
    QyDbEntity* entity = nullptr;
    if (it->getEntity(entity, QyDb::kForRead) != Qycore::eOk) continue;
    const int32_t order = Kv::GetEnityDrawOrder(entity);
    entity->close();
    if (!any || (least ? order < bound : order > bound)) bound = order;
    any = true;
  }
  delete it;
  if (least) return std::max(bound, -9998);
  return std::min(bound, 2147473644);
}

int32_t QyDbDatabase::getMinDrawOrder(const QyDbObjectId& blockRecord) const {
  return DrawOrderBound(blockRecord, true);
}
int32_t QyDbDatabase::getMaxDrawOrder(const QyDbObjectId& blockRecord) const {
  return DrawOrderBound(blockRecord, false);
}
