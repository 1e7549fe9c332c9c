#pragma once
// The extension record: a database object whose only content is a result-buffer list that
// applications keep their own data in, usually inside an object's extension dictionary. It
// files the list as a named-list map with the one entry "QyDbXrecordData".
#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/runtime/QyDbObject.h"

class QyDbXrecordImp {
 public:
  QyDbXrecordImp() = default;
  QyDbXrecordImp(const QyDbXrecordImp&) = delete;
  QyDbXrecordImp& operator=(const QyDbXrecordImp&) = delete;
  virtual ~QyDbXrecordImp();
  static void* operator new(size_t size);
  static void operator delete(void* p, size_t size);

  // Owned; null when empty.
  resbuf* m_data = nullptr;
};

class QyDbDatabase;

class QyDbXrecord : public QyDbObject {
  QYRX_DECLARE_MEMBERS(QyDbXrecord)
 public:
  QyDbXrecord();
  ~QyDbXrecord() override;

  // A copy of the list for the caller (null when empty); 0. The database is not used.
  Qycore::ErrorStatus rbChain(resbuf** chain, QyDbDatabase* database = nullptr) const;
  // Replaces the list with a copy of the chain, node by node (nodes that cannot be copied are
  // left out); 0.
  Qycore::ErrorStatus setFromRbChain(const resbuf* chain, QyDbDatabase* database = nullptr);
  // Makes the chain the list without copying or freeing: the caller gives up the chain and
  // takes over the old list (null empties the record).
  void SetInnerData(resbuf* chain);

  Qycore::ErrorStatus dwgInFields(QyDbDwgFiler* filer) override;
  Qycore::ErrorStatus dwgOutFields(QyDbDwgFiler* filer) const override;

 private:
  QyDbXrecordImp* m_xrecordImp;
};
