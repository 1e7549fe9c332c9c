#pragma once
// The drawing database's place in the class tree. Its body (records, tables, handles) is
// added with the database code; a database is never copied, because the only copy that could
// be made would share nothing but the class and silently lose the drawing.
#include "cadapi/runtime/QyRxObject.h"

class QyDbDatabase : public QyRxObject {
  QYRX_DECLARE_MEMBERS(QyDbDatabase)
 public:
  QyDbDatabase(const QyDbDatabase&) = delete;
  QyDbDatabase& operator=(const QyDbDatabase&) = delete;

 protected:
  QyDbDatabase() = default;
};
