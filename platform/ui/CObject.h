#pragma once
// The class library's run-time class information: every window class has one static record
// that names it, links it to its base's record and is entered at load time into one
// process-wide list, so that a class is found by its name and objects answer what kind they
// are. Records are compared by address, never by name.
#include "platform/win/WinTypes.h"

class CObject;

struct CRuntimeClass {
  LPCSTR m_lpszClassName;
  int m_nObjectSize;
  UINT m_wSchema;                   // 0xFFFF: the class is not serialised
  CObject* (*m_pfnCreateObject)();  // null: cannot be made from its record
  CRuntimeClass* m_pBaseClass;      // null for the root
  CRuntimeClass* m_pNextClass;      // next record of the process-wide list

  // A new object of the class; null when the record has no creator.
  CObject* CreateObject() const;
  // Whether this record, or one reached through the base links, is `base`.
  BOOL IsDerivedFrom(const CRuntimeClass* base) const;
  // The registered record of that exact name (case matters); null when none.
  static CRuntimeClass* FromName(LPCSTR className);
  static CRuntimeClass* FromName(LPCWSTR className);
};

// Enters a record into the process-wide list once: a module whose objects are linked into
// several libraries of one process registers the same record only the first time.
struct AFX_CLASSINIT {
  explicit AFX_CLASSINIT(CRuntimeClass* newClass);
};

class CObject {
 public:
  CObject() = default;
  virtual ~CObject();
  virtual CRuntimeClass* GetRuntimeClass() const;
  // Whether the object's class is `cls` or derives from it; FALSE for null.
  BOOL IsKindOf(const CRuntimeClass* cls) const;

  static CRuntimeClass classCObject;

 protected:
  CObject(const CObject&) = default;
  CObject& operator=(const CObject&) = default;
};

#define RUNTIME_CLASS(class_name) (&class_name::class##class_name)

#define DECLARE_DYNAMIC(class_name)       \
 public:                                  \
  static CRuntimeClass class##class_name; \
  CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(class_name) \
  DECLARE_DYNAMIC(class_name)         \
  static CObject* CreateObject();

#define UI_IMPLEMENT_RUNTIMECLASS_(class_name, base_class_name, creator)                   \
  CRuntimeClass class_name::class##class_name = {                                          \
      #class_name, static_cast<int>(sizeof(class_name)), 0xFFFF,                           \
      creator,     RUNTIME_CLASS(base_class_name),       nullptr};                         \
  CRuntimeClass* class_name::GetRuntimeClass() const { return RUNTIME_CLASS(class_name); } \
  static AFX_CLASSINIT _init_##class_name(RUNTIME_CLASS(class_name));

#define IMPLEMENT_DYNAMIC(class_name, base_class_name) \
  UI_IMPLEMENT_RUNTIMECLASS_(class_name, base_class_name, nullptr)

#define IMPLEMENT_DYNCREATE(class_name, base_class_name)         \
  CObject* class_name::CreateObject() { return new class_name; } \
  UI_IMPLEMENT_RUNTIMECLASS_(class_name, base_class_name, &class_name::CreateObject)
