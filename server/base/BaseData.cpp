#include "server/base/BaseData.h"

#include <new>

#include "server/base/KvError.h"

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
