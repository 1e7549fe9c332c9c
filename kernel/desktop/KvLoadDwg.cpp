#include "kernel/desktop/KvLoadDwg.h"

#include <map>
#include <utility>

#include "kernel/display/KvDisplay.h"
#include "kernel/display/KvDocBase.h"

KvViewData* KvLoadDwgGraphData::viewData() const {
  return m_display != nullptr ? KvDisplay::ViewData(m_display) : nullptr;
}

void KvLoadDwgGraphData::addNewReadData(SpaceData::stuGraphUnit* last) {
  if (last == nullptr) return;
  std::lock_guard<std::mutex> lock(m_mutex);
  m_pending.push_back(last);
  ++m_count;
}

std::vector<SpaceData::stuGraphUnit*> KvLoadDwgGraphData::takeNewReadData() {
  std::lock_guard<std::mutex> lock(m_mutex);
  return std::exchange(m_pending, {});
}

size_t KvLoadDwgGraphData::readDataCount() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_count;
}

KvLoadDwg::KvLoadDwg(KvDocBase* document)
    : m_document(document),
      m_graphData(std::make_unique<KvLoadDwgGraphData>(
          document != nullptr ? document->DisplayHandle() : nullptr)) {}

KvLoadDwg::~KvLoadDwg() = default;

void KvLoadDwg::fireLoadComplete() {
  if (m_document != nullptr) KvLoadDwgDirector::Of(m_document).loadDwgComplete();
}

namespace {
std::map<KvDocBase*, std::unique_ptr<KvLoadDwgDirector>>& Directors() {
  static std::map<KvDocBase*, std::unique_ptr<KvLoadDwgDirector>> directors;
  return directors;
}
}  // namespace

KvLoadDwgDirector& KvLoadDwgDirector::Of(KvDocBase* document) {
  std::unique_ptr<KvLoadDwgDirector>& director = Directors()[document];
  if (!director) director = std::make_unique<KvLoadDwgDirector>();
  return *director;
}

void KvLoadDwgDirector::Release(KvDocBase* document) {
  auto found = Directors().find(document);
  if (found == Directors().end()) return;
  // Out of the map first: a job's stop may ask for the director again.
  std::unique_ptr<KvLoadDwgDirector> director = std::move(found->second);
  Directors().erase(found);
}

KvLoadDwgDirector::~KvLoadDwgDirector() {
  if (m_load != nullptr && !m_complete) m_load->waitStopReead();
}

void KvLoadDwgDirector::startLoad(KvLoadDwg* load) {
  if (m_load != nullptr && !m_complete) m_load->waitStopReead();
  m_load.reset(load);
  m_complete = false;
  if (m_load != nullptr) m_load->loadDwg();
}

void KvLoadDwgDirector::stopCurrentLoad() {
  if (m_load != nullptr && !m_complete) m_load->stop();
}

void KvLoadDwgDirector::waitStopReead() {
  if (m_load == nullptr) return;
  if (!m_complete) m_load->waitStopReead();
  m_load.reset();
  m_complete = false;
}

void KvLoadDwgDirector::loadDwgComplete() { m_complete = true; }

namespace {
thread_local bool t_regenThread = false;
thread_local bool t_readThread = false;
}  // namespace

void KvThreadLocal::setRegenThread(bool on) { t_regenThread = on; }
bool KvThreadLocal::isRegenThread() { return t_regenThread; }
void KvThreadLocal::setReadThread(bool on) { t_readThread = on; }
bool KvThreadLocal::isReadThread() { return t_readThread; }
