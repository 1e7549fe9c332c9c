#include "cadapi/database/tests/DatabaseTestStart.h"

#include "cadapi/database/KvDatabaseSlice.h"

void KvTestStart::Database() {
  Runtime();
  KvStart::Start(KvDatabaseSlice());
}
