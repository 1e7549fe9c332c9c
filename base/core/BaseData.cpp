#include "base/core/BaseData.h"

#include "base/core/KvError.h"

#ifdef KV_SERVER_FAMILY
#include <new>

// Constant-initialised, so it reads null before any constructor of the library has run.
BaseData* BaseData::s_holder = nullptr;
BaseData BaseData::s_instance;

BaseData::BaseData() : m_pError(new (std::nothrow) KvError()) { s_holder = this; }

BaseData::~BaseData() {
  s_holder = nullptr;
  delete m_pError;
  m_pError = nullptr;
}

BaseData* BaseData::Holder() { return s_holder; }

KvError& Kv::ErrObj() {
  if (BaseData* holder = BaseData::Holder()) {
    if (holder->m_pError != nullptr) return *holder->m_pError;
  }
  static KvError fallback;
  return fallback;
}

#else
#include "base/core/KvDebug.h"

BaseData::BaseData() : m_pError(new KvError()), m_pDebug(new KvDebug()) {}

BaseData::~BaseData() {
  delete m_pDebug;
  m_pDebug = nullptr;
  delete m_pError;
  m_pError = nullptr;
}

BaseData& BaseData::Instance() {
  static BaseData s_data;
  return s_data;
}

KvError& Kv::ErrObj() { return *BaseData::Instance().m_pError; }

KvDebug& Kv::BugObj() { return *BaseData::Instance().m_pDebug; }
#endif
