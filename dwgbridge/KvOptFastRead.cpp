// The fast read: the conversion of a kit database on a loader's reader thread, with model space
// and the blocks it uses first and every entity handed to the loader as soon as it exists.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "cadapi/database/KvArxGuards.h"
#include "cadapi/database/KvArxOptions.h"
#include "cadapi/database/KvUndo.h"
#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbViewTable.h"
#include "cadapi/fastload/KvArxLoadDwg.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "dwgbridge/converter/KvOptDatabase.h"
#include "dwgbridge/creators/CEntityCreators.h"
#include "dwgbridge/creators/EntityCreator.h"
#include "dwgbridge/creators/KvOptBlockTableRecordEntity.h"
#include "dwgbridge/sdk/OdDbDatabase.h"
#include "dwgbridge/values/KvConversionGuards.h"
#include "dwgbridge/values/KvOdText.h"
#include "dwgbridge/values/KvOpenQy.h"
#include "dwgbridge/values/KvViewCenter.h"
#include "geometry/api/QyGePoint3d.h"
#include "geometry/kit/OdResultOf.h"
#include "kernel/view/KvViewData.h"
#include "platform/win/Debug.h"

namespace {

CString Text(const char* utf8) { return KvOdText::ToCString(OdString(utf8)); }

double AtLeastTiny(double value) { return std::fabs(value) <= 0.001 ? 0.001 : value; }

std::string Lower(const CString& text) {
  std::string utf8 = KvOdText::ToUtf8(static_cast<LPCTSTR>(text));
  std::transform(utf8.begin(), utf8.end(), utf8.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return utf8;
}

using RecordSet = std::set<QyDbBlockTableRecord*>;

// The entities the reader makes under one hold of the load's object lock.
constexpr int kEntitiesPerLock = 256;

// The assistant of the fast walk: block records a converted reference uses join the pending
// set, so that the blocks model space uses follow it.
class KvOptBlockTableRecordFastReadVassistx : public KvOptBlockTableRecordReadVassistx,
                                              public KvArxBlockTableRecordLoadVassistx {
 public:
  KvOptBlockTableRecordFastReadVassistx(KvOptDatabase* converter, RecordSet& pending)
      : KvArxBlockTableRecordLoadVassistx(converter->fastLoader()), m_pending(pending) {
    for (QyDbBlockTableRecord* record : converter->keptQyRecords())
      if (record != nullptr) m_records.emplace(record->objectId(), record);
  }
  void blockRecordReferenced(const QyDbObjectId& blockRecord) override {
    auto found = m_records.find(blockRecord);
    if (found != m_records.end()) m_pending.insert(found->second);
  }

 private:
  RecordSet& m_pending;
  std::map<QyDbObjectId, QyDbBlockTableRecord*> m_records;
};

}  // namespace

bool KvOptBlockTableRecordEntity::fastConvertAll() {
  const std::vector<QyDbBlockTableRecord*>& qyRecords = m_converter->keptQyRecords();
  const std::vector<OdDbBlockTableRecordPtr>& odRecords = m_converter->keptOdRecords();
  std::map<QyDbBlockTableRecord*, OdDbBlockTableRecord*> records;
  for (size_t i = 0; i < qyRecords.size() && i < odRecords.size(); ++i)
    records.emplace(qyRecords[i], odRecords[i].get());
  QyDbBlockTableRecord* model = nullptr;
  for (QyDbBlockTableRecord* record : qyRecords) {
    CString name;
    if (record != nullptr && record->getNameEx(name) == Qycore::eOk &&
        Lower(name) == "*model_space") {
      model = record;
      break;
    }
  }
  if (model == nullptr) return true;
  KvArxLoadDwg* loader = m_converter->fastLoader();
  RecordSet pending{model};
  RecordSet done;
  KvOptBlockTableRecordFastReadVassistx fast(m_converter, pending);
  fast.getReferenceFastLoad()->init(model->objectId());
  m_assistant = &fast;
  m_fastAssistant = &fast;
  while (!pending.empty()) {
    if (loader != nullptr && loader->isStop()) break;
    QyDbBlockTableRecord* record = *pending.begin();
    pending.erase(pending.begin());
    if (!done.insert(record).second) continue;
    fastOd2Qy(record, records[record]);
  }
  for (size_t i = 0; i < qyRecords.size() && i < odRecords.size(); ++i)
    if (done.insert(qyRecords[i]).second) fastOd2Qy(qyRecords[i], odRecords[i].get());
  m_assistant = m_ownAssistant;
  m_fastAssistant = nullptr;
  return true;
}

bool KvOptBlockTableRecordEntity::fastOd2Qy(QyDbBlockTableRecord* qyRecord,
                                            OdDbBlockTableRecord* odRecord) {
  if (qyRecord == nullptr || m_fastAssistant == nullptr) return true;
  auto* fast = static_cast<KvOptBlockTableRecordFastReadVassistx*>(m_fastAssistant);
  KvArxLoadDwg* loader = m_converter->fastLoader();
  const QyDbObjectId recordId = qyRecord->objectId();
  fast->setCurretBlockRecord(recordId);
  // The lock is let go every few hundred entities only: the regeneration thread gets it then
  // and draws what was handed over meanwhile.
  std::unique_lock<std::mutex> objects;
  if (loader != nullptr)
    objects = std::unique_lock<std::mutex>(loader->objectMutex(), std::defer_lock);
  int inBatch = 0;
  if (odRecord != nullptr) {
    for (OdDbObjectIteratorPtr it = odRecord->newIterator(); !it->done(); it->step()) {
      if (loader != nullptr && loader->isStop()) break;
      if (objects.mutex() != nullptr && !objects.owns_lock()) {
        objects.lock();
        loader->beginEntityBatch();
      }
      if (++inBatch == kEntitiesPerLock && objects.owns_lock()) {
        // The lock goes to the regeneration thread until it has drawn what it was handed: a
        // mutex let go and taken again at once would rarely reach the thread waiting for it.
        inBatch = 0;
        loader->endEntityBatch();
        objects.unlock();
        loader->waitEntitiesDrained();
        objects.lock();
        loader->beginEntityBatch();
      }
      const OdDbObjectId odId = it->objectId();
      OdDbEntityPtr odEntity;
      if (OdResultOf([&] { odEntity = odId.safeOpenObject(); }) != eOk) {
        WinDebugWrite("spOdEnt = spIter->objectId().safeOpenObject() error");
        continue;
      }
      if (odEntity.isNull() || odEntity->isErased()) continue;
      EntityCreator* creator = CEntityCreators::creatorFor(odEntity.get());
      QyDbEntity* made =
          creator != nullptr ? creator->GetKvEntity(odEntity.get(), qyRecord) : nullptr;
      if (made == nullptr) {
        ++m_unconverted[odEntity->isA()->name()];
        continue;
      }
      const QyDbObjectId madeId = made->objectId();
      m_converter->objects().recordOd2Qy(odId, madeId);
      made->close();
      fast->addNewEntity(madeId);
    }
  }
  if (objects.mutex() != nullptr && !objects.owns_lock()) objects.lock();
  fast->addLoadComplete(recordId);
  if (loader != nullptr) loader->endEntityBatch();
  return true;
}

void KvOptDatabase::fastZoomToActive() {
  KvViewData* view = m_fastLoader->graphData()->viewData();
  if (view == nullptr) return;
  QyDbViewportTableRecord* active = nullptr;
  if (auto* table = KvOpenQy<QyDbViewportTable>(m_qyDb->imp()->viewportTableId(), QyDb::kForRead)) {
    if (table->getAt(_T("*Active"), active, QyDb::kForRead) != Qycore::eOk) active = nullptr;
    table->close();
  }
  if (active == nullptr) return;
  const double width = AtLeastTiny(active->width());
  const double height = AtLeastTiny(active->height());
  const QyGePoint2d centre =
      ConvertViewCenterDcs(active->centerPoint(), active->viewDirection(), active->viewTwist(),
                           active->target(), active->elevation());
  active->close();
  bool recomputed = false;
  view->ZoomW(QyGePoint3d(centre.x - width * 0.5, centre.y - height * 0.5, 0),
              QyGePoint3d(centre.x + width * 0.5, centre.y + height * 0.5, 0), recomputed);
  view->ReCalcData(2.0);
}

void KvOptDatabase::fastUpdateCurrentView() { updateViewFromActive(); }

bool KvOptDatabase::fastOd2Qy(uint32_t flags) {
  KvArxLoadDwg* loader = m_fastLoader;
  if (loader == nullptr) {
    m_errorText = Text("快速读取不可用");
    return false;
  }
  setReadFlags(flags);
  // Tips and messages reach the user interface through the loader only.
  m_tipSink = [loader](const CString& text) {
    loader->synchronizeData()->setTip(static_cast<LPCTSTR>(text));
  };
  m_messageSink = [loader](const CString& text) {
    loader->synchronizeData()->printString(static_cast<LPCTSTR>(text));
  };
  KvConversionGuards guards(m_qyDb);

  if ((flags & kReadRecomputeDimBlocks) != 0) recomputeMissingDimBlocks();
  if (!tablesOd2Qy(flags)) return false;
  fastZoomToActive();

  setTip(Text("正在进行数据转换<实体>... ...."));
  bool ok = runStep(Step::kEntities, [&] {
    return walkEntities([](KvOptBlockTableRecordEntity& walker, ProtocolExtension&) {
      CDisableSetDefValForAddObject noDefaults;
      walker.fastConvertAll();
      return true;
    });
  });
  closeKeptRecords();
  // The passes below change objects the regeneration thread may still be drawing, and the
  // guards above end with this call: both wait until it has drawn what it was handed.
  loader->waitEntitiesDrained();
  if (!ok) return false;
  if (loader->isStop()) return true;
  if (!deferredAndSysVarsOd2Qy()) return false;
  if (!loader->isStop()) fastUpdateCurrentView();
  return true;
}
