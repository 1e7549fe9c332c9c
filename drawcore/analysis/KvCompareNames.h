#pragma once
// The names of the symbol table records (layers, linetypes) that one comparison has asked for,
// by record id. Nothing in either drawing changes while a comparison runs, so a record is opened
// for its name once per comparison instead of for every pair of entities compared.
#include <map>

#include "cadapi/runtime/QyDbObjectId.h"
#include "platform/win/CString.h"

class KvCompareNames {
 public:
  // The record's name; empty when it does not open.
  const CString& Of(const QyDbObjectId& id);
  // Forgets every name (at the start and the end of a comparison).
  void Clear() { m_names.clear(); }

 private:
  std::map<QyDbObjectId, CString> m_names;
};
