#pragma once
// Adds the built-in patterned linetypes of a new drawing to its linetype table, each under a
// fixed handle so that drawings made by the system refer to them under the same handles.
#include <vector>

#include "cadapi/database/QyDbLinetypeTable.h"

class QyDbDatabaseImp;

class KvBulidDefaultLinetype {
 public:
  // The table is open for write; neither is owned.
  KvBulidDefaultLinetype(QyDbLinetypeTable* table, QyDbDatabaseImp* database)
      : m_table(table), m_database(database) {}
  virtual ~KvBulidDefaultLinetype() = default;
  KvBulidDefaultLinetype(const KvBulidDefaultLinetype&) = delete;
  KvBulidDefaultLinetype& operator=(const KvBulidDefaultLinetype&) = delete;

  // One plain linetype: dash lengths times the factor; the description replaces the first
  // comment. Always true.
  bool AddLinetype(LPCTSTR name, LPCTSTR firstComment, double patternLength,
                   const std::vector<double>& dashes, LPCTSTR description, uint32_t handle,
                   double factor);
  // All built-in linetypes; the shape linetype only when the kernel's font manager knows its
  // shape file. The server family takes the five standard ISO linetypes from
  // BuildStandardIsoLinetypes. Always true.
  bool BuildAll(const QyDbObjectId& shapeStyleId);
  // The server family's five standard ISO linetypes (ACAD_ISO02W100 to ACAD_ISO06W100), each
  // with its dash lengths under the server's fixed handle. Looks for no existing record of the
  // names: a new drawing is being built. Always true.
  bool BuildStandardIsoLinetypes();

 private:
  // Adds the record under its handle and closes it.
  void AddAndClose(QyDbLinetypeTableRecord* record, uint32_t handle);

  QyDbLinetypeTable* m_table;
  QyDbDatabaseImp* m_database;
};
