#pragma once
// The TArch worker pool. After a drawing with TArch objects (proxy entities of "TCH_" classes)
// has been read, a worker thread takes the kit database, strips it down to its TArch content,
// saves that as a drawing of its own and packs it, keyed by the MD5 digest of the drawing file,
// so that the host's TArch conversion finds a ready package. Progress goes to the kernel as
// TArch events. Every file lives in the kernel's TArch folder (the per-user temporary folder);
// each one is written under a name created exclusively beside it and then put in place by a
// rename, so no reader ever sees half a file and no planted name is ever written through.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <vector>
#include <condition_variable>

#include "dwgbridge/sdk/OdDbDatabase.h"
#include "platform/win/CString.h"
#include "platform/win/WinTypes.h"

class KvTzFileProcessThreadPool;

// One started worker: its thread, and its exit code once it has ended (259 while it runs).
struct KvTzWorker {
  std::thread thread;
  bool ended = false;
  int exitCode = 259;
};

// One drawing's job, owned by its worker thread.
class KvTzFileProcessJob {
 public:
  KvTzFileProcessJob(OdDbDatabasePtr database, KvTzFileProcessThreadPool* pool, const CString& path,
                     HWND window);
  virtual ~KvTzFileProcessJob() = default;
  KvTzFileProcessJob(const KvTzFileProcessJob&) = delete;
  KvTzFileProcessJob& operator=(const KvTzFileProcessJob&) = delete;

  // The job's steps; the result is the worker's exit code: 0 done (or nothing to do), 1 no
  // content digest, 2 no TArch content (known from before), 3 the extracted drawing could not be
  // saved, -1 the pool is shutting down, else the packer's error code.
  int Run();

  OdDbDatabasePtr m_database;
  uint64_t m_thread = 0;
  KvTzFileProcessThreadPool* m_pool;
  HWND m_window;
  CString m_path;

 private:
  void Event(int type, int detail) const;
  bool Stopping(bool withEvent) const;
};

// Runs the job on its thread: the job, then the kit database let go, the worker taken out of
// the pool, the job freed; gives the job's result.
int TzFileProcessThreadProc(KvTzFileProcessJob* job);

class KvTzFileProcessThreadPool {
 public:
  KvTzFileProcessThreadPool() = default;
  // Shuts down when that has not happened, then joins every thread.
  virtual ~KvTzFileProcessThreadPool();
  KvTzFileProcessThreadPool(const KvTzFileProcessThreadPool&) = delete;
  KvTzFileProcessThreadPool& operator=(const KvTzFileProcessThreadPool&) = delete;

  // Starts a worker for the job (the pool's worker from then on); false, and the job freed, when
  // the pool is stopping or no thread can be started.
  bool Start(std::unique_ptr<KvTzFileProcessJob> job);
  bool IsStopping() const;
  // Asks every worker to stop at its next check and waits for each, 100 ms at a time. A worker
  // that has not ended after 50 waits cannot be left running while the module goes: that is
  // written to the debugger output and the process ends with exit code 70.
  void Shutdown();
  // Audits the kit database and saves it as a DWG file at the path; on a failed placing the
  // message receives "保存文件%s失败,详细信息:%s" with the path.
  static bool Write(const CString& path, OdDbDatabase* database, CString& message);

  // The workers still running, and the exit codes of those that ended, in the order they
  // ended.
  std::size_t LiveWorkers() const;
  std::vector<int> ExitCodes() const;
  // The end of the process when a worker will not stop (tests keep the process alive).
  using ProcessEnd = void (*)(int exitCode);
  static void SetProcessEndForTest(ProcessEnd end);

 private:
  friend int TzFileProcessThreadProc(KvTzFileProcessJob* job);
  void Ended(uint64_t key, int exitCode);
  void JoinEnded();

  mutable std::recursive_mutex m_lock;  // guards everything below
  std::condition_variable_any m_ended;
  std::map<uint64_t, std::shared_ptr<KvTzWorker>> workers;
  std::vector<std::shared_ptr<KvTzWorker>> m_joinable;
  std::vector<int> m_exitCodes;
  bool stopRequested = false;
  uint64_t m_nextKey = 1;
};

// The process's pool, made with the first job and destroyed at module exit after its shut-down.
class KvTzFileProcess {
 public:
  KvTzFileProcess() : m_pool(new KvTzFileProcessThreadPool) {}
  virtual ~KvTzFileProcess() { delete m_pool; }
  KvTzFileProcess(const KvTzFileProcess&) = delete;
  KvTzFileProcess& operator=(const KvTzFileProcess&) = delete;
  KvTzFileProcessThreadPool* pool() const { return m_pool; }

 private:
  KvTzFileProcessThreadPool* m_pool;
};

// Hands a read's kit database (the job takes its last use) to a new worker of the process's
// pool, made on first need; false when no worker started.
bool KvStartTzFileJob(OdDbDatabasePtr database, const CString& path, HWND window);
// The read road's hand-over after a converted read: when the read content asks for the TArch
// job (0x80000), the drawing came from a file, the read's document has a window for the events,
// the drawing holds TArch content and the host is ready for it, the old path record of the
// drawing goes and a worker takes the kit database (the reference is then null); false, and the
// database left with the caller, otherwise.
bool KvHandOverTzDrawing(OdDbDatabasePtr& database, uint32_t readFlags, const CString& path,
                         HWND window);
// Shuts the process's pool down and destroys it (module exit).
void KvEndTzFileProcess();

// Reduces a kit database to its TArch content: the blocks that hold TArch entities, directly or
// through references, with the model space and what references them.
class KvTzFileDeleteExceptTzEntity {
 public:
  explicit KvTzFileDeleteExceptTzEntity(OdDbDatabase* database) : m_database(database) {}
  virtual ~KvTzFileDeleteExceptTzEntity() = default;
  // False when a step failed ("KvTzFileDeleteExceptTzEntity::Do error" to the debugger).
  bool Do();
  bool ModelSpaceHasTzEntity() const;
  // A proxy entity of a TArch class: an original class name of at least five characters
  // beginning with "TCH_".
  static bool IsTzEntity(const OdDbEntity* entity);
  const std::set<OdDbObjectId>& tzBlocks() const { return m_tzBlocks; }

 private:
  void CollectTzBlocks();
  // Whether the block holds TArch content directly or through a reference. A block already on
  // the walk's path (a block that contains itself, directly or further down) counts as not, so
  // the walk always ends.
  bool BlockHasTzEntity(const OdDbObjectId& block, std::set<OdDbObjectId>& path) const;
  void DeleteNonTzContent();

  OdDbDatabase* m_database;
  std::set<OdDbObjectId> m_tzBlocks;
};

// Erases what nothing in the reduced drawing uses any more: block records that are not layouts,
// and the records of the dimension style, layer, linetype and text style tables, except the
// records every drawing must have.
void PurgeTzDatabase(OdDbDatabase* database);
