#pragma once
// The one drawing object of the server: the background drawing and the main drawing, each in a
// control object of the process-wide list. KvDraw::createServer makes it.
class KvDrawServerImp;
class KvOcxObject;
class QyDbDatabase;

class KvDrawServer {
 public:
  KvDrawServer();
  // The control objects the list still holds are removed and destroyed.
  virtual ~KvDrawServer();
  KvDrawServer(const KvDrawServer&) = delete;
  KvDrawServer& operator=(const KvDrawServer&) = delete;

  // Makes the missing control objects, each with a 2000 x 2000 view, the background first; the
  // main one's document is then the active document. Always true.
  bool create();

  KvOcxObject* getOcx() const;
  QyDbDatabase* getDatabase() const;
  KvOcxObject* getBackgroundOcx() const;
  QyDbDatabase* getBackgroundDatabase() const;

  KvDrawServerImp* imp() const { return m_imp; }

 private:
  KvDrawServerImp* m_imp;
};
