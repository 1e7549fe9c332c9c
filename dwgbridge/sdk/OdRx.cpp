#include "dwgbridge/sdk/OdRx.h"

#include <mutex>
#include <vector>

namespace {

struct ClassTable {
  std::mutex lock;
  std::map<std::string, OdRxClass*> byName;
  std::map<int, OdRxClass*> byDwgType;
  std::map<std::string, OdRxClass*> byDxfName;
  std::map<std::string, OdRxClass*> runtime;  // made by createRxClass, owned here
};

ClassTable& Table() {
  static ClassTable* table = new ClassTable();  // lives to the end of the process
  return *table;
}

}  // namespace

OdRxClass* OdRxObject::desc() {
  static OdRxClass* cls = [] {
    auto* c = new OdRxClass("OdRxObject", nullptr);
    OdRx::registerClass(c);
    return c;
  }();
  return cls;
}

OdRxClass* OdRxObject::isA() const { return desc(); }

bool OdRxObject::isKindOf(const OdRxClass* cls) const { return cls && isA()->isDerivedFrom(cls); }

OdRxObject* OdRxObject::queryX(const OdRxClass* protocolClass) const {
  if (isKindOf(protocolClass)) return const_cast<OdRxObject*>(this);
  for (const OdRxClass* c = isA(); c; c = c->myParent()) {
    OdRxObjectPtr x = c->getX(protocolClass);
    if (x) return x.get();
  }
  return nullptr;
}

OdRxClass::OdRxClass(std::string name, OdRxClass* parent, Constructor create, int dwgType,
                     std::string dxfName, const OdDbFieldTable* fields)
    : m_name(std::move(name)),
      m_parent(parent),
      m_create(create),
      m_dwgType(dwgType),
      m_dxfName(std::move(dxfName)),
      m_fields(fields) {}

OdRxClass::~OdRxClass() = default;

OdRxClass* OdRxClass::desc() {
  static OdRxClass* cls = [] {
    auto* c = new OdRxClass("OdRxClass", OdRxObject::desc());
    OdRx::registerClass(c);
    return c;
  }();
  return cls;
}

OdRxClass* OdRxClass::isA() const { return desc(); }

bool OdRxClass::isDerivedFrom(const OdRxClass* other) const {
  for (const OdRxClass* c = this; c; c = c->m_parent)
    if (c == other) return true;
  return false;
}

OdRxObjectPtr OdRxClass::create() const {
  if (!m_create) throw OdError(eNotLoaded, m_name);
  return OdRxObjectPtr(m_create());
}

OdRxObjectPtr OdRxClass::addX(OdRxClass* protocolClass, OdRxObject* extension) {
  OdRxObjectPtr previous;
  auto it = m_extensions.find(protocolClass);
  if (it != m_extensions.end()) previous = it->second;
  if (extension)
    m_extensions[protocolClass] = OdRxObjectPtr(extension);
  else if (it != m_extensions.end())
    m_extensions.erase(it);
  return previous;
}

OdRxObjectPtr OdRxClass::getX(const OdRxClass* protocolClass) const {
  auto it = m_extensions.find(protocolClass);
  return it == m_extensions.end() ? OdRxObjectPtr() : it->second;
}

OdRxObjectPtr OdRxClass::delX(OdRxClass* protocolClass) {
  OdRxObjectPtr previous;
  auto it = m_extensions.find(protocolClass);
  if (it != m_extensions.end()) {
    previous = it->second;
    m_extensions.erase(it);
  }
  return previous;
}

namespace OdRx {

void registerClass(OdRxClass* cls) {
  ClassTable& t = Table();
  std::lock_guard<std::mutex> guard(t.lock);
  t.byName[cls->name()] = cls;
  if (cls->dwgType() > 0) t.byDwgType.emplace(cls->dwgType(), cls);
  if (!cls->dxfName().empty()) t.byDxfName.emplace(cls->dxfName(), cls);
}

OdRxClass* classByName(const std::string& name) {
  odInitialize();
  ClassTable& t = Table();
  std::lock_guard<std::mutex> guard(t.lock);
  auto it = t.byName.find(name);
  return it == t.byName.end() ? nullptr : it->second;
}

OdRxObjectPtr createObjectOf(const std::string& className) {
  OdRxClass* cls = classByName(className);
  if (cls == nullptr) {
    throw OdError(eNotLoaded, className + " is not loaded");
  }
  try {
    return cls->create();
  } catch (const OdError& error) {
    if (error.code() != eNotLoaded) throw;
    throw OdError(eNotLoaded, className + " is not loaded");
  }
}

OdRxClass* classByDwgType(int dwgType) {
  odInitialize();
  ClassTable& t = Table();
  std::lock_guard<std::mutex> guard(t.lock);
  auto it = t.byDwgType.find(dwgType);
  return it == t.byDwgType.end() ? nullptr : it->second;
}

OdRxClass* classByDxfName(const std::string& dxfName) {
  odInitialize();
  ClassTable& t = Table();
  std::lock_guard<std::mutex> guard(t.lock);
  auto it = t.byDxfName.find(dxfName);
  return it == t.byDxfName.end() ? nullptr : it->second;
}

OdRxClass* createRxClass(const std::string& name, OdRxClass* parent) {
  odInitialize();
  ClassTable& t = Table();
  std::lock_guard<std::mutex> guard(t.lock);
  if (t.byName.count(name)) throw OdError(eAlreadyRegistered, name);
  auto* cls = new OdRxClass(name, parent ? parent : OdRxObject::desc());
  cls->addRef();
  t.byName[name] = cls;
  t.runtime[name] = cls;
  return cls;
}

void deleteRxClass(const std::string& name) {
  ClassTable& t = Table();
  OdRxClass* cls = nullptr;
  std::vector<OdRxClass*> all;
  {
    std::lock_guard<std::mutex> guard(t.lock);
    auto it = t.runtime.find(name);
    if (it == t.runtime.end()) throw OdError(eNotRegistered, name);
    cls = it->second;
    t.runtime.erase(it);
    t.byName.erase(name);
    for (auto& [key, c] : t.byName) all.push_back(c);
  }
  // Extensions registered for the class die with it.
  for (OdRxClass* c : all) c->delX(cls);
  cls->release();
}

}  // namespace OdRx
