#pragma once
// The front through which a database is read from or written to a DXF file by the DXF module.
// Around a read it puts the database into its loading state (no undo, no view record events, no
// header events, system variables made on demand), and after a good read it fits the current
// layout's active view to the drawing. The front takes the module when it is made: one made
// before the module was bound stays without it.
#include "cadapi/database/KvDatabaseBound.h"
#include "cadapi/database/KvFileModules.h"
#include "cadapi/runtime/QyDbObjectId.h"

class KvDxfOpt {
 public:
  KvDxfOpt();
  virtual ~KvDxfOpt() = default;
  // 3 without a module; else the module's status.
  Qycore::ErrorStatus readDxfFile(QyDbDatabase* database, const wchar_t* path);
  Qycore::ErrorStatus writeDxfFile(QyDbDatabase* database, const wchar_t* path);

 private:
  IKvDxf* m_module;
};
