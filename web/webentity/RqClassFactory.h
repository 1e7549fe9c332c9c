#pragma once
// A small class factory and a run-time class identity for plain objects, offered to callers
// outside the web back end (nothing inside it uses them).
#include <cstdint>

#include "platform/win/KvStringA.h"

// Creation by class name: one process-wide map, ordered by the name's bytes.
class RqClassFactory {
 public:
  using CreateFunction = void* (*)();

  // Inserts the pair unless the name is registered already (the first registration stays);
  // true when it was inserted. A null function is not registered.
  static bool RegisterClassA(const KvStringA& name, CreateFunction function);
  // The result of the name's function; null for a name that is not registered, which with
  // `report` set is also written to the log.
  static void* CreateClassByName(const KvStringA& name, bool report);
};

// The identity of a class: its name, object size, schema, creation function, base class and the
// next class in the list of all identities.
struct CGeRunTimeIdentify {
  const char* m_lpszClassName;
  int32_t m_nObjectSize;
  uint32_t m_wSchema;
  void* (*m_pfnCreateObject)();
  CGeRunTimeIdentify* m_pBaseClass;
  CGeRunTimeIdentify* m_pNextClass;

  // The head of the list of all identities.
  static CGeRunTimeIdentify* s_pFirstClass;
};

// Puts an identity at the head of the list (its next pointer takes the old head); an identity
// that is in the list already stays where it is, so that the list never turns into a cycle.
struct RQ_CLASSINIT {
  explicit RQ_CLASSINIT(CGeRunTimeIdentify* identity);
};

class RqDbObjectBase {
 public:
  // Name "RqDbObjectBase", size 8, schema 0xFFFF, no creation function and no base; in the
  // list from the moment the library is loaded.
  static CGeRunTimeIdentify classRqDbObjectBase;

  RqDbObjectBase() = default;
  virtual ~RqDbObjectBase();

  virtual CGeRunTimeIdentify* GetRuntimeClass() const;
  static CGeRunTimeIdentify* Desc();
  // Whether the identity is this object's class or one of its bases.
  bool IsKindOf(const CGeRunTimeIdentify* identity) const;
};
