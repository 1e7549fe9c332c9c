#pragma once
// Reading and writing any system variable by name through a result buffer: the variables kept
// in fields (with the names of their layer, linetype, text style and layout records) and every
// other one through the database's table. Names are matched without regard to case here.
#include "cadapi/runtime/KvResbufNode.h"

class QyDbDatabase;

class CKvSysVar {
 public:
  // 5100, or -5001 for a null buffer, no database, an unknown name or a record that cannot
  // be read. A failed call leaves the result a 16-bit 0.
  static int qyedGetVar(LPCTSTR name, resbuf* result, QyDbDatabase* db);
  // 5100, or -5001 (nothing changed) for a null value, no database, an unknown name, a value
  // of another type, or a record, layout or layout dictionary that cannot be found.
  static int qyedSetVar(LPCTSTR name, const resbuf* value, QyDbDatabase* db);
};
