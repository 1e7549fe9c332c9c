#pragma once
// The database that drags and prompts of the editor tests work with: the active document's
// working database for the object's life.
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/runtime/tests/ActiveDrawing.h"

class ActiveDatabase {
 public:
  QyDbDatabase database;

 private:
  const ActiveDrawing m_active{&database};
};
