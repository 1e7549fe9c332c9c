#pragma once
// The host services of one document: the document's layout manager and the drawing database
// it works on. The services own both; the database is built with its default records.
//
// A caller may point the services at another database to work on (not owned), and back at
// none; the database the services made stays theirs until they go.
#include <memory>

#include "cadapi/runtime/QyRxObject.h"

class QyDbDatabase;
class QyDbLayoutManager;

class QyDbHostApplicationServices : public QyRxObject {
  QYRX_DECLARE_MEMBERS(QyDbHostApplicationServices)
 public:
  QyDbHostApplicationServices();
  // Deletes the layout manager, then the database made here.
  ~QyDbHostApplicationServices() override;
  QyDbHostApplicationServices(const QyDbHostApplicationServices&) = delete;
  QyDbHostApplicationServices& operator=(const QyDbHostApplicationServices&) = delete;

  QyDbDatabase* workingDatabase() const { return m_working; }
  // The layout manager follows the working database.
  void setWorkingDatabase(QyDbDatabase* database);
  QyDbLayoutManager* layoutManager() const { return m_layouts.get(); }
  // The database these services made (the working one unless another was set).
  QyDbDatabase* ownDatabase() const { return m_own.get(); }

 private:
  std::unique_ptr<QyDbDatabase> m_own;
  QyDbDatabase* m_working;
  std::unique_ptr<QyDbLayoutManager> m_layouts;
};
