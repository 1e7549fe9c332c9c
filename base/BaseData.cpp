#include "base/BaseData.h"

#include "base/KvDebug.h"
#include "base/KvError.h"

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
