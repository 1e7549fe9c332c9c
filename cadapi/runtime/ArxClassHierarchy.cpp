#include "cadapi/runtime/ArxClassHierarchy.h"

#include <deque>

#include "kernel/core/KvKernel.h"

namespace {
// The kernel's run status in which a registration applies its arguments again.
constexpr int kReRegisterRunStatus = 2;
}  // namespace

ArxClassHierarchy::ArxClassHierarchy() : m_root(new QyRxClass()) {
  m_root->m_name = _T("QyRxObject");
  m_byName.emplace(m_root->m_name, m_root);
}

ArxClassHierarchy::~ArxClassHierarchy() {
  for (auto& entry : m_byName) delete entry.second;
  for (QyRxClass* cls : m_retired) delete cls;
}

QyRxClass* ArxClassHierarchy::AddClass(const CString& name, const CString& parent,
                                       QyRxClass::PseudoConstructor create, const CString& dxfName,
                                       uint32_t dwgVersion, uint32_t maintenanceVersion,
                                       uint32_t proxyFlags, LPCTSTR appName, bool systemEntity,
                                       bool setModify, short classNumber) {
  QyRxClass* cls = FindClass(name);
  const bool reRegister = static_cast<int>(Kv::GetRunStatus()) == kReRegisterRunStatus;
  if (cls != nullptr && !reRegister) return cls;
  QyRxClass* parentClass = FindClass(parent);
  if (parentClass == nullptr) return nullptr;
  // Re-registering a class under itself or one of its own descendants would make a loop.
  if (cls != nullptr) {
    for (QyRxClass* up = parentClass; up != nullptr; up = up->m_parent) {
      if (up == cls) return cls;
    }
  }
  const bool isNew = cls == nullptr;
  if (isNew) cls = new QyRxClass();
  if (!isNew && cls->m_parent != parentClass) {
    // Moved to another parent: linked once, below the new one.
    Unlink(cls);
    AppendChild(parentClass, cls);
  }
  cls->m_parent = parentClass;
  cls->m_name = name;
  cls->m_create = create;
  cls->m_dxfName = dxfName;
  cls->m_dwgVersion = dwgVersion;
  cls->m_maintenanceVersion = maintenanceVersion;
  cls->m_proxyFlags = proxyFlags;
  if (appName != nullptr) cls->m_appName = appName;
  cls->m_systemEntity = systemEntity ? 1 : 0;
  cls->m_setModify = setModify ? 1 : 0;
  cls->m_classNumber = classNumber;
  m_byName.emplace(name, cls);
  if (classNumber > 0) m_byNumber.emplace(classNumber, cls);
  if (isNew) AppendChild(parentClass, cls);
  return cls;
}

QyRxClass* ArxClassHierarchy::FindClass(const CString& name) const {
  auto it = m_byName.find(name);
  return it != m_byName.end() ? it->second : nullptr;
}

QyRxClass* ArxClassHierarchy::FindClass(short classNumber) const {
  auto it = m_byNumber.find(classNumber);
  return it != m_byNumber.end() ? it->second : nullptr;
}

void ArxClassHierarchy::AppendChild(QyRxClass* parent, QyRxClass* child) {
  child->m_nextSibling = nullptr;
  if (parent->m_firstChild == nullptr) {
    parent->m_firstChild = child;
    return;
  }
  QyRxClass* last = parent->m_firstChild;
  while (last->m_nextSibling != nullptr) last = last->m_nextSibling;
  last->m_nextSibling = child;
}

void ArxClassHierarchy::Unlink(QyRxClass* cls) {
  QyRxClass* parent = cls->m_parent;
  if (parent == nullptr) return;
  QyRxClass** link = &parent->m_firstChild;
  while (*link != nullptr && *link != cls) link = &(*link)->m_nextSibling;
  if (*link == cls) *link = cls->m_nextSibling;
  cls->m_nextSibling = nullptr;
}

void ArxClassHierarchy::DeleteClassTree(QyRxClass* cls) {
  if (cls == nullptr || cls == m_root) return;
  auto named = m_byName.find(cls->m_name);
  if (named == m_byName.end() || named->second != cls) return;
  Unlink(cls);
  // Breadth first: every class of the subtree leaves both maps and waits for the tree's end.
  // Its links stay as they were, so a cached descriptor still answers its parent chain.
  std::deque<QyRxClass*> queue{cls};
  while (!queue.empty()) {
    QyRxClass* current = queue.front();
    queue.pop_front();
    for (QyRxClass* child = current->m_firstChild; child != nullptr; child = child->m_nextSibling)
      queue.push_back(child);
    auto byName = m_byName.find(current->m_name);
    if (byName != m_byName.end() && byName->second == current) m_byName.erase(byName);
    if (current->m_classNumber > 0) {
      auto byNumber = m_byNumber.find(current->m_classNumber);
      if (byNumber != m_byNumber.end() && byNumber->second == current) m_byNumber.erase(byNumber);
    }
    m_retired.push_back(current);
  }
}
