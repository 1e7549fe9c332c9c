/*
 * Keeps the process-wide chain of class records and answers questions of kind from it. Static
 * AFX_CLASSINIT objects enter records as modules load; FromName later walks the chain under the
 * same lock. Kind tests use the base links instead and take no lock.
 */
#include "platform/ui/CObject.h"

#include <cstring>
#include <mutex>

namespace {

// Records are entered while modules load, which may happen on any thread.
std::mutex& ListLock() {
  // A function-local static is ready at its first use, whichever file's static initialisers run
  // first.
  static std::mutex lock;
  return lock;
}

CRuntimeClass* s_firstClass = nullptr;

// Entering a record twice would corrupt the chain: with B before A, relinking A would point it at
// B and close a loop that no search leaves.
void Enter(CRuntimeClass* cls) {
  std::lock_guard<std::mutex> lock(ListLock());
  for (const CRuntimeClass* it = s_firstClass; it != nullptr; it = it->m_pNextClass)
    if (it == cls) return;
  cls->m_pNextClass = s_firstClass;
  s_firstClass = cls;
}

}  // namespace

CRuntimeClass CObject::classCObject = {
    "CObject", static_cast<int>(sizeof(CObject)), 0xFFFF, nullptr, nullptr, nullptr};
static AFX_CLASSINIT _init_CObject(RUNTIME_CLASS(CObject));

AFX_CLASSINIT::AFX_CLASSINIT(CRuntimeClass* newClass) {
  if (newClass != nullptr) Enter(newClass);
}

// The DYNCREATE macros supply a creator that uses new, so the caller owns the object.
CObject* CRuntimeClass::CreateObject() const {
  return m_pfnCreateObject != nullptr ? m_pfnCreateObject() : nullptr;
}

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const {
  if (base == nullptr) return FALSE;
  // The walk starts at the record itself, so a class counts as derived from itself.
  for (const CRuntimeClass* it = this; it != nullptr; it = it->m_pBaseClass)
    if (it == base) return TRUE;
  return FALSE;
}

CRuntimeClass* CRuntimeClass::FromName(LPCSTR className) {
  if (className == nullptr) return nullptr;
  std::lock_guard<std::mutex> lock(ListLock());
  for (CRuntimeClass* it = s_firstClass; it != nullptr; it = it->m_pNextClass)
    if (std::strcmp(it->m_lpszClassName, className) == 0) return it;
  return nullptr;
}

CRuntimeClass* CRuntimeClass::FromName(LPCWSTR className) {
  if (className == nullptr) return nullptr;
  // Class names are C++ identifiers, so a wide name matches character by character.
  std::lock_guard<std::mutex> lock(ListLock());
  for (CRuntimeClass* it = s_firstClass; it != nullptr; it = it->m_pNextClass) {
    // Both strings must end together: "CView" against L"CViewEx" stops with 'E' left over and does
    // not match.
    const char* a = it->m_lpszClassName;
    const wchar_t* w = className;
    while (*a != '\0' && static_cast<wchar_t>(static_cast<unsigned char>(*a)) == *w) ++a, ++w;
    if (*a == '\0' && *w == L'\0') return it;
  }
  return nullptr;
}

CObject::~CObject() = default;

CRuntimeClass* CObject::GetRuntimeClass() const { return RUNTIME_CLASS(CObject); }

BOOL CObject::IsKindOf(const CRuntimeClass* cls) const {
  // GetRuntimeClass is virtual, so the walk starts from the object's actual class, provided that
  // class declares its own record.
  return GetRuntimeClass()->IsDerivedFrom(cls);
}
