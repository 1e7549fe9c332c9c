#pragma once
// The database that drags and prompts of the editor tests work with: installed as the active
// document's working database for the object's life.
#ifndef KV_SERVER_FAMILY
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/runtime/KvIdList.h"

class ActiveDatabase : public KvActiveDocument {
 public:
  ActiveDatabase() { KvActiveDocument::Install(this); }
  ~ActiveDatabase() override { KvActiveDocument::Install(nullptr); }
  ActiveDatabase(const ActiveDatabase&) = delete;
  ActiveDatabase& operator=(const ActiveDatabase&) = delete;
  QyDbDatabase* workingDatabase() override { return &database; }
  QyDbHostApplicationServices* appServices() override { return nullptr; }
  QyDbDatabase database;
};
#endif
