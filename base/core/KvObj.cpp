#include "base/core/KvObj.h"

KvDynCreate* KvDynCreate::pFirstClass = nullptr;

KvDynCreate KvObj::classKvObj = {
    "KvObj", static_cast<int>(sizeof(KvObj)), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};

// The root record joins the chain when the library loads.
static KV_CLASSINIT s_initKvObj(&KvObj::classKvObj);

KvObj* KvDynCreate::CreateObject() { return m_pfnCreateObject ? m_pfnCreateObject(this) : nullptr; }

int KvDynCreate::IsDerivedFrom(const KvDynCreate* base) const {
  for (const KvDynCreate* cls = this; cls; cls = cls->m_pBaseClass) {
    if (cls == base) return 1;
  }
  return 0;
}

KvObj::~KvObj() = default;

KvDynCreate* KvObj::GetRuntimeClass() const { return &KvObj::classKvObj; }

int KvObj::IsKindOf(const KvDynCreate* cls) const { return GetRuntimeClass()->IsDerivedFrom(cls); }

CString KvObj::GetClassNameW() const {
  const char* name = GetRuntimeClass()->m_lpszClassName;
  return CString(name ? name : "");
}

CString KvObj::GetExClassName() const {
  const char* name = GetRuntimeClass()->m_lpszExClassName;
  return name ? CString(name) : CString();
}

KV_CLASSINIT::KV_CLASSINIT(KvDynCreate* cls) {
  // A record entered a second time (a module's objects linked into two libraries of one
  // process) would make the chain loop: it stays where it is.
  for (const KvDynCreate* c = KvDynCreate::pFirstClass; c; c = c->m_pNextClass)
    if (c == cls) return;
  cls->m_pNextClass = KvDynCreate::pFirstClass;
  KvDynCreate::pFirstClass = cls;
}

KV_CHILDCLASSINIT::KV_CHILDCLASSINIT(KvDynCreate* child, KvDynCreate* base) {
  for (const KvDynCreate* c = base->m_pFirstDerivedClass; c; c = c->m_pNextSibling)
    if (c == child) return;
  child->m_pNextSibling = base->m_pFirstDerivedClass;
  base->m_pFirstDerivedClass = child;
}
