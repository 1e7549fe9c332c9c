#pragma once
// One open drawing of the server (a control object), its document, and the list that owns every
// control object of the process. The document knows its control object, so the kernel's active
// document leads to the active control object.
#include <list>

#include "cadapi/editor/KvDocArx.h"

class KvOcxObject;

class COcxDoc : public KvDocArx {
 public:
  explicit COcxDoc(KvOcxObject* owner) : m_ocx(owner) {}
  ~COcxDoc() override = default;

  // Sets the view size of the current display's view data; nothing without a display.
  void onWindowSize(double width, double height) override;
  KvOcxObject* GetOcx() const { return m_ocx; }

 private:
  KvOcxObject* m_ocx;  // not owned: the control object owns this document
};

class KvOcxObject {
 public:
  // Makes the document with it.
  KvOcxObject();
  virtual ~KvOcxObject();
  KvOcxObject(const KvOcxObject&) = delete;
  KvOcxObject& operator=(const KvOcxObject&) = delete;

  COcxDoc* GetDoc() const { return m_doc; }

 private:
  COcxDoc* m_doc;
};

// Every control object of the process, in creation order; the list owns them.
class KvOcxObjectObjectAlloc {
 public:
  KvOcxObjectObjectAlloc() = default;
  virtual ~KvOcxObjectObjectAlloc();
  KvOcxObjectObjectAlloc(const KvOcxObjectObjectAlloc&) = delete;
  KvOcxObjectObjectAlloc& operator=(const KvOcxObjectObjectAlloc&) = delete;

  // A new control object with its document, appended; its document is not made active.
  KvOcxObject* Alloc();
  // 1 when the list held the object (which is destroyed and unlinked), else 0.
  int Free(KvOcxObject* object);
  // Destroys every object in list order; the list stays usable.
  void FreeAll();
  bool Holds(const KvOcxObject* object) const;
  const std::list<KvOcxObject*>& Objects() const { return m_objects; }

 private:
  std::list<KvOcxObject*> m_objects;
};

namespace Kv {
// The active document as a control object's document; null when none is active or the active
// one belongs to no control object.
COcxDoc* ActiveOcxDoc();
}  // namespace Kv
