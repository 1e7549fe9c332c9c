#include "cadapi/runtime/QyRxDictionary.h"

#include "cadapi/runtime/QyRxClass.h"
#include "platform/win/KvFamily.h"

namespace {
QyRxObject* NewDictionary() { return new QyRxDictionary(); }
}  // namespace

QYRX_DEFINE_MEMBERS(QyRxDictionary, QyRxObject, NewDictionary)

QyRxDictionaryImp::~QyRxDictionaryImp() {
  for (auto& entry : m_map) delete entry.second;
}

QyRxDictionary::QyRxDictionary() : m_imp(new QyRxDictionaryImp()) {}

QyRxDictionary::~QyRxDictionary() { delete m_imp; }

QyRxObject* QyRxDictionary::at(LPCTSTR key) const {
  if (key == nullptr) return nullptr;
  auto it = m_imp->m_map.find(key);
  return it != m_imp->m_map.end() ? it->second : nullptr;
}

QyRxObject* QyRxDictionary::atPut(LPCTSTR key, QyRxObject* value) {
  // The server keeps an entry under the empty key too (a null key counts as empty); the desktop
  // refuses it.
  if constexpr (kv::kServerFamily) {
    if (key == nullptr) key = _T("");
  } else if (key == nullptr || *key == 0) {
    return nullptr;
  }
  auto inserted = m_imp->m_map.emplace(CString(key), value);
  if (inserted.second) return nullptr;
  QyRxObject* old = inserted.first->second;
  inserted.first->second = value;
  return old;
}

bool QyRxDictionary::has(LPCTSTR key) const { return key != nullptr && m_imp->m_map.contains(key); }
