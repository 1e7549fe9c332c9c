// The members of the layout that make and use its on-screen viewport set. They live with the
// set because making it takes the sheet's background entities and the display road.
#include "cadapi/database/KvArxGuards.h"
#include "cadapi/database/KvUndo.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbDictionary.h"
#include "cadapi/database/QyDbLayout.h"
#include "cadapi/database/QyDbViewTable.h"
#include "cadapi/layout/KvLayoutViewport.h"
#include "cadapi/layout/QyDbLayoutBackground.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/draw/KvDatabaseDocument.h"

namespace {

// Set while a viewport set is being made, so that what the making calls cannot start another.
bool g_creatingViewports = false;

// Adds the object to the database as an unowned object with a new handle; it stays open.
bool AddUnowned(QyDbDatabase* db, QyDbObject* object, QyDbObjectId& id) {
  // The set is no part of the drawing, and a layout shows one before a file is read into its
  // database: a temporary handle leaves every handle the file brings to the file's own objects,
  // which would otherwise be filed under new handles, away from what names them by handle.
  KvSetAllocTempObjectMaxHandle temporary(db);
  return db->imp()->addQyDbObject(id, object, db->imp()->idStore(), nullptr, true) == Qycore::eOk;
}

}  // namespace

KvLayoutViewportComponent* QyDbLayoutImp::GetViewprotComponent() {
  if (g_creatingViewports) return m_viewports;
  g_creatingViewports = true;
  if (m_viewports == nullptr) CreateDefOneViewport();
  g_creatingViewports = false;
  return m_viewports;
}

KvLayoutViewportComponent* QyDbLayoutImp::GetViewprotComponent(const QyDbObjectId& layoutId) {
  if (layoutId.isNull() || layoutId.record() == nullptr) return nullptr;
  QyDbLayout* layout = QyDbLayout::cast(layoutId.record()->object);
  return layout != nullptr ? layout->layoutImp()->GetViewprotComponent() : nullptr;
}

KvLayoutViewportComponent* QyDbLayoutImp::GetCurrentViewprotComponent(QyDbDatabase* database) {
  return database != nullptr ? GetViewprotComponent(database->currentLayoutId()) : nullptr;
}

KvLayoutViewportComponent* QyDbLayoutImp::GetModelSpaceViewprotComponent(QyDbDatabase* database) {
  if (database == nullptr) return nullptr;
  QyDbObjectId id;
  {
    QyDbObjectPointer<QyDbDictionary> layouts(database->layoutDictionaryId(), QyDb::kForRead);
    if (layouts.openStatus() != Qycore::eOk) return nullptr;
    // The dictionary's keys ignore case; the Chinese name is the model layout's other name.
    if (layouts->getAt(_T("Model"), id) != Qycore::eOk &&
        layouts->getAt(_T("模型"), id) != Qycore::eOk)
      return nullptr;
  }
  return GetViewprotComponent(id);
}

QyDbObjectId QyDbLayoutImp::activeViewportId() {
  KvLayoutViewportComponent* set = GetViewprotComponent();
  return set != nullptr ? set->ActiveViewRecordId() : QyDbObjectId();
}

QyDbObjectId QyDbLayout::activeViewportId() {
  assertReadEnabled();
  return m_layoutImp->activeViewportId();
}

QyDbObjectId QyDbLayoutImp::GetActiveViewportId(const QyDbObjectId& layoutId) {
  KvLayoutViewportComponent* set = GetViewprotComponent(layoutId);
  return set != nullptr ? set->ActiveViewRecordId() : QyDbObjectId();
}

KvLayoutViewportComponent* QyDbLayoutImp::CreateDefOneViewport() {
  if (m_viewports != nullptr) {
    // The old set's view record stays in the database: it must not keep pointing at the
    // display that goes with the set.
    if (auto* single = dynamic_cast<KvLayoutViewport*>(m_viewports)) single->Untie();
    delete m_viewports;
    m_viewports = nullptr;
  }
  QyDbDatabase* db = m_owner != nullptr ? m_owner->database() : nullptr;
  if (db == nullptr) return nullptr;
  CNoRecordUndoManager noUndo(db->imp()->UndoController(), false);
  CTempDisableQyDbAbstractViewTableRecordCloseEvent noCloseEvent;

  auto* record = new QyDbViewportTableRecord();
  QyDbObjectId recordId;
  if (!AddUnowned(db, record, recordId)) {
    delete record;
    return nullptr;
  }
  auto* background = new QyDbLayoutBackground();
  QyDbObjectId backgroundId;
  if (AddUnowned(db, background, backgroundId)) {
    background->close();
  } else {
    delete background;
    backgroundId = QyDbObjectId();
  }
  QyDbObjectId customId;
  {
    CDisableCloseOption noCloseProcessing;
    auto* custom = new QyDbCustomBackground(GeLayoutId());
    custom->setOwnerId(m_blockTableRecordId);
    if (AddUnowned(db, custom, customId)) {
      custom->close();
    } else {
      delete custom;
      customId = QyDbObjectId();
    }
  }
  QyDbObjectId space;
  KvDocBase* document = Kv::GetDatabaseDocument(db, space);
  auto* viewport = new KvLayoutViewport(this, recordId, document, backgroundId, customId);
  m_viewports = viewport;
  record->close();
  viewport->CreateDisplayHandle();
  return m_viewports;
}

void QyDbLayoutImp::updatePlot() {
  KvLayoutViewportComponent* set = GetViewprotComponent();
  if (set == nullptr || set->LayoutBackgroundId().isNull()) return;
  QyDbObjectPointer<QyDbLayoutBackground> background(set->LayoutBackgroundId(), QyDb::kForWrite);
  if (background.openStatus() != Qycore::eOk || m_owner == nullptr) return;
  const QyDbPlotSettingsImp& plot = *m_owner->plotImp();
  background->setPlacement(
      QyDbLayoutBackground::PlacePaper(plot, QyGePoint3d(plot.m_windowMinX, plot.m_windowMinY, 0)));
}

void QyDbLayout::updatePlot() {
  if (IsModelSpace()) return;
  m_layoutImp->updatePlot();
}
