#include "cadapi/database/QyDbLayout.h"

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbDictionary.h"
#include "cadapi/runtime/KvDabebaseSystemVariable.h"
#include "cadapi/runtime/KvFiledFields.h"
#include "cadapi/runtime/KvRxGlobal.h"
#include "cadapi/runtime/QyDbDwgFiler.h"
#include "cadapi/runtime/QyDbObjectPointer.h"

using Qycore::ErrorStatus;

namespace {
QyRxObject* NewLayout() { return new QyDbLayout(); }

namespace F = KvFields;
using L = QyDbLayoutImp;
}  // namespace

QYRX_DEFINE_MEMBERS(QyDbLayout, QyDbPlotSettings, &NewLayout)

// --- The layout's own data ---

QyDbLayoutImp::~QyDbLayoutImp() {
  delete m_viewports;
  m_viewports = nullptr;
}

bool QyDbLayoutImp::IsModelSpaceName(const TCHAR* name) {
  if (name == nullptr) return false;
  const CString text(name);
  return text.CompareNoCase(_T("Model")) == 0 || text == CString(_T("模型"));
}

bool QyDbLayoutImp::IsModelSpace() const { return IsModelSpaceName(m_name.GetString()); }

QyDbObjectId QyDbLayoutImp::GeLayoutId() const {
  return m_owner != nullptr ? m_owner->objectId() : QyDbObjectId();
}

bool QyDbLayoutImp::FilesLayoutPart(QyDb::FilerType type) {
  switch (type) {
    case QyDb::kFileFiler:
    case QyDb::kCopyFiler:
    case QyDb::kUndoFiler:
    case QyDb::kDeepCloneFiler:
    case QyDb::kArchiveFiler:
      return true;
    default:
      return false;
  }
}

// The layout part in filing order.
struct QyDbLayoutImp::FiledFields
    : F::Table<F::Field<F::Text, &L::m_name>, F::Field<F::Int, &L::m_tabOrder>,
               F::Field<F::Flag, &L::m_tabSelected>, F::Field<F::Flag, &L::m_annoAllVisible>,
               F::Field<F::Point2d, &L::m_limMin>, F::Field<F::Point2d, &L::m_limMax>,
               F::Field<F::Point3d, &L::m_extMin>, F::Field<F::Point3d, &L::m_extMax>,
               F::Field<F::Point3d, &L::m_insBase>, F::Field<F::Flag, &L::m_limCheck>,
               F::Field<F::Flag, &L::m_psltScale>> {};

ErrorStatus QyDbLayoutImp::dwgOutFields(QyDbDwgFiler* filer) const {
  if (!FilesLayoutPart(filer->filerType())) return Qycore::eOk;
  FiledFields::Write(filer, *this);
  return Qycore::eOk;
}

ErrorStatus QyDbLayoutImp::dwgInFields(QyDbDwgFiler* filer) {
  if (!FilesLayoutPart(filer->filerType())) return Qycore::eOk;
  FiledFields::Read(filer, *this);
  return Qycore::eOk;
}

// --- The public layout ---

QyDbLayout::QyDbLayout() : m_layoutImp(new QyDbLayoutImp(this)) {}
QyDbLayout::~QyDbLayout() { delete m_layoutImp; }

ErrorStatus QyDbLayout::setBlockTableRecordId(const QyDbObjectId& id) {
  modifyStep();
  m_layoutImp->setBlockTableRecordId(id);
  return Qycore::eOk;
}

ErrorStatus QyDbLayout::addToLayoutDict(QyDbDatabase* database, const QyDbObjectId& blockRecordId) {
  if (!objectId().isNull()) return Qycore::eDuplicateKey;
  if (m_layoutImp->getLayoutName().IsEmpty()) return Qycore::eInvalidInput;
  if (database == nullptr) return Qycore::eInvalidInput;
  setBlockTableRecordId(blockRecordId);
  QyDbDictionary* layouts = nullptr;
  if (database->getLayoutDictionary(layouts, QyDb::kForWrite) != Qycore::eOk || layouts == nullptr)
    return Qycore::eInvalidInput;
  QyDbObjectId newId;
  const ErrorStatus status = layouts->setAt(m_layoutImp->getLayoutConstName(), this, newId);
  layouts->close();
  return status;
}

ErrorStatus QyDbLayout::setLayoutName(const TCHAR* name) {
  modifyStep();
  m_layoutImp->setLayoutName(name);
  return Qycore::eOk;
}

void QyDbLayout::setTabOrder(int32_t order) {
  modifyStep();
  m_layoutImp->setTabOrder(order);
}

void QyDbLayout::setTabSelected(bool on) {
  assertReadEnabled();
  m_layoutImp->setTabSelected(on);
}

ErrorStatus QyDbLayout::getLayoutName(const TCHAR*& name) const {
  assertReadEnabled();
  return m_layoutImp->getLayoutName(name);
}

const TCHAR* QyDbLayout::getLayoutConstName() const {
  assertReadEnabled();
  return m_layoutImp->getLayoutConstName();
}

QyDbObjectId QyDbLayout::getBlockTableRecordId() const {
  assertReadEnabled();
  return m_layoutImp->getBlockTableRecordId();
}

int32_t QyDbLayout::getTabOrder() const {
  assertReadEnabled();
  return m_layoutImp->getTabOrder();
}

bool QyDbLayout::getTabSelected() const {
  assertReadEnabled();
  return m_layoutImp->getTabSelected();
}

bool QyDbLayout::annoAllVisible() const {
  assertReadEnabled();
  return m_layoutImp->annoAllVisible();
}

ErrorStatus QyDbLayout::setAnnoAllVisible(bool on) {
  assertReadEnabled();
  m_layoutImp->setAnnoAllVisible(on);
  return Qycore::eOk;
}

QyArray<QyDbObjectId> QyDbLayout::getViewportArray() const {
  assertReadEnabled();
  return m_layoutImp->getViewportArray();
}

bool QyDbLayout::IsModelSpace() const {
  assertReadEnabled();
  return m_layoutImp->IsModelSpace();
}

const QyGePoint2d& QyDbLayout::getLIMMIN() const {
  assertReadEnabled();
  return m_layoutImp->getLIMMIN();
}

void QyDbLayout::setLIMMIN(const QyGePoint2d& point) {
  assertReadEnabled();
  m_layoutImp->setLIMMIN(point);
}

#define KV_LAYOUT_VALUE(TYPE, GET, SET) \
  TYPE QyDbLayout::GET() const {        \
    assertReadEnabled();                \
    return m_layoutImp->GET();          \
  }                                     \
  void QyDbLayout::SET(TYPE value) {    \
    modifyStep();                       \
    m_layoutImp->SET(value);            \
  }
KV_LAYOUT_VALUE(const QyGePoint2d&, getLIMMAX, setLIMMAX)
KV_LAYOUT_VALUE(const QyGePoint3d&, getEXTMIN, setEXTMIN)
KV_LAYOUT_VALUE(const QyGePoint3d&, getEXTMAX, setEXTMAX)
KV_LAYOUT_VALUE(const QyGePoint3d&, getINSBASE, setINSBASE)
KV_LAYOUT_VALUE(bool, getLIMCHECK, setLIMCHECK)
KV_LAYOUT_VALUE(bool, getPSLTSCALE, setPSLTSCALE)
#undef KV_LAYOUT_VALUE

ErrorStatus QyDbLayout::dwgInFields(QyDbDwgFiler* filer) {
  const ErrorStatus status = QyDbPlotSettings::dwgInFields(filer);
  if (status != Qycore::eOk) return status;
  return m_layoutImp->dwgInFields(filer);
}

ErrorStatus QyDbLayout::dwgOutFields(QyDbDwgFiler* filer) const {
  const ErrorStatus status = QyDbPlotSettings::dwgOutFields(filer);
  if (status != Qycore::eOk) return status;
  return m_layoutImp->dwgOutFields(filer);
}

// --- The layout manager ---

QyDbLayoutManager::QyDbLayoutManager() : m_imp(new QyDbLayoutManagerImp()) {}
QyDbLayoutManager::~QyDbLayoutManager() { delete m_imp; }

QyDbObjectId QyDbLayoutManager::currentLayoutId() const {
  if (m_imp->m_database == nullptr) return QyDbObjectId();
  return m_imp->m_database->currentLayoutId();
}

ErrorStatus QyDbLayoutManager::setCurrentLayoutId(const QyDbObjectId& layoutId) {
  if (m_imp->m_database == nullptr) return Qycore::eInvalidInput;
  m_imp->m_database->imp()->SysVar().SetCurLayoutId(layoutId);
  return Qycore::eOk;
}

ErrorStatus QyDbLayoutManager::setCurrentLayout(const TCHAR* name) {
  if (m_imp->m_database == nullptr) return Qycore::eInvalidInput;
  QyDbObjectId id;
  {
    QyDbObjectPointer<QyDbDictionary> layouts(m_imp->m_database->layoutDictionaryId(),
                                              QyDb::kForRead);
    if (layouts.openStatus() != Qycore::eOk) return Qycore::eNotApplicable;
    if (layouts->getAt(name != nullptr ? name : _T(""), id) != Qycore::eOk || id.isNull())
      return Qycore::eInvalidInput;
  }
  return setCurrentLayoutId(id);
}
