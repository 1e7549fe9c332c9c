#pragma once
// The kernel's side of a drawing loaded in the background: the load job a document runs
// (`KvLoadDwg`, derived by the CAD API's threaded load), the graph data through which the
// regeneration thread hands finished display data to the user-interface thread, the director
// that runs one load at a time per document, and the per-thread marks of the reader and the
// regeneration thread.
#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

#include "kernel/space/SpaceData.h"

class KvDocBase;
class KvViewData;

// What the regeneration thread of a load has drawn: the last unit of each entity's chain, in
// the order drawn, until the user-interface thread takes them to show.
class KvLoadDwgGraphData {
 public:
  // The display the load draws into (the document's current one when the load was made).
  explicit KvLoadDwgGraphData(void* display) : m_display(display) {}
  KvLoadDwgGraphData(const KvLoadDwgGraphData&) = delete;
  KvLoadDwgGraphData& operator=(const KvLoadDwgGraphData&) = delete;
  virtual ~KvLoadDwgGraphData() = default;

  void* DisplayHandle() const { return m_display; }
  // A load that rebuilds the document's drawing before its threads start draws into the
  // display the rebuild made: the one it was made on is gone with the old drawing.
  void setDisplayHandle(void* display) { m_display = display; }
  // The view data of that display; null without one.
  KvViewData* viewData() const;
  // Regeneration thread: one entity's chain, by its last unit; a null unit is not kept.
  void addNewReadData(SpaceData::stuGraphUnit* last);
  // User-interface thread: the chains handed over since the last call.
  std::vector<SpaceData::stuGraphUnit*> takeNewReadData();
  // Every chain handed over so far.
  size_t readDataCount() const;

 private:
  void* m_display;
  mutable std::mutex m_mutex;
  std::vector<SpaceData::stuGraphUnit*> m_pending;
  size_t m_count = 0;
};

// A load job of a document. The director calls the load step; a subclass that reads in the
// background starts its work from there through `start`.
class KvLoadDwg {
 public:
  // The graph data is made on the document's current display.
  explicit KvLoadDwg(KvDocBase* document);
  KvLoadDwg(const KvLoadDwg&) = delete;
  KvLoadDwg& operator=(const KvLoadDwg&) = delete;
  virtual ~KvLoadDwg();

  // Whether the job loads through the CAD API's threads.
  virtual bool isArxLoad() const { return false; }
  // Stops the job and waits until it has stopped; true when it has.
  virtual bool waitStopReead() { return true; }
  virtual void stop() {}
  // The director's step: begins the load.
  virtual void loadDwg() = 0;
  // Called on the user-interface thread once the job is done; the base does nothing.
  virtual void onLoadComplete() {}
  // Tells the director of the document that the job is done.
  virtual void fireLoadComplete();
  // What the job started: called by the load step.
  virtual void onStart() {}

  // Starts the job (onStart).
  void start() { onStart(); }
  KvDocBase* document() const { return m_document; }
  KvLoadDwgGraphData* graphData() const { return m_graphData.get(); }

 private:
  KvDocBase* m_document;
  std::unique_ptr<KvLoadDwgGraphData> m_graphData;
};

// The loads of one document, one at a time. User-interface thread only.
class KvLoadDwgDirector {
 public:
  // The director of the document, made on first use.
  static KvLoadDwgDirector& Of(KvDocBase* document);
  // Forgets the document's director, stopping and freeing its load.
  static void Release(KvDocBase* document);

  KvLoadDwgDirector() = default;
  KvLoadDwgDirector(const KvLoadDwgDirector&) = delete;
  KvLoadDwgDirector& operator=(const KvLoadDwgDirector&) = delete;
  ~KvLoadDwgDirector();

  // Takes the job: a running one is stopped and freed first; then the job's load step runs.
  void startLoad(KvLoadDwg* load);
  // Asks the running job to stop; it ends as usual.
  void stopCurrentLoad();
  // Stops the running job and waits for it; the job is freed.
  void waitStopReead();
  // The job has ended: it is kept (for its result) until the next one starts.
  void loadDwgComplete();
  bool isLoading() const { return m_load != nullptr && !m_complete; }
  KvLoadDwg* currentLoad() const { return m_load.get(); }

 private:
  std::unique_ptr<KvLoadDwg> m_load;
  bool m_complete = false;
};

// Marks of the calling thread.
class KvThreadLocal {
 public:
  static void setRegenThread(bool on);
  static bool isRegenThread();
  static void setReadThread(bool on);
  static bool isReadThread();
};
