#pragma once
// Walks a list of ids that another object owns (a block reference's attributes), forwards or
// backwards, optionally passing objects that are erased or cannot be opened for read. It does
// not own the list, which must outlive it and keep the element it stands on.
#include <cstdint>
#include <list>

#include "cadapi/runtime/QyDbObjectId.h"
#include "cadapi/runtime/QyRxObject.h"

using QyDbObjectIdList = std::list<QyDbObjectId>;

class QyDbObjectIteratorImp {
 public:
  explicit QyDbObjectIteratorImp(QyDbObjectIdList& list) : m_list(list), m_position(list.end()) {}
  QyDbObjectIteratorImp(const QyDbObjectIteratorImp&) = delete;
  QyDbObjectIteratorImp& operator=(const QyDbObjectIteratorImp&) = delete;
  virtual ~QyDbObjectIteratorImp() = default;

  static void* operator new(size_t size);
  static void operator delete(void* p, size_t size);

  // A new implementation over the same list, standing on the same element.
  QyDbObjectIteratorImp* Clone() const {
    auto* copy = new QyDbObjectIteratorImp(m_list);
    copy->m_position = m_position;
    return copy;
  }

  void start(bool fromEnd);
  void step(bool backwards, bool skipErased);
  bool done() const { return m_position == m_list.end(); }
  QyDbObjectId objectId() const { return done() ? QyDbObjectId() : *m_position; }
  void setPosition(const QyDbObjectId& id);
  int32_t count() const { return static_cast<int32_t>(m_list.size()); }
  QyDbObjectId at(int32_t index) const;

 private:
  void Move(bool backwards);

  QyDbObjectIdList& m_list;
  QyDbObjectIdList::iterator m_position;
};

class QyDbObjectIterator : public QyRxObject {
  QYRX_DECLARE_MEMBERS(QyDbObjectIterator)
 public:
  // Without an implementation: the code that hands the iterator out sets one.
  QyDbObjectIterator() = default;
  explicit QyDbObjectIterator(QyDbObjectIdList& list) : m_imp(new QyDbObjectIteratorImp(list)) {}
  // The copy walks on its own: it gets its own implementation at the source's position, so
  // that each iterator deletes only its own.
  QyDbObjectIterator(const QyDbObjectIterator& other)
      : QyRxObject(other), m_imp(other.m_imp != nullptr ? other.m_imp->Clone() : nullptr) {}
  QyDbObjectIterator& operator=(const QyDbObjectIterator&) = delete;
  ~QyDbObjectIterator() override { delete m_imp; }

  void setImp(QyDbObjectIteratorImp* imp) {
    delete m_imp;
    m_imp = imp;
  }
  void start(bool fromEnd = false) { m_imp->start(fromEnd); }
  void step(bool backwards = false, bool skipErased = true) { m_imp->step(backwards, skipErased); }
  bool done() const { return m_imp->done(); }
  QyDbObjectId objectId() const { return m_imp->objectId(); }
  void setPosition(const QyDbObjectId& id) { m_imp->setPosition(id); }
  int32_t count() const { return m_imp->count(); }
  QyDbObjectId at(int32_t index) const { return m_imp->at(index); }

 private:
  QyDbObjectIteratorImp* m_imp = nullptr;
};
