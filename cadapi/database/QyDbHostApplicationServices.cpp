/*
 * Builds a document's database and layout manager together and keeps the manager pointed at the
 * database being worked on.
 */
#include "cadapi/database/QyDbHostApplicationServices.h"

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbLayout.h"
#include "cadapi/runtime/QyRxClass.h"

QYRX_DEFINE_MEMBERS(QyDbHostApplicationServices, QyRxObject, nullptr)

QyDbHostApplicationServices::QyDbHostApplicationServices()
    : m_own(std::make_unique<QyDbDatabase>()),
      m_working(m_own.get()),
      m_layouts(std::make_unique<QyDbLayoutManager>()) {
  m_layouts->setDatabase(m_working);
}

QyDbHostApplicationServices::~QyDbHostApplicationServices() {
  // The manager was handed a database address, so it goes while the database made here still
  // exists.
  m_layouts.reset();
  m_working = nullptr;
  m_own.reset();
}

void QyDbHostApplicationServices::setWorkingDatabase(QyDbDatabase* database) {
  m_working = database;
  m_layouts->setDatabase(database);
}
