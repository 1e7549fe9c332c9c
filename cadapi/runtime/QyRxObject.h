#pragma once
// The root of every class of the API and the members that each class declares to take part in
// the run-time class tree: desc(), isA(), cast() and rxInit().
#include "platform/win/CString.h"
#include "platform/win/WinTypes.h"

class QyRxClass;

class QyRxObject {
 public:
  QyRxObject() = default;
  QyRxObject(const QyRxObject&) = default;
  QyRxObject& operator=(const QyRxObject&) = default;
  virtual ~QyRxObject();

  // The descriptor of the object's most derived class.
  virtual QyRxClass* isA() const;
  // A new, empty object of the root class; classes with data override it.
  virtual QyRxObject* clone() const;
#ifndef KV_SERVER_FAMILY
  // The application (display) name of the object's class.
  virtual LPCTSTR appName() const;
#endif

  // Walks from isA() through the parent links; false for a null class.
  bool isKindOf(const QyRxClass* cls) const;

  static QyRxClass* desc();
  static QyRxObject* cast(const QyRxObject* object) { return const_cast<QyRxObject*>(object); }

  // The root's descriptor, set when the class tree is made.
  static QyRxClass* gpDesc;
};

// Declares the run-time class members of CLASS inside its class body.
#define QYRX_DECLARE_MEMBERS(CLASS)                                        \
 public:                                                                   \
  static QyRxClass* desc();                                                \
  QyRxClass* isA() const override;                                         \
  static CLASS* cast(const QyRxObject* object);                            \
  static void rxInit(LPCTSTR dxfName, short classNumber, LPCTSTR appName); \
  static QyRxClass* gpDesc;                                                \
                                                                           \
 private:                                                                  \
  static bool s_descLookedUp;                                              \
                                                                           \
 public:

namespace KvRx {
// The lookup behind desc(): the cached descriptor, or the class looked up by name and cached
// (a null result too, until rxInit registers the class).
QyRxClass* CachedDesc(QyRxClass*& cache, bool& lookedUp, LPCTSTR name);
// True when the object's class or one of its parents is `wanted`.
bool IsObjectOf(const QyRxObject* object, const QyRxClass* wanted);
// rxInit: registers the class unless it is registered already.
void RegisterBuiltIn(QyRxClass*& cache, LPCTSTR name, LPCTSTR parent, QyRxObject* (*create)(),
                     LPCTSTR dxfName, short classNumber, LPCTSTR appName);
}  // namespace KvRx

// Defines the members that QYRX_DECLARE_MEMBERS declared, all but rxInit: for a class that
// registers itself in a way of its own (custom classes).
#define QYRX_DEFINE_MEMBERS_EXCEPT_INIT(CLASS)                                              \
  QyRxClass* CLASS::gpDesc = nullptr;                                                       \
  bool CLASS::s_descLookedUp = false;                                                       \
  QyRxClass* CLASS::desc() { return KvRx::CachedDesc(gpDesc, s_descLookedUp, _T(#CLASS)); } \
  QyRxClass* CLASS::isA() const { return CLASS::desc(); }                                   \
  CLASS* CLASS::cast(const QyRxObject* object) {                                            \
    return KvRx::IsObjectOf(object, CLASS::desc())                                          \
               ? static_cast<CLASS*>(const_cast<QyRxObject*>(object))                       \
               : nullptr;                                                                   \
  }

// Defines the members that QYRX_DECLARE_MEMBERS declared, the parent given by its name (an
// expression, for a class whose parent differs by family). CREATE is the pseudo-constructor, or
// nullptr for a class that cannot be made by class.
#define QYRX_DEFINE_MEMBERS_UNDER(CLASS, PARENT_NAME, CREATE)                                      \
  QYRX_DEFINE_MEMBERS_EXCEPT_INIT(CLASS)                                                           \
  void CLASS::rxInit(LPCTSTR dxfName, short classNumber, LPCTSTR appName) {                        \
    KvRx::RegisterBuiltIn(gpDesc, _T(#CLASS), PARENT_NAME, CREATE, dxfName, classNumber, appName); \
  }

// As QYRX_DEFINE_MEMBERS_UNDER, with the parent class itself.
#define QYRX_DEFINE_MEMBERS(CLASS, PARENT, CREATE) \
  QYRX_DEFINE_MEMBERS_UNDER(CLASS, _T(#PARENT), CREATE)
