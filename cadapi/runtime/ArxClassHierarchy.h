#pragma once
// The process's one class tree: every descriptor filed by class name and, when it has one, by
// class number, all linked below the root "QyRxObject".
#include <map>
#include <vector>

#include "cadapi/runtime/QyRxClass.h"

class ArxClassHierarchy {
 public:
  // Makes the tree with its root descriptor.
  ArxClassHierarchy();
  ArxClassHierarchy(const ArxClassHierarchy&) = delete;
  ArxClassHierarchy& operator=(const ArxClassHierarchy&) = delete;
  // Deletes every descriptor, those taken out of the tree included.
  virtual ~ArxClassHierarchy();

  // Registers a class below `parent`. A registered name gives its descriptor back unchanged,
  // unless the kernel's run status is 2, when the arguments are applied to it again. Null when
  // the parent is not registered.
  QyRxClass* AddClass(const CString& name, const CString& parent,
                      QyRxClass::PseudoConstructor create, const CString& dxfName,
                      uint32_t dwgVersion, uint32_t maintenanceVersion, uint32_t proxyFlags,
                      LPCTSTR appName, bool systemEntity, bool setModify, short classNumber);
  QyRxClass* FindClass(const CString& name) const;
  QyRxClass* FindClass(short classNumber) const;
  QyRxClass* Root() const { return m_root; }

  // Takes the class and every class derived from it out of the tree and out of both maps. The
  // descriptors stay alive until the tree is destroyed, because classes cache them (desc())
  // and objects of those classes still answer isA() with them. Nothing for the root or a
  // class that is not registered.
  void DeleteClassTree(QyRxClass* cls);

 private:
  void Unlink(QyRxClass* cls);
  static void AppendChild(QyRxClass* parent, QyRxClass* child);

  std::map<CString, QyRxClass*> m_byName;
  QyRxClass* m_root = nullptr;
  std::map<short, QyRxClass*> m_byNumber;
  // Descriptors taken out of the tree; freed with it.
  std::vector<QyRxClass*> m_retired;
};
