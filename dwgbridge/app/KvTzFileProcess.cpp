#include "dwgbridge/app/KvTzFileProcess.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <type_traits>
#include <cstdio>
#include <string>
#include <utility>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "base/core/Kv7ZEncode.h"
#include "base/core/KvFilePath.h"
#include "dwgbridge/app/CKvDwg50App.h"
#include "dwgbridge/app/KvOdDatabaseFile.h"
#include "dwgbridge/sdk/OdDbDimension.h"
#include "dwgbridge/values/KvOdText.h"
#include "kernel/desktop/KvBridgeServices.h"
#include "platform/win/CodePage.h"
#include "platform/win/Debug.h"
#include "dwgbridge/sdk/OdDbBlockReference.h"
#include "dwgbridge/sdk/OdDbProxyEntity.h"
#include "dwgbridge/sdk/OdDbText.h"

namespace {

constexpr int kStillActive = 259;
constexpr int kWaitMilliseconds = 100;
constexpr int kMostWaits = 50;
// What the process ends with when a worker will not stop (EX_SOFTWARE: an internal fault).
constexpr int kWorkerDidNotStop = 70;

void EndProcess(int exitCode) {
  std::fflush(nullptr);
  ::_exit(exitCode);
}

std::mutex s_endLock;
KvTzFileProcessThreadPool::ProcessEnd s_processEnd = &EndProcess;

std::string Utf8(const CString& text) { return KvOdText::ToUtf8(text.GetString()); }
CString Text(const std::string& utf8) { return KvOdText::ToCString(OdString(utf8)); }

// The size of the file, or -1 when there is none.
long long FileSize(const CString& path) {
  struct stat info {};
  if (::stat(Utf8(path).c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return -1;
  return static_cast<long long>(info.st_size);
}

// Writes the bytes under a name created exclusively beside the target and renames it onto the
// target; false (and nothing left behind) when any step fails.
bool PlaceFile(const CString& target, const std::string& bytes) {
  KvSaveTempFile temp;
  const CString name = temp.GetSaveFileName(target, false);
  if (temp.m_strTemp.IsEmpty()) return false;
  const std::string path = Utf8(name);
  bool written = false;
  const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOFOLLOW);
  if (fd >= 0) {
    std::size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    written = ::close(fd) == 0 && done == bytes.size();
  }
  if (!written || !temp.copySaveFileToReal()) {
    ::unlink(path.c_str());
    return false;
  }
  return true;
}

// One JSON object of one member, compact.
template <class Value>
std::string JsonOf(const char* key, Value value) {
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  writer.StartObject();
  writer.Key(key);
  if constexpr (std::is_same_v<Value, bool>) {
    writer.Bool(value);
  } else {
    writer.String(value);
  }
  writer.EndObject();
  return std::string(buffer.GetString(), buffer.GetSize());
}

// A member read as a bool, the fallback when it is missing or of another kind.
bool BoolMember(const rapidjson::Document& document, const char* key, bool fallback) {
  if (!document.IsObject()) return fallback;
  const auto member = document.FindMember(key);
  return member != document.MemberEnd() && member->value.IsBool() ? member->value.GetBool()
                                                                  : fallback;
}

OdDbSymbolTablePtr OpenTable(const OdDbObjectId& id, bool forWrite = false) {
  return OdDbSymbolTablePtr(id.safeOpenObject(forWrite));
}

}  // namespace

// ---- the job ----

KvTzFileProcessJob::KvTzFileProcessJob(OdDbDatabasePtr database, KvTzFileProcessThreadPool* pool,
                                       const CString& path, HWND window)
    : m_database(std::move(database)), m_pool(pool), m_window(window), m_path(path) {}

void KvTzFileProcessJob::Event(int type, int detail) const {
  Kv::convertTzEvent(m_window, type, detail);
}

bool KvTzFileProcessJob::Stopping(bool withEvent) const {
  if (m_pool == nullptr || !m_pool->IsStopping()) return false;
  if (withEvent) Event(1, 4);
  return true;
}

int KvTzFileProcessJob::Run() {
  if (Stopping(false)) return -1;
  Event(0, 0);
  const std::string pathMd5 = KvT::getMd5(
      WinWideToMultiByte(std::wstring_view(m_path.GetString(), m_path.GetLength()), 936));
  Event(2, 0);
  const std::string fileMd5 = KvT::getFileMd5(m_path.GetString());
  const CString folder(Kv::GetKvTzTmpFileDir());
  const CString pathRecord = folder + Text("/kvtzpath_" + pathMd5 + ".json");
  if (fileMd5.empty() || folder.IsEmpty()) {
    if (!folder.IsEmpty()) PlaceFile(pathRecord, JsonOf("filemd5", ""));
    Event(1, 1);
    return 1;
  }
  const CString base = folder + Text("/kvtz_" + fileMd5);
  const CString extracted = base + _T(".bin");
  const CString package = base + _T(".7z");
  const CString result = base + _T(".result");
  const CString state = base + _T(".json");
  PlaceFile(pathRecord, JsonOf("filemd5", fileMd5.c_str()));

  if (FileSize(result) > 0) {
    Event(9, 0);
    return 0;
  }
  if (FileSize(package) > 0) {
    Event(3, 0);
    return 0;
  }
  if (FileSize(state) >= 0) {
    const std::string text = KvT::getFileData(state);
    rapidjson::Document document;
    if (!text.empty() && !document.Parse(text.c_str()).HasParseError()) {
      if (!BoolMember(document, "isHaveTzEntity", true)) {
        Event(1, 2);
        return 2;
      }
      if (BoolMember(document, "saveFileFailed", false)) {
        Event(1, 3);
        return 3;
      }
    }
  }
  if (Stopping(true)) return -1;

  if (FileSize(extracted) <= 0) {
    Event(6, 0);
    KvTzFileDeleteExceptTzEntity extraction(m_database.get());
    const bool done = m_database.get() != nullptr && extraction.Do();
    if (!done || !extraction.ModelSpaceHasTzEntity()) {
      PlaceFile(state, JsonOf("isHaveTzEntity", false));
      Event(1, 2);
      return 0;
    }
    if (Stopping(true)) return -1;
    Event(7, 0);
    try {
      PurgeTzDatabase(m_database.get());
    } catch (const OdError&) {
      // The save goes on with the drawing as it is.
    }
    if (Stopping(true)) return -1;
    Event(8, 0);
    CString message;
    if (!KvTzFileProcessThreadPool::Write(extracted, m_database.get(), message)) {
      if (!message.IsEmpty()) OutputDebugString(message.GetString());
      PlaceFile(state, JsonOf("saveFileFailed", true));
      Event(1, 3);
      return 3;
    }
    if (Stopping(true)) return -1;
  }

  KvSaveTempFile temp;
  const CString packing = temp.GetSaveFileName(package, false);
  if (temp.m_strTemp.IsEmpty()) {
    Event(1, 5);
    return 31;  // the packer's "output cannot be created"
  }
  const int packed = KvT::Kv7ZEncode(extracted.GetString(), packing.GetString(), 1);
  if (packed != 0) {
    ::unlink(Utf8(packing).c_str());
    Event(1, 5);
    return packed;
  }
  if (!temp.copySaveFileToReal()) {
    ::unlink(Utf8(packing).c_str());
    Event(1, 5);
    return 9;  // the packer's write error
  }
  Event(3, 0);
  return 0;
}

int TzFileProcessThreadProc(KvTzFileProcessJob* job) {
  const int result = job->Run();
  job->m_database = OdDbDatabasePtr();
  KvTzFileProcessThreadPool* pool = job->m_pool;
  const uint64_t key = job->m_thread;
  delete job;
  if (pool != nullptr) pool->Ended(key, result);
  return result;
}

// ---- the pool ----

KvTzFileProcessThreadPool::~KvTzFileProcessThreadPool() {
  Shutdown();
  JoinEnded();
}

bool KvTzFileProcessThreadPool::Start(std::unique_ptr<KvTzFileProcessJob> job) {
  if (job == nullptr) return false;
  JoinEnded();
  std::lock_guard<std::recursive_mutex> hold(m_lock);
  if (stopRequested) return false;
  auto worker = std::make_shared<KvTzWorker>();
  const uint64_t key = m_nextKey++;
  job->m_pool = this;
  job->m_thread = key;
  KvTzFileProcessJob* owned = job.release();
  try {
    // The worker takes the lock only to leave the pool, after it is in it.
    worker->thread = std::thread([owned] { TzFileProcessThreadProc(owned); });
  } catch (const std::system_error&) {
    delete owned;
    return false;
  }
  workers.emplace(key, std::move(worker));
  return true;
}

bool KvTzFileProcessThreadPool::IsStopping() const {
  std::lock_guard<std::recursive_mutex> hold(m_lock);
  return stopRequested;
}

void KvTzFileProcessThreadPool::Ended(uint64_t key, int exitCode) {
  std::lock_guard<std::recursive_mutex> hold(m_lock);
  auto found = workers.find(key);
  if (found != workers.end()) {
    found->second->ended = true;
    found->second->exitCode = exitCode;
    m_joinable.push_back(found->second);
    workers.erase(found);
  }
  m_exitCodes.push_back(exitCode);
  m_ended.notify_all();
}

void KvTzFileProcessThreadPool::JoinEnded() {
  std::vector<std::shared_ptr<KvTzWorker>> ended;
  {
    std::lock_guard<std::recursive_mutex> hold(m_lock);
    ended.swap(m_joinable);
  }
  // An ended worker only returns from its thread function: the joins are short.
  for (const auto& worker : ended) {
    if (worker->thread.joinable()) worker->thread.join();
  }
}

void KvTzFileProcessThreadPool::Shutdown() {
  std::map<uint64_t, std::shared_ptr<KvTzWorker>> copy;
  {
    std::lock_guard<std::recursive_mutex> hold(m_lock);
    copy = workers;
    stopRequested = true;
  }
  for (const auto& [key, worker] : copy) {
    std::unique_lock<std::recursive_mutex> hold(m_lock);
    int waits = 0;
    while (!worker->ended) {
      if (waits == kMostWaits) {
        hold.unlock();
        OutputDebugString(
            _T("KvTzFileProcessThreadPool::Shutdown: a TArch worker did not stop within 5 ")
            _T("seconds; the process ends"));
        ProcessEnd end = nullptr;
        {
          std::lock_guard<std::mutex> endHold(s_endLock);
          end = s_processEnd;
        }
        end(kWorkerDidNotStop);
        hold.lock();
        break;
      }
      m_ended.wait_for(hold, std::chrono::milliseconds(kWaitMilliseconds));
      if (!worker->ended) ++waits;
    }
  }
  JoinEnded();
}

std::size_t KvTzFileProcessThreadPool::LiveWorkers() const {
  std::lock_guard<std::recursive_mutex> hold(m_lock);
  return workers.size();
}

std::vector<int> KvTzFileProcessThreadPool::ExitCodes() const {
  std::lock_guard<std::recursive_mutex> hold(m_lock);
  return m_exitCodes;
}

void KvTzFileProcessThreadPool::SetProcessEndForTest(ProcessEnd end) {
  std::lock_guard<std::mutex> hold(s_endLock);
  s_processEnd = end != nullptr ? end : &EndProcess;
}

bool KvTzFileProcessThreadPool::Write(const CString& path, OdDbDatabase* database,
                                      CString& message) {
  if (database == nullptr) return false;
  // The process's locale is left alone: it is shared with every other thread.
  {
    AuditInfo audit;
    audit.setFixErrors(true);
    audit.setPrintDest(OdDbAuditInfo::kBoth);
    try {
      database->auditDatabase(&audit);
    } catch (const OdError&) {
      OutputDebugString(_T("KvTzFileProcessThreadPool::Write auditDatabase error"));
    }
  }
  // SaveTzDrawing: written under a name of its own beside the target, then put in place.
  KvSaveTempFile temp;
  const CString name = temp.GetSaveFileName(path, false);
  if (temp.m_strTemp.IsEmpty()) return false;
  try {
    database->writeFile(KvOdText::FromCString(name.GetString()), OdDb::kDwg, 31, false);
  } catch (const OdError&) {
    ::unlink(Utf8(name).c_str());
    return false;
  }
  if (!temp.copySaveFileToReal()) {
    ::unlink(Utf8(name).c_str());
    message.Format(Text("保存文件%s失败,详细信息:%s").GetString(), path.GetString(),
                   Text("该文件只读或被其它程序占用").GetString());
    return false;
  }
  return true;
}

// ---- the process's pool ----

namespace {
std::mutex s_processLock;
}  // namespace

bool KvStartTzFileJob(OdDbDatabasePtr database, const CString& path, HWND window) {
  KvTzFileProcessThreadPool* pool = nullptr;
  {
    std::lock_guard<std::mutex> hold(s_processLock);
    CKvDwg50App& app = KvDwgApp();
    if (app.m_pTzFileProcess == nullptr) app.m_pTzFileProcess = new KvTzFileProcess;
    pool = app.m_pTzFileProcess->pool();
  }
  return pool->Start(std::make_unique<KvTzFileProcessJob>(std::move(database), pool, path, window));
}

bool KvHandOverTzDrawing(OdDbDatabasePtr& database, uint32_t readFlags, const CString& path,
                         HWND window) {
  constexpr uint32_t kReadTArchJob = 0x80000;
  if ((readFlags & kReadTArchJob) == 0 || path.IsEmpty() || window == nullptr ||
      database.isNull() || !Kv::isReadyProcessTz()) {
    return false;
  }
  bool content = false;
  OdDbSymbolTablePtr blocks = OpenTable(database->getBlockTableId());
  for (const OdDbObjectId& id : blocks->recordIds()) {
    OdDbBlockTableRecordPtr block = id.openObject();
    if (block.isNull() || block->isErased()) continue;
    for (OdDbObjectIteratorPtr it = block->newIterator(); !content && !it->done(); it->step()) {
      content = KvTzFileDeleteExceptTzEntity::IsTzEntity(it->entity().get());
    }
    if (content) break;
  }
  if (!content) return false;
  const CString folder(Kv::GetKvTzTmpFileDir());
  const std::string pathMd5 =
      KvT::getMd5(WinWideToMultiByte(std::wstring_view(path.GetString(), path.GetLength()), 936));
  const std::string record = Utf8(folder + Text("/kvtzpath_" + pathMd5 + ".json"));
  if (!folder.IsEmpty() && ::access(record.c_str(), F_OK) == 0 && ::unlink(record.c_str()) != 0) {
    OutputDebugString(_T("CFile::Remove sFilePathMd5Json faild"));
  }
  OdDbDatabasePtr handed = std::move(database);
  database = OdDbDatabasePtr();
  return KvStartTzFileJob(std::move(handed), path, window);
}

void KvEndTzFileProcess() {
  KvTzFileProcess* process = nullptr;
  {
    std::lock_guard<std::mutex> hold(s_processLock);
    std::swap(process, KvDwgApp().m_pTzFileProcess);
  }
  if (process == nullptr) return;
  process->pool()->Shutdown();
  delete process;
}

// ---- the extraction ----

bool KvTzFileDeleteExceptTzEntity::IsTzEntity(const OdDbEntity* entity) {
  const OdDbProxyEntity* proxy = OdDbProxyEntity::cast(entity);
  if (proxy == nullptr) return false;
  const std::string name = proxy->originalClassName().utf8();
  return name.size() >= 5 && name.compare(0, 4, "TCH_") == 0;
}

bool KvTzFileDeleteExceptTzEntity::Do() {
  try {
    m_tzBlocks.clear();
    CollectTzBlocks();
    DeleteNonTzContent();
    return true;
  } catch (const OdError&) {
  } catch (const std::exception&) {
  }
  OutputDebugString(_T("KvTzFileDeleteExceptTzEntity::Do error"));
  return false;
}

bool KvTzFileDeleteExceptTzEntity::ModelSpaceHasTzEntity() const {
  return m_database != nullptr && m_tzBlocks.count(m_database->getModelSpaceId()) != 0;
}

void KvTzFileDeleteExceptTzEntity::CollectTzBlocks() {
  OdDbSymbolTablePtr table = OpenTable(m_database->getBlockTableId());
  const std::vector<OdDbObjectId> blocks = table->recordIds();
  for (const OdDbObjectId& id : blocks) {
    OdDbBlockTableRecordPtr block = id.openObject();
    if (block.isNull() || block->isErased()) continue;
    for (OdDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step()) {
      if (IsTzEntity(it->entity().get())) {
        m_tzBlocks.insert(id);
        break;
      }
    }
  }
  for (const OdDbObjectId& id : blocks) {
    if (m_tzBlocks.count(id) != 0 || id.isErased()) continue;
    std::set<OdDbObjectId> path;
    if (BlockHasTzEntity(id, path)) m_tzBlocks.insert(id);
  }
}

bool KvTzFileDeleteExceptTzEntity::BlockHasTzEntity(const OdDbObjectId& id,
                                                    std::set<OdDbObjectId>& path) const {
  if (m_tzBlocks.count(id) != 0) return true;
  if (!path.insert(id).second) return false;  // already on the way down: a cycle
  bool found = false;
  OdDbBlockTableRecordPtr block = id.openObject();
  if (!block.isNull() && !block->isErased()) {
    for (OdDbObjectIteratorPtr it = block->newIterator(); !found && !it->done(); it->step()) {
      OdDbEntityPtr entity = it->entity();
      const OdDbBlockReference* reference = OdDbBlockReference::cast(entity.get());
      if (reference != nullptr && !reference->blockTableRecord().isNull()) {
        found = BlockHasTzEntity(reference->blockTableRecord(), path);
      }
    }
  }
  path.erase(id);
  return found;
}

void KvTzFileDeleteExceptTzEntity::DeleteNonTzContent() {
  const OdDbObjectId model = m_database->getModelSpaceId();
  if (m_tzBlocks.count(model) == 0) return;
  OdDbSymbolTablePtr table = OpenTable(m_database->getBlockTableId());
  std::vector<OdDbObjectId> kept;
  for (const OdDbObjectId& id : table->recordIds()) {
    OdDbBlockTableRecordPtr block = id.openObject(true);
    if (block.isNull() || block->isErased()) continue;
    if (block->isLayout() || m_tzBlocks.count(id) != 0) {
      kept.push_back(id);
    } else {
      block->erase(true);
    }
  }
  for (const OdDbObjectId& id : kept) {
    OdDbBlockTableRecordPtr block = id.openObject();
    const bool paper = block->isLayout() && id != model && m_tzBlocks.count(id) == 0;
    for (OdDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step()) {
      OdDbEntityPtr entity = it->entity(true);
      if (entity.isNull()) continue;
      const OdDbBlockReference* reference = OdDbBlockReference::cast(entity.get());
      bool erase = paper;
      if (!paper) {
        erase = reference != nullptr ? m_tzBlocks.count(reference->blockTableRecord()) == 0
                                     : !IsTzEntity(entity.get());
      }
      if (erase) entity->erase(true);
    }
  }
}

// ---- the purge ----

void PurgeTzDatabase(OdDbDatabase* database) {
  if (database == nullptr) return;
  const OdDbObjectId tables[] = {database->getDimStyleTableId(), database->getLayerTableId(),
                                 database->getLinetypeTableId(), database->getTextStyleTableId()};
  std::vector<OdDbObjectId> candidates;
  candidates.reserve(100);
  OdDbSymbolTablePtr blockTable = OpenTable(database->getBlockTableId());
  for (const OdDbObjectId& id : blockTable->recordIds()) {
    OdDbBlockTableRecordPtr block = id.openObject();
    if (!block.isNull() && !block->isErased() && !block->isLayout()) candidates.push_back(id);
  }
  for (const OdDbObjectId& tableId : tables) {
    OdDbSymbolTablePtr table = OpenTable(tableId);
    for (const OdDbObjectId& id : table->recordIds()) {
      if (!id.isErased()) candidates.push_back(id);
    }
  }
  // What the drawing still uses: the records every drawing has, the current ones, and what the
  // live entities of the live blocks and the layers refer to.
  std::set<OdDbObjectId> used = {
      database->getLayerZeroId(),         database->getLinetypeByLayerId(),
      database->getLinetypeByBlockId(),   database->getLinetypeContinuousId(),
      database->getTextStyleStandardId(), database->getModelSpaceId(),
      database->getPaperSpaceId()};
  for (const char* name : {"CLAYER", "CELTYPE", "TEXTSTYLE", "DIMSTYLE"}) {
    try {
      used.insert(database->getHeaderId(name));
    } catch (const OdError&) {
    }
  }
  OdDbSymbolTablePtr layers = OpenTable(database->getLayerTableId());
  for (const OdDbObjectId& id : layers->recordIds()) {
    OdDbLayerTableRecordPtr layer = id.openObject();
    if (!layer.isNull() && !layer->isErased()) used.insert(layer->linetypeObjectId());
  }
  for (const OdDbObjectId& id : blockTable->recordIds()) {
    OdDbBlockTableRecordPtr block = id.openObject();
    if (block.isNull() || block->isErased()) continue;
    for (OdDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step()) {
      OdDbEntityPtr entity = it->entity();
      if (entity.isNull()) continue;
      used.insert(entity->layerId());
      used.insert(entity->linetypeId());
      if (const auto* reference = OdDbBlockReference::cast(entity.get())) {
        used.insert(reference->blockTableRecord());
      }
      if (const auto* text = OdDbText::cast(entity.get())) used.insert(text->textStyle());
      if (const auto* dimension = OdDbDimension::cast(entity.get())) {
        used.insert(dimension->dimensionStyle());
      }
    }
  }
  for (const OdDbObjectId& id : candidates) {
    if (used.count(id) != 0) continue;
    OdDbObjectPtr object = id.openObject(true);
    if (!object.isNull()) object->erase(true);
  }
}
