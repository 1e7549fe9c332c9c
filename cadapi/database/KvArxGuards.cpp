#include "cadapi/database/KvArxGuards.h"

#include "base/core/KvOutTimeControl.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbDatabaseShells.h"
#include "cadapi/runtime/KvIdList.h"
#include "cadapi/runtime/KvServices.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "platform/win/Module.h"
#include "base/core/KvBaseDll.h"
#include "kernel/desktop/KvAnimationStatus.h"
#include "platform/win/KvFamily.h"

namespace {
// The base library's server-mode flag; the server family's base library keeps none.
void SetBaseServerMode(bool on) {
  if constexpr (!kv::kServerFamily) Kv::setServerMode(on);
}

// Whether the object checks run now: not while the desktop kernel runs an animation outside its
// frame drawing. The server kernel runs no animation.
bool ObjectChecksRun() {
  if constexpr (kv::kServerFamily) {
    return true;
  } else {
    return !KvAnimationStatus::Instance()->IsAnimation();
  }
}
}  // namespace

CDisableCloseOption::CDisableCloseOption() {
  if (!ObjectChecksRun()) return;
  m_active = true;
  m_saved = ArxThreadSwitches::Get().enableCloseOption;
  ArxThreadSwitches::Get().enableCloseOption = false;
}

CDisableCloseOption::~CDisableCloseOption() {
  if (m_active) ArxThreadSwitches::Get().enableCloseOption = m_saved;
}

CEnableServeMode::CEnableServeMode() : m_saved(ArxData::Get().serverMode) {
  SetBaseServerMode(true);
  ArxData::Get().serverMode = true;
}

CEnableServeMode::~CEnableServeMode() {
  SetBaseServerMode(m_saved);
  ArxData::Get().serverMode = m_saved;
}

bool CEnableServeMode::isServerMode() { return ArxData::Get().serverMode; }

CSetDimDragStatus::CSetDimDragStatus(int first, int second)
    : m_savedFirst(ArxData::Get().dimDragStatusFirst),
      m_savedSecond(ArxData::Get().dimDragStatusSecond) {
  ArxData::Get().dimDragStatusFirst = first;
  ArxData::Get().dimDragStatusSecond = second;
}

CSetDimDragStatus::~CSetDimDragStatus() {
  ArxData::Get().dimDragStatusFirst = m_savedFirst;
  ArxData::Get().dimDragStatusSecond = m_savedSecond;
}

thread_local bool CSetRegenTimeOut::s_isTimeOuReturn = false;

CSetRegenTimeOut::CSetRegenTimeOut(KvOutTimeControl* control) {
  ArxThreadSwitches::Get().regenTimeOutControl = control;
  s_isTimeOuReturn = false;
}

CSetRegenTimeOut::~CSetRegenTimeOut() {
  ArxThreadSwitches::Get().regenTimeOutControl = nullptr;
  s_isTimeOuReturn = false;
}

bool CSetRegenTimeOut::isTimeOut() {
  KvOutTimeControl* control = ArxThreadSwitches::Get().regenTimeOutControl;
  return control != nullptr && control->isOutTime();
}

void CSetRegenTimeOut::setTimeOutReturn() { s_isTimeOuReturn = true; }

bool CSetRegenTimeOut::isTimeOutReturn() { return s_isTimeOuReturn; }

thread_local bool CTempDisableQyDbAbstractViewTableRecordCloseEvent::s_isDisable = false;

CTempDisableQyDbAbstractViewTableRecordCloseEvent::
    CTempDisableQyDbAbstractViewTableRecordCloseEvent()
    : m_saved(s_isDisable) {
  s_isDisable = true;
}

CTempDisableQyDbAbstractViewTableRecordCloseEvent::
    ~CTempDisableQyDbAbstractViewTableRecordCloseEvent() {
  s_isDisable = m_saved;
}

bool CTempDisableQyDbAbstractViewTableRecordCloseEvent::IsDisable() { return s_isDisable; }

CNoAutoUpdateGraphicsManager::CNoAutoUpdateGraphicsManager(QyDbDatabase* database)
    : m_database(database) {
  if (m_database == nullptr) return;
  m_saved = m_database->imp()->IsAutoUpdateGraphics();
  m_database->imp()->SetAutoUpdateGraphics(false);
}

CNoAutoUpdateGraphicsManager::~CNoAutoUpdateGraphicsManager() {
  if (m_database != nullptr) m_database->imp()->SetAutoUpdateGraphics(m_saved);
}

namespace {
// Whether the layout kept as current in the database opens and shows another block than
// model space.
bool PaperSpaceIsCurrent(QyDbDatabase* database) {
  QyDbObjectPointer<QyDbLayout> layout(database->currentLayoutId(), QyDb::kForRead);
  if (layout.openStatus() != Qycore::eOk) return false;
  return layout->getBlockTableRecordId() != database->modelSpace();
}
}  // namespace

CTempSSetToModel::CTempSSetToModel(const QyArray<QyGePoint3d>& points) {
  QyDbDatabase* database = KvServices::ActiveDocument().workingDatabase();
  KvDocModelSpaceView& views = KvServices::ModelSpaceView();
  if (database == nullptr || !PaperSpaceIsCurrent(database) || !views.HasModelSpaceDisplay())
    return;
  m_displayData = views.CurrentDisplayData();
  m_saved = true;
  views.MakeModelSpaceDisplayCurrent();
  const QyDbObjectId view = views.ModelSpaceViewId();
  for (int i = 0; i < points.length(); ++i)
    views.ZoomPointToSearchSpace(points[i].x, points[i].y, view);
}

CTempSSetToModel::~CTempSSetToModel() {
  // The saved display is the active document's: while it still has its drawing it gets it back.
  if (m_saved && KvServices::ActiveDocument().workingDatabase() != nullptr)
    KvServices::ModelSpaceView().SetCurrentDisplayData(m_displayData);
}

CLocalResource::CLocalResource() : m_saved(AfxGetResourceHandle()) {}

CLocalResource::~CLocalResource() { AfxSetResourceHandle(m_saved); }
