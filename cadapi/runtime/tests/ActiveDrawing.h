#pragma once
// A document made the active one for the object's life: its working database (may be null) and
// its host application services (null unless given) are the test's. The document active before
// is active again when it goes.
#include "cadapi/runtime/KvIdList.h"
#include "cadapi/runtime/KvServices.h"

class ActiveDrawing : public KvActiveDocument {
 public:
  explicit ActiveDrawing(QyDbDatabase* database, QyDbHostApplicationServices* services = nullptr)
      : m_database(database), m_services(services) {}
  ActiveDrawing(const ActiveDrawing&) = delete;
  ActiveDrawing& operator=(const ActiveDrawing&) = delete;
  QyDbDatabase* workingDatabase() override { return m_database; }
  QyDbHostApplicationServices* appServices() override { return m_services; }

 private:
  QyDbDatabase* m_database;
  QyDbHostApplicationServices* m_services;
  const KvScopedService<KvActiveDocument> m_installed{this};
};
