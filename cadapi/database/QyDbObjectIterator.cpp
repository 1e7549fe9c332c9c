#include "cadapi/database/QyDbObjectIterator.h"

#include "base/core/MemPoolAlloc.h"
#include "cadapi/runtime/QyDbObject.h"

QYRX_DEFINE_MEMBERS(QyDbObjectIterator, QyRxObject, nullptr)

void* QyDbObjectIteratorImp::operator new(size_t size) { return MemPoolAlloc::allocate(size); }
void QyDbObjectIteratorImp::operator delete(void* p, size_t size) {
  if (p != nullptr) MemPoolAlloc::deallocate(p, size);
}

void QyDbObjectIteratorImp::start(bool fromEnd) {
  m_position = fromEnd && !m_list.empty() ? std::prev(m_list.end()) : m_list.begin();
}

// One element on; the list is circular through its end marker.
void QyDbObjectIteratorImp::Move(bool backwards) {
  if (!backwards) {
    m_position = done() ? m_list.begin() : std::next(m_position);
  } else {
    m_position = m_position == m_list.begin() ? m_list.end() : std::prev(m_position);
  }
}

void QyDbObjectIteratorImp::step(bool backwards, bool skipErased) {
  Move(backwards);
  while (skipErased && !done()) {
    // Opened for read as the open protocol would: an object that cannot be opened (erased, or
    // open for write while open protection is on) is passed like an erased one.
    QyDbObject* object = nullptr;
    if (Kv::qydbOpenQyDbObject(object, *m_position, QyDb::kForRead, false) == Qycore::eOk) {
      const bool erased = object->isErased();
      object->close();
      if (!erased) return;
    }
    Move(backwards);
  }
}

void QyDbObjectIteratorImp::setPosition(const QyDbObjectId& id) {
  if (id.isNull()) return;
  for (m_position = m_list.begin(); m_position != m_list.end(); ++m_position)
    if (*m_position == id) return;
}

QyDbObjectId QyDbObjectIteratorImp::at(int32_t index) const {
  if (index < 0) return QyDbObjectId();
  for (const QyDbObjectId& id : m_list)
    if (index-- == 0) return id;
  return QyDbObjectId();
}
