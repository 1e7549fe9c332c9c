#pragma once
// The descriptor of one run-time class: its place in the class tree, its names, versions and
// flags, the pseudo-constructor that makes an instance, and the protocol extensions attached
// to it. Descriptors belong to the class tree (ArxClassHierarchy).
#include <cstdint>
#include <map>

#include "cadapi/runtime/QyRxObject.h"

class QyRxClass {
 public:
  using PseudoConstructor = QyRxObject* (*)();

  QyRxClass() = default;
  QyRxClass(const QyRxClass&) = default;
  QyRxClass& operator=(const QyRxClass&) = default;
  virtual ~QyRxClass();

  // A new instance from the pseudo-constructor; null for a class without one.
  virtual QyRxObject* create();
  virtual LPCTSTR name() const;
  virtual LPCTSTR DXF0() const;
  virtual LPCTSTR App() const;
  virtual int ProxyFlags() const;
  // The maintenance version.
  virtual int Var() const;
  // Attaches `x` under `key` unless the key holds an object already; returns the object that
  // the key holds afterwards. The descriptor does not own the objects.
  virtual QyRxObject* addX(const QyRxClass* key, QyRxObject* x);
  // Detaches and returns the object under `key`; null when there is none.
  virtual QyRxObject* delX(const QyRxClass* key);
  // The object under `key` here or, failing that, in the nearest parent that has one.
  virtual QyRxObject* queryX(const QyRxClass* key) const;
#ifndef KV_SERVER_FAMILY
  virtual QyRxClass* myParent() const;
#endif
  // The DWG version.
  virtual int FileVar() const;
  virtual bool IsSystemEntity() const;
  virtual bool IsSetModifyFlag() const;
  // The class number; -2 for a class without one.
  virtual short GetFileId() const;
  virtual bool isUpgrade() const;
  virtual QyRxClass* GetParent() const;
  virtual QyRxClass* GetChild() const;
  virtual QyRxClass* GetSibling() const;
  virtual bool isBackgroundEntity() const;
#ifdef KV_SERVER_FAMILY
  // Whether the class's drawing is rebuilt on every regeneration (regeneration kind 1).
  virtual bool isDynamicRegen() const { return m_dynamicRegenType == 1; }
#endif

  void setAppName(const CString& appName) { m_appName = appName; }
  int getDynmainRegenType() const { return m_dynamicRegenType; }
  void setDynmainRegenType(int type) { m_dynamicRegenType = type; }
  void setUpgrade(bool on) { m_upgrade = on ? 1 : 0; }
  void setBackgroundEntity(bool on) { m_backgroundEntity = on ? 1 : 0; }

 private:
  friend class ArxClassHierarchy;

  QyRxClass* m_parent = nullptr;
  QyRxClass* m_firstChild = nullptr;
  QyRxClass* m_nextSibling = nullptr;
  CString m_name;
  CString m_dxfName;
  PseudoConstructor m_create = nullptr;
  uint32_t m_dwgVersion = 500;
  uint32_t m_maintenanceVersion = 201;
  uint32_t m_proxyFlags = 3071;
  CString m_appName;
  uint8_t m_systemEntity = 0;
  uint8_t m_setModify = 1;
  short m_classNumber = -2;
  uint8_t m_upgrade = 0;
  uint8_t m_backgroundEntity = 0;
  std::map<const QyRxClass*, QyRxObject*> m_extensions;
  int32_t m_dynamicRegenType = 2;
};
