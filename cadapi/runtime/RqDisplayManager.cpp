#include "cadapi/runtime/RqDisplayManager.h"

#include <cstdlib>
#include <utility>

namespace {
RqDisplayManager* g_instance = nullptr;
RqDisplayManager::Factory& StoredFactory() {
  static RqDisplayManager::Factory factory;
  return factory;
}
bool g_exitRegistered = false;
}  // namespace

void RqDisplayManager::init(bool createNow, Factory factory) {
  StoredFactory() = std::move(factory);
  if (createNow) getInstance();
}

RqDisplayManager* RqDisplayManager::getInstance() {
  if (g_instance != nullptr) return g_instance;
  const Factory& factory = StoredFactory();
  g_instance = factory ? factory() : nullptr;
  if (g_instance == nullptr) g_instance = new RqDisplayManager();
  if (!g_exitRegistered) {
    g_exitRegistered = true;
    std::atexit(&RqDisplayManager::destroyInstance);
  }
  return g_instance;
}

void RqDisplayManager::destroyInstance() {
  RqDisplayManager* instance = g_instance;
  g_instance = nullptr;
  delete instance;
}

void RqDisplayManager::commandWillStart() {
  m_deleted.clear();
  m_modified.clear();
  m_recording = true;
}

void RqDisplayManager::commandEnded() {
  m_recording = false;
  upDisplay();
}

void RqDisplayManager::clear() {
  m_deleted.clear();
  m_modified.clear();
  m_recording = false;
}

void RqDisplayManager::addModify(const QyDbObjectId& id) {
  if (m_recording) m_modified.insert(id);
}

void RqDisplayManager::addDelete(const QyDbObjectId& id) {
  if (!m_recording) return;
  m_deleted.insert(id);
  m_modified.erase(id);
}
