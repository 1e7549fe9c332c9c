#include "cadapi/runtime/QyRxClass.h"

QyRxClass::~QyRxClass() = default;

QyRxObject* QyRxClass::create() { return m_create != nullptr ? m_create() : nullptr; }
LPCTSTR QyRxClass::name() const { return m_name.GetString(); }
LPCTSTR QyRxClass::DXF0() const { return m_dxfName.GetString(); }
LPCTSTR QyRxClass::App() const { return m_appName.GetString(); }
int QyRxClass::ProxyFlags() const { return static_cast<int>(m_proxyFlags); }
int QyRxClass::Var() const { return static_cast<int>(m_maintenanceVersion); }

QyRxObject* QyRxClass::addX(const QyRxClass* key, QyRxObject* x) {
  auto inserted = m_extensions.emplace(key, x);
  return inserted.first->second;
}

QyRxObject* QyRxClass::delX(const QyRxClass* key) {
  auto it = m_extensions.find(key);
  if (it == m_extensions.end()) return nullptr;
  QyRxObject* x = it->second;
  m_extensions.erase(it);
  return x;
}

QyRxObject* QyRxClass::queryX(const QyRxClass* key) const {
  for (const QyRxClass* cls = this; cls != nullptr; cls = cls->m_parent) {
    auto it = cls->m_extensions.find(key);
    if (it != cls->m_extensions.end()) return it->second;
  }
  return nullptr;
}

int QyRxClass::FileVar() const { return static_cast<int>(m_dwgVersion); }
bool QyRxClass::IsSystemEntity() const { return m_systemEntity != 0; }
bool QyRxClass::IsSetModifyFlag() const { return m_setModify != 0; }
short QyRxClass::GetFileId() const { return m_classNumber; }
bool QyRxClass::isUpgrade() const { return m_upgrade != 0; }
QyRxClass* QyRxClass::GetParent() const { return m_parent; }
QyRxClass* QyRxClass::GetChild() const { return m_firstChild; }
QyRxClass* QyRxClass::GetSibling() const { return m_nextSibling; }
bool QyRxClass::isBackgroundEntity() const { return m_backgroundEntity != 0; }
