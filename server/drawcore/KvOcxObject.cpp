/*
 * Creates and deletes each control object together with its document, and keeps the objects made
 * by Alloc in a list that owns them. Both ways of freeing unlink an object before deleting it, and
 * the object's destructor then deletes the document.
 */
#include "server/drawcore/KvOcxObject.h"

#include "kernel/core/KvKernel.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/view/KvViewData.h"

void COcxDoc::onWindowSize(double width, double height) {
  void* display = DisplayHandle();
  if (display == nullptr) return;
  if (KvViewData* view = KvDisplay::ViewData(display)) view->setViewSize(width, height);
}

KvOcxObject::KvOcxObject() : m_doc(new COcxDoc(this)) {}

KvOcxObject::~KvOcxObject() { delete m_doc; }

KvOcxObjectObjectAlloc::~KvOcxObjectObjectAlloc() { FreeAll(); }

KvOcxObject* KvOcxObjectObjectAlloc::Alloc() {
  KvOcxObject* object = new KvOcxObject();
  m_objects.push_back(object);
  return object;
}

int KvOcxObjectObjectAlloc::Free(KvOcxObject* object) {
  for (auto it = m_objects.begin(); it != m_objects.end(); ++it) {
    // Pointers are only compared here, so a null or unlisted one is not dereferenced and gives 0.
    if (*it != object) continue;
    // Unlinked first, so that nothing reached from the destructor finds it half destroyed.
    m_objects.erase(it);
    delete object;
    return 1;
  }
  return 0;
}

void KvOcxObjectObjectAlloc::FreeAll() {
  // Starting again from the front on each pass keeps no iterator that a destructor changing the
  // list could invalidate.
  while (!m_objects.empty()) {
    KvOcxObject* object = m_objects.front();
    m_objects.pop_front();
    delete object;
  }
}

bool KvOcxObjectObjectAlloc::Holds(const KvOcxObject* object) const {
  for (const KvOcxObject* held : m_objects)
    if (held == object) return true;
  return false;
}

namespace Kv {
COcxDoc* ActiveOcxDoc() { return dynamic_cast<COcxDoc*>(Kv::ActiveDoc()); }
}  // namespace Kv
