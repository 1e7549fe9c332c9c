#pragma once
// The library's own run-time class system: one static record per class, entered at load time
// into one process-wide chain and into its base record's list of derived records.
#include "platform/win/CString.h"

class KvObj;

struct KvDynCreate {
  const char* m_lpszClassName;
  int m_nObjectSize;
  KvObj* (*m_pfnCreateObject)(KvDynCreate* cls);  // null: cannot be created by record
  KvDynCreate* m_pBaseClass;                      // null for the root
  KvDynCreate* m_pNextClass;                      // next record of the process-wide chain
  const char* m_lpszExClassName;                  // optional second name, may be null
  KvDynCreate* m_pFirstDerivedClass;
  KvDynCreate* m_pNextSibling;

  // Head of the chain of registered records; null before the first registration.
  static KvDynCreate* pFirstClass;

  KvObj* CreateObject();
  int IsDerivedFrom(const KvDynCreate* base) const;
};

class KvObj {
 public:
  KvObj() = default;
  virtual ~KvObj();
  virtual KvDynCreate* GetRuntimeClass() const;

  int IsKindOf(const KvDynCreate* cls) const;
  CString GetClassNameW() const;
  CString GetExClassName() const;

  static KvDynCreate classKvObj;
};

// Registrar: puts a record at the head of the process-wide chain.
struct KV_CLASSINIT {
  explicit KV_CLASSINIT(KvDynCreate* cls);
};

// Registrar: puts a record at the head of its base record's derived-class list.
struct KV_CHILDCLASSINIT {
  KV_CHILDCLASSINIT(KvDynCreate* child, KvDynCreate* base);
};

// Declaration and definition of a class record named class<Name>, in the manner of MFC.
#define KV_DECLARE_DYNAMIC(class_name)  \
 public:                                \
  static KvDynCreate class##class_name; \
  KvDynCreate* GetRuntimeClass() const override;

#define KV_DECLARE_DYNCREATE(class_name) \
  KV_DECLARE_DYNAMIC(class_name)         \
  static KvObj* CreateObject(KvDynCreate*);

#define KV_IMPLEMENT_RUNTIMECLASS_(class_name, base_name, creator)                                \
  KvDynCreate class_name::class##class_name = {#class_name, static_cast<int>(sizeof(class_name)), \
                                               creator,     &base_name::class##base_name,         \
                                               nullptr,     nullptr,                              \
                                               nullptr,     nullptr};                             \
  KvDynCreate* class_name::GetRuntimeClass() const { return &class_name::class##class_name; }     \
  static KV_CLASSINIT _kv_init_##class_name(&class_name::class##class_name);                      \
  static KV_CHILDCLASSINIT _kv_child_##class_name(&class_name::class##class_name,                 \
                                                  &base_name::class##base_name);

#define KV_IMPLEMENT_DYNAMIC(class_name, base_name) \
  KV_IMPLEMENT_RUNTIMECLASS_(class_name, base_name, nullptr)

#define KV_IMPLEMENT_DYNCREATE(class_name, base_name)                      \
  KvObj* class_name::CreateObject(KvDynCreate*) { return new class_name; } \
  KV_IMPLEMENT_RUNTIMECLASS_(class_name, base_name, &class_name::CreateObject)
