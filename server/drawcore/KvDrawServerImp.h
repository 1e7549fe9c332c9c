#pragma once
// The drawing server's state: the two control objects (owned by the process-wide list) and
// their databases, which stay the same objects for the control objects' whole life.
class KvOcxObject;
class QyDbDatabase;

class KvDrawServerImp {
 public:
  KvDrawServerImp() = default;
  virtual ~KvDrawServerImp();
  KvDrawServerImp(const KvDrawServerImp&) = delete;
  KvDrawServerImp& operator=(const KvDrawServerImp&) = delete;

  bool create();

  KvOcxObject* m_backgroundOcx = nullptr;
  KvOcxObject* m_ocx = nullptr;
  QyDbDatabase* m_database = nullptr;
  QyDbDatabase* m_backgroundDatabase = nullptr;
};
