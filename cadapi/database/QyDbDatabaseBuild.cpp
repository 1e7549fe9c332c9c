// Building a new database: the root objects under their fixed handles; its preview image.
#include <cstdlib>
#include <cstring>
#include <vector>

#include "cadapi/database/KvArxGuards.h"
#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbDatabaseShells.h"
#include "cadapi/database/QyDbDictionary.h"

using Qycore::ErrorStatus;

namespace {
// The fixed handles of the root objects; the two families number them apart.
#ifdef KV_SERVER_FAMILY
constexpr uint32_t kNamedObjectsDictionaryHandle = 0x17;
#else
constexpr uint32_t kNamedObjectsDictionaryHandle = 0x1017;
#endif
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
  m_sysVarUndoObjectId = AddFixed<QyDbSysVarUndoObject>(this, 0x100d);
  if (m_sysVarUndoObjectId.isValid())
    m_sysVarUndoObjectId.record()->flags |= KvIdFlag::kDefaultBuild;
}

void QyDbDatabaseImp::InitOpt() {
  m_status |= 0x1;
  m_sysVar = new KvDabebaseSystemVariable(m_owner, this);
  m_store = new KvIdList();
  m_store->setDatabase(m_owner);
  m_handles = new QyDbHandleTable();
  {
    CTempDisableQyDbAbstractViewTableRecordCloseEvent noViewEvents;
    m_modelSpaceId.setNull();
    BulidDefaultDatabase();
  }
  m_status &= static_cast<uint16_t>(~0x1);
  uint32_t low = 0x6000;
  uint32_t high = 0;
  m_handles->RaiseCounter(low, high);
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
  m_lastAdded.setNull();
  delete m_store;
  m_store = nullptr;
  delete m_sysVar;
  m_sysVar = nullptr;
  delete m_handles;
  m_handles = nullptr;
  std::free(m_preview);
  m_preview = nullptr;
  m_previewSize = 0;
}
