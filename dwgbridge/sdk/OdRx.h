#pragma once
// The kit's run-time objects: reference-counted objects, smart pointers, run-time classes with
// their DWG type numbers and DXF names, and protocol extensions looked up at the nearest base.
#include <atomic>
#include <map>
#include <string>
#include <utility>

#include "dwgbridge/sdk/OdString.h"
#include "geometry/kit/OdError.h"

class OdRxClass;
class OdRxObject;
struct OdDbFieldTable;

template <class T>
class OdSmartPtr;
using OdRxObjectPtr = OdSmartPtr<OdRxObject>;

class OdRxObject {
 public:
  OdRxObject() = default;
  OdRxObject(const OdRxObject&) = delete;
  OdRxObject& operator=(const OdRxObject&) = delete;
  virtual ~OdRxObject() = default;

  virtual void addRef() { ++m_refs; }
  virtual void release() {
    if (--m_refs == 0) delete this;
  }
  long numRefs() const { return m_refs; }

  static OdRxClass* desc();
  virtual OdRxClass* isA() const;
  bool isKindOf(const OdRxClass* cls) const;
  // The extension registered for the protocol class on this object's class or on the nearest
  // base class that has one; null when none has.
  virtual OdRxObject* queryX(const OdRxClass* protocolClass) const;
  // This object when it is of the class (or derived from it), else null.
  OdRxObject* x(const OdRxClass* cls) const {
    return isKindOf(cls) ? const_cast<OdRxObject*>(this) : nullptr;
  }

 private:
  std::atomic<long> m_refs{0};
};

// A reference-counting pointer. Assigning an object of another class raises
// eNotThatKindOfClass (the kit's checked cast); cast() gives null instead.
template <class T>
class OdSmartPtr {
 public:
  OdSmartPtr() = default;
  OdSmartPtr(std::nullptr_t) {}
  OdSmartPtr(T* p) : m_p(p) {
    if (m_p) m_p->addRef();
  }
  OdSmartPtr(const OdSmartPtr& other) : OdSmartPtr(other.m_p) {}
  OdSmartPtr(OdSmartPtr&& other) noexcept : m_p(other.m_p) { other.m_p = nullptr; }
  template <class U>
  OdSmartPtr(const OdSmartPtr<U>& other) : OdSmartPtr(checked(other.get())) {}
  ~OdSmartPtr() { reset(); }
  OdSmartPtr& operator=(const OdSmartPtr& other) {
    OdSmartPtr(other).swap(*this);
    return *this;
  }
  OdSmartPtr& operator=(OdSmartPtr&& other) noexcept {
    OdSmartPtr(std::move(other)).swap(*this);
    return *this;
  }
  void swap(OdSmartPtr& other) noexcept { std::swap(m_p, other.m_p); }
  void reset() {
    if (m_p) {
      T* p = m_p;
      m_p = nullptr;
      p->release();
    }
  }
  T* get() const { return m_p; }
  T* operator->() const {
    if (!m_p) throw OdError(eNullObjectId, "null pointer");
    return m_p;
  }
  T& operator*() const { return *operator->(); }
  bool isNull() const { return m_p == nullptr; }
  explicit operator bool() const { return m_p != nullptr; }
  bool operator==(const OdSmartPtr& other) const { return m_p == other.m_p; }
  // Gives up the pointer without releasing it.
  T* detach() {
    T* p = m_p;
    m_p = nullptr;
    return p;
  }

 private:
  template <class U>
  static T* checked(U* p) {
    if (!p) return nullptr;
    if (!p->isKindOf(T::desc())) throw OdError(eNotThatKindOfClass);
    return static_cast<T*>(static_cast<OdRxObject*>(p));
  }
  T* m_p = nullptr;
};

// The static wrapper of the kit: an object that lives as long as its storage, whose reference
// counting does nothing.
template <class T>
class OdStaticRxObject : public T {
 public:
  using T::T;
  void addRef() override {}
  void release() override {}
};

class OdRxClass : public OdRxObject {
 public:
  using Constructor = OdRxObject* (*)();
  OdRxClass(std::string name, OdRxClass* parent, Constructor create = nullptr, int dwgType = 0,
            std::string dxfName = {}, const OdDbFieldTable* fields = nullptr);
  ~OdRxClass() override;

  static OdRxClass* desc();
  OdRxClass* isA() const override;

  const std::string& name() const { return m_name; }
  OdRxClass* myParent() const { return m_parent; }
  int dwgType() const { return m_dwgType; }
  const std::string& dxfName() const { return m_dxfName; }
  const OdDbFieldTable* fieldTable() const { return m_fields; }
  bool isDerivedFrom(const OdRxClass* other) const;
  // A new object of the class; eNotLoaded when the class has no constructor.
  OdRxObjectPtr create() const;

  // Protocol extensions. addX gives back the extension it replaces (null when none).
  OdRxObjectPtr addX(OdRxClass* protocolClass, OdRxObject* extension);
  OdRxObjectPtr getX(const OdRxClass* protocolClass) const;
  OdRxObjectPtr delX(OdRxClass* protocolClass);

 private:
  std::string m_name;
  OdRxClass* m_parent;
  Constructor m_create;
  int m_dwgType;
  std::string m_dxfName;
  const OdDbFieldTable* m_fields;
  std::map<const OdRxClass*, OdRxObjectPtr> m_extensions;
};

// The class table. The drawing classes register when the kit starts (odInitialize, or the
// first use of any of them).
namespace OdRx {
OdRxClass* classByName(const std::string& name);
OdRxClass* classByDwgType(int dwgType);
OdRxClass* classByDxfName(const std::string& dxfName);
// A class made at run time (the bridge's "EntityCreator"): eAlreadyRegistered when a class of
// that name exists.
OdRxClass* createRxClass(const std::string& name, OdRxClass* parent);
// Removes a class made by createRxClass, its extensions on every class first:
// eNotRegistered when no such class is registered.
void deleteRxClass(const std::string& name);
// Registers a class of the kit itself (done once for each drawing class).
void registerClass(OdRxClass* cls);
// A new object of the class of that name: eNotLoaded, with the detail "<name> is not
// loaded", when no class of the name is registered or it cannot make objects.
OdRxObjectPtr createObjectOf(const std::string& className);
}  // namespace OdRx

// Declares desc() and isA() of a class and the typedef of its smart pointer.
#define ODRX_DECLARE_MEMBERS(Class)                                                              \
 public:                                                                                         \
  static OdRxClass* desc();                                                                      \
  OdRxClass* isA() const override;                                                               \
  static Class* cast(const OdRxObject* p) {                                                      \
    return p && p->isKindOf(desc()) ? static_cast<Class*>(const_cast<OdRxObject*>(p)) : nullptr; \
  }                                                                                              \
  static OdSmartPtr<Class> createObject();

// The class definition inside a source file: name, parent, DWG type, DXF name, field table.
#define ODRX_DEFINE_MEMBERS(Class, Parent, DwgType, DxfName, Fields)                             \
  OdRxClass* Class::desc() {                                                                     \
    static OdRxClass* cls = [] {                                                                 \
      auto* c = new OdRxClass(                                                                   \
          #Class, Parent::desc(), []() -> OdRxObject* { return new Class(); }, DwgType, DxfName, \
          Fields);                                                                               \
      OdRx::registerClass(c);                                                                    \
      return c;                                                                                  \
    }();                                                                                         \
    return cls;                                                                                  \
  }                                                                                              \
  OdRxClass* Class::isA() const { return desc(); }                                               \
  OdSmartPtr<Class> Class::createObject() { return OdSmartPtr<Class>(new Class()); }

// Registers every drawing class (idempotent); the host services call it.
void odInitialize();
