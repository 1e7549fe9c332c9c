#include "cadapi/runtime/QyRxObject.h"

#include "cadapi/runtime/ArxData.h"
#include "cadapi/runtime/QyRxClass.h"

QyRxClass* QyRxObject::gpDesc = nullptr;

QyRxObject::~QyRxObject() = default;

QyRxClass* QyRxObject::isA() const { return QyRxObject::desc(); }

QyRxObject* QyRxObject::clone() const { return new QyRxObject(); }

bool QyRxObject::isKindOf(const QyRxClass* cls) const { return KvRx::IsObjectOf(this, cls); }

QyRxClass* QyRxObject::desc() {
  if (gpDesc == nullptr) gpDesc = ArxData::Get().classHierarchy->Root();
  return gpDesc;
}

namespace KvRx {

QyRxClass* CachedDesc(QyRxClass*& cache, bool& lookedUp, LPCTSTR name) {
  if (cache == nullptr && !lookedUp) {
    cache = ArxData::Get().classHierarchy->FindClass(CString(name));
    lookedUp = true;
  }
  return cache;
}

bool IsObjectOf(const QyRxObject* object, const QyRxClass* wanted) {
  if (object == nullptr || wanted == nullptr) return false;
  for (const QyRxClass* cls = object->isA(); cls != nullptr; cls = cls->GetParent()) {
    if (cls == wanted) return true;
  }
  return false;
}

void RegisterBuiltIn(QyRxClass*& cache, LPCTSTR name, LPCTSTR parent, QyRxObject* (*create)(),
                     LPCTSTR dxfName, short classNumber, LPCTSTR appName) {
  if (cache != nullptr) return;
  cache = ArxData::Get().classHierarchy->AddClass(CString(name), CString(parent), create,
                                                  CString(dxfName), 500, 201, 3071, appName, true,
                                                  true, classNumber);
}

}  // namespace KvRx
